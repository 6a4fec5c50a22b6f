#include "seq.hpp"
#include "seqlocal.hpp"
