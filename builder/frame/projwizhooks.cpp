// Lets the project wizard, a layer below, open the project it wrote: the
// gallery's kind follows the new project once, after it is open.
#include "frame/bldframe.hpp"
#include "wizards/projwiz.hpp"

namespace {

void openProject(KelFileInfo& info, KelFilePath& path)
{
    if (!gBuilderFramework)
        return;
    // The gallery switches its pictures to the project's kind once.
    KelProbeCompressor held(gBuilderFramework->fGalleryType, kelScopeObject, true);
    gBuilderFramework->doOpenFile(info, path);
}

struct Install {
    Install() { KelProjectWizard::fOpenProjectFunc = &openProject; }
} gInstall;

} // namespace
