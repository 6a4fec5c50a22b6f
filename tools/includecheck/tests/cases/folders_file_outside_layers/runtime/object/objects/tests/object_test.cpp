#include "../../version.hpp"
