// The connection wizard's dialog as its fork describes it, driven headless
// step by step: the sides picked by double clicks in the trees, ">>"
// pressed, the transformer card and the summary, each card drawn and
// compared with its golden picture, and the mapping added on Finish.
#include "tests/fixtures/classproject.hpp"
#include "tests/fixtures/dialogscript.hpp"
#include "window/conwiz.hpp"

#include <client.hpp>
#include <containe.hpp>
#include <ctreevw.hpp>
#include <fncbuttn.hpp>
#include <pictbtn.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <viewhooks.hpp>

#include <platform/commctrl.hpp>
#include <platform/gdi.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

void expectViewsGolden(HWND window, const std::string& name);

namespace {

using dialogscript::boxes;
using dialogscript::collect;

std::string textOf(const KelString& text)
{
    const char* chars = text;
    return chars ? chars : "";
}

// Opens the wizard's dialogs headless, runs the test's script while one is
// up and ends it as the script says.
class ScriptedClient : public KelLocalClient {
public:
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        fOpened.push_back(textOf(KelString(arg.fDialogName.str())));
        KelRef<KelDialog> dialog(createDialog(object, arg));
        fShell = kelShellOfDialog(dialog);
        if (!fShell)
            return kelCreateFailed;
        const KelDialogReason reason = fScript ? fScript(*fShell) : kelCancelCallback;
        fShell = nullptr;
        dialogscript::close(*dialog, reason == kelOKCallback ? kelCloseOK : kelCloseCancel);
        return reason;
    }
    std::function<KelDialogReason(KelShell&)> fScript;
    std::vector<std::string> fOpened;
    KelShell* fShell { nullptr };
};

// The real wizard in the connection's slot while it lives: other tests put
// stand-ins of their own there.
struct RealWizardInstalled {
    RealWizardInstalled() : fBefore(KelObjectConnection::fConnectWizardFunc.get())
    {
        KelObjectConnection::fConnectWizardFunc = &KelConnectionWizard::runForConnection;
    }
    ~RealWizardInstalled() { KelObjectConnection::fConnectWizardFunc = fBefore; }
    KelDialogReason (*fBefore)(KelObjectConnection&, KelRef<KelMapperEl>&, bool);
};

class WizardDialog : public projtesting::ClassProject {
protected:
    WizardDialog() : ClassProject(nullptr), fCurrent(&fClient)
    {
        twResetWindows();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        define("TEOrder", "KelObject", { { "TECustomer", "buyer" }, { "KelNum<int>", "count" } });
        define("TECustomer", "KelObject", { { "KelString", "name" }, { "KelNum<int>", "visits" } });
        openTypes();
    }
    ~WizardDialog() override
    {
        KelStyle::deleteStyleList();
        twResetWindows();
    }

    KelFunctionButton* button(KelShell& shell, const char* function)
    {
        return dialogscript::functionButton(shell, function);
    }
    // The tree of a side: the one whose root is the side's tree data.
    KelTreeCtrl* treeOf(KelShell& shell, KelTypeElementManager& side)
    {
        std::vector<KelView*> found;
        collect(&shell,
                [&side](KelView* view) {
                    auto* tree = dynamic_cast<KelTreeCtrl*>(view);
                    return tree && tree->getRoot() == &side.fListView;
                },
                found);
        return found.empty() ? nullptr : static_cast<KelTreeCtrl*>(found.front());
    }
    // Double-clicks the row of the tree of the member `label`.
    bool doubleClick(KelTreeCtrl& tree, const std::string& label)
    {
        HWND window = tree.GetSafeHwnd();
        auto step = [window](HTREEITEM from, UINT code) {
            return reinterpret_cast<HTREEITEM>(
                SendMessage(window, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(from)));
        };
        for (HTREEITEM item = step(nullptr, TVGN_ROOT); item; item = step(item, TVGN_NEXTVISIBLE)) {
            char buffer[TW_TREEVIEW_LABEL_MAX] {};
            TVITEM record {};
            record.mask = TVIF_TEXT | TVIF_HANDLE;
            record.hItem = item;
            record.pszText = buffer;
            record.cchTextMax = sizeof buffer;
            SendMessage(window, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&record));
            const std::string row = buffer;
            // A member's row reads "<type> <name>".
            const std::string suffix = " " + label;
            if (row.size() < suffix.size() || row.compare(row.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            SendMessage(window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
            RECT bounds {};
            *reinterpret_cast<HTREEITEM*>(&bounds) = item;
            SendMessage(window, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&bounds));
            const LPARAM at = MAKELPARAM((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
            SendMessage(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            return true;
        }
        return false;
    }
    void paint(KelShell& shell) { dialogscript::paint(shell); }

    ScriptedClient fClient;
    KelCurrentClientSwitch fCurrent;
};

// The recorded walk through a new mapping of the order: ">>" waits for a
// pick on each side, the transformer card offers what fits the two, and
// Finish adds the mapping to the connection.
TEST_F(WizardDialog, ANewMappingIsPickedSideBySideThroughTheFourCards)
{
    KelRef<KelObjectConnection> connection = new KelObjectConnection();
    connection->setLeftType(KelAtom("TEOrder"));
    connection->setRightType(KelAtom("TECustomer"));
    connection->setParent(cls("TEOrder"));
    std::vector<std::string> record;
    fClient.fScript = [&](KelShell& shell) {
        EXPECT_EQ(boxes(), "") << "every view of the dialog is found";
        KelFunctionButton* next = button(shell, "incrementWizard");
        KelFunctionButton* back = button(shell, "decrementWizard");
        if (!next || !back) {
            ADD_FAILURE() << "no step buttons";
            return kelCancelCallback;
        }
        auto* wizard = dynamic_cast<KelConnectionWizard*>(static_cast<KelObject*>(KelProject::fCurrentConnectionWizard));
        auto note = [&](const std::string& what) {
            record.push_back(what + ": card " + std::to_string(static_cast<int>(wizard->fCard)) +
                             (next->isDisabledByRequest() ? ", >> off" : ", >> on") +
                             (back->isDisabledByRequest() ? ", << off" : ", << on"));
        };
        // ">>" is pressed only while it is enabled, as a user could.
        auto press = [&](KelFunctionButton* button) {
            EXPECT_FALSE(button->isDisabledByRequest()) << "pressed while off";
            if (!button->isDisabledByRequest())
                button->buttonPressed();
        };
        note("opened");
        paint(shell);
        KelTreeCtrl* left = treeOf(shell, wizard->fLeft);
        if (!left || !doubleClick(*left, "count")) {
            ADD_FAILURE() << "no row count on the left";
            return kelCancelCallback;
        }
        note("count picked");
        paint(shell);
        expectViewsGolden(shell.getHWND(), "conwiz-left");
        press(next);
        note(">>");
        KelTreeCtrl* right = treeOf(shell, wizard->fRight);
        if (!right || right == left || !doubleClick(*right, "name")) {
            ADD_FAILURE() << "no row name on the right";
            return kelCancelCallback;
        }
        note("name picked");
        paint(shell);
        expectViewsGolden(shell.getHWND(), "conwiz-right");
        press(next);
        note(">>");
        paint(shell);
        expectViewsGolden(shell.getHWND(), "conwiz-transformer");
        press(next);
        note(">>");
        paint(shell);
        expectViewsGolden(shell.getHWND(), "conwiz-summary");
        EXPECT_EQ(static_cast<int>(wizard->fFinishCard), 1) << "Finish stands for >>";
        EXPECT_EQ(textOf(wizard->fMapperEl->getPrettyName()), "Member-to-Member");
        return kelOKCallback;
    };
    RealWizardInstalled installed;
    const size_t shellsBefore = KelShell::liveShells().size();
    connection->invokeConnectWizard(new KelMapperEl(), false);
    EXPECT_EQ(fClient.fOpened, std::vector<std::string> { "Connection Wizard" });
    EXPECT_EQ(record, (std::vector<std::string> { "opened: card 0, >> off, << off", "count picked: card 0, >> on, << off",
                                                  ">>: card 1, >> off, << on", "name picked: card 1, >> on, << on",
                                                  ">>: card 2, >> on, << on", ">>: card 3, >> on, << on" }));
    ASSERT_EQ(connection->fMembers.length(), 1) << "Finish adds the mapping";
    EXPECT_EQ(KelShell::liveShells().size(), shellsBefore) << "the wizard's window is closed with its dialog";
}

// An order on the left and three orders' buyers on the right fit no
// transformer: the card shows an empty list and an empty table, and ">>"
// is off; the dialog is cancelled and adds nothing.
TEST_F(WizardDialog, TheTransformerCardOffersNothingWhenNoTransformerFits)
{
    KelRef<KelObjectConnection> connection = new KelObjectConnection();
    connection->setLeftType(KelAtom("TEOrder"));
    connection->setRightType(KelAtom("TEOrder"));
    connection->setParent(cls("TEOrder"));
    fClient.fScript = [&](KelShell& shell) {
        auto* wizard = dynamic_cast<KelConnectionWizard*>(static_cast<KelObject*>(KelProject::fCurrentConnectionWizard));
        KelFunctionButton* next = button(shell, "incrementWizard");
        KelTreeCtrl* left = treeOf(shell, wizard->fLeft);
        if (!next || !left || !doubleClick(*left, "buyer")) {
            ADD_FAILURE() << "no row buyer on the left";
            return kelCancelCallback;
        }
        next->buttonPressed();
        KelTreeCtrl* right = treeOf(shell, wizard->fRight);
        for (int i = 0; i < 3; ++i)
            if (!right || !doubleClick(*right, "buyer")) {
                ADD_FAILURE() << "no row buyer on the right";
                return kelCancelCallback;
            }
        next->buttonPressed();
        EXPECT_EQ(static_cast<int>(wizard->fCard), 2);
        EXPECT_EQ(wizard->fMapperList.length(), 0);
        EXPECT_TRUE(next->isDisabledByRequest());
        paint(shell);
        expectViewsGolden(shell.getHWND(), "conwiz-transformer-none");
        return kelCancelCallback;
    };
    RealWizardInstalled installed;
    connection->invokeConnectWizard(new KelMapperEl(), false);
    EXPECT_EQ(connection->fMembers.length(), 0);
}

// The wizard's two list dialogs as drawn: "Edit Templates" with its three
// picture buttons over the template list, and the property sheet's list of
// connections with its switch and button.
TEST_F(WizardDialog, TheTemplateAndConnectionListsDrawTheirControls)
{
    KelRef<KelConnectionWizard> wizard = new KelConnectionWizard();
    KelTable* templates = cls("TEOrder")->getConnectionTemplateTable();
    for (const char* name : { "Count To Name", "Buyer Visits" })
        templates->set(KelAtom(name), KelData(new KelTable(4)));
    int drawn = 0;
    fClient.fScript = [&](KelShell& shell) {
        for (const char* function : { "addNewTemplate", "editConnectionTemplate", "deleteConnectionTemplate" }) {
            std::vector<KelView*> found;
            const KelAtom name(function);
            collect(&shell,
                    [&name](KelView* view) {
                        auto* candidate = dynamic_cast<KelPictureButton*>(view);
                        return candidate && candidate->getFieldName() == name;
                    },
                    found);
            EXPECT_EQ(found.size(), 1u) << function;
        }
        paint(shell);
        expectViewsGolden(shell.getHWND(), "conwiz-edit-templates");
        ++drawn;
        return kelCancelCallback;
    };
    wizard->changeConnectionTemplates();
    EXPECT_EQ(fClient.fOpened, std::vector<std::string> { "Edit Templates" }) << boxes();

    fClient.fScript = [&](KelShell& shell) {
        EXPECT_NE(button(shell, "changeConnectionTemplates"), nullptr);
        paint(shell);
        expectViewsGolden(shell.getHWND(), "conwiz-connections-list");
        ++drawn;
        return kelCancelCallback;
    };
    KelDialogArg list(KelAtom("Property Connections List"));
    fClient.createDialogWait(wizard, list);
    EXPECT_EQ(drawn, 2) << boxes();
}

} // namespace
