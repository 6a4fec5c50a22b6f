// The builder's tools.
#include "frame/bldtools.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "frame/newdialog.hpp"
#include "connections/mapping.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "project/selectmgr.hpp"
#include "window/typemgr.hpp"

#include <containe.hpp>
#include <inputinfo.hpp>
#include <interact.hpp>
#include <rrcommands.hpp>
#include <rrinfo.hpp>
#include <shell.hpp>
#include <viewtracker.hpp>

#include <kelsystem.hpp>

#include <platform/user.hpp>

namespace {

constexpr unsigned short kInternalProbe = 1024;

const KelAtom kClassEl("KelClassEl");

} // namespace

// ==== what the selection manager asks of the class and connection elements

namespace {

KelProjectElement* memberParent(KelProjectElement& member)
{
    auto* own = dynamic_cast<KelMemberEl*>(&member);
    return own ? own->parent() : nullptr;
}

KelAtom fieldTypeName(KelProjectElement& field)
{
    auto* own = dynamic_cast<KelFieldEl*>(&field);
    return own ? own->fieldTypeName() : KEL_NIL_ATOM;
}

KelMetaObject* classMetaObject(KelProjectElement& cls)
{
    auto* own = dynamic_cast<KelClassEl*>(&cls);
    return own ? own->getMetaObject() : nullptr;
}

[[maybe_unused]] const bool gSelectionKnowsClasses = (KelProjElSelectMgr::fMemberParentFunc = &memberParent,
                                                      KelProjElSelectMgr::fFieldTypeNameFunc = &fieldTypeName,
                                                      KelProjElSelectMgr::fClassMetaObjectFunc = &classMetaObject,
                                                      true);

} // namespace

void KelProjElSelectMgr::setSelect(KelMapperEl* mapper)
{
    selectMapper(mapper);
}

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
        KelProjectElement* cls = kelDialogClassElement(*view);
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

// ==== the dependency tool

KelDependencyTool::KelDependencyTool()
{
    watchSubclasses();
}

KelDependencyTool::KelDependencyTool(KelProjectElement* element) : fProjectEl(element)
{
    watchSubclasses();
}

KelDependencyTool::KelDependencyTool(KelProjElSelectMgr* manager) : fManager(manager)
{
    watchSubclasses();
    if (manager)
        connect(KelAtom("Select Manager Connection"), manager);
}

KelDependencyTool::KelDependencyTool(const KelDependencyTool& other)
    : KelTaskTool(other), fProjectEl(other.fProjectEl), fSubclasses(other.fSubclasses)
{
    watchSubclasses();
}

KelDependencyTool::~KelDependencyTool()
{
    fSubclasses.removeProbe(static_cast<KelProbeCallback>(&KelDependencyTool::subclassesProbe), this);
    if (fManager)
        disconnect(true, true);
}

KelDependencyTool& KelDependencyTool::operator=(const KelDependencyTool& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (this != &other) {
        KelTaskTool::operator=(other);
        fProjectEl = other.fProjectEl;
        fSubclasses = static_cast<bool>(other.fSubclasses);
    }
    return *this;
}

void KelDependencyTool::watchSubclasses()
{
    fSubclasses.addProbe(static_cast<KelProbeCallback>(&KelDependencyTool::subclassesProbe), this, kInternalProbe);
}

void KelDependencyTool::subclassesProbe(KelProbeObject*)
{
    KelRef<KelProjectElement> element(fProjectEl);
    if (element)
        element->includeSubClassChanged(&fSubclasses);
}

KelDialogReason KelDependencyTool::showDeleteDependencies(KelProjectElement& element)
{
    KelRef<KelProjectElement> hold(&element);
    KelRef<KelDependencyTool> tool = new KelDependencyTool(&element);
    const bool isClass = element.isA(kClassEl);
    // The check box starts from the class's answer; its changes reach the
    // class through the tool's own watch.
    if (isClass) {
        tool->fSubclasses.removeProbe(static_cast<KelProbeCallback>(&KelDependencyTool::subclassesProbe), static_cast<KelDependencyTool*>(tool));
        tool->fSubclasses = static_cast<KelClassEl&>(element).includeSubClasses();
        tool->watchSubclasses();
    }
    KelDialogArg dialog(KelAtom(isClass ? "MFC Class Delete View" : "MFC Delete View"));
    return tool->createDialogWait(dialog);
}

// The elements ask the dependency tool before a change that kills
// dependents.
[[maybe_unused]] const bool gAsksForDependencies =
    (KelProjectElement::fDependencyDialogFunc = &KelDependencyTool::showDeleteDependencies, true);

// ==== the classes without behaviour

KelDLLMgr::~KelDLLMgr() = default;

KelDLLMgr& KelDLLMgr::operator=(const KelDLLMgr& other)
{
    KelObject::operator=(other);
    return *this;
}

KelCustomizeTool::KelCustomizeTool(const KelCustomizeTool& other)
    : KelTaskTool(other), fCurrentManager(other.fCurrentManager), fToolManager(other.fToolManager),
      fMenuManager(other.fMenuManager), fTypeManager(other.fTypeManager), fToolbarManager(other.fToolbarManager),
      fOptions(other.fOptions), fDLLMgr(other.fDLLMgr)
{
}

KelCustomizeTool::~KelCustomizeTool() = default;

KelCustomizeTool& KelCustomizeTool::operator=(const KelCustomizeTool& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (this != &other) {
        KelTaskTool::operator=(other);
        fCurrentManager = static_cast<int>(other.fCurrentManager);
        fToolManager = other.fToolManager;
        fMenuManager = other.fMenuManager;
        fTypeManager = other.fTypeManager;
        fToolbarManager = other.fToolbarManager;
        fOptions = other.fOptions;
        fDLLMgr = other.fDLLMgr;
    }
    return *this;
}

void KelCustomizeTool::addTool() { }

void KelCustomizeTool::removeTool() { }

void KelCustomizeTool::moveUp() { }

void KelCustomizeTool::moveDown() { }

void KelCustomizeTool::initManagers(KelToolMgr&, KelMenuMgr&, KelTypeMgr&, KelToolbarMgr&) { }

KelIndoctrinatorTool::~KelIndoctrinatorTool() = default;

KelIndoctrinatorTool& KelIndoctrinatorTool::operator=(const KelIndoctrinatorTool& other)
{
    KelLayoutTool::operator=(other);
    fToken = other.fToken;
    return *this;
}

void KelIndoctrinatorTool::aFunc1() { }

// ==== glue

KEL_GLUE_WITHOUT_MEMBERS(KelDeleteTool, KelTaskTool, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelDeleteTool)

KEL_FNOFT_H(KelDependencyTool)
KEL_FNOFT_T(KelDependencyTool)
KEL_FNOFT_ET(KelDependencyTool)
KEL_FNOPT_H(KelDependencyTool, KelTaskTool, 0)
KEL_FNOPT_T(KelDependencyTool)
KEL_FIOFT_H(KelDependencyTool)
KEL_FIOFT_V(KelDependencyTool, KelRef<KelProjectElement>, 0)
KEL_FIOFT_V(KelDependencyTool, KelNum<bool>, 1)
KEL_FIOFT_T(KelDependencyTool)
KEL_FIOFT_E(KelDependencyTool, fProjectEl)
KEL_FIOFT_E(KelDependencyTool, fSubclasses)
KEL_FIOFT_ET(KelDependencyTool)
KEL_FIOPT_H(KelDependencyTool, KelTaskTool, 2)
KEL_FIOPT_E(KelDependencyTool, 0, 0)
KEL_FIOPT_E(KelDependencyTool, 1, 0)
KEL_FIOPT_T(KelDependencyTool)
KEL_CTC(KelDependencyTool, 0, KEL_BUILDER)
KEL_CREATE(KelDependencyTool)
KEL_GET_MO(KelDependencyTool)
KEL_BUILDER_FORCE_INSTANTIATE(KelDependencyTool)

KEL_GLUE_WITHOUT_MEMBERS(KelDLLMgr, KelObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelDLLMgr)

KEL_FNOFT_H(KelCustomizeTool)
KEL_FNOFT_V(KelCustomizeTool, void, (), 0)
KEL_FNOFT_V(KelCustomizeTool, void, (), 1)
KEL_FNOFT_V(KelCustomizeTool, void, (), 2)
KEL_FNOFT_V(KelCustomizeTool, void, (), 3)
KEL_FNOFT_T(KelCustomizeTool)
KEL_FNOFT_E(KelCustomizeTool, addTool, kelAdapter)
KEL_FNOFT_E(KelCustomizeTool, removeTool, kelAdapter)
KEL_FNOFT_E(KelCustomizeTool, moveUp, kelAdapter)
KEL_FNOFT_E(KelCustomizeTool, moveDown, kelAdapter)
KEL_FNOFT_ET(KelCustomizeTool)
KEL_FNOPT_H(KelCustomizeTool, KelTaskTool, 4)
KEL_FNOPT_E(KelCustomizeTool, 0)
KEL_FNOPT_E(KelCustomizeTool, 1)
KEL_FNOPT_E(KelCustomizeTool, 2)
KEL_FNOPT_E(KelCustomizeTool, 3)
KEL_FNOPT_T(KelCustomizeTool)
KEL_FIOFT_H(KelCustomizeTool)
KEL_FIOFT_V(KelCustomizeTool, KelNum<int>, 0)
KEL_FIOFT_V(KelCustomizeTool, KelRef<KelToolMgr>, 1)
KEL_FIOFT_V(KelCustomizeTool, KelRef<KelMenuMgr>, 2)
KEL_FIOFT_V(KelCustomizeTool, KelRef<KelTypeMgr>, 3)
KEL_FIOFT_V(KelCustomizeTool, KelRef<KelToolbarMgr>, 4)
KEL_FIOFT_V(KelCustomizeTool, KelRef<KelOptions>, 5)
KEL_FIOFT_V(KelCustomizeTool, KelRef<KelDLLMgr>, 6)
KEL_FIOFT_T(KelCustomizeTool)
KEL_FIOFT_E(KelCustomizeTool, fCurrentManager)
KEL_FIOFT_E(KelCustomizeTool, fToolManager)
KEL_FIOFT_E(KelCustomizeTool, fMenuManager)
KEL_FIOFT_E(KelCustomizeTool, fTypeManager)
KEL_FIOFT_E(KelCustomizeTool, fToolbarManager)
KEL_FIOFT_E(KelCustomizeTool, fOptions)
KEL_FIOFT_E(KelCustomizeTool, fDLLMgr)
KEL_FIOFT_ET(KelCustomizeTool)
KEL_FIOPT_H(KelCustomizeTool, KelTaskTool, 7)
KEL_FIOPT_E(KelCustomizeTool, 0, 0)
KEL_FIOPT_E(KelCustomizeTool, 1, 0)
KEL_FIOPT_E(KelCustomizeTool, 2, 0)
KEL_FIOPT_E(KelCustomizeTool, 3, 0)
KEL_FIOPT_E(KelCustomizeTool, 4, 0)
KEL_FIOPT_E(KelCustomizeTool, 5, 0)
KEL_FIOPT_E(KelCustomizeTool, 6, 0)
KEL_FIOPT_T(KelCustomizeTool)
KEL_CTC(KelCustomizeTool, 0, KEL_BUILDER)
KEL_CREATE(KelCustomizeTool)
KEL_GET_MO(KelCustomizeTool)
KEL_BUILDER_FORCE_INSTANTIATE(KelCustomizeTool)

KEL_FNOFT_H(KelIndoctrinatorTool)
KEL_FNOFT_V(KelIndoctrinatorTool, void, (), 0)
KEL_FNOFT_T(KelIndoctrinatorTool)
KEL_FNOFT_E(KelIndoctrinatorTool, aFunc1, kelAdapter)
KEL_FNOFT_ET(KelIndoctrinatorTool)
KEL_FNOPT_H(KelIndoctrinatorTool, KelLayoutTool, 1)
KEL_FNOPT_E(KelIndoctrinatorTool, 0)
KEL_FNOPT_T(KelIndoctrinatorTool)
KEL_FIOFT_H(KelIndoctrinatorTool)
KEL_FIOFT_V(KelIndoctrinatorTool, KelString, 0)
KEL_FIOFT_T(KelIndoctrinatorTool)
KEL_FIOFT_E(KelIndoctrinatorTool, fToken)
KEL_FIOFT_ET(KelIndoctrinatorTool)
KEL_FIOPT_H(KelIndoctrinatorTool, KelLayoutTool, 1)
KEL_FIOPT_E(KelIndoctrinatorTool, 0, 0)
KEL_FIOPT_T(KelIndoctrinatorTool)
KEL_CTC(KelIndoctrinatorTool, 0, KEL_BUILDER)
KEL_CREATE(KelIndoctrinatorTool)
KEL_GET_MO(KelIndoctrinatorTool)
KEL_BUILDER_FORCE_INSTANTIATE(KelIndoctrinatorTool)
