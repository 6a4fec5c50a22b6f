// Enumerated value classes: created by name, they name their current number
// from the description of their enumeration, announce every store, travel as
// enumeration values, and offer their pick lists to editors.
#include "tests/objecttesting.hpp"

#include <dialog.hpp>
#include <listvocab.hpp>
#include <dll.hpp>
#include <enumt.hpp>
#include <kelconst.hpp>
#include <keldata.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <oqlparse.hpp>
#include <seltype.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>
#include <viewinfo.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One expected value of one enumeration. The name in enumeration serves twice: it is what
// createByName looks up and what getEnumName must answer afterwards.
struct EnumRow {
    const char* enumeration;
    int number;
    const char* tag;
    // Compared character for character with getValuePrettyTag, and not derivable from the tag:
    // kelMemberNode, for example, must answer "tag1".
    const char* prettyTag;
};

// Every value of the object library's seven enumerations, as their
// descriptions give them.
const EnumRow kRows[] = {
    { "KelDialogReason", 0, "kelOKCallback", "OK" },
    { "KelDialogReason", 1, "kelApplyCallback", "Apply" },
    { "KelDialogReason", 2, "kelCancelCallback", "Cancel" },
    { "KelDialogReason", 3, "kelCreateFailed", "Create Failed" },
    { "KelDialogReason", 4, "kelDialogClosed", "Dialog Closed" },
    { "KelArrayViewDataRep", 0, "kelRawDataRepresentation", "Raw Data Representation" },
    { "KelArrayViewDataRep", 1, "kelFormatedDataRepresentation", "Formated Data Representation" },
    { "KelArrayViewDataRep", 2, "kelBothDataRepresentation", "Both Data Representation" },
    { "KelArrayViewDataRep", 3, "kelIgnoreArrayViewInfo", "Ignore Array View Information" },
    { "KelOQLParseNodeType", 0, "kelTagNode", "tag" },
    { "KelOQLParseNodeType", 1, "kelMemberNode", "tag1" },
    { "KelOQLParseNodeType", 2, "kelArrayNode", "tag2" },
    { "KelOQLParseNodeType", 3, "kelComplexFieldNode", "tag3" },
    { "KelColJustification", 0, "kelLeftColJustification", "Left" },
    // Element numbers do not order the values: this one's is above Right's.
    { "KelColJustification", 1, "kelCenterColJustification", "Center" },
    { "KelColJustification", 2, "kelRightColJustification", "Right" },
    { "KelColSortStates", 0, "kelUnsortedColState", "Unsorted" },
    { "KelColSortStates", 1, "kelAscendingColState", "Ascending" },
    { "KelColSortStates", 2, "kelDescendingColState", "Descending" },
    { "KelListViewStyle", 0, "kelLVSLargeIcon", "Large Icons" },
    { "KelListViewStyle", 1, "kelLVSReport", "Multicolumn" },
    { "KelListViewStyle", 2, "kelLVSSmallIcon", "Small Icons" },
    { "KelListViewStyle", 3, "kelLVSList", "List" },
    { "KelSelectionType", 0, "kelSingleSelectType", "Single Selection" },
    { "KelSelectionType", 1, "kelMultipleSelectionType", "Multiple Selection" },
    { "KelSelectionType", 2, "kelExtendedSelectionType", "Extended Selection" },
};

// Creates an object through the metaobject registry and hands ownership to the caller. The result
// is null when the name yields nothing or yields an object that is not a KelEnumeration, so
// callers assert on it before use.
std::unique_ptr<KelEnumeration> createByName(const char* name)
{
    KelProbeObject* created = KelMetaObject::createFromName(KelAtom(name), nullptr);
    auto* value = dynamic_cast<KelEnumeration*>(created);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so compiles
    // only in functions returning void. The failure is recorded here and the null result lets the
    // calling test stop.
    EXPECT_NE(value, nullptr) << name << " is created by name as an enumerated value";
    if (!value)
        delete created;
    // When the cast succeeds, value and created point to the same object, so this pointer is its
    // one owner. When it fails, created has already been deleted above and the pointer returned is
    // null.
    return std::unique_ptr<KelEnumeration>(value);
}

std::string text(const KelAtom& atom) { return atom.str(); }

} // namespace

// Walks kRows with a new object for each row, so no number carries over from the row before. A
// creation failure ends the whole test, while a wrong tag is reported and the walk goes on.
TEST(EnumeratedValues, AnswerTheTagsOfTheirTables)
{
    for (const EnumRow& row : kRows) {
        SCOPED_TRACE(std::string(row.enumeration) + " " + std::to_string(row.number));
        std::unique_ptr<KelEnumeration> value = createByName(row.enumeration);
        ASSERT_TRUE(value);
        EXPECT_EQ(text(value->getEnumName()), row.enumeration);
        EXPECT_TRUE(value->kelGetMetaObject()->isEnumeration());
        // The store has to come before the reads below, since the number and both tags are
        // answered for whatever value the object holds at that moment.
        value->setEnumValue(row.number);
        EXPECT_EQ(static_cast<int>(*value), row.number);
        EXPECT_EQ(text(value->getValueTag()), row.tag);
        EXPECT_EQ(text(value->getValuePrettyTag()), row.prettyTag);
    }
}

TEST(EnumeratedValues, NumbersOutsideTheTableAreInvalidYetKept)
{
    for (const char* name : { "KelDialogReason", "KelArrayViewDataRep", "KelColJustification", "KelColSortStates",
                              "KelListViewStyle", "KelOQLParseNodeType", "KelSelectionType" }) {
        // The longest table, KelDialogReason, ends at 4, so 5 lies outside every one of the seven;
        // -1 and 1000 cover numbers below and far above. An enumeration that grows to a sixth
        // value would make 5 valid and break this loop.
        for (int number : { -1, 5, 1000 }) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(number));
            std::unique_ptr<KelEnumeration> value = createByName(name);
            ASSERT_TRUE(value);
            value->setEnumValue(number);
            // The number is neither clamped nor rejected: after storing 1000 the object still
            // answers 1000, and only its two tags report it as invalid.
            EXPECT_EQ(static_cast<int>(*value), number);
            EXPECT_EQ(text(value->getValueTag()), "Invalid Enumeration Value");
            EXPECT_EQ(text(value->getValuePrettyTag()), "Invalid Enumeration Value");
        }
    }
}

TEST(EnumeratedValues, CreatedWithoutASourceHoldsTheFirstValue)
{
    std::unique_ptr<KelProbeObject> created(KelEnumT<KelDialogReason>::_kelCreateObject(nullptr));
    auto* reason = dynamic_cast<KelEnumT<KelDialogReason>*>(created.get());
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(static_cast<KelDialogReason>(*reason), kelOKCallback);
    EXPECT_EQ(text(reason->getValueTag()), "kelOKCallback");
    EXPECT_EQ(text(reason->getValuePrettyTag()), "OK");

    // The source holds 2, not the first value 0, so the 2 read from the copy shows that the number
    // came from the source and is not the default.
    KelEnumT<KelDialogReason> cancel(kelCancelCallback);
    std::unique_ptr<KelProbeObject> copy(KelEnumT<KelDialogReason>::_kelCreateObject(&cancel));
    EXPECT_EQ(static_cast<int>(*dynamic_cast<KelEnumT<KelDialogReason>*>(copy.get())), 2);
}

TEST(EnumeratedValues, EveryStoreAnnouncesItselfButCopiesDoNotCarryListeners)
{
    std::vector<std::string> log;
    objecttesting::Listener listener("heard", log);
    KelEnumT<KelOQLParseNodeType> kind(kelArrayNode);
    listener.listenTo(kind);

    // Stores are counted, not changes. The object already holds kelArrayNode, yet this assignment
    // and the setValue after it each add an entry, giving 2.
    kind = kelArrayNode;
    kind.setValue(kelArrayNode);
    EXPECT_EQ(log.size(), 2u) << "storing the number it holds fires again";
    kind.setEnumValue(3);
    EXPECT_EQ(log.size(), 3u) << "a value set through the enumeration interface fires";
    // The assignment inside the macro is itself a store, evaluated once, so it takes the log from
    // 3 to 4. The plain 1 is accepted and comes back as kelMemberNode.
    EXPECT_EQ(kind = 1, kelMemberNode) << "assignment answers the value read back";
    EXPECT_EQ(log.size(), 4u);

    // Copied while the listener is attached to kind, so a copy that shared listeners would raise
    // the log to 5 at the store below.
    KelEnumT<KelOQLParseNodeType> copy(kind);
    EXPECT_EQ(static_cast<int>(copy), 1);
    copy = kelTagNode;
    EXPECT_EQ(log.size(), 4u) << "the copy has listeners of its own";
    // Called while kind still exists: locals are destroyed in reverse order, so kind goes before
    // listener. The checks above are all non-fatal, so this line is reached even when one fails.
    listener.forget();
}

TEST(EnumeratedValues, TravelAsEnumerationValues)
{
    std::vector<std::string> log;
    objecttesting::Listener listener("heard", log);
    KelEnumT<KelDialogReason> reason(kelCreateFailed);
    listener.listenTo(reason);

    KelData value;
    reason.getKelData(value);
    EXPECT_EQ(static_cast<int>(value.getType()), 14);
    // The carried value holds both the enumeration's name and the number, here "KelDialogReason"
    // and 3 for kelCreateFailed.
    const KelEnum carried = value;
    EXPECT_EQ(KelAtom(carried.type(), 0), KelAtom("KelDialogReason"));
    EXPECT_EQ(carried.value(), 3);

    // A plain integer is accepted as well as an enumeration value. The single log entry afterwards
    // also shows that getKelData above announced nothing.
    reason.setKelData(KelData(1));
    EXPECT_EQ(static_cast<KelDialogReason>(reason), kelApplyCallback);
    EXPECT_EQ(log.size(), 1u);

    // Another enumerated value gives its number.
    KelEnumT<KelDialogReason> closed(kelDialogClosed);
    reason.setEqualTo(closed);
    EXPECT_EQ(static_cast<int>(reason), 4);
    EXPECT_EQ(log.size(), 2u);
    listener.forget();
}

TEST(EnumeratedValues, HandlesNeitherKeepNorFreeTheirValue)
{
    // A handle with no value still answers its metaobject, class name and primitive flag, so these
    // come from the handle's type and not from an object it points to.
    KelRef<KelEnumT<KelArrayViewDataRep>> empty;
    EXPECT_EQ(empty.kelGetMetaObject(), kelAsMetaObject(KelEnumT<KelArrayViewDataRep>::_kelMO));
    EXPECT_TRUE(empty.isPrimitive());
    EXPECT_EQ(empty.getClassName(), KelAtom("KelArrayViewDataRep"));

    auto* heap = new KelEnumT<KelArrayViewDataRep>(kelBothDataRepresentation);
    {
        // The inner block ends the handle's life before heap is read again.
        KelRef<KelEnumT<KelArrayViewDataRep>> handle(heap);
        EXPECT_TRUE(handle.isPrimitive());
        EXPECT_EQ(static_cast<int>(*handle), 2);
    }
    // Still alive after its only handle went: the sanitizer build catches a
    // release that freed it.
    EXPECT_EQ(text(heap->getValueTag()), "kelBothDataRepresentation");
    // The handle took no ownership, so the test must delete the value itself, exactly once.
    delete heap;
}

TEST(EnumeratedValues, SixEnumerationsHavePickLists)
{
    KelDynLinkLibrary* object = nullptr;
    // The modules are searched by the text of their names. The walk does not stop at a match, and
    // object stays null if none is found, which the assertion below catches before it is used.
    for (KelDynLinkLibraryIterator it; !it.isDone(); it.next()) {
        if (std::string(static_cast<const char*>(it.getCurrentDLL()->name())) == kelObjectModuleName)
            object = it.getCurrentDLL();
    }
    ASSERT_NE(object, nullptr);
    // The static_cast checks nothing at run time; it relies on the "Enum Table" entry being a
    // KelTable.
    auto* lists = static_cast<KelTable*>(object->resourceTable()->getIfExists(KelAtom("Enum Table")));
    ASSERT_NE(lists, nullptr);
    // This count changes whenever an enumeration gains or loses a pick list. Four of the six are
    // looked up by name below.
    EXPECT_EQ(lists->getLength(), 6);

    // A mapper's sheet shows its direction and initialisation through these,
    // in the order of the enumerations' numbers.
    const struct {
        const char* enumeration;
        std::vector<std::string> tags;
    } cases[] = {
        { "KelDialogReason", { "OK", "Apply", "Cancel", "Create Failed", "Dialog Closed" } },
        { "KelMapDirectionType", { "Right To Left", "Both", "Left To Right" } },
        { "KelMapperInitType", { "No Initialization", "Init With Left", "Init With Right", "Both Initialize" } },
    };
    // Whole vectors are compared, so a missing, extra or reordered entry fails. For
    // KelDialogReason, index 0 must be "OK" and index 4 "Dialog Closed", matching the numbers in
    // kRows.
    for (const auto& c : cases) {
        KelTypedSeq* list = KelEnumeration::getEnumerationPrettyTags(KelAtom(c.enumeration));
        ASSERT_NE(list, nullptr) << c.enumeration;
        std::vector<std::string> tags;
        for (long i = 0; i < list->getLength(); ++i)
            tags.push_back(static_cast<const char*>(KelString(list->get(i))));
        EXPECT_EQ(tags, c.tags) << c.enumeration;
    }
    EXPECT_NE(KelEnumeration::getEnumerationPrettyTags(KelAtom("KelListViewStyle")), nullptr);
    // An enumeration without a pick list answers null, not an empty sequence, so callers must test
    // the result. Having pretty tags is not enough: KelSelectionType has them in kRows and still
    // has no list.
    EXPECT_EQ(KelEnumeration::getEnumerationPrettyTags(KelAtom("KelColSortStates")), nullptr);
    EXPECT_EQ(KelEnumeration::getEnumerationPrettyTags(KelAtom("KelOQLParseNodeType")), nullptr);
    EXPECT_EQ(KelEnumeration::getEnumerationPrettyTags(KelAtom("KelSelectionType")), nullptr);
}
