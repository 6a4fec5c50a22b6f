// The class wizard's "Dialog Control Wizard" as its fork describes it,
// opened headless for a class template and drawn; an embedded choice of
// another kind than the target says so in the dialog, and OK is then
// refused with a message while the dialog stays up.
#include "wizards/tests/classwizfixture.hpp"

#include "tests/fixtures/boundview.hpp"

#include <wrapper.hpp>

#include <memory>

void expectViewsGolden(HWND window, const std::string& name);

using namespace classwiztest;

namespace {

void paint(KelShell& shell)
{
    HWND window = shell.getHWND();
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

// Handles what was posted, a close among it.
void pump()
{
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

class ClassDialog : public ClassWizardProject {
protected:
    std::unique_ptr<KelTable> customerTemplate()
    {
        auto subproject = std::make_unique<KelTable>(4);
        KelTable* cls = child(*child(*subproject, "Types List"), "CWTCard");
        cls->set(KelAtom("Name"), KelData(KelAtom("CWTCard")));
        cls->set(KelAtom("Super Class"), KelData(KelAtom("CWCustomer")));
        cls->set(KelAtom("Is Primary Class"), KelData(true));
        KelTable* views = child(*cls, "Views");
        views->set(KelAtom("MFC Card Form"), KelData(dialogTable("KelEmbeddedView", 0, "CWTCard", "name")));
        views->set(KelAtom("MFC Card Menu"), KelData(dialogTable("KelEmbeddedViewMenu", 1, "CWTCard", "name")));
        return subproject;
    }
};

} // namespace

TEST_F(ClassDialog, AnEmbeddedChoiceOfAnotherKindIsToldInTheDialogAndRefusedOnOK)
{
    std::unique_ptr<KelTable> subproject = customerTemplate();
    KelRef<KelTabItem> dropped = item("Card", "CWTCard");
    KelRef<OpenWizard> wizard = new OpenWizard;
    bool stayed = false;
    fClient.fScript = [&](KelShell& shell) {
        EXPECT_EQ(boxes(), "") << "every view of the dialog is found";
        EXPECT_EQ(strings(wizard->fViewNames), "Card Form, Customer Form");
        EXPECT_EQ(text(wizard->fViewValue), "Card Form");
        EXPECT_EQ(text(wizard->fMessageString), "");
        paint(shell);
        expectViewsGolden(shell.getHWND(), "classwiz-dialog");

        // A menu chosen to be embedded in a dialog.
        const long menu = wizard->fViewNames.add(KelString("Card Menu"));
        wizard->fViewNames.singleSelectAt(menu);
        EXPECT_EQ(text(wizard->fViewValue), "Card Menu");
        EXPECT_EQ(static_cast<int>(wizard->fChosenViewType), KelClassWizard::kelMFCMenuView);
        EXPECT_EQ(text(wizard->fMessageString), "Incompatible Dialog Types - embedding this control is not allowed.");
        paint(shell);
        expectViewsGolden(shell.getHWND(), "classwiz-incompatible");

        shell.okView();
        pump();
        stayed = IsWindow(shell.getHWND()) && !shell.isClosing();
        EXPECT_EQ(boxes(), "[Incompatible Dialog Types: The control chosen from the Gallery is for a MFC Menu,\nwhile "
                           "the dialog chosen to receive this control is a MFC Dialog.\nBecause the control is not "
                           "compatible with the selected dialog, embedded dialogs are not allowed.\nIf you still "
                           "want to still add this control to the selected dialog then select\neither an Object or "
                           "Function button, otherwise, select Cancel.]");
        return kelCancelCallback;
    };
    EXPECT_FALSE(wizard->getUserInput(dropped, subproject.get()));
    EXPECT_TRUE(stayed) << "the refused OK keeps the dialog open";
    EXPECT_EQ(joined(fClient.fOpened), "Field Dialog Wizard Default");
    wizard->disconnect(true, true);
}

// A menu takes no bitmap button: the "Bitmap" choice rests while the
// target is a menu, following fIsMenuview while the dialog is up.
TEST_F(ClassDialog, TheBitmapChoiceRestsForAMenu)
{
    std::unique_ptr<KelTable> subproject = customerTemplate();
    KelRef<KelTabItem> dropped = item("Card", "CWTCard");
    KelRef<OpenWizard> wizard = new OpenWizard;
    bool reached = false;
    fClient.fScript = [&](KelShell& shell) {
        auto* wrapper = boundView<KelWrapper>(&shell, "fIsMenuview");
        if (!wrapper) {
            ADD_FAILURE() << "no wrapper on fIsMenuview";
            return kelCancelCallback;
        }
        reached = true;
        EXPECT_TRUE(wrapper->viewIsEnabled()) << "the target is a dialog";
        wizard->fIsMenuview = true;
        EXPECT_FALSE(wrapper->viewIsEnabled());
        wizard->fIsMenuview = false;
        EXPECT_TRUE(wrapper->viewIsEnabled());
        return kelCancelCallback;
    };
    EXPECT_FALSE(wizard->getUserInput(dropped, subproject.get()));
    EXPECT_TRUE(reached);
    wizard->disconnect(true, true);
}

// The check on its own: a button may pop up a view of another kind of the
// same family; an embedded view must be of the target's kind, and Java and
// MFC never mix.
TEST_F(ClassDialog, TheChoiceIsRefusedForAnotherKindEmbeddedOrTheOtherFamily)
{
    struct Case {
        const char* what;
        int chosen;
        int target;
        short component;
        bool accepted;
    };
    const Case cases[] = {
        { "same kind embedded", 0, 0, 2, true },
        { "menu embedded in a dialog", 1, 0, 2, false },
        { "a button popping up a menu", 1, 0, 0, true },
        { "a Java view for an MFC dialog", 3, 0, 1, false },
        { "an MFC view for a Java dialog", 0, 3, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twResetMessageBoxes();
        KelClassWizard wizard;
        wizard.fChosenViewType = c.chosen;
        wizard.fTargetViewType = c.target;
        wizard.fComponentTypeDeck = c.component;
        EXPECT_EQ(KelClassWizard::validateChoice(&wizard, nullptr, &wizard, kelOKCallback), c.accepted);
        EXPECT_EQ(twLastMessageBoxes().size(), c.accepted ? 0u : 1u);
        EXPECT_TRUE(KelClassWizard::validateChoice(&wizard, nullptr, &wizard, kelCancelCallback));
    }
}
