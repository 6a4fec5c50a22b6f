// The design tools reach the open project's pictures through the frame,
// which owns their manager; the picture editor finds the gallery's
// templates and the launch folder through it.
#include "design/gallery.hpp"
#include "design/pictedit.hpp"
#include "design/viewpict.hpp"
#include "frame/bldframe.hpp"
#include "project/projdata.hpp"

#include <kelapp.hpp>

namespace {

KelClassViewPictureMgr* projectPictures()
{
    KelBuilderFramework* framework = KelProjectData::getBuilderFramework();
    return framework ? &framework->fPictureManager : nullptr;
}

KelFilePath launchFolder()
{
    return KelFilePath(KEL::getLaunchPath().getDrivePath());
}

[[maybe_unused]] const bool gProjectPictures = (KelClassViewPictureMgr::fProjectManagerFunc = &projectPictures,
                                                KelPictureEditor::fTemplateFolderFunc = &KelGalleryTool::getTemplatePath,
                                                KelPictureEditor::fLaunchFolderFunc = &launchFolder, true);

} // namespace
