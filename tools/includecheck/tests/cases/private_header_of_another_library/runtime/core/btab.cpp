#include "btab.hpp"
#include "seqlocal.hpp"
