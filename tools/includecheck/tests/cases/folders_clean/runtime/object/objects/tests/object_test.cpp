#include <array.hpp>
#include "objects/hookslot.hpp"
