#include "object.hpp"
#include "arrays/sorter.hpp"
