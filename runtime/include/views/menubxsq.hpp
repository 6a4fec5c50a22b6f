// The header that class tables name for KelMenuBoxSeq ("Header File" menubxsq), which
// generated code includes by that name; the class is declared in menubox.hpp.
#pragma once

#include <menubox.hpp>
