// The hook slots' defaults and the static instance that installs them when the
// core loads. The slots start out constant-initialised to the same defaults,
// so a library asking one from its own load-time entry, before the core's
// ordinary initialisers ran, still finds a function to call.
#include "kelcoredata.hpp"

#include "filepath.hpp"
#include "keldebug.hpp"
#include "metaobj.hpp"

namespace {

bool answerFalse() { return false; }
KelProbeObject* noRealSimulateObject(KelProbeObject*) { return nullptr; }
KelProbeObject* noPseudoObject(const KelAtom&) { return nullptr; }
KelComposer* noComposer() { return nullptr; }
void noProjectPath(KelFilePath& path) { path = KelFilePath(); }
bool noProjectFullPath(KelFilePath&, KelFilePath&) { return false; }
void ignoreProjectPath(const KelFilePath&) { }
// Without the builder every registered meta-object is the project's; the
// caller deletes the iterator.
KelMetaObjectIterator* allMetaObjects() { return new KelMetaObjectIterator; }
void noViewFromCallObject(KelProbeObject*, KelContainer*, long, KelPoint&, bool) { }
bool noNameConflictResolution(KelAtom&, KelString&, bool) { return false; }
void ignoreAddTable(KelTable*, const KelString&, bool) { }
void ignoreRemoveTable(long, bool) { }
void ignoreRemoveAllTables(bool, bool) { }
void ignoreStats(long, long, long, KelView*) { }
void doNothing() { }
KelTypedSeq* noHelpFiles() { return nullptr; }
KelBinary* noMetaFileData(KelProbeObject*) { return nullptr; }

struct Defaults {
#define KEL_CORE_DATA_DEFAULT_TYPE(name, result, params) KelCoreData::name##Func name;
    KEL_CORE_DATA_SLOTS(KEL_CORE_DATA_DEFAULT_TYPE)
#undef KEL_CORE_DATA_DEFAULT_TYPE
};

constexpr Defaults kDefaults {
    answerFalse,            // isBuilderRuntime
    noRealSimulateObject,   // getRealSimulateObject
    answerFalse,            // isSimulating
    noPseudoObject,         // createPseudoObject
    answerFalse,            // getOBP
    noComposer,             // getKelEmbeddedViewComposer
    noComposer,             // getKelMenuComposer
    noProjectPath,          // getProjectPath
    noProjectFullPath,      // getProjectFullPath
    ignoreProjectPath,      // addProjectPath
    allMetaObjects,         // getAllMetaObjectIterator
    allMetaObjects,         // getProjectMetaObjectIterator
    noViewFromCallObject,   // createNewViewFromCallObject
    noNameConflictResolution, // resolveResourceNameConflict
    answerFalse,            // propertySheetViewIsShowing
    ignoreAddTable,         // propertySheetAddTable
    ignoreRemoveTable,      // propertySheetRemoveTable
    ignoreRemoveAllTables,  // propertySheetRemoveAllTables
    ignoreStats,            // showStats
    doNothing,              // compressPropertySheet
    doNothing,              // decompressPropertySheet
    noHelpFiles,            // buildHelpFileList
    noMetaFileData,         // getMetaFileData
};

} // namespace

#define KEL_CORE_DATA_DEFINE(name, result, params)                                                \
    constinit KelCoreData::name##Func KelCoreData::f_##name = kDefaults.name;                     \
    void KelCoreData::set##name(name##Func function) { f_##name = function ? function : kDefaults.name; }
KEL_CORE_DATA_SLOTS(KEL_CORE_DATA_DEFINE)
#undef KEL_CORE_DATA_DEFINE

KelCoreData::KelCoreData()
{
#define KEL_CORE_DATA_INSTALL(name, result, params) f_##name = kDefaults.name;
    KEL_CORE_DATA_SLOTS(KEL_CORE_DATA_INSTALL)
#undef KEL_CORE_DATA_INSTALL
}

bool KelCoreData::kelAssertionFailed(bool failed)
{
    return kel::debug::setAssertionFailed(failed);
}

bool KelCoreData::kelAssertionFailed()
{
    return kel::debug::assertionFailed();
}

void (*kelTerminateAppPtr)() = nullptr;

namespace {

// Constructed with the core's other load-time statics. A library that loaded
// and installed slots before this runs cannot exist: the core loads first.
const KelCoreData gCoreData;

} // namespace
