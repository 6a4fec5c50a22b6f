// The probe-to-edit mapper's property sheet: the desk's functions sorted
// into the five lists by their signatures with the stored positions
// selected, the chosen names stored back as positions, and the stored form
// that keeps them.
#include "mappers/tests/editsides.hpp"
#include "mappers/tests/mapsample.hpp"

#include <probeedit.hpp>

#include <propobj.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using editsides::listOf;
using editsides::member;

// A list's entries with the selected one marked; "none" without the key.
std::string choices(KelTable& sheet, const char* key)
{
    // The key is looked up first, so a list the sheet leaves out shows as "none" and is told apart
    // from an entry of another kind, which shows as "no list".
    if (!sheet.entryExists(KelAtom(key)))
        return "none";
    KelData& entry = sheet.get(KelAtom(key));
    if (entry.getType() != kelSeqType)
        return "no list";
    auto* list = static_cast<KelTypedSeq*>(entry);
    std::string shown;
    for (long i = 0; i < list->getLength(); ++i) {
        shown += i == 0 ? "" : ", ";
        shown += KelAtom(list->get(i)).str();
        // The mark goes on the entry whose index equals the list's selection, so a selection
        // outside the entries marks nothing. Two entries with the second selected read "prepare,
        // commit*".
        if (i == list->selected())
            shown += "*";
    }
    return shown;
}

// Changes the selection inside the sheet's own list, so a later setProperties on the same table
// sees it. The entry counts from 0 within that list, with "(None)" as entry 0 where the list has
// one; it is not a position among the edited members. The key must name a list, as nothing here
// checks it.
void choose(KelTable& sheet, const char* key, long entry)
{
    static_cast<KelTypedSeq*>(sheet.get(KelAtom(key)))->select(entry);
}

// Six positions in the edited list, counted from 0, with -1 for none. The braces in the cases and
// in positionsOf fill the fields in this order, so a reordered field would silently change what
// every set of numbers means.
struct Positions {
    long valEdit;
    long init;
    long validate;
    long call;
    long terminate;
    long object;
    bool operator==(const Positions&) const = default;
};

// Lets a failed comparison and the scoped trace print the six numbers in the same order as the
// braces in the tests.
std::ostream& operator<<(std::ostream& out, const Positions& p)
{
    return out << "{" << p.valEdit << ", " << p.init << ", " << p.validate << ", " << p.call << ", " << p.terminate
               << ", " << p.object << "}";
}

Positions positionsOf(KelMapProbeToEdit& mapper)
{
    return { mapper.fValEditIndex,  mapper.fInitFuncIndex, mapper.fValFuncIndex,
             mapper.fCallFuncIndex, mapper.fTerFuncIndex,  mapper.fObjectIndex };
}

void setPositions(KelMapProbeToEdit& mapper, const Positions& p)
{
    mapper.fValEditIndex = p.valEdit;
    mapper.fInitFuncIndex = p.init;
    mapper.fValFuncIndex = p.validate;
    mapper.fCallFuncIndex = p.call;
    mapper.fTerFuncIndex = p.terminate;
    mapper.fObjectIndex = p.object;
}

// The count probed on the left, the named members edited on the right.
KelRef<KelMapProbeToEdit> mapperOver(KelTypeElement* edited, const Positions& positions)
{
    KelRef<KelMapProbeToEdit> mapper(new KelMapProbeToEdit);
    mapper->fLeftSide = member("fCount");
    mapper->fRightSide = edited;
    mapper->fProbeType = KelAtom("KelNum<long>");
    mapper->fObjectType = KelAtom("ViewsEditRecord");
    setPositions(*mapper, positions);
    return mapper;
}

// The order gives the positions: mayEdit is 0, prepare 1, check 2, commit 3 and finish 4. A name
// put in between shifts the numbers the tests expect.
const std::vector<std::string> kFunctions { "mayEdit", "prepare", "check", "commit", "finish" };

// The first case stores a fitting function for each list. The second stores -1 throughout: the
// four lists with "(None)" select it, while "Function", which has no such entry, selects its
// first. The third stores positions whose functions are not in the list concerned, such as 2
// (check) for the call, and nothing is marked.
TEST(ProbeToEditSheet, TheFunctionsAreSortedByTheirSignaturesWithTheStoredOnesSelected)
{
    struct Case {
        Positions stored;
        const char* callEditValidate;
        const char* init;
        const char* validate;
        const char* terminate;
        const char* function;
    };
    // mayEdit takes the probed value; check takes two parameters; commit
    // and finish answer nothing.
    const Case cases[] = {
        { { 0, 1, 2, 3, 4, -1 }, "(None), mayEdit*", "(None), prepare*", "(None), prepare, check*",
          "(None), prepare, check, commit, finish*", "prepare, commit*, finish" },
        { { -1, -1, -1, -1, -1, -1 }, "(None)*, mayEdit", "(None)*, prepare", "(None)*, prepare, check",
          "(None)*, prepare, check, commit, finish", "prepare*, commit, finish" },
        { { 1, 0, 0, 2, 0, -1 }, "(None), mayEdit", "(None), prepare", "(None), prepare, check",
          "(None), prepare, check, commit, finish", "prepare, commit, finish" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.stored));
        KelRef<KelMapProbeToEdit> mapper = mapperOver(listOf(kFunctions), c.stored);
        // getProperties hands back a reference to a table the caller must delete, hence the owning
        // pointer around its address.
        const std::unique_ptr<KelTable> sheet(&mapper->getProperties(true));
        EXPECT_EQ(choices(*sheet, "Call Edit Validate Function"), c.callEditValidate);
        EXPECT_EQ(choices(*sheet, "Init Function"), c.init);
        EXPECT_EQ(choices(*sheet, "Validate Function"), c.validate);
        EXPECT_EQ(choices(*sheet, "Terminate Function"), c.terminate);
        EXPECT_EQ(choices(*sheet, "Function"), c.function);
        KelData& popup = sheet->get(KelAtom("Popup"));
        auto* editArg = dynamic_cast<KelEditArgPropertyObject*>(static_cast<KelProbeObject*>(popup));
        ASSERT_NE(editArg, nullptr);
        // The same pointer is expected, not an equal argument: the popup edits the mapper's own
        // dialog argument in place.
        EXPECT_EQ(editArg->getEditedArg(), static_cast<KelDialogArg*>(mapper->fDialogArg));
        EXPECT_TRUE(mapper->fHasAssocFunctions) << "a function yields the edited object";
    }
}

TEST(ProbeToEditSheet, ApplyingTheSheetStoresThePositionsOfTheChosenNames)
{
    KelRef<KelMapProbeToEdit> mapper = mapperOver(listOf(kFunctions), { 0, 1, 2, 3, 4, -1 });
    {
        const std::unique_ptr<KelTable> sheet(&mapper->getProperties(true));
        mapper->setProperties(*sheet, nullptr, true);
        EXPECT_EQ(positionsOf(*mapper), (Positions { 0, 1, 2, 3, 4, -1 })) << "an untouched sheet keeps them";
        // Entry 2 of "prepare, commit, finish" is finish, stored as position 4. Entry 0 of the
        // validate list is "(None)", stored as -1, and entry 3 of the terminate list is commit,
        // stored as position 3.
        choose(*sheet, "Function", 2);
        choose(*sheet, "Validate Function", 0);
        choose(*sheet, "Terminate Function", 3);
        mapper->setProperties(*sheet, nullptr, true);
        EXPECT_EQ(positionsOf(*mapper), (Positions { 0, 1, -1, 4, 3, -1 }));
    }
    const std::unique_ptr<KelTable> stored(&mapper->getProperties(false));
    EXPECT_FALSE(stored->entryExists(KelAtom("kelValFuncIndex"))) << "-1 is the default";
    // Position 0 is a real choice, mayEdit, so it has to be written; only the default -1 may be
    // left out.
    EXPECT_EQ(static_cast<long>(stored->get(KelAtom("kelValEditIndex"))), 0);
    KelMapProbeToEdit restored;
    restored.setProperties(*stored, nullptr, false);
    // The validate position has no key in the stored form, so the restored mapper must come to -1
    // without one.
    EXPECT_EQ(positionsOf(restored), positionsOf(*mapper));
    EXPECT_EQ(restored.fObjectType, KelAtom("ViewsEditRecord"));
    EXPECT_EQ(restored.fProbeType, KelAtom("KelNum<long>"));
}

TEST(ProbeToEditSheet, AnAssignedMapperKeepsTheArgumentItsSheetEdits)
{
    KelRef<KelMapProbeToEdit> mapper = mapperOver(listOf(kFunctions), { 0, 1, 2, 3, 4, -1 });
    const std::unique_ptr<KelTable> sheet(&mapper->getProperties(true));
    // Taken before the assignment, so that the check below can tell an argument changed in place
    // from one replaced by another.
    KelDialogArg* edited = mapper->fDialogArg;
    KelMapProbeToEdit other;
    other.fDialogArg->fCaption = KelString("Other");
    other.fCallFuncIndex = 2;
    mapper->setEqualTo(other);
    EXPECT_EQ(static_cast<KelDialogArg*>(mapper->fDialogArg), edited) << "the popup's argument still stands";
    EXPECT_STREQ(static_cast<const char*>(edited->fCaption), "Other");
    EXPECT_NE(static_cast<KelProbeToEditPropertyObject*>(mapper->fPropertyObject), nullptr) << "its own sheet stays";
    EXPECT_EQ(mapper->fCallFuncIndex, 2);
}

TEST(ProbeToEditSheet, AMapperAtItsDefaultsStoresNoneOfItsKeysAndRemovesThemFromTheTable)
{
    KelMapProbeToEdit mapper;
    KelTable table(4, false, false);
    const char* keys[] = { "kelValFuncIndex", "kelTerFuncIndex", "kelInitFuncIndex", "kelCallFuncIndex",
                           "kelValEditIndex", "kelObjectIndex",  "kelObjectType",    "kelProbeType" };
    // Each key is filled beforehand, so the test fails if the mapper merely skips writing its
    // defaults and leaves old values standing.
    for (const char* key : keys)
        table.set(KelAtom(key), KelData(3L));
    mapper.getTableProperties(&table);
    for (const char* key : keys)
        EXPECT_FALSE(table.entryExists(KelAtom(key))) << key;
}

TEST(ProbeToEditSheet, AFieldThatYieldsTheObjectTakesTheObjectPositionAndLeavesTheCall)
{
    KelRef<KelMapProbeToEdit> mapper = mapperOver(listOf({ "commit", "fRecord" }), { -1, -1, -1, 0, -1, -1 });
    const std::unique_ptr<KelTable> sheet(&mapper->getProperties(true));
    EXPECT_FALSE(mapper->fHasAssocFunctions);
    // Entry 0 stands for fRecord, which is at position 1 of the edited list. The choice goes to
    // fObjectIndex, and the call keeps its 0.
    choose(*sheet, "Function", 0);
    mapper->setProperties(*sheet, nullptr, true);
    EXPECT_EQ(mapper->fObjectIndex, 1) << "the first field of the list";
    EXPECT_EQ(mapper->fCallFuncIndex, 0);
}

TEST(ProbeToEditSheet, AnEditSideWithoutFunctionsOffersOnlyTheDialogSettings)
{
    // A function the desk's class lacks is no function to offer.
    for (KelTypeElement* edited : { member("fRecord"), static_cast<KelTypeElement*>(listOf({ "fRecord", "noSuch" })) }) {
        // The edited side is first a single member that is no list, then a list with a field and
        // an unknown name; neither gives a function to offer.
        KelRef<KelMapProbeToEdit> mapper = mapperOver(edited, { -1, -1, -1, -1, -1, -1 });
        const std::unique_ptr<KelTable> sheet(&mapper->getProperties(true));
        EXPECT_TRUE(sheet->entryExists(KelAtom("Popup")));
        for (const char* key :
             { "Function", "Validate Function", "Terminate Function", "Init Function", "Call Edit Validate Function" })
            EXPECT_EQ(choices(*sheet, key), "none") << key;
    }
}

TEST(ProbeToEditSheet, AFunctionReachedThroughAPathKeepsItsPosition)
{
    auto* list = listOf({ "commit", "prepare" });
    for (const char* name : { "fRecord", "commit" }) {
        KelAtom link(name);
        // The first element gets the path fRecord, commit, and the sheet then shows it as
        // "fRecord.commit" instead of its plain name.
        list->getElement(0)->appendPath(link);
    }
    KelRef<KelMapProbeToEdit> mapper = mapperOver(list, { -1, -1, -1, 0, -1, -1 });
    const std::unique_ptr<KelTable> sheet(&mapper->getProperties(true));
    EXPECT_EQ(choices(*sheet, "Function"), "fRecord.commit*, prepare");
    mapper->setProperties(*sheet, nullptr, true);
    EXPECT_EQ(mapper->fCallFuncIndex, 0) << "the entry and the position name the function alike";
}

} // namespace
