// What the connection wizard's classes publish: the fields its views bind
// to and the functions its buttons and its connection group call, by name;
// the conditions its buttons follow, as the expression parser reads their
// text; and views whose every control reaches a member of the class it
// edits.
#include "connections/mapping.hpp"
#include "tests/fixtures/conditioncheck.hpp"
#include "tests/fixtures/forkviews.hpp"
#include "window/addconn.hpp"
#include "window/conwiz.hpp"

#include <exprpars.hpp>
#include <edit.hpp>
#include <fncbuttn.hpp>
#include <kelclass.hpp>
#include <metaobj.hpp>
#include <arglist.hpp>
#include <tabledump.hpp>
#include <typeells.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using forkviews::classTable;

std::string textOf(const KelString& text)
{
    const char* chars = text;
    return chars ? chars : "";
}

} // namespace

// Each field is found by its name, also where several share one number,
// and is the member of that name: a view bound to it edits the object.
TEST(ConnectionWizardClasses, EveryPublishedFieldIsTheMemberOfItsNameWithItsNumber)
{
    KelConnectionWizard wizard;
    KelTypeElementManager& side = wizard.fLeft;
    KelMapperEl mapper;
    KelAddConnectionEl entry;
    KelAttachMemberConnectionEl row;
    struct Case {
        KelObject* object;
        const char* field;
        KelProbeObject* member;
        long number;
    };
    const Case cases[] = {
        { &wizard, "fCard", &wizard.fCard, 21802 },
        { &wizard, "fTableObject", &wizard.fTableObject, 21803 },
        { &wizard, "fMapperList", &wizard.fMapperList, 21804 },
        { &wizard, "fFinishCard", &wizard.fFinishCard, 21805 },
        { &wizard, "fMapperEl", &wizard.fMapperEl, 21806 },
        { &wizard, "fLeft", &wizard.fLeft, 21807 },
        { &wizard, "fRight", &wizard.fRight, 21808 },
        { &wizard, "fCanIncrementWizard", &wizard.fCanIncrementWizard, 21809 },
        { &wizard, "fNewConnectionList", &wizard.fNewConnectionList, 1815 },
        { &wizard, "fAlwaysCreate", &wizard.fAlwaysCreate, 1816 },
        { &wizard, "fAddAsTemplate", &wizard.fAddAsTemplate, 1820 },
        { &wizard, "fTemplateOwnerTypes", &wizard.fTemplateOwnerTypes, 1821 },
        { &wizard, "fTemplateName", &wizard.fTemplateName, 1830 },
        { &wizard, "fEditList", &wizard.fEditList, 23410 },
        { &wizard, "fCanDelete", &wizard.fCanDelete, 23410 },
        { &wizard, "fTemplateOnly", &wizard.fTemplateOnly, 23410 },
        { &wizard, "fAllowClassChange", &wizard.fAllowClassChange, 23410 },
        { &side, "fTypeElementList", &side.fTypeElementList, 22027 },
        { &side, "fListView", &side.fListView, 22028 },
        { &side, "fCanAddElement", &side.fCanAddElement, 22029 },
        { &side, "fCanRemoveElement", &side.fCanRemoveElement, 22030 },
        { &side, "fCurrentSelectedElement", &side.fCurrentSelectedElement, 22031 },
        { &side, "fCurrentElement", &side.fCurrentElement, 22032 },
        { &side.fListView, "fChildren", &side.fListView.fChildren, 22033 },
        { &entry, "fAttachMemberList", &entry.fAttachMemberList, 1819 },
        { &row, "fCreateList", &row.fCreateList, 1851 },
        { &mapper, "fPrettName", nullptr, 21894 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        KelProbeObject* found = c.object->getMemberFromName(KelAtom(c.field));
        ASSERT_NE(found, nullptr);
        if (c.member) {
            EXPECT_EQ(found, c.member);
        }
        KelMetaObject* meta = c.object->kelGetMetaObject();
        EXPECT_EQ(static_cast<long>(meta->getFieldAttributeByName(KelAtom(c.field), KelAtom("ID"), KelData(0L))),
                  c.number);
    }
    mapper.setPrettyName(KelString("Field To Field"));
    EXPECT_EQ(textOf(KelString(mapper.getFieldByName(KelAtom("fPrettName")))), "Field To Field")
        << "the summary shows the mapper's own name";
}

// The steps and the tree's callbacks are reached by name, as the buttons
// and the tree control call them.
TEST(ConnectionWizardClasses, FunctionsCalledByNameRunTheWizardAndTheTree)
{
    KelConnectionWizard wizard;
    wizard.fCard = 2;
    KelParameterList none;
    ASSERT_TRUE(wizard.functionInvokeByName(KelAtom("decrementWizard"), none));
    EXPECT_EQ(static_cast<int>(wizard.fCard), 1);

    KelTypeElementManagerView& tree = wizard.fLeft.fListView;
    KelParameterList view;
    ASSERT_TRUE(tree.functionInvokeByName(KelAtom("getView"), view));
    KelData answered;
    EXPECT_EQ(static_cast<KelProbeObject*>(view.getReturnValue(answered)), &tree.fChildren);

    // A node that stands for no member clears the side's selection.
    wizard.fLeft.fCurrentSelectedElement = KelString("something");
    wizard.fLeft.fCanAddElement = true;
    KelObject node;
    KelProjectElement parent;
    KelParameterList select;
    select.push(&node, KelData(static_cast<const KelProbeObject*>(&node)));
    select.push(&parent, KelData(static_cast<const KelProbeObject*>(&parent)));
    select.push(nullptr, KelData(0L));
    ASSERT_TRUE(tree.functionInvokeByName(KelAtom("setCurrentSelect"), select));
    EXPECT_EQ(textOf(wizard.fLeft.fCurrentSelectedElement), "Invalid Element");
    EXPECT_FALSE(wizard.fLeft.fCanAddElement);
}

// Each condition is stored as its text, the postfix form and the elements
// the expression parser makes of that text over the class: a button bound
// to the function follows exactly the expression it shows.
TEST(ConnectionWizardClasses, ConditionsHoldTheParsersFormOfTheirText)
{
    struct Case {
        const char* className;
        const char* function;
        const char* key;
        const char* infix;
        const char* request;
    };
    const Case cases[] = {
        { "KelConnectionWizard", "incrementWizard", "Disable When", "!fCanIncrementWizard", "setDisable" },
        { "KelConnectionWizard", "decrementWizard", "Disable When", "fCard == 0", "setDisable" },
        { "KelConnectionWizard", "deleteConnectionTemplate", "Disable When", "!fCanDelete", "setDisable" },
        { "KelConnectionWizard", "editConnectionTemplate", "Disable When", "fEditList.fSelectedAt < 0", "setDisable" },
        { "KelConnectionWizard", "changeClass", "Hide When", "!fAllowClassChange", "setHide" },
        { "KelTypeElementManager", "addToConnection", "Disable When", "!fCanAddElement", "setDisable" },
        { "KelTypeElementManager", "removeFromConnection", "Disable When", "fTypeElementList.fSelectedAt < 0",
          "setDisable" },
    };
    for (const Case& c : cases) {
        KelTable* function = forkviews::entry(forkviews::entry(classTable(c.className), "Functions"), c.function);
        EXPECT_EQ(conditioncheck::mismatch(c.className, function, c.key, c.infix, c.request), "") << c.function;
    }
    for (const char* plain : { "addAsTemplateChanged", "changeConnectionTemplates", "addNewTemplate", "editListSelected" }) {
        SCOPED_TRACE(plain);
        KelTable* function = forkviews::entry(forkviews::entry(classTable("KelConnectionWizard"), "Functions"), plain);
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(forkviews::entry(function, "Property List"), nullptr) << "no condition";
    }
}

// The wizard's dialogs, the side editors and the list entries' views bind
// every control to a member of the object they edit (or of the member a
// control's path leads to), and name views that exist.
TEST(ConnectionWizardViews, EveryControlReachesAMemberOfTheClassItEdits)
{
    EXPECT_EQ(forkviews::viewNames("KelConnectionWizard"),
              (std::set<std::string> { "Connection Group", "MFC Connection Wizard",
                                       "MFC Edit Templates", "MFC Property Connections List" }));
    EXPECT_EQ(forkviews::viewNames("KelTypeElementManager"),
              (std::set<std::string> { "MFC Manager View", "MFC Manager View1" }));
    EXPECT_EQ(forkviews::viewNames("KelAddConnectionEl"), std::set<std::string> { "MFC Choose Attach Option" });
    EXPECT_EQ(forkviews::viewNames("KelAttachMemberConnectionEl"), std::set<std::string> { "MFC Create List View" });
    std::set<std::string> unbound;
    for (const char* className :
         { "KelConnectionWizard", "KelTypeElementManager", "KelAddConnectionEl", "KelAttachMemberConnectionEl" })
        forkviews::walkViews(className, unbound);
    EXPECT_EQ(unbound, std::set<std::string> {});
}

// A button bound to a step or to "Change Class..." follows the wizard as
// its condition says: "<<" is disabled on the first step, ">>" while the
// wizard may not go on, and "Change Class..." is hidden while not allowed.
TEST(ConnectionWizardViews, ItsButtonsAreDisabledAndHiddenWhileTheirConditionsHold)
{
    KelRef<KelConnectionWizard> wizard = new KelConnectionWizard;
    std::vector<KelRef<KelFunctionButton>> buttons;
    std::vector<KelRef<KelEditor>> editors;
    auto bound = [&](const char* function) -> KelFunctionButton& {
        auto* button = new KelFunctionButton;
        buttons.emplace_back(button);
        button->setDataType(KelAtom("KelFunction"));
        button->setFieldName(KelAtom(function));
        button->setEditorName(KelAtom("KelFunctionEditor"));
        KelRef<KelObject> object(static_cast<KelObject*>(wizard));
        editors.emplace_back(button->makeEditor(nullptr, object, KelAtom("KelConnectionWizard"), -1));
        return *button;
    };
    KelFunctionButton& back = bound("decrementWizard");
    KelFunctionButton& next = bound("incrementWizard");
    KelFunctionButton& changeClass = bound("changeClass");
    EXPECT_TRUE(back.isDisabledByRequest()) << "on the first step";
    EXPECT_TRUE(next.isDisabledByRequest()) << "nothing picked yet";
    EXPECT_TRUE(changeClass.isHiddenByRequest());

    wizard->fCard = 1;
    wizard->fCanIncrementWizard = true;
    wizard->fAllowClassChange = true;
    EXPECT_FALSE(back.isDisabledByRequest());
    EXPECT_FALSE(next.isDisabledByRequest());
    EXPECT_FALSE(changeClass.isHiddenByRequest());

    wizard->fCanIncrementWizard = false;
    EXPECT_TRUE(next.isDisabledByRequest());
    for (KelRef<KelEditor>& editor : editors)
        editor->endEditing();
}
