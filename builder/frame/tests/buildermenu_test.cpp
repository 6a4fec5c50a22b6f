// The frame's menu bar as the builder shows it: built from the frame
// class's description into a frame window's native menu, bound to a started
// frame; its menus, entries, command numbers and keys against a golden
// table, and its entries enabled and disabled as the frame's flags change,
// with and without a plug-in that brings the Virarav menu.
#include "frame/bldframe.hpp"
#include "tests/fixtures/adapters.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "tabledump.hpp"

#include <frameview.hpp>
#include <edit.hpp>
#include <kelapp.hpp>
#include <menubar.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <viewhooks.hpp>

#include <platform/menu.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace projtesting;
namespace fs = std::filesystem;

namespace {

// Every item of a native menu, one line each, pop-ups indented under
// their captions: the text with its key, the command number or the rule,
// the key's code in the views' encoding, and the states.
void dumpMenu(HMENU menu, const std::string& indent, std::string& out)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[256] = {};
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        // A pop-up's high byte is its item count, no flags.
        if (state & MF_POPUP)
            state &= 0xFF;
        std::string line = indent;
        if (state & MF_SEPARATOR) {
            line += "----";
        } else {
            line += "\"" + std::string(text) + "\"";
            if (!(state & MF_POPUP))
                line += " #" + std::to_string(GetMenuItemID(menu, i));
        }
        if (state & MF_GRAYED)
            line += " grayed";
        if (state & MF_CHECKED)
            line += " checked";
        out += line + "\n";
        if (state & MF_POPUP)
            dumpMenu(GetSubMenu(menu, i), indent + "  ", out);
    }
}

// The key codes of the bar's entries by their captions.
void collectKeys(KelMenu& menu, std::string& out)
{
    auto* container = dynamic_cast<KelMenuContainer*>(&menu);
    if (!container) {
        KelBridge* bridge = menu.getBridge();
        const char* title = menu.getTitle();
        if (bridge && bridge->getAccelerator().getValue() != 0)
            out += "\"" + std::string(title ? title : "") + "\" " +
                   std::to_string(bridge->getAccelerator().getValue()) + "\n";
        return;
    }
    for (long i = 0; i < container->numChildren(); ++i)
        if (KelRef<KelMenu> child = container->child(i))
            collectKeys(*child, out);
}

// The state of each item by its caption, the key text left out.
std::map<std::string, bool> enabledByCaption(HMENU menu)
{
    std::map<std::string, bool> enabled;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_POPUP) {
            enabled.merge(enabledByCaption(GetSubMenu(menu, i)));
            continue;
        }
        char text[256] = {};
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        std::string caption = text;
        caption = caption.substr(0, caption.find('\t'));
        enabled[caption] = !(state & MF_GRAYED);
    }
    return enabled;
}

// The bar a frame's main window gets: made from the frame class's "MFC
// Builder Menu" as a shell whose description names it, held by a frame
// window that shows it, and bound to the frame as the main dialog binds it.
class ShownMenu {
public:
    explicit ShownMenu(KelBuilderFramework& frame)
    {
        KelProbeObject* made = nullptr;
        KelMetaObject::createComposedViewFromName(made, KelAtom("KelBuilderFramework"), KelAtom("MFC Builder Menu"),
                                                  kelMFCDialogType, kelMenuInteractorType);
        fBar = dynamic_cast<KelMenuBar*>(made);
        if (!fBar)
            return;
        fWindow = new KelFrameView;
        fWindow->setBoundsValue(KelRect(0, 0, 400, 200));
        kelHoldShellMenu(fWindow, fBar);
        // The entries register with the window's editor views, which the
        // main dialog's content binds to the frame, each through its own
        // editor; a tool's menu binds its own entries to the tool.
        fWindow->doMapping(KelRef<KelShell>(), KelRef<KelContainer>(), &fEntries, nullptr);
        KelRef<KelObject> edited(&frame);
        for (long i = 0; i < fEntries.getLength(); ++i) {
            auto* entry = dynamic_cast<KelInteractor*>(static_cast<KelProbeObject*>(fEntries.get(i)));
            KelBridge* bridge = entry ? entry->getBridge() : nullptr;
            if (!bridge || bridge->getEnvObjectId() >= 0)
                continue;
            if (KelEditor* made = bridge->makeEditor(nullptr, edited, KelAtom("KelBuilderFramework"), -1))
                fEditors.emplace_back(made);
        }
    }
    ~ShownMenu()
    {
        if (!fWindow)
            return;
        fWindow->DestroyWindow();
        kelHoldShellMenu(fWindow, nullptr);
        fEditors.clear();
    }
    ShownMenu(const ShownMenu&) = delete;
    ShownMenu& operator=(const ShownMenu&) = delete;

    HMENU native() const { return fWindow && fWindow->m_hWnd ? GetMenu(fWindow->m_hWnd) : nullptr; }
    std::string dumped() const
    {
        std::string out;
        dumpMenu(native(), "", out);
        out += "keys:\n";
        collectKeys(*fBar, out);
        return out;
    }

    KelRef<KelMenuBar> fBar;
    KelRef<KelFrameView> fWindow;
    KelTypedSeq fEntries { kelObjectType, 8, false };
    std::vector<KelRef<KelEditor>> fEditors;
};

// A started frame, with the shipped launch data and, when asked, the test
// plug-in that registers the Virarav and IDL information adapters.
class StartedFrame : public ::testing::Test {
protected:
    void start(bool withPlugin)
    {
        fDirectory = fScope.path("launch");
        fs::create_directories(fDirectory);
        fSaved = KEL::getLaunchPath();
        KEL::setLaunchPath(KelFilePath((fDirectory + "/Tarnwick").c_str()));
        fs::copy(BUILDER_LAUNCH_DATA, fDirectory, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        if (withPlugin) {
            fs::copy_file(BUILDER_TEST_REGISTERING_PLUGIN_PATH, fDirectory + "/libalpha.so");
            fs::permissions(fDirectory + "/libalpha.so", fs::perms(0755));
        }
        twResetWindows();
        twResetMessageBoxes();
        ASSERT_TRUE(fScope.fFrame.init());
        for (const auto& box : twLastMessageBoxes())
            ADD_FAILURE() << box.caption << ": " << box.text;
    }
    void TearDown() override
    {
        KEL::setLaunchPath(fSaved);
        twResetMessageBoxes();
        twResetWindows();
    }
    KelBuilderFramework& frame() { return fScope.fFrame; }

    StoreScope fStore;
    FrameScope fScope;
    std::string fDirectory;
    KelFilePath fSaved;
};

const char* const kConditioned[] = { "MFC", "JAVA", "&Convert Selected Dialog", "Configure &KBase...",
                                     "&Import Object...", "Evolve &Project's Schema", "Evolve &Class's Schema" };

} // namespace

TEST_F(StartedFrame, TheMenuBarShowsItsMenusEntriesCommandsAndKeys)
{
    start(false);
    ShownMenu menu(frame());
    ASSERT_TRUE(menu.fBar);
    ASSERT_TRUE(menu.native());
    EXPECT_EQ(kelCompareWithGolden(menu.dumped(), "../../../frame/tests/data/buildermenu-shown.golden"), "");
}

// Each conditioned entry follows the frame's flags as they change, through
// the probes its condition keeps on them.
TEST_F(StartedFrame, TheEntriesFollowTheGalleryChoiceTheSelectedViewAndTheViraravPlugin)
{
    start(true);
    ShownMenu menu(frame());
    ASSERT_TRUE(menu.native());
    struct Case {
        const char* what;
        bool galleryChoice, viewSelected, virarav, classSelected;
        std::vector<const char*> enabled;
    };
    const Case cases[] = {
        { "nothing", false, false, false, false, {} },
        { "the gallery choice", true, false, false, false, { "MFC", "JAVA" } },
        { "a selected view", false, true, false, false, { "&Convert Selected Dialog" } },
        { "the Virarav plug-in",
          false,
          false,
          true,
          false,
          { "Configure &KBase...", "&Import Object...", "Evolve &Project's Schema" } },
        { "a selected class without the plug-in", false, false, false, true, {} },
        { "everything",
          true,
          true,
          true,
          true,
          { "MFC", "JAVA", "&Convert Selected Dialog", "Configure &KBase...", "&Import Object...",
            "Evolve &Project's Schema", "Evolve &Class's Schema" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame().fEnableGalleryChoice = c.galleryChoice;
        frame().fViewSelected = c.viewSelected;
        // The plug-in's own side says it is there; the builder never does.
        frame().fViraravInstalled = c.virarav;
        frame().fClassSelected = c.classSelected;
        const std::map<std::string, bool> enabled = enabledByCaption(menu.native());
        for (const char* caption : kConditioned) {
            const auto found = enabled.find(caption);
            ASSERT_NE(found, enabled.end()) << caption;
            const bool expected = std::find_if(c.enabled.begin(), c.enabled.end(), [&](const char* on) {
                                      return std::string(on) == caption;
                                  }) != c.enabled.end();
            EXPECT_EQ(found->second, expected) << caption;
        }
        // The commands without a condition stay enabled.
        for (const char* caption : { "&New...", "Convert &All Dialogs", "&Contents", "&About Tarnwick Internet..." })
            EXPECT_TRUE(enabled.at(caption)) << caption;
    }
}

// The database entries follow the project's desk: a source may be chosen
// once the project uses a database, the form wizard run once a source is
// there.
TEST_F(StartedFrame, TheDatabaseEntriesFollowTheDesksFlags)
{
    start(false);
    ShownMenu menu(frame());
    ASSERT_TRUE(menu.native());
    KelObject* desk = frame().fProject.fDBManager;
    ASSERT_NE(desk, nullptr);
    struct Case {
        bool database, source;
        bool select, wizard;
    };
    const Case cases[] = {
        { false, false, false, false },
        { true, false, true, false },
        { true, true, true, true },
        { false, true, false, true },
        { false, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.database ? "database" : "no database") + (c.source ? ", a source" : ", no source"));
        desk->setFieldByName(KelAtom("fEnableDatabase"), KelData(c.database));
        desk->setFieldByName(KelAtom("fDataSourceValid"), KelData(c.source));
        const std::map<std::string, bool> enabled = enabledByCaption(menu.native());
        EXPECT_EQ(enabled.at("&Select Source..."), c.select);
        EXPECT_EQ(enabled.at("&Form Wizard..."), c.wizard);
    }
}

namespace {

// The item of `caption` in the bar: its command and whether it shows its
// mark; false when no item has that caption.
bool findItem(HMENU menu, const std::string& caption, UINT& command, bool& checked)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_POPUP) {
            if (findItem(GetSubMenu(menu, i), caption, command, checked))
                return true;
            continue;
        }
        char text[256] = {};
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        if (caption == text) {
            command = GetMenuItemID(menu, i);
            checked = (state & MF_CHECKED) != 0;
            return true;
        }
    }
    return false;
}

} // namespace

// The Platform menu's two radio entries stand for the gallery kind: the
// mark follows the frame's value, and choosing an entry sets the value,
// which moves the mark off the other entry.
TEST_F(StartedFrame, ThePlatformsRadioEntriesFollowAndSetTheGalleryKind)
{
    start(false);
    frame().fEnableGalleryChoice = true;
    ShownMenu menu(frame());
    ASSERT_TRUE(menu.native());
    UINT mfc = 0;
    UINT java = 0;
    bool mfcChecked = false;
    bool javaChecked = false;
    struct Step {
        const char* what;
        short value;  // set on the frame, or -1
        bool chooseJava, chooseMfc;
        short expected;
    };
    const Step steps[] = {
        { "as started", -1, false, false, 0 },
        { "the value set to JAVA", 1, false, false, 1 },
        { "the value set back to MFC", 0, false, false, 0 },
        { "JAVA chosen", -1, true, false, 1 },
        { "MFC chosen", -1, false, true, 0 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.value >= 0)
            frame().fGalleryType = step.value;
        ASSERT_TRUE(findItem(menu.native(), "MFC", mfc, mfcChecked));
        ASSERT_TRUE(findItem(menu.native(), "JAVA", java, javaChecked));
        if (step.chooseJava)
            SendMessage(menu.fWindow->m_hWnd, WM_COMMAND, java, 0);
        if (step.chooseMfc)
            SendMessage(menu.fWindow->m_hWnd, WM_COMMAND, mfc, 0);
        EXPECT_EQ(static_cast<short>(frame().fGalleryType), step.expected);
        findItem(menu.native(), "MFC", mfc, mfcChecked);
        findItem(menu.native(), "JAVA", java, javaChecked);
        EXPECT_EQ(mfcChecked, step.expected == 0);
        EXPECT_EQ(javaChecked, step.expected == 1);
    }
}
