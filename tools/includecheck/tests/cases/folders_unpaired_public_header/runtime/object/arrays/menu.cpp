#include "menu.hpp"
