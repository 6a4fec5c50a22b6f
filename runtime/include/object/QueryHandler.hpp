// The header that class tables name for the kinds of query nodes ("Header
// File" QueryHandler), which generated code includes by that name; the
// enumeration is declared in oqlparse.hpp.
#pragma once

#include <oqlparse.hpp>
