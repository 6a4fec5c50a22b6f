#pragma once
#include "object.hpp"
