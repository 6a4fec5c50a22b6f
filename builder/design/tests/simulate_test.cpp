// Testing the dialog being designed natively, headless: the order in which
// the builder hides itself, brackets the pseudo objects, runs the dialog
// of a project class or of a compiled library class and comes back, with
// a scripted modal loop; the refusals; that a converted Java dialog leaves
// nothing in the project; and a navigator's data source.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/pseudoadp.hpp"
#include "connections/dialogel.hpp"
#include "design/layouttl.hpp"
#include "frame/bldframe.hpp"
#include "tests/fixtures/dialogscript.hpp"

#include <arglist.hpp>
#include <client.hpp>
#include <dialog.hpp>
#include <framewk.hpp>
#include <kelclass.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <viewhooks.hpp>
#include <tool.hpp>

#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

std::vector<std::string> gLog;

// The builder framework of the test: the objects made for the test dialog
// say whether it held a data source when they were made.
KelFramework* gFramework = nullptr;

// Builds the line for an object being made. The data source is looked up at the moment of the
// call, so the suffix shows what the framework held then. With a source attached, SimNavOrder
// gives "pseudo object of SimNavOrder with the data source". A null class is written as "?".
std::string madeNote(const char* kind, KelMetaObject* meta)
{
    std::string note = std::string(kind) + " object of " + (meta ? meta->className().str() : "?");
    if (gFramework && gFramework->getDataSource())
        note += " with the data source";
    return note;
}

// The builder's main window, which only records what is done to it.
class MainWindow : public KelDialog {
public:
    void show() override { gLog.push_back("main shown"); }
    void hide() override
    {
        // The simulating flag is sampled here, so the expected "yes" proves the flag is raised
        // before the main window goes away.
        gLog.push_back(std::string("main hidden, simulating ") + (KelLayoutTool::isSimulating() ? "yes" : "no"));
    }
    void bringToTop(bool) override { }
};

// A configured pseudo-object adapter that records the brackets and every
// pseudo object asked for (it makes none itself).
class RecordingAdapter : public KelPseudoAdp {
public:
    // The "pseudo object of ..." line is written when the adapter is asked, not when an object is
    // made. Answering false declines the request, and the dialog still runs in the tests of
    // project classes.
    bool canCreate(KelMetaObject* meta) override
    {
        gLog.push_back(madeNote("pseudo", meta));
        return false;
    }
    void initialize() override { gLog.push_back("beginSimulate"); }
    void cleanup() override { gLog.push_back("endSimulate"); }
};

// An object of a compiled class: it answers its class's registration.
class LibraryObject : public KelObject {
public:
    explicit LibraryObject(KelMetaObject* meta) : fMeta(meta) { }
    // The object borrows the registration and does not own it, so the LibraryClass must outlive
    // the objects it made.
    KelMetaObject* kelGetMetaObject() const override { return fMeta; }

private:
    KelMetaObject* fMeta;
};

// A class compiled into a loaded library, as its registration and its
// table form (read from the library's resources) answer it. The builder
// shows it as a read-only class whose dialogs can be opened and tested.
class LibraryClass : public KelRTMetaObject {
public:
    // The factory handed to the base is the static make, which has no instance to work from, so
    // the constructor publishes itself in fMade. That allows one live LibraryClass at a time. The
    // destructor clears fMade, so an old instance has to be destroyed before a new one is
    // constructed.
    LibraryClass(const char* name, const char* superClass, std::vector<KelTable*> views)
        : KelRTMetaObject(KelAtom(name), "SIM_LIBRARY", kelMetaClass, sizeof(LibraryObject), &make, nullptr, nullptr,
                          false)
    {
        fTable.set(KelAtom("Name"), KelData(KelAtom(name)));
        fTable.set(KelAtom("Super Class"), KelData(KelAtom(superClass)));
        auto* list = new KelTable(4);
        for (KelTable* view : views)
            list->set(KelAtom(view->get(KelAtom("Interactor Name"))), KelData(view));
        fTable.set(KelAtom("Views"), KelData(list));
        fMade = this;
    }
    ~LibraryClass() override { fMade = nullptr; }
    KelTable* getClassTable() override { return &fTable; }
    // A library whose view is listed but cannot be read.
    KelTable* getComposedViewTableFromName(const KelAtom& name, KelDialogType type, bool inherited) override
    {
        // Only the composed view is withheld. The name stays in the "Views" table, so the view is
        // still listed while reading it answers null.
        return name == fUnreadable ? nullptr : KelRTMetaObject::getComposedViewTableFromName(name, type, inherited);
    }
    // The library, loaded again, answers another view under the name.
    void replaceView(KelTable* view)
    {
        // The key is the new view's own "Interactor Name", so it has to carry the name of the view
        // it stands in for.
        static_cast<KelTable*>(fTable.get(KelAtom("Views")))
            ->set(KelAtom(view->get(KelAtom("Interactor Name"))), KelData(view));
    }

    KelAtom fUnreadable;

private:
    // The argument is ignored. The log line is written before the object exists, which places the
    // creation between "beginSimulate" and "modal loop" in the expected logs.
    static KelProbeObject* make(KelProbeObject*)
    {
        gLog.push_back(madeNote("compiled", fMade));
        return new LibraryObject(fMade);
    }
    static inline LibraryClass* fMade { nullptr };
    KelTable fTable { 4 };
};

// A library class's view of the class: an empty form under `constructor`.
KelTable* libraryView(const char* name, const char* className, const char* constructor)
{
    auto* view = new KelTable(8);
    view->set(KelAtom("Interactor Name"), KelData(KelAtom(name)));
    view->set(KelAtom("Constructor"), KelData(KelAtom(constructor)));
    view->set(KelAtom("Local Descriptor"), KelData(new KelTable(4)));
    auto* parent = new KelTable(8);
    parent->set(KelAtom("Interactor Name"), KelData(KelAtom(name)));
    parent->set(KelAtom("Caption"), KelData(KelString("Library Form")));
    parent->set(KelAtom("Width"), KelData(300L));
    parent->set(KelAtom("Height"), KelData(200L));
    parent->set(KelAtom("Data Type"), KelData(KelAtom(className)));
    parent->set(KelAtom("View Children"), KelData(new KelTypedSeq(kelTableType, 4, true)));
    view->set(KelAtom("Parent Descriptor"), KelData(parent));
    auto* shell = new KelTable(4);
    shell->set(KelAtom("Interactor Name"), KelData(KelAtom(name)));
    shell->set(KelAtom("Caption"), KelData(KelString("Library Form")));
    shell->set(KelAtom("View Children"), KelData(new KelTypedSeq(kelTableType, 4, true)));
    view->set(KelAtom("Shell Descriptor"), KelData(shell));
    view->set(KelAtom("kelShellType"), KelData(KelAtom("KelCWndShellView")));
    view->set(KelAtom("class"), KelData(KelAtom(className)));
    return view;
}

// A data source whose start the test decides; it says how it was started.
class StandInSource : public KelDataSource {
public:
    bool initDataSrc(InitType type) override
    {
        // The type is logged as a number, next to the legacy flag as it stands during the call.
        // The flag therefore has to be set before the source is started for the log to match.
        gLog.push_back("initDataSrc(" + std::to_string(type) + "), legacy " + (getIsLegacy() ? "yes" : "no"));
        return fStarts;
    }
    bool fStarts { true };
};

// The list is a function-local static because the configured hook returns its address, which has
// to stay valid after the hook returns.
KelArray<KelAdapter>& adapters()
{
    static KelArray<KelAdapter> list;
    return list;
}

// What the modal loop does with the test dialog.
std::function<void(KelDialog*)> gScript;

// The script presses the test dialog's buttons; the loop then runs until
// the window goes.
void scriptedLoop(KelDialog* dialog)
{
    gLog.push_back(std::string("modal loop, simulating ") + (KelLayoutTool::isSimulating() ? "yes" : "no"));
    if (gScript)
        gScript(dialog);
    kelRunModalLoop(dialog);
    gLog.push_back("loop ended");
}

// EXPECT is used because the ASSERT macros return without a value and so fit only void functions.
KelShell* shellOf(KelDialog* dialog)
{
    KelShell* shell = kelShellOfDialog(dialog);
    EXPECT_NE(shell, nullptr);
    return shell;
}

// The dialog finishing for the reason: the callback the shell was given
// hears it (a shell without an editor tells nobody itself), then the shell
// closes.
void finish(KelDialog* dialog, KelDialogReason reason)
{
    KelShell* shell = shellOf(dialog);
    EXPECT_NE(shell->fDoneCallback, nullptr);
    if (shell->fDoneCallback)
        shell->fDoneCallback(shell->fCallbackData, dialog->getObject(), reason);
    if (reason == kelOKCallback)
        shellOf(dialog)->confirm();
    else
        shellOf(dialog)->cancel();
}

// Comparing one text with a line per entry lets a failure show the whole sequence, so a missing or
// misplaced step stands out.
std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

// Lists the names in connection order, separated by " | ", and skips null entries. An added
// connection thus shows up as a suffix, which the Java test relies on.
std::string connectionNames(KelClassEl& cls)
{
    std::string all;
    for (long i = 0; i < cls.fConnections.length(); ++i)
        if (KelProjectElement* element = cls.fConnections[i])
            all += (all.empty() ? "" : " | ") + std::string(element->elementName().str());
    return all;
}

// GoogleTest builds a fresh fixture for each test, but much of what the constructor sets is static
// or global. The destructor has to put that back, or it would carry over into the next test in the
// process.
class Simulation : public ::testing::Test {
protected:
    Simulation()
    {
        twResetWindows();
        twResetMessageBoxes();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        // The local client is created only if none exists, and fOwnClient remembers this so that
        // the destructor does not shut down one that was there before.
        fOwnClient = !KelClient::localClient();
        if (fOwnClient)
            KelClient::initLocalClient();
        fCurrent = std::make_unique<KelCurrentClientSwitch>(KelClient::localClient());
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        fOrder = new KelClassEl(KelAtom("SimOrder"), false);
        fOrder->superClass(KelAtom("KelObject"));
        fTypes->fElements.add(fOrder);
        fOrder->fFields.add(new KelFieldEl(KelAtom("KelString"), KelAtom("name"), fOrder, false));
        fMenu = add(new KelMenuEl(KelAtom("MFC Sim Bar"), fOrder));
        fDialog = add(new KelDialogEl(KelAtom("MFC Order Form"), fOrder, false));
        fJava = add(new KelJavaDialogEl(KelAtom("Java Order Applet"), fOrder, false));
        fMain = new MainWindow;
        fScope.fFrame.fFrameworkDialog = fMain;
        // The hook in place is saved before it is replaced, and the destructor puts it back.
        fSavedAdapters = KelPseudoAdp::fConfiguredFunc.get();
        adapters().removeAll();
        adapters().add(new RecordingAdapter);
        KelPseudoAdp::fConfiguredFunc = []() { return &adapters(); };
        KelLayoutTool::fModalLoopFunc = &scriptedLoop;
        gFramework = &fScope.fFrame;
        gLog.clear();
        gScript = nullptr;
    }
    ~Simulation() override
    {
        // The design shells are closed first, while the library class, the framework dialog, the
        // styles and the client they were opened with still exist.
        for (KelViewConnection* element : fEdited)
            element->closeShell();
        fEdited.clear();
        dropLibrary();
        tool().fRRContainer = nullptr;
        KelLayoutTool::fModalLoopFunc = nullptr;
        KelPseudoAdp::fConfiguredFunc = fSavedAdapters;
        adapters().removeAll();
        fScope.fFrame.fFrameworkDialog = nullptr;
        gScript = nullptr;
        KelStyle::deleteStyleList();
        twResetWindows();
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
        fScope.project().fCurrentDataSource = nullptr;
        fScope.fFrame.setDataSource(nullptr);
        KelDataSource::setIsLegacy(false);
        gFramework = nullptr;
        // The client switch is ended before the local client exits, so the switch is not undone
        // against a client that is gone.
        fCurrent.reset();
        if (fOwnClient)
            KelClient::exitLocalClient();
    }

    // Registers the element with its class in two places, the connection list and the stored views
    // under the element's name. A test that wants the class to lose a dialog must clear both.
    // Without a class, the element goes to SimOrder.
    template <class Element>
    KelRef<Element> add(Element* made, KelClassEl* cls = nullptr)
    {
        if (!cls)
            cls = fOrder;
        KelRef<Element> element = made;
        cls->fConnections.add(element);
        // getProperties hands the table out by reference, and the unique_ptr takes it over, so it
        // is deleted when add returns.
        std::unique_ptr<KelTable> descriptor(&element->getProperties(false));
        cls->storeView(element->elementName(), *descriptor);
        element->computeDependencies(false);
        return element;
    }

    KelLayoutTool& tool() { return fScope.fFrame.fLayoutTool; }

    // The compiled class "SimLibraryOrder" of a loaded library with the
    // views, listed among the project's types as the builder lists a
    // library's class: read-only, its dialogs made from its table form.
    KelClassEl& library(const char* superClass, std::vector<KelTable*> views)
    {
        // The old library must go before the new one is constructed. In the other order, the old
        // destructor would reset LibraryClass::fMade to null after the new constructor had set it,
        // and make would have no class to use.
        dropLibrary();
        fLibraryMeta = std::make_unique<LibraryClass>("SimLibraryOrder", superClass, std::move(views));
        fLibrary = new KelClassEl(*fLibraryMeta, true);
        fTypes->fElements.add(fLibrary);
        return *fLibrary;
    }

    // Also called when no library is loaded. Then fLibrary is null, the predicate keeps every
    // edited element and the loop over the types does not run.
    void dropLibrary()
    {
        // The predicate closes the shell of each of the library's elements as it selects them for
        // removal. Elements of project classes stay in the list and keep their shells.
        std::erase_if(fEdited, [this](const KelRef<KelViewConnection>& element) {
            if (!fLibrary || element->parent() != fLibrary)
                return false;
            element->closeShell();
            return true;
        });
        // Walking from the end keeps removeAt from shifting entries that have not been visited
        // yet.
        for (long i = fTypes->fElements.length() - 1; fLibrary && i >= 0; --i)
            if (fTypes->fElements[i] == fLibrary)
                fTypes->fElements.removeAt(i);
        // The class element was built from the registration in fLibraryMeta, so this reference is
        // dropped before the registration is destroyed.
        fLibrary = nullptr;
        fLibraryMeta.reset();
    }

    // The library class's dialog of that name opened for editing.
    void editLibrary(const char* name)
    {
        // The cast gives null both for an unknown name and for a connection of another kind. The
        // ASSERT then leaves only this function, and the calling test carries on with its failure
        // recorded.
        auto* element = dynamic_cast<KelViewConnection*>(fLibrary->getConnection(KelAtom(name)));
        ASSERT_NE(element, nullptr) << name;
        edit(*element);
    }

    // The element's design shell, as the layout tool hears of it.
    void edit(KelViewConnection& element)
    {
        // Recorded before the shell opens, so the destructor closes it even if the assertion below
        // fails. A dialog opened several times is listed once for each opening.
        fEdited.push_back(&element);
        element.inspect();
        // simulate() takes no argument: the tool works from this container, so the dialog edited
        // last is the one tested.
        tool().fRRContainer = element.getOpenShell();
        ASSERT_TRUE(tool().fRRContainer);
    }

    bool fOwnClient { false };
    std::unique_ptr<KelCurrentClientSwitch> fCurrent;
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<KelClassEl> fOrder;
    KelRef<KelMenuEl> fMenu;
    KelRef<KelDialogEl> fDialog;
    KelRef<KelJavaDialogEl> fJava;
    KelRef<MainWindow> fMain;
    // A plain function pointer, which is why the hook set in the constructor is a lambda without
    // captures.
    KelArray<KelAdapter>* (*fSavedAdapters)() { nullptr };
    std::vector<KelRef<KelViewConnection>> fEdited;
    // Declared before fLibrary, so that on destruction the element would be released before the
    // registration it refers to.
    std::unique_ptr<LibraryClass> fLibraryMeta;
    KelRef<KelClassEl> fLibrary;
};

} // namespace

TEST_F(Simulation, ADialogRunsBetweenTheBracketsAndTheBuilderComesBackOnOkOrCancel)
{
    // A project class's dialog runs around a pseudo object, a compiled
    // class's around an object its library makes.
    struct Subject {
        const char* label;
        std::function<void()> open;
        const char* object;
    };
    // Each subject is opened once and then tested three times, which makes six runs. The second
    // and third runs also show that the one before left the design shell usable.
    const Subject subjects[] = {
        { "project class", [this]() { edit(*fDialog); }, "pseudo object of SimOrder" },
        { "compiled class",
          [this]() {
              library("KelObject", { libraryView("MFC Library Form", "SimLibraryOrder", "KelEmbeddedView") });
              editLibrary("MFC Library Form");
          },
          "compiled object of SimLibraryOrder" },
    };
    // The entry "object" in a log is a placeholder, because the line for the object differs
    // between the two subjects while the rest of the order is the same.
    struct Case {
        const char* label;
        std::function<void(KelDialog*)> script;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        { "ok", [](KelDialog* dialog) { finish(dialog, kelOKCallback); },
          { "main hidden, simulating yes", "beginSimulate", "object", "modal loop, simulating yes", "main shown",
            "loop ended", "endSimulate", "main shown" } },
        { "cancel", [](KelDialog* dialog) { finish(dialog, kelCancelCallback); },
          { "main hidden, simulating yes", "beginSimulate", "object", "modal loop, simulating yes", "main shown",
            "loop ended", "endSimulate", "main shown" } },
        { "apply, then cancel",
          [](KelDialog* dialog) {
              KelShell* shell = shellOf(dialog);
              // The callback is called directly with the apply reason, leaving the shell open.
              // "applied" comes before the first "main shown" in the expected log, so applying
              // alone must not bring the builder back.
              if (shell->fDoneCallback)
                  shell->fDoneCallback(shell->fCallbackData, dialog->getObject(), kelApplyCallback);
              gLog.push_back("applied");
              finish(dialog, kelCancelCallback);
          },
          { "main hidden, simulating yes", "beginSimulate", "object", "modal loop, simulating yes", "applied",
            "main shown", "loop ended", "endSimulate", "main shown" } },
    };
    for (const Subject& subject : subjects) {
        SCOPED_TRACE(subject.label);
        subject.open();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label);
            gLog.clear();
            gScript = c.script;
            const KelFilePath path("/tmp/sim/Order.kpj");
            // The path, the unsaved flag and the main frame are set before each run, so the checks
            // afterwards look at what this run did. The path and flag must come out unchanged,
            // while fMainFrame starts as null and must end up pointing at the builder's frame.
            KelSaveAsTool::fCurrentFilePath = path;
            KelFramework::fFileNeedsSaving = true;
            KelFramework::fMainFrame = nullptr;
            tool().simulate();
            std::vector<std::string> expected = c.log;
            // std::replace compares whole entries, so only the placeholder changes. For the
            // project class, "object" becomes "pseudo object of SimOrder".
            std::replace(expected.begin(), expected.end(), std::string("object"), std::string(subject.object));
            EXPECT_EQ(joined(gLog), joined(expected));
            EXPECT_FALSE(KelLayoutTool::isSimulating());
            EXPECT_EQ(std::string(KelSaveAsTool::fCurrentFilePath.getDrivePath()), std::string(path.getDrivePath()));
            EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving)) << "what the dialog's edits did is undone";
            EXPECT_EQ(static_cast<KelFramework*>(KelFramework::fMainFrame), &fScope.fFrame);
        }
    }
    // The boxes are not reset between runs, so this one check covers all six.
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

TEST_F(Simulation, AJavaDialogTestedNativelyIsConvertedForTheTestOnly)
{
    edit(*fJava);
    const std::string before = connectionNames(*fOrder);
    std::string during;
    gScript = [&](KelDialog* dialog) {
        // Read inside the loop, the only point where the temporary dialog can be seen: it is
        // expected at the end of the list here and gone again after simulate().
        during = connectionNames(*fOrder);
        finish(dialog, kelOKCallback);
    };
    tool().simulate();
    EXPECT_EQ(during, before + " | MFC TarnwickViewSimGen");
    EXPECT_EQ(connectionNames(*fOrder), before) << "no temporary dialog is left to be saved";
    EXPECT_EQ(tool().fSimulateList, nullptr);
    EXPECT_FALSE(static_cast<bool>(tool().fConvertDialog));
}

TEST_F(Simulation, ADialogThatCannotBeMadeStillBringsTheBuilderBack)
{
    // Converted dialogs both: the temporary dialog must go whichever way
    // the test ends.
    struct Case {
        const char* label;
        // The lambdas below spell out their return type because a deduced one would drop the
        // reference, and the caller would get something other than the class element itself.
        std::function<KelClassEl&()> open;
        bool throws;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        { "the dialog throws in its loop",
          [this]() -> KelClassEl& {
              edit(*fJava);
              gScript = [](KelDialog* dialog) {
                  // The dialog is closed before the throw, as the exception leaves scriptedLoop
                  // without running the modal loop. That is why the expected log has no "loop
                  // ended" and a single "main shown", after "endSimulate".
                  dialogscript::close(*dialog, kelCloseCancel);
                  throw KelString("the dialog failed");
              };
              return *fOrder;
          },
          true,
          { "main hidden, simulating yes", "beginSimulate", "pseudo object of SimOrder",
            "modal loop, simulating yes", "endSimulate", "main shown" } },
        // A compiled class's object looks its dialogs up in its library,
        // which has no converted one: the client makes no dialog.
        { "the client makes no dialog",
          [this]() -> KelClassEl& {
              KelClassEl& cls = library(
                  "KelObject", { libraryView("Java Library Applet", "SimLibraryOrder", "KelJavaEmbeddedView") });
              editLibrary("Java Library Applet");
              // This script is not expected to run. The expected log goes from the compiled object
              // straight to "endSimulate", with no "modal loop" line.
              gScript = [](KelDialog* dialog) { finish(dialog, kelOKCallback); };
              return cls;
          },
          false,
          { "main hidden, simulating yes", "beginSimulate", "compiled object of SimLibraryOrder", "endSimulate",
            "main shown" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KelClassEl& cls = c.open();
        const std::string before = connectionNames(cls);
        gLog.clear();
        // The exception has to reach the caller of simulate(), and the cleanup has to be done by
        // then: the checks below are the same for both cases.
        if (c.throws)
            EXPECT_THROW(tool().simulate(), KelString);
        else
            tool().simulate();
        EXPECT_EQ(joined(gLog), joined(c.log));
        EXPECT_FALSE(KelLayoutTool::isSimulating());
        EXPECT_EQ(connectionNames(cls), before) << "no temporary dialog is left to be saved";
        EXPECT_EQ(tool().fSimulateList, nullptr);
        EXPECT_FALSE(static_cast<bool>(tool().fConvertDialog));
    }
}

TEST_F(Simulation, WhatCannotBeTestedIsRefusedWithAMessage)
{
    struct Case {
        const char* label;
        std::function<void()> open;
        const char* caption;
        const char* text;
        UINT icon;
    };
    const Case cases[] = {
        { "a menu", [this]() { edit(*fMenu); }, "Simulate", "Unable to simulate a menu.", MB_ICONEXCLAMATION },
        { "a dialog its class no longer holds",
          [this]() {
              edit(*fDialog);
              // The connection and the stored view are both removed, after the dialog was opened.
              // Its design shell stays the tool's container, so simulate() still has a subject but
              // can't find it in the class.
              fOrder->removeElement(fOrder->fConnections, fDialog, true);
              if (KelTable* views = fOrder->storedViews())
                  views->deleteTableElement(views->getIndexFromAtom(KelAtom("MFC Order Form")));
          },
          "Simulate", "Unable to find the view index for the tested view: MFC Order Form", MB_ICONEXCLAMATION },
        // The compiled class answers an object connection under the name
        // of the dialog being edited.
        { "an object connection",
          [this]() {
              library("KelObject", { libraryView("MFC Library Link", "SimLibraryOrder", "KelEmbeddedView") });
              editLibrary("MFC Library Link");
              // The view is swapped after the dialog was opened as an ordinary form, so the
              // refusal comes from what the class answers when the test starts.
              fLibraryMeta->replaceView(libraryView("MFC Library Link", "SimLibraryOrder", "KelObjectViewMapper"));
          },
          "Simulate", "Unable to simulate an object conection dialog.", MB_ICONEXCLAMATION },
        { "a Java dialog that cannot be converted",
          [this]() {
              library("KelObject",
                      { libraryView("Java Library Applet", "SimLibraryOrder", "KelJavaEmbeddedView") });
              editLibrary("Java Library Applet");
              // Set only after opening, so the dialog can be edited normally and the view first
              // becomes unreadable when the conversion asks for it.
              fLibraryMeta->fUnreadable = KelAtom("Java Library Applet");
          },
          "Conversion Error", "Could not convert dialog for testing.", MB_ICONASTERISK },
    };
    // A test that ran anyway ends rather than waiting.
    gScript = [](KelDialog* dialog) { finish(dialog, kelCancelCallback); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.open();
        // Reset after opening the subject, so the single box expected below has to come from
        // simulate().
        twResetMessageBoxes();
        gLog.clear();
        tool().simulate();
        std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, c.caption);
        EXPECT_EQ(boxes[0].text, c.text);
        // The mask leaves the icon bits alone, so the button flags of the box don't matter here.
        EXPECT_EQ(boxes[0].style & MB_ICONMASK, c.icon);
        // An empty log means the refusal came before the main window was hidden and before the
        // pseudo-object brackets were opened.
        EXPECT_TRUE(gLog.empty()) << joined(gLog);
        EXPECT_FALSE(KelLayoutTool::isSimulating());
        // Nothing is kept for the next test to trip over.
        EXPECT_EQ(tool().fSimulateList, nullptr);
        EXPECT_FALSE(static_cast<bool>(tool().fConvertDialog));
        // The first two cases load no library, so fLibrary is still null for them.
        if (fLibrary) {
            EXPECT_EQ(connectionNames(*fLibrary).find("TarnwickViewSimGen"), std::string::npos);
        }
    }
}

TEST_F(Simulation, ANavigatorsDialogIsMadeWithTheProjectsDataSourceWhenItStarts)
{
    KelRef<KelClassEl> navigator = new KelClassEl(KelAtom("SimNavOrder"), false);
    // This superclass is what sets the navigator cases apart. The last case has a source that
    // would start, but SimOrder derives from KelObject, so no initDataSrc line is expected.
    navigator->superClass(KelAtom("KelDBNavigator"));
    fTypes->fElements.add(navigator);
    KelRef<KelDialogEl> form = add(new KelDialogEl(KelAtom("MFC Nav Form"), navigator, false), navigator);
    KelRef<StandInSource> source = new StandInSource;

    struct Case {
        const char* label;
        KelViewConnection* dialog;
        bool withSource;
        bool starts;
        bool legacy;
        std::vector<std::string> start;
        const char* object;
    };
    const Case cases[] = {
        { "a navigator, its source starting", form, true, true, true, { "initDataSrc(0), legacy yes" },
          "pseudo object of SimNavOrder with the data source" },
        { "a navigator, its source failing", form, true, false, false, { "initDataSrc(0), legacy no" },
          "pseudo object of SimNavOrder" },
        { "a navigator, no source chosen", form, false, true, false, {}, "pseudo object of SimNavOrder" },
        { "not a navigator", fDialog, true, true, false, {}, "pseudo object of SimOrder" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        edit(*c.dialog);
        fScope.project().fCurrentDataSource = c.withSource ? static_cast<KelDataSource*>(source) : nullptr;
        fScope.project().fIsLegacy = c.legacy;
        // The static flag is set to the opposite of the project's, so a correct value in the log
        // can't be a leftover. In the first case the project says legacy and the flag starts as
        // false, yet the source must report "legacy yes".
        KelDataSource::setIsLegacy(!c.legacy);
        source->fStarts = c.starts;
        // Starts as true so that the check below fails if the script never runs.
        bool attachedWhileShown = true;
        gScript = [&](KelDialog* dialog) {
            attachedWhileShown = static_cast<bool>(fScope.fFrame.getDataSource());
            finish(dialog, kelOKCallback);
        };
        gLog.clear();
        tool().simulate();
        std::vector<std::string> expected { "main hidden, simulating yes" };
        // The start line belongs between hiding the main window and "beginSimulate". The list is
        // empty where the source must not be started, and then nothing is inserted.
        expected.insert(expected.end(), c.start.begin(), c.start.end());
        for (const char* line : { "beginSimulate", c.object, "modal loop, simulating yes", "main shown",
                                  "loop ended", "endSimulate", "main shown" })
            expected.push_back(line);
        EXPECT_EQ(joined(gLog), joined(expected));
        EXPECT_FALSE(attachedWhileShown) << "the source is the framework's for the object's creation only";
        EXPECT_FALSE(static_cast<bool>(fScope.fFrame.getDataSource()));
    }
}

namespace {

// Menus reach the Java test by name through the builder framework, which
// hands it to its layout tool: a menu being edited is refused there.
TEST_F(Simulation, TheJavaTestIsReachedByNameFromTheBuilder)
{
    edit(*fMenu);
    KelParameterList none;
    // True is expected although the test itself is refused: the result tells that the name was
    // handled, and the refusal shows only in the message box.
    EXPECT_TRUE(fScope.fFrame.functionInvokeByName(KelAtom("simulateJavaClient"), none));
    std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Simulate");
    EXPECT_EQ(boxes[0].text, "Unable to simulate a menu.");
    EXPECT_FALSE(KelLayoutTool::isSimulating());
}

} // namespace
