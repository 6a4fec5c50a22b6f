// The probe-to-edit mapper and its property object under the name their
// class tables give as the declaring header, by which generated code
// includes them.
#pragma once

#include <probeedit.hpp>
