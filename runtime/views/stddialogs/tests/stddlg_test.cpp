// The standard dialogs answered by script: what each common dialog is
// asked, what the choice writes into its object, the callbacks it tells,
// a refusing validation that runs the dialog again, and the buffers that
// long texts are cut to.
#include <stddlg.hpp>

#include "stddialogs/filehook.hpp"
#include "rearrange/tests/rrfixture.hpp"
#include "tests/fixtures/dialogclient.hpp"
#include "tests/fixtures/shellwindow.hpp"

#include <client.hpp>
#include <colorobj.hpp>
#include <dialog.hpp>
#include <fileinfo.hpp>
#include <font.hpp>
#include <kelsystem.hpp>
#include <message.hpp>
#include <shell.hpp>

#include <platform/commdlg.hpp>
#include <platform/controls.hpp>
#include <platform/shell.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>
#include "tempfolder.hpp"

namespace {

// The tests script the system dialogs' answers with the tw functions, send an object a request
// through createDialog, and compare the recorded dialog, the object's fields and what a Heard
// collected from the callbacks. Scripts, records and the custom colour list are shared state, so
// the fixtures reset them on both sides of a test. ActiveShellDialogs adds a real shell window,
// which the other tests do without.
constexpr COLORREF kWhite = 0xFFFFFF;

// What the callbacks heard, and what the object held when they did.
struct Heard {
    // Reasons are kept as plain numbers; in the expected lists 0 is OK and 2 is a cancel.
    std::vector<int> done;
    std::vector<int> validated;
    // One entry for each validation of a file object, so a refused choice can still be looked at
    // after the next one has replaced it.
    std::vector<std::vector<std::string>> filesAtValidation;
    std::vector<std::string> valuesAtCallback;
    std::vector<bool> hadDialog;
    std::vector<bool> currentWasTheObject;
    // How many times onValidate still refuses: with 1 the first run is turned down and the second
    // accepted.
    int refusals { 0 };
};

// The framework writes paths with '\\'; the tests compare them in the
// system's form.
std::string systemForm(const char* path)
{
    std::string text(path ? path : "");
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// Keeps the order of the object's list, so the comparisons also check the order in which files
// were stored.
std::vector<std::string> filesOf(KelFileInfo& info)
{
    std::vector<std::string> files;
    for (long i = 0; i < info.fileNameList.length(); ++i)
        files.push_back(systemForm(KelString(info.fileNameList.elementAt(i))));
    return files;
}

// Parts are written in decimal as red, green, blue, for example "17,34,51". An object that is no
// colour, such as a font, gives an empty text.
std::string colorText(KelObject* object)
{
    auto* color = dynamic_cast<KelColorObject*>(object);
    return color ? std::to_string(color->red) + "," + std::to_string(color->green) + "," + std::to_string(color->blue)
                 : "";
}

void onDone(void* data, KelObject* object, KelDialogReason reason)
{
    auto& heard = *static_cast<Heard*>(data);
    // The object is read during the call and not afterwards, which is what proves that the choice
    // was written before anyone was told.
    heard.done.push_back(reason);
    if (auto* info = dynamic_cast<KelFileInfo*>(object)) {
        const std::vector<std::string> files = filesOf(*info);
        heard.valuesAtCallback.push_back(files.empty() ? "" : files.front());
    } else {
        heard.valuesAtCallback.push_back(colorText(object));
    }
}

// Everything is noted before the refusal is decided, so refused runs appear in the lists beside
// the accepted one.
bool onValidate(void* data, KelDialog* dialog, KelObject* object, KelDialogReason reason)
{
    auto& heard = *static_cast<Heard*>(data);
    heard.validated.push_back(reason);
    heard.hadDialog.push_back(dialog != nullptr && (!dialog->getNativeDialog() || dialog->getCallbackReason() == reason));
    // True during a file dialog. The folder browser sets no current file object, so there it notes
    // false.
    heard.currentWasTheObject.push_back(kelCurrentFileInfo() == object);
    if (auto* info = dynamic_cast<KelFileInfo*>(object))
        heard.filesAtValidation.push_back(filesOf(*info));
    if (heard.refusals > 0) {
        --heard.refusals;
        return false;
    }
    return true;
}

// Without a Heard there is no callback, and the object itself must then report a cancel through
// fCancelled. A validating request needs user data, as onValidate writes through it without a
// check.
KelDialogArg request(const char* name, Heard* heard, bool validate = false)
{
    KelDialogArg arg { KelAtom(name) };
    arg.fUserData = heard;
    arg.fCallback = heard ? onDone : nullptr;
    arg.fValidateFunc = validate ? onValidate : nullptr;
    return arg;
}

// A directory of the test's own with files in it, gone at the end.
class TempFiles {
public:
    TempFiles()
    {
        fDirectory = testing_support::makeTempFolder("/tmp/stddlgXXXXXX");
    }
    ~TempFiles()
    {
        // The files go first, since rmdir removes only an empty directory.
        for (const std::string& file : fFiles)
            std::remove(file.c_str());
        rmdir(fDirectory.c_str());
    }
    // Makes an empty file and returns its path with forward slashes, the form systemForm gives the
    // object's paths.
    std::string add(const char* name)
    {
        std::string path = fDirectory + "/" + name;
        if (std::FILE* file = std::fopen(path.c_str(), "w"))
            std::fclose(file);
        fFiles.push_back(path);
        return path;
    }
    const std::string& directory() const { return fDirectory; }

private:
    std::string fDirectory;
    std::vector<std::string> fFiles;
};

class StandardDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        twResetCommonDialogs();
        twResetFolderBrowser();
        twResetMessageBoxes();
        // The list is a static member of the colour class, so colours left by one test would show
        // up in the next one's dialog.
        KelColorObject::fCustomColorList.setLength(0);
    }
    void TearDown() override
    {
        KelColorObject::fCustomColorList.setLength(0);
        twResetCommonDialogs();
        twResetFolderBrowser();
        twResetMessageBoxes();
    }
};

// Reads the list as the dialog code left it, order included, so closed gaps and dropped whites
// both show.
std::vector<COLORREF> customColorList()
{
    std::vector<COLORREF> colors;
    for (long i = 0; i < KelColorObject::fCustomColorList.getLength(); ++i)
        colors.push_back(static_cast<unsigned long>(KelColor(KelColorObject::fCustomColorList.get(i))));
    return colors;
}

} // namespace

TEST_F(StandardDialogs, TheLibraryInstallsTheFourEditorsInTheObjectsSlots)
{
    // No test code installs anything: the slots were filled when the library's static
    // nativeEditors object was constructed.
    EXPECT_EQ(KelColorObject::fNativeEditFunc, &kelEditColorObject);
    EXPECT_EQ(KelFontInfo::fNativeEditFunc, &kelEditFontInfo);
    EXPECT_EQ(KelFileInfo::fNativeEditFunc.get(), &kelEditFileInfo);
    EXPECT_EQ(KelMessage::fNativeEditFunc.get(), &kelEditMessage);
}

TEST_F(StandardDialogs, TheColourDialogStartsOnTheObjectAndKeepsTheCustomColoursItWasGiven)
{
    struct Case {
        const char* name;
        bool ok;
        std::vector<COLORREF> customAnswered;  // empty: unchanged
        std::string valueAfter;
        std::vector<COLORREF> listAfter;
        int reason;
    };
    // Two colours, so that the first two of the sixteen entries come from the list and the third
    // shows the white filling.
    const std::vector<COLORREF> before { 0x010203, 0x040506 };
    // The colours stand at places 3 and 15 with whites around them. The list must come back as
    // just these two, side by side.
    std::vector<COLORREF> twoKept(16, kWhite);
    twoKept[3] = 0x0000FF;
    twoKept[15] = 0x00FF00;
    const Case cases[] = {
        { "all white empties the list", true, std::vector<COLORREF>(16, kWhite), "17,34,51", {}, 0 },
        { "the colours not white, in order", true, twoKept, "17,34,51", { 0x0000FF, 0x00FF00 }, 0 },
        { "a cancel changes nothing", false, std::vector<COLORREF>(16, kWhite), "300,-1,18", before, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Records pile up over the runs; without the reset the check for exactly one would fail
        // from the second case on.
        twResetCommonDialogs();
        KelColorObject::fCustomColorList.setLength(0);
        for (COLORREF color : before)
            KelColorObject::fCustomColorList.pushValue(KelData(KelColor(color)));
        KelColorObject color;
        // Values outside a byte: 300 is 0x12C and keeps 0x2C, and -1 becomes 0xFF. After a cancel
        // the object must still hold 300 and -1, not the wrapped values.
        color.red = 300;
        color.green = -1;
        color.blue = 18;
        TwColorDialogAnswer answer;
        answer.ok = c.ok;
        // Red is the low byte, so this is red 0x11, green 0x22 and blue 0x33, or "17,34,51".
        answer.color = 0x332211;
        std::array<COLORREF, 16> custom {};
        std::copy(c.customAnswered.begin(), c.customAnswered.end(), custom.begin());
        answer.customColors = custom;
        twScriptColorDialogs({ answer });
        Heard heard;
        KelDialogArg arg = request("Standard Color Dialog", &heard);
        EXPECT_EQ(color.createDialog(arg), nullptr);

        const std::vector<TwColorDialogRecord> records = twLastColorDialogs();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].initial, 0x12FF2Cu) << "each part modulo 256";
        EXPECT_EQ(records[0].flags, CC_RGBINIT);
        EXPECT_EQ(records[0].customColors[0], 0x010203u);
        EXPECT_EQ(records[0].customColors[1], 0x040506u);
        EXPECT_EQ(records[0].customColors[2], kWhite) << "white past the list";
        EXPECT_EQ(colorText(&color), c.valueAfter);
        EXPECT_EQ(customColorList(), c.listAfter);
        EXPECT_EQ(heard.done, (std::vector<int> { c.reason }));
        EXPECT_EQ(heard.valuesAtCallback, (std::vector<std::string> { c.valueAfter })) << "written before it is told";
    }
}

TEST_F(StandardDialogs, TheFontDialogStartsOnTheDescriptionAndWritesTheChoiceBack)
{
    struct Start {
        const char* name;
        const char* face;
        int style;
        LONG weight;
        bool italic;
        const char* startFace;
        LONG height;
    };
    // The last face is cut to 31 characters, because LF_FACESIZE is 32 with the terminator; the
    // cut falls just after the blank that follows "Thirty".
    const Start starts[] = {
        { "bold italic", "Arial", 3, 700, true, "Arial", 20 },
        { "italic", "Arial", 1, 400, true, "Arial", 20 },
        { "bold", "Arial", 2, 700, false, "Arial", 20 },
        { "the system font, whatever it holds", "System Font", 3, 400, false, "System", -13 },
        { "a face longer than the record holds is cut",
          "A Face Name Longer Than Thirty One Characters", 0, 400, false, "A Face Name Longer Than Thirty ", 20 },
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.name);
        twResetCommonDialogs();
        KelFontInfo font;
        font.name = KelString(s.face);
        font.style = s.style;
        // Arial must start at height 20 as given, while the system font ignores this size and
        // starts at -13.
        font.size = 20;
        font.underline = true;
        font.color = KelColor(0x00FF00UL);
        // Each start is cancelled, so the record shows what the dialog was given and the object
        // must keep its own face name.
        TwFontDialogAnswer cancel;
        cancel.ok = false;
        twScriptFontDialogs({ cancel });
        KelDialogArg arg = request("Standard Font Dialog", nullptr);
        EXPECT_EQ(font.createDialog(arg), nullptr);
        const std::vector<TwFontDialogRecord> records = twLastFontDialogs();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_STREQ(records[0].initial.lfFaceName, s.startFace);
        EXPECT_EQ(records[0].initial.lfWeight, s.weight);
        EXPECT_EQ(records[0].initial.lfItalic != 0, s.italic);
        EXPECT_EQ(records[0].initial.lfHeight, s.height);
        // Underline is set on every font here, but the system font starts without it.
        EXPECT_EQ(records[0].initial.lfUnderline != 0, std::string(s.face) != "System Font");
        // The five flags of kFontDialogFlags added up: 0x1, 0x40, 0x100, 0x2000 and 0x10000.
        EXPECT_EQ(records[0].flags, 0x12141u);
        EXPECT_EQ(records[0].sizeMin, 1);
        EXPECT_EQ(records[0].sizeMax, 72);
        EXPECT_STREQ(static_cast<const char*>(font.name), s.face) << "a cancel changes nothing";
    }

    struct Choice {
        const char* name;
        int tenths;
        LONG weight;
        bool italic;
        int pointSize;
        int style;
    };
    // Tenths of a point are cut and not rounded, so 105 gives 10. Only a weight of exactly 700 is
    // bold: 600 with italic is style 1, and 800 is style 0.
    const Choice choices[] = {
        { "12 points regular", 120, 400, false, 12, 0 },
        { "10.5 points is written 10", 105, 400, false, 10, 0 },
        { "semi-bold italic is italic", 105, 600, true, 10, 1 },
        { "bold", 120, 700, false, 12, 2 },
        { "bold italic", 120, 700, true, 12, 3 },
        { "heavier than bold is regular", 120, 800, false, 12, 0 },
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name);
        KelFontInfo font;
        // Starting from the system font proves that the choice replaces the name; it also starts
        // the dialog without underline, which the answer leaves off.
        font.name = KelString("System Font");
        font.color = KelColor(0x00FF00UL);
        TwFontDialogAnswer answer;
        answer.face = "Times New Roman";
        answer.pointSize = c.tenths;
        answer.weight = c.weight;
        answer.italic = c.italic;
        answer.strikeOut = true;
        answer.color = 0x0000FF;
        twScriptFontDialogs({ answer });
        Heard heard;
        KelDialogArg arg = request("Standard Font Dialog", &heard);
        EXPECT_EQ(font.createDialog(arg), nullptr);
        EXPECT_EQ(static_cast<int>(font.pointSize), c.pointSize);
        EXPECT_EQ(static_cast<int>(font.style), c.style);
        EXPECT_STREQ(static_cast<const char*>(font.name), "Times New Roman");
        EXPECT_TRUE(font.strikeout);
        EXPECT_FALSE(font.underline);
        EXPECT_EQ(font.color.getRGB(), 0x0000FFu);
        EXPECT_LT(static_cast<int>(font.size), 0) << "the height the dialog made";
        EXPECT_EQ(heard.done, (std::vector<int> { 0 }));
        // The records are not reset in this loop, so the last one belongs to this choice.
        EXPECT_EQ(twLastFontDialogs().back().initial.lfFaceName, std::string("System"));
    }
}

TEST_F(StandardDialogs, OpenWithMultipleSelectionFillsTheListAndSaveAsIsAlwaysSingle)
{
    // The expected flags include OFN_EXPLORER, which is added only under this interface.
    ASSERT_TRUE(kelIsWin95Interface());
    TempFiles files;
    const std::string a = files.add("a.txt");
    const std::string b = files.add("b.txt");
    struct Case {
        const char* name;
        const char* dialog;
        std::vector<std::string> chosen;
        std::vector<std::string> expected;
        DWORD flagsOn;
        DWORD flagsOff;
    };
    // Flags every file dialog must carry, whatever its kind and the object's settings.
    const DWORD always = OFN_LONGNAMES | OFN_SHOWHELP | OFN_ENABLEHOOK | OFN_EXPLORER;
    // The must-exist and overwrite flags are expected although the test sets neither fMustExist
    // nor fOverwritePrompt, so these cases also rest on the object's defaults.
    const Case cases[] = {
        { "open, several", "Standard Open File", { a, b }, { a, b },
          always | OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, OFN_OVERWRITEPROMPT },
        { "open, one of several", "Standard Open File", { b }, { b }, always | OFN_ALLOWMULTISELECT, 0 },
        { "save as", "Standard Save As File", { a }, { a }, always | OFN_OVERWRITEPROMPT,
          OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        twResetCommonDialogs();
        KelFileInfo info;
        info.removeAllFilters();
        info.addFilter(KelString("Text"), KelString("*.txt;*.doc"), KelString());
        info.addFilter(KelString("All"), KelString("*.*"), KelString());
        // Set for Save As too, which must ignore it: OFN_ALLOWMULTISELECT stands among the flags
        // that have to be off there.
        info.allowMultipleSelect = true;
        // Beside a flag kept, one the dialog never takes and one of no meaning.
        info.fDialogFlags = OFN_HIDEREADONLY | OFN_ENABLETEMPLATE | 0x400000;
        // The answer picks the second filter, counted from 1, so fSelectedFilter must become 1.
        // The record's filterIndex is the start: an object at 0 asks for 1.
        twScriptFileDialogs({ TwFileDialogAnswer { c.chosen, 2 } });
        KelDialogArg arg = request(c.dialog, nullptr);
        arg.fCaption = KelString("Pick");
        EXPECT_EQ(info.createDialog(arg), nullptr);

        EXPECT_EQ(filesOf(info), c.expected);
        EXPECT_EQ(info.fSelectedFilter, 1);
        EXPECT_FALSE(info.fCancelled);
        EXPECT_EQ(info.fDialogFlags, OFN_HIDEREADONLY) << "the object keeps the masked flags";
        const std::vector<TwFileDialogRecord> records = twLastFileDialogs();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].flags & c.flagsOn, c.flagsOn);
        EXPECT_EQ(records[0].flags & c.flagsOff, 0u);
        // Taken from the first pattern of the first filter, "*.txt;*.doc", although the answer
        // picked the second filter.
        EXPECT_EQ(records[0].defaultExtension, "txt");
        EXPECT_EQ(records[0].title, "Pick");
        EXPECT_EQ(records[0].filterIndex, 1u);
        EXPECT_TRUE(records[0].hooked);
        ASSERT_EQ(records[0].filters.size(), 2u);
        // The display text the object hands out has the pattern in brackets after the name. The
        // hook compares the combo box with this full form.
        EXPECT_EQ(records[0].filters[0], std::make_pair(std::string("Text(*.txt;*.doc)"), std::string("*.txt;*.doc")));
        EXPECT_EQ(kelCurrentFileInfo(), nullptr) << "the hook's object is cleared as the dialog ends";
    }
}

TEST_F(StandardDialogs, AFileObjectWithoutFiltersOrFilesAndACancel)
{
    KelFileInfo info;
    info.removeAllFilters();
    // An answer without files stands for a cancel.
    twScriptFileDialogs({ TwFileDialogAnswer {} });
    KelDialogArg arg = request("Standard Save As File", nullptr);
    EXPECT_EQ(info.createDialog(arg), nullptr);
    EXPECT_TRUE(info.fCancelled) << "no callback: the object says so";
    EXPECT_TRUE(filesOf(info).empty());
    const std::vector<TwFileDialogRecord> records = twLastFileDialogs();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].filters.empty());
    EXPECT_EQ(records[0].defaultExtension, "");
    EXPECT_EQ(records[0].title, "") << "an empty caption gives no title";

    // The same object goes on from the cancel above, where fCancelled became true. The new request
    // clears it, and because a callback is present the second cancel does not set it again.
    Heard heard;
    twScriptFileDialogs({ TwFileDialogAnswer {} });
    KelDialogArg told = request("Standard Open File", &heard);
    info.createDialog(told);
    EXPECT_EQ(heard.done, (std::vector<int> { 2 }));
    EXPECT_FALSE(info.fCancelled) << "cleared for every request; the callback hears the cancel";
}

TEST_F(StandardDialogs, ARefusingValidationRunsTheSameDialogAgain)
{
    TempFiles files;
    const std::string first = files.add("first.txt");
    const std::string second = files.add("second.txt");
    struct Case {
        const char* dialog;
        bool folder;
    };
    const Case cases[] = { { "Standard Open File", false }, { "Standard Save As File", false },
                           { "Standard Directory Browser", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        twResetCommonDialogs();
        twResetFolderBrowser();
        KelFileInfo info;
        // For the folder case these are replaced by directories, as the browser answers a folder
        // and not a file.
        std::string firstChoice = first, secondChoice = second;
        if (c.folder) {
            firstChoice = files.directory();
            secondChoice = "/tmp";
            twScriptFolderBrowser({ { true, firstChoice }, { true, secondChoice } });
        } else {
            twScriptFileDialogs({ TwFileDialogAnswer { { first } }, TwFileDialogAnswer { { second } } });
        }
        Heard heard;
        // One refusal makes two runs: the first choice is validated and turned down, the second
        // validated and kept.
        heard.refusals = 1;
        KelDialogArg arg = request(c.dialog, &heard, true);
        EXPECT_EQ(info.createDialog(arg), nullptr);

        EXPECT_EQ(heard.validated, (std::vector<int> { 0, 0 }));
        ASSERT_EQ(heard.filesAtValidation.size(), 2u);
        ASSERT_EQ(heard.filesAtValidation[0].size(), 1u);
        // rfind from position 0 tests for a prefix. It has to be a prefix because a chosen folder
        // comes back with a separator added at its end.
        EXPECT_EQ(heard.filesAtValidation[0][0].rfind(firstChoice, 0), 0u) << "the first choice while it decides";
        // The refused run tells the callback nothing; one OK is heard after the accepted choice.
        EXPECT_EQ(heard.done, (std::vector<int> { 0 }));
        ASSERT_EQ(filesOf(info).size(), 1u);
        EXPECT_EQ(filesOf(info)[0].rfind(secondChoice, 0), 0u);
        const std::size_t runs = c.folder ? twLastFolderBrowsers().size() : twLastFileDialogs().size();
        EXPECT_EQ(runs, 2u);
        // The folder browser passes the dialog of the active shell, if there is one, and sets no
        // current file object, so these two checks hold for the file dialogs alone.
        if (!c.folder) {
            EXPECT_EQ(heard.hadDialog, (std::vector<bool> { true, true })) << "a dialog with the reason";
            EXPECT_EQ(heard.currentWasTheObject, (std::vector<bool> { true, true }));
        }
    }
}

TEST_F(StandardDialogs, TheFolderBrowserPutsTheFolderIntoTheObjectBeforeItReportsOk)
{
    TempFiles files;
    struct Case {
        const char* name;
        bool ok;
        bool callback;
        bool validate;
        std::string directory;  // what getDirectory answers afterwards
        std::vector<int> done;
        bool cancelled;
    };
    // The browser answers the folder without a final separator; the object adds one and keeps "\\"
    // inside, which systemForm turns back.
    const std::string chosen = files.directory() + "/";
    // The cancels differ by who listens. With a callback nothing is called and fCancelled stays
    // false; without one fCancelled becomes true; with validation the kept folder is replaced by
    // an empty one.
    const Case cases[] = {
        { "chosen, told", true, true, false, chosen, { 0 }, false },
        { "chosen, nobody told", true, false, false, chosen, {}, false },
        { "chosen, validated", true, true, true, chosen, { 0 }, false },
        { "cancelled, told: nothing called", false, true, false, "/kept/", {}, false },
        { "cancelled, nobody told", false, false, false, "/kept/", {}, true },
        { "cancelled, validated: the folder emptied", false, true, true, "", {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        twResetFolderBrowser();
        KelFileInfo info;
        // A folder from before the request, so the cancelled cases show whether it was kept or
        // emptied.
        info.setDirectory(KelString("\\kept\\"));
        twScriptFolderBrowser({ TwFolderAnswer { c.ok, files.directory() } });
        Heard heard;
        KelDialogArg arg = request("Standard Directory Browser", c.callback ? &heard : nullptr, c.validate);
        if (c.validate)
            arg.fUserData = &heard;
        arg.fCaption = KelString("Folder");
        EXPECT_EQ(info.createDialog(arg), nullptr);
        EXPECT_EQ(systemForm(info.getDirectory()), c.directory);
        EXPECT_EQ(heard.done, c.done);
        if (!c.done.empty()) {
            EXPECT_EQ(heard.valuesAtCallback[0].rfind(files.directory(), 0), 0u) << "held when OK is reported";
        }
        EXPECT_EQ(static_cast<bool>(info.fCancelled), c.cancelled);
        const std::vector<TwFolderBrowserRecord> records = twLastFolderBrowsers();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].title, "Folder");
        EXPECT_EQ(records[0].flags, BIF_RETURNONLYFSDIRS);
    }
}

TEST_F(StandardDialogs, TextsLongerThanTheDialogBuffersAreCut)
{
    // 402 characters with both slashes, for a buffer of 300: 299 remain beside the terminator. The
    // name below has 2104 characters and keeps 1999 of them.
    const std::string longDirectory = "/" + std::string(400, 'd') + "/";
    const std::string longName = std::string(2100, 'n') + ".txt";
    KelFileInfo info;
    info.removeAllFilters();
    // The pattern is cut to 99 characters before its stars are skipped. With 150 stars in front
    // nothing but stars is left, so no default extension is given.
    info.addFilter(KelString("Long"), KelString((std::string(150, '*') + std::string(150, 'e')).c_str()), KelString());
    info.setFilePath(KelFilePath((longDirectory + longName).c_str()), 0);
    twScriptFileDialogs({ TwFileDialogAnswer {} });
    KelDialogArg arg = request("Standard Open File", nullptr);
    info.createDialog(arg);
    const std::vector<TwFileDialogRecord> records = twLastFileDialogs();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].initialDirectory, longDirectory.substr(0, 299));
    EXPECT_EQ(records[0].initialFile, longName.substr(0, 1999));
    EXPECT_TRUE(records[0].defaultExtension.empty()) << "the first 99 characters are the pattern's stars";

    KelFileInfo shorter;
    shorter.removeAllFilters();
    shorter.addFilter(KelString("Long"), KelString(("*." + std::string(150, 'e')).c_str()), KelString());
    twScriptFileDialogs({ TwFileDialogAnswer {} });
    KelDialogArg again = request("Standard Open File", nullptr);
    shorter.createDialog(again);
    // The pattern keeps 99 characters, "*." and 97 letters, and the two leading ones are then
    // skipped.
    EXPECT_EQ(twLastFileDialogs().back().defaultExtension, std::string(97, 'e'));
}

TEST_F(StandardDialogs, TheHookFindsTheChosenFilterOfTheObjectWhoseDialogIsUp)
{
    TempFiles files;
    const std::string chosen = files.add("x.doc");
    HWND window = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND types = CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 10, 10, window, nullptr,
                                nullptr, nullptr);
    SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("All(*.*)"));
    // Must equal the display text getFilter gives for the second filter below, brackets included,
    // or the hook finds no match.
    SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Documents(.*.doc;*.rtf)"));
    SendMessage(types, CB_SETCURSEL, 1, 0);

    struct Probe {
        HWND window;
        std::string derived;
    } probe { window, "" };
    KelFileInfo info;
    info.removeAllFilters();
    info.addFilter(KelString("All"), KelString("*.*"), KelString());
    // The leading point, star and point are skipped, so the text starts at 3; the semicolon is at
    // 6, which leaves "doc".
    info.addFilter(KelString("Documents"), KelString(".*.doc;*.rtf"), KelString());
    twScriptFileDialogs({ TwFileDialogAnswer { { chosen } } });
    KelDialogArg arg { KelAtom("Standard Open File") };
    arg.fUserData = &probe;
    // Validation runs inside runFileDialog while the current file object is set. Before or after
    // the request the hook would find none and do nothing.
    arg.fValidateFunc = [](void* data, KelDialog*, KelObject*, KelDialogReason) {
        auto& p = *static_cast<Probe*>(data);
        EXPECT_EQ(kelFileDialogHook(p.window, WM_COMMAND, IDOK, 0), 0u);
        p.derived = kelChosenFilterExtension();
        return true;
    };
    info.createDialog(arg);
    // Takes the combo box with it, as its child.
    DestroyWindow(window);
    EXPECT_EQ(probe.derived, "doc");
    EXPECT_EQ(kelCurrentFileInfo(), nullptr);
}

TEST_F(StandardDialogs, TheMessageBoxShowsTheMessageAndKeepsTheAnswer)
{
    // The last argument makes the second button the default, checked below as MB_DEFBUTTON2.
    KelMessage message(nullptr, kelQuestionIcon, kelYesNoCancelButtons, kelApplicationModal, KelString("Save?"),
                       KelString("Editor"), 2);
    twScriptMessageBoxAnswers({ IDNO });
    // The answer arrives twice: as the result of display and, as the system's number, in the
    // message's response field.
    EXPECT_EQ(message.display(), kelResponseNo);
    EXPECT_EQ(static_cast<int>(message.response), IDNO);
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Save?");
    EXPECT_EQ(boxes[0].caption, "Editor");
    // Compared under a mask, so other style bits, such as those for modality, do not matter here.
    EXPECT_EQ(boxes[0].style & (MB_ICONQUESTION | MB_YESNOCANCEL | MB_DEFBUTTON2),
              MB_ICONQUESTION | MB_YESNOCANCEL | MB_DEFBUTTON2);
}

TEST_F(StandardDialogs, AnyOtherDialogNameGetsTheObjectsOwnDialog)
{
    KelRef<RecordedDialogClient> client(new RecordedDialogClient(79));
    KelColorObject color;
    KelFontInfo font;
    KelFileInfo info;
    KelMessage message;
    info.fCancelled = true;
    // With all bits set, what remains afterwards is the mask of kept flags itself.
    info.fDialogFlags = 0xFFFFFFFF;
    KelObject* objects[] = { &color, &font, &info, &message };
    for (KelObject* object : objects) {
        SCOPED_TRACE(object->getClassName().str());
        KelDialogArg arg { KelAtom("MFC Some Dialog") };
        arg.fClient = client;
        const std::size_t before = client->fMade.size();
        KelDialog* dialog = object->createDialog(arg);
        // One new dialog from the request's client shows that the request went to KelObject's
        // createDialog, and the next check that its dialog was handed back unchanged.
        ASSERT_EQ(client->fMade.size(), before + 1);
        EXPECT_EQ(dialog, static_cast<KelDialog*>(client->fMade.back()));
    }
    // The file object's cancel and flags are treated before the dialog name is compared, so they
    // change even for a name that is not a standard one.
    EXPECT_FALSE(info.fCancelled);
    EXPECT_EQ(info.fDialogFlags, 0x13F88Fu);
    EXPECT_TRUE(twLastColorDialogs().empty());
    EXPECT_TRUE(twLastFileDialogs().empty());
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

namespace {

// A shown shell with a window of its own is the active shell.
class ActiveShellDialogs : public ShellWindowTest<rrtest::Dialog, rrtest::DialogWindow> {
protected:
    void SetUp() override
    {
        twResetCommonDialogs();
        twResetFolderBrowser();
        openShell(200, 100);
        // A fatal failure inside openShell returns only from that function, so it has to be asked
        // for here before the shell is used.
        if (HasFatalFailure())
            return;
        // Without this kelActiveShellWindow would not find the test's window, which the first
        // assertion of the test relies on.
        KelShell::currentMainShellView() = fShell;
    }
    void TearDown() override
    {
        // Cleared before the shell closes, so that the main shell view does not refer to a closed
        // shell.
        KelShell::currentMainShellView() = nullptr;
        twRecordMessages(false);
        closeShell();
        twResetCommonDialogs();
        twResetFolderBrowser();
    }
    // Takes the recorded messages away as it looks, so each call judges only what was sent since
    // the last one. The check for no redraw after the folder browser depends on that.
    bool captionRedrawnActive()
    {
        for (const TwRecordedMessage& m : twTakeRecordedMessages())
            if (m.hwnd == fWindow.m_hWnd && m.message == WM_NCACTIVATE && m.wParam == 1 && m.lParam == 0)
                return true;
        return false;
    }
};

} // namespace

TEST_F(ActiveShellDialogs, TheActiveShellOwnsTheDialogAndItsCaptionIsDrawnActiveAfterwards)
{
    // The owner checks below mean something only if the fixture's shell really is the active one.
    ASSERT_EQ(kelActiveShellWindow(), fWindow.m_hWnd);
    twRecordMessages(true);
    KelColorObject color;
    twScriptColorDialogs({ TwColorDialogAnswer {} });
    KelDialogArg colorRequest = request("Standard Color Dialog", nullptr);
    color.createDialog(colorRequest);
    ASSERT_EQ(twLastColorDialogs().size(), 1u);
    EXPECT_EQ(twLastColorDialogs()[0].owner, fWindow.m_hWnd);
    EXPECT_TRUE(captionRedrawnActive());

    KelFileInfo info;
    twScriptFileDialogs({ TwFileDialogAnswer {} });
    KelDialogArg fileRequest = request("Standard Save As File", nullptr);
    info.createDialog(fileRequest);
    ASSERT_EQ(twLastFileDialogs().size(), 1u);
    EXPECT_EQ(twLastFileDialogs()[0].owner, fWindow.m_hWnd);
    EXPECT_TRUE(captionRedrawnActive());

    // A cancel is enough here, since the owner is given and enabled again whatever the answer.
    twScriptFolderBrowser({ TwFolderAnswer { false, "" } });
    KelDialogArg folderRequest = request("Standard Directory Browser", nullptr);
    info.createDialog(folderRequest);
    ASSERT_EQ(twLastFolderBrowsers().size(), 1u);
    EXPECT_EQ(twLastFolderBrowsers()[0].owner, fWindow.m_hWnd);
    EXPECT_FALSE(captionRedrawnActive()) << "the folder browser enters no modal state";
    // The browser code enables its owner itself after each run, as no ModalScope does it there.
    EXPECT_TRUE(IsWindowEnabled(fWindow.m_hWnd));
}
