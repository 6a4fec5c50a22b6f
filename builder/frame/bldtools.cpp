// The builder's tools.
#include "frame/bldtools.hpp"

#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/selectmgr.hpp"

#include <containe.hpp>
#include <inputinfo.hpp>
#include <interact.hpp>
#include <rrcommands.hpp>
#include <rrinfo.hpp>
#include <shell.hpp>
#include <viewtracker.hpp>

#include <kelsystem.hpp>

#include <platform/user.hpp>

// ==== the delete tool

KelDeleteTool::~KelDeleteTool() = default;

KelDeleteTool& KelDeleteTool::operator=(const KelDeleteTool& other)
{
    KelTaskTool::operator=(other);
    return *this;
}

void KelDeleteTool::activateAction()
{
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    if (!manager)
        return;
    switch (manager->selectionType()) {
    case KelProjElSelectMgr::kelProjElSelected: {
        KelRef<KelProjectElement> element(manager->getSelect());
        if (!element || !element->canDelete(true) || !element->deleteSelf(true))
            return;
        if (manager->getSelect() == element)
            manager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
        break;
    }
    case KelProjElSelectMgr::kelViewSelected: {
        KelContainer* container = KelContainer::fRRInfo.getContainer();
        KelViewTracker* tracker = container ? container->rrGetViewTracker(0) : nullptr;
        KelView* view = tracker ? tracker->getView() : nullptr;
        if (!view)
            return;
        KelShell* shell = view->getShell(true);
        KelView* top = shell ? shell->childView(0) : nullptr;
        KelBridge* bridge = top ? top->getBridge() : nullptr;
        KelProject* project = KelProjectData::getProject();
        KelProjectElement* cls = bridge && project ? project->getClassElement(bridge->getDataType()) : nullptr;
        if (cls && cls->isReadOnly()) {
            kelBeep(kelSimpleBeep);
            return;
        }
        KelKeyInfo key;
        key.fMessage = WM_KEYDOWN;
        key.fKey = VK_DELETE;
        auto* command = new KelRRKeyCommand(key, view);
        command->process();
        break;
    }
    default:
        // The trough's transformers and wires come with the trough.
        break;
    }
}

// ==== glue

KEL_GLUE_WITHOUT_MEMBERS(KelDeleteTool, KelTaskTool, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelDeleteTool)
