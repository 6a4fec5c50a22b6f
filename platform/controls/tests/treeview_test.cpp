// The tree view: items and their handles (a deleted, made-up or other tree's
// handle is refused by every message), the notifications of selecting,
// expanding, collapsing and deleting with the parent's vetoes, in narrow or
// wide codes as WM_NOTIFYFORMAT asks, hit testing, item rectangles, buttons
// for children still to come, state icons and label editing.
#include "controltest.hpp"

#include <platform/commctrl.hpp>
#include <platform/ole.hpp>

#include <cstring>
#include <map>

namespace {

// Narrow and wide codes have different names, the wide ones with a W at the end, so a recorded
// line also tells which form the tree sent. Codes not listed here are neither recorded nor
// answered.
const std::map<UINT, const char*> kCodes = {
    { TVN_SELCHANGINGA, "TVN_SELCHANGING" },     { TVN_SELCHANGEDA, "TVN_SELCHANGED" },
    { TVN_ITEMEXPANDINGA, "TVN_ITEMEXPANDING" }, { TVN_ITEMEXPANDEDA, "TVN_ITEMEXPANDED" },
    { TVN_DELETEITEMA, "TVN_DELETEITEM" },       { TVN_BEGINLABELEDITA, "TVN_BEGINLABELEDIT" },
    { TVN_ENDLABELEDITA, "TVN_ENDLABELEDIT" },   { TVN_SELCHANGINGW, "TVN_SELCHANGINGW" },
    { TVN_SELCHANGEDW, "TVN_SELCHANGEDW" },      { TVN_ITEMEXPANDINGW, "TVN_ITEMEXPANDINGW" },
    { TVN_ITEMEXPANDEDW, "TVN_ITEMEXPANDEDW" },  { TVN_DELETEITEMW, "TVN_DELETEITEMW" },
    { TVN_BEGINLABELEDITW, "TVN_BEGINLABELEDITW" }, { TVN_ENDLABELEDITW, "TVN_ENDLABELEDITW" },
};

// Indexed by the action of a selection notification, where 0 is unknown, 1 the mouse and 2 the
// keyboard. The handler checks for less than 4 before it looks here.
const char* const kActions[] = { "unknown", "mouse", "keyboard", "toggle" };

class Trees : public ControlTest {
protected:
    // The parent answers WM_NOTIFYFORMAT with fFormat, writes down each tree
    // notification (the items by their data, a name) and refuses the codes
    // in fRefused.
    HWND tree(DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, int width = 240, int height = 200)
    {
        // fFormat, fRefused and fOnNote are read anew at each message, so a test can change them
        // after the tree is made. Two trees in one test share this handler and its notes.
        fParentAnswer = [this](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_NOTIFYFORMAT)
                return fFormat;
            if (message != WM_NOTIFY)
                return std::nullopt;
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            auto name = kCodes.find(header->code);
            if (name == kCodes.end())
                return std::nullopt;
            std::string line = name->second;
            UINT code = header->code;
            // Label notifications come with an NMTVDISPINFO and the others with an NMTREEVIEW, so
            // the code has to be sorted before lParam is cast.
            bool label = code == TVN_BEGINLABELEDITA || code == TVN_ENDLABELEDITA || code == TVN_BEGINLABELEDITW
                || code == TVN_ENDLABELEDITW;
            if (label) {
                bool wide = code == TVN_BEGINLABELEDITW || code == TVN_ENDLABELEDITW;
                // The narrow structure serves for both forms, since the two differ only in the
                // type pszText points to. The text itself is read through the form that matches
                // the code.
                auto* note = reinterpret_cast<NMTVDISPINFOA*>(lParam);
                line += " " + nameOf(note->item.lParam);
                // A null text on TVN_ENDLABELEDIT means that the edit was given up.
                if (!note->item.pszText)
                    line += " (cancelled)";
                else
                    line += " \"" + (wide ? twAnsiFromWide(reinterpret_cast<NMTVDISPINFOW*>(lParam)->item.pszText)
                                          : std::string(note->item.pszText))
                        + "\"";
            } else {
                auto* note = reinterpret_cast<NMTREEVIEWA*>(lParam);
                bool expansion = code == TVN_ITEMEXPANDINGA || code == TVN_ITEMEXPANDEDA
                    || code == TVN_ITEMEXPANDINGW || code == TVN_ITEMEXPANDEDW;
                // The action is a TVE_ value when expanding or collapsing and a different set of
                // values when selecting, so each is named in its own way. Deletions get no action
                // word.
                if (expansion)
                    line += note->action == TVE_EXPAND ? " expand" : note->action == TVE_COLLAPSE ? " collapse" : " ?";
                else if (code != TVN_DELETEITEMA && code != TVN_DELETEITEMW)
                    line += std::string(" ") + (note->action < 4 ? kActions[note->action] : "?");
                // A null handle means that side is missing, as when nothing was selected before,
                // and its part is left out of the line.
                if (note->itemOld.hItem)
                    line += " old " + nameOf(note->itemOld.lParam);
                if (note->itemNew.hItem)
                    line += " new " + nameOf(note->itemNew.lParam);
            }
            // The line is stored before the hook runs, so notifications the hook itself sets off
            // come after the one that caused them.
            fNotes.push_back(line);
            if (fOnNote)
                fOnNote(code);
            // Despite the name this is the answer to give for a code. Nonzero forbids a change
            // about to happen, but on TVN_ENDLABELEDIT it accepts the new text. A code without an
            // entry gets 0.
            auto refused = fRefused.find(code);
            return refused != fRefused.end() ? refused->second : 0;
        };
        return control(WC_TREEVIEW, nullptr, style, 0, 0, width, height);
    }

    // With children left at -1 the tree works out for itself whether the item has any. A value of
    // 0 or more is handed over as the item's own claim, and 1 gives a button to an item that is
    // still empty.
    HTREEITEM add(HWND made, HTREEITEM parent, const char* text, HTREEITEM after = TVI_LAST, int children = -1)
    {
        TVINSERTSTRUCTA insert {};
        insert.hParent = parent;
        insert.hInsertAfter = after;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | (children >= 0 ? TVIF_CHILDREN : 0);
        insert.item.pszText = const_cast<LPSTR>(text);
        insert.item.cChildren = children;
        // The data is the index its name is about to get, so it must be taken before the append:
        // the first item gets 0. A refused insert still uses up an index, so later names keep
        // matching.
        insert.item.lParam = LPARAM(fNames.size());
        fNames.emplace_back(text);
        return reinterpret_cast<HTREEITEM>(SendMessage(made, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    }

    // Names an item by the text it was added with, even after its label has changed. Data outside
    // the list gives "?" and no read past the end.
    std::string nameOf(LPARAM data) { return data >= 0 && data < LPARAM(fNames.size()) ? fNames[data] : "?"; }

    // "(refused)" keeps an unknown handle apart from an item with an empty text. Texts beyond 63
    // characters are cut by the buffer.
    std::string textOf(HWND made, HTREEITEM item)
    {
        char buffer[64] {};
        TVITEMA read {};
        read.mask = TVIF_TEXT;
        read.hItem = item;
        read.pszText = buffer;
        read.cchTextMax = sizeof buffer;
        if (!SendMessage(made, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read)))
            return "(refused)";
        return buffer;
    }

    // The item may be left out for flags that start from none, such as TVGN_ROOT, TVGN_CARET and
    // TVGN_FIRSTVISIBLE.
    HTREEITEM next(HWND made, UINT flag, HTREEITEM item = nullptr)
    {
        return reinterpret_cast<HTREEITEM>(SendMessage(made, TVM_GETNEXTITEM, flag, reinterpret_cast<LPARAM>(item)));
    }

    RECT rectOf(HWND made, HTREEITEM item, bool label = true)
    {
        RECT rect {};
        // TVM_GETITEMRECT takes its item in the first bytes of the rectangle it then overwrites,
        // so the handle is copied in beforehand.
        std::memcpy(&rect, &item, sizeof item);
        // With label true the answer covers the text alone, otherwise the whole row. A refused
        // handle and a hidden item both end as a rectangle of -1, which tests recognise by its
        // left edge.
        if (!SendMessage(made, TVM_GETITEMRECT, label, reinterpret_cast<LPARAM>(&rect)))
            return RECT { -1, -1, -1, -1 };
        return rect;
    }

    void clickLabel(HWND made, HTREEITEM item)
    {
        RECT r = rectOf(made, item);
        // Three in from the left edge stays on the text, clear of the button and of any icons.
        press(made, r.left + 3, (r.top + r.bottom) / 2);
        release(made, r.left + 3, (r.top + r.bottom) / 2);
    }

    // The press on an item's expand button: the indent column before it.
    void clickButton(HWND made, HTREEITEM item)
    {
        RECT r = rectOf(made, item);
        int indent = int(SendMessage(made, TVM_GETINDENT, 0, 0));
        // Half an indent to the left of the text is the middle of the button column. That holds
        // only without image lists, because icons would stand between button and text.
        press(made, r.left - indent / 2, (r.top + r.bottom) / 2);
        release(made, r.left - indent / 2, (r.top + r.bottom) / 2);
    }

    // Hands over the notes and empties the list, so each call covers just what came since the one
    // before.
    std::string notes()
    {
        std::string text;
        for (const std::string& line : fNotes)
            text += line + "\n";
        fNotes.clear();
        return text;
    }

    // fruit (apple, pear (conference)), vegetable (leek)
    void fill(HWND made)
    {
        // In a test that added nothing before, the items get the data 0 to 5 in this order. All of
        // them stay collapsed, so only fruit and vegetable are visible.
        fFruit = add(made, TVI_ROOT, "fruit");
        fApple = add(made, fFruit, "apple");
        fPear = add(made, fFruit, "pear");
        fConference = add(made, fPear, "conference");
        fVegetable = add(made, TVI_ROOT, "vegetable");
        fLeek = add(made, fVegetable, "leek");
    }

    LRESULT fFormat { NFR_ANSI };
    // Answers by notification code. An entry stays in force until the test clears it.
    std::map<UINT, LRESULT> fRefused;
    // Called after each recorded notification while the tree waits for its answer. It may send the
    // tree messages of its own.
    std::function<void(UINT)> fOnNote;
    std::vector<std::string> fNotes;
    std::vector<std::string> fNames;
    // These belong to the tree last passed to fill(). They are plain values and keep their old
    // handle after the item is deleted.
    HTREEITEM fFruit {}, fApple {}, fPear {}, fConference {}, fVegetable {}, fLeek {};
};

} // namespace

TEST_F(Trees, ItemsTakeTheirPlacesAmongTheirSiblings)
{
    HWND made = tree();
    fill(made);
    // With cherry placed after apple next, fruit's children run banana, apple, cherry, pear.
    HTREEITEM first = add(made, fFruit, "banana", TVI_FIRST);
    HTREEITEM after = add(made, fFruit, "cherry", fApple);
    // Grain lands between fruit and vegetable. Comparing by character code would put its capital
    // letter ahead of both.
    HTREEITEM sorted = add(made, TVI_ROOT, "Grain", TVI_SORT);
    EXPECT_EQ(next(made, TVGN_ROOT), fFruit);
    EXPECT_EQ(next(made, TVGN_NEXT, fFruit), sorted) << "sorted without regard to case";
    EXPECT_EQ(next(made, TVGN_NEXT, sorted), fVegetable);
    EXPECT_EQ(next(made, TVGN_CHILD, fFruit), first);
    EXPECT_EQ(next(made, TVGN_NEXT, fApple), after);
    EXPECT_EQ(next(made, TVGN_PREVIOUS, fPear), after);
    EXPECT_EQ(next(made, TVGN_PARENT, fConference), fPear);
    EXPECT_EQ(next(made, TVGN_PARENT, fFruit), nullptr);
    EXPECT_EQ(add(made, fFruit, "stray", fLeek), nullptr) << "an item to follow must be a sibling";
    // Six items from fill() plus banana, cherry and Grain make 9. The refused stray is not
    // counted.
    EXPECT_EQ(SendMessage(made, TVM_GETCOUNT, 0, 0), 9);

    EXPECT_EQ(next(made, TVGN_NEXTVISIBLE, fFruit), sorted) << "the children of a collapsed item are hidden";
    EXPECT_TRUE(SendMessage(made, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(fFruit)));
    EXPECT_EQ(next(made, TVGN_NEXTVISIBLE, fFruit), first);
    EXPECT_FALSE(SendMessage(made, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(fApple))) << "no children";
    EXPECT_TRUE(fNotes.empty()) << "a program's expanding is not told";
    EXPECT_EQ(SendMessage(made, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(fFruit), TVIS_EXPANDED), TVIS_EXPANDED);

    char small[4] = "xxx";
    TVITEMA read {};
    read.mask = TVIF_TEXT | TVIF_CHILDREN;
    read.hItem = fVegetable;
    read.pszText = small;
    read.cchTextMax = sizeof small;
    ASSERT_TRUE(SendMessage(made, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read)));
    EXPECT_STREQ(small, "veg") << "a text read back fills the buffer less its terminator";
    // No child count was given for vegetable, so the 1 is worked out from leek below it.
    EXPECT_EQ(read.cChildren, 1);

    // Sorting by the caller's comparison of the items' data, then by text.
    TVSORTCB backwards { TVI_ROOT, [](LPARAM a, LPARAM b, LPARAM) { return int(b - a); }, 0 };
    // The comparison gets the items' data, which is their order of adding: fruit 0, vegetable 4,
    // Grain 8. Sorted from high to low that gives Grain, vegetable, fruit.
    ASSERT_TRUE(SendMessage(made, TVM_SORTCHILDRENCB, FALSE, reinterpret_cast<LPARAM>(&backwards)));
    EXPECT_EQ(next(made, TVGN_ROOT), sorted);
    EXPECT_EQ(next(made, TVGN_NEXT, sorted), fVegetable);
    EXPECT_EQ(next(made, TVGN_NEXT, fVegetable), fFruit);
    // TRUE sorts the levels below as well. Fruit's children become apple, banana, cherry, pear, so
    // banana now follows apple.
    ASSERT_TRUE(SendMessage(made, TVM_SORTCHILDREN, TRUE, reinterpret_cast<LPARAM>(TVI_ROOT)));
    EXPECT_EQ(next(made, TVGN_ROOT), fFruit);
    EXPECT_EQ(next(made, TVGN_CHILD, fFruit), fApple) << "the children sorted too";
    EXPECT_EQ(next(made, TVGN_NEXT, fApple), first);

    TVITEMW wide {};
    std::u16string text = u"l\u00e9gume";
    wide.mask = TVIF_TEXT;
    wide.hItem = fVegetable;
    wide.pszText = text.data();
    ASSERT_TRUE(SendMessage(made, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&wide)));
    // Set as wide text and read back as narrow, the é is the single byte E9.
    EXPECT_EQ(textOf(made, fVegetable), "l\xE9gume");
}

TEST_F(Trees, ADeletedMadeUpOrForeignHandleIsRefused)
{
    HWND made = tree();
    fill(made);
    HWND other = tree();
    HTREEITEM foreign = add(other, TVI_ROOT, "elsewhere");
    HTREEITEM gone = fApple;
    ASSERT_TRUE(SendMessage(made, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(gone)));
    HTREEITEM made_up = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(0x5A5A5A));
    // Each handle has to fail on every message in the loop without touching the tree. The count,
    // the selection and the drop highlight are checked after the loop for traces left behind.
    for (HTREEITEM bad : { gone, made_up, foreign }) {
        SCOPED_TRACE(bad == gone ? "deleted" : bad == foreign ? "another tree's" : "made up");
        EXPECT_EQ(textOf(made, bad), "(refused)");
        TVITEMA set {};
        set.mask = TVIF_TEXT;
        set.hItem = bad;
        set.pszText = const_cast<LPSTR>("x");
        EXPECT_FALSE(SendMessage(made, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&set)));
        EXPECT_FALSE(SendMessage(made, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(bad)));
        EXPECT_FALSE(SendMessage(made, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(bad)));
        EXPECT_FALSE(SendMessage(made, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(bad)));
        EXPECT_FALSE(SendMessage(made, TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(bad)));
        EXPECT_FALSE(SendMessage(made, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(bad)));
        EXPECT_EQ(rectOf(made, bad).left, -1);
        EXPECT_EQ(next(made, TVGN_NEXT, bad), nullptr);
        EXPECT_EQ(next(made, TVGN_CHILD, bad), nullptr);
        EXPECT_EQ(SendMessage(made, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(bad)), 0);
        // An unknown handle has no states, so even with all sixteen bits asked for the answer is
        // 0.
        EXPECT_EQ(SendMessage(made, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(bad), 0xFFFF), 0);
        EXPECT_EQ(add(made, bad, "orphan"), nullptr) << "no child under an unknown parent";
    }
    // Six items less the deleted apple. Neither the refused deletions nor the refused inserts
    // changed that.
    EXPECT_EQ(SendMessage(made, TVM_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(next(made, TVGN_DROPHILITE), nullptr);
    EXPECT_EQ(next(made, TVGN_CARET), nullptr);
    // The insert follows the deletion directly, when a freed handle would be the likeliest to come
    // up again.
    HTREEITEM fresh = add(made, TVI_ROOT, "fresh");
    EXPECT_NE(fresh, gone) << "handles are not used again";
}

TEST_F(Trees, SelectingExpandingCollapsingAndDeletingAreTold)
{
    HWND made = tree();
    fill(made);
    std::string text;
    // notes() empties the list, so each heading in the transcript is followed only by what its own
    // step caused.
    auto step = [&](const char* what) { text += std::string("-- ") + what + "\n" + notes(); };
    clickLabel(made, fFruit);
    step("click fruit");
    clickButton(made, fFruit);
    step("click fruit's button");
    key(made, VK_DOWN);
    step("down");
    // Stays in force until cleared. The next key would move the selection from apple to pear.
    fRefused[TVN_SELCHANGINGA] = 1;
    key(made, VK_DOWN);
    step("down, the change refused");
    EXPECT_EQ(next(made, TVGN_CARET), fApple) << "a refused change keeps the selection";
    fRefused.clear();
    // A selection made by the program is notified too, unlike an expansion made by TVM_EXPAND.
    SendMessage(made, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(fPear));
    step("select pear");
    fRefused[TVN_ITEMEXPANDINGA] = 1;
    // Right on a collapsed item asks to expand it. The same key is pressed again once the refusal
    // is gone, so both outcomes are in the transcript.
    key(made, VK_RIGHT);
    step("right, the expansion refused");
    EXPECT_EQ(SendMessage(made, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(fPear), TVIS_EXPANDED), 0);
    fRefused.clear();
    key(made, VK_RIGHT);
    step("right");
    key(made, VK_RIGHT);
    step("right again");
    // Collapses fruit while the selection lies in the part that gets hidden.
    clickButton(made, fFruit);
    step("click fruit's button, the selection inside");
    SendMessage(made, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(fPear));
    step("select pear");
    // Deleting pear takes conference with it. TVI_ROOT further down empties the whole tree.
    SendMessage(made, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(fPear));
    step("delete pear");
    SendMessage(made, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    step("delete all");
    EXPECT_EQ(SendMessage(made, TVM_GETCOUNT, 0, 0), 0);
    // The whole sequence is compared with a stored transcript, so a change in the order, number or
    // wording of the notes needs a new data file.
    expectGoldenIn(TW_CONTROLS_DATA_DIR, "treeview_notifications.txt", text);
}

TEST_F(Trees, NotificationsAreWideWhenTheParentAsks)
{
    // Set before the tree is made, because a control asks its parent for the format when it is
    // created.
    fFormat = NFR_UNICODE;
    HWND made = tree(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS);
    fill(made);
    clickButton(made, fFruit);
    SendMessage(made, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(fApple));
    HWND edit = reinterpret_cast<HWND>(SendMessage(made, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(fApple)));
    ASSERT_NE(edit, nullptr);
    SetWindowText(edit, "quince");
    // The handler answers 0 to the end of the edit, so "quince" is notified but does not become
    // the label.
    key(edit, VK_RETURN);
    SendMessage(made, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(fVegetable));
    // Each deletion names its item as the old one, and leek goes before its parent vegetable.
    EXPECT_EQ(notes(), "TVN_ITEMEXPANDINGW expand new fruit\nTVN_ITEMEXPANDEDW expand new fruit\n"
                       "TVN_SELCHANGINGW unknown new apple\nTVN_SELCHANGEDW unknown new apple\n"
                       "TVN_BEGINLABELEDITW apple \"apple\"\nTVN_ENDLABELEDITW apple \"quince\"\n"
                       "TVN_DELETEITEMW old leek\nTVN_DELETEITEMW old vegetable\n");

    // Asked again, the parent may change its mind.
    fFormat = NFR_ANSI;
    // The answer is remembered, so changing fFormat alone has no effect until NF_REQUERY makes the
    // tree ask again.
    EXPECT_EQ(SendMessage(made, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(fParent), NF_REQUERY), NFR_ANSI);
    // Apple is selected, so the selection first moves on to its sibling pear, with both
    // notifications, and only then is the deletion told.
    SendMessage(made, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(fApple));
    EXPECT_EQ(notes(), "TVN_SELCHANGING unknown old apple new pear\nTVN_SELCHANGED unknown old apple new pear\n"
                       "TVN_DELETEITEM old apple\n");
}

TEST_F(Trees, HitTestsNameThePartOfTheRowUnderThePoint)
{
    HWND made = tree(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 240, 120);
    // The lists stay this test's property, so they are detached from the tree at the end before
    // they are destroyed.
    HIMAGELIST icons = imageSquares(16);
    HIMAGELIST states = imageSquares(16);
    SendMessage(made, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(icons));
    SendMessage(made, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(states));
    fill(made);
    SendMessage(made, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(fFruit));
    TVITEMA checked {};
    checked.mask = TVIF_STATE;
    checked.hItem = fApple;
    // The index sits in bits 12 to 15 of the state, and 0 there means no state icon. The mask
    // limits the change to those bits. Only apple gets one, so the parts of fruit's row lie 16
    // closer to its text.
    checked.state = INDEXTOSTATEIMAGEMASK(1);
    checked.stateMask = TVIS_STATEIMAGEMASK;
    SendMessage(made, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&checked));

    // The points are counted leftwards from the text: an icon of 16, for apple a state icon of 16,
    // then the button column. So 8 before the text is the middle of the icon, 24 that of the state
    // icon, and 32 plus half an indent that of the column.
    RECT label = rectOf(made, fApple);
    int indent = int(SendMessage(made, TVM_GETINDENT, 0, 0));
    int y = (label.top + label.bottom) / 2;
    RECT fruit = rectOf(made, fFruit);
    int fruitY = (fruit.top + fruit.bottom) / 2;
    struct Case {
        const char* where;
        int x;
        int y;
    };
    const Case cases[] = {
        { "apple's label", label.left + 2, y },
        { "apple's icon", label.left - 8, y },
        { "apple's state icon", label.left - 16 - 8, y },
        { "apple's lines (it has no button)", label.left - 32 - indent / 2, y },
        { "apple's indent", 2, y },
        { "right of apple", label.right + 5, y },
        { "fruit's button", fruit.left - 16 - indent / 2, fruitY },
        { "fruit's icon (no state icon)", fruit.left - 8, fruitY },
        { "below the rows", 20, 110 },
        { "above", 20, -3 },
        { "to the left", -4, y },
        { "to the right and below", 250, 130 },
    };
    // These are single bits that may be set together, as for a point both right of and below the
    // window, so the names are joined with "|".
    const std::pair<UINT, const char*> names[] = {
        { TVHT_NOWHERE, "NOWHERE" },        { TVHT_ONITEMICON, "ONITEMICON" },
        { TVHT_ONITEMLABEL, "ONITEMLABEL" }, { TVHT_ONITEMINDENT, "ONITEMINDENT" },
        { TVHT_ONITEMBUTTON, "ONITEMBUTTON" }, { TVHT_ONITEMRIGHT, "ONITEMRIGHT" },
        { TVHT_ONITEMSTATEICON, "ONITEMSTATEICON" }, { TVHT_ABOVE, "ABOVE" },
        { TVHT_BELOW, "BELOW" },            { TVHT_TORIGHT, "TORIGHT" },
        { TVHT_TOLEFT, "TOLEFT" },
    };
    std::string table;
    for (const Case& c : cases) {
        TVHITTESTINFO info { { c.x, c.y }, 0, nullptr };
        auto item = reinterpret_cast<HTREEITEM>(SendMessage(made, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
        // The tree gives the item both as its answer and in the structure, and the two must agree,
        // also when there is none.
        EXPECT_EQ(item, info.hItem);
        std::string flags;
        for (const auto& [bit, name] : names) {
            if (info.flags & bit)
                flags += (flags.empty() ? "" : "|") + std::string(name);
        }
        table += std::string(c.where) + ": " + flags + " " + (item ? textOf(made, item) : "-") + "\n";
    }
    // The stored table holds only names and texts, no coordinates, so a different row height or
    // indent need not change it.
    expectGoldenIn(TW_CONTROLS_DATA_DIR, "treeview_hittest.txt", table);

    RECT row = rectOf(made, fApple, false);
    EXPECT_EQ(row.left, 0);
    EXPECT_EQ(row.right, 240) << "the whole row without TRUE";
    EXPECT_EQ(row.top, label.top);
    EXPECT_EQ(rectOf(made, fConference).left, -1) << "a hidden item has no rectangle";
    // The tree lets go of both lists before they are destroyed, so it is never left holding a dead
    // handle.
    SendMessage(made, TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    SendMessage(made, TVM_SETIMAGELIST, TVSIL_STATE, 0);
    ImageList_Destroy(icons);
    ImageList_Destroy(states);
}

TEST_F(Trees, AnItemMayShowAButtonBeforeItHasChildren)
{
    HWND made = tree();
    HTREEITEM lazy = add(made, TVI_ROOT, "lazy", TVI_LAST, 1);
    add(made, TVI_ROOT, "plain");
    // The parent fills the children when asked to expand.
    fOnNote = [&](UINT code) {
        // The child is added while the tree still waits for the answer, in time for this very
        // expansion. Looking for an existing child first keeps a later expansion from adding
        // another.
        if (code == TVN_ITEMEXPANDINGA && !next(made, TVGN_CHILD, lazy))
            add(made, lazy, "filled");
    };
    RECT r = rectOf(made, lazy);
    // Without icons, 8 before the text lies in the button column. The flag has to be there
    // although lazy has no child yet.
    TVHITTESTINFO info { { r.left - 8, (r.top + r.bottom) / 2 }, 0, nullptr };
    SendMessage(made, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.flags, TVHT_ONITEMBUTTON);
    clickButton(made, lazy);
    EXPECT_EQ(notes(), "TVN_ITEMEXPANDING expand new lazy\nTVN_ITEMEXPANDED expand new lazy\n");
    HTREEITEM filled = next(made, TVGN_CHILD, lazy);
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(next(made, TVGN_NEXTVISIBLE, lazy), filled);

    // Collapsing with a reset deletes the children, each told.
    ASSERT_TRUE(SendMessage(made, TVM_EXPAND, TVE_COLLAPSE | TVE_COLLAPSERESET, reinterpret_cast<LPARAM>(lazy)));
    // Collapsing by message sends no collapse notification, so the deletion stands alone.
    EXPECT_EQ(notes(), "TVN_DELETEITEM old filled\n");
    EXPECT_EQ(next(made, TVGN_CHILD, lazy), nullptr);

    // Destroying the control tells every item.
    fOnNote = nullptr;
    add(made, lazy, "again");
    // The items are told children first: again, then its parent lazy, then plain.
    DestroyWindow(made);
    EXPECT_EQ(notes(), "TVN_DELETEITEM old again\nTVN_DELETEITEM old lazy\nTVN_DELETEITEM old plain\n");
}

TEST_F(Trees, LabelsAreEditedInPlace)
{
    HWND made = tree(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS);
    fill(made);
    // Here the nonzero answer forbids the edit, so the message returns no editor.
    fRefused[TVN_BEGINLABELEDITA] = 1;
    EXPECT_EQ(SendMessage(made, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(fFruit)), 0);
    EXPECT_EQ(SendMessage(made, TVM_GETEDITCONTROL, 0, 0), 0) << "a refused edit leaves no editor";
    fRefused.clear();

    // A second click on the selected item's label edits it.
    clickLabel(made, fFruit);
    notes();
    // The first click only selected the item, and its notes were thrown away. This one falls on an
    // item already selected.
    clickLabel(made, fFruit);
    auto edit = reinterpret_cast<HWND>(SendMessage(made, TVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetFocus(), edit);
    SetWindowText(edit, "berry");
    // Escape ends the edit without a text, so "berry" appears in no note and the label stays.
    key(edit, VK_ESCAPE);
    EXPECT_EQ(notes(), "TVN_BEGINLABELEDIT fruit \"fruit\"\nTVN_ENDLABELEDIT fruit (cancelled)\n");
    EXPECT_EQ(textOf(made, fFruit), "fruit");
    EXPECT_EQ(SendMessage(made, TVM_GETEDITCONTROL, 0, 0), 0);

    // The text is taken only when the parent answers TRUE.
    edit = reinterpret_cast<HWND>(SendMessage(made, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(fVegetable)));
    ASSERT_NE(edit, nullptr);
    SetWindowText(edit, "root");
    // Return offers the text to the parent, whose default answer of 0 turns it down.
    key(edit, VK_RETURN);
    EXPECT_EQ(textOf(made, fVegetable), "vegetable");
    // In spite of the map's name, this entry says yes to the new text.
    fRefused[TVN_ENDLABELEDITA] = TRUE;
    SendMessage(made, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(fVegetable));
    SetWindowText(reinterpret_cast<HWND>(SendMessage(made, TVM_GETEDITCONTROL, 0, 0)), "root");
    // FALSE means that the edit is not to be cancelled, so it ends the way Return does and the
    // text goes to the parent.
    EXPECT_TRUE(SendMessage(made, TVM_ENDEDITLABELNOW, FALSE, 0));
    EXPECT_EQ(textOf(made, fVegetable), "root");

    // Deleting the item being edited cancels the edit first.
    notes();
    SendMessage(made, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(fLeek));
    // The editor is still open here. The edit has to end while leek exists, so its cancelled end
    // comes before the deletion. The accepting answer set above changes nothing, as no text is
    // offered.
    SendMessage(made, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(fLeek));
    EXPECT_EQ(notes(), "TVN_BEGINLABELEDIT leek \"leek\"\nTVN_ENDLABELEDIT leek (cancelled)\nTVN_DELETEITEM old leek\n");
}

TEST_F(Trees, TheRowsShownFollowTheSelectionAndTheScrollBar)
{
    // Twelve items are more than a height of 100 can show, which gives the scroll bar its range.
    HWND made = tree(TVS_HASBUTTONS | TVS_LINESATROOT | WS_VSCROLL, 200, 100);
    std::vector<HTREEITEM> items;
    for (const char* name : { "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l" })
        items.push_back(add(made, TVI_ROOT, name));
    int page = int(SendMessage(made, TVM_GETVISIBLECOUNT, 0, 0));
    int height = int(SendMessage(made, TVM_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(page, 1);
    // The division drops a partly shown row: with rows 16 high, 100 / 16 would make a page of 6.
    EXPECT_EQ(page, 100 / height) << "whole rows only";
    EXPECT_EQ(next(made, TVGN_FIRSTVISIBLE), items[0]);

    key(made, VK_END);
    EXPECT_EQ(next(made, TVGN_CARET), items.back());
    // The last page starts at 12 less the page, so a page of 6 would have items[6] at the top.
    EXPECT_EQ(next(made, TVGN_FIRSTVISIBLE), items[items.size() - std::size_t(page)])
        << "the selected row is brought into view at the bottom";
    RECT last = rectOf(made, items.back());
    EXPECT_LE(last.bottom, 100);
    // The point is taken from the scrolled rectangle, so this also shows that rectangles and hit
    // test agree after scrolling.
    TVHITTESTINFO info { { last.left + 2, last.top + 2 }, 0, nullptr };
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessage(made, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info))),
              items.back()) << "the hit test counts the scrolled rows";

    SendMessage(made, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(next(made, TVGN_FIRSTVISIBLE), items[0]);
    SendMessage(made, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(next(made, TVGN_FIRSTVISIBLE), items[1]);
    SendMessage(made, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(next(made, TVGN_FIRSTVISIBLE), items[items.size() - std::size_t(page)]) << "no scrolling past the end";
    SCROLLINFO bar { sizeof bar, SIF_ALL, 0, 0, 0, 0, 0 };
    ASSERT_TRUE(GetScrollInfo(made, SB_VERT, &bar));
    // The range runs from 0 to 11, both included. The highest position is nMax - nPage + 1, which
    // is the 12 less the page checked below.
    EXPECT_EQ(bar.nMax, int(items.size()) - 1);
    EXPECT_EQ(bar.nPage, UINT(page));
    EXPECT_EQ(bar.nPos, int(items.size()) - page);

    // Selecting with TVGN_FIRSTVISIBLE scrolls the item to the top and is no change of the
    // selection.
    EXPECT_TRUE(SendMessage(made, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(items[2])));
    EXPECT_EQ(next(made, TVGN_FIRSTVISIBLE), items[2]);
    // The item lies above the rows shown, so the tree has to scroll up until it is the first one.
    EXPECT_TRUE(SendMessage(made, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(items[0])));
    EXPECT_EQ(next(made, TVGN_FIRSTVISIBLE), items[0]);
}
