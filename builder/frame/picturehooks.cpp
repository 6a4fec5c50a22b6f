// The design tools reach the open project's pictures through the frame,
// which owns their manager; the picture editor finds the gallery's
// templates and the launch folder through it.
#include "design/gallery.hpp"
#include "design/pictedit.hpp"
#include "design/viewpict.hpp"
#include "frame/bldframe.hpp"
#include "project/projdata.hpp"
#include "window/propobj.hpp"

#include <kelapp.hpp>
#include <kelref.hpp>

namespace {

KelClassViewPictureMgr* projectPictures()
{
    KelBuilderFramework* framework = KelProjectData::getBuilderFramework();
    return framework ? &framework->fViewManager : nullptr;
}

KelFilePath launchFolder()
{
    return KelFilePath(KEL::getLaunchPath().getDrivePath());
}

// The builder's bitmap file chooser, from the folder given.
bool chooseBitmapFile(const KelFilePath& folder, KelFilePath& chosen)
{
    constexpr int kBitmapFiles = 18;
    KelFilePath start(folder);
    KelRef<KelResourceFilePropertyObject> files(new KelResourceFilePropertyObject(start, kBitmapFiles, false));
    files->addFilter(KelString("Bitmaps"), KelString("*.bmp"));
    if (!files->activate() || files->fFileInfo.getNumFiles() == 0)
        return false;
    chosen = files->fFileInfo.getFilePath(0);
    return !chosen.getName().isEmpty();
}

[[maybe_unused]] const bool gProjectPictures = (KelClassViewPictureMgr::fProjectManagerFunc = &projectPictures,
                                                KelPictureEditor::fTemplateFolderFunc = &KelGalleryTool::getTemplatePath,
                                                KelPictureEditor::fLaunchFolderFunc = &launchFolder,
                                                KelPictureEditor::fChooseBitmapFileFunc = &chooseBitmapFile, true);

} // namespace
