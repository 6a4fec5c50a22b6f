// Gives the layout tool's Java test of a dialog the code generators' Java
// writers, which sit above the design tools.
#include "codegen/javagen.hpp"
#include "design/layouttl.hpp"

namespace {

struct Install {
    Install() { KelLayoutTool::fJavaAppletFunc = &kelSimulateJavaApplet; }
} gInstall;

} // namespace
