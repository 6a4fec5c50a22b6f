#include "object.hpp"
#include <seq.hpp>
#include "seqlocal.hpp"
