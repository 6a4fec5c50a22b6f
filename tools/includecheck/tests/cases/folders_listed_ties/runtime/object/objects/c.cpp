#include "c.hpp"
#include "d.hpp"
