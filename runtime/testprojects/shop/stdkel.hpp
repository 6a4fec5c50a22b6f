// stdkel.hpp : include file for standard system include files,
// or project specific include files that are used frequently, but
// are changed infrequently

//{{KEL_BEGIN --- don't put code between KEL_BEGIN and KEL_END
#include "Shop.hpp"
#include <stdincl.hpp>
//}}KEL_END
