#include "array.hpp"
