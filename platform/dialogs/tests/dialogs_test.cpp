// The common dialogs: the file dialogs' buffers in their exact forms, a
// buffer too small, the answers a dialog would not accept, the hook, the
// colour and font dialogs' records, and their modality.
#include "../../user/tests/wintest.hpp"

#include <platform/commdlg.hpp>
#include <platform/controls.hpp>
#include <platform/shell.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace std::string_literals;

namespace {

// Drives the file, colour and font dialogs from scripted answers: a test queues them, makes the
// call, then checks the caller's structure, the thread's dialog error and the record kept of the
// call. A dialog uses up the answers it refuses as well as the one it takes, so the queue's order
// is the order of the choices. Queues and records are emptied around each test, which gets a
// directory holding a.txt, b.txt and c.txt. The file tests share one buffer, so a new request
// wipes the last one's result.
class CommonDialogs : public WindowTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first here and its tear-down last, so what this fixture adds lies
        // wholly inside the life of what WindowTest prepares.
        WindowTest::SetUp();
        twResetCommonDialogs();
        twResetMessageBoxes();
        char pattern[] = "/tmp/menus30-dialogs-XXXXXX";
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable array, and
        // each test gets a directory of its own.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        fFiles = pattern;
        // These files have to exist: the must-exist cases accept them, and the overwrite case is
        // asked about them.
        for (const char* name : { "a.txt", "b.txt", "c.txt" })
            std::ofstream(fFiles + "/" + name) << name;
    }
    void TearDown() override
    {
        twResetCommonDialogs();
        twResetMessageBoxes();
        std::filesystem::remove_all(fFiles);
        WindowTest::TearDown();
    }

    std::string path(const char* name) const { return fFiles + "/" + name; }

    // A request as the framework's file editor fills one.
    OPENFILENAME request(DWORD flags)
    {
        // '#' marks the bytes nobody has written, so a test can tell where the dialog stopped. The
        // NUL put first makes the starting file name empty. The request points into this shared
        // buffer, so use one request before asking for the next.
        std::memset(fBuffer, '#', sizeof fBuffer);
        fBuffer[0] = '\0';
        OPENFILENAME ofn {};
        ofn.lStructSize = sizeof ofn;
        // Pairs of label and pattern, each string closed by a NUL, with an empty string ending the
        // list. The index below counts the pairs from 1.
        ofn.lpstrFilter = "Text Files(*.txt)\0*.txt\0All Files(*.*)\0*.*\0\0\0\0";
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = fBuffer;
        ofn.nMaxFile = 1999;
        ofn.Flags = flags;
        return ofn;
    }

    std::string fFiles;
    char fBuffer[2000];
};

// Takes a count instead of stopping at a NUL, as a multiple choice has NULs between its names. The
// count must not exceed the buffer.
std::string bytes(const char* buffer, std::size_t count)
{
    return std::string(buffer, count);
}

} // namespace

TEST_F(CommonDialogs, TheChoiceIsWrittenInTheBuffersExactForm)
{
    struct Case {
        const char* what;
        bool save;
        DWORD flags;
        std::vector<const char*> names;
        const char* defaultExtension;
        // Written as s literals, which keep the NULs inside them and leave out the compiler's own
        // terminator, so each NUL the dialog must write is spelled out: "D/c.txt\0"s is 8
        // characters.
        std::string expected;  // with the directory written as "D"
        // It is 1 in each case, because one character stands between the directory and the first
        // name, be it a slash, a NUL or a blank.
        WORD offset;           // from the directory's end, as D's length is the test's
        bool extensionAtEnd;   // the extension offset points at the terminating NUL
    };
    const std::vector<Case> cases = {
        { "three files, explorer style", false, OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST,
          { "a.txt", "b.txt", "c.txt" }, nullptr, "D\0a.txt\0b.txt\0c.txt\0\0"s, 1, false },
        { "one file of a multiple choice: two NULs", false, OFN_EXPLORER | OFN_ALLOWMULTISELECT,
          { "b.txt" }, nullptr, "D/b.txt\0\0"s, 1, false },
        { "one file", false, OFN_EXPLORER, { "c.txt" }, nullptr, "D/c.txt\0"s, 1, false },
        { "the old style separates by blanks", false, OFN_ALLOWMULTISELECT, { "a.txt", "c.txt" }, nullptr,
          "D a.txt c.txt\0"s, 1, false },
        { "a save without extension gets the default one", true, OFN_EXPLORER, { "new" }, "txt",
          "D/new.txt\0"s, 1, false },
        { "a directory chosen through a save of a placeholder name", true,
          OFN_EXPLORER | OFN_NOVALIDATE | OFN_NOTESTFILECREATE, { "ChooseDirectory" }, nullptr,
          "D/ChooseDirectory\0"s, 1, true },
        { "a name without extension, no default", true, OFN_EXPLORER, { "plain" }, nullptr,
          "D/plain\0"s, 1, true },
    };
    for (const Case& c : cases) {
        OPENFILENAME ofn = request(c.flags);
        ofn.lpstrDefExt = c.defaultExtension;
        TwFileDialogAnswer answer;
        for (const char* name : c.names)
            answer.files.push_back(path(name));
        // The request starts on filter 1, so finding 2 afterwards shows that the answer's filter
        // was written back.
        answer.filterIndex = 2;
        twScriptFileDialogs({ answer });
        ASSERT_TRUE(c.save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn)) << c.what;
        std::string expected = c.expected;
        // Only the leading D is replaced. With a directory of 27 characters, "D/c.txt\0" grows
        // from 8 bytes to 34, and byte 34 must still be '#'.
        expected.replace(0, 1, fFiles);
        EXPECT_EQ(bytes(fBuffer, expected.size()), expected) << c.what;
        EXPECT_EQ(fBuffer[expected.size()], '#') << c.what << ": nothing written after it";
        EXPECT_EQ(ofn.nFileOffset, fFiles.size() + c.offset) << c.what;
        EXPECT_EQ(ofn.nFilterIndex, 2u) << c.what;
        // Several names have no single extension, so the offset is 0. One name with an extension
        // gets the offset just after the dot, and one without gets the offset of the terminating
        // NUL.
        if (c.names.size() > 1)
            EXPECT_EQ(ofn.nFileExtension, 0) << c.what;
        else if (c.extensionAtEnd)
            EXPECT_EQ(ofn.nFileExtension, std::strlen(fBuffer)) << c.what;
        else
            EXPECT_EQ(std::string(fBuffer + ofn.nFileExtension, 3), "txt") << c.what;
        EXPECT_EQ(CommDlgExtendedError(), 0u);
    }
}

TEST_F(CommonDialogs, AChoiceThatDoesNotFitFailsAndWritesOnlyTheSizeItNeeds)
{
    // Directory, two names and the closing extra NUL: 27 + 1 + 6 + 6 + 1 = 41 bytes for this
    // fixture's directory. The loop tries 40, which must fail, and 41, which must just do.
    const std::string chosen = std::string(fFiles) + '\0' + "a.txt" + '\0' + "b.txt" + '\0' + '\0';
    for (DWORD room : { DWORD(chosen.size() - 1), DWORD(chosen.size()) }) {
        OPENFILENAME ofn = request(OFN_EXPLORER | OFN_ALLOWMULTISELECT);
        ofn.nMaxFile = room;
        // Queued anew in each round, since the call before has used up its answer.
        twScriptFileDialogs({ { { path("a.txt"), path("b.txt") } } });
        BOOL fits = room >= chosen.size();
        EXPECT_EQ(GetOpenFileName(&ofn), fits) << room;
        if (fits) {
            EXPECT_EQ(bytes(fBuffer, chosen.size()), chosen);
            continue;
        }
        EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
        // On failure the first two bytes of the buffer hold the size needed as a WORD, 41 here, in
        // place of a name. memcpy reads it without assuming the char buffer is aligned for a WORD.
        WORD needed = 0;
        std::memcpy(&needed, fBuffer, sizeof needed);
        EXPECT_EQ(needed, chosen.size());
        // The two bytes of the size are left out; the other 38 of the 40 offered must be
        // untouched.
        EXPECT_EQ(bytes(fBuffer + 2, room - 2), std::string(room - 2, '#')) << "nothing of the choice";
    }

    // The title buffer has a limit of its own: the path fits in the file buffer, yet the call
    // fails because "a.txt" and its NUL take 6 bytes and 5 are offered. Unlike the file buffer,
    // the title gets no size written into it.
    OPENFILENAME titled = request(OFN_EXPLORER);
    char title[5];
    std::memset(title, '#', sizeof title);
    titled.lpstrFileTitle = title;
    titled.nMaxFileTitle = 5;  // "a.txt" needs 6
    twScriptFileDialogs({ { { path("a.txt") } } });
    EXPECT_FALSE(GetOpenFileName(&titled));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    EXPECT_EQ(bytes(title, 5), "#####");
    titled.nMaxFileTitle = 6;
    char roomy[6];
    titled.lpstrFileTitle = roomy;
    twScriptFileDialogs({ { { path("a.txt") } } });
    ASSERT_TRUE(GetOpenFileName(&titled));
    EXPECT_STREQ(roomy, "a.txt");
}

TEST_F(CommonDialogs, AnAnswerTheDialogWouldRefuseIsSkippedAsTheUserWouldChooseAgain)
{
    OPENFILENAME open = request(OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    // One call works through all three answers: the first names a file that does not exist, the
    // second two files without OFN_ALLOWMULTISELECT, and the third is accepted.
    twScriptFileDialogs({ { { path("missing.txt") } }, { { path("a.txt"), path("b.txt") } }, { { path("b.txt") } } });
    ASSERT_TRUE(GetOpenFileName(&open)) << "a missing file, then two without multiple selection";
    EXPECT_STREQ(fBuffer, path("b.txt").c_str());

    OPENFILENAME save = request(OFN_EXPLORER | OFN_OVERWRITEPROMPT);
    twScriptFileDialogs({ { { path("a.txt") } }, { { path("c.txt") } } });
    // Both files exist, so each brings up the overwrite question. No sends the dialog on to the
    // next answer, Yes ends it, and the two boxes are recorded in that order.
    twScriptMessageBoxAnswers({ IDNO, IDYES });
    ASSERT_TRUE(GetSaveFileName(&save));
    EXPECT_STREQ(fBuffer, path("c.txt").c_str()) << "replacing a.txt declined, c.txt confirmed";
    std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, path("a.txt") + " already exists.\nDo you want to replace it?");

    OPENFILENAME cancelled = request(OFN_EXPLORER);
    // One answer with no files stands for the user's cancel. It is used up by the first call, so
    // the second meets an empty queue and must end the same way.
    twScriptFileDialogs({ {} });
    EXPECT_FALSE(GetOpenFileName(&cancelled));
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "a cancel is no error";
    EXPECT_FALSE(GetOpenFileName(&cancelled)) << "nothing scripted: cancelled";
    EXPECT_EQ(fBuffer[0], '\0');
}

TEST_F(CommonDialogs, EachDialogIsRecordedAndABadRequestFails)
{
    HWND owner = make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    OPENFILENAME ofn = request(OFN_EXPLORER | OFN_LONGNAMES | OFN_SHOWHELP);
    // Overwrites the leading NUL, so the dialog starts on a name and the record can show it.
    std::strcpy(fBuffer, "start.txt");
    ofn.hwndOwner = owner;
    ofn.lpstrInitialDir = "/somewhere";
    ofn.lpstrTitle = "Pick one";
    ofn.lpstrDefExt = "txt";
    // Nothing is queued, so the dialog is cancelled; it must be recorded all the same, with what
    // the caller asked for.
    EXPECT_FALSE(GetOpenFileName(&ofn));
    std::vector<TwFileDialogRecord> records = twLastFileDialogs();
    ASSERT_EQ(records.size(), 1u);
    const TwFileDialogRecord& r = records[0];
    EXPECT_EQ(r.owner, owner);
    EXPECT_FALSE(r.save);
    EXPECT_EQ(r.flags, OFN_EXPLORER | OFN_LONGNAMES | OFN_SHOWHELP);
    EXPECT_EQ(r.title, "Pick one");
    EXPECT_EQ(r.initialDirectory, "/somewhere");
    EXPECT_EQ(r.initialFile, "start.txt");
    EXPECT_EQ(r.defaultExtension, "txt");
    EXPECT_EQ(r.filters, (std::vector<std::pair<std::string, std::string>> {
                             { "Text Files(*.txt)", "*.txt" }, { "All Files(*.*)", "*.*" } }));
    EXPECT_EQ(r.filterIndex, 1u);

    // A filter list is read up to its double NUL and never past it: each
    // list sits in a buffer of its exact size.
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> lists = {
        { "Text(*.txt)\0*.txt\0\0"s, { { "Text(*.txt)", "*.txt" } } },
        { "Lonely\0\0"s, { { "Lonely", "" } } },
        { "\0\0"s, {} },
    };
    for (const auto& [list, filters] : lists) {
        // The vector holds just the list's characters. A std::string keeps one more NUL behind
        // them, which would hide a read one byte past the end.
        std::vector<char> exact(list.begin(), list.end());
        OPENFILENAME listed = request(OFN_EXPLORER);
        listed.lpstrFilter = exact.data();
        // The result does not matter here, as the filters are parsed for the record even when the
        // dialog is cancelled.
        GetOpenFileName(&listed);
        EXPECT_EQ(twLastFileDialogs().back().filters, filters);
    }

    struct Case {
        const char* what;
        // Damages one thing in a request that is otherwise good, so the error can come from that
        // alone.
        std::function<void(OPENFILENAME&)> spoil;
        DWORD error;
    };
    const std::vector<Case> cases = {
        { "the size of another record", [](OPENFILENAME& o) { o.lStructSize = 88; }, CDERR_STRUCTSIZE },
        { "no file buffer", [](OPENFILENAME& o) { o.lpstrFile = nullptr; }, CDERR_INITIALIZATION },
        { "a hook asked for but not given", [](OPENFILENAME& o) { o.Flags |= OFN_ENABLEHOOK; }, CDERR_NOHOOK },
    };
    for (const Case& c : cases) {
        OPENFILENAME bad = request(OFN_EXPLORER);
        c.spoil(bad);
        // An acceptable answer is waiting, so the failure has to come from the request and not
        // from an empty queue.
        twScriptFileDialogs({ { { path("a.txt") } } });
        EXPECT_FALSE(GetSaveFileName(&bad)) << c.what;
        EXPECT_EQ(CommDlgExtendedError(), c.error) << c.what;
    }
    EXPECT_FALSE(GetOpenFileName(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

namespace {

struct HookLog {
    std::vector<std::string> heard;
    HWND dialog { nullptr };
    // How many choices to refuse. The hook returns it and then counts it down: 1 refuses the first
    // choice, and the 0 left accepts the next.
    UINT_PTR refuseFirst { 1 };
};
// A hook procedure has a fixed signature with no room for the test's log, so it finds it here. It
// must be set before the dialog opens and cleared before the log goes out of scope.
thread_local HookLog* tHookLog = nullptr;

// Notes in the log what each message brings: the request with WM_INITDIALOG, the chosen file with
// WM_NOTIFY, and the command with WM_COMMAND. A result other than 0 to the file notification
// refuses the choice.
UINT_PTR CALLBACK fileHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    HookLog& log = *tHookLog;
    if (message == WM_INITDIALOG) {
        log.dialog = dialog;
        auto* ofn = reinterpret_cast<OPENFILENAME*>(lParam);
        // 77 is the mark the first request carries in lCustData. The old style request leaves it
        // 0, so its entry reads "init ? hidden" by intent.
        log.heard.push_back(std::string("init ") + (ofn->lCustData == 77 ? "with the request" : "?")
                            + (IsWindowVisible(dialog) ? " shown" : " hidden"));
    } else if (message == WM_NOTIFY) {
        auto* notify = reinterpret_cast<OFNOTIFY*>(lParam);
        log.heard.push_back(std::string("file ok ") + notify->pszFile + (notify->hdr.code == CDN_FILEOK ? "" : "?"));
        return log.refuseFirst ? log.refuseFirst-- : 0;
    } else if (message == WM_COMMAND) {
        // As the framework's hook does: the file type chosen, from the
        // dialog's combo box.
        std::string type = "none";
        // The callback captures nothing, as it must convert to a plain function pointer; the
        // string to fill travels through the LPARAM. Returning FALSE stops the search at the first
        // match.
        EnumChildWindows(
            dialog,
            [](HWND child, LPARAM found) -> BOOL {
                char name[16] = {};
                GetClassName(child, name, sizeof name);
                LRESULT selected = SendMessage(child, CB_GETCURSEL, 0, 0);
                // Passes over children of other classes and a combo box with nothing selected, for
                // which CB_GETCURSEL gives a negative value.
                if (std::strcmp(name, "ComboBox") != 0 || selected < 0)
                    return TRUE;
                char text[64] = {};
                SendMessage(child, CB_GETLBTEXT, WPARAM(selected), reinterpret_cast<LPARAM>(text));
                *reinterpret_cast<std::string*>(found) = text;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&type));
        log.heard.push_back("command " + std::to_string(wParam) + " " + type);
    }
    return 0;
}

} // namespace

TEST_F(CommonDialogs, TheHookIsToldOfTheDialogAndMayRefuseAChoice)
{
    HookLog log;
    tHookLog = &log;
    OPENFILENAME ofn = request(OFN_EXPLORER | OFN_ENABLEHOOK);
    ofn.lpfnHook = fileHook;
    ofn.lCustData = 77;
    // The hook refuses a.txt, so the dialog goes on to b.txt. The log must show both, in that
    // order.
    twScriptFileDialogs({ { { path("a.txt") } }, { { path("b.txt") } } });
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_STREQ(fBuffer, path("b.txt").c_str());
    EXPECT_EQ(log.heard, (std::vector<std::string> { "init with the request hidden", "file ok " + path("a.txt"),
                                                      "file ok " + path("b.txt") }));
    EXPECT_FALSE(IsWindow(log.dialog)) << "the dialog's window goes with it";

    // Assigning over the log keeps the address the hook uses while emptying what it heard.
    log = HookLog {};
    OPENFILENAME old = request(OFN_ENABLEHOOK);
    old.lpfnHook = fileHook;
    // Filter 2 counts from 1, so the hook must find the second label, "All Files(*.*)", selected
    // in the combo box.
    twScriptFileDialogs({ { { path("c.txt") }, 2 } });
    ASSERT_TRUE(GetOpenFileName(&old));
    EXPECT_EQ(log.heard, (std::vector<std::string> { "init ? hidden", "command 1 All Files(*.*)" }))
        << "the old style's hook hears the OK command and finds the file type chosen";
    tHookLog = nullptr;
}

TEST_F(CommonDialogs, TheColourDialogStartsOnItsColourAndKeepsTheCustomColours)
{
    HWND owner = make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    // Starts as true, so the check below also fails if the message is never handled while the
    // dialog is up.
    bool ownerEnabled = true;
    handle(owner, [&](HWND self, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER)
            ownerEnabled = IsWindowEnabled(self);
        return std::nullopt;
    });
    COLORREF custom[16];
    std::fill(std::begin(custom), std::end(custom), 0xFFFFFF);
    custom[0] = 0x123456;
    CHOOSECOLOR cc {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner;
    cc.rgbResult = 0x00FF8040;
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT;
    std::array<COLORREF, 16> edited {};
    edited.fill(0xFFFFFF);
    edited[3] = 0x0000FF;
    // Three calls use these up in turn: one accepted with a colour and edited custom colours, one
    // cancelled although it names a colour, and one accepted with its colour left empty.
    twScriptColorDialogs({ { true, 0x00102030, edited }, { false, 0x00ABCDEF, std::nullopt }, { true, {}, {} } });
    // Posted and not sent, so it waits in the queue until the dialog's own message loop delivers
    // it, at the time when the owner should be disabled.
    PostMessage(owner, WM_USER, 0, 0);
    ASSERT_TRUE(ChooseColor(&cc));
    EXPECT_FALSE(ownerEnabled) << "modal: the owner is disabled while it is up";
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(cc.rgbResult, 0x00102030u);
    EXPECT_EQ(custom[3], 0x0000FFu);
    // All sixteen custom colours are copied back, so the caller's 0x123456 gives way to the white
    // in the edited set.
    EXPECT_EQ(custom[0], 0xFFFFFFu);
    EXPECT_FALSE(ChooseColor(&cc)) << "cancelled";
    EXPECT_EQ(cc.rgbResult, 0x00102030u);
    // rgbResult still holds 0x00102030 from the first call; without the flag the dialog must
    // ignore it.
    cc.Flags = 0;
    ASSERT_TRUE(ChooseColor(&cc));
    EXPECT_EQ(cc.rgbResult, 0u) << "without CC_RGBINIT it starts on black";

    std::vector<TwColorDialogRecord> records = twLastColorDialogs();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].initial, 0x00FF8040u);
    EXPECT_EQ(records[0].customColors[0], 0x123456u);
    EXPECT_EQ(records[0].flags, CC_RGBINIT);
    EXPECT_EQ(records[1].result, FALSE);

    cc.lStructSize = 40;
    EXPECT_FALSE(ChooseColor(&cc));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    // The right size is restored, so that the missing custom colours are the only thing wrong.
    cc.lStructSize = sizeof cc;
    cc.lpCustColors = nullptr;
    EXPECT_FALSE(ChooseColor(&cc));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
}

TEST_F(CommonDialogs, TheFontDialogFillsTheLogFontFromThePointSizeChosen)
{
    LOGFONT font {};
    font.lfHeight = -13;
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, "System");
    CHOOSEFONT cf {};
    cf.lStructSize = sizeof cf;
    cf.lpLogFont = &font;
    cf.Flags = 0x12141;  // screen fonts, from the LOGFONT, effects, limited sizes, existing fonts
    cf.rgbColors = 0;
    cf.nFontType = SCREEN_FONTTYPE;
    cf.nSizeMin = 1;
    cf.nSizeMax = 72;
    struct Case {
        TwFontDialogAnswer answer;
        LONG height;
        INT tenths;
        LONG weight;
        BYTE italic;
        BYTE underline;
        COLORREF color;
        WORD type;
    };
    // Heights follow from tenths of a point at 96 dots to the inch: 120 gives 120 * 96 / 720 = 16
    // and 105 gives 14, negative as character heights. Weight 700 counts as bold in the font type,
    // while 600 is kept as a weight but reported as regular.
    const std::vector<Case> cases = {
        { { true, "Arial", 120, 700, false, true, false, 0x0000FF }, -16, 120, 700, 0, 1, 0x0000FF,
          SCREEN_FONTTYPE | BOLD_FONTTYPE },
        { { true, "", 105, 600, true, false, false, 0 }, -14, 105, 600, 1, 0, 0,
          SCREEN_FONTTYPE | REGULAR_FONTTYPE | ITALIC_FONTTYPE },
    };
    // The order matters: both cases fill the same LOGFONT, so the second, without a face, keeps
    // the Arial the first one chose.
    for (const Case& c : cases) {
        twScriptFontDialogs({ c.answer });
        ASSERT_TRUE(ChooseFont(&cf));
        EXPECT_EQ(font.lfHeight, c.height);
        EXPECT_EQ(cf.iPointSize, c.tenths);
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(font.lfItalic, c.italic);
        EXPECT_EQ(font.lfUnderline, c.underline);
        EXPECT_EQ(cf.rgbColors, c.color);
        EXPECT_EQ(cf.nFontType, c.type);
        EXPECT_STREQ(font.lfFaceName, "Arial") << "an answer without a face keeps the one it started on";
    }
    std::vector<TwFontDialogRecord> records = twLastFontDialogs();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_STREQ(records[0].initial.lfFaceName, "System");
    EXPECT_EQ(records[0].initial.lfHeight, -13);
    EXPECT_EQ(records[0].sizeMax, 72);

    // Answer sizes are in tenths of a point but the limits in whole points: 800 is 80 points,
    // above 72, so it is skipped, and 90 is 9 points, which fits.
    twScriptFontDialogs({ { true, "Big", 800 }, { true, "Small", 90 } });
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_STREQ(font.lfFaceName, "Small") << "80 points is beyond the limit";
    cf.Flags = CF_SCREENFONTS;  // no effects: no underline, no colour
    // A colour the answer does not use, so it shows whether the dialog wrote to the field.
    cf.rgbColors = 0x111111;
    twScriptFontDialogs({ { true, "", 100, 0, false, true, true, 0x00FF00 } });
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_EQ(font.lfUnderline, 0);
    EXPECT_EQ(cf.rgbColors, 0x111111u);
    EXPECT_STREQ(font.lfFaceName, "") << "not started from the LOGFONT";
    cf.Flags = CF_LIMITSIZE;
    // A smallest size above the largest leaves nothing to choose, so the call fails with an error
    // of its own instead of opening.
    cf.nSizeMin = 10;
    cf.nSizeMax = 8;
    EXPECT_FALSE(ChooseFont(&cf));
    EXPECT_EQ(CommDlgExtendedError(), CFERR_MAXLESSTHANMIN);
}
