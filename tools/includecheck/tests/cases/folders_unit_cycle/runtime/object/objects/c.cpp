#include "c.hpp"
#include "b.hpp"
