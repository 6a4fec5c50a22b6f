#pragma once
#include "../kernel/handle.hpp"
