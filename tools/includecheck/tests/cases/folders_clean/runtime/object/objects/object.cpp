#include "object.hpp"
#include "hookslot.hpp"
