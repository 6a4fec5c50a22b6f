// The standard tools: their copies, the toolbar tool's list, and the class
// glue of every tool; their actions, which run the framework's operations,
// are in toolaction.cpp.
#include <tool.hpp>

#include <objectregister.hpp>

namespace {

constexpr unsigned short kInternalProbe = 1024;

KelString message(unsigned int id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

} // namespace

// ==== KelTool and KelTaskTool

KelTool::KelTool(const KelTool& other)
    : KelObject(other), fAlwaysAvailable(other.fAlwaysAvailable), fBitmap(other.fBitmap),
      fToolTipText(other.fToolTipText), fEnabled(other.fEnabled), fFramework(other.fFramework)
{
}

KelTool::~KelTool()
{
    disconnect(true, true);
}

KelTool& KelTool::operator=(const KelTool& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        fAlwaysAvailable = static_cast<bool>(other.fAlwaysAvailable);
        fBitmap = other.fBitmap;
        fToolTipText = other.fToolTipText;
        fEnabled = static_cast<bool>(other.fEnabled);
        fFramework = other.fFramework;
    }
    return *this;
}

KelTaskTool::~KelTaskTool() = default;

KelTaskTool& KelTaskTool::operator=(const KelTaskTool& other)
{
    KelTool::operator=(other);
    return *this;
}

void KelTaskTool::startAction()
{
    activateAction();
}

void KelTaskTool::activateAction() { }

// ==== saving

KelSaveAsTool::KelSaveAsTool(const KelSaveAsTool& other) : KelTaskTool(other), fSucceeded(other.fSucceeded) { }

KelSaveAsTool::~KelSaveAsTool() = default;

KelSaveAsTool& KelSaveAsTool::operator=(const KelSaveAsTool& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelTaskTool::operator=(other);
        fSucceeded = other.fSucceeded;
    }
    return *this;
}

bool KelSaveAsTool::saveAs()
{
    return true;
}

KelSaveTool::~KelSaveTool() = default;

KelSaveTool& KelSaveTool::operator=(const KelSaveTool& other)
{
    KelSaveAsTool::operator=(other);
    return *this;
}

bool KelSaveTool::saveAs()
{
    return false;
}

// ==== closing

KelCloseTool::KelCloseTool() : fTitle(message(1036)) { }

KelCloseTool::KelCloseTool(const KelCloseTool& other)
    : KelSaveTool(other), fCanCancel(other.fCanCancel), fCloseAfter(other.fCloseAfter), fTitle(other.fTitle),
      fMessageResponse(other.fMessageResponse)
{
}

KelCloseTool::~KelCloseTool() = default;

KelCloseTool& KelCloseTool::operator=(const KelCloseTool& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelSaveTool::operator=(other);
        fCanCancel = other.fCanCancel;
        fCloseAfter = other.fCloseAfter;
        fTitle = other.fTitle;
        fMessageResponse = other.fMessageResponse;
    }
    return *this;
}

void KelCloseTool::activateAction()
{
    closeAction();
}

// ==== opening and new files

KelOpenTool::KelOpenTool()
{
    fEnabled = true;
    fCloseAfter = false;
    fTitle = message(1037);
}

KelOpenTool::KelOpenTool(const KelOpenTool& other) : KelCloseTool(other)
{
    fEnabled = true;
}

KelOpenTool::~KelOpenTool() = default;

KelOpenTool& KelOpenTool::operator=(const KelOpenTool& other)
{
    KelCloseTool::operator=(other);
    return *this;
}

KelNewTool::KelNewTool()
{
    fEnabled = true;
    fTitle = message(1038);
}

KelNewTool::KelNewTool(const KelNewTool& other) : KelCloseTool(other)
{
    fEnabled = true;
}

KelNewTool::~KelNewTool() = default;

KelNewTool& KelNewTool::operator=(const KelNewTool& other)
{
    KelCloseTool::operator=(other);
    return *this;
}

// ==== leaving

KelExitTool::KelExitTool()
{
    fEnabled = true;
}

KelExitTool::KelExitTool(const KelExitTool& other) : KelCloseTool(other), fExiting(other.fExiting) { }

KelExitTool::~KelExitTool() = default;

KelExitTool& KelExitTool::operator=(const KelExitTool& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelCloseTool::operator=(other);
        fExiting = other.fExiting;
    }
    return *this;
}

// ==== the toolbar tool

KelToolbarTool::KelToolbarTool()
{
    watchSelection();
}

KelToolbarTool::KelToolbarTool(const KelToolbarTool& other)
    : KelTool(other), fToolbarList(other.fToolbarList), fAdding(other.fAdding)
{
    watchSelection();
}

KelToolbarTool::~KelToolbarTool() = default;

KelToolbarTool& KelToolbarTool::operator=(const KelToolbarTool& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelTool::operator=(other);
        {
            KelProbeCompressor list(fToolbarList, kelScopeDeep, true);
            fToolbarList = other.fToolbarList;
        }
        fAdding = other.fAdding;
    }
    return *this;
}

void KelToolbarTool::watchSelection()
{
    fToolbarList.fSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelToolbarTool::selectChanged), this,
                                      kInternalProbe);
}

void KelToolbarTool::addToolbar(KelToolbarObject* toolbar)
{
    fAdding = true;
    const long index = fToolbarList.add(toolbar);
    if (toolbar && toolbar->fShowToolbar)
        fToolbarList.singleSelectAt(index);
    fAdding = false;
}

bool KelToolbarTool::removeToolbar(KelToolbarObject* toolbar, bool byName)
{
    return removeFromList(fToolbarList, toolbar, byName);
}

bool KelToolbarTool::removeFromList(KelArray<KelToolbarObject>& list, KelToolbarObject* toolbar, bool byName)
{
    if (!toolbar)
        return false;
    for (long i = 0; i < list.length(); ++i) {
        KelToolbarObject* entry = list[i];
        const bool same = entry == toolbar
            || (byName && entry && static_cast<KelObject*>(entry->fObject) == static_cast<KelObject*>(toolbar->fObject)
                && entry->fDockViewName.getValue(nullptr) == toolbar->fDockViewName.getValue(nullptr));
        if (same) {
            list.removeAt(i);
            return true;
        }
    }
    return false;
}

void KelToolbarTool::selectChanged(KelProbeObject*)
{
    const long index = fToolbarList.fSelectedAt.getValue(nullptr);
    if (fAdding || index < 0)
        return;
    if (KelToolbarObject* toolbar = fToolbarList[index])
        toolbar->fShowToolbar = static_cast<bool>(fToolbarList.fSelectionState);
}

// ==== class glue

KEL_BND()

// --- KelTool: availability, bitmap, tool tip and enable state
KEL_FNOFT_H(KelTool)
KEL_FNOFT_T(KelTool)
KEL_FNOFT_ET(KelTool)
KEL_FNOPT_H(KelTool, KelObject, 0)
KEL_FNOPT_T(KelTool)
KEL_FIOFT_H(KelTool)
KEL_FIOFT_V(KelTool, KelNum<bool>, 0)
KEL_FIOFT_V(KelTool, KelBitmap, 1)
KEL_FIOFT_V(KelTool, KelString, 2)
KEL_FIOFT_V(KelTool, KelNum<bool>, 3)
KEL_FIOFT_T(KelTool)
KEL_FIOFT_E(KelTool, fAlwaysAvailable)
KEL_FIOFT_E(KelTool, fBitmap)
KEL_FIOFT_E(KelTool, fToolTipText)
KEL_FIOFT_E(KelTool, fEnabled)
KEL_FIOFT_ET(KelTool)
KEL_FIOPT_H(KelTool, KelObject, 4)
KEL_FIOPT_E(KelTool, 0, 0)
KEL_FIOPT_E(KelTool, 1, 0)
KEL_FIOPT_E(KelTool, 2, 0)
KEL_FIOPT_E(KelTool, 3, 0)
KEL_FIOPT_T(KelTool)

KEL_CTC(KelTool, 0, KEL_OBJECT)
KEL_CREATE(KelTool)
KEL_GET_MO(KelTool)

// --- KelTaskTool: the entry point and the action
KEL_FNOFT_H(KelTaskTool)
KEL_FNOFT_V(KelTaskTool, void, (), 0)
KEL_FNOFT_V(KelTaskTool, void, (), 1)
KEL_FNOFT_T(KelTaskTool)
KEL_FNOFT_E(KelTaskTool, startAction, kelAdapter)
KEL_FNOFT_E(KelTaskTool, activateAction, kelAdapter)
KEL_FNOFT_ET(KelTaskTool)
KEL_FNOPT_H(KelTaskTool, KelTool, 2)
KEL_FNOPT_E(KelTaskTool, 0)
KEL_FNOPT_E(KelTaskTool, 1)
KEL_FNOPT_T(KelTaskTool)
KEL_FIOFT_H(KelTaskTool)
KEL_FIOFT_T(KelTaskTool)
KEL_FIOFT_ET(KelTaskTool)
KEL_FIOPT_H(KelTaskTool, KelTool, 0)
KEL_FIOPT_T(KelTaskTool)

KEL_CTC(KelTaskTool, 0, KEL_OBJECT)
KEL_CREATE(KelTaskTool)
KEL_GET_MO(KelTaskTool)

// --- the tools that add no members of their own
#define KEL_TOOL_WITHOUT_MEMBERS(C, P)                                                                                \
    KEL_FNOFT_H(C)                                                                                                    \
    KEL_FNOFT_T(C)                                                                                                    \
    KEL_FNOFT_ET(C)                                                                                                   \
    KEL_FNOPT_H(C, P, 0)                                                                                              \
    KEL_FNOPT_T(C)                                                                                                    \
    KEL_FIOFT_H(C)                                                                                                    \
    KEL_FIOFT_T(C)                                                                                                    \
    KEL_FIOFT_ET(C)                                                                                                   \
    KEL_FIOPT_H(C, P, 0)                                                                                              \
    KEL_FIOPT_T(C)                                                                                                    \
    KEL_CTC(C, 0, KEL_OBJECT)                                                                                         \
    KEL_CREATE(C)                                                                                                     \
    KEL_GET_MO(C)

KEL_TOOL_WITHOUT_MEMBERS(KelSaveAsTool, KelTaskTool)
KEL_TOOL_WITHOUT_MEMBERS(KelSaveTool, KelSaveAsTool)
KEL_TOOL_WITHOUT_MEMBERS(KelCloseTool, KelSaveTool)
KEL_TOOL_WITHOUT_MEMBERS(KelOpenTool, KelCloseTool)
KEL_TOOL_WITHOUT_MEMBERS(KelNewTool, KelCloseTool)
KEL_TOOL_WITHOUT_MEMBERS(KelExitTool, KelCloseTool)
KEL_TOOL_WITHOUT_MEMBERS(KelInspectTool, KelTaskTool)
KEL_TOOL_WITHOUT_MEMBERS(KelCutTool, KelTaskTool)
KEL_TOOL_WITHOUT_MEMBERS(KelCopyTool, KelTaskTool)
KEL_TOOL_WITHOUT_MEMBERS(KelPasteTool, KelTaskTool)
KEL_TOOL_WITHOUT_MEMBERS(KelUndoTool, KelTaskTool)
KEL_TOOL_WITHOUT_MEMBERS(KelRedoTool, KelTaskTool)

#undef KEL_TOOL_WITHOUT_MEMBERS

// --- KelToolbarTool: the list of toolbars
KEL_FNOFT_H(KelToolbarTool)
KEL_FNOFT_T(KelToolbarTool)
KEL_FNOFT_ET(KelToolbarTool)
KEL_FNOPT_H(KelToolbarTool, KelTool, 0)
KEL_FNOPT_T(KelToolbarTool)
KEL_FIOFT_H(KelToolbarTool)
KEL_FIOFT_V(KelToolbarTool, KelArray<KelToolbarObject>, 0)
KEL_FIOFT_T(KelToolbarTool)
KEL_FIOFT_E(KelToolbarTool, fToolbarList)
KEL_FIOFT_ET(KelToolbarTool)
KEL_FIOPT_H(KelToolbarTool, KelTool, 1)
KEL_FIOPT_E(KelToolbarTool, 0, 0)
KEL_FIOPT_T(KelToolbarTool)

KEL_CTC(KelToolbarTool, 0, KEL_OBJECT)
KEL_CREATE(KelToolbarTool)
KEL_GET_MO(KelToolbarTool)
