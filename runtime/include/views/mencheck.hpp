// The header that class tables name for KelMenuCheck ("Header File" mencheck), which
// generated code includes by that name; the class is declared in boundmenu.hpp.
#pragma once

#include <boundmenu.hpp>
