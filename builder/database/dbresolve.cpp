/*
 * Seeds a temporary desk from the project's saved choices, runs its dialog through a replaceable
 * slot and stores the accepted result back; a static initializer hooks this into KelProject.
 */
#include "database/dbresolve.hpp"

#include "database/dbman.hpp"
#include "project/project.hpp"

#include <dialog.hpp>
#include <framewk.hpp>
#include <table.hpp>

namespace {

int openTypeResolution(KelDBManager& desk)
{
    KelDialogArg arg(KelAtom("Type Resolution"));
    KelFramework* frame = KelFramework::fMainFrame;
    arg.fParentDialog = frame ? frame->getFrameworkDialog() : nullptr;
    return static_cast<int>(desk.createDialogWait(arg));
}

} // namespace

constinit KelHookSlot<int (*)(KelDBManager&)> kelTypeResolutionDialogFunc { &openTypeResolution };

void kelResolveLegacyTypes(KelProject& project)
{
    KelTable* info = project.getProjectInfoTable();
    const KelAtom key("Legacy Types");
    // The type test guards the unchecked static_cast: an entry of another type counts as no saved
    // choices.
    KelTable* saved = info && info->entryExists(key) && info->getType(key) == kelTableType
                          ? static_cast<KelTable*>(info->get(key))
                          : nullptr;
    KelRef<KelDBManager> desk = new KelDBManager;
    desk->initTypeList(saved);
    if (kelTypeResolutionDialogFunc(*desk) != 0)
        return;
    // A source that listed no types gives no table: the saved one stays.
    KelTable* chosen = desk->getTypeListTable();
    // The new table is still owned here, so with no project info table to take it, it is deleted.
    if (!chosen || !info) {
        delete chosen;
        return;
    }
    info->set(key, KelData(chosen));
    KelFramework::fFileNeedsSaving = true;
}

namespace {

// The comma expression sets the hook during static initialization, then yields true for the
// otherwise unread constant.
[[maybe_unused]] const bool gResolvesLegacyTypes = (KelProject::fResolveTypesFunc = &kelResolveLegacyTypes, true);

} // namespace
