// "Edit Templates": the stored templates of the project's classes listed,
// edited in a wizard of their own, deleted, and what OK and Cancel keep.
#include "connections/tests/connfixtures.hpp"

#include "project/projdata.hpp"
#include "project/project.hpp"
#include "window/addconn.hpp"
#include "window/conwiz.hpp"

#include <platform/user.hpp>

#include <gtest/gtest.h>
#include <tabledump.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace conntesting;

namespace {

// Answers the dialogs: "Edit Templates" runs the script given, the wizard
// of a template gets the name given.
class TemplateUser : public KelClient {
public:
    TemplateUser() : KelClient(130) { }
    // Both dialogs arrive here with a KelConnectionWizard as their object, so only the dialog name
    // tells them apart. The template's own wizard is matched first and never reaches the script. A
    // script that calls edit() therefore comes back into this method without running itself again.
    KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
    {
        const std::string name = static_cast<const char*>(arg.fDialogName);
        fOpened.push_back(name);
        if (auto* wizard = dynamic_cast<KelConnectionWizard*>(object); wizard && name == "Connection Wizard") {
            fCards.push_back(static_cast<int>(wizard->fCard));
            // With fNewName empty the wizard's template name is left as it was, which is how a
            // test edits a template without renaming it.
            if (!fNewName.empty())
                wizard->fTemplateName = KelString(fNewName.c_str());
            return fWizardReason;
        }
        // The script runs inside the changeConnectionTemplates() call that opened the dialog, so
        // it sees the state that holds while the list is open. Whatever it throws passes out
        // through that call.
        if (auto* wizard = dynamic_cast<KelConnectionWizard*>(object); wizard && fScript)
            fScript(*wizard);
        return fReason;
    }
    std::vector<std::string> fOpened;
    std::vector<int> fCards;
    std::function<void(KelConnectionWizard&)> fScript;
    std::string fNewName;
    // fReason answers the list dialog and fWizardReason the wizard nested in it, so a test can
    // accept one and cancel the other.
    KelDialogReason fReason { kelOKCallback };
    KelDialogReason fWizardReason { kelOKCallback };
};

class EditTemplates : public ConnectionClasses {
protected:
    // fUser is declared before fCurrent, so it exists when its address is taken and outlives the
    // switch that uses it.
    EditTemplates() : fCurrent(&fUser)
    {
        fAddress = fScope.project().getProjectClassElement(KelAtom("TEAddress"));
        // One stored template is built by hand: it maps the left field "city" to the right field
        // "label", both of type KelString, and holds member properties for "label".
        auto* pick = new KelTable();
        pick->set(KelAtom("Type Name"), KelData(KelAtom("KelMapFieldToField")));
        // getOrCreate() hands back the table held inside pick, so filling it here fills the
        // template and nothing has to be set back.
        KelTable* left = pick->getOrCreate(KelAtom("LeftSide"));
        left->set(KelAtom("TypeElement Name"), KelData(KelAtom("city")));
        left->set(KelAtom("TypeElement Type"), KelData(KelAtom("KelString")));
        KelTable* right = pick->getOrCreate(KelAtom("RightSide"));
        right->set(KelAtom("TypeElement Name"), KelData(KelAtom("label")));
        right->set(KelAtom("TypeElement Type"), KelData(KelAtom("KelString")));
        pick->set(KelAtom("Left Based"), KelData(true));
        KelTable* members = pick->getOrCreate(KelAtom("Member Properties"));
        KelFieldEl label(KelAtom("KelString"), KelAtom("label"), nullptr, false);
        members->set(KelAtom("0"), KelData(&label.getProperties(false)));
        fAddress->getConnectionTemplateTable()->set(KelAtom("Pick"), KelData(pick));
        // The dump is taken after "Pick" is stored. Tests that expect no change compare the whole
        // content with it, so a changed property inside the template would show as well as a
        // changed name.
        fBefore = kelDumpTable(*fAddress->getConnectionTemplateTable());
    }
    std::vector<std::string> templateNames()
    {
        std::vector<std::string> names;
        KelTable* templates = fAddress->getConnectionTemplateTable();
        for (long i = 0; i < templates->getLength(); ++i)
            names.push_back(text(templates->getAtomFromIndex(i)));
        return names;
    }
    // Looks for a type whose name contains " Template Class" among the project's types. A null
    // list counts as not listed.
    bool templateClassListed()
    {
        KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
        for (long i = 0; types && i < types->length(); ++i)
            if (text((*types)[i]->elementName()).find(" Template Class") != std::string::npos)
                return true;
        return false;
    }
    // Edits the entry named, as a double click in the list does.
    static void edit(KelConnectionWizard& wizard, const char* name)
    {
        // The name must be in the list. If no entry matches, the selection stays as it was and the
        // call below works on that.
        for (long i = 0; i < wizard.fEditList.length(); ++i)
            if (text(wizard.fEditList[i]->fName) == name)
                wizard.fEditList.singleSelectAt(i);
        wizard.editConnectionTemplate();
    }

    TemplateUser fUser;
    KelCurrentClientSwitch fCurrent;
    KelClassEl* fAddress { nullptr };
    std::string fBefore;
};

TEST_F(EditTemplates, ARenamedTemplateReplacesTheOldOneOnOk)
{
    KelConnectionWizard wizard;
    // Set by the script while the dialog is open and checked after the call returns, when the
    // class must be gone again.
    bool listedWhileOpen = false;
    fUser.fNewName = "Pick City";
    fUser.fScript = [&](KelConnectionWizard& asked) {
        // A failed ASSERT here leaves only the lambda. changeConnectionTemplates() then carries on
        // and the checks after it still run.
        ASSERT_EQ(asked.fEditList.length(), 1);
        EXPECT_EQ(text(asked.fEditList[0]->fName), "Pick");
        edit(asked, "Pick");
        listedWhileOpen = templateClassListed();
        EXPECT_EQ(text(asked.fEditList[0]->fName), "Pick City");
    };
    wizard.changeConnectionTemplates();
    EXPECT_EQ(fUser.fOpened, (std::vector<std::string> { "Edit Templates", "Connection Wizard" }));
    // The template's wizard opens on its summary.
    EXPECT_EQ(fUser.fCards, std::vector<int> { 3 });
    EXPECT_TRUE(listedWhileOpen);
    EXPECT_FALSE(templateClassListed());
    // Comparing the whole list of names shows that the key "Pick" was removed, and not merely that
    // "Pick City" was added beside it.
    EXPECT_EQ(templateNames(), std::vector<std::string> { "Pick City" });
}

TEST_F(EditTemplates, ATemplateEditedAndThenDeletedIsGoneAndNotStoredAgain)
{
    KelConnectionWizard wizard;
    // The edit comes first on purpose: the entry has then been through its wizard with OK, and the
    // later deletion must still win when the list is accepted.
    fUser.fScript = [&](KelConnectionWizard& asked) {
        edit(asked, "Pick");
        asked.fEditList.singleSelectAt(0);
        // Called by hand after the selection is set, before fCanDelete is read. Once the only
        // entry is deleted the flag must be false again.
        asked.editListSelected();
        EXPECT_TRUE(static_cast<bool>(asked.fCanDelete));
        asked.deleteConnectionTemplate();
        EXPECT_EQ(asked.fEditList.length(), 0);
        EXPECT_FALSE(static_cast<bool>(asked.fCanDelete));
    };
    wizard.changeConnectionTemplates();
    EXPECT_TRUE(templateNames().empty());
    EXPECT_FALSE(templateClassListed());
}

TEST_F(EditTemplates, CancelChangesNoTemplateAndAnExceptionStillTakesTheTemplateClassAway)
{
    KelConnectionWizard wizard;
    fUser.fNewName = "Pick City";
    fUser.fReason = kelCancelCallback;
    // The nested wizard still answers OK, so both the rename and the deletion are accepted inside
    // the list. Only the Cancel of the outer dialog can discard them.
    fUser.fScript = [&](KelConnectionWizard& asked) {
        edit(asked, "Pick");
        asked.fEditList.singleSelectAt(0);
        asked.deleteConnectionTemplate();
    };
    wizard.changeConnectionTemplates();
    EXPECT_EQ(kelDumpTable(*fAddress->getConnectionTemplateTable()), fBefore);
    EXPECT_FALSE(templateClassListed());

    // A wizard cancelled keeps the entry's name.
    fUser.fReason = kelOKCallback;
    fUser.fWizardReason = kelCancelCallback;
    // The same wizard object is used again. The entry deleted in the cancelled round must be back
    // under its old name, so the list cannot be carried over from that round.
    fUser.fScript = [&](KelConnectionWizard& asked) {
        edit(asked, "Pick");
        EXPECT_EQ(text(asked.fEditList[0]->fName), "Pick");
        EXPECT_TRUE(asked.changedTemplates().empty());
    };
    wizard.changeConnectionTemplates();
    EXPECT_EQ(kelDumpTable(*fAddress->getConnectionTemplateTable()), fBefore);

    fUser.fWizardReason = kelOKCallback;
    fUser.fScript = [&](KelConnectionWizard& asked) {
        edit(asked, "Pick");
        // Without this check the last part would prove little: the class has to be listed before
        // the throw for its absence afterwards to mean that it was taken away.
        ASSERT_TRUE(templateClassListed());
        throw std::runtime_error("the dialog failed");
    };
    EXPECT_THROW(wizard.changeConnectionTemplates(), std::runtime_error);
    EXPECT_FALSE(templateClassListed());
    EXPECT_EQ(kelDumpTable(*fAddress->getConnectionTemplateTable()), fBefore);
}

TEST_F(EditTemplates, ANewTemplateIsMadeInATemplateOnlyWizardOfTheSelectedClass)
{
    KelFieldEl* city = fAddress->getField(KelAtom("city"));
    // A field is selected, not a class. The new template must still be made for the class that has
    // the field, so "city" leads to TEAddress on both sides.
    fScope.project().fSelectManager->setSelect(city, nullptr);
    struct Seen {
        std::string name, left, right;
        bool templateOnly, classChange, addAsTemplate;
    };
    std::vector<Seen> seen;
    struct NewTemplateUser : public KelClient {
        NewTemplateUser() : KelClient(131) { }
        KelDialogReason createDialogWait(KelObject* object, KelDialogArg&) override
        {
            // The values are copied out while the dialog is open, so the checks can run after
            // addNewTemplate() has returned.
            if (auto* wizard = dynamic_cast<KelConnectionWizard*>(object); wizard && fSeen)
                fSeen->push_back({ text(wizard->fTemplateName), text(wizard->fLeft.getShownClassName()),
                                   text(wizard->fRight.getShownClassName()),
                                   static_cast<bool>(wizard->fTemplateOnly),
                                   static_cast<bool>(wizard->fAllowClassChange),
                                   static_cast<bool>(wizard->fAddAsTemplate) });
            return fReason;
        }
        std::vector<Seen>* fSeen { nullptr };
        KelDialogReason fReason { kelCancelCallback };
    } user;
    user.fSeen = &seen;
    // This switch lies over the fixture's own, so dialogs go to the local user until the test
    // ends. The user is declared earlier and so outlives it.
    KelCurrentClientSwitch current(&user);
    KelConnectionWizard wizard;
    wizard.addNewTemplate();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "TEAddress Template");
    EXPECT_EQ(seen[0].left, "TEAddress");
    EXPECT_EQ(seen[0].right, "TEAddress");
    EXPECT_TRUE(seen[0].templateOnly && seen[0].classChange && seen[0].addAsTemplate);
    EXPECT_EQ(wizard.fEditList.length(), 0);
    EXPECT_EQ(kelDumpTable(*fAddress->getConnectionTemplateTable()), fBefore);

    // OK before a template type is chosen stores nothing and lists nothing.
    twResetMessageBoxes();
    user.fReason = kelOKCallback;
    wizard.addNewTemplate();
    EXPECT_EQ(wizard.fEditList.length(), 0);
    EXPECT_EQ(twLastMessageBoxes().size(), 1u);
    EXPECT_EQ(kelDumpTable(*fAddress->getConnectionTemplateTable()), fBefore);
}

TEST_F(EditTemplates, ChangingTheClassOfASideDropsItsPicks)
{
    struct ChoosingUser : public KelClient {
        ChoosingUser() : KelClient(132) { }
        KelDialogReason createDialogWait(KelObject* object, KelDialogArg& arg) override
        {
            fOpened.push_back(static_cast<const char*>(arg.fDialogName));
            // The choice is put into the dialog's object before the reason is returned, even for
            // Cancel. The cancelled round thus shows that a choice already made is dropped.
            if (auto* type = dynamic_cast<KelTypePropertyObject*>(object); type && fChoice)
                type->setCurrentElement(fChoice);
            return fReason;
        }
        std::vector<std::string> fOpened;
        KelProjectElement* fChoice { nullptr };
        KelDialogReason fReason { kelOKCallback };
    } user;
    KelCurrentClientSwitch current(&user);
    KelRef<KelObjectConnection> connection = new KelObjectConnection();
    connection->setLeftType(KelAtom("TEOrder"));
    connection->setRightType(KelAtom("TEOther"));
    KelConnectionWizard wizard(connection, new KelMapperEl());
    wizard.fLeft.setClassEl(fOrder, true);
    wizard.fRight.setClassEl(fOrder, true);
    // One pick is added, and fCanIncrementWizard is set to true below, so that the empty list and
    // the false flag at the end can only come from the change of class.
    wizard.fRight.fTypeElementList.add(fOrder->createTypeElement(nullptr));
    wizard.fCanIncrementWizard = true;
    // With card 1 changeClass() works on the right side: the right class and type change while the
    // left type stays TEOrder.
    wizard.fCard = 1;

    user.fChoice = fAddress;
    user.fReason = kelCancelCallback;
    wizard.changeClass();
    EXPECT_EQ(text(wizard.fRight.getShownClassName()), "TEOrder");
    EXPECT_EQ(wizard.fRight.fTypeElementList.length(), 1);

    user.fReason = kelOKCallback;
    wizard.changeClass();
    EXPECT_EQ(user.fOpened, (std::vector<std::string> { "Property List View", "Property List View" }));
    EXPECT_EQ(text(wizard.fRight.getShownClassName()), "TEAddress");
    EXPECT_EQ(wizard.fRight.fTypeElementList.length(), 0);
    EXPECT_EQ(text(connection->getRightType()), "TEAddress");
    EXPECT_EQ(text(connection->getLeftType()), "TEOrder");
    EXPECT_FALSE(static_cast<bool>(wizard.fCanIncrementWizard));
}

} // namespace
