// KelCoreData, the register of hook slots through which the core reaches what
// only the libraries above it know (the builder's simulation, its pseudo
// objects and meta-object iterators, the property sheet, ...). Each slot is a
// static function pointer with a harmless default; the libraries install their
// own functions when they load. Callers ask a slot without testing it, so a
// slot is never null: installing null puts the default back.
#pragma once

#include "kelfwd.hpp"

class KelComposer;
class KelContainer;
class KelMetaObjectIterator;
class KelView;

// The slots: name, result, parameters.
#define KEL_CORE_DATA_SLOTS(X)                                                                    \
    X(isBuilderRuntime, bool, ())                                                                 \
    X(getRealSimulateObject, KelProbeObject*, (KelProbeObject*))                                  \
    X(isSimulating, bool, ())                                                                     \
    X(createPseudoObject, KelProbeObject*, (const KelAtom&))                                      \
    X(getOBP, bool, ())                                                                           \
    X(getKelEmbeddedViewComposer, KelComposer*, ())                                               \
    X(getKelMenuComposer, KelComposer*, ())                                                       \
    X(getProjectPath, void, (KelFilePath&))                                                       \
    X(getProjectFullPath, bool, (KelFilePath&, KelFilePath&))                                     \
    X(addProjectPath, void, (const KelFilePath&))                                                 \
    X(getAllMetaObjectIterator, KelMetaObjectIterator*, ())                                       \
    X(getProjectMetaObjectIterator, KelMetaObjectIterator*, ())                                   \
    X(createNewViewFromCallObject, void, (KelProbeObject*, KelContainer*, long, KelPoint&, bool)) \
    X(resolveResourceNameConflict, bool, (KelAtom&, KelString&, bool))                            \
    X(propertySheetViewIsShowing, bool, ())                                                       \
    X(propertySheetAddTable, void, (KelTable*, const KelString&, bool))                           \
    X(propertySheetRemoveTable, void, (long, bool))                                               \
    X(propertySheetRemoveAllTables, void, (bool, bool))                                           \
    X(showStats, void, (long, long, long, KelView*))                                              \
    X(compressPropertySheet, void, ())                                                            \
    X(decompressPropertySheet, void, ())                                                          \
    X(buildHelpFileList, KelTypedSeq*, ())                                                        \
    X(getMetaFileData, KelBinary*, (KelProbeObject*))

class KelCoreData {
public:
#define KEL_CORE_DATA_SLOT(name, result, params)                                                  \
    using name##Func = result(*) params;                                                          \
    static name##Func get##name() { return f_##name; }                                            \
    static void set##name(name##Func function);
    KEL_CORE_DATA_SLOTS(KEL_CORE_DATA_SLOT)
#undef KEL_CORE_DATA_SLOT

    // Installs every default; the core's static instance does this at load.
    KelCoreData();
    KelCoreData& operator=(const KelCoreData&) { return *this; }

    // The debug flavour's assertions raise this flag; it stays raised.
    static bool kelAssertionFailed(bool failed);
    static bool kelAssertionFailed();

private:
#define KEL_CORE_DATA_FIELD(name, result, params) static name##Func f_##name;
    KEL_CORE_DATA_SLOTS(KEL_CORE_DATA_FIELD)
#undef KEL_CORE_DATA_FIELD
};

// Called, when set, as the core unloads after a failed assertion.
extern void (*kelTerminateAppPtr)();
