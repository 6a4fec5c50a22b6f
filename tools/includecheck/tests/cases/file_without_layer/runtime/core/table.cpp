#include "seq.hpp"
