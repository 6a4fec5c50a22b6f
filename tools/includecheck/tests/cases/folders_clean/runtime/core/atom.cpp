#include "atom.hpp"
#include <platform/kernel.hpp>
