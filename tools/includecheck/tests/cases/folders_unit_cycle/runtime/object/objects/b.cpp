#include "b.hpp"
#include "a.hpp"
#include "c.hpp"
