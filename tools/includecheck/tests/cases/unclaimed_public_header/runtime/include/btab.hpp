#pragma once
#include "seq.hpp"
#include <platform/kernel.hpp>
