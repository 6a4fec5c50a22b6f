// What the form wizard's, the desk's and the type resolution's classes
// publish: the conditions of the wizard's buttons and geometry fields and
// of the desk's commands as the expression parser reads their text, the
// buttons following them as the lists and flags change, and views whose
// every control reaches a member of the class it edits.
#include "database/dbman.hpp"
#include "tests/fixtures/conditioncheck.hpp"
#include "tests/fixtures/forkviews.hpp"

#include <edit.hpp>
#include <fncbuttn.hpp>
#include <metaobj.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using forkviews::classTable;

const std::string kAddOne = "((fCurrentColumnList.length() == 0 && (fCurrentColumnList.fInsertedAt > -99 || "
                            "fCurrentColumnList.fRemovedAt > -99))) || (fCurrentColumnList.fSelectedAt != -3 && "
                            "fCurrentColumnList.fSelectedAt < 0)";
const std::string kAddAll = "(fCurrentColumnList.length() == 0 && (fCurrentColumnList.fInsertedAt > -99 || "
                            "fCurrentColumnList.fRemovedAt > -99))";
const std::string kRemoveOne = "((fUsedColumnList.length() == 0 && (fUsedColumnList.fInsertedAt > -99 || "
                               "fUsedColumnList.fRemovedAt > -99))) || (fUsedColumnList.fSelectedAt != -3 && "
                               "fUsedColumnList.fSelectedAt < 0)";
const std::string kRemoveAll = "(fUsedColumnList.length() == 0 && (fUsedColumnList.fInsertedAt > -99 || "
                               "fUsedColumnList.fRemovedAt > -99))";

} // namespace

// Each condition is stored as its text, the postfix form and the elements
// the parser makes of that text over the wizard: a button or field bound
// to the member follows exactly the expression it shows.
TEST(DBFormWizardClasses, ConditionsHoldTheParsersFormOfTheirText)
{
    struct Case {
        const char* className;
        const char* section;
        const char* member;
        std::string infix;
    };
    const char* const wizard = "KelDBFormWizard";
    const char* const desk = "KelDBManager";
    const Case cases[] = {
        { wizard, "Functions", "incrementWizard", "!fCanIncrement" },
        { wizard, "Functions", "decrementWizard", "!fCanDecrement" },
        { wizard, "Functions", "addToColumnList", kAddOne },
        { wizard, "Functions", "addAllToColumnList", kAddAll },
        { wizard, "Functions", "removeFromColumnList", kRemoveOne },
        { wizard, "Functions", "removeAllFromColumnList", kRemoveAll },
        { wizard, "Functions", "moveUpInList", "fUsedColumnList.fSelectedAt <= 0" },
        { wizard, "Functions", "moveDownInList",
          "fUsedColumnList.fSelectedAt < 0 || fUsedColumnList.fSelectedAt == fUsedColumnList.length()-1" },
        { wizard, "Fields", "fPixelWidth", "fLayoutType != 1" },
        { wizard, "Fields", "fNumberOfRows", "fLayoutType != 2" },
        { wizard, "Fields", "fRowFirst", "fLayoutType != 2" },
        { desk, "Functions", "generateSchema", "!fDataSourceValid" },
        { desk, "Functions", "invokeFormWizard", "!fDataSourceValid" },
        { desk, "Functions", "selectDBSource", "!fEnableDatabase" },
    };
    for (const Case& c : cases) {
        KelTable* member = forkviews::entry(forkviews::entry(classTable(c.className), c.section), c.member);
        EXPECT_EQ(conditioncheck::mismatch(c.className, member, "Disable When", c.infix, "setDisable"), "")
            << c.member;
    }
    for (const char* plain : { "tableSelected", "isDragSource", "layoutTypeChanged" }) {
        KelTable* function = forkviews::entry(forkviews::entry(classTable("KelDBFormWizard"), "Functions"), plain);
        ASSERT_NE(function, nullptr) << plain;
        EXPECT_EQ(forkviews::entry(forkviews::entry(function, "Property List"), "Disable When"), nullptr) << plain;
    }
}

// The list buttons as the developer sees them while columns move: ">" and
// "<" wait for a selected column, ">>" and "<<" for a list that has not
// been emptied, the arrows for a column that can move that way.
TEST(DBFormWizardClasses, TheListButtonsFollowTheListsAsTheyChange)
{
    KelRef<KelDBFormWizard> wizard = new KelDBFormWizard;
    wizard->reset();
    std::vector<KelRef<KelFunctionButton>> buttons;
    std::vector<KelRef<KelEditor>> editors;
    const char* const functions[] = { "addToColumnList",   "addAllToColumnList", "removeFromColumnList",
                                      "removeAllFromColumnList", "moveUpInList", "moveDownInList",
                                      "incrementWizard", "decrementWizard" };
    for (const char* function : functions) {
        auto* button = new KelFunctionButton;
        buttons.emplace_back(button);
        button->setDataType(KelAtom("KelFunction"));
        button->setFieldName(KelAtom(function));
        button->setEditorName(KelAtom("KelFunctionEditor"));
        KelRef<KelObject> object(static_cast<KelObject*>(wizard));
        editors.emplace_back(button->makeEditor(nullptr, object, KelAtom("KelDBFormWizard"), -1));
    }
    auto disabled = [&] {
        std::string off;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isDisabledByRequest())
                off += std::string(off.empty() ? "" : " ") + functions[i];
        return off;
    };
    auto column = [](const char* name) {
        auto* made = new KelDBColumn;
        made->fName = KelString(name);
        return made;
    };
    for (const char* name : { "ID", "Title", "Pages" })
        wizard->fCurrentColumnList.add(column(name));
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string disabled;
    };
    const Case cases[] = {
        { "three listed, none picked", [] {},
          "addToColumnList removeFromColumnList removeAllFromColumnList moveUpInList moveDownInList incrementWizard "
          "decrementWizard" },
        { "the second picked", [&] { wizard->fCurrentColumnList.singleSelectAt(1); },
          "removeFromColumnList removeAllFromColumnList moveUpInList moveDownInList incrementWizard decrementWizard" },
        { "moved over", [&] { wizard->addToColumnList(); }, "addToColumnList moveUpInList moveDownInList decrementWizard" },
        { "all moved over", [&] { wizard->addAllToColumnList(); },
          "addToColumnList addAllToColumnList moveUpInList decrementWizard" },
        { "the middle one picked", [&] { wizard->fUsedColumnList.singleSelectAt(1); },
          "addToColumnList addAllToColumnList decrementWizard" },
        { "the last one picked", [&] { wizard->fUsedColumnList.singleSelectAt(2); },
          "addToColumnList addAllToColumnList moveDownInList decrementWizard" },
        { "all moved back", [&] { wizard->removeAllFromColumnList(); },
          "removeFromColumnList removeAllFromColumnList moveUpInList moveDownInList incrementWizard decrementWizard" },
        { "a page on", [&] {
              wizard->fWizardDeck = 1;
              wizard->fCanIncrement = true;
              wizard->incrementWizard();
          },
          "removeFromColumnList removeAllFromColumnList moveUpInList moveDownInList" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(disabled(), c.disabled);
    }
    for (KelRef<KelEditor>& editor : editors)
        editor->endEditing();
}

// The desk's commands as the Database menu binds them: each rests while
// its flag is off and comes back with it.
TEST(DBFormWizardClasses, TheDesksCommandsFollowTheirFlags)
{
    KelRef<KelDBManager> desk = new KelDBManager;
    struct Case {
        const char* function;
        KelNum<bool> KelDBManager::*flag;
    };
    const Case cases[] = {
        { "generateSchema", &KelDBManager::fDataSourceValid },
        { "invokeFormWizard", &KelDBManager::fDataSourceValid },
        { "selectDBSource", &KelDBManager::fEnableDatabase },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        (*desk).*c.flag = false;
        KelRef<KelFunctionButton> button = new KelFunctionButton;
        button->setDataType(KelAtom("KelFunction"));
        button->setFieldName(KelAtom(c.function));
        button->setEditorName(KelAtom("KelFunctionEditor"));
        KelRef<KelObject> object(static_cast<KelObject*>(desk));
        KelRef<KelEditor> editor(button->makeEditor(nullptr, object, KelAtom("KelDBManager"), -1));
        ASSERT_TRUE(editor);
        EXPECT_TRUE(button->isDisabledByRequest()) << "off";
        (*desk).*c.flag = true;
        EXPECT_FALSE(button->isDisabledByRequest()) << "on";
        (*desk).*c.flag = false;
        EXPECT_TRUE(button->isDisabledByRequest()) << "off again";
        editor->endEditing();
    }
}

// The wizard's dialogs and the type resolution's bind every control to a
// member of the object they edit, and their rows name a view that exists.
TEST(DBFormWizardClasses, EveryControlReachesAMemberOfTheClassItEdits)
{
    EXPECT_EQ(forkviews::viewNames("KelDBFormWizard"),
              (std::set<std::string> { "MFC Change Field Name", "MFC Wizard View", "Wizard Connection" }));
    EXPECT_EQ(forkviews::viewNames("KelDBManager"), std::set<std::string> { "MFC Type Resolution" });
    EXPECT_EQ(forkviews::viewNames("KelDBTypeInfo"), std::set<std::string> { "MFC Row" });
    std::set<std::string> unbound;
    for (const char* className : { "KelDBFormWizard", "KelDBManager", "KelDBTypeInfo" })
        forkviews::walkViews(className, unbound);
    EXPECT_EQ(unbound, std::set<std::string> {});
}
