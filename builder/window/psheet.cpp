#include "window/psheet.hpp"

#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/selectmgr.hpp"

#include <algorithm>
#include <vector>

namespace {

constexpr unsigned short kSheetProbe = 1024;

} // namespace

// The tools made while no project had a selection manager: the first
// manager made is theirs. A project's manager is made with the project,
// which the builder frame holds as a member, so a tool made beside it
// (or before the frame answers for its project) would otherwise never
// see a selection.
struct KelPropertySheetWaiters {
    static std::vector<KelPropertySheetTool*>& list()
    {
        static std::vector<KelPropertySheetTool*> tools;
        return tools;
    }
    static void managerMade(KelProjElSelectMgr& manager)
    {
        std::vector<KelPropertySheetTool*> waiting;
        waiting.swap(list());
        for (KelPropertySheetTool* tool : waiting)
            tool->watch(manager);
    }
};

namespace {

[[maybe_unused]] const bool gSheetsWaitForTheManager =
    (KelProjElSelectMgr::fManagerMadeFunc = &KelPropertySheetWaiters::managerMade, true);

} // namespace

// ==== construction

KelPropertySheetTool::KelPropertySheetTool()
{
    fConnected = connect(KelAtom("Connection Group")) != nullptr;
    if (KelProjElSelectMgr* manager = KelProjectData::getSelectManager())
        watch(*manager);
    else
        KelPropertySheetWaiters::list().push_back(this);
}

KelPropertySheetTool::KelPropertySheetTool(const KelPropertySheetTool& other) : KelLayoutTool(other) { }

KelPropertySheetTool::~KelPropertySheetTool()
{
    std::erase(KelPropertySheetWaiters::list(), this);
    unwatch();
    if (fConnected)
        disconnect(true, true);
}

KelPropertySheetTool& KelPropertySheetTool::operator=(const KelPropertySheetTool& other)
{
    if (this != &other)
        KelLayoutTool::operator=(other);
    return *this;
}

void KelPropertySheetTool::watch(KelProjElSelectMgr& manager)
{
    fTableObject = &manager;
    fWatched = &manager;
    manager.fProjEl.addProbe(static_cast<KelProbeCallback>(&KelPropertySheetTool::selectionProbe), this,
                             kSheetProbe);
}

void KelPropertySheetTool::unwatch()
{
    // The manager is held by fTableObject, so it is still there to take
    // the probe off.
    if (!fWatched)
        return;
    fWatched->fProjEl.removeProbe(static_cast<KelProbeCallback>(&KelPropertySheetTool::selectionProbe), this);
    fWatched = nullptr;
}

// ==== following the selection

void KelPropertySheetTool::selectionProbe(KelProbeObject*)
{
    if (fWatched)
        projElSelected(fWatched->fProjEl);
}

void KelPropertySheetTool::projElSelected(KelRef<KelProjectElement>& selected)
{
    if (static_cast<unsigned short>(fDeck) == kelPropertyCard)
        return;
    fConnectionWizard.buildNewConnectionList(selected);
}

void KelPropertySheetTool::deckChanged()
{
    if (static_cast<unsigned short>(fDeck) == kelPropertyCard)
        return;
    KelRef<KelProjectElement> selected;
    if (fWatched)
        selected = fWatched->fProjEl;
    projElSelected(selected);
}

// ==== class glue

KEL_FNOFT_H(KelPropertySheetTool)
KEL_FNOFT_V(KelPropertySheetTool, void, (), 0)
KEL_FNOFT_T(KelPropertySheetTool)
KEL_FNOFT_E(KelPropertySheetTool, deckChanged, kelAdapter)
KEL_FNOFT_ET(KelPropertySheetTool)
KEL_FNOPT_H(KelPropertySheetTool, KelLayoutTool, 1)
KEL_FNOPT_E(KelPropertySheetTool, 0)
KEL_FNOPT_T(KelPropertySheetTool)
KEL_FIOFT_H(KelPropertySheetTool)
KEL_FIOFT_V(KelPropertySheetTool, KelRef<KelTableObject>, 0)
KEL_FIOFT_V(KelPropertySheetTool, KelConnectionWizard, 1)
KEL_FIOFT_V(KelPropertySheetTool, KelNum<unsigned short>, 2)
KEL_FIOFT_T(KelPropertySheetTool)
KEL_FIOFT_E(KelPropertySheetTool, fTableObject)
KEL_FIOFT_E(KelPropertySheetTool, fConnectionWizard)
KEL_FIOFT_E(KelPropertySheetTool, fDeck)
KEL_FIOFT_ET(KelPropertySheetTool)
KEL_FIOPT_H(KelPropertySheetTool, KelLayoutTool, 3)
KEL_FIOPT_E(KelPropertySheetTool, 0, 0)
KEL_FIOPT_E(KelPropertySheetTool, 1, 0)
KEL_FIOPT_E(KelPropertySheetTool, 2, 0)
KEL_FIOPT_T(KelPropertySheetTool)
KEL_CTC(KelPropertySheetTool, 0, KEL_BUILDER)
KEL_CREATE(KelPropertySheetTool)
KEL_GET_MO(KelPropertySheetTool)
KEL_BUILDER_FORCE_INSTANTIATE(KelPropertySheetTool)
