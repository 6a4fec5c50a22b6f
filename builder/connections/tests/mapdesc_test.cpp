// Mapper descriptors: made by name or from a mapper, copied and assigned,
// and the row the class describes for one.
#include "connections/mapdesc.hpp"

#include "design/tests/designfixture.hpp"

#include <fielddesc.hpp>
#include <kelclass.hpp>
#include <mapfield.hpp>
#include <metaobj.hpp>
#include <table.hpp>
#include <tabledump.hpp>
#include <textview.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

// The conversion to const char* can give null, from which a std::string must not be built; null
// therefore reads as "".
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Adds up notifications from whatever it listens to, without telling the senders apart, so one
// zero covers all the probes of a test.
class Counter : public KelProbeObject {
public:
    void heard(KelProbeObject*) { ++fHeard; }
    int fHeard { 0 };
};

} // namespace

TEST(MapperDescriptor, ADescriptorOfAMapperIsValidAndADefaultOneIsEmpty)
{
    // Creation by class name returns the base type, so the cast also checks that the name led to
    // the right class.
    KelProbeObject* made = KelProbeObject::createFromName(KelAtom("KelMapperDescriptor"), nullptr);
    auto* byName = dynamic_cast<KelMapperDescriptor*>(made);
    ASSERT_NE(byName, nullptr);
    EXPECT_FALSE(static_cast<bool>(byName->fIsValid));
    EXPECT_EQ(text(byName->fName), "");
    EXPECT_EQ(static_cast<KelMapElement*>(byName->fMapper), nullptr);

    KelRef<KelMapElement> mapper = new KelMapFieldToField();
    KelMapperDescriptor described(mapper, KelString("Price to Text"));
    EXPECT_TRUE(static_cast<bool>(described.fIsValid));
    EXPECT_EQ(text(described.fName), "Price to Text");
    // Compared by pointer: the descriptor, and the copy made from it below, refer to the same
    // mapper and not to a clone.
    EXPECT_EQ(static_cast<KelMapElement*>(described.fMapper), mapper);

    KelMapperDescriptor copy(described);
    EXPECT_EQ(static_cast<KelMapElement*>(copy.fMapper), mapper);
    EXPECT_TRUE(static_cast<bool>(copy.fIsValid));
    *byName = described;
    EXPECT_TRUE(static_cast<bool>(byName->fIsValid));
    EXPECT_EQ(text(byName->fName), "Price to Text");
    // The object was never put in a KelRef, so the test deletes it itself. byName points to the
    // same object and is dead from here on.
    delete made;
}

TEST(MapperDescriptor, AssigningToItselfFiresNoProbe)
{
    KelMapperDescriptor described(new KelMapFieldToField(), KelString("Price"));
    Counter counter;
    // The descriptor and two of its fields are probed separately, since an assignment could notify
    // through the fields without the descriptor, or the other way round.
    for (KelProbeObject* listened : { static_cast<KelProbeObject*>(&described), static_cast<KelProbeObject*>(&described.fName),
                                      static_cast<KelProbeObject*>(&described.fIsValid) })
        listened->addProbe(static_cast<KelProbeCallback>(&Counter::heard), &counter, 0x7FFF);
    // The reference has the address of the object itself, so the next line is a true
    // self-assignment.
    KelMapperDescriptor& same = described;
    described = same;
    EXPECT_EQ(counter.fHeard, 0);
    EXPECT_EQ(text(described.fName), "Price");
    // The counterpart of the zero above: a different source must fire. Without it, probes that
    // were never attached would pass the test too.
    KelMapperDescriptor other(nullptr, KelString("Other"));
    described = other;
    EXPECT_GT(counter.fHeard, 0);
}

// The row a list of mappers shows: the name, shown only, and enabled by
// the descriptor's validity through the condition its name field carries.
TEST(MapperDescriptor, TheClassDescribesTheRowAndTheConditionOfItsName)
{
    auto* meta = dynamic_cast<KelRTMetaObject*>(KelMetaObject::getMetaObject(KelAtom("KelMapperDescriptor"), false));
    ASSERT_NE(meta, nullptr);
    KelTable* table = meta->getClassTable();
    ASSERT_NE(table, nullptr);
    // Just these two entries are compared, so other entries of the class table cannot disturb the
    // golden file. They are copied, which leaves the class's own tables out of the temporary one.
    KelTable described;
    for (const char* key : { "Views", "Fields" })
        described.set(KelAtom(key), KelData(new KelTable(*static_cast<KelTable*>(table->get(KelAtom(key))))));
    // An empty result means that the dump matches the golden file; otherwise the text tells the
    // difference.
    EXPECT_EQ(kelCompareWithGolden(kelDumpTable(described), "mapperrow.golden"), "");
    // The condition is what an editor of the name reads.
    KelFieldDescriptor name(meta, meta->getFieldCount() - 1);
    ASSERT_STREQ(name.getName().str(), "fName");
    KelTable* properties = meta->getFieldPropertyList(meta->getFieldCount() - 1);
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->getType(KelAtom("KEL Conditions")), kelTableType);
}

namespace {

class MapperRow : public designtest::DesignDialog {
protected:
    // The test also calls this between its cases, so it must leave the fixture fit for another
    // SetUp. Editing ends while the view still exists, and fRow is cleared before the base class
    // tears the window down.
    void TearDown() override
    {
        if (fRow && fRow->getEditor())
            fRow->stopEditing();
        fRow = nullptr;
        designtest::DesignDialog::TearDown();
    }
    // The class's row, built from its stored tables over the descriptor.
    KelEmbeddedView* open(KelMapperDescriptor& shown)
    {
        KelTable* connection = KelMetaObject::getComposedViewTableFromName(
            KelAtom("KelMapperDescriptor"), KelAtom("MFC Row View"), kelMFCDialogType, true);
        // GoogleTest's ASSERT macros return without a value and so cannot be used in a function
        // that returns a pointer; the failure is recorded here and the null is passed to the
        // caller, which asserts.
        EXPECT_NE(connection, nullptr);
        if (!connection)
            return nullptr;
        KelTable* parent = static_cast<KelTable*>(connection->get(KelAtom("Parent Descriptor")));
        KelTable* local = static_cast<KelTable*>(connection->get(KelAtom("Local Descriptor")));
        auto* top = new KelEmbeddedView;
        top->setProperties(*parent, *local, false);
        // The order matters from here on: the view joins the shell, is mapped with the shell's
        // editor views, gets its editor over the descriptor, and only then computes its size.
        fShell->insertChild(KelRef<KelView>(top));
        fTop = top;
        fRow = top;
        top->mapParent(fShell, fShell->getEditorViewList(), nullptr);
        KelRef<KelObject> object(&shown);
        fShell->setEditor(top->makeEditor(nullptr, object, KelAtom("KelMapperDescriptor"), -1));
        top->computeDesired();
        return top;
    }
    // A plain pointer kept for TearDown. It is null until open has built a row and again after
    // each teardown.
    KelEmbeddedView* fRow { nullptr };
};

} // namespace

// The row over a valid descriptor shows its name, enabled; over a default
// one it is an empty row, disabled.
TEST_F(MapperRow, AValidDescriptorShowsItsNameEnabledAndADefaultOneAnEmptyDisabledRow)
{
    struct Case {
        bool valid;
        const char* golden;
    } cases[] = {
        { true, "mapperrow-valid" },
        { false, "mapperrow-default" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // Held until the end of the loop body, thus beyond the TearDown call below, so the
        // descriptor outlives the editor that shows it.
        KelRef<KelMapperDescriptor> shown(c.valid ? new KelMapperDescriptor(new KelMapFieldToField(),
                                                                           KelString("Price to Text"))
                                                  : new KelMapperDescriptor());
        KelEmbeddedView* top = open(*shown);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(twLastMessageBoxes().empty());
        ASSERT_EQ(top->numChildren(), 1);
        auto* name = dynamic_cast<KelTextEditorView*>(top->childView(0));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(std::string(name->getLabel()), c.valid ? "Price to Text" : "");
        EXPECT_EQ(name->viewIsEnabled(), c.valid);
        fitTop(top, 155, 58);
        top->showView();
        paint();
        designtest::expectDesignGolden(fWindow.m_hWnd, c.golden);
        // Each case gets a fresh window. The SetUp after the last case pairs with the TearDown
        // that GoogleTest runs itself.
        TearDown();
        SetUp();
    }
}
