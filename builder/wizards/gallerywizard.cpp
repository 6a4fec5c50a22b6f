// Lets the gallery tool, a layer below, run the template wizard an item
// names, and gives the wizards the gallery's folder: a template's picture
// file is read from there and its resource files copied from there.
#include "design/gallery.hpp"
#include "design/tabItem.hpp"
#include "wizards/wizard.hpp"

namespace {

bool processTemplate(KelProbeObject& wizard, KelRef<KelTabItem> item, KelContainer* container, KelRect& rect,
                     bool flag)
{
    auto* templateWizard = dynamic_cast<KelTemplateWizard*>(&wizard);
    return templateWizard && templateWizard->processTemplate(item, KelRef<KelContainer>(container), rect, flag);
}

// The gallery folder with the file name of the item's template: the item
// keeps its path relative to the launch directory, where the process need
// not run. A name that would lead out of the folder gives no path.
KelFilePath templatePath(KelTabItem& item)
{
    if (item.fTemplateFile.getNumFiles() == 0)
        return KelFilePath();
    const KelString name = item.fTemplateFile.getFilePath(0).getName();
    if (!KelGalleryTool::isBareFileName(name))
        return KelFilePath();
    KelFilePath path = KelGalleryTool::getTemplatePath();
    path.setName(name);
    return path;
}

bool relocateResources(KelTabItem& item, const KelFilePath& projectPath)
{
    if (KelGalleryTool* gallery = KelGalleryTool::shownGallery())
        gallery->relocateTemplateResourceFiles(KelRef<KelTabItem>(&item), projectPath);
    return true;
}

struct Install {
    Install()
    {
        KelGalleryTool::fProcessTemplateFunc = &processTemplate;
        KelTemplateWizard::fTemplatePathFunc = &templatePath;
        KelTemplateWizard::fRelocateResourcesFunc = &relocateResources;
    }
} gInstall;

} // namespace
