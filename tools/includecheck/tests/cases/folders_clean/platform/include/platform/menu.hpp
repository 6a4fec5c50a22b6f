#pragma once
#include <platform/kernel.hpp>
