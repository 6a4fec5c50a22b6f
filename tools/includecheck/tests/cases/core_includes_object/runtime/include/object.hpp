#pragma once
#include "btab.hpp"
