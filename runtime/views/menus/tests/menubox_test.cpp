// The menu boxes: a pull-down built as views, with its entry views and a
// separator, drawn as the golden picture shows (the marked entry's
// two-stroke check mark, captions 10 pixels in); the look a box keeps
// whatever its description says; what it writes back; and the list menu's
// box, which takes no drops and offers no field list for strings.
#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/paintwindow.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <menbuttn.hpp>
#include <menubox.hpp>
#include <menuview.hpp>

#include <seq.hpp>
#include <table.hpp>

#include <platform/afx_wnd.hpp>

#include <gtest/gtest.h>

namespace {

// Gives a description holding nothing but a caption, so whatever else a view shows comes from its
// own defaults or from keys a test adds.
KelTable captioned(const char* caption)
{
    KelTable table;
    table.set(KelAtom("Caption"), KelData(KelString(caption)));
    return table;
}

// Each test gets a real window of 120 by 100 pixels, with a bare container covering it as the root
// of the view tree. Boxes go into fTop as children.
class MenuBoxes : public ::testing::Test {
protected:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 100;

    void SetUp() override
    {
        fWindow = openPaintWindow("MenuBoxPaintTest", kWidth, kHeight);
        fWnd.Attach(fWindow);
        fTop = new KelContainer;
        // This count is the fixture's own. TearDown gives it back after the tree is dismantled, so
        // fTop is still there for that last call.
        fTop->incrementRefCount();
        fTop->borderIsShowing(false);
        fTop->marginIsShowing(false);
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, kWidth, kHeight));
        fTop->showView();
    }
    void TearDown() override
    {
        // The views go first, while fWnd still has its window. Detach comes before DestroyWindow
        // because a CWnd destructor destroys a window it is still attached to.
        dismantleViewTree(fTop);
        fTop->decrementRefCount();
        fWnd.Detach();
        DestroyWindow(fWindow);
        closeHeadless();
    }
    // A pull-down of three entries, the second marked, with separators
    // between them.
    KelMenuBox& pullDown()
    {
        auto* box = new KelMenuBox;
        KelTable instance = captioned("File");
        KelTable local;
        box->setProperties(instance, local, false);
        const char* captions[] = { "Open", "Save", "Close" };
        for (int i = 0; i < 3; ++i) {
            // A separator goes in ahead of the second and third entries, so the children run Open,
            // separator, Save, separator, Close.
            if (i > 0) {
                auto* separator = new KelMenuSepView;
                KelTable none;
                separator->setProperties(none, local, false);
                box->insertChild(separator);
            }
            auto* entry = new KelButtonMenuView;
            KelTable entryTable = captioned(captions[i]);
            entry->setProperties(entryTable, local, false);
            // Marks "Save" alone (i == 1). The mark is set after setProperties, on an entry that
            // already has its description.
            entry->setMarked(i == 1);
            box->insertChild(entry);
        }
        fTop->insertChild(box);
        box->showView();
        return *box;
    }

    HWND fWindow { nullptr };
    CWnd fWnd;
    KelContainer* fTop { nullptr };
};

} // namespace

TEST_F(MenuBoxes, APullDownOfThreeEntriesWithTheSecondMarked)
{
    KelMenuBox& box = pullDown();
    box.setBounds(KelRect(0, 0, kWidth, kHeight), true, true, false);
    HDC dc = GetDC(fWindow);
    RECT all { 0, 0, kWidth, kHeight };
    // Paints the whole client area white first, so that pixels no view draws are the same on every
    // run and the picture can be compared.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(fWindow, dc);
    fTop->drawView(fTop->getBounds());
    // Three entries and two separators.
    EXPECT_EQ(box.numChildren(), 5);
    expectViewsGolden(fWindow, "menubox-three-entries");
}

TEST_F(MenuBoxes, TheBoxKeepsItsOwnLookAndWritesTheMenuFormsNames)
{
    auto* box = new KelMenuBox;
    fTop->insertChild(box);
    KelTable instance = captioned("Edit");
    // The description asks for a border, and the box is expected to show none: this key must not
    // override its own look.
    instance.set(KelAtom("Border"), KelData(true));
    instance.set(KelAtom("Help Prompt"), KelData(KelString("Edits")));
    KelTable local;
    box->setProperties(instance, local, false);
    EXPECT_FALSE(box->borderIsShowing());
    EXPECT_TRUE(box->marginIsShowing());
    EXPECT_TRUE(box->titleIsShowing());
    EXPECT_EQ(box->getStyleName(), KelAtom("System"));
    EXPECT_EQ(box->getMinContainerWidth(), 40);
    EXPECT_EQ(box->getMinContainerHeight(), 40);
    EXPECT_EQ(box->layoutStyle, kelVertical);
    EXPECT_STREQ(static_cast<const char*>(box->getPrettyName()), "Menu Group");

    // The caller owns the table getProperties returns, hence the delete at the end. The help
    // prompt must survive the round trip, while the menu name comes from the box itself.
    KelTable& written = box->getProperties(false);
    EXPECT_EQ(KelAtom(written.get(KelAtom("Menu Interactor Name"))), KelAtom("Menu Pop Up"));
    EXPECT_STREQ(static_cast<const char*>(KelString(written.get(KelAtom("Help Prompt")))), "Edits");
    delete &written;
}

TEST_F(MenuBoxes, AListMenuBoxTakesNoDropsAndOffersNoFieldListForStrings)
{
    auto* list = new KelMenuBoxSeq;
    fTop->insertChild(list);
    KelTable instance;
    instance.set(KelAtom("Element Type"), KelData(KelAtom("KelString")));
    // Read under "on" in lower case, but written back below under "On". Atoms are compared by
    // name, so both spellings matter for stored descriptions.
    instance.set(KelAtom("Show Check on Select"), KelData(false));
    KelTable local;
    list->setProperties(instance, local, false);
    EXPECT_FALSE(list->fShowCheckOnSelect) << "the older key is read";
    EXPECT_EQ(list->getMinContainerHeight(), 20);
    EXPECT_FALSE(list->canHoldMoreChildren(0, 0, 0, false));
    // Passing true asks for the other form of the properties, checked here for the missing field
    // name; false gives the form checked below for its stored keys. The test deletes both tables.
    KelTable& sheet = list->getProperties(true);
    EXPECT_FALSE(sheet.entryExists(KelAtom("String Field Name")));
    delete &sheet;
    KelTable& stored = list->getProperties(false);
    EXPECT_EQ(KelAtom(stored.get(KelAtom("Menu Interactor Name"))), KelAtom("MenuItems"));
    EXPECT_FALSE(static_cast<bool>(stored.get(KelAtom("Show Check On Select"))));
    delete &stored;
}
