// Answers the gallery tool's questions about the builder framework: the
// type manager's controls, the project's gallery type and the exit; and
// opens an inspected template through it.
#include "design/gallery.hpp"
#include "frame/bldframe.hpp"
#include "window/typemgr.hpp"

namespace {

struct Install {
    Install()
    {
        KelGalleryTool::fPaletteControlsFunc = []() -> KelArray<KelControlDescriptor>* {
            return gBuilderFramework ? &gBuilderFramework->fTypeManager.fControls : nullptr;
        };
        KelGalleryTool::fJavaGalleryFunc = []() {
            return gBuilderFramework && static_cast<short>(gBuilderFramework->fGalleryType) != 0;
        };
        KelGalleryTool::fExitingFunc = []() { return gBuilderFramework && gBuilderFramework->fExiting; };
        KelGalleryTool::fInspectItemFunc = [](KelTabItem* item) {
            if (gBuilderFramework)
                gBuilderFramework->inspectGivenGalleryTabItem(item);
        };
        KelGalleryTool::fSaveTemplatePicturesFunc = []() {
            if (gBuilderFramework)
                gBuilderFramework->saveOutTemplatePictureFile();
        };
    }
} gInstall;

} // namespace
