// The class wizard's two roads up to its dialog: the candidate views of a
// class template (its primary class, a superclass the template defines,
// then the first superclass outside it) filtered by the target's kind; a
// template it refuses; a member-bound control for the class the edited
// dialog shows, which never offers that dialog and is not put into itself;
// the member dialog when no view fits; and no control at all.
#include "wizards/tests/classwizfixture.hpp"

#include <framewk.hpp>

#include <memory>

using namespace classwiztest;

namespace {

// A class table of a template, with the views named.
KelTable* templateClass(KelTable& typesList, const char* className, const char* super, bool primary,
                        std::initializer_list<std::pair<const char*, KelTable*>> views)
{
    // The entry is created inside the types list and filled in place, so the list already holds
    // the class when the pointer is returned; panelTemplate relies on this and drops the result.
    KelTable* cls = child(typesList, className);
    cls->set(KelAtom("Name"), KelData(KelAtom(className)));
    cls->set(KelAtom("Super Class"), KelData(KelAtom(super)));
    // The key is left out for other classes rather than stored as false, so a template built with
    // primary false has no class carrying the mark.
    if (primary)
        cls->set(KelAtom("Is Primary Class"), KelData(true));
    // Views are stored under names with their kind in front, such as "MFC Panel Form". The tests
    // expect the wizard to show them without it, as "Panel Form".
    KelTable* stored = child(*cls, "Views");
    for (const auto& [viewName, view] : views)
        stored->set(KelAtom(viewName), KelData(view));
    return cls;
}

class ClassRoads : public ClassWizardProject {
protected:
    // A panel derived from a base of the same template, derived from the
    // project's customer.
    std::unique_ptr<KelTable> panelTemplate()
    {
        // The chain is CWTPanel, CWTBase, then CWCustomer, which is no class of the template but
        // one the fixture defines in the project with views of its own. MFC and Java forms share
        // their names after the prefix, so a missing filter by kind would show as a repeated
        // "Panel Form" or "Base Form".
        auto subproject = std::make_unique<KelTable>(4);
        KelTable* types = child(*subproject, "Types List");
        templateClass(*types, "CWTPanel", "CWTBase", true,
                      { { "MFC Panel Form", dialogTable("KelEmbeddedView", 0, "CWTPanel", "title") },
                        { "Java Panel Form", dialogTable("KelJavaEmbeddedView", 0, "CWTPanel", "title") },
                        { "MFC Panel Menu", dialogTable("KelEmbeddedViewMenu", 1, "CWTPanel", "title") } });
        templateClass(*types, "CWTBase", "CWCustomer", false,
                      { { "Java Base Form", dialogTable("KelJavaEmbeddedView", 0, "CWTBase", "title") },
                        { "MFC Base Form", dialogTable("KelEmbeddedView", 0, "CWTBase", "title") } });
        return subproject;
    }
};

} // namespace

// Two lists are compared. fViewList holds the candidates in class order, from the primary class
// upwards, with the default dialog first. fViewNames, read while the dialog is up, holds what can
// be embedded, in alphabetical order: for the MFC target the six candidates lose the default entry
// and both menus, which leaves three.
TEST_F(ClassRoads, ACandidateViewComesFromEachClassUpToTheFirstOutsideTheTemplateOfTheTargetsKind)
{
    struct Case {
        const char* what;
        int target;
        const char* found;
        const char* embeddable;
    };
    const Case cases[] = {
        { "MFC dialog", 0, "Use Default Dialog, Panel Form, Panel Menu, Base Form, Customer Form, Customer Menu",
          "Base Form, Customer Form, Panel Form" },
        { "Java dialog", 3, "Use Default Dialog, Panel Form, Base Form, Customer Form",
          "Base Form, Customer Form, Panel Form" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the edited dialog by one of the case's kind and records it, so it has to come
        // before the wizard filters the views.
        target(c.target);
        // The client appends each dialog it opens, so the names of the previous case would
        // otherwise be joined to this one's.
        fClient.fOpened.clear();
        // Declared ahead of the wizard, so the table is destroyed after the wizard's reference is
        // released.
        std::unique_ptr<KelTable> subproject = panelTemplate();
        KelRef<KelTabItem> dropped = item("Panel", "CWTPanel");
        KelRef<OpenWizard> wizard = new OpenWizard;
        std::string offered;
        // The script holds references to this iteration's wizard and string; the next iteration
        // installs its own before a dialog opens.
        fClient.fScript = [&](KelShell&) {
            offered = strings(wizard->fViewNames);
            return kelCancelCallback;
        };
        EXPECT_FALSE(wizard->getUserInput(dropped, subproject.get())) << "cancelled";
        EXPECT_EQ(strings(wizard->fViewList), c.found);
        EXPECT_EQ(offered, c.embeddable) << "embedding offers neither the default dialog nor another kind";
        EXPECT_EQ(joined(fClient.fOpened), "Field Dialog Wizard Default");
        EXPECT_EQ(text(wizard->fViewValue), "") << "a cancelled choice chooses nothing";
        wizard->disconnect(true, true);
    }
}

// The first case has no "Types List" entry at all; the second has one whose single class lacks the
// primary mark. Both must end in the same message, before a dialog opens.
TEST_F(ClassRoads, ATemplateWithoutTypesOrPrimaryClassIsMarkedInvalid)
{
    struct Case {
        const char* what;
        bool types;
        bool primary;
    };
    const Case cases[] = { { "no types list", false, false }, { "no primary class", true, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // boxes() joins every message since the last reset, and the text is compared whole.
        twResetMessageBoxes();
        KelTable subproject(4);
        if (c.types)
            templateClass(*child(subproject, "Types List"), "CWTPanel", "KelObject", c.primary, {});
        KelRef<KelTabItem> dropped = item("Panel", "CWTPanel");
        // item() makes a control item, so the type is set to a class template first; the -1
        // checked below is then the wizard's doing.
        dropped->fType = KelTabItem::kelClassTemplate;
        OpenWizard wizard;
        EXPECT_FALSE(wizard.getUserInput(dropped, &subproject));
        EXPECT_EQ(static_cast<int>(dropped->fType), -1);
        EXPECT_EQ(boxes(), "[Template Is Invalid: This template is invalid.\nThis means that the project(.kpj) file "
                           "for the template has been corrupted. It will be marked as invalid.]");
        EXPECT_TRUE(fClient.fOpened.empty());
    }
}

// The member dialog takes the place of the view choice; its OK adds a
// field of the template's class to the edited dialog's class, and nothing
// is put into the dialog or said about it.
TEST_F(ClassRoads, WithoutAFittingViewTheMemberDialogAddsTheMemberAndNoControl)
{
    // Here the template travels inside the dropped item. Its class has no views and derives
    // straight from KelObject, so no class on the way up supplies a candidate.
    KelRef<KelTabItem> dropped = item("Plain", "CWTPlain");
    dropped->fType = KelTabItem::kelClassTemplate;
    dropped->fTemplateTable = std::make_unique<KelTable>(4);
    templateClass(*child(*dropped->fTemplateTable, "Types List"), "CWTPlain", "KelObject", true, {});
    KelRef<KelClassWizard> wizard = new KelClassWizard;
    // Stands in for the developer's choice: an object button shows a field, so the order gains a
    // field and not a function.
    fClient.fScript = [&](KelShell&) {
        wizard->fComponentTypeDeck = static_cast<short>(KelClassWizard::kelObjectButton);
        return kelOKCallback;
    };
    KelRect rect(10, 10, 90, 30);
    const long before = fEdited->numChildren();
    EXPECT_TRUE(wizard->processTemplate(dropped, KelRef<KelContainer>(fEdited), rect, true));
    EXPECT_EQ(joined(fClient.fOpened), "Field Dialog Wizard Member");
    EXPECT_EQ(projectClasses(), "CWCustomer CWOrder CWTPlain");
    EXPECT_EQ(projtesting::names(cls("CWOrder")->fFields), "number buyer odd field");
    EXPECT_EQ(fEdited->numChildren(), before);
    EXPECT_EQ(boxes(), "");
}

// CWOrder has two stored MFC dialogs, Order Form and Order Summary. The first is being edited, so
// Order Summary alone is left to offer. The target's name is compared without its "MFC" prefix.
TEST_F(ClassRoads, TheEditedDialogIsNeverOfferedAsAViewOfItself)
{
    KelRef<KelTabItem> dropped = item("Order Summary", "CWOrder");
    KelRef<KelClassWizard> wizard = new KelClassWizard;
    std::string offered;
    fClient.fScript = [&](KelShell&) {
        offered = strings(wizard->fViewNames);
        return kelCancelCallback;
    };
    KelRect rect(10, 10, 90, 30);
    wizard->processEmbeddedField(dropped, KelRef<KelContainer>(fEdited), rect, true,
                                 KelRef<KelProjectElement>(cls("CWOrder")));
    EXPECT_EQ(name(wizard->fTargetDialogName), "Order Form");
    EXPECT_EQ(offered, "Order Summary");
    EXPECT_EQ(projtesting::names(cls("CWOrder")->fFields), "number buyer odd") << "cancelled: nothing added";
    EXPECT_EQ(boxes(), "");
}

// No script is installed, so a dialog opened by mistake would be cancelled by the client but still
// recorded in fOpened.
TEST_F(ClassRoads, ADialogDroppedOntoItselfBeepsAndAddsNothing)
{
    KelRef<KelTabItem> dropped = item("Order Form", "CWOrder");
    KelRef<KelClassWizard> wizard = new KelClassWizard;
    KelRect rect(10, 10, 90, 30);
    // Cleared first so that the true found afterwards can only come from this drop. Handled
    // together with a null created view means the drop was used up without making a control.
    KelContainer::fRRInfo.fCreateHandled = false;
    wizard->processEmbeddedField(dropped, KelRef<KelContainer>(fEdited), rect, true,
                                 KelRef<KelProjectElement>(cls("CWOrder")));
    EXPECT_EQ(twLastBeeps().size(), 1u);
    EXPECT_TRUE(KelContainer::fRRInfo.fCreateHandled);
    EXPECT_EQ(KelContainer::fRRInfo.getCreatedView(), nullptr);
    EXPECT_TRUE(fClient.fOpened.empty());
    EXPECT_EQ(projtesting::names(cls("CWOrder")->fFunctions), "");
}

// A Java menu gets no button: the member is added and the developer told.
TEST_F(ClassRoads, AChoiceThatMakesNoControlSaysSo)
{
    // This puts a new view in fEdited, so the children are counted after it.
    target(KelClassWizard::kelJavaMenuView);
    KelRef<KelTabItem> dropped = item("Customer Form", "CWCustomer");
    KelRef<KelClassWizard> wizard = new KelClassWizard;
    // The function button leads to a function named "func" in CWOrder, the class owning the
    // selected field, although the item dropped is a view of CWCustomer.
    fClient.fScript = [&](KelShell&) {
        wizard->fComponentTypeDeck = static_cast<short>(KelClassWizard::kelFunctionButton);
        wizard->fViewValue = KelString("Customer Form");
        return kelOKCallback;
    };
    KelRect rect(10, 10, 90, 30);
    const long before = fEdited->numChildren();
    wizard->processEmbeddedField(dropped, KelRef<KelContainer>(fEdited), rect, true,
                                 KelRef<KelProjectElement>(field("CWOrder", "buyer")));
    EXPECT_EQ(projtesting::names(cls("CWOrder")->fFunctions), "func");
    EXPECT_EQ(fEdited->numChildren(), before);
    EXPECT_EQ(boxes(), "[View List Not Found: Could not find any controls in this template.\nTherefore, nothing was "
                       "added to the selected dialog.\nHowever, this template may have added members to this "
                       "dialog's class.]");
}

// A class template double-clicked in the gallery has no dialog to go into:
// its classes are added and nothing is asked; one without a types list is
// refused and marked.
TEST_F(ClassRoads, WithoutATargetDialogTheTemplatesClassesAreAddedUnasked)
{
    // The refused template leaves the project's classes as they were and turns the item's type to
    // -1; the accepted one adds CWTPlain and keeps the type.
    struct Case {
        const char* what;
        bool types;
        const char* classes;
        int type;
        const char* said;
    };
    const Case cases[] = {
        { "no types list", false, "CWCustomer CWOrder", -1,
          "[Could Not Find Types List: This template does not have a types list.\nThis means that the template is no "
          "longer in a valid project(.kpj) format\nand cannot be merged into the current project.]" },
        { "a template", true, "CWCustomer CWOrder CWTPlain", KelTabItem::kelClassTemplate, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twResetMessageBoxes();
        KelRef<KelTabItem> dropped = item("Plain", "CWTPlain");
        dropped->fType = KelTabItem::kelClassTemplate;
        dropped->fTemplateTable = std::make_unique<KelTable>(4);
        if (c.types)
            templateClass(*child(*dropped->fTemplateTable, "Types List"), "CWTPlain", "KelObject", true,
                          { { "MFC Plain Form", dialogTable("KelEmbeddedView", 0, "CWTPlain", "title") } });
        KelRef<KelClassWizard> wizard = new KelClassWizard;
        // Has to run before processTemplate. The edited dialog is still passed in below, and the
        // unchanged fields and child count show that it is left alone. The valid template has a
        // form that fits an MFC dialog, so the absence of a question is not due to a lack of
        // views.
        KelGalleryTool::fWithoutTargetFunc(*wizard);
        KelRect rect(10, 10, 90, 30);
        const long before = fEdited->numChildren();
        // The result is true for the refused template as well; the refusal shows in the item's
        // type and the message, not in the return value.
        EXPECT_TRUE(wizard->processTemplate(dropped, KelRef<KelContainer>(fEdited), rect, true));
        EXPECT_TRUE(fClient.fOpened.empty());
        EXPECT_EQ(projectClasses(), c.classes);
        EXPECT_EQ(projtesting::names(cls("CWOrder")->fFields), "number buyer odd");
        EXPECT_EQ(fEdited->numChildren(), before);
        EXPECT_EQ(static_cast<int>(dropped->fType), c.type);
        EXPECT_EQ(boxes(), c.said);
    }
}
