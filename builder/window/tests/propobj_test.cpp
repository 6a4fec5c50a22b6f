// The file, resource-file, string-list, colour-list and memo property
// objects: the row texts they show, the texts they take back, the file
// dialogs and the colour dialog they open, and what a cancel leaves.
#include "window/propobj.hpp"

#include "tests/fixtures/boundview.hpp"
#include "tests/fixtures/forkviews.hpp"
#include "tests/fixtures/dialogscript.hpp"

#include <client.hpp>
#include <fncbuttn.hpp>
#include <viewhooks.hpp>
#include <seq.hpp>
#include <shell.hpp>
#include <textview.hpp>
#include <tool.hpp>
#include <wrapper.hpp>

#include <platform/commdlg.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <map>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

// Reads a KelString as a std::string so that the expectations compare characters and not
// addresses. A null conversion becomes an empty text, because a std::string must not be built from
// a null pointer; a null and an empty string therefore look the same to these tests.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// The path in the system's form, as the builder keeps it.
std::string systemForm(std::string path)
{
    // The parameter is a copy, so the caller's path keeps its slashes. A folder /tmp/x with the
    // file a/b.hpp comes out as \tmp\x\a\b.hpp: the root and the folder separators change alike.
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

// Builds a sequence whose declared element type matches what is pushed: atoms for kelAtomType,
// strings for any other type. A colour sequence can't be made here; the colour tests push their
// own values.
KelTypedSeq strings(const std::vector<std::string>& elements, KelType type = kelStringType)
{
    KelTypedSeq seq(type, 4, true);
    for (const std::string& element : elements) {
        if (type == kelAtomType)
            seq.pushValue(KelData(KelAtom(element.c_str())));
        else
            seq.pushValue(KelData(KelString(element.c_str())));
    }
    return seq;
}

// Reads each element through a KelString, so this compares contents only. A test that cares
// whether an element is an atom or a string has to ask getType() as well.
std::vector<std::string> elementsOf(const KelTypedSeq& seq)
{
    std::vector<std::string> elements;
    for (long i = 0; i < seq.getLength(); ++i)
        elements.push_back(text(KelString(seq.get(i))));
    return elements;
}

// Reads a dialog's working list, as elementsOf reads the edited sequence; the two differ between
// an edit and its confirmation. getElementPtr gives the address of the element, which is a
// KelString only in a list of this type.
std::vector<std::string> listOf(KelPrimitiveArray<KelString>& list)
{
    std::vector<std::string> entries;
    for (long i = 0; i < list.length(); ++i)
        entries.push_back(text(*static_cast<KelString*>(list.getElementPtr(i))));
    return entries;
}

// The project's file for one test, and no project file afterwards; the
// folder is fresh, and the process's current directory lies elsewhere.
class ProjectFile {
public:
    // mkdtemp writes the unique name over the six X characters in place, so it needs the string's
    // own buffer, and fFolder names the real folder only after the call. A failure throws, since
    // going on would put files under a folder that does not exist.
    ProjectFile() : fFolder(::testing::TempDir() + "builder-propobj-XXXXXX")
    {
        if (!mkdtemp(fFolder.data()))
            throw std::runtime_error("no project folder " + fFolder + ": " + std::strerror(errno));
        // Only the path is set; no shop.kpj is written. The path is global state, so two of these
        // objects must not be alive at once: the second would move the first one's project folder.
        KelSaveAsTool::fCurrentFilePath = systemForm(fFolder + "/shop.kpj").c_str();
    }
    // The global path is emptied so that a later test starts without a project file. The removal
    // takes an error_code because a destructor must not throw; a folder that can't be removed is
    // left behind.
    ~ProjectFile()
    {
        KelSaveAsTool::fCurrentFilePath = "";
        std::error_code ignored;
        std::filesystem::remove_all(fFolder, ignored);
    }
    // A copy would remove the same folder and empty the global path while the first object still
    // relies on both.
    ProjectFile(const ProjectFile&) = delete;
    ProjectFile& operator=(const ProjectFile&) = delete;

    const std::string& folder() const { return fFolder; }

    // A file of the project's folder in the system's form.
    std::string path(const std::string& relative) const { return systemForm(fFolder + "/" + relative); }

    // A bitmap of one red pixel.
    std::string writeBitmap(const std::string& name) const
    {
        const std::uint8_t bytes[] = {
            'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                // file header
            40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, // info header
            4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   //
            0, 0, 255, 0,                                                 // the pixel, padded
        };
        // The length is passed explicitly because the bytes contain zeros; built from the pointer
        // alone, the string would end at the first of them.
        return write(name, std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    }

    std::string write(const std::string& name, const std::string& content) const
    {
        // The stream is a temporary that closes at the end of this statement, so the content is on
        // disk before the path is handed out. The file is opened with forward slashes, while the
        // caller gets the backslash form that the property objects work with.
        std::ofstream(fFolder + "/" + name, std::ios::binary) << content;
        return path(name);
    }

private:
    std::string fFolder;
};

// The system's dialogs and message boxes, answered by script, shown through
// a local client.
class PropertyDialogs : public ::testing::Test {
protected:
    // Scripted answers and recorded boxes outlive a test, so they are reset on both sides of it.
    // Expectations such as "one box was shown" count from zero, and an answer left unused can't
    // reach the next test's dialog.
    void SetUp() override
    {
        twResetMessageBoxes();
        twResetCommonDialogs();
    }
    void TearDown() override
    {
        twResetMessageBoxes();
        twResetCommonDialogs();
    }

    KelLocalClient fClient;
    // Declared after fClient because it takes its address. Members are destroyed in reverse order,
    // so the switch ends while the client it points to still exists.
    KelCurrentClientSwitch fCurrent { &fClient };
};

} // namespace

// ==== string lists

// Each list shows as its row text and comes back from it unchanged: a comma
// or a backslash inside an element has a backslash before it.
TEST(StringList, EveryListComesBackFromItsRowText)
{
    struct Case {
        std::vector<std::string> elements;
        const char* row;
    };
    // The backslash is doubled as well as the comma escaped, or the two could not be told apart on
    // the way back. The element "holds \, inside" has one backslash, which becomes two, and its
    // comma adds a third before itself. The empty list and the empty row stand for each other.
    const Case cases[] = {
        { { "a", "b,c", "d" }, "a,b\\,c,d" },
        { { "one,two,three" }, "one\\,two\\,three" },
        { { "ends in\\", "next" }, "ends in\\\\,next" },
        { { "holds \\, inside" }, "holds \\\\\\, inside" },
        { { "", "after an empty one" }, ",after an empty one" },
        { { "C:\\dir\\file" }, "C:\\\\dir\\\\file" },
        { {}, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        KelTypedSeq shown = strings(c.elements);
        KelStringSeqPropertyObject property(&shown);
        EXPECT_EQ(text(property.getDataString()), c.row);
        EXPECT_EQ(text(property.fDisplayText), c.row);

        // The second sequence starts with another element, so a setDataString that appended to the
        // old content would fail here. Both the sequence and the dialog's addList must end up with
        // the elements.
        KelTypedSeq typed = strings({ "old" });
        KelStringSeqPropertyObject editor(&typed);
        KelString row(c.row);
        EXPECT_TRUE(editor.setDataString(row));
        EXPECT_EQ(elementsOf(typed), c.elements);
        EXPECT_EQ(listOf(editor.addList), c.elements);
    }
}

// A typed text without a doubled backslash reads as it always did: only a
// backslash before a comma inside the text escapes it.
TEST(StringList, TypedTextsWithoutDoubledBackslashesReadAsBefore)
{
    struct Case {
        const char* typed;
        std::vector<std::string> elements;
    };
    // A backslash stays as it is before an ordinary letter, as in "a\b", and at the end of the
    // text, where no comma follows. Each comma separates two elements even if one is empty, so
    // "last," gives two; only the wholly empty text gives none. The starting elements x and y show
    // that it really clears the sequence.
    const Case cases[] = {
        { "a,b,c", { "a", "b", "c" } },
        { "a,b\\", { "a", "b\\" } },
        { "a\\,b", { "a,b" } },
        { "a\\b", { "a\\b" } },
        { ",first", { "", "first" } },
        { "a,,b", { "a", "", "b" } },
        { "last,", { "last", "" } },
        { "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        KelTypedSeq seq = strings({ "x", "y" });
        KelStringSeqPropertyObject property(&seq);
        KelString typed(c.typed);
        EXPECT_TRUE(property.setDataString(typed));
        EXPECT_EQ(elementsOf(seq), c.elements);
    }
}

TEST(StringList, AtomsComeBackAsAtomsUnderTheirOwnTitle)
{
    // The element type of the sequence decides both the dialog's title and what a typed text is
    // turned into. The same text is given to an atom sequence and to a string sequence, so the
    // type is the only difference between the halves.
    KelTypedSeq tags = strings({ "red" }, kelAtomType);
    KelStringSeqPropertyObject tagList(&tags);
    EXPECT_EQ(std::string(KelAtom(tagList.getDialogTitle()).str()), "Tag List");
    KelString typed("low,high");
    tagList.setDataString(typed);
    ASSERT_EQ(tags.getLength(), 2);
    for (long i = 0; i < tags.getLength(); ++i)
        EXPECT_EQ(tags.get(i).getType(), kelAtomType) << i;
    EXPECT_EQ(KelAtom(tags.get(1)), KelAtom("high"));

    KelTypedSeq names = strings({ "red" });
    KelStringSeqPropertyObject stringList(&names);
    EXPECT_EQ(std::string(KelAtom(stringList.getDialogTitle()).str()), "String List");
    stringList.setDataString(typed);
    EXPECT_EQ(names.get(0).getType(), kelStringType);
}

// The dialog's cycle: the list is saved as it opens, and a cancel writes it
// back, also when the row was never drawn before.
TEST(StringList, CancelRestoresTheListShownWhenTheDialogOpened)
{
    // The second round leaves out getDataString, which shows that saveOldData must fetch the list
    // from the sequence itself and can't count on an earlier drawing of the row.
    for (bool rowDrawn : { true, false }) {
        SCOPED_TRACE(rowDrawn ? "row drawn" : "row never drawn");
        KelTypedSeq seq = strings({ "a", "b,c" });
        KelStringSeqPropertyObject property(&seq);
        if (rowDrawn)
            property.getDataString();
        property.saveOldData();
        // The steps a user takes: type into fString, add it to addList, then confirm. setData
        // takes its result from addList, not from its argument, which is empty here; the sequence
        // then has three elements until restoreOldData puts the saved two back.
        property.fString = "d";
        property.addString();
        KelData unused;
        property.setData(unused);
        EXPECT_EQ(elementsOf(seq), (std::vector<std::string> { "a", "b,c", "d" }));
        property.restoreOldData();
        EXPECT_EQ(elementsOf(seq), (std::vector<std::string> { "a", "b,c" }));
    }
}

TEST(StringList, AddingEmptiesTheFieldAndDeletingSelectsTheNextEntry)
{
    KelTypedSeq seq = strings({ "a", "b", "c" });
    KelStringSeqPropertyObject property(&seq);
    property.fString = "d";
    property.addString();
    EXPECT_EQ(listOf(property.addList), (std::vector<std::string> { "a", "b", "c", "d" }));
    EXPECT_EQ(text(property.fString), "");
    EXPECT_TRUE(static_cast<bool>(property.fFocusString));

    struct Case {
        const char* what;
        long selected;
        std::vector<std::string> left;
        long selectedAfter;
    };
    // The cases share one property and depend on their order. From a, b, c, d, deleting index 3
    // leaves three entries and selects index 2, the new last one. Deleting index 0 then leaves b,
    // c with index 0 selected, which is now b. With nothing selected the list stays b, c.
    const Case cases[] = {
        { "the last", 3, { "a", "b", "c" }, 2 },
        { "the first", 0, { "b", "c" }, 0 },
        { "nothing selected", kelNoIndex, { "b", "c" }, kelNoIndex },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.selected == kelNoIndex)
            property.addList.deselectAll();
        else
            property.addList.singleSelectAt(c.selected);
        property.delString();
        EXPECT_EQ(listOf(property.addList), c.left);
        if (c.selectedAfter != kelNoIndex) {
            EXPECT_TRUE(property.addList.isSelected(c.selectedAfter));
        }
    }
    // The sequence changes only when the dialog is confirmed.
    EXPECT_EQ(elementsOf(seq), (std::vector<std::string> { "a", "b", "c" }));
}

// ==== colour lists

TEST(ColorList, TheRowNamesEachColoursComponents)
{
    struct Case {
        std::vector<KelColor> colors;
        const char* row;
    };
    // Colours are joined by a comma and a blank, and the components are plain decimal numbers.
    // This row is for display only: canEditString is false, so there is no text to read back as
    // there is for a string list.
    const Case cases[] = {
        { { KelColor(255, 0, 0) }, "R(255) G(0) B(0)" },
        { { KelColor(255, 0, 0), KelColor(1, 2, 3) }, "R(255) G(0) B(0), R(1) G(2) B(3)" },
        { {}, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        KelTypedSeq seq(kelColorType, 2, true);
        for (const KelColor& color : c.colors)
            seq.pushValue(KelData(color));
        KelColorSeqPropertyObject property(&seq);
        EXPECT_EQ(text(property.getDataString()), c.row);
        EXPECT_FALSE(property.canEditString());
        EXPECT_EQ(property.colorList.length(), static_cast<long>(c.colors.size()));
    }
}

// The "Colors" dialog as its buttons drive it: "Add..." edits `color` in the
// colour dialog and adds it, "Remove" drops the selected row, a row is
// edited in the colour dialog too; OK writes the rows, Cancel leaves the
// sequence as it was.
TEST_F(PropertyDialogs, TheColorsDialogAddsEditsAndRemovesRows)
{
    KelTypedSeq seq(kelColorType, 2, true);
    seq.pushValue(KelData(KelColor(255, 0, 0)));
    KelColorSeqPropertyObject property(&seq);
    property.saveOldData();
    ASSERT_EQ(property.colorList.length(), 1);

    // The answer has to be scripted before the dialog opens, since createDialogWait returns only
    // when the dialog is done. It puts blue into property.color, and addColor then appends that as
    // the second row after red.
    twScriptColorDialogs({ TwColorDialogAnswer { true, RGB(0, 0, 255), std::nullopt } });
    KelDialogArg add(KelAtom("Standard Color Dialog"));
    property.color.createDialogWait(add);
    property.addColor(&property.color);
    ASSERT_EQ(property.colorList.length(), 2);

    // Without a selection both functions must do nothing. The list keeps its two rows, and the
    // count of colour dialogs stays at the one that the adding step opened.
    property.colorList.deselectAll();
    property.deleteCol();
    property.editColor();
    EXPECT_EQ(property.colorList.length(), 2) << "nothing selected";
    EXPECT_TRUE(twLastColorDialogs().size() == 1) << "no dialog without a selection";

    property.colorList.singleSelectAt(0);
    property.deleteCol();
    ASSERT_EQ(property.colorList.length(), 1);
    // The selection is set again so that the edit does not depend on what the removal left
    // selected. Removing red left blue at row 0; the edit turns it into RGB(0, 128, 0), and
    // setData makes that the whole sequence.
    property.colorList.singleSelectAt(0);
    twScriptColorDialogs({ TwColorDialogAnswer { true, RGB(0, 128, 0), std::nullopt } });
    property.editColor();
    KelData unused;
    property.setData(unused);
    EXPECT_EQ(text(property.getDataString()), "R(0) G(128) B(0)");

    // Opening again starts from the sequence; a cancel keeps it.
    property.saveOldData();
    // This removal touches only colorList. As setData is not called before restoreOldData, the
    // sequence still holds the green colour and the row text is unchanged.
    property.colorList.singleSelectAt(0);
    property.deleteCol();
    property.restoreOldData();
    EXPECT_EQ(text(property.getDataString()), "R(0) G(128) B(0)");
}

// The "Colors" dialog itself, built from its description: its heading,
// its rows of buttons, and the buttons' presses. "Add..." opens the colour
// dialog on `color` (answered by script) and adds what it chose; "Remove"
// drops the selected row.
TEST_F(PropertyDialogs, TheColorsDialogIsBuiltAndItsButtonsAddAndRemoveRows)
{
    twResetWindows();
    KelTypedSeq seq(kelColorType, 2, true);
    seq.pushValue(KelData(KelColor(255, 0, 0)));
    KelColorSeqPropertyObject property(&seq);
    // The property is a local object, but the dialog works with reference counts. This extra count
    // keeps the number above zero while the dialog takes and releases its own, so that no release
    // tries to delete an object that is not on the heap.
    property.incrementRefCount();
    property.saveOldData();
    KelDialogArg arg(KelAtom("EditView"));
    KelRef<KelDialog> dialog(property.createDialog(arg));
    KelShell* shell = kelShellOfDialog(dialog);
    ASSERT_NE(shell, nullptr);
    // Every container, decoration and button the dialog names is found.
    for (const TwMessageBoxRecord& box : twLastMessageBoxes()) {
        for (const char* name : { "view Box ", "view Text ", "view Function Button " })
            EXPECT_EQ(box.text.find(name), std::string::npos) << box.text;
    }

    std::map<std::string, KelFunctionButton*> buttons;
    std::vector<std::string> texts;
    // Walks the whole view tree with an explicit stack, starting at the shell. Buttons are filed
    // under their caption so they can be pressed by name below, and text views are gathered in
    // visiting order. A child slot may be null and is skipped.
    std::vector<KelView*> pending { shell };
    while (!pending.empty()) {
        KelView* view = pending.back();
        pending.pop_back();
        if (auto* button = dynamic_cast<KelFunctionButton*>(view))
            buttons[text(button->getTitle())] = button;
        else if (auto* label = dynamic_cast<KelTextView*>(view))
            texts.push_back(text(label->getTitle()));
        for (long i = 0; i < view->numChildren(); ++i) {
            if (KelView* child = view->childView(i))
                pending.push_back(child);
        }
    }
    EXPECT_EQ(texts, std::vector<std::string> { "Colors" });
    for (const char* caption : { "Add...", "Remove", "OK", "Cancel", "&Help" })
        EXPECT_EQ(buttons.count(caption), 1u) << caption;
    // These two are asserted although the loop has just checked them: a failed EXPECT lets the
    // test go on, and buttons["Add..."] on a missing caption would insert a null pointer that the
    // next step calls through.
    ASSERT_EQ(buttons.count("Add..."), 1u);
    ASSERT_EQ(buttons.count("Remove"), 1u);

    // Pressing "Add..." runs the colour dialog within the call, so its answer must be waiting. The
    // rows are then red and blue; removing row 0 leaves blue, which setData writes to the
    // sequence.
    twScriptColorDialogs({ TwColorDialogAnswer { true, RGB(0, 0, 255), std::nullopt } });
    buttons["Add..."]->buttonPressed();
    EXPECT_EQ(twLastColorDialogs().size(), 1u) << "the colour dialog was asked";
    ASSERT_EQ(property.colorList.length(), 2);
    property.colorList.singleSelectAt(0);
    buttons["Remove"]->buttonPressed();
    ASSERT_EQ(property.colorList.length(), 1);
    KelData unused;
    property.setData(unused);
    EXPECT_EQ(text(property.getDataString()), "R(0) G(0) B(255)");

    // The order matters: the dialog is closed and its reference dropped while the property it
    // edits is still alive. Only then is the extra count given back, and the count is left at zero
    // before the local object is destroyed.
    dialogscript::close(*dialog, kelCloseCancel);
    dialog = KelRef<KelDialog>();
    twResetWindows();
    property.decrementRefCount();
    property.setRefCount(0);
}

// "&Add" puts the focus back into the string field, each time: the field's
// wrapper follows fFocusString.
TEST_F(PropertyDialogs, AddingPutsTheFocusBackIntoTheStringField)
{
    twResetWindows();
    KelTypedSeq seq(kelStringType, 2, true);
    // Here the property is on the heap and held by a KelRef, so it needs none of the manual
    // counting that a local object does.
    KelRef<KelStringSeqPropertyObject> property = new KelStringSeqPropertyObject(&seq);
    KelDialogArg arg(KelAtom("EditView"));
    KelRef<KelDialog> dialog(property->createDialog(arg));
    KelShell* shell = kelShellOfDialog(dialog);
    ASSERT_NE(shell, nullptr);
    ASSERT_NE(boundView<KelWrapper>(shell, "fFocusString"), nullptr);
    KelView* field = boundView(shell, "fString");
    KelView* list = boundView(shell, "addList");
    ASSERT_TRUE(field && list && field->getHWND() && list->getHWND());
    // Two rounds, because fFocusString may still be true from the first. The second shows that
    // adding moves the focus again even then.
    for (const char* typed : { "north", "south" }) {
        SCOPED_TRACE(typed);
        // The focus is moved away first and checked; otherwise the field could have kept it all
        // along and the expectation after addString would prove nothing.
        SetFocus(list->getHWND());
        ASSERT_EQ(GetFocus(), list->getHWND());
        property->fString = KelString(typed);
        property->addString();
        EXPECT_EQ(GetFocus(), field->getHWND());
    }
    EXPECT_EQ(property->addList.length(), 2);
    dialogscript::close(*dialog, kelCloseCancel);
    dialog = KelRef<KelDialog>();
    twResetWindows();
}

// ==== memos

TEST(MemoEditor, TheRowAbbreviatesLongTexts)
{
    struct Case {
        const char* what;
        std::string memo;
        std::string row;
    };
    const std::string letters40(40, 'x');
    const std::string blankAt16 = std::string(16, 'a') + " " + std::string(20, 'b');
    // A text of up to 27 characters is shown whole. A longer one is cut after a blank if that lies
    // at position 16 or later, counted from zero: the blank stays, which gives two spaces before
    // the dots. A blank at position 15 comes too early, so the cut falls at 27 characters: 15
    // letters, the blank and 11 more.
    const Case cases[] = {
        { "empty", "", "" },
        { "27 characters", std::string(27, 'x'), std::string(27, 'x') },
        { "a blank at position 16", blankAt16, std::string(16, 'a') + "  ..." },
        { "a blank at position 15 only", std::string(15, 'a') + " " + std::string(20, 'b'),
          std::string(15, 'a') + " " + std::string(11, 'b') + " ..." },
        { "40 characters without blanks", letters40, std::string(27, 'x') + " ..." },
        { "a short text with blanks", "a few words here", "a few words here" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelMemoEditor memo;
        memo.fMemo = c.memo.c_str();
        EXPECT_EQ(text(memo.getDataString()), c.row);
    }
}

TEST(MemoEditor, CancelRestoresTheTextTheDialogOpenedWith)
{
    KelMemoEditor memo;
    memo.fMemo = "first";
    memo.saveOldData();
    memo.fMemo = "changed in the dialog";
    memo.restoreOldData();
    EXPECT_EQ(text(memo.fMemo), "first");
    // A copy takes the memo but not the saved text, although the source has been through a save
    // and a restore. Cancelling in the copy must not bring back what another object's dialog
    // opened with.
    KelMemoEditor copy(memo);
    EXPECT_EQ(text(copy.fMemo), "first");
    EXPECT_EQ(text(copy.fOldMemo), "") << "the copy has opened no dialog";
    EXPECT_FALSE(memo.canEditString());
}

// ==== files

TEST(FileProperty, TheRowIsTheFileRelativeToTheProjectWithoutItsType)
{
    // The project comes first because the row is worked out against its path. Its folder is taken
    // off, a subfolder such as include is kept, and the type is dropped; an empty path shows as
    // "(None)".
    ProjectFile project;
    struct Case {
        std::string path;
        const char* row;
    };
    const Case cases[] = {
        { "", "(None)" },
        { project.path("shop.hpp"), "shop" },
        { project.path("include/shop.hpp"), "include\\shop" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        KelFilePath path(c.path.c_str());
        KelFilePropertyObject property(path, false);
        EXPECT_EQ(text(property.getDataString()), c.row);
    }
}

// A typed path takes the object's type and is made absolute against the
// project's folder, which never becomes the process's current directory.
TEST(FileProperty, ATypedPathIsJoinedToTheProjectsFolder)
{
    const std::filesystem::path before = std::filesystem::current_path();
    ProjectFile project;
    KelFilePath initial(project.path("shop.hpp").c_str());
    KelFilePropertyObject property(initial, false);
    property.addFilter(KelString("Header Files"), KelString("*.hpp"));
    struct Case {
        const char* typed;
        std::string stored;
        const char* row;
    };
    // A typed type gives way to the object's, so orders.h is stored as orders.hpp, and
    // "model/../stock" is folded to the project's folder itself. The folder model is never
    // created, so the result can't depend on its being on the disk.
    const Case cases[] = {
        { "orders", project.path("orders.hpp"), "orders" },
        { "model\\orders.h", project.path("model/orders.hpp"), "model\\orders" },
        { "model/../stock", project.path("stock.hpp"), "stock" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        KelString typed(c.typed);
        EXPECT_TRUE(property.setDataString(typed));
        EXPECT_EQ(text(KelString(property.fFileInfo.getFilePath(0))), c.stored);
        EXPECT_EQ(text(property.getDataString()), c.row);
        EXPECT_EQ(std::filesystem::current_path(), before);
    }
    EXPECT_EQ(property.fFileInfo.getNumFilters(), 1) << "only the caller's filter";
}

TEST(FileProperty, BeforeTheFirstSaveATypedPathIsStoredAsTyped)
{
    // With no project file there is no folder to join to, and the typed .txt is kept too, though
    // the object started with a .hpp file. The row still drops the type but keeps the folder part.
    KelSaveAsTool::fCurrentFilePath = "";
    KelFilePath initial("shop.hpp");
    KelFilePropertyObject property(initial, false);
    KelString typed("model\\orders.txt");
    EXPECT_TRUE(property.setDataString(typed));
    EXPECT_EQ(text(KelString(property.fFileInfo.getFilePath(0))), "model\\orders.txt");
    EXPECT_EQ(text(property.getDataString()), "model\\orders");
    property.clearData();
    EXPECT_EQ(text(property.getDataString()), "(None)");
}

// The Save As dialog names an existing file without asking, hides the
// read-only box and offers the object's filters; a cancel keeps the file.
TEST_F(PropertyDialogs, TheFileDialogChoosesAFileAndACancelKeepsTheOldOne)
{
    ProjectFile project;
    KelFilePath initial(project.path("shop.hpp").c_str());
    KelFilePropertyObject property(initial, false);
    property.addFilter(KelString("Header Files"), KelString("*.hpp"));
    // The file is really written, so that the dialog is answered with one that exists; this is the
    // case in which an overwrite prompt would matter.
    const std::string chosen = project.write("orders.hpp", "");

    // The answers are used in order: the first call of activate gets the chosen file, the second
    // an empty answer, which is a cancel. The return value tells the two apart, and the row still
    // shows the file from the first call.
    twScriptFileDialogs({ TwFileDialogAnswer { { chosen } }, TwFileDialogAnswer {} });
    EXPECT_TRUE(property.activate());
    EXPECT_EQ(text(property.getDataString()), "orders");
    EXPECT_FALSE(property.activate());
    EXPECT_EQ(text(property.getDataString()), "orders");

    const std::vector<TwFileDialogRecord> asked = twLastFileDialogs();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].title, "Select File");
    EXPECT_NE(asked[0].flags & OFN_HIDEREADONLY, 0u);
    EXPECT_EQ(asked[0].flags & OFN_OVERWRITEPROMPT, 0u);
    ASSERT_EQ(asked[0].filters.size(), 1u);
    EXPECT_EQ(asked[0].filters[0].second, "*.hpp");
}

// ==== resource files

TEST(ResourceFile, AnEmptyFileOpensOnTheKindsPattern)
{
    struct Case {
        int kind;
        const char* filter;
        const char* pattern;
    };
    // The kind alone decides the filter's name, its pattern and the file name that an empty path
    // opens on. One filter can hold several patterns, joined by a semicolon as for cursors.
    const Case cases[] = {
        { kelBitmapType, "Bitmap Files", "*.bmp" },
        { kelIconType, "Icon Files", "*.ico" },
        { kelCursorType, "Cursor Files", "*.cur;*.ani" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        KelFilePath empty("");
        KelResourceFilePropertyObject property(empty, c.kind, false);
        EXPECT_EQ(text(property.getFileName()), c.pattern);
        ASSERT_EQ(property.fFileInfo.getNumFilters(), 1);
        KelString display, pattern, unused;
        property.fFileInfo.getFilter(0, display, pattern, unused);
        EXPECT_EQ(text(pattern), c.pattern);
        // rfind with position 0 can match only at the start, so this asks whether the display text
        // begins with the filter's name; more text may follow it.
        EXPECT_EQ(text(display).rfind(c.filter, 0), 0u) << text(display);
        EXPECT_EQ(std::string(KelAtom(property.getViewName()).str()), "Standard Open File");
    }
}

namespace {

// A project with a bitmap that loads and a file that is none.
class ResourceFiles : public PropertyDialogs {
protected:
    // Declared before the two paths because their initialisers write files into its folder. Both
    // files exist, so a refusal of bad.bmp comes from its content and not from a missing file.
    ProjectFile project;
    const std::string good { project.writeBitmap("good.bmp") };
    const std::string bad { project.write("bad.bmp", "not a bitmap") };
};

} // namespace

TEST_F(ResourceFiles, AFileThatDoesNotLoadIsToldAndTheOldFileStays)
{
    KelFilePath initial(good.c_str());
    KelResourceFilePropertyObject property(initial, kelBitmapType, false);

    KelString typed(bad.c_str());
    // A refusal has four effects, all checked here: a false result, the old path kept,
    // fTextRejected set, and a single message box that names the file without its folder.
    EXPECT_FALSE(property.setDataString(typed));
    EXPECT_EQ(text(KelString(property.fFileInfo.getFilePath(0))), good);
    EXPECT_TRUE(property.fTextRejected) << "the sheet is told that a message was shown";
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Bitmap \" bad.bmp could not be loaded.\nFile is not found or not in the correct format!");
    EXPECT_EQ(boxes[0].caption, "Load Resource Error");
    EXPECT_EQ(boxes[0].style & MB_ICONMASK, MB_ICONASTERISK);
    EXPECT_NE(boxes[0].style & MB_TASKMODAL, 0u);

    KelString other(project.writeBitmap("other.bmp").c_str());
    // A file that loads clears fTextRejected again, so the flag speaks of the last typed text
    // only. The box count stays at one, as a success shows nothing.
    EXPECT_TRUE(property.setDataString(other));
    EXPECT_FALSE(property.fTextRejected);
    EXPECT_EQ(text(property.getDataString()), "other");
    EXPECT_EQ(twLastMessageBoxes().size(), 1u);

    // Chosen in the Open dialog, it is refused the same way.
    twScriptFileDialogs({ TwFileDialogAnswer { { bad } } });
    // The check runs after the dialog has closed with a chosen file, so false here means a refusal
    // and not a cancel; the second message box is what tells the two apart.
    EXPECT_FALSE(property.activate());
    EXPECT_EQ(text(property.getDataString()), "other");
    EXPECT_EQ(twLastMessageBoxes().size(), 2u);
}

TEST_F(ResourceFiles, EachKindNamesItselfWhenAFileDoesNotLoad)
{
    struct Case {
        int kind;
        const char* word;
    };
    const Case cases[] = { { kelBitmapType, "Bitmap" }, { kelIconType, "Icon" }, { kelCursorType, "Cursor" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Reset in each round, as the expectation below counts the boxes of one kind only. The
        // object is made with the bad file and the single box comes from validFile, so the
        // constructor itself reports nothing.
        twResetMessageBoxes();
        KelFilePath initial(bad.c_str());
        KelResourceFilePropertyObject property(initial, c.kind, false);
        EXPECT_FALSE(property.validFile());
        const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.substr(0, boxes[0].text.find(" could")), std::string(c.word) + " \" bad.bmp");
    }
}

TEST_F(ResourceFiles, WithSeveralFilesOneThatLoadsIsEnough)
{
    KelFilePath initial(good.c_str());
    KelResourceFilePropertyObject property(initial, kelBitmapType, true);
    // The last constructor argument is true here, where the single-file tests pass false, and a
    // second path is set at index 1. Each file is tried: the bad one costs one message box and its
    // folder, while the good one keeps its full path and makes the result true.
    property.fFileInfo.setFilePath(KelFilePath(bad.c_str()), 1);

    EXPECT_TRUE(property.validFile());
    EXPECT_EQ(text(KelString(property.fFileInfo.getFilePath(0))), good);
    EXPECT_EQ(text(KelString(property.fFileInfo.getFilePath(1))), "bad.bmp") << "the bad file loses its folder";
    EXPECT_EQ(twLastMessageBoxes().size(), 1u);

    KelResourceFilePropertyObject none(initial, kelBitmapType, true);
    // Replaces the good path at index 0, so no file that loads is left and the result turns to
    // false.
    none.fFileInfo.setFilePath(KelFilePath(bad.c_str()), 0);
    EXPECT_FALSE(none.validFile());
}

// ==== the dialogs the fork describes

// Every control of the dialogs reaches a member of the object it edits,
// every list row a view of its element, every button a function.
TEST(PropertyViews, EveryControlReachesAMemberOfTheObjectItEdits)
{
    struct Case {
        const char* className;
        std::set<std::string> views;
    };
    const Case cases[] = {
        { "KelStringSeqPropertyObject", { "MFC EditView" } },
        { "KelColorSeqPropertyObject", { "MFC EditView", "Map View" } },
        { "KelColorElView", { "MFC Interactive Color Sampler" } },
        { "KelMemoEditor", { "MFC Memo Editor" } },
        { "KelTypePropertyObject", { "MFC Property List View" } },
    };
    // One set gathers the unbound names of all the classes and is compared once after the loop, so
    // a failure lists every one of them together.
    std::set<std::string> unbound;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(forkviews::viewNames(c.className), c.views);
        forkviews::walkViews(c.className, unbound);
    }
    EXPECT_EQ(unbound, std::set<std::string> {});

    // "Add..." hands addColor the colour it edits.
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelColorSeqPropertyObject"), false);
    ASSERT_NE(meta, nullptr);
    KelTable* properties = meta->getFunctionPropertyList(meta->getFunctionIndex(KelAtom("addColor")));
    ASSERT_NE(properties, nullptr);
    // The nil atom as default turns a missing "Field Name" into a failed comparison that shows
    // what was found.
    EXPECT_EQ(KelAtom(properties->getOrDefault(KelAtom("Field Name"), KelData(KEL_NIL_ATOM))), KelAtom("color"));
}
