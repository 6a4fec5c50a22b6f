#include <platform/menu.hpp>
#include "../gdi/surfaces.hpp"
