#include "a.hpp"
#include "b.hpp"
