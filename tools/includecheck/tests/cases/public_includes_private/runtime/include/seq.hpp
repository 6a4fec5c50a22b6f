#pragma once
#include "atom.hpp"
#include "seqlocal.hpp"
