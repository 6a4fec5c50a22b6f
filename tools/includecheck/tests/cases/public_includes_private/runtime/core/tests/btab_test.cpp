#include "btab.hpp"
#include "seqlocal.hpp"
#include <gtest/gtest.h>
