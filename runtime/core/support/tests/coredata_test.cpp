// The hook slots: their defaults, a replacement that callers then reach, and
// null putting the default back instead of leaving a slot that crashes its
// callers.
#include "atom.hpp"
#include "filepath.hpp"
#include "tests/hookscope.hpp"
#include "kelclass.hpp"
#include "kelcoredata.hpp"
#include "probeobj.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

bool answerTrue() { return true; }
KelProbeObject* pseudoObject(const KelAtom&) { return reinterpret_cast<KelProbeObject*>(0x1000); }
int gCompressions = 0;
void countCompression() { ++gCompressions; }
std::string gSheetLog;
void sheetCompressed() { gSheetLog += "compress "; }
void sheetDecompressed() { gSheetLog += "decompress "; }

} // namespace

TEST(CoreDataSlots, DefaultsAreHarmless)
{
    EXPECT_FALSE(KelCoreData::getisBuilderRuntime()());
    EXPECT_FALSE(KelCoreData::getisSimulating()());
    EXPECT_FALSE(KelCoreData::getgetOBP()());
    EXPECT_EQ(KelCoreData::getcreatePseudoObject()(KelAtom("KelString")), nullptr);
    EXPECT_EQ(KelCoreData::getgetRealSimulateObject()(nullptr), nullptr);
    EXPECT_EQ(KelCoreData::getgetKelMenuComposer()(), nullptr);
    EXPECT_FALSE(KelCoreData::getpropertySheetViewIsShowing()());
    EXPECT_EQ(KelCoreData::getbuildHelpFileList()(), nullptr);
    KelCoreData::getcompressPropertySheet()();
    KelCoreData::getpropertySheetRemoveAllTables()(true, false);
}

TEST(CoreDataSlots, WithoutTheBuilderTheProjectIsEveryRegisteredClass)
{
    KelRTMetaObject registered(KelAtom("CoreDataListedClass"), "KEL_TEST", KelMetaObject::kelMetaClass, 0, nullptr,
                               nullptr, nullptr, false);
    for (auto slot : { KelCoreData::getgetAllMetaObjectIterator(), KelCoreData::getgetProjectMetaObjectIterator() }) {
        std::unique_ptr<KelMetaObjectIterator> first(slot());
        std::unique_ptr<KelMetaObjectIterator> second(slot());
        ASSERT_TRUE(first);
        EXPECT_NE(first.get(), second.get()) << "each caller owns its own iterator";
        int seen = 0;
        for (; !first->isDone(); first->next())
            seen += first->getCurrentMetaObject() == &registered;
        EXPECT_EQ(seen, 1);
    }

    KelFilePath path("/some/project.etb");
    KelCoreData::getgetProjectPath()(path);
    EXPECT_TRUE(path.isEmpty());
}

TEST(CoreDataSlots, ASetterInstallsAndNullRestoresTheDefault)
{
    auto defaultSimulating = KelCoreData::getisSimulating();
    KelCoreData::setisSimulating(answerTrue);
    EXPECT_TRUE(KelCoreData::getisSimulating()());
    KelCoreData::setisSimulating(nullptr);
    ASSERT_NE(KelCoreData::getisSimulating(), nullptr);
    EXPECT_EQ(KelCoreData::getisSimulating(), defaultSimulating);
    EXPECT_FALSE(KelCoreData::getisSimulating()());

    KelCoreData::setcreatePseudoObject(pseudoObject);
    EXPECT_EQ(KelCoreData::getcreatePseudoObject()(KelAtom("X")), pseudoObject(KEL_NIL_ATOM));
    KelCoreData::setcreatePseudoObject(nullptr);
    EXPECT_EQ(KelCoreData::getcreatePseudoObject()(KelAtom("X")), nullptr);

    gCompressions = 0;
    KelCoreData::setdecompressPropertySheet(countCompression);
    KelCoreData::getdecompressPropertySheet()();
    KelCoreData::setdecompressPropertySheet(nullptr);
    KelCoreData::getdecompressPropertySheet()();
    EXPECT_EQ(gCompressions, 1);
}

TEST(CoreDataSlots, APropertySheetCompressorHoldsTheSheetBackForItsScope)
{
    {
        SetHookScope compress(&KelCoreData::getcompressPropertySheet, &KelCoreData::setcompressPropertySheet,
                              sheetCompressed);
        SetHookScope decompress(&KelCoreData::getdecompressPropertySheet, &KelCoreData::setdecompressPropertySheet,
                                sheetDecompressed);
        gSheetLog.clear();
        {
            KelPropertySheetCompressor outer;
            KelPropertySheetCompressor inner;
            gSheetLog += "changes ";
        }
        EXPECT_EQ(gSheetLog, "compress compress changes decompress decompress ");
    }
    KelPropertySheetCompressor withoutBuilder;
}

TEST(CoreDataSlots, TheAssertionFlagKeepsWhatWasStored)
{
    bool before = KelCoreData::kelAssertionFailed();
    EXPECT_TRUE(KelCoreData::kelAssertionFailed(true));
    EXPECT_TRUE(KelCoreData::kelAssertionFailed());
    EXPECT_FALSE(KelCoreData::kelAssertionFailed(false));
    EXPECT_FALSE(KelCoreData::kelAssertionFailed());
    KelCoreData::kelAssertionFailed(before);
    EXPECT_EQ(kelTerminateAppPtr, nullptr);
}
