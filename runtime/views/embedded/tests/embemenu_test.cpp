// The embedded menu group: its layout follows whether it is bound to a
// member and where it is placed, and its stored table carries the inline
// setting only when set, with the run-time entries of the menu form.
#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <embemenu.hpp>
#include <shell.hpp>

#include <enumvalue.hpp>
#include <kelenum.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

class EmbeddedMenu : public HeadlessTest { };

// Configures the menu through setProperties alone. A null field leaves "Field Name" out of the
// table instead of storing an empty name, and that absence is what makes the group unbound in the
// tests below.
void describe(KelEmbeddedViewMenu& menu, const char* field, bool inlinePopups)
{
    KelTable instance;
    instance.set(KelAtom("Interactor Name"), KelData(KelAtom("File Group")));
    if (field)
        instance.set(KelAtom("Field Name"), KelData(KelAtom(field)));
    if (inlinePopups)
        instance.set(KelAtom("Make Child Popups Inline"), KelData(true));
    KelTable local;
    menu.setProperties(instance, local, false);
}

} // namespace

TEST_F(EmbeddedMenu, ABoundGroupIsVerticalAndSmallAnUnboundOneHorizontal)
{
    struct Case {
        const char* field;
        KelOrientation layout;
        long minWidth, minHeight;
        bool margin;
    };
    // Bound to fItems, the group reports a minimum of 20 by 10 and no margin; unbound, 40 by 40
    // and a margin. Each round builds a fresh menu, so nothing carries over from the bound case.
    for (const Case& c : { Case { "fItems", kelVertical, 20, 10, false }, Case { nullptr, kelHorizontal, 40, 40, true } }) {
        SCOPED_TRACE(c.field ? c.field : "unbound");
        KelEmbeddedViewMenu menu;
        describe(menu, c.field, false);
        EXPECT_EQ(menu.layoutStyle, c.layout);
        EXPECT_EQ(menu.getMinContainerWidth(), c.minWidth);
        EXPECT_EQ(menu.getMinContainerHeight(), c.minHeight);
        EXPECT_EQ(menu.marginIsShowing(), c.margin);
        EXPECT_FALSE(menu.borderIsShowing());
        EXPECT_FALSE(menu.titleIsShowing());
        EXPECT_EQ(menu.getStyleName(), KelAtom("System"));
    }
}

TEST_F(EmbeddedMenu, UnderAShellItLiesHorizontallyUnderAnyOtherContainerAsItsParent)
{
    KelRef<KelShell> shell(new KelShell);
    KelRef<KelContainer> box(new KelContainer);
    KelRef<KelEmbeddedViewMenu> menu(new KelEmbeddedViewMenu);
    describe(*menu, "fItems", false);
    box->insertChild(KelRef<KelView>(menu));
    // The test calls parentChanged itself after each insertion and reads the layout only after
    // that call.
    menu->parentChanged();
    EXPECT_EQ(menu->layoutStyle, kelSameAsParent);
    // The menu leaves the box before it enters the shell, so it has one parent at a time. The
    // local reference still holds it in between.
    box->deleteChild(0L);
    shell->insertChild(KelRef<KelView>(menu));
    menu->parentChanged();
    EXPECT_EQ(menu->layoutStyle, kelHorizontal);
    dismantleViewTree(shell);
}

TEST_F(EmbeddedMenu, TheStoredTableCarriesTheInlineSettingOnlyWhenSet)
{
    for (bool inlinePopups : { false, true }) {
        SCOPED_TRACE(inlinePopups);
        KelEmbeddedViewMenu menu;
        describe(menu, nullptr, inlinePopups);
        EXPECT_EQ(menu.fInlinePopups, inlinePopups);
        // getProperties returns a reference to a table the caller has to delete, so the unique_ptr
        // takes its address and frees it each round.
        const std::unique_ptr<KelTable> stored(&menu.getProperties(false));
        EXPECT_EQ(stored->entryExists(KelAtom("Make Child Popups Inline")), inlinePopups);
        EXPECT_EQ(static_cast<KelEnum>(stored->get(KelAtom("KelViewType"))).value(), 2);
        EXPECT_EQ(static_cast<KelEnum>(stored->get(KelAtom("KelInteractorType"))).value(), 0);
        EXPECT_EQ(static_cast<KelEnum>(stored->get(KelAtom("KelStructType"))).value(), 1);
        // describe gives the name under "Interactor Name"; the stored table returns it under "Menu
        // Interactor Name".
        EXPECT_EQ(KelAtom(stored->get(KelAtom("Menu Interactor Name"))), KelAtom("File Group"));
    }
    KelEmbeddedViewMenu menu;
    describe(menu, nullptr, false);
    EXPECT_STREQ(static_cast<const char*>(menu.getPrettyName()), "Embedded Menu Group: File Group");
}
