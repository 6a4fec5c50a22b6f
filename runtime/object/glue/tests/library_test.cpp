// The object library as a framework library: it records itself under its
// module name as it loads, its resource fork's base table reads, and its
// classes are described with the members they compile.
#include <dll.hpp>
#include <metaobj.hpp>
#include <objectglue.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <string>

TEST(ObjectLibrary, RecordsItselfUnderItsModuleNameWithItsFork)
{
    KelDynLinkLibrary* object = nullptr;
    int position = 0;
    int corePosition = -1;
    int objectPosition = -1;
    for (KelDynLinkLibraryIterator it; !it.isDone(); it.next(), ++position) {
        std::string name = static_cast<const char*>(it.getCurrentDLL()->name());
        if (name == "KEL_CORE")
            corePosition = position;
        if (name == kelObjectModuleName) {
            object = it.getCurrentDLL();
            objectPosition = position;
        }
    }
    ASSERT_NE(object, nullptr);
    EXPECT_LT(corePosition, objectPosition) << "the core loads, and records itself, first";
    KelTable* base = object->resourceTable();
    ASSERT_NE(base, nullptr) << "KEL_BASE_TABLE of KEL_KEL_OBJECT_RESOURCE_FORK";
    EXPECT_TRUE(base->entryExists(KelAtom("Types List")));
}

namespace {

// Own entries of a compiled code table: {cell, base table, entries, null}.
long compiledEntries(void* table, long wordsPerEntry)
{
    auto** words = static_cast<void**>(table);
    long count = 0;
    while (words[2 + count * wordsPerEntry])
        ++count;
    return count;
}

} // namespace

// A class's description in its fork names its members by position in the
// compiled tables, so the two must list as many. Walks the registry, so that
// a class registered without a description, or described out of step with
// its glue, is caught; SampleStale is described so on purpose.
TEST(ObjectLibrary, EveryClassIsDescribedWithTheMembersItCompiles)
{
    int checked = 0;
    bool staleSeen = false;
    KelMetaObjectIterator registry;
    for (KelMetaObject* meta; (meta = registry.getCurrentMetaObject()) != nullptr; registry.next()) {
        std::string module = meta->moduleName() ? meta->moduleName() : "";
        if (module != kelObjectModuleName && module != "OBJECT_TESTS")
            continue;
        SCOPED_TRACE(meta->className().str());
        ASSERT_NO_THROW(meta->getFieldCount()) << "the class has a description";
        // An enumeration's fields are its enumerators, which no table compiles.
        const bool fieldsInStep
            = meta->isEnumeration() || meta->getLocalFieldCount() == compiledEntries(meta->getFields(), 2);
        bool inStep = fieldsInStep && meta->getLocalFunctionCount() == compiledEntries(meta->getFunctions(), 1);
        if (meta->className() == KelAtom("SampleStale")) {
            staleSeen = true;
            EXPECT_FALSE(inStep);
            continue;
        }
        EXPECT_TRUE(inStep) << meta->getLocalFieldCount() << " fields, " << meta->getLocalFunctionCount()
                            << " functions described";
        ++checked;
    }
    EXPECT_TRUE(staleSeen);
    EXPECT_GT(checked, 0);
}
