// The combo box over its native control: its settings as stored tables
// read and write them, the sizes it asks for, the list protocol an array
// drives it through (by name, as the array's editor does), the typed text
// it adds to the array, the children of each popdown type and their
// procedures, the dropped-down list of the process, and its picture.
//
// The parent window's procedure is the views' own-window procedure, which
// hands WM_COMMAND from the control to the view's handleEvent with the
// notification flag.
#include <collview.hpp>
#include <drawcontext.hpp>
#include <style.hpp>

#include "tests/fixtures/changecounter.hpp"
#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/sampleitem.hpp"
#include "tests/fixtures/viewtree.hpp"
#include "tests/fixtures/windowend.hpp"

#include <arglist.hpp>
#include <array.hpp>
#include <dataobject.hpp>
#include <edit.hpp>
#include <enumvalue.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <platform/controls.hpp>
#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keys of the stored table a combo box is set up from. make() writes an entry for the data type,
// the element type, the string field and the style; the tests add the other keys, or their own
// value for one of these.
const KelAtom kElementType("Element Type");
const KelAtom kStringFieldName("String Field Name");
const KelAtom kDataType("Data Type");
const KelAtom kCanInsert("Can Insert Elements");
const KelAtom kUseExact("Use Exact String To Select");
const KelAtom kSizeToVertical("Size To Vertical Data");
const KelAtom kComboBoxStyle("ComboBox Style");

// The container whose window is the combo box's parent.
KelView* gParentView = nullptr;

// The parent's procedure is the views' own-window procedure, which hands
// the control's notifications to the control's view.
LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // CreateWindowEx sends messages before SetUp has stored the container, so the pointer can be
    // null here. Those messages, and the ones kelWinProc answers false to, go on to DefWindowProc.
    KelRef<KelView> view(gParentView);
    if (gParentView && KelView::kelWinProc(result, window, message, wParam, lParam, view))
        return result;
    return DefWindowProc(window, message, wParam, lParam);
}

// Reads one item's text from the native control, not from the view's settings or the array, so a
// comparison shows what the list really holds.
std::string itemText(HWND combo, long index)
{
    const LRESULT length = SendMessage(combo, CB_GETLBTEXTLEN, WPARAM(index), 0);
    // The control answers a negative number for an index without an item. The "-" then stands in
    // the comparison as a text that no label here has.
    if (length < 0)
        return "-";
    // CB_GETLBTEXT also writes the terminating null, which the length leaves out. "Beta" has
    // length 4, so the buffer gets 5 characters and is cut back to 4 afterwards.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(combo, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::vector<std::string> items(HWND combo)
{
    std::vector<std::string> all;
    // A negative answer from the control runs the loop no times and gives an empty vector.
    const LRESULT count = SendMessage(combo, CB_GETCOUNT, 0, 0);
    for (long i = 0; i < count; ++i)
        all.push_back(itemText(combo, i));
    return all;
}

// Calls a function of the combo box by name, as the array's editor does.
void callByName(KelCombobox& combo, const char* function, long index, KelDataObject* data)
{
    // The arguments go in the order the function takes them: the index, then the element. "remove"
    // passes no element, so its list holds the index alone.
    KelParameterList list;
    list.push(nullptr, KelData(index));
    if (data)
        list.push(data, data->getValue(nullptr));
    // A refusal arrives as a thrown KelString. Catching it here records a failure with the
    // function's name and the refusal's text, and lets the test run on.
    try {
        EXPECT_TRUE(combo.functionInvokeByName(KelAtom(function), list)) << function;
    } catch (const KelString& refused) {
        ADD_FAILURE() << function << ": " << static_cast<const char*>(refused);
    }
}

// Drives the combo box from the array's announcements, as the editor of an
// array field does.
class ArrayDriver {
public:
    // The driver keeps a reference to the array, and its actions capture the combo box by
    // reference, so both must outlive it. The actions are set before listening starts, so an
    // announcement finds its action in place.
    ArrayDriver(KelObjectDataArray& array, KelCombobox& combo) : fArray(array)
    {
        fInserted.fAction = [this, &combo] { pass(combo, "insert", fArray.fInsertedAt); };
        fSet.fAction = [this, &combo] { pass(combo, "set", fArray.fSetAt); };
        fRemoved.fAction = [&combo, this] {
            // The array puts its announcing index back to "none" afterwards.
            if (static_cast<long>(fArray.fRemovedAt) >= 0)
                callByName(combo, "remove", static_cast<long>(fArray.fRemovedAt), nullptr);
        };
        fInserted.listenTo(fArray.fInsertedAt);
        fSet.listenTo(fArray.fSetAt);
        fRemoved.listenTo(fArray.fRemovedAt);
    }
    // Forgetting needs the array's announcing fields to exist still, which is why TearDown resets
    // the driver before it drops its count on the array.
    ~ArrayDriver()
    {
        fInserted.forget(fArray.fInsertedAt);
        fSet.forget(fArray.fSetAt);
        fRemoved.forget(fArray.fRemovedAt);
    }
    // The actions capture this driver's address. A copy's actions would still call the first
    // driver, and both destructors would forget the listeners.
    ArrayDriver(const ArrayDriver&) = delete;
    ArrayDriver& operator=(const ArrayDriver&) = delete;

private:
    // Shared by insert and set. A negative index is the "none" value and passes nothing on.
    void pass(KelCombobox& combo, const char* function, KelNum<long>& at)
    {
        const long index = static_cast<long>(at);
        if (index < 0)
            return;
        // The element is read back from the array at the announced place, so the combo box gets
        // what the array holds at that moment. After addItem("Gamma") on two elements that is
        // element 2.
        KelDataObject element(fArray.elementAt(index));
        callByName(combo, function, index, &element);
    }

    KelObjectDataArray& fArray;
    ViewsChangeCounter fInserted;
    ViewsChangeCounter fSet;
    ViewsChangeCounter fRemoved;
};

// A container with a window of its own and one combo box in it, over an
// array of sample items.
class Combo : public HeadlessTest {
public:
    // Builds the parent window, lends it to a container and makes the array and the editor. Many
    // tests call TearDown and SetUp again for each case, so the pair must work repeatedly within
    // one test.
    void SetUp() override
    {
        HeadlessTest::SetUp();
        WNDCLASS wc {};
        wc.lpfnWndProc = parentProc;
        wc.lpszClassName = "ViewsComboTest";
        // Later calls find the class name registered already. The result is not looked at, as the
        // class from the first call serves them too.
        RegisterClass(&wc);
        fWindow = CreateWindowEx(0, "ViewsComboTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr, nullptr,
                                 nullptr, nullptr);
        // The window is made with the plain platform call and then attached, because the container
        // takes a CWnd. TearDown ends this loan after the view tree is dismantled.
        fWnd.Attach(fWindow);
        fTop = new KelContainer;
        // A count of the fixture's own, given back at the end of TearDown. It keeps the container
        // alive through dismantleViewTree and endLentWindow, which both still use it. The array
        // and the editor are held the same way.
        fTop->incrementRefCount();
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, 300, 400));
        fTop->showView();
        // Set last for the container, once it has its window and bounds. From here on parentProc
        // hands messages to it.
        gParentView = fTop;
        fArray = new KelObjectDataArray;
        fArray->incrementRefCount();
        fEditor = new KelEditor;
        fEditor->incrementRefCount();
    }
    void TearDown() override
    {
        // The order matters: the driver stops listening while the array and combo box exist, the
        // combo box leaves its editor and window, then the tree and the lent window go, and the
        // counts are dropped last.
        fDriver.reset();
        // Null when a test made no combo box, or removed it from the container itself and cleared
        // the pointer.
        if (fCombo) {
            fCombo->setEditor(nullptr);
            fCombo->unmapParent();
        }
        dismantleViewTree(fTop);
        endLentWindow(*fTop, fWnd);
        // Cleared before the container's count is dropped, so that a message arriving at
        // parentProc later does not reach a container that is gone.
        gParentView = nullptr;
        fTop->decrementRefCount();
        fArray->decrementRefCount();
        fEditor->decrementRefCount();
        HeadlessTest::TearDown();
    }

    // The combo box built from a stored table with these entries added to
    // the array binding's, mapped into the container.
    KelCombobox& make(KelPopdownType type, std::vector<std::pair<KelAtom, KelData>> entries = {})
    {
        // The defaults bind the box to an array of ViewsSampleItem shown through fLabel. The
        // exact-match and insert settings are left out, so they keep the combo box's own defaults
        // unless a test gives them.
        KelTable instance;
        instance.set(kDataType, KelData(KelAtom("KelObjectDataArray")));
        instance.set(kElementType, KelData(KelAtom("ViewsSampleItem")));
        instance.set(kStringFieldName, KelData(KelAtom("fLabel")));
        instance.set(kComboBoxStyle, KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelPopdownType")), type)));
        // The test's entries go in after the defaults, so one with the same key wins: a test that
        // gives another "Data Type" replaces the array binding.
        for (auto& [key, value] : entries)
            instance.set(key, value);
        KelTable local;
        fCombo = new KelCombobox;
        // The settings go in, and the box gets its place in the container, before mapParent, so
        // they are there when the box is mapped.
        fCombo->setProperties(instance, local, false);
        fTop->insertChild(fCombo);
        fCombo->showView();
        fCombo->mapParent(fTop, nullptr, nullptr);
        // The rectangle starts at 10, 10, is 200 wide and exactly as high as the box asks for.
        // That height depends on the popdown type and the line settings, so it is asked for after
        // setProperties.
        fCombo->setBounds(KelRect(10, 10, 210, 10 + fCombo->desiredDrawableHeight()), true, true, false);
        fCombo->setEditor(fEditor);
        return *fCombo;
    }

    void fill(std::initializer_list<const char*> labels)
    {
        for (const char* label : labels)
            addItem(label);
    }
    void fillNumbered(long count)
    {
        for (long i = 0; i < count; ++i)
            addItem(("item " + std::to_string(i)).c_str());
    }
    // Before bind() this changes the array alone, and the list gets the element when invalidate
    // reads the array. After bind() the driver passes the announcement on as an insert.
    void addItem(const char* label)
    {
        fArray->addData(KelData(static_cast<const KelProbeObject*>(new ViewsSampleItem(label))));
    }
    // Gives null for an element of another class. The callers use the result unchecked, so they
    // ask only for places known to hold sample items.
    ViewsSampleItem* item(long index)
    {
        return dynamic_cast<ViewsSampleItem*>(static_cast<KelProbeObject*>(fArray->elementAt(index)));
    }
    // invalidate first hands over the array as it stands; the driver then passes on later changes.
    // Two elements added before bind() therefore show once each.
    void bind()
    {
        callInvalidate();
        fDriver = std::make_unique<ArrayDriver>(*fArray, *fCombo);
    }
    // Used without the driver, this fills the list but leaves later array announcements unheard.
    // Tests that call insert, set or remove on the box themselves rely on that.
    void callInvalidate()
    {
        KelParameterList list;
        list.push(fArray, KelData(static_cast<const KelProbeObject*>(fArray)));
        EXPECT_TRUE(fCombo->functionInvokeByName(KelAtom("invalidate"), list));
    }
    HWND combo() { return fCombo->GetSafeHwnd(); }
    // Types into the edit field and leaves the control.
    void typeAndLeave(const char* text)
    {
        // No real focus moves: the text is put straight into the edit window, and the parent is
        // sent the notification the control would send. The high word carries the code and lParam
        // the control, which lets parentProc find the view.
        SetWindowText(fCombo->getEditWindow(), text);
        SendMessage(fWindow, WM_COMMAND, MAKEWPARAM(0, CBN_KILLFOCUS), reinterpret_cast<LPARAM>(combo()));
    }
    long textHeight() { return fCombo->getStyle()->textHeight(); }
    // The array protocol and the probe query's delivery, with an element
    // of that label.
    void insertAt(long index, const char* label)
    {
        // The reference holds the new element while the data object and the call use it. The array
        // is not involved, so only the combo box's own list can change.
        KelRef<ViewsSampleItem> element(new ViewsSampleItem(label));
        KelDataObject data(KelData(static_cast<const KelProbeObject*>(static_cast<ViewsSampleItem*>(element))));
        fCombo->insert(index, data);
    }
    void setAt(long index, const char* label)
    {
        KelRef<ViewsSampleItem> element(new ViewsSampleItem(label));
        KelDataObject data(KelData(static_cast<const KelProbeObject*>(static_cast<ViewsSampleItem*>(element))));
        fCombo->set(index, data);
    }
    void queryResult(long index, const char* text)
    {
        // The answer is read by position, not by name: the index is entry 0 and the new text entry
        // 1, both under an empty atom.
        KelTable results;
        results.insert(0, KelAtom(), KelData(index));
        results.insert(1, KelAtom(), KelData(KelString(text)));
        fCombo->acceptQueryResults(KelAtom("nameChanged"), results);
    }

    HWND fWindow { nullptr };
    CWnd fWnd;
    KelContainer* fTop { nullptr };
    // The fixture takes no count on the combo box; the container holds it. A test that has the
    // container delete it must set this pointer to null, or TearDown would use a box that is gone.
    KelCombobox* fCombo { nullptr };
    KelObjectDataArray* fArray { nullptr };
    KelEditor* fEditor { nullptr };
    // Null until bind(), so a test that calls callInvalidate() alone runs without a driver.
    std::unique_ptr<ArrayDriver> fDriver;
};

} // namespace

// The first two items arrive through invalidate. "Gamma" and the removal of "Alpha" then arrive
// through the driver's calls by name, which checks both ways into the list.
TEST_F(Combo, AnArrayFillsTheListThroughTheElementsStringMember)
{
    fill({ "Alpha", "Beta" });
    make(kelPopdownList);
    bind();
    EXPECT_EQ(items(combo()), (std::vector<std::string> { "Alpha", "Beta" }));
    addItem("Gamma");
    EXPECT_EQ(items(combo()), (std::vector<std::string> { "Alpha", "Beta", "Gamma" })) << "the array's insert";
    fArray->removeAt(0);
    EXPECT_EQ(items(combo()), (std::vector<std::string> { "Beta", "Gamma" })) << "the array's removal";
}

// The recorded sequence of typed text: each step from the state the one
// before left.
TEST_F(Combo, TypedTextAddsOneSelectedCurrentElementOnlyWhenNoItemHasIt)
{
    fill({ "Alpha", "Beta" });
    make(kelEditPopdownList, { { kCanInsert, KelData(true) } });
    bind();

    // No item has this text, so the box makes an element of its "Element Type", puts the text in
    // the string field and adds it to the array. It lands at place 2, after "Alpha" and "Beta",
    // and becomes the current item.
    typeAndLeave("Gamma");
    ASSERT_EQ(fArray->length(), 3L) << "one element added";
    EXPECT_STREQ(static_cast<const char*>(item(2)->fLabel), "Gamma");
    EXPECT_EQ(items(combo()), (std::vector<std::string> { "Alpha", "Beta", "Gamma" }));
    EXPECT_TRUE(fArray->isSelected(2, 0, nullptr));
    EXPECT_EQ(fCombo->getCurrentIndex(), 2L);

    // The box matches exactly by default, yet "gamma" finds "Gamma". Exact means the whole text
    // has to match; the case of the letters does not count.
    typeAndLeave("gamma");
    EXPECT_EQ(fArray->length(), 3L) << "the item's text, in another case, is no new element";

    // The current item stays at 2: leaving the field empty is not taken as a deselection.
    typeAndLeave("");
    EXPECT_EQ(fArray->length(), 3L) << "an empty text adds nothing";
    EXPECT_EQ(fCombo->getCurrentIndex(), 2L);
}

TEST_F(Combo, APrefixSelectsTheItemOnlyWithoutExactMatching)
{
    // "Be" is typed over "Alpha" and "Beta". As a prefix it chooses "Beta", so the length stays 2
    // and the current item is 1. With exact matching no item has that text, so a third element is
    // added and becomes current at 2.
    struct Case {
        bool exact;
        long length;
        long current;
    };
    const Case cases[] = { { false, 2, 1 }, { true, 3, 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exact ? "exact" : "prefix");
        // The framework has run SetUp before the test body, so each case first takes that state
        // down and builds a fresh one. The framework's own TearDown ends the last case's state.
        TearDown();
        SetUp();
        fill({ "Alpha", "Beta" });
        make(kelEditPopdownList, { { kCanInsert, KelData(true) }, { kUseExact, KelData(c.exact) } });
        bind();
        typeAndLeave("Be");
        EXPECT_EQ(fArray->length(), c.length);
        EXPECT_EQ(fCombo->getCurrentIndex(), c.current);
        EXPECT_TRUE(fArray->isSelected(c.current, 0, nullptr));
    }
}

TEST_F(Combo, AChangedStringMemberUpdatesOnlyItsItemAndKeepsItsSelection)
{
    fill({ "Alpha", "Beta", "Gamma" });
    make(kelPopdownList);
    bind();
    fArray->singleSelectAt(1, 0, nullptr);
    // select takes the index and whether to select or deselect. It is called by name, the way the
    // array's editor calls it, and the control's selection is then 1 like the array's.
    KelParameterList list;
    list.push(nullptr, KelData(1L));
    list.push(nullptr, KelData(true));
    ASSERT_TRUE(fCombo->functionInvokeByName(KelAtom("select"), list));
    ASSERT_EQ(fCombo->getCurrentSelect(), 1L);

    // The test assigns the member and calls nothing on the array or the combo box, so the box has
    // to learn of the change through the element's string member.
    item(1)->fLabel = "Bet";
    EXPECT_EQ(items(combo()), (std::vector<std::string> { "Alpha", "Bet", "Gamma" }));
    // A native combo box has no message that changes an item's text in place, and deleting the
    // selected item clears the selection. So an update of item 1 has to select it again.
    EXPECT_EQ(fCombo->getCurrentSelect(), 1L) << "kept selected";
    item(2)->fLabel = "Gimel";
    EXPECT_EQ(items(combo()), (std::vector<std::string> { "Alpha", "Bet", "Gimel" }));
    EXPECT_EQ(fCombo->getCurrentSelect(), 1L) << "another item's change leaves the selection";
}

TEST_F(Combo, EnterReleasedInTheEditAddsAndSuperSelects)
{
    fill({ "Alpha" });
    make(kelShowList, { { kCanInsert, KelData(true) } });
    bind();
    SetWindowText(fCombo->getEditWindow(), "Delta");
    // The key goes to the edit window itself, not to the combo box, so it is the combo box's
    // procedure on that child that has to act on it.
    SendMessage(fCombo->getEditWindow(), WM_KEYUP, VK_RETURN, 0);
    ASSERT_EQ(fArray->length(), 2L);
    // "Alpha" is element 0, so the added "Delta" is element 1, and that is the place the array
    // announces as super-selected.
    EXPECT_EQ(static_cast<long>(fArray->fSuperSelectedAt), 1L);
}

// Each popdown type's children as the combo box finds them, and whose
// procedures it takes over.
TEST_F(Combo, EachPopdownTypeFindsAndSubclassesItsChildren)
{
    struct Case {
        KelPopdownType type;
        bool edit;
        bool list;
    };
    // The always-shown type has both an edit and a list as children. A dropped list is a window
    // outside the box, so the other two types find no list, and the plain drop-down list has no
    // edit either.
    const Case cases[] = { { kelShowList, true, true }, { kelPopdownList, false, false },
                           { kelEditPopdownList, true, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TearDown();
        SetUp();
        make(c.type);
        HWND edit = fCombo->getEditWindow();
        HWND list = fCombo->getListWindow();
        EXPECT_EQ(edit != nullptr, c.edit);
        EXPECT_EQ(list != nullptr, c.list);
        char name[20] {};
        if (edit) {
            GetClassName(edit, name, sizeof name);
            EXPECT_STREQ(name, "Edit");
            // The replaced procedures are kept in statics, one for the edit of the always-shown
            // type and another for the edit of the drop-down type, so the test has to compare with
            // the one for its type.
            WNDPROC saved = c.type == kelShowList ? KelCombobox::fEditProc : KelCombobox::fDropDownEditProc;
            ASSERT_NE(saved, nullptr);
            EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLong(edit, GWL_WNDPROC)), saved) << "replaced";
        }
        if (list) {
            GetClassName(list, name, sizeof name);
            EXPECT_STREQ(name, "ComboLBox");
            // Reads the window's procedure anew at each call, because rearrangeView and
            // noRearrangeView change it in between.
            const auto proc = [&] { return reinterpret_cast<WNDPROC>(GetWindowLong(list, GWL_WNDPROC)); };
            EXPECT_EQ(proc(), KelCombobox::fListProc) << "the list's own while not rearranged";
            fCombo->rearrangeView();
            EXPECT_NE(proc(), KelCombobox::fListProc) << "replaced while rearranged";
            fCombo->noRearrangeView();
            EXPECT_EQ(proc(), KelCombobox::fListProc);
        }
    }
}

// The dropped list's height in lines, and the one dropped-down window of
// the process around CBN_DROPDOWN and CBN_CLOSEUP.
TEST_F(Combo, TheDroppedListIsTheProcesssOneAndHideCurrentDropDownClosesIt)
{
    // The number of lines is 10 without the setting. With it, the item count is held between 10
    // and 100: 3 items give 10 lines, 12 give 12 and 150 give 100.
    struct Case {
        bool sizeToData;
        long itemCount;
        long lines;
    };
    const Case cases[] = { { false, 3, 10 }, { true, 3, 10 }, { true, 12, 12 }, { true, 150, 100 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.itemCount) + (c.sizeToData ? " sized" : ""));
        TearDown();
        SetUp();
        fillNumbered(c.itemCount);
        make(kelPopdownList, { { kSizeToVertical, KelData(c.sizeToData) } });
        bind();
        // With no list down there is nothing to close, and the answer is true, the same as after a
        // successful close.
        EXPECT_TRUE(KelCombobox::hideCurrentDropDown()) << "none is down";
        fCombo->showDropDown(true);
        EXPECT_EQ(KelCombobox::getCurrentPopdownWindow(), combo());
        KelRect dropped;
        // This overload fills in the dropped rectangle; the one without an argument gives the
        // selected item. The height is one line more than the list's lines, plus the field: for 12
        // items, 13 text heights and the edit height.
        fCombo->getCurrentSelect(dropped);
        EXPECT_EQ(dropped.height(), (c.lines + 1) * textHeight() + fCombo->getEditHeight());
        EXPECT_TRUE(KelCombobox::hideCurrentDropDown());
        EXPECT_EQ(SendMessage(combo(), CB_GETDROPPEDSTATE, 0, 0), 0);
        // Closing the list makes the control notify its parent, and that notification clears the
        // process's record. Without it the record would still name this box after its list had
        // closed.
        EXPECT_EQ(KelCombobox::getCurrentPopdownWindow(), nullptr) << "CBN_CLOSEUP";
    }
}

TEST_F(Combo, AComboBoxThatGoesIsNoLongerTheDroppedDownOne)
{
    fill({ "Alpha" });
    make(kelPopdownList);
    bind();
    fCombo->showDropDown(true);
    ASSERT_EQ(KelCombobox::getCurrentPopdownWindow(), combo());
    // The box goes while its list is still down, so its handle must leave the process's record on
    // the way. Otherwise hideCurrentDropDown would send to a window that no longer exists.
    fCombo->unmapParent();
    fTop->deleteChild(KelRef<KelView>(fCombo));
    // The container has given the box up, so TearDown must not touch it.
    fCombo = nullptr;
    EXPECT_EQ(KelCombobox::getCurrentPopdownWindow(), nullptr);
    EXPECT_TRUE(KelCombobox::hideCurrentDropDown());
}

// The list-always-shown type grows with its items between its min and max
// lines.
TEST_F(Combo, SizeToVerticalDataTakesTheItemCountBetweenMinAndMaxLines)
{
    struct Case {
        bool sizeToData;
        long itemCount;
        long lines;
    };
    // The limits themselves are covered: 10 and 100 items give just as many lines, 3 are raised to
    // 10 and 150 cut to 100. Without the setting even 150 items give 10 lines.
    const Case cases[] = { { true, 3, 10 }, { true, 10, 10 }, { true, 57, 57 }, { true, 100, 100 },
                           { true, 150, 100 }, { false, 150, 10 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.itemCount) + (c.sizeToData ? " sized" : ""));
        TearDown();
        SetUp();
        fillNumbered(c.itemCount);
        make(kelShowList, { { kSizeToVertical, KelData(c.sizeToData) } });
        bind();
        // The field's height, a fixed 4 and the lines: 57 items ask for the edit height plus 4
        // plus 57 text heights. With the setting on, the minimum height equals the desired one, so
        // the box may not be made smaller than its data asks.
        const long expected = fCombo->getEditHeight() + 4 + c.lines * textHeight();
        EXPECT_EQ(fCombo->desiredDrawableHeight(), expected);
        EXPECT_EQ(fCombo->minDrawableHeight(), c.sizeToData ? expected : fCombo->getEditHeight() + 4 + 10 * textHeight());
    }
}

namespace {

const KelAtom kPopdownTypeKey("Popdown Type");
const KelAtom kComboBoxStyleOld("Combo Box Style");
// Differs from the newest key only in the small "t" of "to", and the two are separate entries in a
// table.
const KelAtom kUseExactOld("Use Exact String to Select");

// Makes a style value as a stored table holds it, from the type's number: 0 is the always-shown
// list and 2 the drop-down with an edit field.
KelData popdown(long type)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelPopdownType")), type));
}

} // namespace

// Older style keys are read after the newest, and only the newest is
// written, and only when it differs from its default.
TEST(ComboProperties, OlderKeysAreReadAndOnlyTheNewestIsWritten)
{
    struct Case {
        const char* name;
        std::vector<std::pair<KelAtom, KelData>> entries;
        KelPopdownType type;
        bool exact;
    };
    // The key decides, not the order the entries were set in: "Combo Box Style" is set before
    // "Popdown Type" and still loses to it. The number 7 is no type, so the box keeps the default
    // drop-down list.
    const Case cases[] = {
        { "nothing", {}, kelPopdownList, true },
        { "Popdown Type only", { { kPopdownTypeKey, popdown(0) } }, kelShowList, true },
        { "Combo Box Style only", { { kComboBoxStyleOld, popdown(2) } }, kelEditPopdownList, true },
        { "Popdown Type before Combo Box Style",
          { { kComboBoxStyleOld, popdown(2) }, { kPopdownTypeKey, popdown(0) } },
          kelShowList,
          true },
        { "ComboBox Style first", { { kPopdownTypeKey, popdown(0) }, { kComboBoxStyle, popdown(2) } }, kelEditPopdownList, true },
        { "a number outside the types", { { kComboBoxStyle, KelData(7L) } }, kelPopdownList, true },
        { "older exact key", { { kUseExactOld, KelData(false) } }, kelPopdownList, false },
        { "newest exact key first", { { kUseExactOld, KelData(false) }, { kUseExact, KelData(true) } }, kelPopdownList, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelTable instance;
        for (const auto& [key, value] : c.entries)
            instance.set(key, value);
        KelTable local;
        KelRef<KelCombobox> combo(new KelCombobox);
        combo->setProperties(instance, local, false);
        EXPECT_EQ(combo->getPopdownType(), c.type);
        // getProperties returns a reference to a table the caller has to delete, so its address
        // goes straight into a unique_ptr.
        std::unique_ptr<KelTable> stored(&combo->getProperties(false));
        EXPECT_FALSE(stored->entryExists(kPopdownTypeKey));
        EXPECT_FALSE(stored->entryExists(kComboBoxStyleOld));
        EXPECT_FALSE(stored->entryExists(kUseExactOld));
        // The drop-down list is the default type and exact matching the default match, so neither
        // is stored. A missing key therefore means the default, and the value is read only when
        // the type is another one.
        EXPECT_EQ(stored->entryExists(kComboBoxStyle), c.type != kelPopdownList);
        if (c.type != kelPopdownList) {
            EXPECT_EQ(static_cast<long>(stored->get(kComboBoxStyle)), static_cast<long>(c.type));
        }
        EXPECT_EQ(stored->entryExists(kUseExact), !c.exact);
    }
}

TEST(ComboProperties, AStoredTableReadsBackIntoTheSameSettings)
{
    KelTable instance;
    instance.set(kDataType, KelData(KelAtom("KelObjectDataArray")));
    instance.set(kElementType, KelData(KelAtom("ViewsSampleItem")));
    // Here the string member is a function of the element class rather than a field such as
    // fLabel, so the box has to find it by another way and remember which kind it is.
    instance.set(kStringFieldName, KelData(KelAtom("caption")));
    instance.set(kComboBoxStyle, popdown(0));
    instance.set(kCanInsert, KelData(true));
    instance.set(KelAtom("Max Lines"), KelData(40L));
    instance.set(KelAtom("Selection ID"), KelData(3L));
    KelTable local;
    KelRef<KelCombobox> combo(new KelCombobox);
    combo->setProperties(instance, local, false);
    EXPECT_TRUE(combo->stringMemberIsFunction()) << "caption is a function";
    EXPECT_GE(combo->getStringMemberIndex(), 0);
    std::unique_ptr<KelTable> stored(&combo->getProperties(false));
    // The second box reads what the first one wrote, not the table the test made, so a setting
    // lost in writing or in reading shows up as a difference.
    KelRef<KelCombobox> again(new KelCombobox);
    again->setProperties(*stored, local, false);
    std::unique_ptr<KelTable> storedAgain(&again->getProperties(false));
    EXPECT_EQ(again->getPopdownType(), kelShowList);
    // lines(2) gives the maximum number of lines, here the stored "Max Lines" of 40.
    EXPECT_EQ(again->lines(2), 40L);
    EXPECT_EQ(again->getStringFieldName(), KelAtom("caption"));
    EXPECT_EQ(again->getElementType(), KelAtom("ViewsSampleItem"));
    // With equal lengths, finding each of the first table's keys in the second shows that neither
    // table has an entry the other lacks.
    EXPECT_EQ(storedAgain->getLength(), stored->getLength());
    for (long i = 0; i < stored->getLength(); ++i) {
        const KelAtom& key = stored->getAtomFromIndex(i);
        SCOPED_TRACE(key.str());
        ASSERT_TRUE(storedAgain->entryExists(key));
        EXPECT_TRUE(storedAgain->get(key) == stored->get(key));
    }
    EXPECT_TRUE(static_cast<bool>(stored->get(kCanInsert)));
}

TEST(ComboProperties, APrimitiveDataTypeNeverInsertsNorDeletes)
{
    KelTable instance;
    instance.set(kDataType, KelData(KelAtom("long")));
    instance.set(kCanInsert, KelData(true));
    instance.set(KelAtom("Can Delete Elements"), KelData(true));
    KelTable local;
    KelRef<KelCombobox> combo(new KelCombobox);
    combo->setProperties(instance, local, false);
    std::unique_ptr<KelTable> stored(&combo->getProperties(false));
    // Both entries asked for true and neither comes back, so the data type overrules what the
    // table says.
    EXPECT_FALSE(stored->entryExists(kCanInsert));
    EXPECT_FALSE(stored->entryExists(KelAtom("Can Delete Elements")));
}

// Indexes from the array, the probe query and setCurrentSelect reach only
// the items there are: the item count deselects, and nothing outside is
// deleted, inserted or kept as current.
TEST_F(Combo, IndexesOutsideTheItemsTouchNoItem)
{
    // After the action, selected is the control's own selection and chosen is the box's
    // fCurrentSelected. Each case starts with item 1 selected and nothing chosen.
    struct Case {
        const char* name;
        std::function<void(Combo&)> act;
        std::vector<std::string> items;
        long selected;
        long chosen;
    };
    // With three items, index 3 deselects while 4 is ignored and leaves 1 selected. An insert at 0
    // moves the selected "B" to 2, and a removal at 0 moves it to 0. Only setCurrentSelect changes
    // the chosen index, and 3 or -1 leaves it at -1.
    const Case cases[] = {
        { "insert at -1", [](Combo& t) { t.insertAt(-1, "X"); }, { "A", "B", "C" }, 1, -1 },
        { "insert at 0", [](Combo& t) { t.insertAt(0, "X"); }, { "X", "A", "B", "C" }, 2, -1 },
        { "insert at the count", [](Combo& t) { t.insertAt(3, "X"); }, { "A", "B", "C", "X" }, 1, -1 },
        { "insert past the count", [](Combo& t) { t.insertAt(4, "X"); }, { "A", "B", "C" }, 1, -1 },
        { "set at 0", [](Combo& t) { t.setAt(0, "X"); }, { "X", "B", "C" }, 1, -1 },
        { "set at the count", [](Combo& t) { t.setAt(3, "X"); }, { "A", "B", "C" }, 1, -1 },
        { "remove at -1", [](Combo& t) { t.fCombo->remove(-1); }, { "A", "B", "C" }, 1, -1 },
        { "remove at 0", [](Combo& t) { t.fCombo->remove(0); }, { "B", "C" }, 0, -1 },
        { "remove at the count", [](Combo& t) { t.fCombo->remove(3); }, { "A", "B", "C" }, 1, -1 },
        { "select 0", [](Combo& t) { t.fCombo->select(0, true); }, { "A", "B", "C" }, 0, -1 },
        { "select the last", [](Combo& t) { t.fCombo->select(2, true); }, { "A", "B", "C" }, 2, -1 },
        { "select the count", [](Combo& t) { t.fCombo->select(3, true); }, { "A", "B", "C" }, -1, -1 },
        { "select past the count", [](Combo& t) { t.fCombo->select(4, true); }, { "A", "B", "C" }, 1, -1 },
        { "choose 0", [](Combo& t) { t.fCombo->setCurrentSelect(0); }, { "A", "B", "C" }, 0, 0 },
        { "choose the last", [](Combo& t) { t.fCombo->setCurrentSelect(2); }, { "A", "B", "C" }, 2, 2 },
        { "choose the count", [](Combo& t) { t.fCombo->setCurrentSelect(3); }, { "A", "B", "C" }, -1, -1 },
        { "choose -1", [](Combo& t) { t.fCombo->setCurrentSelect(-1); }, { "A", "B", "C" }, -1, -1 },
        { "query result at 0", [](Combo& t) { t.queryResult(0, "X"); }, { "X", "B", "C" }, 1, -1 },
        { "query result at the count", [](Combo& t) { t.queryResult(3, "X"); }, { "A", "B", "C" }, 1, -1 },
        { "query result at -1", [](Combo& t) { t.queryResult(-1, "X"); }, { "A", "B", "C" }, 1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        fill({ "A", "B", "C" });
        make(kelPopdownList);
        // No driver is bound, so the one call in the case is what changes the list, and the array
        // keeps its three elements throughout.
        callInvalidate();
        fArray->singleSelectAt(1, 0, nullptr);
        fCombo->select(1, true);
        ASSERT_EQ(fCombo->getCurrentSelect(), 1L);
        c.act(*this);
        EXPECT_EQ(items(combo()), c.items);
        EXPECT_EQ(fCombo->getCurrentSelect(), c.selected);
        EXPECT_EQ(static_cast<long>(fCombo->fCurrentSelected), c.chosen);
    }
}

TEST_F(Combo, TypedTextForAClassThatCannotBeMadeAddsNothing)
{
    struct Case {
        const char* elementType;
        long length;
    };
    // The second case is the counterpart: the same typing with a class that can be made does add
    // an element. That shows the first stays at 1 because of the class name.
    const Case cases[] = { { "NoSuchComboElement", 1 }, { "ViewsSampleItem", 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elementType);
        TearDown();
        SetUp();
        fill({ "Alpha" });
        make(kelEditPopdownList, { { kCanInsert, KelData(true) }, { kElementType, KelData(KelAtom(c.elementType)) } });
        bind();
        typeAndLeave("Omega");
        EXPECT_EQ(fArray->length(), c.length);
        // The control's count must agree with the array's, so no text may be left in the list
        // without an element behind it.
        EXPECT_EQ(static_cast<long>(SendMessage(combo(), CB_GETCOUNT, 0, 0)), c.length);
    }
}

TEST_F(Combo, AnElementShowsItsStringMemberOrElseItsOwnText)
{
    struct Case {
        const char* member;
        KelData value;
        const char* text;
    };
    // Held for the whole test, as the cases carry pointers to this one element.
    KelRef<ViewsSampleItem> element(new ViewsSampleItem("Alpha"));
    const Case cases[] = {
        { "fLabel", KelData(static_cast<const KelProbeObject*>(static_cast<ViewsSampleItem*>(element))), "Alpha" },
        { "caption", KelData(static_cast<const KelProbeObject*>(static_cast<ViewsSampleItem*>(element))), "<Alpha>" },
        { "fLabel", KelData(42L), "42" },
        { "fLabel", KelData(KelString("plain")), "plain" },
        { "", KelData(static_cast<const KelProbeObject*>(static_cast<ViewsSampleItem*>(element))), "String field not set yet" },
        { "", KelData(42L), "42" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.text);
        TearDown();
        SetUp();
        make(kelPopdownList, { { kStringFieldName, KelData(KelAtom(c.member)) } });
        // No array is bound here: the text comes from the settings and the value alone. An object
        // is shown through its member, so the field gives "Alpha" and the function "<Alpha>". A
        // number or a string has no such member and shows its own text.
        EXPECT_STREQ(static_cast<const char*>(fCombo->getStringFromData(c.value)), c.text);
    }
}

TEST_F(Combo, TheMetafilePictureIsADropDownBox)
{
    make(kelPopdownList);
    const KelRect bounds(0, 0, 120, 24);
    fCombo->setBoundsValue(bounds);
    KelDC memory(KelPoint(120, 24));
    HDC dc = memory.getSystemContext();
    RECT all { 0, 0, 120, 24 };
    // The picture is painted on white, so that pixels the drawing leaves alone are the same at
    // each run of the comparison.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    fCombo->setHDC(dc);
    // The switch is shared by the views of the process, and the box is lent a device context it
    // does not own. Both are put back before the comparison, so later drawing does not use them.
    KelView::metaFileDraw(true);
    fCombo->draw(bounds);
    KelView::metaFileDraw(false);
    fCombo->setHDC(nullptr);
    expectViewsGolden(memory.getBitmap(), "combobox-picture");
}

// The control's notifications and keys, each from a list of three with
// item 1 selected in the control.
TEST_F(Combo, NotificationsReportTheChoiceToTheArrayOrToTheField)
{
    struct Case {
        const char* name;
        bool withArray;
        short selectionID;
        UINT code;
        long superSelected;
        long chosen;
        long current;
    };
    // With an array, a change selects the element there and fCurrentSelected stays -1; without
    // one, the box keeps the choice itself as 1. A double click super-selects element 1 and leaves
    // the current index at -1, and typing in the edit reports nothing.
    const Case cases[] = {
        { "change, with the array", true, 0, CBN_SELCHANGE, kelNoIndex, -1, 1 },
        { "change, without", false, 0, CBN_SELCHANGE, kelNoIndex, 1, 1 },
        { "double click", true, 0, CBN_DBLCLK, 1, -1, -1 },
        { "double click, another selection ID", true, 3, CBN_DBLCLK, 1, -1, -1 },
        { "an edit's change", true, 0, CBN_EDITCHANGE, kelNoIndex, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        fill({ "A", "B", "C" });
        make(kelPopdownList, { { KelAtom("Selection ID"), KelData(c.selectionID) } });
        if (c.withArray)
            callInvalidate();
        else
            for (const char* text : { "A", "B", "C" })
                SendMessage(combo(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // Selecting by message does not make the control notify its parent, so the notification is
        // sent by hand right after it.
        SendMessage(combo(), CB_SETCURSEL, 1, 0);
        SendMessage(fWindow, WM_COMMAND, MAKEWPARAM(0, c.code), reinterpret_cast<LPARAM>(combo()));
        EXPECT_EQ(static_cast<long>(fArray->fSuperSelectedAt), c.superSelected);
        EXPECT_EQ(static_cast<long>(fCombo->fCurrentSelected), c.chosen);
        EXPECT_EQ(fCombo->getCurrentIndex(), c.current);
        if (c.code == CBN_DBLCLK) {
            EXPECT_EQ(static_cast<long>(fArray->fCurrentSelectionID), 0L) << "selection 0, whatever the ID";
        }
        if (c.code == CBN_SELCHANGE && c.withArray) {
            EXPECT_TRUE(fArray->isSelected(1, c.selectionID, nullptr));
        }
    }
}

TEST_F(Combo, TheDeleteKeyRemovesTheSelectedElementsOnlyWhenAllowed)
{
    for (bool allowed : { false, true }) {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        TearDown();
        SetUp();
        fill({ "A", "B", "C" });
        make(kelEditPopdownList, { { KelAtom("Can Delete Elements"), KelData(allowed) } });
        bind();
        fArray->singleSelectAt(1, 0, nullptr);
        // Nothing is selected in the control; the box goes by the array's selection, here "B". The
        // array's removal then reaches the list through the driver, leaving "A" and "C".
        SendMessage(combo(), WM_KEYUP, VK_DELETE, 0);
        const std::vector<std::string> expected = allowed ? std::vector<std::string> { "A", "C" }
                                                          : std::vector<std::string> { "A", "B", "C" };
        EXPECT_EQ(items(combo()), expected);
    }
}

// Leaving the field with "Select Current Input String" chooses the item the
// typed text begins with, except in the drop-down list, whose text is
// always an item's.
TEST_F(Combo, LeavingTheFieldSelectsTheItemTheTextBeginsWith)
{
    struct Case {
        KelPopdownType type;
        bool setting;
        long current;
    };
    // "gam" begins "Gamma", whatever the case of its letters, so item 2 becomes current. Exact
    // matching is on by default and does not hinder this: the setting tested here matches by the
    // beginning in any case.
    const Case cases[] = { { kelEditPopdownList, true, 2 }, { kelEditPopdownList, false, -1 }, { kelShowList, true, 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.setting ? " on" : " off"));
        TearDown();
        SetUp();
        fill({ "Alpha", "Beta", "Gamma" });
        make(c.type, { { KelAtom("Select Current Input String"), KelData(c.setting) } });
        bind();
        typeAndLeave("gam");
        EXPECT_EQ(fCombo->getCurrentIndex(), c.current);
        EXPECT_EQ(fArray->isSelected(2, 0, nullptr), c.current == 2);
        EXPECT_EQ(fArray->length(), 3L) << "nothing added without \"Can Insert Elements\"";
    }
}

// A field whose type is an enumeration shows its pretty tags; without an
// array or strings the view is disabled.
TEST_F(Combo, AnEnumerationFieldShowsItsPrettyTags)
{
    // The entry replaces the array binding, so the items are there after mapping without an array
    // or a call to invalidate.
    make(kelPopdownList, { { kDataType, KelData(KelAtom("KelHTMLHelpTabPos")) } });
    EXPECT_EQ(items(combo()), (std::vector<std::string> { "Top", "Left", "Bottom" }));
    EXPECT_TRUE(fCombo->viewIsEnabled());

    TearDown();
    SetUp();
    make(kelPopdownList);
    // The box is of an array type but is given no array, so it has nothing to choose from and
    // turns itself off.
    fCombo->invalidate(nullptr);
    EXPECT_FALSE(fCombo->viewIsEnabled());
}

TEST_F(Combo, ACopyTakesTheSettingsAndStartsUnbound)
{
    fill({ "A", "B" });
    make(kelShowList, { { kCanInsert, KelData(true) }, { KelAtom("Max Lines"), KelData(30L) } });
    bind();
    // Gives the original a choice, so that the -1 in the copy shows that a choice is not copied
    // along with the settings.
    fCombo->setCurrentSelect(1);
    KelRef<KelCombobox> copy(new KelCombobox(*fCombo));
    EXPECT_EQ(copy->getPopdownType(), kelShowList);
    EXPECT_EQ(copy->lines(2), 30L);
    EXPECT_EQ(copy->getStringFieldName(), KelAtom("fLabel"));
    EXPECT_EQ(copy->GetSafeHwnd(), nullptr);
    EXPECT_EQ(static_cast<long>(copy->fCurrentSelected), -1L);
    KelRef<KelCombobox> assigned(new KelCombobox);
    *assigned = *fCombo;
    EXPECT_EQ(assigned->getPopdownType(), kelShowList);
    EXPECT_EQ(assigned->GetSafeHwnd(), nullptr);
}

TEST(ComboDropDown, HideCurrentDropDownAnswersTheControlsAnswer)
{
    // A plain native combo box without a view, recorded by hand, so that the answer tested is the
    // control's own.
    HWND gone = CreateWindowEx(0, "ComboBox", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 80, 100, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(gone, nullptr);
    KelCombobox::setCurrentPopdownWindow(gone);
    EXPECT_TRUE(KelCombobox::hideCurrentDropDown()) << "a combo box that closes its list";
    DestroyWindow(gone);
    // The record still names the destroyed window. A message to a handle that is no longer a
    // window returns 0, which becomes false.
    EXPECT_FALSE(KelCombobox::hideCurrentDropDown()) << "a window that is no more answers nothing";
    // The record belongs to the process, so it is cleared before other tests look at it.
    KelCombobox::setCurrentPopdownWindow(nullptr);
    EXPECT_TRUE(KelCombobox::hideCurrentDropDown());
}

// Without "Use Help Context String" the chosen item's text is the help
// context, except the first item's.
TEST_F(Combo, TheChosenItemIsTheHelpContextExceptTheFirst)
{
    struct Case {
        long chosen;
        bool has;
        const char* context;
    };
    // No choice and the first item both give no help context, while item 2 gives its text,
    // "Gamma". Selecting -1 clears the control's selection.
    const Case cases[] = { { -1, false, "" }, { 0, false, "" }, { 2, true, "Gamma" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        TearDown();
        SetUp();
        fill({ "Alpha", "Beta", "Gamma" });
        make(kelPopdownList, { { KelAtom("Use Help Context String"), KelData(false) } });
        callInvalidate();
        SendMessage(combo(), CB_SETCURSEL, WPARAM(c.chosen), 0);
        SendMessage(fWindow, WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo()));
        EXPECT_EQ(fCombo->hasHelpContextString(), c.has);
        EXPECT_STREQ(fCombo->getHelpContextString().str(), c.context);
    }
}

// What the combo box's window procedure does before the views' system
// procedure: the cursor over its field and elsewhere.
TEST_F(Combo, TheCursorIsATextBeamOverTheFieldOnlyWhileNotRearranged)
{
    make(kelEditPopdownList);
    // Sends the message with the window under the cursor as wParam. The answer 1 says the cursor
    // has been set, and the cursor is then read back from the views' shared state, with an empty
    // atom when there is none.
    const auto cursorFor = [&](HWND under) {
        EXPECT_EQ(SendMessage(combo(), WM_SETCURSOR, reinterpret_cast<WPARAM>(under), HTCLIENT), 1);
        KelCursor* cursor = KelView::getCursor();
        return cursor ? cursor->getName() : KelAtom();
    };
    EXPECT_EQ(cursorFor(fCombo->getEditWindow()), KEL_TEXT_BEAM);
    EXPECT_EQ(cursorFor(combo()), KEL_ARROW);
    fCombo->rearrangeView();
    EXPECT_EQ(cursorFor(fCombo->getEditWindow()), KEL_ARROW);
    // Ends the rearranging before TearDown takes the box out of its window.
    fCombo->noRearrangeView();
}

namespace {

// Notes each focus call before passing it to KelView, so the log shows the order and number of
// calls while the view behaves as usual.
class FocusLog : public KelView {
public:
    void focus(KelFocusType type) override
    {
        fLog.push_back(type == kelFocusGained ? "gained" : "lost");
        KelView::focus(type);
    }
    std::vector<std::string> fLog;
};

} // namespace

TEST_F(Combo, TakingTheFocusTellsThePreviousFocusView)
{
    make(kelEditPopdownList);
    auto* previous = new FocusLog;
    fTop->insertChild(previous);
    // Set directly rather than by giving the view the focus, so the log starts without a "gained"
    // and holds just what the combo box causes.
    KelView::fCurrentFocusView = previous;
    SendMessage(fWindow, WM_COMMAND, MAKEWPARAM(0, CBN_SETFOCUS), reinterpret_cast<LPARAM>(combo()));
    EXPECT_EQ(previous->fLog, std::vector<std::string> { "lost" });
    EXPECT_EQ(KelView::getCurrentFocusView(), fCombo);
    SendMessage(fWindow, WM_COMMAND, MAKEWPARAM(0, CBN_SETFOCUS), reinterpret_cast<LPARAM>(combo()));
    EXPECT_EQ(previous->fLog, std::vector<std::string> { "lost" }) << "the focus view already";
    // The focus view is a static of the views. It is cleared here because TearDown takes down the
    // view it points to.
    KelView::fCurrentFocusView = nullptr;
}

// Losing the focus takes the views' button-up handler out of the way until
// the next button-up; a second loss before it keeps what the first saved.
TEST_F(Combo, LosingTheFocusSetsTheButtonUpHandlerAsideUntilTheNextButtonUp)
{
    make(kelEditPopdownList);
    // The handler can be read only by replacing it, so it is exchanged for null and put back at
    // once. If it was null already, there is nothing to put back.
    const auto current = [] {
        KelView::MessageHandler handler = KelView::setSystemMessageHandler(nullptr, WM_LBUTTONUP);
        if (handler)
            KelView::setSystemMessageHandler(handler, WM_LBUTTONUP);
        return handler;
    };
    const KelView::MessageHandler original = current();
    ASSERT_NE(original, nullptr);
    // At the second loss the handler in place is already null. Saving that over the first one
    // would leave nothing to restore, and the button-up would not bring the original back.
    for (int losses : { 1, 2 }) {
        SCOPED_TRACE(losses);
        for (int i = 0; i < losses; ++i)
            SendMessage(combo(), WM_KILLFOCUS, 0, 0);
        EXPECT_EQ(current(), nullptr);
        SendMessage(combo(), WM_LBUTTONUP, 0, 0);
        EXPECT_EQ(current(), original);
    }
}

// The sheet form offers the popdown type as a choice list of its pretty
// tags, and reads the chosen entry back.
TEST(ComboProperties, TheSheetChoosesThePopdownTypeFromItsTags)
{
    KelTable instance;
    instance.set(kComboBoxStyle, popdown(2));
    KelTable local;
    KelRef<KelCombobox> combo(new KelCombobox);
    combo->setProperties(instance, local, false);
    std::unique_ptr<KelTable> sheet(&combo->getProperties(true));
    ASSERT_EQ(sheet->getType(kComboBoxStyle), kelSeqType);
    // The choice list is the one inside the sheet, not a copy, so selecting entry 0 below changes
    // what the second box reads. The entries stand in the order of the type numbers: entry 2 is
    // selected for type 2, and entry 0 is "Show List".
    auto* choices = static_cast<KelTypedSeq*>(sheet->get(kComboBoxStyle));
    ASSERT_EQ(choices->getLength(), 3L);
    EXPECT_EQ(choices->selected(), 2L);
    EXPECT_EQ(KelAtom(choices->get(0)), KelAtom("Show List"));
    choices->select(0);
    KelRef<KelCombobox> again(new KelCombobox);
    again->setProperties(*sheet, local, true);
    EXPECT_EQ(again->getPopdownType(), kelShowList);
}

// The current item stays on its element while items before it go, and is
// none once its own item goes: it never names a place past the items.
TEST_F(Combo, TheCurrentItemFollowsRemovalsBeforeIt)
{
    fill({ "A", "B", "C" });
    make(kelPopdownList);
    callInvalidate();
    SendMessage(combo(), CB_SETCURSEL, 2, 0);
    SendMessage(fWindow, WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo()));
    ASSERT_EQ(fCombo->getCurrentIndex(), 2L);
    // Called on the box alone, so the array still holds "A", "B" and "C". The current index goes
    // from 2 to 1, and the text must come from the list: the array's element 1 would be "B".
    fCombo->remove(0);
    EXPECT_EQ(fCombo->getCurrentIndex(), 1L);
    KelAtom text;
    fCombo->getCurrentString(text);
    EXPECT_EQ(text, KelAtom("C"));
    // Now "C" itself goes, leaving just "B". Keeping 1 would point past that one item, so the
    // current index becomes -1.
    fCombo->remove(1);
    EXPECT_EQ(fCombo->getCurrentIndex(), -1L);
}
