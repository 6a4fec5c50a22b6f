//Shop_dllmain.cpp : file for DllMain compilation

//////////////////////////////////////////////////////////////////////////////////////////
//
// do not put non-DLL initialization/de-initialization code in here
//
//////////////////////////////////////////////////////////////////////////////////////////

#include "stdkel.hpp" // this header file must be first for precompiled headers to work

// Do not remove this define
#define KEL_DLLRES_NAME "SHOP"

// DllMain() code is in this header file
#include <keldllx.hpp>

