// The value wizard's list of values over the field kinds it takes: an
// enumeration of three tags, a boolean, an integer and a float, with the
// bank off and on; growing and shrinking a numeric bank; adding and
// deleting items.
#include "wizards/valwiz.hpp"

#include "tests/fixtures/boundview.hpp"
#include "tests/fixtures/dialogscript.hpp"
#include "tests/fixtures/forkviews.hpp"
#include "tests/fixtures/samples.hpp"

#include <client.hpp>
#include <shell.hpp>
#include <viewhooks.hpp>
#include <wrapper.hpp>

#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// A wizard set up for a field without a drop.
class FieldWizard : public KelValueWizard {
public:
    FieldWizard(const char* field, const char* type)
    {
        fFieldName = KelAtom(field);
        fFieldTypeName = KelAtom(type);
        fCreateABank = false;
        fVerticalBox = true;
        setUpTypeInfo();
    }
    void setBank(bool on)
    {
        fCreateABank = on;
        createBankChanged();
    }
    void setNumber(int n)
    {
        fNumberOfControls = static_cast<char>(n);
        numberChanged();
    }
    void select(long index) { fValueList.singleSelectAt(index); }

    std::vector<std::string> captions()
    {
        std::vector<std::string> out;
        for (long i = 0; i < fValueList.length(); ++i)
            out.push_back(text(itemAt(i)->fName));
        return out;
    }
    // Each item's value as the control it makes will carry it.
    std::vector<std::string> values()
    {
        std::vector<std::string> out;
        for (long i = 0; i < fValueList.length(); ++i) {
            KelValueItem& item = *itemAt(i);
            switch (fValueKind) {
            case kelEnumValueType: out.push_back(text(item.fCurVal)); break;
            case kelBooleanValueType: out.push_back(item.fBoolValue ? "true" : "false"); break;
            case kelIntegerNumericValueType:
                out.push_back(std::to_string(static_cast<long>(item.fLongNumericValue)));
                break;
            default: out.push_back(std::to_string(static_cast<double>(item.fDoubleNumericValue))); break;
            }
        }
        return out;
    }
    std::vector<bool> editable()
    {
        std::vector<bool> out;
        for (long i = 0; i < fValueList.length(); ++i)
            out.push_back(itemAt(i)->fAllowValChange);
        return out;
    }
};

using Strings = std::vector<std::string>;

} // namespace

TEST(ValueWizard, EachFieldKindListsItsValuesWithTheBankOffAndOn)
{
    struct Case {
        const char* type;
        int kind;
        Strings captions;
        Strings values;
        bool enableAdd;
        bool enableDelete;
        bool numberEditor;
    };
    const Case cases[] = {
        { "BldSampleShipping", kelEnumValueType, { "By Post", "By Courier", "Collected" },
          { "bldByPost", "bldByCourier", "bldCollected" }, false, true, false },
        { "bool", kelBooleanValueType, { "speed False", "speed True" }, { "false", "true" }, false, true, false },
        { "long", kelIntegerNumericValueType, { "speed 0" }, { "0" }, true, false, true },
        { "double", kelFloatNumericValueType, { "speed 0.0" }, { std::to_string(0.0) }, true, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        FieldWizard wizard("speed", c.type);
        EXPECT_EQ(wizard.fValueKind, c.kind);
        EXPECT_EQ(wizard.captions(), c.captions);
        EXPECT_EQ(wizard.values(), c.values);
        EXPECT_EQ(static_cast<bool>(wizard.fEnableAdd), c.enableAdd);
        EXPECT_EQ(static_cast<bool>(wizard.fEnableDelete), c.enableDelete);
        EXPECT_EQ(static_cast<bool>(wizard.fShowNumberEd), c.numberEditor);
        EXPECT_EQ(wizard.fValueList.fSelectedAt.getValue(nullptr), 0);
        // Without a bank one control shows one value, which the dialog lets
        // the developer choose; a bank's items keep theirs.
        EXPECT_EQ(wizard.editable(), std::vector<bool>(c.captions.size(), true));
        wizard.setBank(true);
        EXPECT_EQ(static_cast<bool>(wizard.fShowNumberEd), c.numberEditor || c.kind >= kelIntegerNumericValueType);
        const bool valueKinds = c.kind < kelIntegerNumericValueType;
        EXPECT_EQ(wizard.editable(), std::vector<bool>(c.captions.size(), !valueKinds));
        EXPECT_EQ(wizard.values(), c.values);
    }
}

// Switching the bank on puts the first item back to the first value the
// developer may have changed while it was a single control.
TEST(ValueWizard, SwitchingTheBankOnResetsTheFirstItem)
{
    FieldWizard flag("flag", "bool");
    flag.itemAt(0)->fBoolValue = true;
    FieldWizard shipping("how", "BldSampleShipping");
    shipping.itemAt(0)->fEnumValue.singleSelectAt(2);
    shipping.itemAt(0)->fCurVal = KelString("bldCollected");
    flag.setBank(true);
    shipping.setBank(true);
    EXPECT_EQ(flag.values(), (Strings { "false", "true" }));
    EXPECT_EQ(shipping.values(), (Strings { "bldByPost", "bldByCourier", "bldCollected" }));
    EXPECT_EQ(shipping.itemAt(0)->fEnumValue.fSelectedAt.getValue(nullptr), 0);
}

TEST(ValueWizard, ANumericBankFollowsItsNumber)
{
    FieldWizard wizard("level", "long");
    wizard.setBank(true);
    wizard.setNumber(5);
    EXPECT_EQ(wizard.captions(), (Strings { "level 0", "level 1", "level 2", "level 3", "level 4" }));
    EXPECT_EQ(wizard.values(), (Strings { "0", "1", "2", "3", "4" }));
    wizard.setNumber(2);
    EXPECT_EQ(wizard.captions(), (Strings { "level 0", "level 1" }));

    FieldWizard ratio("ratio", "double");
    ratio.setBank(true);
    ratio.setNumber(3);
    EXPECT_EQ(ratio.captions(), (Strings { "ratio 0.0", "ratio 1.0", "ratio 2.0" }));
}

// The number may say more than the list holds (the list box deleted an
// item itself): shrinking removes only what is there.
TEST(ValueWizard, ShrinkingNeverRemovesPastTheEnd)
{
    FieldWizard wizard("level", "long");
    wizard.setBank(true);
    wizard.setNumber(4);
    wizard.fValueList.removeAt(3);
    wizard.fValueList.removeAt(2);
    wizard.setNumber(1);
    EXPECT_EQ(wizard.captions(), (Strings { "level 0" }));
}

TEST(ValueWizard, DeletingAnItemRemovesThatItemAndLowersTheNumber)
{
    FieldWizard wizard("level", "long");
    wizard.setBank(true);
    wizard.setNumber(4);
    wizard.select(1);
    wizard.deleteItem();
    EXPECT_EQ(wizard.captions(), (Strings { "level 0", "level 2", "level 3" }));
    EXPECT_EQ(static_cast<char>(wizard.fNumberOfControls), 3);
    EXPECT_TRUE(wizard.fEnableAdd);
    // The lowered number is no shrink: nothing more goes.
    wizard.numberChanged();
    EXPECT_EQ(wizard.fValueList.length(), 3);

    // The last item stays.
    FieldWizard flag("flag", "bool");
    flag.setBank(true);
    flag.select(0);
    flag.deleteItem();
    EXPECT_EQ(flag.captions(), (Strings { "flag True" }));
    EXPECT_FALSE(flag.fEnableDelete);
    flag.deleteItem();
    EXPECT_EQ(flag.fValueList.length(), 1);
}

// The list box asks before it deletes the selected item itself.
TEST(ValueWizard, TheListBoxMayDeleteAllButTheLastItem)
{
    FieldWizard wizard("level", "long");
    wizard.setBank(true);
    wizard.setNumber(3);
    wizard.select(2);
    EXPECT_TRUE(wizard.deleteVarify(&wizard.fValueList, 2));
    EXPECT_EQ(static_cast<char>(wizard.fNumberOfControls), 2);
    wizard.fValueList.removeAt(2);
    EXPECT_EQ(wizard.fValueList.length(), 2);
    wizard.select(-1);
    EXPECT_FALSE(wizard.deleteVarify(&wizard.fValueList, -1));
    wizard.select(0);
    EXPECT_TRUE(wizard.deleteVarify(&wizard.fValueList, 0));
    EXPECT_FALSE(wizard.fEnableDelete);
    wizard.fValueList.removeAt(0);
    EXPECT_FALSE(wizard.deleteVarify(&wizard.fValueList, 0));
}

TEST(ValueWizard, AddingStopsAtTwentyNumbersAndAtEveryValue)
{
    FieldWizard wizard("level", "long");
    wizard.setBank(true);
    for (int i = 0; i < 25 && wizard.fEnableAdd; ++i)
        wizard.addItem();
    EXPECT_EQ(wizard.fValueList.length(), 20);
    EXPECT_EQ(text(wizard.itemAt(19)->fName), "level 19");
    EXPECT_TRUE(wizard.fEnableDelete);

    FieldWizard flag("flag", "bool");
    flag.setBank(true);
    flag.select(1);
    flag.deleteItem();
    ASSERT_TRUE(flag.fEnableAdd);
    flag.addItem();
    EXPECT_EQ(flag.captions(), (Strings { "flag False", "flag True" }));
    EXPECT_FALSE(flag.fEnableAdd);
}

// A deleted tag comes back by itself when it is the only free one, and
// through the choice dialog when several are.
TEST(ValueWizard, AnEnumerationAddsOnlyFreeTags)
{
    static std::vector<std::string> offered;
    static long answer = 0;
    struct Answer {
        Answer()
        {
            KelValueWizard::fEnumChoiceDialogFunc = [](KelValueItem& choice) {
                offered.clear();
                for (long i = 0; i < choice.fEnumValue.length(); ++i)
                    offered.push_back(text(KelString(choice.fEnumValue.elementAt(i))));
                choice.fEnumValue.singleSelectAt(answer);
                return true;
            };
        }
        ~Answer() { KelValueWizard::fEnumChoiceDialogFunc = nullptr; }
    } hook;
    FieldWizard wizard("how", "BldSampleShipping");
    wizard.setBank(true);
    wizard.select(1);
    wizard.deleteItem();
    wizard.addItem();
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(wizard.captions(), (Strings { "By Post", "Collected", "By Courier" }));
    EXPECT_EQ(wizard.values(), (Strings { "bldByPost", "bldCollected", "bldByCourier" }));
    EXPECT_FALSE(wizard.fEnableAdd);

    wizard.select(0);
    wizard.deleteItem();
    wizard.select(0);
    wizard.deleteItem();
    answer = 1;
    wizard.addItem();
    EXPECT_EQ(offered, (Strings { "bldByPost", "bldCollected" }));
    EXPECT_EQ(wizard.captions(), (Strings { "By Courier", "Collected" }));
}

// The wizard's dialog and the tag choice bind every control to a member of
// the wizard or of its current row; the list box asks the wizard before it
// deletes.
TEST(ValueWizardDialog, EveryControlReachesAMemberOfTheClassItEdits)
{
    EXPECT_EQ(forkviews::viewNames("KelValueWizard"),
              (std::set<std::string> { "MFC Value Wizard Dialog", "Connection Group" }));
    EXPECT_EQ(forkviews::viewNames("KelValueItem"),
              (std::set<std::string> { "MFC Enum Value Item Dialog", "Connection Group" }));
    std::set<std::string> unbound;
    forkviews::walkViews("KelValueWizard", unbound);
    forkviews::walkViews("KelValueItem", unbound);
    EXPECT_EQ(unbound, std::set<std::string> {});
    EXPECT_TRUE(forkviews::hasMember("KelValueWizard", "deleteVarify"));
}

// The dialog only sets the wizard's fields; the wizard follows by itself.
TEST(ValueWizard, TheDialogsChangesRunTheWizardsReactions)
{
    FieldWizard wizard("level", "long");
    wizard.fCreateABank = true;
    wizard.fNumberOfControls = static_cast<char>(3);
    EXPECT_EQ(wizard.captions(), (Strings { "level 0", "level 1", "level 2" }));
    wizard.select(2);
    ASSERT_TRUE(wizard.fCurrentItem);
    EXPECT_EQ(text(wizard.fCurrentItem->fName), "level 2");

    FieldWizard flag("flag", "bool");
    flag.fCreateABank = true;
    EXPECT_EQ(flag.editable(), (std::vector<bool> { false, false }));
}

// The dialog shows the number editor only for a numeric bank, the
// vertical alignment and the bank's list and buttons only for a bank;
// adding waits for its flag, deleting for a selected row and its flag; an
// item's tag list shows only while its value may change, its caption only
// while it may not.
TEST(ValueWizardDialog, ItsControlsAreShownAndEnabledOnlyWhileTheyApply)
{
    twResetWindows();
    {
        KelLocalClient client;
        KelCurrentClientSwitch current(&client);
        KelRef<FieldWizard> wizard = new FieldWizard("level", "long");
        KelDialogArg arg(KelAtom("Value Wizard Dialog"));
        KelRef<KelDialog> dialog(wizard->createDialog(arg));
        KelShell* shell = kelShellOfDialog(dialog);
        ASSERT_NE(shell, nullptr);
        EXPECT_TRUE(twLastMessageBoxes().empty()) << "every control of the dialog is found";
        KelView* number = boundView<KelWrapper>(shell, "fShowNumberEd");
        KelView* vertical = boundView(shell, "fVerticalBox");
        KelView* bank = boundView<KelWrapper>(shell, "fCreateABank");
        KelView* add = boundView(shell, "addItem");
        KelView* remove = boundView(shell, "deleteItem");
        ASSERT_TRUE(number && vertical && bank && add && remove);

        struct Step {
            const char* what;
            std::function<void(FieldWizard&)> change;
            bool numberShown, verticalShown, bankShown, addEnabled, removeEnabled;
        };
        const Step steps[] = {
            { "no bank", [](FieldWizard&) {}, false, false, false, true, false },
            { "a numeric bank", [](FieldWizard& w) { w.fCreateABank = true; }, true, true, true, true, false },
            { "no number editor", [](FieldWizard& w) { w.fShowNumberEd = false; }, false, true, true, true, false },
            { "adding refused", [](FieldWizard& w) { w.fEnableAdd = false; }, false, true, true, false, false },
            { "deleting allowed, nothing selected",
              [](FieldWizard& w) {
                  w.fEnableDelete = true;
                  w.fValueList.fSelectedAt = kelNoIndex;
              },
              false, true, true, false, false },
            { "a row selected", [](FieldWizard& w) { w.select(0); }, false, true, true, false, true },
            { "deleting refused", [](FieldWizard& w) { w.fEnableDelete = false; }, false, true, true, false, false },
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.change(*wizard);
            EXPECT_EQ(number->viewIsShowing(), step.numberShown);
            EXPECT_EQ(vertical->viewIsShowing(), step.verticalShown);
            EXPECT_EQ(bank->viewIsShowing(), step.bankShown);
            EXPECT_EQ(add->viewIsEnabled(), step.addEnabled);
            EXPECT_EQ(remove->viewIsEnabled(), step.removeEnabled);
        }
        dialogscript::close(*dialog, kelCloseCancel);
    }
    {
        KelLocalClient client;
        KelCurrentClientSwitch current(&client);
        KelRef<KelValueItem> item = new KelValueItem;
        KelDialogArg arg(KelAtom("Enum Value Item Dialog"));
        KelRef<KelDialog> dialog(item->createDialog(arg));
        KelShell* shell = kelShellOfDialog(dialog);
        ASSERT_NE(shell, nullptr);
        KelView* tags = boundView(shell, "fEnumValue");
        ASSERT_NE(tags, nullptr);
        for (bool allowed : { true, false, true }) {
            item->fAllowValChange = allowed;
            EXPECT_EQ(tags->viewIsShowing(), allowed);
        }
        dialogscript::close(*dialog, kelCloseCancel);
    }
    twResetWindows();
}

// A copied row keeps its caption and values but not the dialog's view of it;
// a copied wizard keeps what was chosen, and its dialog switches start
// afresh.
TEST(ValueWizard, CopiesKeepTheChoicesAndNotTheDialogsState)
{
    KelValueItem item;
    item.fName = KelString("fast");
    item.fValueType = kelIntegerNumericValueType;
    item.fLongNumericValue = 7L;
    item.fAllowValChange = true;
    item.fCurVal = KelString("shown");
    KelValueItem copy(item);
    EXPECT_EQ(text(copy.fName), "fast");
    EXPECT_EQ(static_cast<int>(copy.fValueType), kelIntegerNumericValueType);
    EXPECT_EQ(static_cast<long>(copy.fLongNumericValue), 7L);
    EXPECT_FALSE(copy.fAllowValChange);
    EXPECT_EQ(text(copy.fCurVal), "");

    FieldWizard wizard("level", "long");
    wizard.setBank(true);
    wizard.setNumber(3);
    KelValueWizard copied(wizard);
    EXPECT_EQ(copied.fValueKind, kelIntegerNumericValueType);
    EXPECT_EQ(copied.fValueList.length(), 3);
    EXPECT_EQ(static_cast<char>(copied.fNumberOfControls), 3);
    EXPECT_TRUE(copied.fCreateABank);
    EXPECT_FALSE(copied.fVerticalBox);
    EXPECT_FALSE(copied.fEnableAdd);
}
