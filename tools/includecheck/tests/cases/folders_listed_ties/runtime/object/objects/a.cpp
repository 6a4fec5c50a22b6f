#include "a.hpp"
#include "b.hpp"
#include "arrays/list.hpp"
