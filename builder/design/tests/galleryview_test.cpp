// The gallery tool's window opened from its class's description over a tool
// with two template tabs, drawn headless and compared with its golden
// picture.
#include "design/gallery.hpp"

#include "design/tests/designfixture.hpp"
#include "tests/fixtures/dialogscript.hpp"

#include <client.hpp>
#include <shell.hpp>
#include <viewhooks.hpp>

#include <platform/gdi.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <view.hpp>

namespace {

std::string messages()
{
    std::string all;
    for (const auto& box : twLastMessageBoxes())
        all += box.caption + ": " + box.text + "\n";
    return all;
}

KelRef<KelTab> templateTab(const char* caption, std::initializer_list<const char*> names)
{
    KelRef<KelTab> tab(new KelTab);
    tab->fName = KelString(caption);
    for (const char* name : names) {
        KelRef<KelTabItem> item(new KelTabItem);
        item->fName = KelString(name);
        item->fType = KelTabItem::kelClassTemplate;
        tab->fItems.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelTabItem*>(item))));
    }
    return tab;
}

// Headless windows drawn with the built-in font, under a local client.
class GalleryWindowPicture : public ::testing::Test {
protected:
    GalleryWindowPicture()
    {
        twResetWindows();
        twResetMessageBoxes();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        fClient.emplace();
        fCurrent.emplace(&*fClient);
    }
    // The client goes before the windows and styles it used.
    ~GalleryWindowPicture() override
    {
        fCurrent.reset();
        fClient.reset();
        twResetMessageBoxes();
        KelStyle::deleteStyleList();
        twResetWindows();
    }

    std::optional<KelLocalClient> fClient;
    std::optional<KelCurrentClientSwitch> fCurrent;
};

TEST_F(GalleryWindowPicture, TheWindowShowsTheArrowTheSizeButtonsTheTabsAndTheShownTabsItems)
{
    KelRef<KelGalleryTool> tool(new KelGalleryTool);
    tool->firstTab().fName = KelString("GalOrder");
    tool->fTabs.add(templateTab("Forms", { "Customer", "Order", "Invoice" }));
    tool->fTabs.add(templateTab("Fields", { "Price" }));
    KelDialogArg arg(KelAtom("Gallery Tool View"));
    arg.fCaption = "Gallery";
    KelRef<KelDialog> dialog(tool->createDialog(arg));
    KelShell* shell = kelShellOfDialog(dialog);
    ASSERT_NE(shell, nullptr) << messages();
    EXPECT_EQ(messages(), "") << "every control of the window is found";
    HWND window = shell->getHWND();
    ASSERT_TRUE(window);
    UpdateWindow(window);
    // The developer picks the second tab, then its second template.
    tool->fTabs.singleSelectAt(1);
    tool->fTabs[1]->fItems.singleSelectAt(1);
    UpdateWindow(window);
    EXPECT_EQ(static_cast<KelTab*>(tool->fCurrentTab), tool->fTabs[1]);
    designtest::expectDesignGolden(window, "gallery-window");
    dialogscript::close(*dialog, kelCloseCancel);
    // The tool's connection to itself holds it; the builder's tool is
    // its frame's member, a test's lets go of it by hand.
    tool->disconnect(true, true);
}

// The tab's own view, as the gallery shows a tab: its items drawn as
// gallery rows between the scroll buttons.
TEST_F(GalleryWindowPicture, ATabsViewShowsItsItemsBetweenItsScrollButtons)
{
    KelRef<KelTab> tab = templateTab("Forms", { "Customer", "Order", "Invoice" });
    KelDialogArg arg(KelAtom("TabView"));
    arg.fCaption = "Forms";
    KelRef<KelDialog> dialog(tab->createDialog(arg));
    KelShell* shell = kelShellOfDialog(dialog);
    ASSERT_NE(shell, nullptr) << messages();
    EXPECT_EQ(messages(), "") << "every control of the view is found";
    HWND window = shell->getHWND();
    ASSERT_TRUE(window);
    UpdateWindow(window);
    designtest::expectDesignGolden(window, "gallery-tab");
    dialogscript::close(*dialog, kelCloseCancel);
}

} // namespace
