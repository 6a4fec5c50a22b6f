// The builder's exit: the builder-wide lists and references that outlive a
// project are let go before the base framework's exit, so that nothing the
// builder made is left behind it.
#include "frame/bldframe.hpp"

#include "classes/classel.hpp"
#include "connections/mapping.hpp"
#include "frame/toolmgr.hpp"
#include "project/projdata.hpp"
#include "project/selectmgr.hpp"
#include "window/projview.hpp"
#include "window/typeview.hpp"

#include <rrinfo.hpp>
#include <view.hpp>

void KelBuilderFramework::exitApplication()
{
    saveTemplateTable();
    kelReleaseBuilderPluginTools();
    if (fDependencyTool)
        fDependencyTool->disconnect(true, true);

    KelProjectView::releaseFactoryLists();
    KelMapperEl::fMapElementList.removeAll();
    KelMapperEl::fCandidateList.removeAll();
    KelClassEl::fClassElList.removeAll();
    KelClassEl::fCurrentDeadList = nullptr;
    KelClassEl::fCurrentParent = nullptr;
    KelProjectElement::fCurrentAddContextEl = nullptr;

    if (auto* types = dynamic_cast<KelTypesView*>(KelProjectData::getTypesView()))
        types->fConnectionMode = 0;
    fProject.fProjInfoList.removeAll();
    fProject.fListeners.removeAll();
    // The tabs forget the project first: one still held elsewhere must not
    // reach it through its handle.
    fProject.fCurrentProjectView = nullptr;
    for (long i = 0; i < fProject.fProjectViewList.length(); ++i) {
        if (KelProjectElement* view = KelProjectElement::elementAt(fProject.fProjectViewList, i))
            KelProject::fViewForgetProjectFunc(*view);
    }
    fProject.fProjectViewList.removeAll();
    fProject.getDependencyAdpList().removeAll();
    fProject.getPropertyAdpList().removeAll();
    KelAdvancedConfig::clearCurrentLists();

    unwatchMainShell();
    fProjectWindowShell = nullptr;
    fPropertySheetShell = nullptr;
    fGalleryShell = nullptr;
    fDependencyShell = nullptr;
    fDependencyTool = nullptr;

    KelContainer::fRRInfo.removeAllSelected();
    KelProjElSelectMgr::fChangePropertySheet = false;
    if (KelProjElSelectMgr* select = KelProjectData::getSelectManager())
        select->removeAllSelect();
    if (KelToolCategory::fAllTools)
        KelToolCategory::allTools().removeAll();
    KelProjectData::setCurrentFactory(nullptr);
    KelFramework::exitApplication();
}
