#pragma once
#include <atom.hpp>
