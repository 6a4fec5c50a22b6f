// A multi-document application on the real MDI frame, built whole from the
// framework's stored "Multi Doc Frame": its window list is the document
// list's "Document Array View", fed by the array's own connection, and its
// bar is "Multi Doc Menu", whose entries (the tools' menu views and the
// window list's functions) are chosen by their command ids. Each element of
// the document list opens a child window built from the document's default
// view through the local client, titled as the document numbers its
// windows; a child closed through its shell's close check asks the
// framework and the document's question first. The fork's descriptions of
// the frameworks' views and menus are checked as stored.
#include <docframe.hpp>
#include <embedvw.hpp>
#include <mdifrm.hpp>
#include <menubar.hpp>
#include <mli.hpp>
#include <viewhooks.hpp>
#include <viewsapp.hpp>

#include "documents/tests/reportapp.hpp"
#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <client.hpp>
#include <dataobject.hpp>
#include <dialog.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <platform/afx_app.hpp>
#include <platform/mdi.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string text(const KelString& s)
{
    return docText(s);
}

// The application's loop: its own messages (a shell's close) first.
void pumpMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        LRESULT result = 0;
        if (kelPreTranslateAppMessage(result, msg.message, msg.wParam, msg.lParam))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// The file dialogs answer the next scripted path (none: cancel); every
// other dialog is the local client's.
class FileClient : public KelClient {
public:
    FileClient() : KelClient(11)
    {
        fSaved = KelClient::fCurrentClient;
        KelClient::fCurrentClient = this;
    }
    ~FileClient() override { KelClient::fCurrentClient = fSaved; }
    KelDialog* createDialog(KelObject* object, KelDialogArg& arg) override
    {
        KelDialog* dialog = KelClient::localClient()->createDialog(object, arg);
        // A dialog whose shell has no editor shows its object unbound.
        KelShell* shell = kelShellOfDialog(dialog);
        if (object)
            fShown.push_back(std::string(object->getClassName().str())
                             + (!dialog ? " failed" : shell && shell->getEditor() ? "" : " unbound"));
        return dialog;
    }
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        auto* file = dynamic_cast<KelFileInfo*>(object);
        if (!file || fPaths.empty())
            return kelCancelCallback;
        file->setFilePath(KelFilePath(fPaths.front().c_str()), 0);
        fPaths.erase(fPaths.begin());
        return kelOKCallback;
    }
    std::vector<std::string> fPaths;
    // The classes of the objects shown in dialogs, in order, with how
    // their dialogs failed.
    std::vector<std::string> fShown;
    KelClient* fSaved { nullptr };
};

class ReportApp : public RecordingReportFrame {
public:
    bool childMDIViewClosing(KelObject* object) override
    {
        fCalls.push_back("childMDIViewClosing");
        return KelMultiDocFrame::childMDIViewClosing(object);
    }
};

using Texts = std::vector<std::string>;

class DocumentApplication : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
        KelSaveAsTool::fCurrentFilePath = "";
        fWinApp = std::make_unique<CWinApp>("Reports");
        fOwnClient = !KelClient::localClient();
        if (fOwnClient)
            KelClient::initLocalClient();
        fClient = std::make_unique<FileClient>();
        fApp = new ReportApp;
        fApp->setUpDocCreateList();
        KelFramework::fMainFrame = static_cast<KelFramework*>(&*fApp);
        makeFrame();
    }
    void TearDown() override
    {
        if (fContent && fContent->getBridge())
            fContent->getBridge()->stopEditing();
        if (fList)
            fList->removeAll();
        if (fFrame && fFrame->m_hWnd)
            fFrame->DestroyWindow();
        dismantleViewTree(fFrame);
        if (fFrame)
            fFrame->decrementRefCount();
        pumpMessages();
        KelFramework::fMainFrame = nullptr;
        fApp->fDocList.removeAll();
        fApp = KelRef<ReportApp>();
        fClient.reset();
        if (fOwnClient)
            KelClient::exitLocalClient();
        fWinApp.reset();
        KelFramework::fFileNeedsSaving = false;
        KelSaveAsTool::fCurrentFilePath = "";
        twResetMessageBoxes();
        HeadlessTest::TearDown();
    }

    // The whole frame from the framework's stored "Multi Doc Frame", as
    // the local client builds a dialog's shell: an MDI frame whose content
    // holds the window list (the document list's "Document Array View",
    // bound to the list by the array's own connection) and whose bar is
    // built from "Multi Doc Menu"; one editor binds the content and the
    // bar's entries to the framework.
    void makeFrame()
    {
        KelProbeObject* made = nullptr;
        ASSERT_TRUE(fApp->kelGetMetaObject()->createViewShellFromName(
            made, KelMetaObject::addDialogPrefix(KelAtom("Multi Doc Frame"), kelMFCDialogType), KEL_NIL_ATOM,
            kelMFCDialogType));
        fFrame = dynamic_cast<KelMDIFrameView*>(made);
        ASSERT_NE(fFrame, nullptr);
        fFrame->incrementRefCount();
        fBar = fFrame->getMenu();
        ASSERT_TRUE(fBar) << "the shell's menu bar is built from its name";
        fFrame->setBoundsValue(KelRect(0, 0, 640, 480));
        fContent = dynamic_cast<KelEmbeddedView*>(fFrame->childView(0));
        ASSERT_NE(fContent, nullptr);
        fFrame->mapPopupParent(KelRef<KelShell>());
        ASSERT_NE(fContent->getBridge(), nullptr);
        KelRef<KelObject> edited(static_cast<KelObject*>(&*fApp));
        fFrame->setEditor(fContent->getBridge()->makeEditor(fFrame->getAccTable(), edited, fApp->getClassName(), -1));
        fList = fFrame->getMLI();
        ASSERT_NE(fList, nullptr);
        fFrame->ShowWindow(SW_SHOW);
        EXPECT_TRUE(twLastMessageBoxes().empty()) << "every view and entry is built";
    }

    // The native pull-down of the frame's menu with this title.
    HMENU popupTitled(const char* title)
    {
        HMENU bar = ::GetMenu(fFrame->m_hWnd);
        for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
            char item[128] = {};
            GetMenuString(bar, UINT(i), item, int(sizeof item), MF_BYPOSITION);
            if (std::string(item) == title)
                return GetSubMenu(bar, i);
        }
        return nullptr;
    }

    // The captions of a pull-down's entries ("-" for a rule).
    Texts entries(const char* title)
    {
        Texts shown;
        HMENU popup = popupTitled(title);
        for (int i = 0; popup && i < GetMenuItemCount(popup); ++i) {
            char item[128] = {};
            GetMenuString(popup, UINT(i), item, int(sizeof item), MF_BYPOSITION);
            shown.emplace_back(item[0] ? item : "-");
        }
        return shown;
    }

    // Chooses an entry as the user does: the frame hears WM_COMMAND with the
    // entry's id.
    void choose(const char* title, const char* caption)
    {
        HMENU popup = popupTitled(title);
        ASSERT_NE(popup, nullptr) << title;
        for (int i = 0; i < GetMenuItemCount(popup); ++i) {
            char item[128] = {};
            GetMenuString(popup, UINT(i), item, int(sizeof item), MF_BYPOSITION);
            if (std::string(item) != caption)
                continue;
            const UINT id = GetMenuItemID(popup, i);
            ASSERT_NE(id, UINT(-1)) << caption;
            ::SendMessage(fFrame->m_hWnd, WM_COMMAND, WPARAM(id), 0);
            pumpMessages();
            return;
        }
        ADD_FAILURE() << "no entry " << caption << " in " << title;
    }

    KelMDIChildView* child(long index) { return dynamic_cast<KelMDIChildView*>(fList->childView(index)); }

    // The children's window titles, in the list's order.
    std::vector<std::string> titles()
    {
        std::vector<std::string> shown;
        for (long i = 0; i < fList->numChildren(); ++i) {
            char title[128] = {};
            if (KelMDIChildView* window = child(i))
                ::GetWindowText(window->m_hWnd, title, int(sizeof title));
            shown.emplace_back(title);
        }
        return shown;
    }

    // The window-list pop-up's entries that name windows.
    std::vector<std::string> windowMenu()
    {
        std::vector<std::string> items;
        HMENU popup = fFrame->GetWindowMenuPopup(::GetMenu(fFrame->m_hWnd));
        for (int i = 0; popup && i < GetMenuItemCount(popup); ++i) {
            char item[128] = {};
            GetMenuString(popup, UINT(i), item, int(sizeof item), MF_BYPOSITION);
            if (item[0] == '&' && item[1] >= '1' && item[1] <= '9')
                items.emplace_back(item);
        }
        return items;
    }

    std::unique_ptr<CWinApp> fWinApp;
    bool fOwnClient { false };
    std::unique_ptr<FileClient> fClient;
    KelRef<ReportApp> fApp;
    KelMDIFrameView* fFrame { nullptr };
    KelRef<KelMenuBar> fBar;
    KelEmbeddedView* fContent { nullptr };
    KelMLI* fList { nullptr };
};

// New, Duplicate, Open, Open of the same file again and Close All, each
// chosen from the frame's menu built from its description: each
// element gets its window from "Doc View", titled "Report", then " :1" and
// " :2" once two windows show one document, " *" once modified; Cancel in
// the first close question keeps every document and window.
TEST_F(DocumentApplication, ThroughTheToolsWithTheWindowList)
{
    ReportApp& app = *fApp;
    EXPECT_EQ(entries("&File"), (Texts { "&New", "&Open...", "&Close", "-", "&Save", "Save &As...", "-", "-", "E&xit" }));
    EXPECT_EQ(entries("&View"), (Texts { "&Toolbars" }));
    EXPECT_EQ(entries("&Window"), (Texts { "&Cascade", "Tile &Horizontal", "&Tile Vertical", "&Duplicate",
                                           "Arrange &Icons", "-", "Close &All" }));
    choose("&File", "&New");
    EXPECT_EQ(titles(), (Texts { "Report" }));
    KelDoc* first = app.fCurrentDoc;
    // Held so that the last check can ask it after the frame let it go.
    const KelRef<KelDoc> keepFirst(first);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(child(0), nullptr);
    EXPECT_EQ(fList->getActiveChild(), KelRef<KelShell>(child(0)));
    EXPECT_EQ(::GetMenu(fFrame->m_hWnd), reinterpret_cast<HMENU>(static_cast<intptr_t>(fBar->getMenu())))
        << "the active child shows the frame's bar";
    EXPECT_EQ(windowMenu(), (Texts { "&1 Report" }));

    choose("&Window", "&Duplicate");
    EXPECT_EQ(titles(), (Texts { "Report :1", "Report :2" }));
    EXPECT_EQ(static_cast<KelDoc*>(app.fCurrentDoc), first);
    EXPECT_EQ(fList->getActiveChild(), KelRef<KelShell>(child(1))) << "the new window is active";

    first->setModified(true);
    first->setDialogTitles();
    EXPECT_EQ(titles(), (Texts { "Report :1 *", "Report :2 *" }));

    // Selecting the first window selects its element; selecting an element
    // activates its window.
    fList->selectChild(KelRef<KelShell>(child(0)));
    EXPECT_EQ(long(app.fDocList.fSelectedAt), 0);
    app.fDocList.singleSelectAt(1);
    EXPECT_EQ(fList->getActiveChild(), KelRef<KelShell>(child(1)));
    app.fDocList.singleSelectAt(0);
    EXPECT_EQ(fList->getActiveChild(), KelRef<KelShell>(child(0)));

    twScriptMessageBoxAnswers({ 7 });
    fClient->fPaths = { "/tmp/q1.rpt" };
    choose("&File", "&Open...");
    EXPECT_EQ(titles(), (Texts { "Report :1 *", "Report :2 *", "Report" }));
    KelDoc* opened = app.fCurrentDoc;
    ASSERT_NE(opened, first);

    twScriptMessageBoxAnswers({ 7 });
    fClient->fPaths = { "/tmp/q1.rpt" };
    choose("&File", "&Open...");
    EXPECT_EQ(titles(), (Texts { "Report :1 *", "Report :2 *", "Report :1", "Report :2" }));
    EXPECT_EQ(windowMenu(), (Texts { "&1 Report :1 *", "&2 Report :2 *", "&3 Report :1", "&4 Report :2" }));
    EXPECT_EQ(app.fCalls, (Texts { "closeFile", "newFile", "duplicateDoc", "closeFile", "openFile /tmp/q1.rpt",
                                   "closeFile", "openFile /tmp/q1.rpt", "duplicateDoc" }));

    twResetMessageBoxes();
    twScriptMessageBoxAnswers({ 2 });
    choose("&Window", "Close &All");
    EXPECT_EQ(app.fDocList.length(), 4);
    EXPECT_EQ(fList->numChildren(), 4);
    EXPECT_EQ(titles(), (Texts { "Report :1 *", "Report :2 *", "Report :1", "Report :2" }));
    EXPECT_EQ(twLastMessageBoxes().size(), 1u) << "the first question was cancelled";

    twResetMessageBoxes();
    twScriptMessageBoxAnswers({ 7, 7, 7, 7 });
    choose("&Window", "Close &All");
    EXPECT_EQ(twLastMessageBoxes().size(), 4u);
    EXPECT_EQ(app.fDocList.length(), 0);
    EXPECT_EQ(fList->numChildren(), 0);
    EXPECT_FALSE(app.fCurrentDoc);
    EXPECT_EQ(first->numDialogs(), 0);
    EXPECT_EQ(entries("&File"), (Texts { "&New", "&Open...", "&Close", "-", "&Save", "Save &As...", "-",
                                         "&1 /tmp/q1.rpt", "-", "E&xit" }))
        << "the history list shows the opened file";

    // Close on the one document left: the framework's closeFile, which
    // leaves no document current.
    choose("&File", "&New");
    app.fCalls.clear();
    choose("&File", "&Close");
    EXPECT_EQ(app.fCalls, (Texts { "closeFile" }));
    EXPECT_FALSE(app.fCurrentDoc);

    // About shows the framework's about box in a dialog of its own.
    twResetMessageBoxes();
    fClient->fShown.clear();
    choose("&Help", "&About");
    EXPECT_TRUE(twLastMessageBoxes().empty());
    EXPECT_EQ(fClient->fShown, (Texts { "KelAboutBox" }));
    app.fAbout->closeAllDialogs();
}

// Closing one window as the user does (its shell's close check, with the
// window's editor open) asks the framework, which puts the document's
// question: Cancel keeps the window; No closes it, its element leaves the
// document list once and the other window on the document is renumbered.
TEST_F(DocumentApplication, ClosingAWindowAsksTheFrameworkAndTheDocument)
{
    ReportApp& app = *fApp;
    app.newFile();
    app.duplicate();
    app.newFile();
    KelDoc* first = app.fDocList[0];
    first->setModified(true);
    first->setDialogTitles();
    ASSERT_EQ(fList->numChildren(), 3);
    KelMDIChildView* closing = child(1);
    ASSERT_NE(closing, nullptr);
    ASSERT_NE(closing->getEditor(), nullptr) << "the window edits its document";

    struct Case {
        int answer;
        long windows;
        Texts titles;
    } const cases[] = {
        { 2, 3, { "Report :1 *", "Report :2 *", "Report" } },
        { 7, 2, { "Report *", "Report" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        app.fCalls.clear();
        twResetMessageBoxes();
        twScriptMessageBoxAnswers({ c.answer });
        ::SendMessage(closing->m_hWnd, WM_CLOSE, 0, 0);
        pumpMessages();
        EXPECT_EQ(app.fCalls.front(), "childMDIViewClosing");
        const auto boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Save Changes?");
        EXPECT_EQ(fList->numChildren(), c.windows);
        EXPECT_EQ(app.fDocList.length(), c.windows) << "the element leaves once";
        EXPECT_EQ(titles(), c.titles);
    }
    EXPECT_EQ(first->numDialogs(), 1);

    // An element taken out of the list closes its window, and emptying the
    // list closes them all.
    app.fDocList.removeAt(1);
    EXPECT_EQ(titles(), (Texts { "Report *" }));
    app.newFile();
    ASSERT_EQ(fList->numChildren(), 2);
    app.fDocList.removeAll();
    EXPECT_EQ(fList->numChildren(), 0);
}

// ==== the fork's descriptions

KelTable* tableAt(KelTable& table, const char* key)
{
    KelData& entry = table.getIfExists(KelAtom(key));
    return entry.getType() == kelTableType ? static_cast<KelTable*>(entry) : nullptr;
}

KelTypedSeq* childrenOf(KelTable* table)
{
    if (!table)
        return nullptr;
    KelData& entry = table->getIfExists(KelAtom("View Children"));
    return entry.getType() == kelSeqType ? static_cast<KelTypedSeq*>(entry) : nullptr;
}

std::string atomAt(KelTable& table, const char* key)
{
    KelData& entry = table.getIfExists(KelAtom(key));
    return entry.getType() == kelAtomType ? std::string(KelAtom(entry).str()) : std::string();
}

KelTable* composedView(const char* className, const char* name)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(className), false);
    if (!meta)
        return nullptr;
    const long index = meta->getComposedViewIndex(
        KelMetaObject::addDialogPrefix(KelAtom(name), kelMFCDialogType), kelMFCDialogType, false);
    return index >= 0 ? meta->getConnectionTable(index) : nullptr;
}

// Each child: its interactor name and its member, or its caption.
Texts describedChildren(KelTypedSeq* children)
{
    Texts described;
    for (long i = 0; children && i < children->getLength(); ++i) {
        auto* child = static_cast<KelTable*>(children->get(i));
        std::string field = atomAt(*child, "Field Name");
        if (field.empty() && child->entryExists(KelAtom("Caption")))
            field = text(KelString(child->get(KelAtom("Caption"))));
        described.push_back(atomAt(*child, "Interactor Name") + (field.empty() ? "" : " " + field));
    }
    return described;
}

TEST(DocumentViews, TheFrameworksWindowsAndChoicesAreDescribed)
{
    struct Case {
        const char* className;
        const char* view;
        const char* shellType;
        const char* menu;
        Texts children;
    } const cases[] = {
        { "KelDoc", "Doc View", "", nullptr, {} },
        { "KelDocCreateList", "New Doc", "", nullptr, { "KelListbox fChoiceList", "Box" } },
        { "KelDocCreateList", "Duplicate Doc", "", nullptr, { "KelListbox fChoiceList", "Box" } },
        { "KelSingleDocFrame", "Single Doc Frame", "", "Single Doc Menu",
          { "Dock Manager View fToolbarTool", "Doc View fCurrentDoc" } },
        { "KelMultiDocFrame", "Multi Doc Frame", "KelMDIFrameView", "Multi Doc Menu",
          { "Dock Manager View fToolbarTool", "Document Array View fDocList" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        KelTable* view = composedView(c.className, c.view);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(atomAt(*view, "Constructor"), "KelEmbeddedView");
        EXPECT_EQ(atomAt(*view, "kelShellType"), c.shellType);
        KelTable* content = tableAt(*view, "Parent Descriptor");
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(atomAt(*content, "Data Type"), c.className);
        EXPECT_EQ(describedChildren(childrenOf(content)), c.children);
        if (c.menu) {
            KelTable* shell = tableAt(*view, "Shell Descriptor");
            ASSERT_NE(shell, nullptr);
            EXPECT_EQ(atomAt(*shell, "Menu Bar Name"), c.menu);
            EXPECT_EQ(atomAt(*shell, "Attach Status Bar To"), "fStatusObject");
            EXPECT_TRUE(static_cast<bool>(shell->getOrDefault(KelAtom("Can Dock Toolbars"), KelData(false))));
        }
    }
    // The choice: a list that closes its window on a double click, a
    // default button that confirms and Cancel, both the shell's.
    KelTable* choice = composedView("KelDocCreateList", "New Doc");
    ASSERT_NE(choice, nullptr);
    KelTypedSeq* children = childrenOf(tableAt(*choice, "Parent Descriptor"));
    ASSERT_NE(children, nullptr);
    auto* list = static_cast<KelTable*>(children->get(0));
    EXPECT_TRUE(static_cast<bool>(list->getOrDefault(KelAtom("Close Window on Double-Click"), KelData(false))));
    KelTypedSeq* buttons = childrenOf(static_cast<KelTable*>(children->get(1)));
    EXPECT_EQ(describedChildren(buttons), (Texts { "Function Button okView", "Function Button cancelView" }));
    auto* confirm = static_cast<KelTable*>(buttons->get(0));
    EXPECT_TRUE(static_cast<bool>(confirm->getOrDefault(KelAtom("Is Default Button"), KelData(false))));
    EXPECT_EQ(static_cast<long>(confirm->getOrDefault(KelAtom("Environment Object Id"), KelData(-1L))), 0L);
}

TEST(DocumentViews, TheFrameworksMenus)
{
    struct Case {
        const char* className;
        const char* menu;
        Texts popups;
    } const cases[] = {
        { "KelSingleDocFrame", "Single Doc Menu", { "&File", "&Edit", "&View", "&Help" } },
        { "KelMultiDocFrame", "Multi Doc Menu", { "&File", "&Edit", "&View", "&Window", "&Help" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        KelTable* menu = composedView(c.className, c.menu);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(atomAt(*menu, "Menu Constructor"), "KelMenuBar");
        KelTable* local = tableAt(*menu, "Local Descriptor");
        KelTypedSeq* popups = childrenOf(local);
        ASSERT_NE(popups, nullptr);
        Texts titles;
        for (long i = 0; i < popups->getLength(); ++i)
            titles.push_back(text(KelString(static_cast<KelTable*>(popups->get(i))->get(KelAtom("Caption")))));
        EXPECT_EQ(titles, c.popups);
        auto* file = static_cast<KelTable*>(popups->get(0));
        EXPECT_EQ(describedChildren(childrenOf(file)),
                  (Texts { "Menu View fNewTool", "Menu View fOpenTool", "Menu View fCloseTool", "Menu Separator View",
                           "Menu View fSaveTool", "Menu View fSaveAsTool", "Menu Separator View",
                           "Menu String List View fHistoryList", "Menu Separator View", "Menu View fExitTool" }));

        // Built as the shell builds it, every pop-up and entry is made: an
        // entry that cannot be built leaves an empty slot and a message.
        twResetMessageBoxes();
        KelProbeObject* made = nullptr;
        ASSERT_TRUE(KelMetaObject::createComposedViewFromName(
            made, KelAtom(c.className), KelMetaObject::addDialogPrefix(KelAtom(c.menu), kelMFCDialogType),
            kelMFCDialogType, kelMenuInteractorType));
        KelRef<KelMenuBar> bar(dynamic_cast<KelMenuBar*>(made));
        ASSERT_TRUE(bar);
        ASSERT_EQ(bar->numChildren(), popups->getLength());
        for (long i = 0; i < bar->numChildren(); ++i) {
            auto* popup = dynamic_cast<KelPopUp*>(static_cast<KelMenu*>(bar->child(i)));
            ASSERT_NE(popup, nullptr) << titles[std::size_t(i)];
            EXPECT_EQ(popup->numChildren(), childrenOf(static_cast<KelTable*>(popups->get(i)))->getLength());
            for (long j = 0; j < popup->numChildren(); ++j)
                EXPECT_TRUE(popup->child(j)) << titles[std::size_t(i)] << " entry " << j;
        }
        EXPECT_TRUE(twLastMessageBoxes().empty());
    }
    // The window list's menu runs the list's arrangements (environment
    // object 1) and the framework's Duplicate and Close All.
    KelTable* menu = composedView("KelMultiDocFrame", "Multi Doc Menu");
    ASSERT_NE(menu, nullptr);
    auto* window = static_cast<KelTable*>(childrenOf(tableAt(*menu, "Local Descriptor"))->get(3));
    EXPECT_EQ(atomAt(*window, "Menu Interactor Name"), "Window Operations");
    KelTypedSeq* entries = childrenOf(window);
    ASSERT_NE(entries, nullptr);
    const struct {
        const char* function;
        long environment;
    } expected[] = { { "cascade", 1 },  { "tileHorizontal", 1 }, { "tileVertical", 1 }, { "duplicate", -1 },
                     { "arrangeIcons", 1 }, { nullptr, 0 },      { "closeAll", -1 } };
    ASSERT_EQ(entries->getLength(), 7);
    for (long i = 0; i < 7; ++i) {
        auto* entry = static_cast<KelTable*>(entries->get(i));
        if (!expected[i].function) {
            EXPECT_EQ(atomAt(*entry, "Interactor Name"), "Menu Separator View");
            continue;
        }
        EXPECT_EQ(atomAt(*entry, "Field Name"), expected[i].function);
        EXPECT_EQ(static_cast<long>(entry->getOrDefault(KelAtom("Environment Object Id"), KelData(-2L))),
                  expected[i].environment)
            << expected[i].function;
        const char* owner = expected[i].environment == 1 ? "KelMLI" : "KelMultiDocFrame";
        EXPECT_TRUE(KelMetaObject::classFunctionExists(KelAtom(owner), KelAtom(expected[i].function)))
            << expected[i].function;
    }
}

// The stored connection "Internal" makes each element inserted into the
// document list current, also for a copy of the framework; the selection
// does so through its probe.
TEST(DocumentViews, TheInternalConnectionMakesAnInsertedDocumentCurrent)
{
    KelMultiDocFrame original;
    KelMultiDocFrame copy(original);
    for (KelMultiDocFrame* frame : { &original, &copy }) {
        SCOPED_TRACE(frame == &original ? "original" : "copy");
        KelRef<KelDoc> first(new KelDoc);
        KelRef<KelDoc> second(new KelDoc);
        frame->fDocList.add(first);
        EXPECT_EQ(static_cast<KelDoc*>(frame->fCurrentDoc), static_cast<KelDoc*>(first));
        frame->fDocList.add(second);
        EXPECT_EQ(static_cast<KelDoc*>(frame->fCurrentDoc), static_cast<KelDoc*>(second));
        frame->fDocList.singleSelectAt(0);
        EXPECT_EQ(static_cast<KelDoc*>(frame->fCurrentDoc), static_cast<KelDoc*>(first));
        frame->fDocList.removeAll();
    }
}

} // namespace
