// The header that class tables name for KelMenuSeparator ("Header File" menusep), which
// generated code includes by that name; the class is declared in menu.hpp.
#pragma once

#include <menu.hpp>
