// The list box over its native control: filling from an array and the
// current item through inserts and removals, the array's selection shown
// in the three modes, the Delete key, the right click, the stored
// properties, the help context, drops from the same array, and the
// process's drag threshold.
#include <commandstack.hpp>
#include <listbox.hpp>
#include <style.hpp>

#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/sampleitem.hpp"
#include "tests/fixtures/signature.hpp"
#include "tests/fixtures/viewtree.hpp"
#include "tests/fixtures/windowend.hpp"

#include <arglist.hpp>
#include <array.hpp>
#include <dataobject.hpp>
#include <ddrop.hpp>
#include <edit.hpp>
#include <enumvalue.hpp>
#include <selection.hpp>
#include <string.hpp>
#include <table.hpp>

#include <platform/controls.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace {

const KelAtom kElementType("Element Type");
const KelAtom kStringFieldName("String Field Name");
const KelAtom kDataType("Data Type");
const KelAtom kSelectionType("Selection Type");
const KelAtom kSelectOnRemove("Select On Remove");
const KelAtom kCanDelete("Can Delete Elements");
const KelAtom kDeleteValidate("Delete Validate Function");
const KelAtom kScrollbars("Scrollbars");

// The window procedure has no other way to its view. SetUp sets this once the container is ready,
// and TearDown clears it.
KelView* gParentView = nullptr;

LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The reference keeps the view alive while the message is handled, even if handling it
    // releases the view elsewhere.
    KelRef<KelView> view(gParentView);
    if (gParentView && KelView::kelWinProc(result, window, message, wParam, lParam, view))
        return result;
    return DefWindowProc(window, message, wParam, lParam);
}

KelData selectionType(int type)
{
    // The setting is stored as an enumeration value that carries the name of its type, here the
    // same words as the property's key.
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("Selection Type")), type));
}

// An array that answers every index as selected, whatever its set holds.
class AlwaysSelectedArray : public KelObjectDataArray {
public:
    // The answer contradicts the selection set on purpose, so that a fill that trusts it alone
    // would collect too many indexes.
    bool isSelected(long, long, KelClient*) override { return true; }
};

// An array that records its super-selections.
class SuperSelectArray : public KelObjectDataArray {
public:
    void superSelectAt(long index, long selectionID, KelClient* client) override
    {
        // Each call is recorded, repeats included, before the base class handles it. A test can
        // therefore count the calls as well as read their indexes.
        fSuperSelected.push_back(index);
        KelObjectDataArray::superSelectAt(index, selectionID, client);
    }
    std::vector<long> fSuperSelected;
};

class Listbox : public HeadlessTest {
public:
    void SetUp() override
    {
        // The tests that walk through cases call TearDown and SetUp again for each case, so the
        // pair must leave nothing behind that the next round would trip over.
        HeadlessTest::SetUp();
        WNDCLASS wc {};
        wc.lpfnWndProc = parentProc;
        wc.lpszClassName = "ViewsListboxTest";
        RegisterClass(&wc);
        fWindow = CreateWindowEx(0, "ViewsListboxTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr, nullptr,
                                 nullptr, nullptr);
        fWnd.Attach(fWindow);
        fTop = new KelContainer;
        // The fixture keeps raw pointers and holds one reference of its own to the container, the
        // array and the editor. TearDown gives each of them back.
        fTop->incrementRefCount();
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, 300, 400));
        fTop->showView();
        // From here on, messages reach the container. Those sent while the window was being
        // created still went to DefWindowProc.
        gParentView = fTop;
        fArray = new KelObjectDataArray;
        fArray->incrementRefCount();
        fEditor = new KelEditor;
        fEditor->incrementRefCount();
    }
    void TearDown() override
    {
        // Some tests use list boxes of their own and never call make, so there may be no list to
        // unmap.
        if (fList) {
            fList->setEditor(nullptr);
            fList->unmapParent();
        }
        dismantleViewTree(fTop);
        endLentWindow(*fTop, fWnd);
        // Cleared before the last reference goes, so that a late message cannot reach a container
        // that has been deleted.
        gParentView = nullptr;
        fTop->decrementRefCount();
        fArray->decrementRefCount();
        fEditor->decrementRefCount();
        HeadlessTest::TearDown();
    }

    // Builds a mapped list of the given selection type: 0 single, 1 multiple, 2 extended. It shows
    // nothing until bind hands it the array.
    KelListbox& make(int type, std::vector<std::pair<KelAtom, KelData>> entries = {})
    {
        KelTable instance;
        instance.set(kDataType, KelData(KelAtom("KelObjectDataArray")));
        instance.set(kElementType, KelData(KelAtom("ViewsSampleItem")));
        instance.set(kStringFieldName, KelData(KelAtom("fLabel")));
        instance.set(kSelectionType, selectionType(type));
        // The extra entries are set last, so a test can also replace one of the defaults above.
        for (auto& [key, value] : entries)
            instance.set(key, value);
        KelTable local;
        fList = new KelListbox;
        // The properties come before the mapping because the native list box takes its selection
        // mode from the window style at creation and cannot change it afterwards.
        fList->setProperties(instance, local, false);
        fTop->insertChild(fList);
        fList->showView();
        fList->mapParent(fTop, nullptr, nullptr);
        // The list is 200 by 200 pixels. The mouse tests rely on this: with two items, y 2 hits
        // the first one and y 150 lies below both.
        fList->setBounds(KelRect(10, 10, 210, 210), true, true, false);
        fList->setEditor(fEditor);
        return *fList;
    }
    void fill(long count)
    {
        // The number in a label is the element's first index, so a list of labels shows which
        // elements moved and which went.
        for (long i = 0; i < count; ++i)
            addItem(("item " + std::to_string(i)).c_str());
    }
    void addItem(const char* label)
    {
        fArray->addData(KelData(static_cast<const KelProbeObject*>(new ViewsSampleItem(label))));
    }
    void bind() { fList->invalidate(fArray); }
    HWND list() { return fList->GetSafeHwnd(); }
    std::vector<std::string> items()
    {
        std::vector<std::string> all;
        // The texts are read from the list, not from the array, so they show what the rows hold.
        for (long i = 0; i < fList->getItemCount(); ++i) {
            KelString text;
            fList->getString(text, i);
            all.emplace_back(static_cast<const char*>(text));
        }
        return all;
    }
    std::vector<long> shownSelected()
    {
        std::vector<long> shown;
        for (long i = 0; i < fList->getItemCount(); ++i) {
            // LB_GETSEL answers a positive number for a selected item, 0 for an unselected one and
            // LB_ERR, which is negative, on failure. An error therefore does not count as
            // selected.
            if (SendMessage(list(), LB_GETSEL, WPARAM(i), 0) > 0)
                shown.push_back(i);
        }
        return shown;
    }
    // The counterpart of shownSelected: this one asks the array, the other asks the native
    // control. Tests compare against one or the other to tell which side has changed.
    std::vector<long> arraySelected()
    {
        std::vector<long> selected;
        for (long i = 0; i < fArray->length(); ++i) {
            if (fArray->isSelected(i, 0, nullptr))
                selected.push_back(i);
        }
        return selected;
    }
    void insertAt(long index, const char* label)
    {
        // The insertion goes to the list alone and leaves fArray as it was. The reference keeps
        // the new element alive during the call.
        KelRef<ViewsSampleItem> element(new ViewsSampleItem(label));
        KelDataObject data(KelData(static_cast<const KelProbeObject*>(static_cast<ViewsSampleItem*>(element))));
        fList->insert(index, data);
    }
    // Sent straight to the list's window, so the test needs neither the focus nor a message loop.
    void pressDelete() { SendMessage(list(), WM_KEYDOWN, VK_DELETE, 0); }

    HWND fWindow { nullptr };
    CWnd fWnd;
    KelContainer* fTop { nullptr };
    KelListbox* fList { nullptr };
    KelObjectDataArray* fArray { nullptr };
    KelEditor* fEditor { nullptr };
};

} // namespace

TEST_F(Listbox, AnArrayFillsTheListAndShowsItsSingleSelection)
{
    fill(3);
    // The selection is made before the list exists, so the fill itself has to pick it up from the
    // array.
    fArray->singleSelectAt(1, 0, nullptr);
    make(0);
    bind();
    EXPECT_EQ(items(), (std::vector<std::string> { "item 0", "item 1", "item 2" }));
    EXPECT_EQ(static_cast<long>(fList->fCurrentSelected), 1L);
    EXPECT_EQ(fList->getCurrentSelect(), 1L);
}

// Single mode, the current item at 2 of five: where an insertion or a
// removal lands decides whether it moves.
TEST_F(Listbox, InsertsAndRemovalsBeforeTheCurrentItemMoveIt)
{
    struct Case {
        const char* what;
        bool insert;
        long index;
        long current;
    };
    // An insertion at 2 pushes the current item to 3, while one at 3 leaves it at 2. Removing item
    // 0 pulls it down to 1, and removing the item itself leaves no current item, which reads as
    // -1.
    const Case cases[] = {
        { "insert at 0", true, 0, 3 },     { "insert at the current", true, 2, 3 },
        { "insert after", true, 3, 2 },    { "remove 0", false, 0, 1 },
        { "remove the current", false, 2, -1 }, { "remove after", false, 4, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp for the test, so each case first takes that state
        // down and starts with a new array and a new list.
        TearDown();
        SetUp();
        fill(5);
        fArray->singleSelectAt(2, 0, nullptr);
        // With the setting off, removing the current item leaves -1. With it on, the neighbour
        // would be selected and hide that result.
        make(0, { { kSelectOnRemove, KelData(false) } });
        bind();
        if (c.insert)
            insertAt(c.index, "new");
        else
            fList->remove(c.index);
        EXPECT_EQ(static_cast<long>(fList->fCurrentSelected), c.current);
    }
}

// "Select On Remove" in single mode selects the neighbour in the array:
// the item now at the same index, or the new last one.
TEST_F(Listbox, SelectOnRemoveSelectsTheNeighbourInTheArray)
{
    struct Case {
        long removed;
        long selected;
    };
    // Of five items, removing item 0 or 2 leaves a successor at the same index. Removing item 4
    // leaves none, so the choice falls on 3, the new last item.
    const Case cases[] = { { 0, 0 }, { 2, 2 }, { 4, 3 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        TearDown();
        SetUp();
        fill(5);
        fArray->singleSelectAt(c.removed, 0, nullptr);
        // No entry is given for the setting, so this also shows that selecting on removal is on by
        // default in single mode.
        make(0);
        bind();
        fList->remove(c.removed);
        EXPECT_EQ(arraySelected(), (std::vector<long> { c.selected }));
    }
}

TEST_F(Listbox, SelectAllAndTheArraysSetInEachMode)
{
    fill(4);
    fArray->singleSelectAt(1, 0, nullptr);
    make(0);
    bind();
    // In single mode the index -2 together with false clears the current item, whichever it is.
    fList->select(-2, false);
    EXPECT_EQ(static_cast<long>(fList->fCurrentSelected), -1L) << "single mode, all deselected";
    EXPECT_EQ(fList->getCurrentSelect(), -1L);

    TearDown();
    SetUp();
    fill(4);
    long chosen[] = { 0, 2 };
    // Indexes 0 and 2 are selected in the array before the list is made, so they show only if the
    // fill carries the whole set over.
    fArray->multipleSelect(true, chosen, 2, 0, nullptr);
    make(1);
    bind();
    EXPECT_EQ(shownSelected(), (std::vector<long> { 0, 2 }));
    long other = 3;
    // Index 3 is not in the array's set. The list shows the set as it stands, so the index given
    // here has no effect on it.
    fList->multipleSelect(true, &other, 1);
    EXPECT_EQ(shownSelected(), (std::vector<long> { 0, 2 })) << "the array's set, not the indexes given";
    // The set is emptied directly. The call that follows asks for a selection, yet it must show
    // the array's set, which now holds nothing.
    fArray->getSelectionSet(0, nullptr).allItemsDeselected();
    fList->select(-3, true);
    EXPECT_TRUE(shownSelected().empty()) << "an empty set deselects every item";
}

// Deselecting another index than the current one changes nothing.
TEST_F(Listbox, SingleModeIgnoresDeselectingAnotherItem)
{
    fill(3);
    fArray->singleSelectAt(2, 0, nullptr);
    make(0);
    bind();
    long index = 0;
    // Item 2 is current, so deselecting item 0 must leave it alone. The same call with index 2
    // then clears it.
    fList->multipleSelect(false, &index, 1);
    EXPECT_EQ(static_cast<long>(fList->fCurrentSelected), 2L);
    index = 2;
    fList->multipleSelect(false, &index, 1);
    EXPECT_EQ(static_cast<long>(fList->fCurrentSelected), -1L);
}

// The array answers more indexes as selected than its set holds: the fill
// keeps to the set's size.
TEST_F(Listbox, TheFillWritesNoMoreSelectedIndexesThanTheSetHolds)
{
    // The fixture's reference moves from the old array to the new one, so the release in TearDown
    // still balances.
    fArray->decrementRefCount();
    fArray = new AlwaysSelectedArray;
    fArray->incrementRefCount();
    fill(6);
    // The set holds the one index 4, while the array answers yes for all six. The fill may keep
    // one index and meets 0 first, but the control shows the set itself, which is 4.
    fArray->singleSelectAt(4, 0, nullptr);
    make(1);
    bind();
    EXPECT_EQ(static_cast<long>(fList->fCurrentSelected), 0L) << "one index kept, the first";
    EXPECT_EQ(shownSelected(), (std::vector<long> { 4 }));
}

TEST_F(Listbox, DeleteInExtendedModeRemovesTheSelectedAndSelectsAtTheOldCaret)
{
    struct Case {
        std::vector<long> selected;
        long caret;
        std::vector<std::string> left;
        long newSelection;
    };
    // The new selection is the old caret, limited to the last remaining index. Caret 3 with three
    // items left gives 2, caret 4 with three left gives 2 as well, and caret 0 stays 0.
    const Case cases[] = {
        { { 1, 3 }, 3, { "item 0", "item 2", "item 4" }, 2 },
        { { 3, 4 }, 4, { "item 0", "item 1", "item 2" }, 2 },
        { { 0 }, 0, { "item 1", "item 2", "item 3", "item 4" }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caret);
        TearDown();
        SetUp();
        fill(5);
        // The case is const and multipleSelect takes a pointer to indexes it could change, so it
        // gets a copy.
        std::vector<long> chosen = c.selected;
        fArray->multipleSelect(true, chosen.data(), static_cast<long>(chosen.size()), 0, nullptr);
        // A stored table keeps "Select On Remove" off in extended mode; the
        // sheet's form leaves it on.
        KelTable instance;
        // This list is not built by make, because the table has to be read in the sheet's form,
        // with true as the last argument of setProperties.
        instance.set(kDataType, KelData(KelAtom("KelObjectDataArray")));
        instance.set(kSelectionType, KelData(2L));
        instance.set(kCanDelete, KelData(true));
        KelTable local;
        fList = new KelListbox;
        fList->setProperties(instance, local, true);
        fTop->insertChild(fList);
        fList->showView();
        fList->mapParent(fTop, nullptr, nullptr);
        fList->setBounds(KelRect(10, 10, 210, 210), true, true, false);
        fList->setEditor(fEditor);
        bind();
        // The caret is set explicitly, since the selection made in the array does not say where it
        // stands.
        fList->setCaretIndex(c.caret);
        pressDelete();
        std::vector<std::string> labels;
        // The labels come from the array, so the test fails if the key only takes rows out of the
        // list.
        for (long i = 0; i < fArray->length(); ++i)
            labels.emplace_back(static_cast<const char*>(
                dynamic_cast<ViewsSampleItem*>(static_cast<KelProbeObject*>(fArray->elementAt(i)))->fLabel));
        EXPECT_EQ(labels, c.left);
        EXPECT_EQ(arraySelected(), (std::vector<long> { c.newSelection }));
    }
}

TEST_F(Listbox, DeleteInSingleModeRemovesOnlyAnIndexInsideTheArray)
{
    fill(2);
    make(0, { { kCanDelete, KelData(true) } });
    bind();
    // The field is written directly to give the list a current index that its two elements do not
    // have.
    fList->fCurrentSelected = 5L;
    pressDelete();
    EXPECT_EQ(fArray->length(), 2L) << "an index past the end removes nothing";
    // The same key press with a valid index does remove an element, so the refusal above is due to
    // the index and not to a key that never arrived.
    fList->fCurrentSelected = 0L;
    pressDelete();
    EXPECT_EQ(fArray->length(), 1L);
}

// A named check the object cannot run, or one that answers no boolean,
// refuses the deletion; without a check it goes ahead.
TEST_F(Listbox, ADeleteValidateFunctionMustExistAndAnswerTrue)
{
    struct Case {
        const char* function;
        long left;
    };
    // Two elements to start with: 1 left means the deletion went ahead, 2 left means it was
    // refused. The last name stands for a function that answers something other than a boolean.
    const Case cases[] = { { nullptr, 1 }, { "noSuchFunction", 2 }, { "caption", 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function ? c.function : "none");
        TearDown();
        SetUp();
        fill(2);
        std::vector<std::pair<KelAtom, KelData>> entries { { kCanDelete, KelData(true) } };
        if (c.function)
            entries.emplace_back(kDeleteValidate, KelData(KelAtom(c.function)));
        make(0, entries);
        KelRef<ViewsSampleItem> owner(new ViewsSampleItem("owner"));
        // The editor is given an object to edit, so that there is one on which the named function
        // can be looked up and called.
        fEditor->setEditedValue(KelData(static_cast<const KelProbeObject*>(static_cast<ViewsSampleItem*>(owner))));
        bind();
        fList->fCurrentSelected = 0L;
        pressDelete();
        EXPECT_EQ(fArray->length(), c.left);
    }
}

// LB_SETSEL with -1 would select every item.
TEST_F(Listbox, ARightClickWhereThereIsNoItemSelectsNothing)
{
    fill(2);
    make(1);
    bind();
    // Two items end well above this height in a list of 200 pixels, so the click finds no item.
    const int below = 150;
    SendMessage(list(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, below));
    EXPECT_TRUE(shownSelected().empty());
    // The control to the first click: inside the first row the same message does select.
    SendMessage(list(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 2));
    EXPECT_EQ(shownSelected(), (std::vector<long> { 0 })) << "the item under the click";
}

// Replacing an item keeps "Select On Remove" as configured.
TEST_F(Listbox, ReplacingAnItemKeepsTheConfiguredSelectOnRemove)
{
    // Both settings are needed. A replacement that forgot to put the value back would pass with
    // false and fail with true, and one that always ended by switching it on would do the
    // opposite.
    for (bool configured : { false, true }) {
        SCOPED_TRACE(configured);
        TearDown();
        SetUp();
        fill(3);
        fArray->singleSelectAt(1, 0, nullptr);
        make(0, { { kSelectOnRemove, KelData(configured) } });
        bind();
        KelRef<ViewsSampleItem> element(new ViewsSampleItem("changed"));
        KelDataObject data(KelData(static_cast<const KelProbeObject*>(static_cast<ViewsSampleItem*>(element))));
        fList->set(1, data);
        EXPECT_EQ(fList->getSelectOnRemove(), configured);
        EXPECT_EQ(items()[1], "changed");
        // set removes the row and inserts it again, so staying current means that the selection
        // was taken from the array afterwards.
        EXPECT_EQ(static_cast<long>(fList->fCurrentSelected), 1L) << "the replaced current item stays current";
    }
}

TEST_F(Listbox, OlderKeysAreReadAndOnlyCurrentOnesWritten)
{
    struct Case {
        const char* oldKey;
        const char* newKey;
        KelData oldValue;
        // A pointer to the getter lets one loop check settings that have separate accessors.
        bool (KelListbox::*read)() const;
        bool expected;
    };
    const Case cases[] = {
        { "Show Client Bevel", "Client Edge", KelData(false), &KelListbox::getClientEdge, false },
        { "Multicolumn", "Multi-Column", KelData(true), &KelListbox::getMultiColumn, true },
        { "Select on Remove", "Select On Remove", KelData(false), &KelListbox::getSelectOnRemove, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldKey);
        KelListbox box;
        KelTable instance;
        instance.set(KelAtom(c.oldKey), c.oldValue);
        KelTable local;
        box.setProperties(instance, local, false);
        EXPECT_EQ((box.*c.read)(), c.expected);
        // getProperties returns a table that the caller has to delete, although it comes as a
        // reference. The unique_ptr takes it over.
        const std::unique_ptr<KelTable> written(&box.getProperties(false));
        EXPECT_FALSE(written->entryExists(KelAtom(c.oldKey)));
        EXPECT_TRUE(written->entryExists(KelAtom(c.newKey)));

        // Both keys are present here with opposite values, so the result tells which of them was
        // used.
        KelListbox both;
        KelTable newer;
        newer.set(KelAtom(c.oldKey), c.oldValue);
        newer.set(KelAtom(c.newKey), KelData(!c.expected));
        both.setProperties(newer, local, false);
        EXPECT_EQ((both.*c.read)(), !c.expected) << "the newer key wins";
    }

    // This key holds a name and not a boolean, so it does not fit the table of cases above. It is
    // read under the older name and written as "Super Select Popup Name".
    KelListbox popup;
    KelTable instance;
    instance.set(kElementType, KelData(KelAtom("ViewsSampleItem")));
    instance.set(KelAtom("Popup View Name"), KelData(KelAtom("Sample Dialog")));
    KelTable local;
    popup.setProperties(instance, local, false);
    EXPECT_EQ(popup.getPopupViewName(), KelAtom("Sample Dialog"));
    const std::unique_ptr<KelTable> written(&popup.getProperties(false));
    EXPECT_FALSE(written->entryExists(KelAtom("Popup View Name")));
    EXPECT_EQ(KelAtom(written->get(KelAtom("Super Select Popup Name"))), KelAtom("Sample Dialog"));
}

// A list box has its border unless its table turns it off, and stores only
// a border that is off.
TEST_F(Listbox, TheBorderIsOnUnlessTheTableTurnsItOff)
{
    struct Case {
        const char* key;
        bool value;
        bool shown;
    };
    // Without a key the border shows. The older key "Show Border" set to false hides it too, and
    // the list then writes that under "Border".
    const Case cases[] = { { nullptr, false, true }, { "Border", false, false }, { "Border", true, true },
                           { "Show Border", false, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "no key");
        KelListbox box;
        KelTable instance, local;
        if (c.key)
            instance.set(KelAtom(c.key), KelData(c.value));
        box.setProperties(instance, local, false);
        EXPECT_EQ(box.borderIsShowing(), c.shown);
        const std::unique_ptr<KelTable> written(&box.getProperties(false));
        // A border that is on leaves no entry, so the absence of the key has to mean "on" when the
        // table is read back. The second list checks that.
        EXPECT_EQ(written->entryExists(KelAtom("Border")), !c.shown);
        KelListbox again;
        again.setProperties(*written, local, false);
        EXPECT_EQ(again.borderIsShowing(), c.shown) << "read back";
    }
}

TEST_F(Listbox, MultipleSelectionStoresNoSelectOnRemove)
{
    KelListbox box;
    KelTable instance;
    instance.set(kSelectionType, selectionType(1));
    // The table asks for the setting explicitly, so the test shows that multiple mode overrides it
    // and does not merely default to off.
    instance.set(kSelectOnRemove, KelData(true));
    KelTable local;
    box.setProperties(instance, local, false);
    EXPECT_FALSE(box.getSelectOnRemove());
    const std::unique_ptr<KelTable> written(&box.getProperties(false));
    EXPECT_FALSE(written->entryExists(kSelectOnRemove));
}

TEST_F(Listbox, TheHelpContextIsThePathAndTheSelectedText)
{
    fill(3);
    fArray->singleSelectAt(1, 0, nullptr);
    // The help text is made of the path, a slash and the text of the selected item, so "path" with
    // item 1 selected gives "path/item 1".
    make(0, { { KelAtom("Use Help Context String"), KelData(false) },
              { KelAtom("HTML Help Path"), KelData(KelString("path")) } });
    bind();
    EXPECT_TRUE(fList->hasHelpContextString());
    EXPECT_EQ(fList->getHelpContextString(), KelAtom("path/item 1"));
}

// Two items dragged and dropped into the same array: the copies land at
// the drop index, and the removal that follows a move takes the originals,
// also those the copies pushed up; the undo puts the array back.
TEST_F(Listbox, ADropFromTheSameArrayShiftsTheSourcesSoTheRemovalTakesTheOriginalsAndTheUndoRestoresIt)
{
    struct Case {
        long first;
        long drop;
        std::vector<std::string> after;
    };
    // First case: copies of items 1 and 2 go in at 0 and push the originals from 1 and 2 to 3 and
    // 4, where the removal must find them. Second case: a drop at 1 lands between the sources, so
    // item 0 stays at 0 while item 1 moves to 3. A drop index of -1 appends the copies.
    const Case cases[] = {
        { 1, 0, { "item 1", "item 2", "item 0", "item 3" } },
        { 0, 1, { "item 0", "item 1", "item 2", "item 3" } },
        { 0, 3, { "item 2", "item 0", "item 1", "item 3" } },
        { 0, -1, { "item 2", "item 3", "item 0", "item 1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        TearDown();
        SetUp();
        fill(4);
        long chosen[] = { c.first, c.first + 1 };
        fArray->multipleSelect(true, chosen, 2, 0, nullptr);
        make(2);
        bind();
        KelDragDropData data;
        KelDragDropList dragged;
        // The list for the dragged items has to be in place before getDragDropData, which fills it
        // from the selection.
        data.fItems = &dragged;
        data.fSourceView = fList;
        fList->getDragDropData(data);
        ASSERT_EQ(dragged.getLength(), 2L);
        // The target is set after the items are collected and before acceptDrop, which reads it.
        // removeDragDropData then works on the same data, with the sources already shifted.
        data.fDropIndex = c.drop;
        EXPECT_TRUE(fList->acceptDrop(data));
        fList->removeDragDropData(data);
        auto labels = [&] {
            std::vector<std::string> all;
            for (long i = 0; i < fArray->length(); ++i)
                all.emplace_back(static_cast<const char*>(
                    dynamic_cast<ViewsSampleItem*>(static_cast<KelProbeObject*>(fArray->elementAt(i)))->fLabel));
            return all;
        };
        EXPECT_EQ(labels(), c.after);
        // The undo of the move puts the array back as it was.
        KelCommandStack::dragFlag(data, kelDragMoveFlag, true);
        EXPECT_TRUE(fList->undoDrop(data));
        EXPECT_EQ(labels(), (std::vector<std::string> { "item 0", "item 1", "item 2", "item 3" }));
        // The dragged list is declared after the data and is therefore destroyed first. Clearing
        // the pointer keeps the data from ending with a pointer to a list that is gone.
        data.fItems = nullptr;
    }
}

TEST_F(Listbox, ADropWithoutAnArrayIsRefused)
{
    // The list is made but bind is not called, so it has no array that could take the item.
    make(0);
    KelDragDropData data;
    KelDragDropList dragged;
    data.fItems = &dragged;
    dragged.addItem(KelData(KelString("x")), 0, nullptr, nullptr);
    EXPECT_FALSE(fList->acceptDrop(data));
    data.fItems = nullptr;
}

TEST(ListboxDragThreshold, RaisesTheRectangleToTenAndPutsItBack)
{
    // This test stands outside the fixture, so it opens and closes the headless platform itself.
    openHeadless();
    ASSERT_EQ(GetSystemMetrics(SM_CXDRAG), 4);
    ASSERT_EQ(GetSystemMetrics(SM_CYDRAG), 4);
    // Passing false raises the threshold and passing true restores it.
    kelSetDragThreshold(false);
    EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), 10);
    EXPECT_EQ(GetSystemMetrics(SM_CYDRAG), 10);
    // A second raise must not store 10 as the value to go back to, or the restore below would
    // leave the threshold at 10 instead of 4.
    kelSetDragThreshold(false);
    kelSetDragThreshold(true);
    EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), 4) << "a second raise keeps the original";
    EXPECT_EQ(GetSystemMetrics(SM_CYDRAG), 4);

    // Width to width and height to height.
    SystemParametersInfo(SPI_SETDRAGWIDTH, 6, nullptr, 0);
    // Width and height now differ, 6 and 12. The raise brings 6 up to 10 and leaves 12, which is
    // above ten already. Had the two been exchanged on the way, the restore would give 12 and 6.
    SystemParametersInfo(SPI_SETDRAGHEIGHT, 12, nullptr, 0);
    kelSetDragThreshold(false);
    EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), 10);
    EXPECT_EQ(GetSystemMetrics(SM_CYDRAG), 12);
    kelSetDragThreshold(true);
    EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), 6);
    EXPECT_EQ(GetSystemMetrics(SM_CYDRAG), 12);
    kelSetDragThreshold(true);
    EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), 6) << "a restore without a raise changes nothing";
    closeHeadless();
}

// A replaced row is drawn again alone while the list keeps its scrolling;
// a replacement that scrolls the list draws it all.
TEST_F(Listbox, ReplacingAnItemRepaintsItsRowOrTheListItScrolled)
{
    // Forty rows are more than the list has room for, so it can scroll. The second half of the
    // test needs that.
    fill(40);
    make(0);
    bind();
    auto updated = [&] {
        // The window's pending update rectangle shows what a call has marked for repainting.
        // Passing FALSE asks for it without erasing the background.
        RECT update {};
        GetUpdateRect(list(), &update, FALSE);
        return update;
    };
    // Pending paints are done first, so that whatever is marked afterwards comes from setItem
    // alone.
    UpdateWindow(fWindow);
    RECT update = updated();
    ASSERT_TRUE(IsRectEmpty(&update));
    fList->setItem(3, "changed");
    RECT row {};
    SendMessage(list(), LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&row));
    update = updated();
    // The update rectangle must equal the control's own rectangle for row 3, so a repaint that
    // took in a neighbouring row would fail too.
    EXPECT_TRUE(EqualRect(&update, &row)) << "only row 3";
    EXPECT_EQ(items()[3], "changed");

    // At the bottom, taking the last row away scrolls the list back by one.
    SendMessage(list(), LB_SETTOPINDEX, 39, 0);
    const long top = fList->getTopIndex();
    UpdateWindow(fWindow);
    fList->setItem(39, "last");
    // An assertion and not an expectation: if the list had not scrolled, the check for a full
    // repaint below would mean nothing.
    ASSERT_NE(fList->getTopIndex(), top);
    RECT client {};
    GetClientRect(list(), &client);
    update = updated();
    EXPECT_TRUE(EqualRect(&update, &client)) << "the list scrolled";
    EXPECT_EQ(items()[39], "last");
}

TEST_F(Listbox, AnEmptyListShowsNothingFully)
{
    make(0);
    // Starts as false, so the true expected below must have been written by the call.
    bool last = false;
    EXPECT_EQ(fList->getNumItemsShowing(last), 0L);
    EXPECT_TRUE(last);
    EXPECT_EQ(fList->computeGreatestExtent(), 0L);
}

// Nothing selected and no item under the mouse: a list that takes drops
// only answers drop, one that only drags answers none; with an item under
// the mouse each answers its kind.
TEST_F(Listbox, TheDragStateFollowsTheKindAndWhatIsUnderTheMouse)
{
    struct Case {
        KelDragState kind;
        long y;
        KelDragState state;
    };
    // At y 150 there is nothing to drag, so a list that allows both is reduced to taking drops,
    // and one that only drags is left with nothing. At y 2 there is an item, and the kind is
    // answered unchanged.
    const Case cases[] = {
        { kelAllowBoth, 150, kelAllowDrop }, { kelAllowDrag, 150, kelAllowNone },
        { kelAllowBoth, 2, kelAllowBoth },   { kelAllowDrag, 2, kelAllowDrag },
        { kelAllowDrop, 150, kelAllowDrop }, { kelAllowNone, 2, kelAllowNone },
    };
    fill(2);
    make(1, { { KelAtom("Drag Drop Type"), KelData(short(0)) } });
    bind();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.y));
        KelDragDropData* settings = fList->getDragDropSettings();
        ASSERT_NE(settings, nullptr);
        // The kind is changed in the list's own settings, so one list serves all six cases.
        settings->fDragDropType = static_cast<short>(c.kind);
        KelMouseInfo mouse;
        mouse.fPoint = KelPoint(20, c.y);
        EXPECT_EQ(fList->getDragDropState(mouse), c.state);
    }
    // Neither value is a possible answer, so the zeros expected below must come from the call.
    long row = -9;
    long column = -9;
    KelObject* object = nullptr;
    fList->getParentObjectAndIndexesFromPoint(KelPoint(20, 2), row, column, object);
    EXPECT_EQ(row, 0L) << "the item under the point";
    EXPECT_EQ(column, 0L);
    // The object handed back is the array that holds the item, and the row is the item's place in
    // it.
    EXPECT_EQ(object, fArray);
}

// The bar shows from draw while the items are more than "Min Lines" and
// goes when they are fewer again.
TEST_F(Listbox, TheVerticalBarFollowsTheItemCountAgainstMinLines)
{
    fill(3);
    make(0, { { KelAtom("Min Lines"), KelData(2L) } });
    bind();
    // The bar is decided in draw, so the test calls draw itself, before and again after the
    // removal. Three items exceed two lines, while two items do not.
    fList->draw(fList->getBounds());
    EXPECT_TRUE(fList->verticalBarShown());
    fList->remove(0);
    fList->draw(fList->getBounds());
    EXPECT_FALSE(fList->verticalBarShown()) << "two items are not above two lines";
}

// The array's editor and generated code reach the list by name.
TEST_F(Listbox, TheFunctionsCalledByNameReachTheList)
{
    fill(3);
    make(1);
    // Runs a list function through its published name and returns its answer. Each argument is a
    // pair, with the object pointer left null for plain numbers and flags.
    auto call = [this](const char* name, std::vector<std::pair<KelProbeObject*, KelData>> arguments) {
        KelParameterList list;
        for (auto& [object, value] : arguments)
            list.push(object, value);
        // A call can also fail by throwing a string. It is caught here, so the failure is reported
        // with the function's name and the test goes on.
        try {
            EXPECT_TRUE(fList->functionInvokeByName(KelAtom(name), list)) << name;
        } catch (const KelString& refused) {
            ADD_FAILURE() << name << ": " << static_cast<const char*>(refused);
        }
        KelData answer;
        list.getReturnValue(answer);
        return answer;
    };
    call("invalidate", { { fArray, KelData(static_cast<const KelProbeObject*>(fArray)) } });
    EXPECT_EQ(fList->getItemCount(), 3L);
    call("setAnchorIndex", { { nullptr, KelData(2L) } });
    EXPECT_EQ(SendMessage(list(), LB_GETANCHORINDEX, 0, 0), 2);
    // The range includes both ends: from 0 to 1 selects two items.
    call("selectItemRange", { { nullptr, KelData(0L) }, { nullptr, KelData(1L) }, { nullptr, KelData(true) } });
    EXPECT_EQ(shownSelected(), (std::vector<long> { 0, 1 }));
    EXPECT_TRUE(static_cast<bool>(call("getIsSelected", { { nullptr, KelData(1L) } })));
    call("removeAll", {});
    EXPECT_EQ(fList->getItemCount(), 0L);
}

// A double click and Enter super-select the current item in the array; the
// sheet's "Double-Click Action" decides whether the list also closes its
// dialog (the action then counts as handled).
TEST_F(Listbox, DoubleClickAndEnterSuperSelectAndTheActionComesFromTheSheet)
{
    fArray->decrementRefCount();
    // The local pointer keeps the derived type, through which the recorded indexes can be read,
    // while fArray takes over the ownership as in SetUp.
    auto* array = new SuperSelectArray;
    fArray = array;
    fArray->incrementRefCount();
    fill(3);
    fArray->singleSelectAt(1, 0, nullptr);
    make(0);
    bind();
    // The control reports a double click to its parent window, so the message is sent there and
    // has to find its way back to the list.
    SendMessage(fWindow, WM_COMMAND, MAKEWPARAM(0, LBN_DBLCLK), reinterpret_cast<LPARAM>(list()));
    EXPECT_EQ(array->fSuperSelected, (std::vector<long> { 1 }));
    KelKeyInfo enter;
    enter.fMessage = WM_CHAR;
    enter.fKey = 13;
    EXPECT_FALSE(fList->key(enter)) << "no action: not consumed";
    // The second 1 comes from Enter: the key super-selects even though it answers that it was not
    // consumed.
    EXPECT_EQ(array->fSuperSelected, (std::vector<long> { 1, 1 }));

    const std::unique_ptr<KelTable> held(&fList->getProperties(true));
    KelTable& sheet = *held;
    auto* action = static_cast<KelTypedSeq*>(sheet.get(KelAtom("Double-Click Action")));
    ASSERT_NE(action, nullptr);
    ASSERT_GE(action->getLength(), 2L);
    EXPECT_EQ(KelAtom(action->get(1L)), KelAtom("Close Dialog"));
    // Entries count from 0, so this picks the second one, which the check above has shown to be
    // "Close Dialog". The changed sheet is then read back by the same list.
    action->select(1);
    KelTable local;
    fList->setProperties(sheet, local, true);
    EXPECT_TRUE(fList->listElementSuperSelected(1));
    EXPECT_TRUE(fList->key(enter)) << "the close action consumes Enter";
}

// Generated code calls the list box and combo box functions by the
// signatures of the library's signature table.
TEST(ListClassTables, TheListAndComboFunctionsArePublishedWithTheTablesSignatures)
{
    struct Case {
        const char* className;
        const char* function;
        const char* signature;
    };
    // The class is part of each case because one function name can have different signatures in
    // the two classes, as setItemHeight does.
    const Case cases[] = {
        { "KelListbox", "findString", "NLNLRKKelString@" },
        { "KelListbox", "findStringExact", "NLNLRKKelString@" },
        { "KelListbox", "findStringSelect", "NLNLRKKelString@" },
        { "KelListbox", "setItemHeight", "NVNLNL" },
        { "KelListbox", "setItemData", "NVNLNL" },
        { "KelListbox", "setCaretIndex", "NVNLNTKelNum<B>" },
        { "KelListbox", "selectItemRange", "NVNLNLNB" },
        { "KelListbox", "setAnchorIndex", "NLNL" },
        { "KelListbox", "setMemberName", "NVRKKelAtomString@" },
        { "KelListbox", "insert", "NVNLRKKelDataObject@" },
        { "KelCombobox", "findString", "NLNLRKKelString@" },
        { "KelCombobox", "findStringExact", "NLNLRKKelString@" },
        { "KelCombobox", "findStringSelect", "NLNLRKKelString@" },
        { "KelCombobox", "setItemHeight", "NLNLNL" },
        { "KelCombobox", "setEditSelect", "NLNLNL" },
        { "KelCombobox", "limitText", "NVNL" },
        { "KelCombobox", "add", "NLRKKelDataObject@" },
        { "KelCombobox", "insert", "NVNLRKKelDataObject@" },
        { "KelCombobox", "set", "NVNLRKKelDataObject@" },
        { "KelCombobox", "setExtendedUI", "NLNB" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(publishedSignature(c.className, c.function), c.signature) << c.className << "::" << c.function;
}

// An array assigned whole announces no insertion; its editor hands it over
// again, and the rows follow it. Handed over as the rows show it already
// (the editor's start), the list is not built again: it keeps its scroll.
TEST_F(Listbox, AnArrayAssignedWholeIsShownWhenItsEditorHandsItOver)
{
    fill(30);
    make(0);
    bind();
    auto handOver = [this](KelObjectDataArray* array) {
        fList->receiveFromEditor(KelData(static_cast<const KelProbeObject*>(array)));
    };
    // The scroll position serves as the marker: a list that was built again would not still have
    // item 10 on top.
    fList->setTopIndex(10);
    ASSERT_EQ(fList->getTopIndex(), 10);
    handOver(fArray);
    EXPECT_EQ(fList->getTopIndex(), 10) << "rows that show the array stay";
    // A number is handed over instead of an array, and the list must keep its thirty rows.
    fList->receiveFromEditor(KelData(3L));
    EXPECT_EQ(fList->getItemCount(), 30) << "a value that is no array changes nothing";

    KelRef<KelObjectDataArray> other(new KelObjectDataArray);
    for (const char* label : { "x", "y", "z" })
        other->addData(KelData(static_cast<const KelProbeObject*>(new ViewsSampleItem(label))));
    *fArray = *other;
    // The array is the same object as before but now holds three elements. Comparing the pointer
    // alone would not notice this, so the rows have to be checked against the content.
    handOver(fArray);
    EXPECT_EQ(items(), (std::vector<std::string> { "x", "y", "z" }));

    // Another array handed over is shown in its place.
    other->addData(KelData(static_cast<const KelProbeObject*>(new ViewsSampleItem("w"))));
    // This time the object is another one with a fourth element, so both the rows and the array
    // that the list points to have to change.
    handOver(other);
    EXPECT_EQ(items(), (std::vector<std::string> { "x", "y", "z", "w" }));
    EXPECT_EQ(fList->getArray(), static_cast<KelObjectDataArray*>(other));
    bind(); // the list lets the other array go before it does
}
