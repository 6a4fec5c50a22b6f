// The drawn message box, common dialogs and folder browser, driven as a user
// would: by keys and clicks injected into the window system (headless, the
// dialogs drawn all the same), and through a virtual X server's test
// extension on the display. Each case plays a script on the dialog from a
// second thread while the test's thread waits in the dialog.
#include "../../user/tests/wintest.hpp"
#include "../../user/tests/xserver.hpp"

#include <platform/commdlg.hpp>
#include <platform/controls.hpp>
#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/shell.hpp>

#include <X11/keysym.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

namespace {

// The two ways a script's keys and clicks reach a dialog: put straight into the window system, or
// sent through an X server. Each test hands a list of steps to play, which runs the dialog on the
// test's thread while a second thread waits for its window and acts on it. The dialog's outcome is
// turned into a short string, so that a case is one comparison of script and result. The tests run
// once for each way and expect the same results from both.
enum class Path { Injected, XServer };

// What a case's script can do; the script is a list of these.
struct Step {
    enum Kind { Dialog, Key, AltKey, ShiftKey, Text, Click, DoubleClick } kind;
    int code { 0 };     // a key, or a control's identifier
    std::string text;   // a dialog's title, or text to type
};

Step dialog(const char* title) { return { Step::Dialog, 0, title }; }
Step key(int vk) { return { Step::Key, vk, {} }; }
// The letter is stored as typed and becomes a key code when it is played, unlike the other key
// steps, which hold the key code already.
Step alt(char letter) { return { Step::AltKey, letter, {} }; }
Step shifted(int vk) { return { Step::ShiftKey, vk, {} }; }
Step text(const char* typed) { return { Step::Text, 0, typed }; }
Step click(int id) { return { Step::Click, id, {} }; }

// Translates a key code to the X keysym the virtual server needs. Codes for letters are upper case
// ASCII and Latin keysyms equal their characters, so 'N' becomes the keysym of n, the unshifted
// key; digits stay as they are.
unsigned long keysymOf(int vk)
{
    switch (vk) {
    case VK_TAB: return XK_Tab;
    case VK_RETURN: return XK_Return;
    case VK_ESCAPE: return XK_Escape;
    case VK_DOWN: return XK_Down;
    case VK_UP: return XK_Up;
    case VK_END: return XK_End;
    case VK_OEM_PERIOD: return XK_period;
    default: return static_cast<unsigned long>(std::tolower(vk));
    }
}

// Letters and digits have their upper case ASCII value as key code. Scripts should type only these
// and the dot: a '-', for example, would go out as 0x2D, which is the Insert key. No Shift is
// pressed, so text arrives in lower case.
int vkOf(char c)
{
    if (c == '.')
        return VK_OEM_PERIOD;
    return std::toupper(static_cast<unsigned char>(c));
}

class DrawnDialogs : public WindowTest, public ::testing::WithParamInterface<Path> {
protected:
    void SetUp() override
    {
        // The way of input is settled before the owner window is made, so the window is created on
        // the display the dialogs will use. The files come in between, and a skipped test never
        // gets to them.
        WindowTest::SetUp();
        twResetCommonDialogs();
        twResetMessageBoxes();
        twResetFolderBrowser();
        if (GetParam() == Path::Injected) {
            twDrawDialogsWithoutDisplay(true);
        } else {
            if (!fServer.start())
                GTEST_SKIP() << "no virtual X server (Xvfb) could be started";
            ASSERT_TRUE(twUseDisplay(fServer.name().c_str()));
            fHand = std::make_unique<XHand>(fServer.name());
            ASSERT_TRUE(fHand->ready()) << "the X server has no test extension";
        }
        // One file and one folder are enough: the file dialogs need a name that exists and a
        // folder to enter, and the browser a single subfolder to select.
        char pattern[] = "/tmp/tw-drawn-dialogs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        fFiles = pattern;
        std::ofstream(fFiles + "/notes.txt") << "notes";
        std::filesystem::create_directory(fFiles + "/sub");
        fOwner = make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 500, 400);
        SetActiveWindow(fOwner);
        pump();
    }

    void TearDown() override
    {
        // Goes from the user inwards: the hand lets go of the server and the window system leaves
        // the display before the server is stopped. This runs after a skipped set-up too, when
        // there is no hand and fFiles is still empty.
        fHand.reset();
        twDrawDialogsWithoutDisplay(false);
        twUseDisplay(nullptr);
        fServer.stop();
        if (!fFiles.empty())
            std::filesystem::remove_all(fFiles);
        WindowTest::TearDown();
    }

    // Runs `call` on this thread while a second one plays the steps.
    std::string play(const std::vector<Step>& steps, const std::function<std::string()>& call)
    {
        // Shared by both threads, hence atomic. It tells the second thread that the dialog call
        // has returned, which ends its waits early.
        std::atomic<bool> finished { false };
        std::thread hand([&] { playSteps(steps, finished); });
        std::string result = call();
        // Has to be set before the join: the second thread keeps sending Escape until it sees
        // this, so joining first would never return.
        finished = true;
        hand.join();
        return result;
    }

    // Polls every 5 ms, for up to 10 seconds, until a dialog of that title can take input. Gives
    // null and records a test failure if none comes up or the call ends first.
    HWND waitForDialog(const std::string& title, const std::atomic<bool>& finished)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!finished && std::chrono::steady_clock::now() < until) {
            HWND found = FindWindow("twDialog", title.c_str());
            int width = 0;
            int height = 0;
            std::vector<std::uint32_t> shown;
            // Existing is not enough: keys go to the foreground window, so the dialog must be
            // visible and in front. On the X server its pixels must be on the display as well.
            bool visible = found && IsWindowVisible(found) && GetForegroundWindow() == found
                        && (GetParam() == Path::Injected || twDisplayedPixels(found, &width, &height, &shown));
            if (visible) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return found;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ADD_FAILURE() << "no dialog '" << title << "' came up";
        return nullptr;
    }

    void press(int vk, bool down)
    {
        // A hand exists only on the X server's way, so its presence picks the route. Alt and Shift
        // are named here because keysymOf would pass their codes through as if they were
        // characters.
        if (fHand)
            fHand->key(vk == VK_MENU ? XK_Alt_L : vk == VK_SHIFT ? XK_Shift_L : keysymOf(vk), down);
        else
            twInjectKey(vk, down);
    }

    void stroke(int vk)
    {
        press(vk, true);
        press(vk, false);
    }

    void clickAt(POINT at, int times)
    {
        if (fHand) {
            fHand->click(at.x, at.y, times);
            return;
        }
        // The pointer is moved first, since the injected button events carry no position. Two
        // rounds of press and release with no pause between make a double click.
        twInjectMouseMove(at.x, at.y);
        for (int i = 0; i < times; ++i) {
            twInjectMouseButton(VK_LBUTTON, TRUE);
            twInjectMouseButton(VK_LBUTTON, FALSE);
        }
    }

    void playSteps(const std::vector<Step>& steps, const std::atomic<bool>& finished)
    {
        // The dialog found by the latest Dialog step. Clicks look up their control in it, so a
        // script has to name a dialog before its first click, and again when another one comes up.
        HWND current = nullptr;
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::Dialog:
                current = waitForDialog(step.text, finished);
                if (!current)
                    return;
                break;
            case Step::Key:
                stroke(step.code);
                break;
            case Step::AltKey:
                // Alt is held down around the whole stroke, so the letter arrives as a mnemonic
                // and not as text.
                press(VK_MENU, true);
                stroke(vkOf(static_cast<char>(step.code)));
                press(VK_MENU, false);
                break;
            case Step::ShiftKey:
                press(VK_SHIFT, true);
                stroke(step.code);
                press(VK_SHIFT, false);
                break;
            case Step::Text:
                for (char c : step.text)
                    stroke(vkOf(c));
                break;
            case Step::Click:
            case Step::DoubleClick: {
                // Aims at the middle of the control in screen coordinates: one reaching from 100
                // to 180 across is clicked at 140.
                RECT rect {};
                GetWindowRect(GetDlgItem(current, step.code), &rect);
                clickAt({ (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 },
                        step.kind == Step::Click ? 1 : 2);
                break;
            }
            }
            if (fHand)
                fHand->sync();
            // The dialog takes each step before the next, as a hand would.
            std::this_thread::sleep_for(std::chrono::milliseconds(fHand ? 30 : 10));
        }
        // A dialog the script failed to close is cancelled, so that the
        // test ends with its failure instead of waiting.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!finished && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Repeated, because one Escape may close only a message box lying over the dialog. It ends
        // when the call on the test's thread has returned.
        while (!finished) {
            stroke(VK_ESCAPE);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    std::string messageBox(UINT style)
    {
        // The number of the button: 1 is OK, 2 Cancel, 5 Ignore, 6 Yes and 7 No.
        return std::to_string(MessageBox(fOwner, "Save the changes?", "Box", style));
    }

    std::string openFile(DWORD flags, bool save, const char* defaultExtension = nullptr)
    {
        char file[260] = {};
        OPENFILENAME ofn {};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = fOwner;
        // The literal's own terminator supplies the second NUL that ends the list.
        ofn.lpstrFilter = "Text\0*.txt\0All files\0*\0";
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrInitialDir = fFiles.c_str();
        ofn.Flags = flags;
        ofn.lpstrDefExt = defaultExtension;
        BOOL chosen = save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
        // The error is part of the string, so "cancelled 0" tells a plain cancel from a failed
        // request.
        if (!chosen)
            return "cancelled " + std::to_string(CommDlgExtendedError());
        std::string path = file;
        // The search may match only at position 0, so this asks whether the path begins with the
        // test's directory. Its random name is then replaced by "<files>", which lets the expected
        // text be fixed.
        return path.rfind(fFiles, 0) == 0 ? "<files>" + path.substr(fFiles.size()) : path;
    }

    std::string chooseColor()
    {
        COLORREF custom[16] = {};
        CHOOSECOLOR cc {};
        cc.lStructSize = sizeof cc;
        cc.hwndOwner = fOwner;
        cc.lpCustColors = custom;
        if (!ChooseColor(&cc))
            return "cancelled";
        char shown[16];
        // A COLORREF keeps red in its lowest byte, so the hexadecimal digits read blue, green,
        // red: pure red prints as 0000ff.
        std::snprintf(shown, sizeof shown, "%06x", static_cast<unsigned>(cc.rgbResult));
        return shown;
    }

    std::string chooseFont()
    {
        LOGFONT font {};
        font.lfHeight = -13;
        std::strcpy(font.lfFaceName, "Times New Roman");
        CHOOSEFONT cf {};
        cf.lStructSize = sizeof cf;
        cf.hwndOwner = fOwner;
        cf.lpLogFont = &font;
        // The limits set below, 8 to 20 points, count only because CF_LIMITSIZE is given, and the
        // starting face only because of CF_INITTOLOGFONTSTRUCT.
        cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_LIMITSIZE;
        cf.nSizeMin = 8;
        cf.nSizeMax = 20;
        if (!ChooseFont(&cf))
            return "cancelled";
        // Face, size in tenths of a point and height in pixels come first; a word follows for bold
        // and for underlined only when they apply.
        return std::string(font.lfFaceName) + " " + std::to_string(cf.iPointSize) + " " + std::to_string(font.lfHeight)
             + (font.lfWeight >= 700 ? " bold" : "") + (font.lfUnderline ? " underlined" : "");
    }

    std::string browse()
    {
        std::filesystem::path kept = std::filesystem::current_path();
        // The request names no starting folder, and the browser opens on the current directory.
        // That belongs to the whole process, so it is put back as soon as the dialog closes,
        // whatever the outcome.
        std::filesystem::current_path(fFiles);
        BROWSEINFO info {};
        info.hwndOwner = fOwner;
        info.lpszTitle = "Pick a folder";
        LPITEMIDLIST list = SHBrowseForFolder(&info);
        std::filesystem::current_path(kept);
        if (!list)
            return "cancelled";
        char path[MAX_PATH] = {};
        SHGetPathFromIDList(list, path);
        LPMALLOC malloc = nullptr;
        SHGetMalloc(&malloc);
        // The caller owns the returned list and gives it back through the shell's allocator, which
        // is itself released after use. The path was copied out before.
        malloc->Free(list);
        malloc->Release();
        std::string chosen = path;
        return chosen.rfind(fFiles, 0) == 0 ? "<files>" + chosen.substr(fFiles.size()) : chosen;
    }

    VirtualXServer fServer;
    std::unique_ptr<XHand> fHand;
    std::string fFiles;
    HWND fOwner { nullptr };
    bool fOwnerDisabled { false };
};

} // namespace

// Each button of a box by its letter, Tab and Enter, Escape and a click; the
// owner is disabled while it is up and active again after.
TEST_P(DrawnDialogs, MessageBoxesAnswerTheMouseAndTheKeyboard)
{
    struct Case {
        const char* name;
        UINT style;
        std::vector<Step> steps;
        const char* answer;
    };
    // Answers follow the buttons' order. With Yes, No and Cancel, Tab goes from Yes to No (7) and
    // Shift+Tab wraps round to Cancel (2). A box with OK alone has no Cancel, so Escape gives OK
    // (1).
    const Case cases[] = {
        { "a mnemonic letter", MB_YESNOCANCEL, { dialog("Box"), text("n") }, "7" },
        { "Alt and a letter", MB_ABORTRETRYIGNORE, { dialog("Box"), alt('i') }, "5" },
        { "Tab then Enter", MB_YESNOCANCEL, { dialog("Box"), key(VK_TAB), key(VK_RETURN) }, "7" },
        { "Shift+Tab then Enter", MB_YESNOCANCEL, { dialog("Box"), shifted(VK_TAB), key(VK_RETURN) }, "2" },
        { "Enter on the default", MB_OKCANCEL | MB_DEFBUTTON2, { dialog("Box"), key(VK_RETURN) }, "2" },
        { "Escape", MB_YESNOCANCEL, { dialog("Box"), key(VK_ESCAPE) }, "2" },
        { "Escape on OK alone", MB_OK, { dialog("Box"), key(VK_ESCAPE) }, "1" },
        { "a click", MB_YESNO, { dialog("Box"), click(IDNO) }, "7" },
    };
    // Notes the moment the owner is disabled, as it is enabled again by the time the call returns
    // and can be looked at.
    handle(fOwner, [this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_ENABLE && !wParam)
            fOwnerDisabled = true;
        return std::nullopt;
    });
    for (const Case& c : cases) {
        // Cleared for each case, so that one box cannot pass on what an earlier one did.
        fOwnerDisabled = false;
        EXPECT_EQ(play(c.steps, [&] { return messageBox(c.style); }), c.answer) << c.name;
        EXPECT_TRUE(fOwnerDisabled) << c.name;
        EXPECT_TRUE(IsWindowEnabled(fOwner)) << c.name;
        EXPECT_EQ(FindWindow("twDialog", "Box"), nullptr) << c.name;
    }
    ASSERT_FALSE(twLastMessageBoxes().empty());
    // Looks at the last record, so it depends on the final case being the one that clicks No.
    EXPECT_EQ(twLastMessageBoxes().back().answer, IDNO) << "the box is recorded with the user's answer";
}

// A typed name, a folder entered by name, a file that must exist and does
// not (the dialog says so and stays), the default extension, a cancel.
TEST_P(DrawnDialogs, FileDialogsTakeTypedNamesAndSayWhyTheyRefuse)
{
    EXPECT_EQ(play({ dialog("Open"), text("notes.txt"), key(VK_RETURN) },
                   [&] { return openFile(OFN_FILEMUSTEXIST, false); }),
              "<files>/notes.txt");
    // The refusal is a box titled "File" over the dialog. The script closes it, waits until "Open"
    // is in front again and cancels, and the refused name must leave no dialog error behind.
    EXPECT_EQ(play({ dialog("Open"), text("missing.txt"), key(VK_RETURN), dialog("File"), key(VK_RETURN),
                     dialog("Open"), key(VK_ESCAPE) },
                   [&] { return openFile(OFN_FILEMUSTEXIST, false); }),
              "cancelled 0");
    // Enter on a folder's name opens it and keeps the same dialog up, so the script types on
    // without waiting for another. new.txt does not exist, which is accepted because the flags do
    // not ask for an existing file.
    EXPECT_EQ(play({ dialog("Open"), text("sub"), key(VK_RETURN), text("new.txt"), click(IDOK) },
                   [&] { return openFile(0, false); }),
              "<files>/sub/new.txt");
    EXPECT_EQ(play({ dialog("Save As"), text("report"), alt('s') }, [&] { return openFile(0, true, "txt"); }),
              "<files>/report.txt");
}

// A basic colour clicked, then the parts typed; Escape cancels.
TEST_P(DrawnDialogs, TheColourDialogTakesClicksAndTypedParts)
{
    EXPECT_EQ(play({ dialog("Color"), click(0x0509), key(VK_RETURN) }, [&] { return chooseColor(); }), "0000ff");
    // Typing begins without a click, so the focus must start on the red part, with Tab leading to
    // green and blue. 10, 20 and 30 are 0a, 14 and 1e, printed blue first as 1e140a.
    EXPECT_EQ(play({ dialog("Color"), text("10"), key(VK_TAB), text("20"), key(VK_TAB), text("30"),
                     key(VK_RETURN) },
                   [&] { return chooseColor(); }),
              "1e140a");
    EXPECT_EQ(play({ dialog("Color"), key(VK_ESCAPE) }, [&] { return chooseColor(); }), "cancelled");
}

// The size by its label's letter, the style from its list, an effect; a
// size beyond the limits is refused with a word and typed again.
TEST_P(DrawnDialogs, TheFontDialogTakesTheKeyboard)
{
    // 14 points are 140 tenths and 14 * 96 / 72 = 18.67 pixels, rounded to a height of -19. Two
    // steps down the style list reach a bold style.
    EXPECT_EQ(play({ dialog("Font"), alt('s'), text("14"), alt('y'), key(VK_DOWN), key(VK_DOWN), alt('u'),
                     key(VK_RETURN) },
                   [&] { return chooseFont(); }),
              "Times New Roman 140 -19 bold underlined");
    // 40 is above the limit of 20, so Enter brings up a box titled "Size" instead of closing the
    // dialog. Once that is gone the size is typed again, and 12 points give a height of -16.
    EXPECT_EQ(play({ dialog("Font"), alt('s'), text("40"), key(VK_RETURN), dialog("Size"), key(VK_RETURN),
                     dialog("Font"), alt('s'), text("12"), key(VK_RETURN) },
                   [&] { return chooseFont(); }),
              "Times New Roman 120 -16");
}

// The folder shown, a subfolder chosen from the list, a cancel.
TEST_P(DrawnDialogs, TheFolderBrowserTakesTheFolderShownOrTheOneSelected)
{
    EXPECT_EQ(play({ dialog("Browse for Folder"), key(VK_RETURN) }, [&] { return browse(); }), "<files>");
    // End goes to the last entry of the list, which is sub, the only folder in the test's
    // directory; Enter then takes it instead of the folder shown.
    EXPECT_EQ(play({ dialog("Browse for Folder"), key(VK_END), key(VK_RETURN) },
                   [&] { return browse(); }),
              "<files>/sub");
    EXPECT_EQ(play({ dialog("Browse for Folder"), key(VK_ESCAPE) }, [&] { return browse(); }), "cancelled");
}

INSTANTIATE_TEST_SUITE_P(Paths, DrawnDialogs, ::testing::Values(Path::Injected, Path::XServer),
                         [](const ::testing::TestParamInfo<Path>& info) {
                             // Names each run by its way of input instead of by an index. Such
                             // names must be unique and made of letters, digits and underscores.
                             return info.param == Path::Injected ? std::string("Injected") : std::string("XServer");
                         });
