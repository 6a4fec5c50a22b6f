// The header that class tables name for KelObjectButtonMenuView ("Header File" menobjbt), which
// generated code includes by that name; the class is declared in menbuttn.hpp.
#pragma once

#include <menbuttn.hpp>
