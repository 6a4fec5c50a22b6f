// The header: its items and their bounded texts, layout and hit testing, the
// parent's refusal of a change, and a divider drag told in the narrow or the
// wide notifications as the parent's WM_NOTIFYFORMAT answer asks.
#include "controltest.hpp"

#include <platform/commctrl.hpp>
#include <platform/ole.hpp>

#include <map>

namespace {

// The narrow and the wide form of a notification are separate codes, so the name written down
// shows which form the header sent. A code that is not in the map is logged as "other" instead of
// being dropped.
const std::map<UINT, const char*> kCodes = {
    { HDN_ITEMCHANGINGA, "HDN_ITEMCHANGINGA" }, { HDN_ITEMCHANGEDA, "HDN_ITEMCHANGEDA" },
    { HDN_BEGINTRACKA, "HDN_BEGINTRACKA" },     { HDN_TRACKA, "HDN_TRACKA" },
    { HDN_ENDTRACKA, "HDN_ENDTRACKA" },         { HDN_ITEMCLICKA, "HDN_ITEMCLICKA" },
    { HDN_ITEMCHANGINGW, "HDN_ITEMCHANGINGW" }, { HDN_ITEMCHANGEDW, "HDN_ITEMCHANGEDW" },
    { HDN_BEGINTRACKW, "HDN_BEGINTRACKW" },     { HDN_TRACKW, "HDN_TRACKW" },
    { HDN_ENDTRACKW, "HDN_ENDTRACKW" },         { HDN_ITEMCLICKW, "HDN_ITEMCLICKW" },
};

// fFormat and fRefused steer the parent's answers and fNotes collects what it was told. The
// answering lambda reads them through this at the time of the call, so a test may change them
// between two messages.
class Headers : public ControlTest {
protected:
    // The parent answers WM_NOTIFYFORMAT with fFormat and writes down each
    // header notification: its code, item, and the width and text it carries.
    HWND header(DWORD style = HDS_BUTTONS)
    {
        // Set before the control is made, because a header asks its parent for the format while it
        // is being created.
        fParentAnswer = [this](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_NOTIFYFORMAT)
                return fFormat;
            if (message != WM_NOTIFY)
                return std::nullopt;
            // The narrow and wide structures differ only in the character type behind pitem, so
            // one cast serves to read the code, the item and the width of both.
            auto* note = reinterpret_cast<NMHEADERA*>(lParam);
            auto name = kCodes.find(note->hdr.code);
            std::string line = name == kCodes.end() ? "other" : name->second;
            line += " " + std::to_string(note->iItem);
            // These codes are unsigned values counting down from zero, so HDN_ITEMCHANGINGW is the
            // highest of the wide ones and HDN_TRACKW the lowest. The text pointer must be read by
            // this answer: the other way round a wide "Size" would end after its first letter.
            bool wide = note->hdr.code <= HDN_ITEMCHANGINGW && note->hdr.code >= HDN_TRACKW;
            // pitem can be null, and only the fields named in its mask hold a value, so both are
            // tested before a field is read.
            if (note->pitem && (note->pitem->mask & HDI_WIDTH))
                line += " width " + std::to_string(note->pitem->cxy);
            if (note->pitem && (note->pitem->mask & HDI_TEXT))
                line += " text " + (wide ? twAnsiFromWide(reinterpret_cast<HDITEMW*>(note->pitem)->pszText)
                                         : std::string(note->pitem->pszText));
            // Written down before the refusal is decided, so a refused notification still appears
            // in the notes.
            fNotes.push_back(line);
            if (note->hdr.code == fRefused)
                return 1;
            return 0;
        };
        HWND made = control(WC_HEADER, nullptr, style, 0, 0, 300, 20);
        // Three items of 80 pixels stand at 0 to 80, 80 to 160 and 160 to 240, which leaves 240 to
        // 300 of the control without an item. The tests' coordinates rest on these places.
        for (const char* caption : { "Name", "Size", "Kind" }) {
            HDITEMA item {};
            item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
            item.pszText = const_cast<LPSTR>(caption);
            item.cxy = 80;
            item.fmt = HDF_STRING;
            SendMessage(made, HDM_INSERTITEMA, 99, reinterpret_cast<LPARAM>(&item));
        }
        return made;
    }

    int width(HWND header, int index)
    {
        HDITEMA item {};
        item.mask = HDI_WIDTH;
        SendMessage(header, HDM_GETITEMA, WPARAM(index), reinterpret_cast<LPARAM>(&item));
        return item.cxy;
    }

    // Takes effect at the next header(), since the format is asked for at creation.
    LRESULT fFormat { NFR_ANSI };
    // Zero is no notification code, so nothing is refused until a test names one.
    UINT fRefused { 0 };
    std::vector<std::string> fNotes;
};

} // namespace

TEST_F(Headers, ItemsTheirTextsAndPlaces)
{
    HWND made = header();
    EXPECT_EQ(SendMessage(made, HDM_GETITEMCOUNT, 0, 0), 3) << "an index past the end appends";

    // Four bytes hold three characters and the terminator, so "Name" must come back as "Nam".
    char small[4];
    HDITEMA item {};
    item.mask = HDI_TEXT | HDI_WIDTH;
    item.pszText = small;
    item.cchTextMax = sizeof small;
    ASSERT_TRUE(SendMessage(made, HDM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(small, "Nam") << "the text is bounded by the caller's buffer";
    EXPECT_EQ(item.cxy, 80);
    // The items were inserted by the narrow message; reading one back by the wide message shows
    // that the text is converted.
    char16_t wide[8];
    HDITEMW wideItem {};
    wideItem.mask = HDI_TEXT;
    wideItem.pszText = wide;
    wideItem.cchTextMax = 8;
    ASSERT_TRUE(SendMessage(made, HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&wideItem)));
    EXPECT_EQ(twAnsiFromWide(wide), "Size");
    EXPECT_FALSE(SendMessage(made, HDM_GETITEMA, 3, reinterpret_cast<LPARAM>(&item))) << "no item 3";
    EXPECT_FALSE(SendMessage(made, HDM_GETITEMA, WPARAM(-1), reinterpret_cast<LPARAM>(&item)));
    EXPECT_FALSE(SendMessage(made, HDM_DELETEITEM, 3, 0));

    RECT rect {};
    ASSERT_TRUE(SendMessage(made, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect)));
    EXPECT_EQ(text(rect), text(RECT { 80, 0, 160, 20 }));
    struct Hit {
        int x;
        int item;
        UINT flags;
    };
    // The divider at 80 belongs to the item on its left: x = 82 lies inside item 1's rectangle,
    // yet it answers item 0. x = 290 is past the last item's end at 240 and answers -1.
    for (Hit hit : { Hit { 10, 0, HHT_ONHEADER }, Hit { 82, 0, HHT_ONDIVIDER }, Hit { 120, 1, HHT_ONHEADER },
                     Hit { 290, -1, HHT_NOWHERE } }) {
        HDHITTESTINFO info { POINT { hit.x, 5 }, 0, 0 };
        EXPECT_EQ(SendMessage(made, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), hit.item) << hit.x;
        EXPECT_EQ(info.flags, hit.flags) << hit.x;
    }

    // The layout takes the header's strip off the top of area and puts the header's own place in
    // placed, so area is both input and output.
    RECT area { 0, 0, 300, 200 };
    WINDOWPOS placed {};
    HDLAYOUT layout { &area, &placed };
    ASSERT_TRUE(SendMessage(made, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
    EXPECT_GT(placed.cy, 0);
    EXPECT_EQ(area.top, placed.cy) << "what is left below the header";

    EXPECT_TRUE(SendMessage(made, HDM_DELETEITEM, 0, 0));
    ASSERT_TRUE(SendMessage(made, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect)));
    EXPECT_EQ(rect.left, 0) << "Size moved into the first place";
}

TEST_F(Headers, TheParentMayRefuseAChange)
{
    HWND made = header();
    HDITEMA item {};
    item.mask = HDI_WIDTH;
    item.cxy = 50;
    // The refusal comes at the changing step, so the message answers FALSE, the width stays 80 and
    // no changed notification follows. That the notes hold exactly one line also shows that
    // inserting the items sent none.
    fRefused = HDN_ITEMCHANGINGA;
    EXPECT_FALSE(SendMessage(made, HDM_SETITEMA, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(width(made, 1), 80);
    EXPECT_EQ(fNotes, std::vector<std::string> { "HDN_ITEMCHANGINGA 1 width 50" });
    fRefused = 0;
    fNotes.clear();
    EXPECT_TRUE(SendMessage(made, HDM_SETITEMA, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(width(made, 1), 50);
    EXPECT_EQ(fNotes, (std::vector<std::string> { "HDN_ITEMCHANGINGA 1 width 50", "HDN_ITEMCHANGEDA 1 width 50" }));
    EXPECT_FALSE(SendMessage(made, HDM_SETITEMA, 7, reinterpret_cast<LPARAM>(&item)));

    // Item 1 is now 50 wide and starts at 80, so its divider stands at 130, where the press lands.
    // With the start of tracking refused, the move and the release must send nothing more.
    fRefused = HDN_BEGINTRACKA;
    fNotes.clear();
    press(made, 130, 5);
    move(made, 160, 5);
    release(made, 160, 5);
    EXPECT_EQ(width(made, 1), 50) << "a refused drag changes nothing";
    EXPECT_EQ(fNotes, std::vector<std::string> { "HDN_BEGINTRACKA 1 width 50" });
}

TEST_F(Headers, AResizeIsToldInTheFormTheParentAsked)
{
    // Both rounds go into one text and are compared with a single stored file, so the order of the
    // two formats matters.
    std::string text;
    for (LRESULT format : { NFR_ANSI, NFR_UNICODE }) {
        fFormat = format;
        fNotes.clear();
        HWND made = header();
        // 160 is item 1's right edge. The release at 190 is further than the last move to 180, so
        // the width of 190 - 80 = 110 shows that the release position counts, not the last tracked
        // one.
        press(made, 160, 5);
        move(made, 180, 5);
        release(made, 190, 5);
        EXPECT_EQ(width(made, 1), 110);
        // Only the text is in the mask, so the notes of this change carry a text, the part that
        // truly differs between the two forms.
        HDITEMA caption {};
        caption.mask = HDI_TEXT;
        caption.pszText = const_cast<LPSTR>("Bytes");
        SendMessage(made, HDM_SETITEMA, 1, reinterpret_cast<LPARAM>(&caption));
        // Item 1 now spans 80 to 190, so 100 is well away from a divider and makes a click instead
        // of a drag.
        press(made, 100, 5);
        release(made, 100, 5);
        text += format == NFR_ANSI ? "-- narrow parent\n" : "-- wide parent\n";
        for (const std::string& line : fNotes)
            text += line + "\n";
        // The next round needs a new header, as this one has already asked for its format.
        DestroyWindow(made);
    }
    expectGoldenIn(TW_CONTROLS_DATA_DIR, "header_resize.txt", text);
}
