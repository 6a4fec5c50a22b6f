#include "object.hpp"
#include <seq.hpp>
