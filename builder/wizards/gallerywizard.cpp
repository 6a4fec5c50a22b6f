// Lets the gallery tool, a layer below, run the template wizard an item
// names, and the class wizard on a member-bound control.
#include "design/gallery.hpp"
#include "wizards/classwiz.hpp"
#include "wizards/wizard.hpp"

namespace {

bool processTemplate(KelProbeObject& wizard, KelRef<KelTabItem> item, KelContainer* container, KelRect& rect,
                     bool flag)
{
    auto* templateWizard = dynamic_cast<KelTemplateWizard*>(&wizard);
    return templateWizard && templateWizard->processTemplate(item, KelRef<KelContainer>(container), rect, flag);
}

void processEmbeddedField(KelRef<KelTabItem> item, KelContainer* container, KelRect& rect, bool flag,
                          KelProjectElement* element)
{
    KelRef<KelClassWizard> wizard = new KelClassWizard;
    wizard->processEmbeddedField(item, KelRef<KelContainer>(container), rect, flag, KelRef<KelProjectElement>(element));
}

void placeWithoutTarget(KelProbeObject& wizard)
{
    if (auto* classWizard = dynamic_cast<KelClassWizard*>(&wizard))
        classWizard->fNoTargetDialog = true;
}

struct Install {
    Install()
    {
        KelGalleryTool::fProcessTemplateFunc = &processTemplate;
        KelGalleryTool::fEmbeddedFieldFunc = &processEmbeddedField;
        KelGalleryTool::fWithoutTargetFunc = &placeWithoutTarget;
    }
} gInstall;

} // namespace
