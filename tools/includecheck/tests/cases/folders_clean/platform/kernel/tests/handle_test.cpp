#include "../handle.hpp"
#include <platform/menu.hpp>
