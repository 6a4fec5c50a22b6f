#include "handle.hpp"
#include <platform/kernel.hpp>
