#include "hookslot.hpp"
