// The header that class tables name for KelMenuObjectButton ("Header File" menuobtn), which
// generated code includes by that name; the class is declared in boundmenu.hpp.
#pragma once

#include <boundmenu.hpp>
