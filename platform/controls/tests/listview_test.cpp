// The list view: items and columns with their indexes checked and their
// texts bounded, the state changes told with their old and new states, the
// clicks, the marquee the parent may refuse, in-place label editing in narrow
// and wide form, the header's resize, owner-drawn and custom-drawn items,
// and the look of a report and an icon view.
#include "controltest.hpp"

#include <platform/commctrl.hpp>
#include <platform/ole.hpp>

#include <cstring>
#include <functional>
#include <map>

namespace {

// Turns a notification code into the name written in the log. A code left out here still gets
// logged, as a bare number, but a code that the last test destroys on must be present, because
// that test's failure message looks it up with at(), which throws on a missing key.
const std::map<UINT, const char*> kCodes = {
    { LVN_ITEMCHANGING, "LVN_ITEMCHANGING" },
    { LVN_ITEMCHANGED, "LVN_ITEMCHANGED" },
    { LVN_INSERTITEM, "LVN_INSERTITEM" },
    { LVN_DELETEITEM, "LVN_DELETEITEM" },
    { LVN_DELETEALLITEMS, "LVN_DELETEALLITEMS" },
    { LVN_BEGINLABELEDITA, "LVN_BEGINLABELEDITA" },
    { LVN_ENDLABELEDITA, "LVN_ENDLABELEDITA" },
    { LVN_BEGINLABELEDITW, "LVN_BEGINLABELEDITW" },
    { LVN_ENDLABELEDITW, "LVN_ENDLABELEDITW" },
    { LVN_COLUMNCLICK, "LVN_COLUMNCLICK" },
    { LVN_BEGINDRAG, "LVN_BEGINDRAG" },
    { LVN_MARQUEEBEGIN, "LVN_MARQUEEBEGIN" },
    { LVN_KEYDOWN, "LVN_KEYDOWN" },
    { NM_CLICK, "NM_CLICK" },
    { NM_RCLICK, "NM_RCLICK" },
    { NM_DBLCLK, "NM_DBLCLK" },
    { NM_CUSTOMDRAW, "NM_CUSTOMDRAW" },
    { NM_SETFOCUS, "NM_SETFOCUS" },
    { NM_KILLFOCUS, "NM_KILLFOCUS" },
    { HDN_ITEMCHANGINGW, "HDN_ITEMCHANGINGW" },
    { HDN_ITEMCHANGEDW, "HDN_ITEMCHANGEDW" },
    { HDN_BEGINTRACKW, "HDN_BEGINTRACKW" },
    { HDN_TRACKW, "HDN_TRACKW" },
    { HDN_ENDTRACKW, "HDN_ENDTRACKW" },
    { HDN_ITEMCLICKW, "HDN_ITEMCLICKW" },
};

// Shortens an item state to letters for the log and the golden files: selected and focused
// together give "SF", neither gives "-". Other bits, such as a state image index, are dropped, so
// a change to those alone reads "- -> -".
std::string stateText(UINT state)
{
    std::string text;
    if (state & LVIS_SELECTED)
        text += "S";
    if (state & LVIS_FOCUSED)
        text += "F";
    return text.empty() ? "-" : text;
}

// The whole stage value is compared, not single bits, because the item stages are the CDDS_ITEM
// bit combined with a plain stage. A combination not listed, such as a sub-item stage, comes out
// as its number.
std::string stageText(DWORD stage)
{
    switch (stage) {
    case CDDS_PREPAINT:
        return "CDDS_PREPAINT";
    case CDDS_POSTPAINT:
        return "CDDS_POSTPAINT";
    case CDDS_ITEMPREPAINT:
        return "CDDS_ITEMPREPAINT";
    case CDDS_ITEMPOSTPAINT:
        return "CDDS_ITEMPOSTPAINT";
    default:
        return "stage " + std::to_string(stage);
    }
}

// Fixture whose parent window is scripted. A test sets fAnswers, fFormat, fDrawAnswer or
// fDestroyOn before it acts on a list, the lambda installed in SetUp answers and appends one line
// per notification to fNotes, and the test then compares those lines or drains them with notes().
class ListViews : public ControlTest {
protected:
    // The parent answers WM_NOTIFYFORMAT with fFormat, writes down the
    // notifications it hears (custom drawing only when fDrawLog is set) and
    // answers each code as fAnswers says.
    void SetUp() override
    {
        ControlTest::SetUp();
        // An empty optional says that this function has no answer for the message, while a value
        // is the parent's result. The lambda captures this, so changes a test makes to the fields
        // take effect from the next message on.
        fParentAnswer = [this](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            // A control asks for the format when it is created, so fFormat has to be set before
            // the list is made.
            if (message == WM_NOTIFYFORMAT)
                return fFormat;
            if (message != WM_NOTIFY)
                return std::nullopt;
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            auto name = kCodes.find(header->code);
            // Notification codes are small negative numbers kept in an unsigned type. The cast to
            // int brings the sign back, so a code stored as 0u - 100 is logged as -100 and not as
            // a value above four billion.
            std::string line = name == kCodes.end() ? "code " + std::to_string(int(header->code)) : name->second;
            // Codes without a scripted answer get 0, which lets a change, a marquee or a label
            // edit go ahead but turns down the text of a finished edit. The count() test keeps
            // operator[] from adding entries to the map.
            LRESULT answer = fAnswers.count(header->code) ? fAnswers[header->code] : 0;
            switch (header->code) {
            // A first click on an item could read "LVN_ITEMCHANGED 0 - -> SF": the item, its old
            // state, then its new one.
            case LVN_ITEMCHANGING:
            case LVN_ITEMCHANGED: {
                auto* note = reinterpret_cast<NMLISTVIEW*>(lParam);
                line += " " + std::to_string(note->iItem) + " " + stateText(note->uOldState) + " -> "
                    + stateText(note->uNewState);
                break;
            }
            case LVN_COLUMNCLICK:
            case LVN_DELETEALLITEMS:
            case LVN_DELETEITEM:
            case LVN_INSERTITEM:
            case LVN_BEGINDRAG: {
                auto* note = reinterpret_cast<NMLISTVIEW*>(lParam);
                line += " " + std::to_string(note->iItem) + " " + std::to_string(note->iSubItem);
                break;
            }
            case NM_CLICK:
            case NM_RCLICK:
            case NM_DBLCLK: {
                auto* note = reinterpret_cast<NMITEMACTIVATE*>(lParam);
                line += " " + std::to_string(note->iItem) + " " + std::to_string(note->iSubItem);
                break;
            }
            // A null text marks an edit that was given up. Otherwise the line carries the text and
            // the size of the buffer it came in, which is how the tests check the bound told to
            // the parent.
            case LVN_BEGINLABELEDITA:
            case LVN_ENDLABELEDITA: {
                auto* note = reinterpret_cast<NMLVDISPINFOA*>(lParam);
                line += " " + std::to_string(note->item.iItem) + " "
                    + (note->item.pszText ? "\"" + std::string(note->item.pszText) + "\" of "
                                                + std::to_string(note->item.cchTextMax)
                                          : std::string("cancelled"));
                // Asked from inside the notification, while the LVM_EDITLABELA that caused it is
                // still running, to show that the edit control already exists at that moment.
                if (header->code == LVN_BEGINLABELEDITA)
                    fEditSeen = reinterpret_cast<HWND>(SendMessage(header->hwndFrom, LVM_GETEDITCONTROL, 0, 0));
                break;
            }
            // The wide forms are converted to narrow text so that the log stays one kind of
            // string. The buffer size is not written here, unlike in the narrow forms.
            case LVN_BEGINLABELEDITW:
            case LVN_ENDLABELEDITW: {
                auto* note = reinterpret_cast<NMLVDISPINFOW*>(lParam);
                line += " " + std::to_string(note->item.iItem) + " "
                    + (note->item.pszText ? "\"" + twAnsiFromWide(note->item.pszText) + "\""
                                          : std::string("cancelled"));
                break;
            }
            case NM_CUSTOMDRAW: {
                auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
                // Leaves before the line is stored, so paints that happen during other tests do
                // not disturb their expected logs.
                if (!fDrawLog)
                    return 0;
                line += " " + stageText(draw->nmcd.dwDrawStage);
                // dwItemSpec is written for the item stages only, which are told apart by the
                // CDDS_ITEM bit; the stages of the whole control get no number.
                if (draw->nmcd.dwDrawStage & CDDS_ITEM)
                    line += " " + std::to_string(draw->nmcd.dwItemSpec);
                // The answer to the pre-paint of the whole control decides whether item stages
                // follow at all. Item 1 is answered with CDRF_SKIPDEFAULT, so a single run covers
                // items drawn by default and one that is skipped.
                if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
                    answer = fDrawAnswer;
                else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && draw->nmcd.dwItemSpec == 1)
                    answer = CDRF_SKIPDEFAULT;
                break;
            }
            case HDN_BEGINTRACKW:
            case HDN_TRACKW:
            case HDN_ENDTRACKW:
            case HDN_ITEMCLICKW:
            case HDN_ITEMCHANGINGW:
            case HDN_ITEMCHANGEDW: {
                auto* note = reinterpret_cast<NMHEADERW*>(lParam);
                line += " " + std::to_string(note->iItem);
                // cxy has a meaning only when the mask names HDI_WIDTH, and pitem may be null, as
                // for a plain click on a header item. Both are tested before the width is read.
                if (note->pitem && (note->pitem->mask & HDI_WIDTH))
                    line += " width " + std::to_string(note->pitem->cxy);
                break;
            }
            default:
                break;
            }
            // The line is stored before the window may be destroyed, so the fatal notification is
            // in the log as well. After DestroyWindow nothing more is read through lParam; the
            // result is a local value.
            fNotes.push_back(line);
            if (header->code == fDestroyOn)
                DestroyWindow(header->hwndFrom);
            return answer;
        };
    }

    // A report of three rows ("alpha", "beta", "gamma") and two columns.
    HWND report(DWORD style = 0)
    {
        HWND list = control(WC_LISTVIEW, nullptr, LVS_REPORT | style, 0, 0, 300, 200);
        column(list, 0, "Name", 100);
        column(list, 1, "Size", 60);
        for (const char* name : { "alpha", "beta", "gamma" })
            item(list, 99, name);
        for (int i = 0; i < 3; ++i)
            subItem(list, i, 1, std::to_string(10 * (i + 1)));
        fNotes.clear();
        return list;
    }

    // The index travels in wParam. The cast is needed because the structure is shared with the
    // calls that write a text back and so has a non-const pointer.
    static void column(HWND list, int index, const char* caption, int width)
    {
        LVCOLUMNA column {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<LPSTR>(caption);
        column.cx = width;
        SendMessage(list, LVM_INSERTCOLUMNA, WPARAM(index), reinterpret_cast<LPARAM>(&column));
    }

    // The index travels in iItem and wParam stays 0. The result is the index the item really got,
    // which differs from the one asked for when it is past the end or the list sorts, or -1 on
    // failure.
    static int item(HWND list, int index, const char* text, int image = -1)
    {
        LVITEMA item {};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = index;
        item.pszText = const_cast<LPSTR>(text);
        item.iImage = image;
        return int(SendMessage(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    }

    // Uses LVM_SETITEMA because a sub-item is never inserted by itself; its row and column must
    // exist already. The text pointer has to hold only for the length of the call, so a temporary
    // string may be passed.
    static BOOL subItem(HWND list, int index, int sub, const std::string& text)
    {
        LVITEMA item {};
        item.mask = LVIF_TEXT;
        item.iItem = index;
        item.iSubItem = sub;
        item.pszText = const_cast<LPSTR>(text.c_str());
        return BOOL(SendMessage(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    }

    // Reads through 64 bytes, so at most 63 characters come back; a longer text has to be read
    // with a larger buffer. The buffer starts zeroed, so a call that writes nothing yields an
    // empty string.
    static std::string textOf(HWND list, int index, int sub = 0)
    {
        char buffer[64] = {};
        LVITEMA item {};
        item.iSubItem = sub;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        SendMessage(list, LVM_GETITEMTEXTA, WPARAM(index), reinterpret_cast<LPARAM>(&item));
        return buffer;
    }

    // lParam is a mask, so bits other than selected and focused are left out of the result and 0
    // means the item has neither.
    static UINT state(HWND list, int index)
    {
        return UINT(SendMessage(list, LVM_GETITEMSTATE, WPARAM(index), LVIS_SELECTED | LVIS_FOCUSED));
    }

    // The middle of an item's label.
    static POINT labelOf(HWND list, int index)
    {
        RECT rect {};
        // The left member carries the wanted part into the call and is overwritten with a
        // coordinate on return.
        rect.left = LVIR_LABEL;
        SendMessage(list, LVM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&rect));
        return POINT { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
    }

    // Sends the press and the release straight to the list at the same point, so both have been
    // handled, and their notifications logged, by the time this returns. With no movement between
    // them the pair cannot turn into a drag.
    void click(HWND list, POINT at, bool right = false)
    {
        SendMessage(list, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON,
                    MAKELPARAM(at.x, at.y));
        SendMessage(list, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }

    // The key is injected as input, not passed as a flag in the click, and pump() lets it be
    // processed before the next click is sent. Each call with true needs one with false, or later
    // clicks would still count as control-clicks.
    void holdControl(bool down)
    {
        twInjectKey(VK_CONTROL, down);
        pump();
    }

    // Returns the lines logged since the last call or clear and empties the log, so successive
    // calls split it into separate steps.
    std::string notes()
    {
        std::string text;
        for (const std::string& line : fNotes)
            text += line + "\n";
        fNotes.clear();
        return text;
    }

    LRESULT fFormat { NFR_ANSI };
    std::map<UINT, LRESULT> fAnswers;
    std::vector<std::string> fNotes;
    bool fDrawLog { false };
    LRESULT fDrawAnswer { CDRF_NOTIFYITEMDRAW };
    HWND fEditSeen { nullptr };
    // With 0 no code of the table matches and the list is left alive.
    UINT fDestroyOn { 0 };
};

} // namespace

TEST_F(ListViews, ItemsAndSubItemsWithTheirIndexesChecked)
{
    HWND list = report();
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 3) << "an index past the end appends";
    EXPECT_EQ(textOf(list, 2), "gamma");
    EXPECT_EQ(textOf(list, 1, 1), "20");

    // Four bytes hold three characters and the terminator, so "alpha" must come back as "alp".
    char small[4];
    LVITEMA read {};
    read.mask = LVIF_TEXT;
    read.iItem = 0;
    read.pszText = small;
    read.cchTextMax = sizeof small;
    ASSERT_TRUE(SendMessage(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read)));
    EXPECT_STREQ(small, "alp") << "the text is bounded by the caller's buffer";
    read.cchTextMax = 0;
    // The marks show whether a size of zero is respected: even a lone terminator written to the
    // buffer would replace the first one.
    std::memset(small, '#', sizeof small);
    SendMessage(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(small[0], '#') << "a buffer of no size is left alone";

    struct Bad {
        const char* what;
        int item;
        int sub;
    };
    // With three rows and two columns, the valid indexes are 0 to 2 and 0 to 1. The values tried
    // are those just outside each end, so a comparison that is off by one fails here.
    for (Bad bad : { Bad { "negative item", -1, 0 }, Bad { "item past the end", 3, 0 },
                     Bad { "negative sub-item", 0, -1 }, Bad { "sub-item without a column", 0, 2 } }) {
        LVITEMA item {};
        item.mask = LVIF_TEXT;
        item.iItem = bad.item;
        item.iSubItem = bad.sub;
        item.pszText = small;
        item.cchTextMax = sizeof small;
        EXPECT_FALSE(SendMessage(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item))) << bad.what;
        EXPECT_FALSE(SendMessage(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) << bad.what;
        EXPECT_EQ(SendMessage(list, LVM_GETITEMTEXTA, WPARAM(bad.item), reinterpret_cast<LPARAM>(&item)), 0)
            << bad.what;
        // On the way in, left holds the part wanted and top the sub-item; the item goes in wParam.
        RECT rect { LVIR_LABEL, bad.sub, 0, 0 };
        EXPECT_FALSE(SendMessage(list, LVM_GETSUBITEMRECT, WPARAM(bad.item), reinterpret_cast<LPARAM>(&rect)))
            << bad.what;
    }
    LVITEMA sub {};
    sub.iSubItem = 1;
    EXPECT_EQ(SendMessage(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&sub)), -1)
        << "items are inserted as sub-item 0";
    EXPECT_FALSE(SendMessage(list, LVM_DELETEITEM, 3, 0));
    EXPECT_FALSE(SendMessage(list, LVM_SETITEMSTATE, 7, reinterpret_cast<LPARAM>(&sub)));

    // A column inserted in the middle moves the sub-items after it along.
    column(list, 1, "Kind", 50);
    // Before the insertion "10" was sub-item 1 of the first row. The new column takes that place
    // with an empty text and "10" becomes sub-item 2; deleting the column further down brings it
    // back to 1.
    EXPECT_EQ(textOf(list, 0, 1), "");
    EXPECT_EQ(textOf(list, 0, 2), "10");
    auto header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
    EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 3) << "the header shows the columns";
    char caption[3];
    LVCOLUMNA column {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = caption;
    column.cchTextMax = sizeof caption;
    ASSERT_TRUE(SendMessage(list, LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&column)));
    EXPECT_STREQ(caption, "Ki");
    EXPECT_EQ(column.cx, 50);
    // There are three columns by now, so 3 is the first index out of range.
    EXPECT_FALSE(SendMessage(list, LVM_GETCOLUMNA, 3, reinterpret_cast<LPARAM>(&column)));
    ASSERT_TRUE(SendMessage(list, LVM_DELETECOLUMN, 1, 0));
    EXPECT_EQ(textOf(list, 0, 1), "10");

    fNotes.clear();
    SendMessage(list, LVM_DELETEITEM, 1, 0);
    EXPECT_EQ(textOf(list, 1), "gamma");
    SendMessage(list, LVM_DELETEALLITEMS, 0, 0);
    // Clearing the list tells the parent once for the whole, with item -1, and then once for each
    // of the two rows left, from the last to the first. In that order the index in each line is
    // still valid for the rows remaining.
    EXPECT_EQ(fNotes, (std::vector<std::string> { "LVN_DELETEITEM 1 0", "LVN_DELETEALLITEMS -1 0",
                                                  "LVN_DELETEITEM 1 0", "LVN_DELETEITEM 0 0" }));
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListViews, SortedStylesPlaceNewItemsAndTheSortIsTheCallers)
{
    HWND list = control(WC_LISTVIEW, nullptr, LVS_REPORT | LVS_SORTASCENDING, 0, 0, 300, 200);
    column(list, 0, "Name", 100);
    // Each name is inserted at index 0, which without the sorted style would leave them in reverse
    // order.
    for (const char* name : { "delta", "Alpha", "charlie", "bravo" })
        item(list, 0, name);
    EXPECT_EQ(textOf(list, 0) + " " + textOf(list, 1) + " " + textOf(list, 2) + " " + textOf(list, 3),
              "Alpha bravo charlie delta");
    // LVM_SORTITEMS hands the comparison the lParam of two items, not their indexes or texts.
    // Numbering the sorted rows 0 to 3 gives it something to compare.
    for (int i = 0; i < 4; ++i) {
        LVITEMA data {};
        data.mask = LVIF_PARAM;
        data.iItem = i;
        data.lParam = i;
        SendMessage(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&data));
    }
    // b - a puts the largest lParam first, so "delta", numbered 3, ends up on top. A lambda
    // without captures is needed here for the conversion to a plain function pointer.
    PFNLVCOMPARE backwards = [](LPARAM a, LPARAM b, LPARAM) { return int(b - a); };
    ASSERT_TRUE(SendMessage(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(backwards)));
    EXPECT_EQ(textOf(list, 0), "delta");
}

TEST_F(ListViews, ClicksTellEachStateChangeWithTheOldAndTheNewState)
{
    HWND list = report();
    std::string text;
    // Run after each action: it takes the lines logged so far under a heading, so the golden file
    // shows which action caused which changes.
    auto step = [&](const char* what) { text += std::string("-- ") + what + "\n" + notes(); };
    click(list, labelOf(list, 0));
    step("click alpha");
    holdControl(true);
    click(list, labelOf(list, 2));
    holdControl(false);
    // Holding Control also reaches the list as a key press. Those lines are removed so that the
    // golden text holds just what the click did.
    fNotes.erase(std::remove_if(fNotes.begin(), fNotes.end(),
                                [](const std::string& line) { return line.rfind("LVN_KEYDOWN", 0) == 0; }),
                 fNotes.end());
    step("control-click gamma");
    click(list, labelOf(list, 1));
    step("click beta");
    click(list, labelOf(list, 2), true);
    step("right-click gamma");
    POINT below { 50, 180 };
    click(list, below);
    step("click below the items");
    // TRUE to LVN_ITEMCHANGING forbids the change. It is cleared again before the single-selection
    // part, whose two selections would otherwise be refused too.
    fAnswers[LVN_ITEMCHANGING] = TRUE;
    click(list, labelOf(list, 0));
    step("click alpha, the change refused");
    EXPECT_EQ(state(list, 0), 0u) << "a refused change is not made";
    expectGoldenIn(TW_CONTROLS_DATA_DIR, "listview_itemchanged.txt", text);

    // Single selection keeps one selected item.
    fAnswers.clear();
    HWND single = report(LVS_SINGLESEL);
    LVITEMA both {};
    // Only bits present in stateMask are changed, so the same bit is needed in both members to
    // switch it on.
    both.state = both.stateMask = LVIS_SELECTED;
    SendMessage(single, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&both));
    SendMessage(single, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&both));
    EXPECT_EQ(SendMessage(single, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    // Starting from -1 searches from the first item on. Finding item 2 first shows that selecting
    // it took the selection off item 0.
    EXPECT_EQ(SendMessage(single, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), 2);
}

TEST_F(ListViews, HitsAndRectanglesOfSubItems)
{
    HWND list = report(LVS_NOSORTHEADER);
    HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
    RECT headerRect {};
    GetClientRect(header, &headerRect);
    // The client rectangle starts at 0, so its bottom is the header's height and the y at which
    // the first row begins.
    int top = headerRect.bottom;
    ASSERT_GT(top, 0) << "a report shows its header";
    RECT rect { LVIR_BOUNDS, 1, 0, 0 };
    ASSERT_TRUE(SendMessage(list, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&rect)));
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.right, 160);
    int height = rect.bottom - rect.top;
    EXPECT_EQ(rect.top, top + height);
    RECT whole { LVIR_BOUNDS, 0, 0, 0 };
    SendMessage(list, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&whole));
    EXPECT_EQ(whole.right, 160) << "sub-item 0's bounds are the row's";
    struct Hit {
        int x;
        int y;
        int item;
        int sub;
    };
    // The points lie in column 0 of row 0, in column 1 of row 1, to the right of the last column,
    // which ends at 160, and below the third row. A miss gives -1 for the item and for the
    // sub-item.
    for (Hit hit : { Hit { 20, top + 1, 0, 0 }, Hit { 120, top + height + 1, 1, 1 }, Hit { 250, top + 1, -1, -1 },
                     Hit { 20, top + 3 * height + 2, -1, -1 } }) {
        LVHITTESTINFO info { POINT { hit.x, hit.y }, 0, 0, 0 };
        EXPECT_EQ(SendMessage(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info)), hit.item)
            << hit.x << "," << hit.y;
        EXPECT_EQ(info.iSubItem, hit.sub) << hit.x << "," << hit.y;
    }
}

TEST_F(ListViews, TheHeadersResizeIsTheColumnsAndItsCodesAreWide)
{
    HWND list = report();
    HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
    // NF_REQUERY makes the header ask its parent, here the list view, for the format once more and
    // return the answer. It is wide even though the list's own parent answers NFR_ANSI in this
    // test.
    EXPECT_EQ(SendMessage(header, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(list), NF_REQUERY), NFR_UNICODE)
        << "the list view takes its header's notifications wide";
    // x 100 is the divider at the right end of column 0. Dragging it to 140 adds 40 to the width
    // of 100; the release counts, not the last move at 130.
    press(header, 100, 5);
    move(header, 130, 5);
    release(header, 140, 5);
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 140);
    // After the resize column 1 spans 140 to 200, so 160 is clear of both dividers and this is a
    // click on the header item, not a second resize.
    press(header, 160, 5);
    release(header, 160, 5);
    expectGoldenIn(TW_CONTROLS_DATA_DIR, "listview_header_resize.txt", notes());
}

TEST_F(ListViews, AMarqueeTheParentMayRefuse)
{
    for (LRESULT refuse : { FALSE, TRUE }) {
        // Set before the list is made and replaced on the second round, so the same drag runs once
        // allowed and once refused.
        fAnswers[LVN_MARQUEEBEGIN] = refuse;
        HWND list = control(WC_LISTVIEW, nullptr, LVS_SMALLICON, 0, 0, 380, 200);
        for (const char* name : { "one", "two", "three" })
            item(list, 99, name);
        // From below the items up and left over the second and third.
        press(list, 290, 190);
        // The rectangle runs from x 150 to 290 and y 5 to 190. It touches "two" and "three" but
        // not "one", hence a count of 2 when the marquee is allowed.
        move(list, 150, 5);
        release(list, 150, 5);
        EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), refuse ? 0 : 2) << "refused " << refuse;
        DestroyWindow(list);
    }
    fAnswers.clear();
    HWND single = control(WC_LISTVIEW, nullptr, LVS_SMALLICON | LVS_SINGLESEL, 0, 0, 300, 200);
    item(single, 0, "one");
    fNotes.clear();
    press(single, 290, 190);
    release(single, 290, 190);
    // The code has no case of its own in the parent's answer, so its line is the bare name and can
    // be compared whole.
    EXPECT_EQ(std::count(fNotes.begin(), fNotes.end(), "LVN_MARQUEEBEGIN"), 0) << "no marquee in a single selection";
}

TEST_F(ListViews, DraggingAnItemBeginsADrag)
{
    HWND list = report();
    POINT at = labelOf(list, 1);
    press(list, at.x, at.y);
    // The move must be longer than the few pixels a shaky click may cover, or the press and
    // release would count as a click.
    move(list, at.x + 20, at.y + 20);
    release(list, at.x + 20, at.y + 20);
    EXPECT_NE(std::find(fNotes.begin(), fNotes.end(), "LVN_BEGINDRAG 1 0"), fNotes.end());
    EXPECT_EQ(std::count_if(fNotes.begin(), fNotes.end(),
                            [](const std::string& line) { return line.rfind("NM_CLICK", 0) == 0; }),
              0)
        << "a drag is no click";
}

TEST_F(ListViews, LabelsAreEditedInPlace)
{
    HWND list = report(LVS_EDITLABELS);
    auto edit = reinterpret_cast<HWND>(SendMessage(list, LVM_EDITLABELA, 1, 0));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(fEditSeen, edit) << "the edit is there while the parent is asked";
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(list, LVM_GETEDITCONTROL, 0, 0)), edit);
    char className[16] = {};
    GetClassName(edit, className, sizeof className);
    EXPECT_STREQ(className, "Edit");
    // LVN_ENDLABELEDITA is still answered with 0 here, so Return closes the edit and reports
    // "bravo" but the item keeps its old text.
    SetWindowText(edit, "bravo");
    key(edit, VK_RETURN);
    EXPECT_EQ(SendMessage(list, LVM_GETEDITCONTROL, 0, 0), 0);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(textOf(list, 1), "beta") << "the parent did not take the text";

    fAnswers[LVN_ENDLABELEDITA] = TRUE;
    edit = reinterpret_cast<HWND>(SendMessage(list, LVM_EDITLABELA, 1, 0));
    // SetWindowText is not held back by an edit's limit on typing, so the committed label has to
    // be cut as well. The expected log line consists of x alone, so the typed y must not get in
    // either.
    std::string longText(400, 'x');
    SetWindowText(edit, longText.c_str());
    SendMessage(edit, WM_CHAR, 'y', 1);
    key(edit, VK_RETURN);
    EXPECT_EQ(textOf(list, 1).size(), 63u) << "read back through a 64-byte buffer";
    char whole[512] = {};
    LVITEMA read {};
    read.pszText = whole;
    // Larger than the label bound, so the length measured is the label's own and not that of the
    // reading buffer.
    read.cchTextMax = sizeof whole;
    SendMessage(list, LVM_GETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(std::strlen(whole), std::size_t(TW_LISTVIEW_LABEL_MAX - 1)) << "a label is bounded";

    // The parent would still accept a text here, so "alpha" staying in place comes from Escape
    // alone, which reports a null text.
    edit = reinterpret_cast<HWND>(SendMessage(list, LVM_EDITLABELA, 0, 0));
    SetWindowText(edit, "changed");
    key(edit, VK_ESCAPE);
    EXPECT_EQ(textOf(list, 0), "alpha") << "Escape cancels";

    // TRUE to the begin code refuses, while TRUE to the end code accepts. The answer is erased
    // again below, as the edit started by clicking would be refused too.
    fAnswers[LVN_BEGINLABELEDITA] = TRUE;
    EXPECT_EQ(SendMessage(list, LVM_EDITLABELA, 2, 0), 0) << "the parent refused the edit";
    EXPECT_EQ(SendMessage(list, LVM_GETEDITCONTROL, 0, 0), 0);
    EXPECT_EQ(SendMessage(list, LVM_EDITLABELA, 3, 0), 0) << "no item 3";
    fAnswers.erase(LVN_BEGINLABELEDITA);

    // A second click on the selected item's label edits it; the focus
    // leaving the edit commits.
    click(list, labelOf(list, 2));
    // The clicks are sent as two plain presses, so the second is not a double-click. The first one
    // selects the item, and only a press on an item already selected opens the edit.
    click(list, labelOf(list, 2));
    edit = reinterpret_cast<HWND>(SendMessage(list, LVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    SetWindowText(edit, "golf");
    SetFocus(fParent);
    EXPECT_EQ(textOf(list, 2), "golf");

    std::vector<std::string> edits;
    // The log also holds clicks and state changes; only the label lines matter here.
    for (const std::string& line : fNotes) {
        if (line.find("LABELEDIT") != std::string::npos)
            edits.push_back(line);
    }
    // Item 2 begins twice and ends once: the first begin was refused, so no end follows it. The
    // request for item 3 leaves no line at all, since the parent is not asked about an item that
    // does not exist.
    const std::vector<std::string> expected {
        "LVN_BEGINLABELEDITA 1 \"beta\" of 260",
        "LVN_ENDLABELEDITA 1 \"bravo\" of 260",
        "LVN_BEGINLABELEDITA 1 \"beta\" of 260",
        "LVN_ENDLABELEDITA 1 \"" + std::string(TW_LISTVIEW_LABEL_MAX - 1, 'x') + "\" of 260",
        "LVN_BEGINLABELEDITA 0 \"alpha\" of 260",
        "LVN_ENDLABELEDITA 0 cancelled",
        "LVN_BEGINLABELEDITA 2 \"gamma\" of 260",
        "LVN_BEGINLABELEDITA 2 \"gamma\" of 260",
        "LVN_ENDLABELEDITA 2 \"golf\" of 260",
    };
    EXPECT_EQ(edits, expected);
}

TEST_F(ListViews, AWideParentHearsTheWideLabelCodes)
{
    // Must come before report(), since the list asks for the format as it is created. From then on
    // the parent hears the wide codes even for an edit started by the narrow message, so the
    // answer is stored under LVN_ENDLABELEDITW.
    fFormat = NFR_UNICODE;
    fAnswers[LVN_ENDLABELEDITW] = TRUE;
    HWND list = report(LVS_EDITLABELS);
    auto edit = reinterpret_cast<HWND>(SendMessage(list, LVM_EDITLABELA, 0, 0));
    ASSERT_NE(edit, nullptr);
    SetWindowText(edit, "omega");
    key(edit, VK_RETURN);
    EXPECT_EQ(textOf(list, 0), "omega");
    std::erase_if(fNotes, [](const std::string& line) { return line.find("LABELEDIT") == std::string::npos; });
    EXPECT_EQ(fNotes, (std::vector<std::string> { "LVN_BEGINLABELEDITW 0 \"alpha\"", "LVN_ENDLABELEDITW 0 \"omega\"" }));
}

TEST_F(ListViews, CustomDrawStagesOfTheIconViews)
{
    fDrawLog = true;
    std::string text;
    for (LRESULT answer : { CDRF_DODEFAULT, CDRF_NOTIFYITEMDRAW, CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT }) {
        fDrawAnswer = answer;
        HWND list = control(WC_LISTVIEW, nullptr, LVS_ICON, 0, 0, 300, 200);
        for (const char* name : { "one", "two", "three" })
            item(list, 99, name);
        fNotes.clear();
        // Paints at once instead of waiting for the message queue, so the stages are in the log
        // when notes() drains it. Clearing just before keeps the insertions out.
        UpdateWindow(list);
        text += "-- pre-paint answered " + std::to_string(answer) + "\n" + notes();
        DestroyWindow(list);
    }
    expectGoldenIn(TW_CONTROLS_DATA_DIR, "listview_customdraw.txt", text);
}

TEST_F(ListViews, AnOwnerDrawnReportAsksForEachRow)
{
    // Set ahead of the creation because the row height is asked for while the control is being
    // made; the check below finds the question already logged, before a single item exists.
    fMeasuredHeight = 24;
    HWND list = control(WC_LISTVIEW, nullptr, LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, 300, 200, 9);
    EXPECT_EQ(taken(), std::vector<std::string> { "measure 9 0" });
    column(list, 0, "Name", 100);
    item(list, 0, "one");
    item(list, 1, "two");
    LVITEMA selected {};
    selected.state = selected.stateMask = LVIS_SELECTED;
    SendMessage(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&selected));
    UpdateWindow(list);
    // Each row is drawn once although several changes came before the paint. The last number is 1
    // for the row that was selected.
    EXPECT_EQ(taken(), (std::vector<std::string> { "draw 0 1 0", "draw 1 1 1" }));
    RECT rect { LVIR_BOUNDS, 0, 0, 0 };
    SendMessage(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect.bottom - rect.top, 24) << "the row height the parent answered";
}


TEST_F(ListViews, LookOfAReportAndAnIconView)
{
    HWND report = control(WC_LISTVIEW, nullptr, LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0, 240, 100);
    SendMessage(report, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(imageSquares(16)));
    // The first set is the mask and the second the new bits. LVS_EX_CHECKBOXES is missing from the
    // mask, so it is ignored and no check boxes appear.
    ListView_SetExtendedListViewStyleEx(report, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT,
                                        LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    EXPECT_EQ(SendMessage(report, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT)
        << "only the bits of the mask change";
    column(report, 0, "Name", 100);
    column(report, 1, "Size", 60);
    LVCOLUMNA right {};
    // With only LVCF_FMT in the mask, the caption and the width given above stay as they are.
    right.mask = LVCF_FMT;
    right.fmt = LVCFMT_RIGHT;
    SendMessage(report, LVM_SETCOLUMNA, 1, reinterpret_cast<LPARAM>(&right));
    const char* names[] = { "alpha", "beta", "gamma" };
    for (int i = 0; i < 3; ++i) {
        item(report, i, names[i], i);
        subItem(report, i, 1, std::to_string(100 * (i + 1)));
    }
    LVITEMA selected {};
    selected.state = selected.stateMask = LVIS_SELECTED;
    SendMessage(report, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&selected));
    SendMessage(report, LVM_SETTEXTCOLOR, 0, RGB(0, 0, 128));
    // A state image (the second of the state list) left of the first item's image.
    SendMessage(report, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(imageSquares(16)));
    LVITEMA stateImage {};
    // State images count from 1, as 0 means none, and the macro shifts the index into its own bits
    // of the state. The mask names just those bits, so the item's selection and focus are not
    // touched.
    stateImage.state = INDEXTOSTATEIMAGEMASK(2);
    stateImage.stateMask = LVIS_STATEIMAGEMASK;
    SendMessage(report, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&stateImage));
    // Focused: the selection in the highlight colours; the icon view below
    // is not, and shows its selection in the face colour.
    SetFocus(report);
    expectWindowMatches(report, "listview-report");
    DestroyWindow(report);

    HWND icons = control(WC_LISTVIEW, nullptr, LVS_ICON | LVS_SHOWSELALWAYS, 0, 0, 240, 100);
    SendMessage(icons, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(imageSquares(32)));
    for (int i = 0; i < 3; ++i)
        item(icons, i, names[i], i);
    SendMessage(icons, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&selected));
    SendMessage(icons, LVM_SETBKCOLOR, 0, RGB(255, 255, 224));
    // CLR_NONE draws the labels without a background of their own, so the colour set on the line
    // above shows behind them.
    SendMessage(icons, LVM_SETTEXTBKCOLOR, 0, CLR_NONE);
    expectWindowMatches(icons, "listview-icons");
    // Without LVS_SHAREIMAGELISTS the lists go with the control.
    auto normal = reinterpret_cast<HIMAGELIST>(SendMessage(icons, LVM_GETIMAGELIST, LVSIL_NORMAL, 0));
    // The handle was fetched beforehand because the window cannot be asked for it once it is gone.
    // ImageList_Destroy then fails, as the list was already freed with the control.
    DestroyWindow(icons);
    EXPECT_FALSE(ImageList_Destroy(normal));
}

TEST_F(ListViews, AParentThatDestroysTheListWhileAskedIsSurvived)
{
    // Pairs a notification with an action that makes a list send it. The parent destroys the list
    // inside that notification, so the control must finish handling the message without its
    // window.
    struct Case {
        UINT code;
        std::function<void(HWND)> act;
    };
    const Case cases[] = {
        { LVN_ITEMCHANGING, [](HWND list) { LVITEMA on {}; on.state = on.stateMask = LVIS_SELECTED;
                                             SendMessage(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&on)); } },
        { LVN_BEGINLABELEDITA, [](HWND list) { SendMessage(list, LVM_EDITLABELA, 1, 0); } },
        { LVN_ENDLABELEDITA, [](HWND list) {
              // Opening the edit sends the begin code first, which does not match fDestroyOn in
              // this case; the list goes only when Return ends the edit, while the edit is still
              // handling its key.
              auto edit = reinterpret_cast<HWND>(SendMessage(list, LVM_EDITLABELA, 1, 0));
              SendMessage(edit, WM_KEYDOWN, VK_RETURN, 1); } },
        { LVN_DELETEITEM, [](HWND list) { SendMessage(list, LVM_DELETEITEM, 0, 0); } },
        { LVN_DELETEALLITEMS, [](HWND list) { SendMessage(list, LVM_DELETEALLITEMS, 0, 0); } },
    };
    for (const Case& c : cases) {
        fDestroyOn = c.code;
        HWND list = report(LVS_EDITLABELS);
        c.act(list);
        EXPECT_FALSE(IsWindow(list)) << kCodes.at(c.code);
    }
}
