#include <platform/kernel.hpp>
#include "../kernel/local.hpp"
