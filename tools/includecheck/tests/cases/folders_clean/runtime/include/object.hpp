#pragma once
#include "objectglue.hpp"
