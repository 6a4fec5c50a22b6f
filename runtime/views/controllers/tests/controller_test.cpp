// The controllers on their own: the places of their operations, the root's
// defaults without a view, the window object made by class-library class
// name (only a window class that can be made by name is made; anything
// else is a plain window), and the class id of an ActiveX controller's
// window class from its class-id or program-id form.
#include <extend.hpp>

#include "tests/fixtures/tableslot.hpp"

#include <platform/afx_wnd.hpp>
#include <platform/kernel.hpp>
#include <platform/registry.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "tempfolder.hpp"

namespace {

// The using-declarations lift the two style getters to public, so the calls below compile. They
// still name the base's members, so a member pointer taken through this type gives the slot in
// KelController's own table.
struct OpenController : KelController {
    using KelController::getWindowStyle;
    using KelController::getWindowStyleEx;
};

struct OpenMFCController : KelMFCController {
    using KelMFCController::getWindowName;
};

// Both lists depend on the order of declaration: moving, inserting or removing a virtual operation
// in the middle of a class shifts the slots after it and shows up here.
TEST(ControllerTables, EachControllersOperationsFollowItsBasesLast)
{
    // One unbroken run covers three levels: the root's operations, then getWindowName of the MFC
    // controller, then the two of the ActiveX controller. The static_casts pick one overload where
    // a name alone would be ambiguous.
    const std::vector<Slot> root = {
        KEL_SLOT(&KelController::setView),
        KEL_SLOT(&KelController::getView),
        KEL_SLOT(static_cast<void (KelController::*)(KelTable&, bool)>(&KelController::getProperties)),
        KEL_SLOT(static_cast<void (KelController::*)(KelTable&, KelTable&, bool)>(&KelController::setProperties)),
        KEL_SLOT(&KelController::getSizeIsCharBased),
        KEL_SLOT(&KelController::getDefMinWidth),
        KEL_SLOT(&KelController::getDefMaxWidth),
        KEL_SLOT(&KelController::getDefMinHeight),
        KEL_SLOT(&KelController::getDefMaxHeight),
        KEL_SLOT(&KelController::getPrettyName),
        KEL_SLOT(&KelController::setWindowClassName),
        KEL_SLOT(&KelController::getWindowClassName),
        KEL_SLOT(&KelController::createCwnd),
        KEL_SLOT(&KelController::createWindow),
        KEL_SLOT(&KelController::getStyle),
        KEL_SLOT(&KelController::getDragDropState),
        KEL_SLOT(&KelController::dragMouseEvent),
        KEL_SLOT(&KelController::initiateDragCommand),
        KEL_SLOT(&KelController::terminateDragCommand),
        KEL_SLOT(&KelController::initiateKeyCommand),
        KEL_SLOT(&KelController::initiateStretchCommand),
        KEL_SLOT(&KelController::getDragDropCursors),
        KEL_SLOT(&KelController::getDragDropData),
        KEL_SLOT(&KelController::removeDragDropData),
        KEL_SLOT(&KelController::isDragSource),
        KEL_SLOT(&KelController::mightAcceptDrop),
        KEL_SLOT(&KelController::acceptDrop),
        KEL_SLOT(&KelController::undoDrop),
        KEL_SLOT(&KelController::getParentObjectAndIndexesFromPoint),
        KEL_SLOT(&KelController::drawDropHint),
        KEL_SLOT(&KelController::getCWnd),
        KEL_SLOT(&KelController::setCWnd),
        KEL_SLOT(&OpenController::getWindowStyle),
        KEL_SLOT(&OpenController::getWindowStyleEx),
        KEL_SLOT(&OpenMFCController::getWindowName),
        KEL_SLOT(&KelOcxController::getClassID),
        KEL_SLOT(&KelOcxController::initWindowStyleEx),
    };
    // The run must begin directly behind the last operation of KelObject. If acceptQueryResults
    // sits in slot 20, setView has to be in 21, getView in 22, and so on.
    long expected = slotOf(&KelObject::acceptQueryResults) + 1;
    ASSERT_GT(expected, 0);
    for (const Slot& s : root) {
        EXPECT_EQ(s.slot, expected) << s.name;
        // The next expectation is taken from the slot found, not from the one expected, so a
        // single gap is reported once. With 30 expected and 32 found, the next entry is held
        // against 33.
        expected = s.slot + 1;
    }
    const std::vector<Slot> view = {
        KEL_SLOT(&KelControllerView::getSizeIsCharBased),
        KEL_SLOT(&KelControllerView::getDefMinWidth),
        KEL_SLOT(&KelControllerView::getDefMaxWidth),
        KEL_SLOT(&KelControllerView::getDefMinHeight),
        KEL_SLOT(&KelControllerView::getDefMaxHeight),
        KEL_SLOT(&KelControllerView::preHandleEvent),
        KEL_SLOT(&KelControllerView::setupSizeProperty),
        KEL_SLOT(static_cast<unsigned long (KelControllerView::*)()>(&KelControllerView::getWindowStyle)),
        KEL_SLOT(static_cast<unsigned long (KelControllerView::*)()>(&KelControllerView::getWindowStyleEx)),
    };
    // The controller view's own operations are counted from the end of KelView's, so a new virtual
    // in KelView after screenToClient breaks the first entry here.
    expected = slotOf(&KelView::screenToClient) + 1;
    for (const Slot& s : view) {
        EXPECT_EQ(s.slot, expected) << s.name;
        expected = s.slot + 1;
    }
}

TEST(Controller, WithoutAViewTheRootAnswersItsDefaults)
{
    OpenController controller;
    EXPECT_EQ(controller.getStyle(), nullptr);
    EXPECT_EQ(controller.getWindowStyle(), 0u);
    EXPECT_EQ(controller.getWindowStyleEx(), 0u);
    EXPECT_EQ(controller.getPrettyName().length(), 0);
    EXPECT_EQ(controller.getDefMinWidth(), 10);
    EXPECT_EQ(controller.getDefMaxWidth(), 10000);
    EXPECT_EQ(controller.getDefMinHeight(), 10);
    EXPECT_EQ(controller.getDefMaxHeight(), 10000);
    EXPECT_FALSE(controller.getSizeIsCharBased());
    EXPECT_EQ(controller.createCwnd(KelAtom("CWnd")), nullptr);
    // This object lives on the stack, so it must not pass into a controller's ownership. The null
    // from getCWnd below shows that the root did not keep it.
    CWnd window;
    controller.setCWnd(&window);
    EXPECT_EQ(controller.getCWnd(), nullptr) << "the root keeps no window object";
    // The three outputs start with values other than the expected answers, so -1, -1 and null can
    // only be there because the call wrote them.
    long row = 5;
    long column = 5;
    KelObject* object = &controller;
    EXPECT_EQ(controller.getParentObjectAndIndexesFromPoint(KelPoint(1, 1), row, column, object), nullptr);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(column, -1);
    EXPECT_EQ(object, nullptr);
    twResetMessageBoxes();
    EXPECT_FALSE(controller.initiateStretchCommand(KelMouseInfo(), kelRectTopLeft));
    EXPECT_EQ(twLastBeeps().size(), 1u) << "a stretch with nothing to stretch beeps";
    KelDragDropData data;
    EXPECT_FALSE(controller.mightAcceptDrop(data));
    // EXPECT_EQ on character pointers compares addresses, not text. The caller therefore has to
    // keep the name alive for as long as the controller may use it.
    const char name[] = "Pane";
    controller.setWindowClassName(name);
    EXPECT_EQ(controller.getWindowClassName(), name) << "the text is not copied";
    EXPECT_EQ(controller.getDragDropState(KelMouseInfo()), kelAllowNone);
}

// The class library's test extension, loaded for the tests that name its
// classes; it leaves the library chain when it goes.
class ExtensionLibrary {
public:
    ExtensionLibrary() : fModule(LoadLibrary(TW_MFC_EXTENSION_PATH)) { }
    ~ExtensionLibrary()
    {
        if (fModule)
            FreeLibrary(fModule);
    }
    // A copy would hold the same module handle and release it a second time in its destructor.
    ExtensionLibrary(const ExtensionLibrary&) = delete;
    ExtensionLibrary& operator=(const ExtensionLibrary&) = delete;
    bool loaded() const { return fModule != nullptr; }

private:
    HMODULE fModule;
};

TEST(MFCController, OnlyAWindowClassMadeByNameIsMadeAnythingElseIsAPlainWindow)
{
    // Declared before the controllers of the loop, so it is destroyed after them: a window object
    // whose class lives in the extension must be deleted while that code is still loaded.
    ExtensionLibrary extension;
    ASSERT_TRUE(extension.loaded());
    struct Case {
        const char* name;
        const char* made;
    };
    // The left name is what is asked for, the right one the runtime class expected. Falling back
    // never yields null: even the nil atom gives a plain CWnd.
    const Case cases[] = {
        { nullptr, "CWnd" },
        { "", "CWnd" },
        { "NoSuchWindow", "CWnd" },
        { "TwExtensionWindow", "TwExtensionWindow" },
        { "twextensionwindow", "CWnd" },  // names compare exactly
        { "TwExtensionRecord", "CWnd" },  // made by name, but no window
        { "KelScrollView", "CWnd" },      // a window class that cannot be made by name
    };
    for (const Case& c : cases) {
        const char* label = c.name ? c.name : "nil";
        // A new controller for each case; its end at the close of the loop body also deletes the
        // window object made for that case.
        KelMFCController controller;
        CWnd* made = controller.createCwnd(c.name ? KelAtom(c.name) : KelAtom());
        ASSERT_NE(made, nullptr) << label;
        EXPECT_EQ(controller.getCWnd(), made) << label;
        EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, c.made) << label;
    }
}

struct CountedWnd : CWnd {
    CountedWnd() { ++live; }
    ~CountedWnd() override { --live; }
    static inline int live = 0;
};

TEST(MFCController, TheWindowIsNamedOneBlankAndTheControllerOwnsItsWindowObject)
{
    {
        // The inner block ends the controller's life before the last count is taken, which is how
        // its destructor is observed.
        OpenMFCController controller;
        EXPECT_STREQ(controller.getWindowName(), " ");
        auto* first = new CountedWnd;
        controller.setCWnd(first);
        // If the controller deleted its old object without comparing first, this call would leave
        // it with a dangling pointer and a live count of 0.
        controller.setCWnd(first);
        EXPECT_EQ(CountedWnd::live, 1) << "setting the same object again keeps it";
        // The count goes to 2 while the new object is built and returns to 1 when setCWnd deletes
        // the first.
        controller.setCWnd(new CountedWnd);
        EXPECT_EQ(CountedWnd::live, 1) << "a second window object replaces the first, which goes";
    }
    EXPECT_EQ(CountedWnd::live, 0) << "the controller deletes its window object";
}

// A registry store of the test's own, in which program ids are named.
class ProgramIdStore {
public:
    ProgramIdStore()
    {
        // The old value is copied into a string because the pointer from getenv need not stay
        // valid once setenv changes the variable.
        if (const char* old = std::getenv("TW_CONFIG_DIR"))
            fSaved = old;
        fDirectory = testing_support::makeTempFolder((std::filesystem::temp_directory_path() / "twcontrollersXXXXXX").string());
        setenv("TW_CONFIG_DIR", fDirectory.c_str(), 1);
        // The reset comes after the variable is set, so that what is stored from here on belongs
        // to the new folder.
        twResetRegistry();
    }
    ~ProgramIdStore()
    {
        twResetRegistry();
        // An empty fSaved stands for a variable that was not set before, which is why it is
        // removed instead of being set to empty text.
        if (fSaved.empty())
            unsetenv("TW_CONFIG_DIR");
        else
            setenv("TW_CONFIG_DIR", fSaved.c_str(), 1);
        if (!fDirectory.empty())
            std::filesystem::remove_all(fDirectory);
    }
    ProgramIdStore(const ProgramIdStore&) = delete;
    ProgramIdStore& operator=(const ProgramIdStore&) = delete;

    // A fatal assertion needs a function returning void and leaves only this function, so a caller
    // continues after a failed key creation.
    void setText(const std::string& key, const std::string& text) const
    {
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                                 nullptr),
                  ERROR_SUCCESS);
        // The empty value name addresses the key's default value. The size counts the terminating
        // zero, as REG_SZ data requires: "abc" is written as 4 bytes.
        EXPECT_EQ(RegSetValueEx(handle, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>(text.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(handle);
    }

private:
    std::string fSaved;
    std::string fDirectory;
};

TEST(OcxController, TheClassIdComesFromTheClassIdOrProgramIdForm)
{
    ProgramIdStore store;
    store.setText("TwTests.Dial\\CLSID", "{5A1E5E01-0001-4000-8000-000000000031}");
    // The binary form of the text stored above: the last two groups, 8000 and 000000000031, become
    // the eight bytes 80 00 00 00 00 00 00 31.
    constexpr CLSID dial = { 0x5A1E5E01, 0x0001, 0x4000, { 0x80, 0, 0, 0, 0, 0, 0, 0x31 } };
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        { "{5A1E5E01-0001-4000-8000-000000000031}", true },
        { "TwTests.Dial", true },
        { "TwTests.Unknown", false },
        { "TwTests\\Dial", false },
        { "", false },
        { nullptr, false },
    };
    for (const Case& c : cases) {
        const char* label = c.name ? c.name : "null";
        KelOcxController controller;
        controller.setWindowClassName(c.name);
        // The id starts out non-zero, so the comparison with an empty GUID below proves that a
        // failed lookup clears it and does not merely leave it alone.
        GUID id { 1, 2, 3, { 4 } };
        const long status = controller.getClassID(id);
        // The status follows the HRESULT convention, in which a negative number is a failure and
        // zero or above is success.
        EXPECT_EQ(status >= 0, c.found) << label;
        EXPECT_TRUE(IsEqualGUID(id, c.found ? dial : GUID {})) << label;
    }
}

TEST(OcxController, NoClassIdMakesNoControl)
{
    KelOcxController controller;
    controller.setWindowClassName("TwTests.Unknown");
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    // The window object exists even though no control can be made for it. It belongs to the
    // controller and must not be deleted here.
    CWnd* window = controller.createCwnd(KelAtom());
    CRect rect(0, 0, 50, 20);
    EXPECT_EQ(controller.createWindow(parent, rect, *window), 0);
    EXPECT_EQ(window->GetSafeHwnd(), nullptr);
    // The parent has no child window either, so the refused creation leaves nothing half made
    // behind.
    EXPECT_EQ(GetWindow(parent.GetSafeHwnd(), GW_CHILD), nullptr);
}

} // namespace
