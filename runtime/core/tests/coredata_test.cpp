// The hook slots: their defaults, a replacement that callers then reach, and
// null putting the default back instead of leaving a slot that crashes its
// callers.
#include "kelatom.hpp"
#include "kelcoredata.hpp"

#include <gtest/gtest.h>

namespace {

// Answers the opposite of the default for isSimulating, so the test can tell which of the two was
// reached.
bool answerTrue() { return true; }
// The address is only a mark to compare with; there is no object behind it, so it must not be
// dereferenced.
KelProbeObject* pseudoObject(const KelAtom&) { return reinterpret_cast<KelProbeObject*>(0x1000); }
// Global because the hook is a plain function without arguments and has nowhere else to count.
int gCompressions = 0;
void countCompression() { ++gCompressions; }

} // namespace

TEST(CoreDataSlots, DefaultsAreHarmless)
{
    // The getter gives the function in the slot, and the second pair of parentheses calls it.
    EXPECT_FALSE(KelCoreData::getisBuilderRuntime()());
    EXPECT_FALSE(KelCoreData::getisSimulating()());
    EXPECT_FALSE(KelCoreData::getgetOBP()());
    EXPECT_EQ(KelCoreData::getcreatePseudoObject()(KelAtom("KelString")), nullptr);
    EXPECT_EQ(KelCoreData::getgetRealSimulateObject()(nullptr), nullptr);
    EXPECT_EQ(KelCoreData::getgetKelMenuComposer()(), nullptr);
    EXPECT_FALSE(KelCoreData::getpropertySheetViewIsShowing()());
    EXPECT_EQ(KelCoreData::getbuildHelpFileList()(), nullptr);
    // These two give no answer to check; the test only needs the calls to return.
    KelCoreData::getcompressPropertySheet()();
    KelCoreData::getpropertySheetRemoveAllTables()(true, false);
}

TEST(CoreDataSlots, ASetterInstallsAndNullRestoresTheDefault)
{
    auto defaultSimulating = KelCoreData::getisSimulating();
    KelCoreData::setisSimulating(answerTrue);
    EXPECT_TRUE(KelCoreData::getisSimulating()());
    KelCoreData::setisSimulating(nullptr);
    // Must stop the test on failure, since the slot is called through below.
    ASSERT_NE(KelCoreData::getisSimulating(), nullptr);
    EXPECT_EQ(KelCoreData::getisSimulating(), defaultSimulating);
    EXPECT_FALSE(KelCoreData::getisSimulating()());

    KelCoreData::setcreatePseudoObject(pseudoObject);
    // pseudoObject() ignores its argument, so different atoms still give equal addresses.
    EXPECT_EQ(KelCoreData::getcreatePseudoObject()(KelAtom("X")), pseudoObject(KEL_NIL_ATOM));
    KelCoreData::setcreatePseudoObject(nullptr);
    EXPECT_EQ(KelCoreData::getcreatePseudoObject()(KelAtom("X")), nullptr);

    gCompressions = 0;
    KelCoreData::setdecompressPropertySheet(countCompression);
    KelCoreData::getdecompressPropertySheet()();
    KelCoreData::setdecompressPropertySheet(nullptr);
    // This call reaches the restored default, so the counter stays at 1.
    KelCoreData::getdecompressPropertySheet()();
    EXPECT_EQ(gCompressions, 1);
}

TEST(CoreDataSlots, TheAssertionFlagKeepsWhatWasStored)
{
    // The flag outlives this test, so its value is saved here and put back at the end. A call with
    // an argument stores and answers it; one without only reads.
    bool before = KelCoreData::kelAssertionFailed();
    EXPECT_TRUE(KelCoreData::kelAssertionFailed(true));
    EXPECT_TRUE(KelCoreData::kelAssertionFailed());
    EXPECT_FALSE(KelCoreData::kelAssertionFailed(false));
    EXPECT_FALSE(KelCoreData::kelAssertionFailed());
    KelCoreData::kelAssertionFailed(before);
    EXPECT_EQ(kelTerminateAppPtr, nullptr);
}
