// The help viewers: context strings as WinHelp identifiers, the help file
// and context found up a view's containers, the WinHelp requests that
// result, one help file open at a time, and the macros that are not sent.
#include <embedvw.hpp>
#include <helpview.hpp>
#include <shell.hpp>

#include "tests/fixtures/signature.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <framewk.hpp>
#include <metaobj.hpp>
#include <arglist.hpp>
#include <table.hpp>

#include <platform/help.hpp>
#include <platform/input.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// A view bound like an editor view, with the help context its bridge
// properties give.
class Field : public KelView, public KelBridge {
public:
    // The view is its own bridge, so getContext meets this context before it looks at a container.
    explicit Field(const char* context = nullptr) { setHelpContext(*this, context); }
    KelBridge* getBridge() override { return this; }
    KelInteractor* getInteractor() override { return this; }

    // Static and given a bridge, so that tests can set the context of an embedded view too. A null
    // context leaves the entry out of the table instead of storing an empty one.
    static void setHelpContext(KelBridge& bridge, const char* context)
    {
        KelTable properties;
        if (context)
            properties.set(KelAtom("Help Context String"), KelData(KelAtom(context)));
        KelTable local;
        bridge.setBridgeProperties(properties, local, false);
    }
};

// Makes an embedded view from a description, leaving out the entries whose argument is null. The
// view has no owner yet: the caller puts it into a container.
KelEmbeddedView* embedded(const char* helpFile, const char* context)
{
    auto* view = new KelEmbeddedView;
    KelTable descriptor;
    if (helpFile)
        descriptor.set(KelAtom("HFile"), KelData(KelAtom(helpFile)));
    if (context)
        descriptor.set(KelAtom("Help Context String"), KelData(KelAtom(context)));
    KelTable local;
    view->setProperties(descriptor, local, false);
    return view;
}

struct Request {
    UINT command;
    std::string file;
    std::string text;
    // Lets EXPECT_EQ compare whole vectors of requests, so a test checks their number and order
    // along with their content.
    bool operator==(const Request&) const = default;
};

// gtest uses this to print a request when a comparison fails. It must stay in the namespace of
// Request to be found.
std::ostream& operator<<(std::ostream& out, const Request& r)
{
    return out << "{" << r.command << ", \"" << r.file << "\", \"" << r.text << "\"}";
}

// Leaves out the records of HTML help and keeps the order in which the others were made.
std::vector<Request> winHelpRequests()
{
    std::vector<Request> requests;
    for (const TwHelpRequest& r : twLastHelpRequests())
        if (!r.html)
            requests.push_back({ r.command, r.file, r.text });
    return requests;
}

// WinHelp's records, the message boxes and the default help file start
// empty, and the viewer is a WinHelp viewer.
class WinHelp : public ::testing::Test {
protected:
    void SetUp() override
    {
        twResetHelp();
        twResetMessageBoxes();
        // The default file is a static member shared by all viewers, so it is cleared here and
        // again in TearDown; otherwise one test's file would reach the next.
        KelHelpViewer::fDefaultHelpFile = KelString();
    }
    void TearDown() override
    {
        KelHelpViewer::fDefaultHelpFile = KelString();
        twResetHelp();
        twResetMessageBoxes();
    }
    // gtest makes a new fixture for each test, so this viewer starts without a current help file
    // and its first request closes nothing.
    KelWinHelpViewer fViewer;
};

// A shell over an embedded view that names `app.hlp`, with a nested
// container and, inside it, an inner embedded view without a help file.
class HelpTree : public WinHelp {
protected:
    void SetUp() override
    {
        WinHelp::SetUp();
        fShell = new KelShell;
        // The fixture's own reference keeps the shell alive while its tree is taken apart.
        // TearDown gives it back only after that.
        fShell->incrementRefCount();
        fMain = embedded("app.hlp", nullptr);
        fShell->insertChild(fMain);
        fBox = new KelContainer;
        fMain->insertChild(fBox);
    }
    void TearDown() override
    {
        dismantleViewTree(fShell);
        fShell->decrementRefCount();
        WinHelp::TearDown();
    }
    KelShell* fShell { nullptr };
    // The tree holds this view and the box below; these pointers are not to be deleted by a test.
    KelEmbeddedView* fMain { nullptr };
    KelContainer* fBox { nullptr };
};

} // namespace

TEST(HelpContextStrings, SeparatorsBecomeOneUnderscoreBetweenWordsAndGoAtTheEnds)
{
    struct Case {
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        { "Topic", "Topic" },
        { "", "" },
        { "a", "a" },
        { "!!!", "" },
        // one leading separator goes; of two, only the first
        { "-Topic", "Topic" },
        { "--Topic", "_Topic" },
        { "a--b", "a_b" },
        { "a - b", "a_b" },
        { "Open File...", "Open_File" },
        { "x1 2y", "x1_2y" },
        { "_a_", "a" },
        { "a__b", "a_b" },
        { "Edit Name?!", "Edit_Name" },
    };
    // The text is converted in place. In "a - b" the last space becomes an underscore, then the
    // dash and the first space are each erased because an underscore follows them, giving "a_b".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        KelString text(c.given);
        getQualifiedContextString(text);
        EXPECT_STREQ(static_cast<const char*>(text), c.expected);
    }
}

TEST_F(HelpTree, TheContextAndHelpFileFoundUpTheContainersMakeTheWinHelpRequest)
{
    // A null innerContext means that no inner view is made and the field goes straight into the
    // box. A null innerFile with a context makes an inner view that has to borrow the file of the
    // outer one.
    struct Case {
        const char* name;
        const char* fieldContext;
        const char* innerContext;  // an inner embedded view between box and field
        const char* innerFile;
        const char* defaultFile;
        Request expected;
    };
    const Case cases[] = {
        { "the field's own context", "Edit Name", nullptr, nullptr, nullptr,
          { HELP_COMMAND, "app.hlp", "JI(\"app.hlp\",\"Edit_Name\")" } },
        { "no context anywhere: the topics", nullptr, nullptr, nullptr, nullptr, { HELP_FINDER, "app.hlp", "" } },
        { "the inner dialog's context, the outer one's file", nullptr, "Inner Topic", nullptr, nullptr,
          { HELP_COMMAND, "app.hlp", "JI(\"app.hlp\",\"Inner_Topic\")" } },
        { "the file is looked for from the dialog that holds the context", nullptr, "Inner Topic", "inner.hlp",
          nullptr, { HELP_COMMAND, "inner.hlp", "JI(\"inner.hlp\",\"Inner_Topic\")" } },
        { "the nearest context wins", "Field Topic", "Inner Topic", nullptr, "default.hlp",
          { HELP_COMMAND, "app.hlp", "JI(\"app.hlp\",\"Field_Topic\")" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        twResetHelp();
        KelHelpViewer::fDefaultHelpFile = c.defaultFile ? KelString(c.defaultFile) : KelString();
        KelContainer* holder = fBox;
        // The inner embedded view, when the case has one, becomes the field's parent and sits
        // between it and the box, so the walk upwards meets it before fMain.
        if (c.innerContext) {
            holder = embedded(c.innerFile, c.innerContext);
            fBox->insertChild(holder);
        }
        auto* field = new Field(c.fieldContext);
        holder->insertChild(field);
        // A new viewer each round has no file open. The shared one would put a HELP_QUIT before
        // inner.hlp, after the rounds with app.hlp, and the list of one request would not match.
        KelWinHelpViewer viewer;
        viewer.displayHelp(KelRef<KelView>(field));
        EXPECT_EQ(winHelpRequests(), (std::vector<Request> { c.expected }));
        EXPECT_TRUE(twLastMessageBoxes().empty());
        // Takes the field and any inner view away again, as the next round fills the same box.
        dismantleViewTree(fBox);
    }
}

TEST_F(HelpTree, WithoutAHelpFileUpTheTreeTheDefaultFileIsUsed)
{
    KelTable none;
    // An entry holding a nil atom takes the file name away, so embeddedHelpFile gives an empty
    // string for this view even though it is still an embedded one.
    none.set(KelAtom("HFile"), KelData(KelAtom()));
    KelTable local;
    fMain->setProperties(none, local, false);
    // Stops the test if the name is still there, because app.hlp would then be found before the
    // default file.
    ASSERT_FALSE(fMain->hasHelpFile());
    // The description replaced the children.
    fBox = new KelContainer;
    fMain->insertChild(fBox);
    KelHelpViewer::fDefaultHelpFile = KelString("default.hlp");
    auto* field = new Field("Topic");
    fBox->insertChild(field);
    fViewer.displayHelp(KelRef<KelView>(field));
    // The context still comes from the field; only the file is replaced by the default.
    EXPECT_EQ(winHelpRequests(),
              (std::vector<Request> { { HELP_COMMAND, "default.hlp", "JI(\"default.hlp\",\"Topic\")" } }));
}

TEST_F(WinHelp, NoHelpFileAnywhereAsksWhetherToOpenSystemHelp)
{
    struct Case {
        int answer;
        std::vector<Request> expected;
    };
    const Case cases[] = {
        { IDNO, {} },
        { IDYES, { { HELP_HELPONHELP, "", "" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        twResetHelp();
        twResetMessageBoxes();
        // The answer is queued before the request, as the message box takes it while displayHelp
        // is running.
        twScriptMessageBoxAnswers({ c.answer });
        KelRef<KelShell> shell(new KelShell);
        // The field's one container is a plain one outside the shell, so the walk upwards ends
        // without a file, and the default file is empty.
        KelRef<KelContainer> holder(new KelContainer);
        auto* field = new Field("Topic");
        holder->insertChild(field);
        fViewer.displayHelp(KelRef<KelView>(field));
        const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "No help file found. Bring up System Help?");
        EXPECT_EQ(boxes[0].caption, "Help");
        // Masking keeps just the icon and button bits that matter here, so further style bits do
        // not disturb the comparison.
        EXPECT_EQ(boxes[0].style & (MB_ICONQUESTION | MB_YESNO), MB_ICONQUESTION | MB_YESNO);
        EXPECT_EQ(winHelpRequests(), c.expected);
        // The shell's help asks the same.
        twResetMessageBoxes();
        // The shell has no child, so there is no content to name a file and displayShellHelp
        // reaches the same question. It needs a new scripted answer, since the first was used up.
        twScriptMessageBoxAnswers({ IDNO });
        fViewer.displayHelp(KelRef<KelView>(shell));
        ASSERT_EQ(twLastMessageBoxes().size(), 1u);
        EXPECT_EQ(twLastMessageBoxes()[0].text, "No help file found. Bring up System Help?");
        dismantleViewTree(holder);
    }
}

TEST_F(WinHelp, TheSameFileKeepsWinHelpOpenAndAnotherClosesItFirst)
{
    // The second call names the same file and closes nothing. The third names b.hlp, so a
    // HELP_QUIT for a.hlp goes out before b.hlp is opened.
    fViewer.callSystemHelp(KelString(), KelString("a.hlp"));
    fViewer.callSystemHelp(KelString("Topic"), KelString("a.hlp"));
    fViewer.displayHelpContents(KelString("b.hlp"));
    EXPECT_STREQ(static_cast<const char*>(fViewer.getCurrentHelpFile()), "b.hlp");
    fViewer.cleanUpHelp(true);
    // The first cleanup has cleared the name, so this one sends nothing. For the same reason no
    // HELP_QUIT stands before c.hlp in the list.
    fViewer.cleanUpHelp(true);
    fViewer.callSystemHelp(KelString(), KelString("c.hlp"));
    // With false the name is dropped without a request, so the list ends with the opening of
    // c.hlp.
    fViewer.cleanUpHelp(false);
    EXPECT_EQ(winHelpRequests(), (std::vector<Request> {
                                     { HELP_FINDER, "a.hlp", "" },
                                     { HELP_COMMAND, "a.hlp", "JI(\"a.hlp\",\"Topic\")" },
                                     { HELP_QUIT, "a.hlp", "" },
                                     { HELP_FINDER, "b.hlp", "" },
                                     { HELP_QUIT, "b.hlp", "" },
                                     { HELP_FINDER, "c.hlp", "" },
                                 }));
    EXPECT_TRUE(fViewer.getCurrentHelpFile().isEmpty()) << "forgotten without a close";
}

TEST_F(WinHelp, AFileThatExistsIsSentByItsWholePathAnotherByItsNameAlone)
{
    // mkdtemp writes the directory's real name over the six X characters, so this must be a
    // writable array and not a pointer to a literal.
    char directory[] = "/tmp/helpviewXXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string file = std::string(directory) + "/found.hlp";
    std::FILE* created = std::fopen(file.c_str(), "w");
    ASSERT_NE(created, nullptr);
    // The file may stay empty: the viewer just checks that it exists.
    std::fclose(created);
    // The last separator is a backslash, yet the request must carry the path with forward slashes.
    // The file has to be recognised in this spelling too.
    const std::string backslashed = std::string(directory) + "\\found.hlp";

    fViewer.callSystemHelp(KelString(), KelString(backslashed.c_str()));
    fViewer.callSystemHelp(KelString(), KelString("C:\\nowhere\\missing.hlp"));
    fViewer.displaySearchOnHelp(KelString(file.c_str()));
    // Three different names in a row, so each of the first two is closed before the next is used.
    // The quits carry the names as they were stored, the whole path for the first and the bare
    // name for the second.
    EXPECT_EQ(winHelpRequests(), (std::vector<Request> {
                                     { HELP_FINDER, file, "" },
                                     { HELP_QUIT, file, "" },
                                     { HELP_FINDER, "missing.hlp", "" },
                                     { HELP_QUIT, "missing.hlp", "" },
                                     { HELP_PARTIALKEY, file, "" },
                                 }));
    // The file goes first, because rmdir removes only an empty directory.
    std::remove(file.c_str());
    rmdir(directory);
}

TEST_F(WinHelp, AMacroThatWouldEndItsQuotedTextEarlyOrOverflowItsBufferIsNotSent)
{
    // "JI(\"f.hlp\",\"" and "\")" around the context: 13 characters.
    const std::string fits(1000 - 1 - 14, 'x');
    // Around the context stand 4 characters of opening, the 5 of f.hlp, 3 between the texts and 2
    // at the end, 14 in all. The fitting context has 985, which makes a macro of 999 and leaves
    // one byte of the 1000 for the terminator.
    struct Case {
        const char* name;
        std::string file;
        std::string context;
        bool sent;
    };
    const Case cases[] = {
        { "a quote in the file", "a\".hlp", "Topic", false },
        { "a backslash closing the file", "dir\\", "Topic", false },
        { "a quote in the context", "f.hlp", "To\"pic", false },
        { "a macro that just fits", "f.hlp", fits, true },
        { "one character more", "f.hlp", fits + "x", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        twResetHelp();
        fViewer.callSystemHelp(KelString(c.context.c_str()), KelString(c.file.c_str()));
        std::vector<Request> commands;
        // The viewer is shared by the cases, so a change of file also records a HELP_QUIT for the
        // one before. Only the macro commands are counted.
        for (const Request& r : winHelpRequests()) {
            if (r.command == HELP_COMMAND)
                commands.push_back(r);
        }
        // An ASSERT, because the lines after it read commands[0].
        ASSERT_EQ(commands.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(commands[0].text.size(), 999u);
        }
    }
}

TEST_F(HelpTree, ShellHelpTakesTheContentsContextUnlessTheFlagAsksForTheTopics)
{
    // Sets the context on the shell's content itself, which is where displayShellHelp looks for
    // it.
    Field::setHelpContext(*fMain, "Main Dialog");
    // The shell is recognised by displayHelp, which passes it on with the flag false, so the
    // context is used. The direct call after it sets the flag and gets the topics of the same
    // file, with no close between them.
    fViewer.displayHelp(KelRef<KelView>(fShell));
    fViewer.displayShellHelp(KelRef<KelContainer>(fShell), true);
    EXPECT_EQ(winHelpRequests(), (std::vector<Request> {
                                     { HELP_COMMAND, "app.hlp", "JI(\"app.hlp\",\"Main_Dialog\")" },
                                     { HELP_FINDER, "app.hlp", "" },
                                 }));
}

TEST_F(HelpTree, SearchOpensTheIndexOfTheMainShellsFileOrTheDefaultOrSaysThereIsNone)
{
    // A reference to the static member itself, so the assignments below change what
    // displaySearchOnHelp sees. The earlier value is put back before the checks.
    KelRef<KelShell>& main = KelShell::currentMainShellView();
    KelShell* before = main;
    main = fShell;
    fViewer.displaySearchOnHelp();
    // Without a main shell the viewer turns to the default file. Its name differs from app.hlp,
    // which is why a HELP_QUIT for app.hlp comes before the second search.
    main = nullptr;
    KelHelpViewer::fDefaultHelpFile = KelString("default.hlp");
    fViewer.displaySearchOnHelp();
    KelHelpViewer::fDefaultHelpFile = KelString();
    // Neither source has a file now, so a message box appears and no fourth request is made.
    fViewer.displaySearchOnHelp();
    main = before;
    EXPECT_EQ(winHelpRequests(), (std::vector<Request> {
                                     { HELP_PARTIALKEY, "app.hlp", "" },
                                     { HELP_QUIT, "app.hlp", "" },
                                     { HELP_PARTIALKEY, "default.hlp", "" },
                                 }));
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No help file found");
    EXPECT_EQ(boxes[0].style & MB_ICONASTERISK, MB_ICONASTERISK);
}

TEST_F(WinHelp, TheViewerIsMadeByNameAndItsFunctionsAreCalledByName)
{
    // The dynamic_cast gives null when the name creates nothing suitable, and the ASSERT below
    // then ends the test before the object is used.
    KelRef<KelObject> viewer(
        dynamic_cast<KelObject*>(KelMetaObject::createFromName(KelAtom("KelWinHelpViewer"), nullptr)));
    ASSERT_TRUE(viewer);
    KelParameterList arguments(2);
    // Pushed in the order of the function's parameters, the context first and the help file
    // second.
    arguments.push(nullptr, KelData(KelString("Topic")));
    arguments.push(nullptr, KelData(KelString("named.hlp")));
    // KelWinHelpViewer publishes no functions of its own, so the name is found in its base class's
    // table. The recorded request shows that the call still arrives in the derived viewer's
    // override.
    EXPECT_TRUE(viewer->functionInvokeByName(KelAtom("callSystemHelp"), arguments));
    KelHelpViewer::fDefaultHelpFile = KelString("default.hlp");
    // The default file is a static member, yet it can be read by name through an object.
    EXPECT_STREQ(static_cast<const char*>(KelString(viewer->getFieldByName(KelAtom("fDefaultHelpFile")))),
                 "default.hlp");
    EXPECT_EQ(winHelpRequests(),
              (std::vector<Request> { { HELP_COMMAND, "named.hlp", "JI(\"named.hlp\",\"Topic\")" } }));
}

// Generated code and mappers read these descriptions: the strings go by
// reference.
TEST(HelpClassTables, TheHelpFunctionsArePublishedWithTheirStringsByReference)
{
    struct Case {
        const char* className;
        const char* function;
        const char* signature;
    };
    // displaySearchOnHelp has two overloads, and the published one is that which takes the help
    // file.
    const Case cases[] = {
        { "KelHelpViewer", "displayHelpContents", "NVRKKelString@" },
        { "KelHelpViewer", "displaySearchOnHelp", "NVRKKelString@" },
        { "KelHelpViewer", "callSystemHelp", "NVRKKelString@RKKelString@" },
        { "KelHTMLPropertyObject", "compiledFileChanged", "NVRKKelString@" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(publishedSignature(c.className, c.function), c.signature) << c.function;
}

TEST_F(HelpTree, TheHelpKeyAsksTheFrameworksViewer)
{
    auto* field = new Field("Key Topic");
    fBox->insertChild(field);
    KelRef<KelFramework> framework(new KelFramework);
    // Held by reference, so the framework that was in place survives until it is put back.
    KelRef<KelFramework> before = KelFramework::fMainFrame;
    KelFramework::fMainFrame = framework;
    auto* viewer = new KelWinHelpViewer;
    framework->setHelpViewer(viewer);
    // Cleared so that a focus view left by an earlier test plays no part in how the key is
    // handled.
    KelView::fCurrentFocusView = nullptr;
    KelKeyInfo f1;
    f1.fMessage = WM_KEYDOWN;
    f1.fKey = VK_F1;
    // The key runs through the installed input link to the framework's viewer and from there into
    // displayHelp for this field. The request therefore joins the field's own context with the
    // file of fMain.
    field->key(f1);
    // The viewer is taken out of the framework and the earlier framework restored before the
    // check, so later tests do not meet this one's objects.
    framework->setHelpViewer(nullptr);
    KelFramework::fMainFrame = before;
    EXPECT_EQ(winHelpRequests(),
              (std::vector<Request> { { HELP_COMMAND, "app.hlp", "JI(\"app.hlp\",\"Key_Topic\")" } }));
}
