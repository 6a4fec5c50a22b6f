// The Java containers as the builder stores and edits them: the group, box,
// deck, embedded view, grid, virtual view, wrapper and the two tab controls.
// Their stored and sheet tables against goldens, the Java layout style each
// stores, the keys a Java container lacks left out, which of them keep the
// name a description gives, and that each answers as a Java container
// where its views-library base does not.
#include "tests/fixtures/extension.hpp"
#include "tests/fixtures/pictures.hpp"

#include <tabledump.hpp>

#include <atom.hpp>
#include <box.hpp>
#include <bulletin.hpp>
#include <ctabvw.hpp>
#include <deck.hpp>
#include <grid.hpp>
#include <interact.hpp>
#include <kelref.hpp>
#include <string.hpp>
#include <style.hpp>
#include <view.hpp>

#include <platform/gdi.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Container {
    const char* className;
    // Its views-library base, made by name for the comparison of isJava.
    const char* baseClass;
    const char* storedName;
    const char* javaClass;
    short layoutStyle;
    // Left out of both forms.
    std::vector<const char*> removed;
    // Left out of the sheet only: the stored form keeps the base's keys.
    std::vector<const char*> removedFromSheet;
    // Read from a description, it keeps the name the description gives.
    bool keepsStoredName;
    // The name it reads back as, when it takes its own.
    const char* ownName;
};

const std::vector<const char*> kTabControlRemoved = {
    "Accelerator", "Alignment", "Background", "Background Height", "Show Border Height", "Client Edge",
    "Clip Real Window Children", "Focus", "Grid Width", "Grid Height", "Handle Own Geometry",
    "Help Context String", "Help Prompt", "Multi-Line", "Modal Frame", "Overlap Shared Edges",
    "Process Prefix Chars", "Registry Name", "Resize Horizontal", "Resize Vertical", "Selection Is Visible",
    "Tool Tip Text", "Use Current Size", "Window Edge",
};

std::vector<const char*> withTabs(std::vector<const char*> keys)
{
    keys.push_back("Tabs");
    return keys;
}

const Container kContainers[] = {
    { "KelJavaBulletinBoard", "KelBulletinBoard", "Java Group", "KelContainer", 4,
      { "Arrow Over Children", "Background", "Handle Own Geometry", "Overlap Shared Edges", "Registry Name",
        "Resize Horizontal", "Resize Vertical", "Selection Is Visible", "Window Edge", "Client Edge", "Grid Width",
        "Grid Height", "Clip Real Window Children", "Background Bitmap", "KelBitmapLayout",
        "Background Bitmap Layout", "Scrolling Timer Interval" },
      {}, true, "Java Group" },
    { "KelJavaBox", "KelBox", "Java Box", "KelContainer", 1,
      { "Arrow Over Children", "Background", "Handle Own Geometry", "Overlap Shared Edges", "Registry Name",
        "Resize Horizontal", "Resize Vertical", "Selection Is Visible" },
      {}, true, "Java Box" },
    { "KelJavaDeckView", "KelDeck", "Java Deck", "KelContainer", 3,
      { "Accelerator", "Background", "Handle Own Geometry", "Help Context String", "Help Prompt", "Registry Name",
        "Resize Horizontal", "Resize Vertical", "Selection Is Visible", "Size to Fit", "Size To Fit",
        "Tool Tip Text" },
      {}, false, "Java Deck" },
    // A new embedded view keeps its base's name until a description is read.
    { "KelJavaEmbeddedView", "KelEmbeddedView", "KelEmbeddedView", "KelEmbeddedView", 0, {},
      { "Accelerator", "Background", "Background Bitmap", "Background Bitmap Layout", "Client Edge",
        "Disabled Hint", "Grid Width", "Grid Height", "Handle Own Geometry", "Help Context String", "Help File",
        "Help Prompt", "Overlap Shared Edges", "Resize Horizontal", "Resize Vertical", "Registry Name",
        "Right-Click Popup Name", "Selection Is Visible", "Tool Tip Text", "Window Edge",
        "Scrolling Timer Interval" },
      true, "Java Embedded View" },
    { "KelJavaGrid", "KelGrid", "Java Grid", "KelContainer", 2,
      { "Background", "Background Height", "Border", "Border Height", "Caption Is Visible", "Handle Own Geometry",
        "Margin", "Registry Name", "Resize Horizontal", "Resize Vertical", "Selection Is Visible",
        "Show Empty Style", "Caption" },
      {}, false, "Java Grid" },
    { "KelJavaVirtualView", "KelObjectView", "Java Virtual View", "KelVirtualView", 1,
      { "Accelerator", "Background", "Handle Own Geometry", "Help Context String", "Help Prompt",
        "Resize Horizontal", "Resize Vertical", "Selection Is Visible", "Tool Tip Text" },
      {}, false, "Java Virtual View" },
    { "KelJavaWrapperView", "KelWrapper", "Java Wrapper", "KelWrapper", 1,
      { "Accelerator", "Help Context String", "Help Prompt", "Resize Horizontal", "Resize Vertical",
        "Selection Is Visible", "Tool Tip Text", "Background", "Handle Own Geometry" },
      {}, false, "Java Wrapper" },
    { "KelJavaTabControlView", "KelTabCtrl", "Java Tab Control", "KelTabControl", 4, kTabControlRemoved, {},
      false, "Java Tab Control" },
    { "KelJavaObjectTabControlView", "KelTabCtrl", "Java Object Tab Control", "KelTabControl", 4,
      withTabs(kTabControlRemoved), {}, false, "Java Object Tab Control" },
};

// A description that sets the keys a Java container lacks away from their
// defaults, so that a base that knows them writes them.
KelTable settingsForRemovedKeys()
{
    KelTable table;
    const char* const texts[] = { "Accelerator", "Help Context String", "Help Prompt", "Tool Tip Text",
                                  "Help File", "Right-Click Popup Name", "Caption" };
    for (const char* key : texts)
        table.set(KelAtom(key), KelData(KelString("set")));
    const char* const onFlags[] = { "Arrow Over Children", "Handle Own Geometry", "Overlap Shared Edges",
                                    "Selection Is Visible", "Client Edge", "Window Edge", "Border",
                                    "Border Height", "Caption Is Visible", "Margin", "Background Height",
                                    "Multi-Line", "Use Current Size", "Clip Real Window Children" };
    for (const char* key : onFlags)
        table.set(KelAtom(key), KelData(true));
    const char* const offFlags[] = { "Resize Horizontal", "Resize Vertical", "Background", "Show Empty Style",
                                     "Process Prefix Chars" };
    for (const char* key : offFlags)
        table.set(KelAtom(key), KelData(false));
    table.set(KelAtom("Grid Width"), KelData(5L));
    table.set(KelAtom("Grid Height"), KelData(6L));
    table.set(KelAtom("Scrolling Timer Interval"), KelData(40L));
    return table;
}

std::vector<std::string> presentKeys(const KelTable& table, const std::vector<const char*>& keys)
{
    std::vector<std::string> present;
    for (const char* key : keys) {
        if (table.entryExists(KelAtom(key)))
            present.push_back(key);
    }
    return present;
}

// The pretty name a view cached when its description was read, which it
// keeps to itself.
struct Peek : KelView {
    static const KelAtom& cachedName(KelView& view) { return view.*(&Peek::fConfiguredName); }
};

} // namespace

TEST(JavaContainers, TablesOfNewContainersMatchTheirGoldens)
{
    for (const Container& c : kContainers) {
        SCOPED_TRACE(c.className);
        JavaOwned made = javaCreate(c.className);
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);
        std::unique_ptr<KelTable> stored = javaProperties(*view, false);
        std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
        EXPECT_EQ(javaAtomText(stored->get(KelAtom("Interactor Name"))), c.storedName);
        EXPECT_EQ(javaAtomText(stored->get(KelAtom("Java Class Name"))), c.javaClass);
        ASSERT_EQ(stored->getType(KelAtom("JAVA Layout Style")), kelShortType);
        EXPECT_EQ(static_cast<short>(stored->get(KelAtom("JAVA Layout Style"))), c.layoutStyle);
        for (const char* key : { "Interactor Name", "Java Class Name", "JAVA Layout Style" })
            EXPECT_FALSE(sheet->entryExists(KelAtom(key))) << key;
        const std::string stem = c.className;
        EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*stored), stem + ".stored.golden"), "");
        EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*sheet), stem + ".sheet.golden"), "");

        auto* container = dynamic_cast<KelContainer*>(view);
        ASSERT_NE(container, nullptr);
        EXPECT_TRUE(container->isJava());
        JavaOwned base = javaCreate(c.baseClass);
        auto* baseContainer = dynamic_cast<KelContainer*>(base.get());
        ASSERT_NE(baseContainer, nullptr) << c.baseClass;
        EXPECT_FALSE(baseContainer->isJava()) << c.baseClass;
    }
}

// Whatever the description set, neither form holds a key the Java container
// lacks (the embedded view's stored form excepted), the stored table reads
// back to itself, and the name a description gives is kept by the group,
// the box and the embedded view only.
TEST(JavaContainers, DescriptionsReadBackWithoutTheKeysAJavaContainerLacks)
{
    for (const Container& c : kContainers) {
        SCOPED_TRACE(c.className);
        KelTable described = settingsForRemovedKeys();
        described.set(KelAtom("Interactor Name"), KelData(KelAtom("Renamed")));
        JavaOwned made = javaReadBack(c.className, described);
        KelView* view = javaView(made);
        ASSERT_NE(view, nullptr);
        std::unique_ptr<KelTable> stored = javaProperties(*view, false);
        std::unique_ptr<KelTable> sheet = javaProperties(*view, true);
        EXPECT_EQ(presentKeys(*stored, c.removed), std::vector<std::string> {});
        EXPECT_EQ(presentKeys(*sheet, c.removed), std::vector<std::string> {});
        EXPECT_EQ(presentKeys(*sheet, c.removedFromSheet), std::vector<std::string> {});

        const std::string name = c.keepsStoredName ? "Renamed" : c.ownName;
        EXPECT_EQ(javaText(view->getInteractorName()), name);
        // The object tab control keeps the plain tab control's cached name.
        const bool objectTabs = std::string(c.className) == "KelJavaObjectTabControlView";
        EXPECT_EQ(javaText(Peek::cachedName(*view)), objectTabs ? "Java Tab Control" : name);

        // The stored table reads back to itself; the children and their
        // count (a deck grows cards of its own) are the bases' to rebuild.
        JavaOwned second = javaReadBack(c.className, *stored);
        std::unique_ptr<KelTable> again = javaProperties(*javaView(second), false);
        for (const char* key : { "View Children", "Number Of Cards" }) {
            stored->delIfExists(KelAtom(key));
            again->delIfExists(KelAtom(key));
        }
        EXPECT_EQ(kelDumpTable(*again), kelDumpTable(*stored));
    }
}

// The embedded view's stored form keeps every key of its base's, and names
// the view after its base until a description is read.
TEST(JavaContainers, TheEmbeddedViewStoresItsBasesKeys)
{
    JavaOwned made = javaCreate("KelJavaEmbeddedView");
    JavaOwned base = javaCreate("KelEmbeddedView");
    ASSERT_NE(javaView(made), nullptr);
    ASSERT_NE(javaView(base), nullptr);
    std::unique_ptr<KelTable> stored = javaProperties(*javaView(made), false);
    std::unique_ptr<KelTable> baseStored = javaProperties(*javaView(base), false);
    std::vector<std::string> missing;
    for (long i = 0; i < baseStored->getLength(); ++i) {
        const KelAtom key = baseStored->getAtomFromIndex(i);
        if (!stored->entryExists(key))
            missing.push_back(javaText(key));
    }
    EXPECT_EQ(missing, std::vector<std::string> {});

    KelTable nameless;
    JavaOwned read = javaReadBack("KelJavaEmbeddedView", nameless);
    EXPECT_EQ(javaAtomText(javaProperties(*javaView(read), false)->get(KelAtom("Interactor Name"))),
              "Java Embedded View");
}

// A Java group never shows an edge: not when new, not after a description
// or a sheet that turns them on, where the views library's group does.
TEST(JavaContainers, AJavaGroupNeverShowsAnEdge)
{
    JavaOwned made = javaCreate("KelJavaBulletinBoard");
    auto* group = dynamic_cast<KelBulletinBoard*>(made.get());
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->clientEdge);
    EXPECT_FALSE(group->windowEdge);
    for (bool full : { false, true }) {
        SCOPED_TRACE(full ? "sheet" : "stored");
        KelTable described;
        described.set(KelAtom("Client Edge"), KelData(true));
        described.set(KelAtom("Window Edge"), KelData(true));
        KelTable plainDescribed = described;
        javaSetProperties(*group, described, full);
        EXPECT_FALSE(group->clientEdge);
        EXPECT_FALSE(group->windowEdge);

        JavaOwned plain = javaCreate("KelBulletinBoard");
        auto* board = dynamic_cast<KelBulletinBoard*>(plain.get());
        ASSERT_NE(board, nullptr);
        javaSetProperties(*board, plainDescribed, full);
        EXPECT_TRUE(board->windowEdge);
    }
}

// A new box is vertical, its children centred across and their space kept
// when hidden; the layout style it stores follows its orientation, and a
// copy or an assignment takes the source's settings and name.
TEST(JavaContainers, TheBoxStoresItsOrientation)
{
    JavaOwned made = javaCreate("KelJavaBox");
    auto* box = dynamic_cast<KelBox*>(made.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->layoutStyle, kelVertical);
    EXPECT_EQ(box->justification, 1);
    EXPECT_TRUE(box->retainSpaceOnHide);
    EXPECT_FALSE(box->useCurrentSize);
    EXPECT_FALSE(box->filledHeightIsShowing());

    KelTable described;
    described.set(KelAtom("Layout Style"), KelData(KelEnum(KelAtom("KelOrientation"), kelHorizontal)));
    described.set(KelAtom("Interactor Name"), KelData(KelAtom("Buttons Row")));
    JavaOwned row = javaReadBack("KelJavaBox", described);
    auto* rowBox = dynamic_cast<KelBox*>(row.get());
    ASSERT_NE(rowBox, nullptr);
    ASSERT_EQ(rowBox->layoutStyle, kelHorizontal);
    rowBox->justification = 2;
    rowBox->retainSpaceOnHide = false;
    std::unique_ptr<KelTable> stored = javaProperties(*rowBox, false);
    EXPECT_EQ(static_cast<short>(stored->get(KelAtom("JAVA Layout Style"))), 0);

    JavaOwned copy = javaHold(row->kelGetMetaObject()->create(row.get()));
    JavaOwned assigned = javaCreate("KelJavaBox");
    assigned->setEqualTo(*row);
    for (const JavaOwned* other : { &copy, &assigned }) {
        auto* otherBox = dynamic_cast<KelBox*>(other->get());
        ASSERT_NE(otherBox, nullptr);
        EXPECT_EQ(otherBox->layoutStyle, kelHorizontal);
        EXPECT_EQ(otherBox->justification, 2);
        EXPECT_FALSE(otherBox->retainSpaceOnHide);
        EXPECT_EQ(javaText(otherBox->getInteractorName()), "Buttons Row");
    }
}

// The deck and the grid store their own layout style whatever their cards,
// rows and columns.
TEST(JavaContainers, DeckAndGridStoreTheirLayoutWhateverTheirShape)
{
    struct Case {
        const char* className;
        const char* key;
        long value;
        short layoutStyle;
    };
    const Case cases[] = {
        { "KelJavaDeckView", "Number Of Cards", 4, 3 },
        { "KelJavaGrid", "Number Of Rows", 3, 2 },
        { "KelJavaGrid", "Number Of Columns", 1, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + c.key);
        KelTable described;
        described.set(KelAtom(c.key), KelData(c.value));
        JavaOwned made = javaReadBack(c.className, described);
        ASSERT_NE(javaView(made), nullptr);
        std::unique_ptr<KelTable> stored = javaProperties(*javaView(made), false);
        EXPECT_EQ(static_cast<short>(stored->get(KelAtom("JAVA Layout Style"))), c.layoutStyle);
    }
}

// A copied grid stands for the grid container at run time, with its
// source's name; assigned from a new grid it stands for a container again.
TEST(JavaContainers, ACopiedGridStandsForTheGridContainer)
{
    JavaOwned made = javaCreate("KelJavaGrid");
    ASSERT_NE(javaView(made), nullptr);
    javaView(made)->setInteractorName(KelAtom("Answers"));
    JavaOwned copy = javaHold(made->kelGetMetaObject()->create(made.get()));
    ASSERT_NE(javaView(copy), nullptr);
    EXPECT_EQ(javaAtomText(javaProperties(*javaView(copy), false)->get(KelAtom("Java Class Name"))),
              "KelGridContainer");
    EXPECT_EQ(javaText(javaView(copy)->getInteractorName()), "Answers");

    JavaOwned second = javaHold(copy->kelGetMetaObject()->create(copy.get()));
    second->setEqualTo(*made);
    EXPECT_EQ(javaAtomText(javaProperties(*javaView(second), false)->get(KelAtom("Java Class Name"))),
              "KelContainer");
}

// A new virtual view answers to its base's name until its description is
// read, but is stored as the Java virtual view in any case; a wrapper keeps
// its base's condition and comparison value in both forms, and a copy of it
// the name of its source.
TEST(JavaContainers, VirtualViewAndWrapperKeepTheirBasesSettings)
{
    JavaOwned virtualView = javaCreate("KelJavaVirtualView");
    JavaOwned objectView = javaCreate("KelObjectView");
    ASSERT_NE(javaView(virtualView), nullptr);
    ASSERT_NE(javaView(objectView), nullptr);
    EXPECT_EQ(javaText(javaView(virtualView)->getInteractorName()),
              javaText(javaView(objectView)->getInteractorName()));
    EXPECT_EQ(javaPrettyName(*javaView(virtualView)), javaPrettyName(*javaView(objectView)));

    KelTable described;
    described.set(KelAtom("Condition"), KelData(KelEnum(KelAtom("KelWrapperCondition"), 1)));
    described.set(KelAtom("Value"), KelData(3L));
    JavaOwned wrapper = javaReadBack("KelJavaWrapperView", described);
    ASSERT_NE(javaView(wrapper), nullptr);
    EXPECT_EQ(javaText(javaView(wrapper)->getInteractorName()), "Java Wrapper");
    EXPECT_EQ(javaPrettyName(*javaView(wrapper)), "Wrapper");
    for (bool full : { false, true }) {
        std::unique_ptr<KelTable> table = javaProperties(*javaView(wrapper), full);
        EXPECT_TRUE(table->entryExists(KelAtom("Condition"))) << full;
        EXPECT_TRUE(table->entryExists(KelAtom("Value"))) << full;
    }
    javaView(wrapper)->setInteractorName(KelAtom("Wrapped Field"));
    JavaOwned copy = javaHold(wrapper->kelGetMetaObject()->create(wrapper.get()));
    EXPECT_EQ(javaText(javaView(copy)->getInteractorName()), "Wrapped Field");
}

// A Java dialog laid out with a box, a grid, a deck and a tab control, each
// placed as the builder places a container (its stored form read in) and
// filled with Java controls, drawn as the builder's surface draws it,
// without a display.
TEST(JavaContainers, AJavaDialogLaidOutWithContainersIsDrawn)
{
    twSetFontRendering(TW_FONTS_BUILTIN);
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelStyle::updateSystemStyle();
    std::vector<JavaOwned> made;
    // A control as the builder places one: its stored form read in.
    auto place = [&made](const char* className, KelTable described) -> KelView* {
        JavaOwned fresh = javaCreate(className);
        if (!javaView(fresh))
            return nullptr;
        KelTable stored = *javaProperties(*javaView(fresh), false);
        for (long i = 0; i < described.getLength(); ++i)
            stored.set(described.getAtomFromIndex(i), described.get(i));
        made.push_back(javaReadBack(className, stored));
        KelView* view = javaView(made.back());
        view->showView();
        return view;
    };
    auto captioned = [](const char* caption) {
        KelTable table;
        table.set(KelAtom("Caption"), KelData(KelString(caption)));
        table.set(KelAtom("Field Name"), KelData(KelAtom("answer")));
        return table;
    };
    const long width = 330;
    const long height = 200;
    KelView* dialog = place("KelJavaBulletinBoard", KelTable());
    auto* group = dynamic_cast<KelContainer*>(dialog);
    ASSERT_NE(group, nullptr);
    dialog->setBoundsValue(KelRect(0, 0, width, height));

    // A column of a label, a type-in and a check box.
    auto* box = dynamic_cast<KelContainer*>(place("KelJavaBox", KelTable()));
    ASSERT_NE(box, nullptr);
    for (const char* className : { "KelJavaLabelView", "KelJavaStringTypeView", "KelJavaCheckBoxView" }) {
        KelView* child = place(className, captioned(std::string(className) == "KelJavaLabelView" ? "Name:" : "Member"));
        ASSERT_NE(child, nullptr) << className;
        box->insertChild(KelRef<KelView>(child));
    }
    group->insertChild(KelRef<KelView>(box));
    box->setBounds(KelRect(8, 8, 160, 96), true, true, true);

    // Two rows of two check boxes.
    auto* grid = dynamic_cast<KelGrid*>(place("KelJavaGrid", KelTable()));
    ASSERT_NE(grid, nullptr);
    const char* const answers[] = { "Yes", "No", "Maybe", "Later" };
    for (long cell = 0; cell < 4; ++cell) {
        KelView* check = place("KelJavaCheckBoxView", captioned(answers[cell]));
        ASSERT_NE(check, nullptr);
        grid->gridChild(KelRef<KelView>(check), cell % 2, cell / 2);
    }
    group->insertChild(KelRef<KelView>(grid));
    // Cells set in place leave the rows and columns to be measured again.
    grid->geometryDirty = true;
    grid->setBounds(KelRect(170, 8, 322, 96), true, true, true);

    // Two cards, the first showing a label.
    KelTable twoCards;
    twoCards.set(KelAtom("Number Of Cards"), KelData(static_cast<short>(2)));
    auto* deck = dynamic_cast<KelDeck*>(place("KelJavaDeckView", twoCards));
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(deck->numChildren(), 2);
    auto* firstCard = dynamic_cast<KelContainer*>(deck->childListGet(0));
    ASSERT_NE(firstCard, nullptr);
    KelView* onCard = place("KelJavaLabelView", captioned("First card"));
    ASSERT_NE(onCard, nullptr);
    firstCard->insertChild(KelRef<KelView>(onCard));
    onCard->setBoundsValue(KelRect(8, 8, 130, 26));
    group->insertChild(KelRef<KelView>(deck));
    deck->setBounds(KelRect(8, 104, 160, 192), true, true, true);

    KelView* tabs = place("KelJavaTabControlView", KelTable());
    ASSERT_NE(tabs, nullptr);
    group->insertChild(KelRef<KelView>(tabs));
    tabs->setBoundsValue(KelRect(170, 104, 322, 192));

    expectJavaDialogGolden(*group, width, height, "javacontainers");
    while (group->numChildren() > 0)
        group->deleteChild(0L);
    made.clear();
    KelStyle::deleteStyleList();
}

// The virtual view connects itself, when made and when copied, through the
// connection "Java Virtual View" that every object's class table offers;
// its base, which asks for none, stays unconnected.
TEST(JavaContainers, TheVirtualViewIsConnectedThroughItsObjectConnection)
{
    auto connectionOf = [](const JavaOwned& made) {
        auto* object = dynamic_cast<KelObject*>(made.get());
        return object ? object->getConnectionId() : short(-2);
    };
    JavaOwned virtualView = javaCreate("KelJavaVirtualView");
    ASSERT_NE(virtualView, nullptr);
    EXPECT_GE(connectionOf(virtualView), 0);
    JavaOwned copy = javaHold(virtualView->kelGetMetaObject()->create(virtualView.get()));
    EXPECT_GE(connectionOf(copy), 0);
    EXPECT_NE(connectionOf(copy), connectionOf(virtualView)) << "a connection of its own";
    EXPECT_EQ(connectionOf(javaCreate("KelObjectView")), -1);
}
