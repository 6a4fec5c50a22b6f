#include "seq.hpp"
#include "seqlocal.hpp"
#include "btab.hpp"
