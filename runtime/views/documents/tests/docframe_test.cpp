// The document frameworks driven through the standard tools: the windows a
// multi-document application opens and their titles, the close questions
// of Close All and of one window, the open document found by its file in
// both frameworks, and files or types that give no document.
#include <docframe.hpp>

#include "documents/tests/reportapp.hpp"

#include <client.hpp>
#include <dataobject.hpp>
#include <mli.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A KelString whose character pointer is null reads as an empty string here, so expectations can
// compare plain std::string values.
std::string text(const KelString& s)
{
    return docText(s);
}

// A document window: records its title as the document sets it.
class DocWindow : public KelDialog {
public:
    // Keeps the title instead of handing it to KelDialog. Each call replaces the one before, so
    // fShown is the last title the document set.
    void setTitle(const KelString& title) override { fShown = text(title); }
    std::string fShown;
};

// The client of the tests: the file dialogs answer the next scripted path
// (none: cancel), every other dialog answers OK.
class FileClient : public KelClient {
public:
    // Creating the client puts it in place as the current one and remembers the one before, so
    // clients must go in the reverse order of their creation.
    FileClient() : KelClient(7)
    {
        fSaved = KelClient::fCurrentClient;
        KelClient::fCurrentClient = this;
    }
    ~FileClient() override { KelClient::fCurrentClient = fSaved; }
    // The object being edited tells a file dialog from the others: a KelFileInfo means a path is
    // wanted. The name is recorded before that, so fAsked also holds the dialogs that end in a
    // cancel.
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        fAsked.push_back(arg.fDialogName.str());
        auto* file = dynamic_cast<KelFileInfo*>(object);
        if (!file)
            return kelOKCallback;
        if (fPaths.empty())
            return kelCancelCallback;
        // Paths are used up from the front, one for each file dialog. With one path scripted, the
        // first dialog gets it and the next one cancels.
        file->setFilePath(KelFilePath(fPaths.front().c_str()), 0);
        fPaths.erase(fPaths.begin());
        return kelOKCallback;
    }
    std::vector<std::string> fPaths;
    std::vector<std::string> fAsked;
    KelClient* fSaved { nullptr };
};

// A report application on the multi-document frame. Its window list is a
// stand-in for the MDI window list: each element inserted opens a window
// on its document, titled as that list titles it, and each window closed
// or emptied list tells the document.
class ReportFrame : public RecordingReportFrame {
public:
    // The type list is filled by hand so that "Report" exists before a tool asks for a new
    // document. The two probes then tie fWindows to the document list: an insertion opens a window
    // and emptying the list closes them all.
    ReportFrame()
    {
        setUpDocCreateList();
        fDocList.fInsertedAt.addProbe(static_cast<KelProbeCallback>(&ReportFrame::opened), this, 1024);
        fDocList.sAboutToRemoveAll.addProbe(static_cast<KelProbeCallback>(&ReportFrame::emptied), this, 1024);
    }
    // Recorded here because the base class records the other operations but not this one. The call
    // is then passed on, so the real save still runs.
    bool saveFile(KelFileInfo& file, bool addToHistory, bool saveAs) override
    {
        fCalls.push_back("saveFile");
        return KelMultiDocFrame::saveFile(file, addToHistory, saveAs);
    }

    // Titles come in the order the windows were opened, not grouped by document, which is why the
    // tests can compare whole lists.
    std::vector<std::string> titles() const
    {
        std::vector<std::string> shown;
        for (const auto& window : fWindows)
            shown.push_back(window.second->fShown);
        return shown;
    }

    // A document with two windows has two entries here. The windows are held by pointer because
    // addDialog is given their address, which must stay the same when the vector grows.
    std::vector<std::pair<KelDoc*, std::unique_ptr<DocWindow>>> fWindows;

private:
    // Runs while the list's active element is the one just inserted. The value is first cast to
    // KelProbeObject, then checked to be a KelDoc; anything else opens no window.
    void opened(KelProbeObject*)
    {
        KelDoc* doc = dynamic_cast<KelDoc*>(static_cast<KelProbeObject*>(fDocList.fActiveElement.getValue(nullptr)));
        if (!doc)
            return;
        fWindows.emplace_back(doc, std::make_unique<DocWindow>());
        // The window is stored before it is added, so the titles it receives from then on already
        // show up in titles().
        doc->addDialog(fWindows.back().second.get());
    }
    // The probe fires before the list lets go of its elements, so the plain KelDoc pointers are
    // still good. Each document hears of its closed windows first; only then are the windows
    // destroyed.
    void emptied(KelProbeObject*)
    {
        for (auto& window : fWindows)
            window.first->dialogClosed(window.second.get());
        fWindows.clear();
    }
};

// The message box script, the modified flag and the current path are static state that outlives a
// test. They are reset before and after each one, so neither an earlier test nor a failed one
// affects the next.
class DocumentFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
        KelSaveAsTool::fCurrentFilePath = "";
    }
    void TearDown() override
    {
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
        KelSaveAsTool::fCurrentFilePath = "";
    }
    // As a fixture member it is the current client before the test body starts and until the
    // frames made in that body are gone.
    FileClient fClient;
};

using Titles = std::vector<std::string>;

TEST_F(DocumentFrames, AMultiDocumentApplicationThroughItsTools)
{
    ReportFrame frame;
    // The New tool goes through closeFile and then newFile, as the recorded calls further down
    // show. There is no document yet, so no answer is scripted.
    frame.fNewTool.startAction();
    EXPECT_EQ(frame.titles(), (Titles { "Report" }));
    KelDoc* first = frame.fCurrentDoc;
    ASSERT_NE(first, nullptr);

    // Duplicating adds a second list entry for the same document, so the list has length 2 with
    // one document in it. Numbers appear in the titles as soon as a document has more than one
    // window.
    frame.duplicate();
    EXPECT_EQ(frame.titles(), (Titles { "Report :1", "Report :2" }));
    EXPECT_EQ(static_cast<KelDoc*>(frame.fCurrentDoc), first) << "a further window on the same document";
    EXPECT_EQ(frame.fDocList.length(), 2);

    first->setModified(true);
    first->setDialogTitles();
    EXPECT_EQ(frame.titles(), (Titles { "Report :1 *", "Report :2 *" }));

    // Open asks about the modified document first (No), then reads the file.
    twScriptMessageBoxAnswers({ 7 });
    fClient.fPaths = { "/tmp/q1.rpt" };
    frame.fOpenTool.startAction();
    // The new window has no number, since numbering counts the windows of one document and not
    // those of the frame.
    EXPECT_EQ(frame.titles(), (Titles { "Report :1 *", "Report :2 *", "Report" }));
    KelDoc* opened = frame.fCurrentDoc;
    ASSERT_NE(opened, first);
    EXPECT_EQ(text(opened->getFilePath()), "/tmp/q1.rpt");

    // Opening it again opens a further window on it instead of reading it.
    twScriptMessageBoxAnswers({ 7 });
    fClient.fPaths = { "/tmp/q1.rpt" };
    frame.fOpenTool.startAction();
    EXPECT_EQ(frame.titles(), (Titles { "Report :1 *", "Report :2 *", "Report :1", "Report :2" }));
    EXPECT_EQ(static_cast<KelDoc*>(frame.fCurrentDoc), opened);

    // Each Open runs closeFile before openFile. The last duplicateDoc comes from within the second
    // openFile, which found /tmp/q1.rpt already open.
    EXPECT_EQ(frame.fCalls, (std::vector<std::string> { "closeFile", "newFile", "duplicateDoc", "closeFile",
                                                        "openFile /tmp/q1.rpt", "closeFile", "openFile /tmp/q1.rpt",
                                                        "duplicateDoc" }));

    // Cancel in the first close question keeps every document.
    twScriptMessageBoxAnswers({ 2 });
    frame.closeAll();
    EXPECT_EQ(frame.fDocList.length(), 4);
    EXPECT_EQ(frame.titles(), (Titles { "Report :1 *", "Report :2 *", "Report :1", "Report :2" }));
    // The count runs from the last reset, so the questions of the two Opens are in it beside the
    // cancelled one.
    EXPECT_EQ(twLastMessageBoxes().size(), 3u);

    // No to each: every document is asked about, as one is modified.
    twResetMessageBoxes();
    // Four answers for two documents: the questions follow the four list entries, so a document
    // with two windows is asked about twice.
    twScriptMessageBoxAnswers({ 7, 7, 7, 7 });
    frame.closeAll();
    EXPECT_EQ(twLastMessageBoxes().size(), 4u);
    EXPECT_EQ(frame.fDocList.length(), 0);
    EXPECT_FALSE(frame.fCurrentDoc);
    EXPECT_TRUE(frame.titles().empty());
}

TEST_F(DocumentFrames, CloseAllWhileExitingDoesNothing)
{
    ReportFrame frame;
    frame.newFile();
    // With the exit tool marked as exiting, closeAll returns early: the entry stays in the list
    // and no question is shown.
    frame.fExitTool.fExiting = true;
    frame.closeAll();
    EXPECT_EQ(frame.fDocList.length(), 1);
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

TEST_F(DocumentFrames, ClosingOneWindowAsksAboutItsDocument)
{
    ReportFrame frame;
    frame.newFile();
    frame.newFile();
    KelDoc* second = frame.fDocList[1];
    second->setModified(true);
    KelDoc* first = frame.fDocList[0];
    // The first document is made current so that the check below can see the switch to the second,
    // whose window is closing.
    frame.setCurrentDoc(KelRef<KelDoc>(first));

    struct Case {
        int answer;
        bool closes;
    } const cases[] = { { 2, false }, { 7, true } };
    // Answer 2 cancels and 7 is No. The switch of the current document happens even when the close
    // is cancelled. Neither answer changes the list, so the second pass can use the same
    // documents.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        twScriptMessageBoxAnswers({ c.answer });
        EXPECT_EQ(frame.childMDIViewClosing(second), c.closes);
        EXPECT_EQ(static_cast<KelDoc*>(frame.fCurrentDoc), second) << "the window's document became current";
    }
    EXPECT_EQ(frame.fDocList.length(), 2) << "the window list, not the frame, takes the element out";
}

TEST_F(DocumentFrames, TheWindowListsSelectionMakesADocumentCurrent)
{
    ReportFrame frame;
    frame.newFile();
    frame.newFile();
    KelDoc* first = frame.fDocList[0];
    frame.fDocList.singleSelectAt(0);
    EXPECT_EQ(static_cast<KelDoc*>(frame.fCurrentDoc), first);
    // Indexes outside the list, here -1 and 5 for two entries, are ignored and the current
    // document stays.
    frame.childSelected(-1);
    EXPECT_EQ(static_cast<KelDoc*>(frame.fCurrentDoc), first);
    frame.childSelected(5);
    EXPECT_EQ(static_cast<KelDoc*>(frame.fCurrentDoc), first);
}

TEST_F(DocumentFrames, ClosingAFileDisablesTheToolsOnlyForTheLastDocument)
{
    ReportFrame frame;
    frame.newFile();
    frame.newFile();
    frame.closeFile();
    EXPECT_TRUE(frame.fCurrentDoc);
    EXPECT_TRUE(static_cast<bool>(frame.fCloseTool.fEnabled));
    // closeFile is followed by a removal by hand, because the tools depend on how many documents
    // the list still holds. With one entry left, the next closeFile clears the current document
    // and disables the Close tool.
    frame.fDocList.removeAt(1);
    frame.closeFile();
    EXPECT_FALSE(frame.fCurrentDoc);
    EXPECT_FALSE(static_cast<bool>(frame.fCloseTool.fEnabled));
}

// kelValidateMDIChildClose consults the main frame. A multi-document frame asks about the modified
// document and obeys the answer; with a single-document frame there is no question and the window
// may close.
TEST_F(DocumentFrames, TheWindowListAsksTheMultiDocumentFrameBeforeAWindowCloses)
{
    struct Case {
        bool multi;
        int answer;
        bool closes;
        long windowsLeft;
        // -1: not looked at (the window list's own affair).
    } const cases[] = { { true, 2, false, 1 }, { true, 7, true, 0 }, { false, 2, true, -1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.multi) + "/" + std::to_string(c.answer));
        twResetMessageBoxes();
        KelSingleDocFrame single;
        KelMultiDocFrame multi;
        if (!c.multi)
            KelFramework::fMainFrame = static_cast<KelFramework*>(&single);
        // The document is declared before the window so that it outlives it, as it keeps the
        // window's address from addDialog.
        KelRef<KelDoc> doc(new KelDoc);
        multi.fDocList.add(doc);
        doc->setTitle(KelString("Report"));
        doc->setModified(true);
        DocWindow window;
        doc->addDialog(&window);
        twScriptMessageBoxAnswers({ c.answer });
        EXPECT_EQ(kelValidateMDIChildClose(nullptr, &window, doc, kelOKCallback), c.closes);
        if (c.windowsLeft >= 0) {
            EXPECT_EQ(doc->numDialogs(), c.windowsLeft) << "a window that closes leaves its document";
        }
        EXPECT_EQ(twLastMessageBoxes().size(), c.multi ? 1u : 0u);
        // The window is about to leave scope, so the document is told to forget any window it
        // still holds, as after a cancelled close.
        doc->allDialogsClosed();
    }
}

// ==== finding the open document

TEST_F(DocumentFrames, TheSingleFrameKeepsTheOpenDocumentOfTheSameFile)
{
    KelSingleDocFrame frame;
    frame.setUpDocCreateList();
    // Slash and backslash count as the same separator, while letter case counts as a difference in
    // both the name and the extension.
    struct Case {
        const char* second;
        bool same;
    } const cases[] = {
        { "/tmp/a.txt", true },
        { "\\tmp\\a.txt", true },
        { "/tmp\\a.txt", true },
        { "/tmp/A.txt", false },
        { "/tmp/a.TXT", false },
        { "/tmp/b.txt", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        KelFileInfo file;
        file.setFilePath(KelFilePath("/tmp/a.txt"), 0);
        frame.openFile(file, false);
        KelDoc* open = frame.getDoc();
        ASSERT_NE(open, nullptr);
        KelFileInfo again;
        again.setFilePath(KelFilePath(c.second), 0);
        bool created = false;
        // getDocument is tried on its own first: it returns the open document with created false,
        // or a new one with created true. openFile must then come to the same decision.
        KelRef<KelDoc> found(frame.getDocument(again, created));
        EXPECT_EQ(static_cast<KelDoc*>(found) == open, c.same);
        EXPECT_EQ(created, !c.same);
        frame.openFile(again, false);
        EXPECT_EQ(static_cast<KelDoc*>(frame.getDoc()) == open, c.same);
        // Dropping the document makes the next row start with nothing open.
        frame.setDoc(KelRef<KelDoc>());
    }
}

TEST_F(DocumentFrames, TheMultiFrameOpensAFurtherWindowOnlyOnTheSameFile)
{
    // Both rows end with two list entries. What differs is whether the entries are one document
    // twice, for the same file with other separators, or two documents, for a name in other case.
    struct Case {
        const char* second;
        long windows;
        long documents;
    } const cases[] = { { "\\tmp\\r.rpt", 2, 1 }, { "/tmp/R.rpt", 2, 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        ReportFrame frame;
        KelFileInfo file;
        file.setFilePath(KelFilePath("/tmp/r.rpt"), 0);
        frame.openFile(file, false);
        KelFileInfo again;
        again.setFilePath(KelFilePath(c.second), 0);
        frame.openFile(again, false);
        EXPECT_EQ(frame.fDocList.length(), c.windows);
        EXPECT_EQ(frame.fDocList[0] == frame.fDocList[1], c.documents == 1);
    }
}

// ==== no document

TEST_F(DocumentFrames, AFileNoTypeClaimsIsReportedAndOpensNothing)
{
    ReportFrame multi;
    // The only type left has the pattern "*.*", and the test expects that such a pattern does not
    // claim x.bin. The message carries the path, and the history stays empty although openFile was
    // asked to add to it.
    multi.fDocCreateObject.removeDoc(KelString("Report"));
    multi.fDocCreateObject.addDoc(KelString("All"), KelAtom("KelDoc"), KelAtom("Doc View"), KelString("Doc"),
                                  KelString("*.*"));
    KelFileInfo file;
    file.setFilePath(KelFilePath("/tmp/x.bin"), 0);
    multi.openFile(file, true);
    EXPECT_EQ(multi.fDocList.length(), 0);
    EXPECT_EQ(multi.fHistoryList.length(), 0);
    const auto boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Document Type Unknown");
    EXPECT_EQ(boxes[0].text, "/tmp/x.bin");
}

TEST_F(DocumentFrames, ATypeWhoseClassCannotBeMadeIsReportedAndAddsNothing)
{
    struct Case {
        const char* docClass;
    } const cases[] = { { "NoSuchDocClass" }, { "KelDocCreate" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.docClass);
        twResetMessageBoxes();
        ReportFrame multi;
        // "Report" also claims *.rpt, so it is removed to leave the ghost type as the only
        // candidate. The single frame needs no removal, as its type list was never set up.
        multi.fDocCreateObject.removeDoc(KelString("Report"));
        multi.fDocCreateObject.addDoc(KelString("Ghost"), KelAtom(c.docClass), KelAtom("Doc View"),
                                      KelString("Ghost"), KelString("*.rpt"));
        multi.newFile();
        KelFileInfo file;
        file.setFilePath(KelFilePath("/tmp/g.rpt"), 0);
        multi.openFile(file, true);
        EXPECT_EQ(multi.fDocList.length(), 0);
        EXPECT_FALSE(multi.fCurrentDoc);

        KelSingleDocFrame single;
        single.fDocCreateObject.addDoc(KelString("Ghost"), KelAtom(c.docClass), KelAtom("Doc View"),
                                       KelString("Ghost"), KelString("*.rpt"));
        single.newFile();
        single.openFile(file, true);
        EXPECT_FALSE(single.getDoc());
        const auto boxes = twLastMessageBoxes();
        // Two frames, each tried with newFile and openFile, make 2 x 2 = 4 messages, and each one
        // names the class that gave no document.
        ASSERT_EQ(boxes.size(), 4u);
        for (const auto& box : boxes) {
            EXPECT_EQ(box.caption, "Document Type Unknown");
            EXPECT_EQ(box.text, c.docClass);
        }
    }
}

TEST_F(DocumentFrames, AnEmptyDocumentClearsTheCurrentOne)
{
    KelRef<KelDoc> doc(new KelDoc);
    KelFileInfo file;
    file.setFilePath(KelFilePath("/tmp/c.txt"), 0);
    doc->setFileInfo(file);
    // The flag is set on the document directly. setDoc and setCurrentDoc are what carry it and the
    // file path over to the static members, and an empty reference must clear both again.
    doc->fModified = true;

    KelSingleDocFrame single;
    single.setDoc(doc);
    EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving));
    EXPECT_EQ(text(KelSaveAsTool::fCurrentFilePath), "/tmp/c.txt");
    single.setDoc(KelRef<KelDoc>());
    EXPECT_FALSE(single.getDoc());
    EXPECT_FALSE(static_cast<bool>(KelFramework::fFileNeedsSaving));
    EXPECT_EQ(text(KelSaveAsTool::fCurrentFilePath), "");

    KelMultiDocFrame multi;
    multi.setCurrentDoc(doc);
    EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving));
    multi.setCurrentDoc(KelRef<KelDoc>());
    EXPECT_FALSE(multi.getCurrentDoc());
    EXPECT_FALSE(static_cast<bool>(KelFramework::fFileNeedsSaving));
    EXPECT_EQ(text(KelSaveAsTool::fCurrentFilePath), "");
}

// Both frames return false without a document, and the file stays out of the history even though
// addToHistory is true.
TEST_F(DocumentFrames, SavingWithoutADocumentDoesNothing)
{
    KelSingleDocFrame single;
    KelFileInfo file;
    file.setFilePath(KelFilePath("/tmp/s.txt"), 0);
    EXPECT_FALSE(single.saveFile(file, true, false));
    EXPECT_EQ(single.fHistoryList.length(), 0);
    KelMultiDocFrame multi;
    EXPECT_FALSE(multi.saveFile(file, true, false));
    EXPECT_EQ(multi.fHistoryList.length(), 0);
}

TEST_F(DocumentFrames, TheCloseQuestionNamesTheDocumentsFile)
{
    KelSingleDocFrame single;
    single.setUpDocCreateList();
    single.newFile();
    // Three forms of the question: a document without a file leaves the name blank, one with a
    // file shows its path, and after closeFile, with no document at all, a general sentence is
    // used.
    EXPECT_EQ(text(single.getCloseFileSaveStr()), "Save ?");
    KelFileInfo file;
    file.setFilePath(KelFilePath("/tmp/n.txt"), 0);
    single.getDoc()->setFileInfo(file);
    EXPECT_EQ(text(single.getCloseFileSaveStr()), "Save /tmp/n.txt?");
    single.closeFile();
    EXPECT_EQ(text(single.getCloseFileSaveStr()), "Do you want to save the current file now?");
}

} // namespace
