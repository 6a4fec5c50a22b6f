#include "btab.hpp"
#include "seqlocal.hpp"
#include <object.hpp>
