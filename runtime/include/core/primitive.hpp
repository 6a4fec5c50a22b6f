// The primitive value classes as the other libraries see them: the numbers,
// atom strings, enumerations and signals, the reference handles with the
// instances that the core library carries, and the per-client and indirect
// forms built on them.
#pragma once

#include "atomstring.hpp"
#include "dataobject.hpp"
#include "filepath.hpp"
#include "indirect.hpp"
#include "kelenum.hpp"
#include "kelnum.hpp"
#include "kelref.hpp"
#include "perclient.hpp"
#include "signal.hpp"
#include "string.hpp"
