// What twrc writes: the C++ source that embeds a script's resources in the
// module it is linked into, and the make-style depfile naming what was read.
#pragma once

#include "script.hpp"

#include <string>

namespace twrc {

std::string generatedSource(const Script& script, const std::string& scriptName);
std::string depfileText(const std::string& output, const Script& script);

} // namespace twrc
