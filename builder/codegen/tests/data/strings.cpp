// Automatically generated string numbers, do not edit manually.
#include "stdkel.hpp" // this header file must be first for precompiled headers to work

extern const int kLong249 = 5000;
extern const int kLong250 = 5001;
extern const int kEmpty = 5002;
