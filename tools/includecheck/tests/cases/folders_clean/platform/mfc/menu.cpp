#include <platform/menu.hpp>
