#include "d.hpp"
#include "c.hpp"
