#include "array.hpp"
#include "sorter.hpp"
