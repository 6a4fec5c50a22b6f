// What File New and About show, as pictures: the New dialog with a page
// per template tab, the first page's templates listed; the about box with
// the product strings under the title the frame gives it.
#include "frame/bldframe.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "tests/fixtures/dialogscript.hpp"

#include <client.hpp>
#include <dialog.hpp>
#include <kelapp.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <viewhooks.hpp>

#include <platform/gdi.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <string>

// The views tests' comparison of golden pictures: builder/design/tests/
// data/<name>.png; TW_REGENERATE_GOLDEN=1 writes the picture instead.
void expectViewsGolden(HWND window, const std::string& name);

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

KelTabItem* item(const char* name, int type)
{
    auto* made = new KelTabItem;
    made->fName = name;
    made->fType = type;
    return made;
}

KelTab* tab(const char* name, std::initializer_list<KelTabItem*> items)
{
    auto* made = new KelTab;
    made->fName = name;
    for (KelTabItem* one : items)
        made->fItems.addData(KelData(static_cast<const KelProbeObject*>(one)));
    return made;
}

// Windows drawn headless with the built-in fonts and the system style, a
// client that makes real windows, and a frame.
class CommandPictures : public ::testing::Test {
protected:
    CommandPictures() : fCurrent(&fClient)
    {
        twResetWindows();
        twResetMessageBoxes();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
    }
    ~CommandPictures() override
    {
        twResetMessageBoxes();
        KelStyle::deleteStyleList();
        twResetWindows();
    }
    void expectNoMessages()
    {
        for (const auto& box : twLastMessageBoxes())
            ADD_FAILURE() << box.caption << ": " << box.text;
    }

    projtesting::FrameScope fScope;
    KelLocalClient fClient;
    KelCurrentClientSwitch fCurrent;
};

} // namespace

TEST_F(CommandPictures, TheNewDialogShowsAPagePerTemplateTab)
{
    KelBuilderFramework& frame = fScope.fFrame;
    KelArray<KelTab>& tabs = frame.fGalleryTool.fTabs;
    tabs.add(tab("System", { item("Button", 5) }));
    tabs.add(tab("Projects", { item("Shop", 1), item("Counter", 3), item("Order", 2) }));
    tabs.add(tab("Classes", { item("Customer", 2), item("Invoice", 2) }));
    ASSERT_TRUE(frame.configureNewDilaog());
    KelNewDialog& dialog = frame.fNewDialogTool;
    ASSERT_EQ(dialog.fTabList.length(), 2);
    dialog.fCurrentTab->fItemList.singleSelectAt(0);

    KelDialogArg arg(KelAtom("New Items"));
    KelRef<KelDialog> shown(dialog.createDialog(arg));
    KelShell* shell = kelShellOfDialog(shown);
    ASSERT_NE(shell, nullptr);
    expectNoMessages();
    HWND window = shell->getHWND();
    ASSERT_TRUE(window);
    char title[64] = {};
    GetWindowText(window, title, sizeof title);
    EXPECT_STREQ(title, "New");
    UpdateWindow(window);
    expectViewsGolden(window, "new-dialog");
    dialogscript::close(*shown, kelCloseCancel);
}

TEST_F(CommandPictures, TheAboutBoxShowsTheProductStringsUnderItsTitle)
{
    KelBuilderFramework& frame = fScope.fFrame;
    auto* about = dynamic_cast<KelBuilderAbout*>(static_cast<KelAboutBox*>(frame.fAbout));
    ASSERT_NE(about, nullptr);
    about->loadProductInformation();
    frame.about();
    expectNoMessages();
    HWND window = FindWindow(nullptr, "About Tarnwick Internet");
    ASSERT_TRUE(window) << "the frame titles the box with the product name";
    UpdateWindow(window);
    expectViewsGolden(window, "about-box");
    about->closeAllDialogs();
    dialogscript::pump();
    EXPECT_EQ(text(about->fProgramName), "Tarnwick Internet");
}
