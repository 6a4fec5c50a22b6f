// Lets the gallery tool, a layer below, run the template wizard an item
// names.
#include "design/gallery.hpp"
#include "wizards/wizard.hpp"

namespace {

bool processTemplate(KelProbeObject& wizard, KelRef<KelTabItem> item, KelContainer* container, KelRect& rect,
                     bool flag)
{
    auto* templateWizard = dynamic_cast<KelTemplateWizard*>(&wizard);
    return templateWizard && templateWizard->processTemplate(item, KelRef<KelContainer>(container), rect, flag);
}

struct Install {
    Install() { KelGalleryTool::fProcessTemplateFunc = &processTemplate; }
} gInstall;

} // namespace
