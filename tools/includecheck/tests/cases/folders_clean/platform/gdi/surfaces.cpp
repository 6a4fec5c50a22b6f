#include "surfaces.hpp"
