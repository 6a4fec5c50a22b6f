// The builder program's composers, builder information and view pairs, as
// a builder test program reads them from its own application table: the
// three sections against their goldens, and each composer found by name as
// the builder's elements find it, with the places of its views that the
// default-view generator relies on.
#include <tabledump.hpp>

#include <btab.hpp>
#include <kelapp.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Looks the base table up through KEL::fResourceTable under kelBaseTableName. The tests only read
// from the pointer and never delete it.
KelTable* applicationTable()
{
    return kelGetAppResourceTable(KEL::fResourceTable, kelBaseTableName);
}

// Answers null both for an absent key and for a value that is not a table, so one ASSERT_NE or
// EXPECT_NE at the caller covers both. The type is tested before the cast to a table pointer.
KelTable* tableAt(const KelTable& table, const char* key)
{
    KelData value;
    if (!table.get(KelAtom(key), value) || value.getType() != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(value);
}

// Null when the view has no "View Children" or holds something other than a sequence there, which
// callers assert against before they ask for a length.
KelTypedSeq* childrenOf(const KelTable& view)
{
    KelData value;
    if (!view.get(KelAtom("View Children"), value) || value.getType() != kelSeqType)
        return nullptr;
    return static_cast<KelTypedSeq*>(value);
}

// The index is not checked here: each caller first asserts the sequence's length, then asks for
// places below it. A child that is not a table gives null.
KelTable* child(const KelTypedSeq& children, long index)
{
    KelData value = children.get(index);
    return value.getType() == kelTableType ? static_cast<KelTable*>(value) : nullptr;
}

// "<absent>" keeps a missing key apart from a stored atom without text, which gives an empty
// string.
std::string atomOf(const KelTable& table, const char* key)
{
    KelData value;
    if (!table.get(KelAtom(key), value))
        return "<absent>";
    // str() may answer null, and a std::string must not be built from a null pointer.
    const char* text = KelAtom(value).str();
    return text ? text : "";
}

std::string stringOf(const KelTable& table, const char* key)
{
    KelData value;
    if (!table.get(KelAtom(key), value))
        return "<absent>";
    // The string is kept in a named local so that it is still there when its characters are copied
    // into the answer.
    const KelString text(value);
    const char* chars = text;
    return chars ? chars : "";
}

// A missing key gives -1. The sizes and places expected in this file are all positive, so an
// absent value cannot pass for a right one.
long longOf(const KelTable& table, const char* key)
{
    KelData value;
    return table.get(KelAtom(key), value) ? static_cast<long>(value) : -1;
}

} // namespace

TEST(BuilderApplicationTable, TheSectionsAreAsTheProgramStoresThem)
{
    KelTable* table = applicationTable();
    ASSERT_NE(table, nullptr);
    struct Case {
        const char* section;
        const char* golden;
    };
    const Case cases[] = { { "Builder Info", "builderinfo.golden" },
                           { "View Pair List", "viewpairs.golden" },
                           { "Composer List", "composers.golden" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        KelTable* section = tableAt(*table, c.section);
        ASSERT_NE(section, nullptr);
        // An empty answer means the dump agrees with the golden; anything else is printed as the
        // failure's text.
        EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*section), c.golden), "");
    }
    // The inner result can be dereferenced because the loop above asserted that "Builder Info" is
    // there, and a failed ASSERT leaves the test.
    KelTable* types = tableAt(*tableAt(*table, "Builder Info"), "Type Manager Info");
    ASSERT_NE(types, nullptr);
    // These two lists are tables, while the decoration and control lists below are sequences and
    // so are fetched with get() and cast. Whoever adds an entry has to raise the count here too.
    EXPECT_EQ(tableAt(*types, "Type List")->getLength(), 62);
    EXPECT_EQ(tableAt(*types, "Primitive List")->getLength(), 17);
    KelData decorations;
    ASSERT_TRUE(types->get(KelAtom("Decoration List"), decorations));
    EXPECT_EQ(static_cast<KelTypedSeq*>(decorations)->getLength(), 13);
    KelData controls;
    ASSERT_TRUE(types->get(KelAtom("Control List"), controls));
    EXPECT_EQ(static_cast<KelTypedSeq*>(controls)->getLength(), 64);
    EXPECT_EQ(tableAt(*table, "View Pair List")->getLength(), 38);
}

// Each composer, in order, is found by its name with its constructor and
// the descriptors its users read.
TEST(BuilderApplicationTable, EveryComposerIsFoundByName)
{
    KelTable* composers = tableAt(*applicationTable(), "Composer List");
    ASSERT_NE(composers, nullptr);
    // A null constructor marks a member or class template, which is checked as a project instead
    // of as a view composer.
    struct Case {
        const char* name;
        const char* constructor;
    };
    const Case cases[] = {
        { "Connection Group", "KelObjectViewMapper" },
        { "Stretchable Dialog", "KelEmbeddedView" },
        { "Dialog Box", "KelEmbeddedView" },
        { "Java Dialog", "KelJavaEmbeddedView" },
        { "Java Proportional Dialog", "KelJavaEmbeddedView" },
        { "Menu", "KelEmbeddedViewMenu" },
        { "MFC Member Template Default", nullptr },
        { "JAVA Member Template Default", nullptr },
        { "Class Template Default", nullptr },
    };
    // Must be an ASSERT: the loop uses the table's index on the cases as well, so with nine of
    // each, i runs from 0 to 8 and stays inside the array.
    ASSERT_EQ(composers->getLength(), static_cast<long>(std::size(cases)));
    for (long i = 0; i < composers->getLength(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // The position is checked on the section itself, then the same name goes through
        // KEL::getComposerTemplate, so both order and lookup are covered.
        EXPECT_STREQ(composers->getAtomFromIndex(i).str(), c.name);
        KelTable* composer = KEL::getComposerTemplate(KelAtom(c.name));
        ASSERT_NE(composer, nullptr);
        if (!c.constructor) {
            EXPECT_NE(tableAt(*composer, "Project"), nullptr) << "a template is a project";
            EXPECT_NE(tableAt(*composer, "Types List"), nullptr);
            continue;
        }
        EXPECT_EQ(atomOf(*composer, "Constructor"), c.constructor);
        EXPECT_EQ(atomOf(*composer, "Interactor Name"), c.name);
        for (const char* descriptor : { "Local Descriptor", "Parent Descriptor", "Shell Descriptor" })
            EXPECT_NE(tableAt(*composer, descriptor), nullptr) << descriptor;
    }
    // An unknown name answers null, not some default composer.
    EXPECT_EQ(KEL::getComposerTemplate(KelAtom("No Such Composer")), nullptr);
}

// The stretchable dialog: child 0 a row whose child 0 holds the fields'
// place and whose child 1 is the button column, OK and Cancel at 0 and 1
// and a last child after them. The dialog box: OK and Cancel at their
// places on the board.
TEST(BuilderApplicationTable, TheDialogTemplatesPlaceTheirButtonsWhereTheGeneratorLooks)
{
    KelTable* stretchable = KEL::getComposerTemplate(KelAtom("Stretchable Dialog"));
    ASSERT_NE(stretchable, nullptr);
    KelTypedSeq* top = childrenOf(*tableAt(*stretchable, "Local Descriptor"));
    ASSERT_NE(top, nullptr);
    // Lengths are asserted, not just expected, before any child is taken, since the children are
    // dereferenced further down.
    ASSERT_EQ(top->getLength(), 1);
    KelTable* row = child(*top, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(atomOf(*row, "Interactor Name"), "Box");
    KelTypedSeq* rowChildren = childrenOf(*row);
    ASSERT_NE(rowChildren, nullptr);
    ASSERT_EQ(rowChildren->getLength(), 2);
    EXPECT_EQ(atomOf(*child(*rowChildren, 0), "Interactor Name"), "Spacing");
    EXPECT_EQ(longOf(*child(*rowChildren, 0), "Current Size"), 340);
    KelTable* buttons = child(*rowChildren, 1);
    EXPECT_EQ(atomOf(*buttons, "Interactor Name"), "Box");
    KelTypedSeq* buttonChildren = childrenOf(*buttons);
    ASSERT_NE(buttonChildren, nullptr);
    ASSERT_EQ(buttonChildren->getLength(), 3);
    EXPECT_EQ(atomOf(*child(*buttonChildren, 0), "Field Name"), "okView");
    EXPECT_EQ(atomOf(*child(*buttonChildren, 0), "Editor Name"), "KelFunctionEditor");
    EXPECT_EQ(stringOf(*child(*buttonChildren, 0), "Caption"), "OK");
    EXPECT_EQ(atomOf(*child(*buttonChildren, 1), "Field Name"), "cancelView");
    EXPECT_EQ(atomOf(*child(*buttonChildren, 2), "Interactor Name"), "Spacing");
    EXPECT_EQ(longOf(*child(*buttonChildren, 2), "Current Size"), 201);
    // The caption sits in the parent descriptor, while place and size are read from the shell
    // descriptor.
    EXPECT_EQ(stringOf(*tableAt(*stretchable, "Parent Descriptor"), "Caption"), "Embedded Dialog5");
    KelTable* shell = tableAt(*stretchable, "Shell Descriptor");
    EXPECT_EQ(longOf(*shell, "X"), 376);
    EXPECT_EQ(longOf(*shell, "Y"), 141);
    EXPECT_EQ(longOf(*shell, "Width"), 420);
    EXPECT_EQ(longOf(*shell, "Height"), 340);

    KelTable* box = KEL::getComposerTemplate(KelAtom("Dialog Box"));
    ASSERT_NE(box, nullptr);
    KelTypedSeq* placed = childrenOf(*tableAt(*box, "Local Descriptor"));
    ASSERT_NE(placed, nullptr);
    ASSERT_EQ(placed->getLength(), 2);
    struct Button {
        const char* field;
        long x, y;
    };
    // The buttons share a column and lie 32 apart: OK covers 16 to 39 with its height of 23, and
    // Cancel starts at 48, leaving a gap of 9.
    const Button expected[] = { { "okView", 325, 16 }, { "cancelView", 325, 48 } };
    // The bound matches both the asserted number of children and the rows of expected; a third
    // button needs all three changed.
    for (long i = 0; i < 2; ++i) {
        KelTable* button = child(*placed, i);
        SCOPED_TRACE(expected[i].field);
        EXPECT_EQ(atomOf(*button, "Field Name"), expected[i].field);
        EXPECT_EQ(longOf(*button, "X"), expected[i].x);
        EXPECT_EQ(longOf(*button, "Y"), expected[i].y);
        EXPECT_EQ(longOf(*button, "Width"), 83);
        EXPECT_EQ(longOf(*button, "Height"), 23);
    }
    // This key is read from the composer's own table, not from one of its descriptors.
    EXPECT_EQ(atomOf(*box, "kelShellType"), "KelFrameView");
}
