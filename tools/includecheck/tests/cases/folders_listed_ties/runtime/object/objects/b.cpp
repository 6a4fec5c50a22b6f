#include "b.hpp"
#include "a.hpp"
