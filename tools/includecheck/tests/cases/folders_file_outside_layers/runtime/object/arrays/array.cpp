#include "../version.hpp"
