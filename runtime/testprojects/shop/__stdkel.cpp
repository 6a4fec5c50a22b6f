// __stdkel.cpp : source file that includes just the standard includes
// Shop.pch will be the pre-compiled header file
// __stdkel.obj will contain the pre-compiled type information

//{{KEL_BEGIN --- don't put code between KEL_BEGIN and KEL_END
#include "stdkel.hpp" // this header file must be first for precompiled headers to work
//}}KEL_END
