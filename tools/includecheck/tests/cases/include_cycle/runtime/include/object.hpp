#pragma once
#include "btab.hpp"
#include "objlink.hpp"
