// What twrc writes: the C++ source that embeds a script's resources in the
// module it is linked into, and the make-style depfile naming what was read.
#pragma once

#include "script.hpp"

#include <string>

namespace twrc {

// With `onDemand` the resources are registered by the first call of the
// function of that name, not at load.
std::string generatedSource(const Script& script, const std::string& scriptName, const std::string& onDemand = {});
std::string depfileText(const std::string& output, const Script& script);

} // namespace twrc
