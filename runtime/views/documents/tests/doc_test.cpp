// Documents and their types: the numbered window titles, the files each
// type claims, the file dialog's filters, the choice of a type for a new or
// duplicated document, and types that cannot make a document.
#include <doc.hpp>

#include <framewk.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A null pointer from the string's conversion becomes "", because building a std::string from null
// is undefined. Null and empty strings therefore compare equal in these tests.
std::string text(const KelString& s)
{
    const char* t = s;
    return t ? t : "";
}

// A window on a document: it only records its title.
class TitledDialog : public KelDialog {
public:
    // Keeps only the latest title the document sent, so a test can tell a retitled window from one
    // that was left alone.
    void setTitle(const KelString& title) override { fShown = text(title); }
    std::string fShown;
};

// A list whose choice dialog is scripted: it answers `fAnswer` after
// selecting `fSelect`, and records which dialog was asked for.
class ScriptedTypes : public KelDocCreateList {
public:
    // Stands in for the modal dialog. The selection is changed before the answer is returned, as
    // it would be by a user who picks a row and then presses a button, so the caller finds both in
    // place when the call comes back.
    KelDialogReason createDialogWait(KelDialogArg& arg) override
    {
        fAsked.push_back(arg.fDialogName.str());
        if (fSelect >= 0)
            fChoiceList.singleSelectAt(fSelect);
        if (fSelect == -1)
            fChoiceList.deselectAll();
        return fAnswer;
    }
    std::vector<std::string> fAsked;
    KelDialogReason fAnswer { kelOKCallback };
    // Zero or more selects that row, -1 clears the selection, and the initial -2 leaves the
    // selection as the caller prepared it.
    long fSelect { -2 };
};

TEST(Documents, TitlesAreNumberedWhenSeveralWindowsShowTheDocument)
{
    // The number appears when more than one window is open or when the number asked for is above
    // 1. With two windows n = 1 gives "Report :1", while one window and n = 2 gives "Report :2",
    // the title of a window about to open. The mark for a modified document comes after the
    // number, as in "Report :2 *".
    struct Case {
        int dialogs;
        long n;
        bool modified;
        const char* title;
    } const cases[] = {
        { 0, 1, false, "Report" },      { 1, 1, false, "Report" },    { 2, 1, false, "Report :1" },
        { 1, 2, false, "Report :2" },   { 0, 1, true, "Report *" },   { 2, 2, true, "Report :2 *" },
        { 0, 0, false, "Report" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        KelDoc doc;
        doc.setTitle(KelString("Report"));
        // The vector gets its full size before any address is handed to the document. Growing it
        // later would move the dialogs and leave the document with dangling pointers.
        std::vector<TitledDialog> dialogs(static_cast<std::size_t>(c.dialogs));
        for (TitledDialog& dialog : dialogs)
            doc.addDialog(&dialog);
        // The flag is set directly because setModified(true) would also set the application's
        // static fFileNeedsSaving, which outlives this test.
        doc.fModified = c.modified;
        KelString title;
        EXPECT_EQ(text(doc.getTitleN(c.n, title)), c.title);
    }
}

TEST(Documents, WindowsAreRetitledAsTheyOpenAndClose)
{
    KelDoc doc;
    doc.setTitle(KelString("Report"));
    // Asking for the next title does not count as opening a window. With none open the answer has
    // no number; after the first window is added it is "Report :2", though that window itself
    // still shows plain "Report".
    EXPECT_EQ(text(doc.getNextTitle()), "Report");
    TitledDialog first, second, stranger;
    doc.addDialog(&first);
    EXPECT_EQ(first.fShown, "Report");
    EXPECT_EQ(text(doc.getNextTitle()), "Report :2");
    // Adding the second window also retitles the first, which goes from "Report" to "Report :1".
    doc.addDialog(&second);
    EXPECT_EQ(first.fShown, "Report :1");
    EXPECT_EQ(second.fShown, "Report :2");
    doc.fModified = true;
    EXPECT_EQ(first.fShown, "Report :1") << "a change of the flag does not retitle";
    // The new flag reaches the titles only now: dialogClosed refreshes them even when the dialog
    // it is given is not in the list, and the count stays at 2.
    doc.dialogClosed(&stranger);
    EXPECT_EQ(doc.numDialogs(), 2) << "a dialog not in the list only refreshes the titles";
    EXPECT_EQ(first.fShown, "Report :1 *");
    doc.dialogClosed(nullptr);
    EXPECT_EQ(doc.numDialogs(), 2);
    // The remaining window was number 2. As the only one left it loses its number but keeps the
    // mark, so "Report :2 *" becomes "Report *".
    doc.dialogClosed(&first);
    EXPECT_EQ(doc.numDialogs(), 1);
    EXPECT_EQ(second.fShown, "Report *");
    doc.allDialogsClosed();
    EXPECT_EQ(doc.numDialogs(), 0);
    EXPECT_EQ(second.fShown, "Report *") << "the dialogs themselves are not touched";
}

TEST(Documents, CopiesTakeTheStateButNeitherFileNorWindows)
{
    KelDoc doc;
    doc.setTitle(KelString("Report"));
    doc.setDefaultView(KelAtom("Report View"));
    doc.fModified = true;
    KelFileInfo file;
    file.setFilePath(KelFilePath("a.txt"), 0);
    doc.setFileInfo(file);
    TitledDialog window;
    doc.addDialog(&window);

    KelDoc copy(doc);
    EXPECT_EQ(text(copy.getTitle()), "Report");
    EXPECT_EQ(copy.getDefaultView(), KelAtom("Report View"));
    EXPECT_TRUE(copy.isModified());
    EXPECT_EQ(copy.getFileInfo().getNumFiles(), 0);
    EXPECT_EQ(copy.numDialogs(), 0);

    // The target gets a file of its own before the assignment, so the check can tell apart three
    // results: the source's a.txt copied over, the file cleared, or b.txt kept.
    KelDoc assigned;
    KelFileInfo other;
    other.setFilePath(KelFilePath("b.txt"), 0);
    assigned.setFileInfo(other);
    assigned = doc;
    EXPECT_EQ(text(assigned.getTitle()), "Report");
    EXPECT_EQ(text(assigned.getFilePath()), "b.txt") << "the file stays as it was";
    EXPECT_EQ(assigned.numDialogs(), 0);
}

TEST(Documents, MarkingModifiedMarksTheApplicationsFileButUnmarkingDoesNot)
{
    // fFileNeedsSaving is static, while the save tool checked below belongs to this framework
    // object. The flag is cleared first so that the change seen comes from setModified.
    KelFramework framework;
    KelFramework::fFileNeedsSaving = false;
    KelDoc doc;
    doc.setModified(true);
    EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving));
    EXPECT_TRUE(static_cast<bool>(framework.fSaveAsTool.fEnabled)) << "the file tools follow";
    // The document's own flag goes back to false, but the application's stays set, so code that
    // wants it cleared must do that separately.
    doc.setModified(false);
    EXPECT_FALSE(doc.isModified());
    EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving));
    // Puts the static flag back for tests that run later in the same process.
    KelFramework::fFileNeedsSaving = false;
}

// ==== types

TEST(DocumentTypes, FilesGoToTheTypeWhosePatternListNamesTheirExtension)
{
    struct Type {
        const char* name;
        const char* pattern;
    };
    // The order of the types matters. For "a.txt", a type with "*.txt" wins over a later one with
    // an empty pattern, though that later one would be the fallback. A pattern of "*.*" alone does
    // not claim a file that has an extension, and a name without an extension, such as README,
    // goes to the first type. Case is ignored in both the path and the pattern.
    struct Case {
        const char* path;
        std::vector<Type> types;
        const char* expected; // null: no type
    } const cases[] = {
        { "a.txt", { { "Text", "*.txt" }, { "Any", "" } }, "Text" },
        { "a.txt", { { "Word", "*.doc" }, { "Any", "" } }, "Any" },
        { "a.txt", { { "Word", "*.doc" } }, "Word" },
        { "a.txt", { { "All", "*.*" } }, nullptr },
        { "a.txt", { { "All", "*.*" }, { "Text", "*.txt" } }, "Text" },
        { "README", { { "Word", "*.doc" }, { "Text", "*.txt" } }, "Word" },
        { "README", { { "All", "*.*" } }, "All" },
        { "README", { { "Any", "" } }, "Any" },
        { "A.TXT", { { "Text", "*.txt" }, { "Any", "" } }, "Text" },
        { "a.txt", { { "Text", "*.TXT" }, { "Any", "" } }, "Text" },
        { "a.doc", { { "Text", "*.txt; *.doc" }, { "Any", "" } }, "Text" },
        // A part of a pattern claims nothing.
        { "a.t", { { "Text", "*.txt" }, { "Any", "" } }, "Any" },
        { "a.xt", { { "Text", "*.txt" }, { "Any", "" } }, "Any" },
        { "a.txt", { { "Long", "*.txta" }, { "Any", "" } }, "Any" },
        { "a.tx", { { "Text", "*.txt;*.doc" }, { "Any", "" } }, "Any" },
        // The last type not beginning with "*.*" takes what none claims.
        { "a.bmp", { { "Text", "*.txt" }, { "Word", "*.doc" }, { "All", "*.*" } }, "Word" },
        { "a.bmp", { { "Mixed", "*.txt;*.*" }, { "All", "*.*" } }, "Mixed" },
        { "a.bmp", {}, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        KelDocCreateList list;
        for (const Type& type : c.types)
            list.addDoc(KelString(type.name), KelAtom("KelDoc"), KelAtom("Doc View"), KelString("Doc"),
                        KelString(type.pattern));
        KelDocCreate* found = list.getDocumentType(KelFilePath(c.path));
        if (!c.expected) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        // Stops the test here on null, since the next check reads through the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(text(found->fName), c.expected);
    }
}

TEST(DocumentTypes, TheFileDialogOffersEachTypesFilterAndAllFilesWhereWanted)
{
    // Types are named T0, T1 and so on by position, and one with an empty pattern adds no filter,
    // so the last row starts at T1. "All Files" is added in the rows that have no specific pattern
    // such as "*.txt" or "*.doc", even where a type already offers "*.*".
    struct Case {
        std::vector<const char*> patterns;
        std::vector<std::string> filters;
    } const cases[] = {
        { { "*.txt" }, { "T0(*.txt)" } },
        { { "*.*" }, { "T0(*.*)", "All Files(*.*)" } },
        { { "" }, { "All Files(*.*)" } },
        { {}, { "All Files(*.*)" } },
        { { "", "*.doc", "*.*" }, { "T1(*.doc)", "T2(*.*)" } },
    };
    for (const Case& c : cases) {
        // The first expected filter labels the case, so a new row needs at least one.
        SCOPED_TRACE(c.filters.front());
        KelDocCreateList list;
        for (std::size_t i = 0; i < c.patterns.size(); ++i)
            list.addDoc(KelString(("T" + std::to_string(i)).c_str()), KelAtom("KelDoc"), KelAtom("Doc View"),
                        KelString("Doc"), KelString(c.patterns[i]));
        KelFileInfo file;
        // A path is set beforehand to show that initializeFileInfo empties the file list as well
        // as filling in the filters.
        file.setFilePath(KelFilePath("old.txt"), 0);
        ASSERT_TRUE(list.initializeFileInfo(file, false));
        EXPECT_EQ(file.getNumFiles(), 0);
        std::vector<std::string> shown;
        for (long i = 0; i < file.getNumFilters(); ++i) {
            KelString display, pattern, unused;
            file.getFilter(i, display, pattern, unused);
            shown.push_back(text(display));
        }
        EXPECT_EQ(shown, c.filters);
    }
}

TEST(DocumentTypes, NamesAreFoundExactlyAndTheFirstOfTwoActs)
{
    KelDocCreateList list;
    list.addDoc(KelString("Report"), KelAtom("KelDoc"), KelAtom("First View"), KelString("First"), KelString(""));
    list.addDoc(KelString("Report"), KelAtom("KelDoc"), KelAtom("Second View"), KelString("Second"), KelString(""));
    // Lookup by name is case-sensitive, unlike the matching of file patterns. Removal follows the
    // same rule, so removing "report" below leaves both entries.
    EXPECT_EQ(list.getDocCreate(KelString("report")), nullptr);
    ASSERT_NE(list.getDocCreate(KelString("Report")), nullptr);
    EXPECT_EQ(text(list.getDocCreate(KelString("Report"))->fDefaultTitle), "First");
    list.removeDoc(KelString("report"));
    EXPECT_EQ(list.fDocCreateList.length(), 2);
    // Removes just the first of the two entries with this name, which makes the second one
    // reachable.
    list.removeDoc(KelString("Report"));
    ASSERT_EQ(list.fDocCreateList.length(), 1);
    EXPECT_EQ(text(list.getDocCreate(KelString("Report"))->fDefaultTitle), "Second");

    // The new document takes its title and default view from the type that made it, here the
    // remaining "Second" entry.
    KelRef<KelDoc> doc(list.getDoc(KelString("Report")));
    ASSERT_TRUE(doc);
    EXPECT_EQ(text(doc->getTitle()), "Second");
    EXPECT_EQ(doc->getDefaultView(), KelAtom("Second View"));
    EXPECT_EQ(text(list.creationFailure()), "");
}

TEST(DocumentTypes, ATypeThatCannotMakeADocumentGivesNone)
{
    // The failure text names what could not be used: the type's name when no type matches,
    // otherwise the document class.
    struct Case {
        const char* name;     // the type asked for
        const char* docClass; // its document class
        const char* failure;
    } const cases[] = {
        { "Unknown", "KelDoc", "Unknown" },              // no type has the name
        { "Ghost", "NoSuchDocClass", "NoSuchDocClass" }, // no class of that name
        { "Type", "KelDocCreate", "KelDocCreate" },      // a class that is no document
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelDocCreateList list;
        // The "Unknown" row registers its type as "Known", so the lookup by name fails although
        // the class KelDoc is valid. The other rows register the name they ask for and fail later,
        // at the class.
        const char* registered = std::string(c.name) == "Unknown" ? "Known" : c.name;
        list.addDoc(KelString(registered), KelAtom(c.docClass), KelAtom("Doc View"), KelString("Doc"),
                    KelString(""));
        EXPECT_EQ(list.getDoc(KelString(c.name)), nullptr);
        EXPECT_EQ(text(list.creationFailure()), c.failure);
    }
}

// ==== choosing a type

TEST(DocumentTypes, ANewDocumentsTypeIsChosenOnlyWhenSeveralAreOffered)
{
    ScriptedTypes none;
    EXPECT_EQ(none.getNewDoc(), nullptr);
    EXPECT_TRUE(none.fAsked.empty());

    ScriptedTypes one;
    one.addDoc(KelString("Report"), KelAtom("KelDoc"), KelAtom("Doc View"), KelString("Report"), KelString(""));
    KelRef<KelDoc> single(one.getNewDoc());
    ASSERT_TRUE(single);
    EXPECT_EQ(text(single->getTitle()), "Report");
    EXPECT_TRUE(one.fAsked.empty());

    // Closing the dialog counts as accepting the selected row, just like OK. Cancel and a failed
    // creation give no document even with a row selected, and OK gives none when nothing is
    // selected.
    struct Case {
        KelDialogReason answer;
        long select;
        const char* title; // null: no document
    } const cases[] = {
        { kelOKCallback, 1, "Letter" },      { kelOKCallback, 0, "Report" }, { kelDialogClosed, 1, "Letter" },
        { kelCancelCallback, 1, nullptr },   { kelOKCallback, -1, nullptr }, { kelCreateFailed, 0, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer) + "/" + std::to_string(c.select));
        ScriptedTypes two;
        two.addDoc(KelString("Report"), KelAtom("KelDoc"), KelAtom("Doc View"), KelString("Report"), KelString(""));
        two.addDoc(KelString("Letter"), KelAtom("KelDoc"), KelAtom("Doc View"), KelString("Letter"), KelString(""));
        two.fAnswer = c.answer;
        two.fSelect = c.select;
        KelRef<KelDoc> doc(two.getNewDoc());
        // The dialog is asked for exactly once, whether or not a document results.
        EXPECT_EQ(two.fAsked, std::vector<std::string> { "New Doc" });
        if (!c.title) {
            EXPECT_FALSE(doc);
            continue;
        }
        ASSERT_TRUE(doc);
        EXPECT_EQ(text(doc->getTitle()), c.title);
    }
}

TEST(DocumentTypes, DuplicatingOffersTheTypesOfTheDocumentsClassAndKeepsTheDocument)
{
    ScriptedTypes types;
    types.addDoc(KelString("Plain"), KelAtom("KelDoc"), KelAtom("Plain View"), KelString("Doc"), KelString(""));
    types.addDoc(KelString("Other"), KelAtom("OtherDoc"), KelAtom("Other View"), KelString("Doc"), KelString(""));
    types.addDoc(KelString("Outline"), KelAtom("KelDoc"), KelAtom("Outline View"), KelString("Doc"), KelString(""));
    KelRef<KelDoc> doc(new KelDoc);
    // The index counts rows of the choice list, not registered types. "Other" has a different
    // document class and is left out, so the rows are Plain and Outline, and row 1 is the third
    // type added.
    types.fSelect = 1;
    // The same document object comes back, not a copy; what changes is its default view, taken
    // from the chosen type.
    EXPECT_EQ(types.getDuplicateDoc(doc), static_cast<KelDoc*>(doc));
    EXPECT_EQ(types.fAsked, std::vector<std::string> { "Duplicate Doc" });
    ASSERT_EQ(types.fChoiceList.length(), 2);
    EXPECT_EQ(doc->getDefaultView(), KelAtom("Outline View"));

    types.fAnswer = kelCancelCallback;
    EXPECT_EQ(types.getDuplicateDoc(doc), nullptr);
    EXPECT_EQ(doc->getDefaultView(), KelAtom("Outline View"));
    // A null document is answered with null.
    EXPECT_EQ(types.getDuplicateDoc(KelRef<KelDoc>()), nullptr);
}

} // namespace
