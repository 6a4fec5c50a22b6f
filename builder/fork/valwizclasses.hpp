// The class tables of the value wizard (builder/wizards/valwiz) and of the
// rows of its value list.
#pragma once

#include "conditions.hpp"
#include "forkwriter.hpp"
#include "toolviews.hpp"

#include <string>
#include <vector>

namespace kel::builderfork {

namespace valwizview {

using namespace toolview;

// The kind of control and the property of the same name both say that the value is shown but not
// edited. The control reads straight from the view's own object, so the value row's fCurVal needs
// onCurrentItem around it, while fControlName and the other wizard members do not.
inline KelTable* shown(const char* dataType, const char* field)
{
    KelTable* text = bound("Output Only", dataType, field, "KelOVMapEditor");
    text->set(KelAtom("Output Only"), KelData(true));
    return text;
}

// A control on a member of the wizard's current value row: the bridge
// reads a path that ends in the control's own member.
inline KelTable* onCurrentItem(KelTable* child)
{
    // The path holds two atoms, the row and then the member. For a control on fBoolValue it is
    // (fCurrentItem, fBoolValue). The second is read from the control itself, so the control must
    // already carry its Field Name when it is passed here.
    auto* path = new KelTypedSeq(kelAtomType, 2, true);
    path->pushValue(atom("fCurrentItem"));
    path->pushValue(child->get(KelAtom("Field Name")));
    child->set(KelAtom("Path"), KelData(path));
    return child;
}

// Used for flags of the wizard itself, such as fCreateABank, so no path is set.
inline KelTable* checkBox(const char* caption, const char* field)
{
    KelTable* check = bound("Check Box", "KelNum<bool>", field, "KelNumericEditor");
    check->set(KelAtom("Caption"), KelData(KelString(caption)));
    return check;
}

// The path through fCurrentItem is already applied here, unlike in typeIn and shown, where the
// caller adds it. A combo can therefore only edit a member of the current value row.
inline KelTable* combo(const char* dataType, const char* field, const char* editor)
{
    return onCurrentItem(bound("ComboBox", dataType, field, editor));
}

// The numeric editor ties this to KelNum members. The caption, a KelString, is for that reason
// bound directly with KelOVMapEditor in valueWizardView.
inline KelTable* typeIn(const char* dataType, const char* field)
{
    return bound("Type In", dataType, field, "KelNumericEditor");
}

// A wrapper that shows its one child only while the flag `field` is set.
inline KelTable* shownWhile(const char* field, KelTable* child)
{
    constexpr long kShowWrapper = 1;
    // The wrapper is bound to the flag and compares it with the Value set below, true, so the
    // child goes when the flag turns false. The child keeps its own binding and may be a whole box
    // of controls.
    KelTable* wrapper = bound("Wrapper", "KelNum<bool>", field, "KelOVMapEditor");
    wrapper->set(KelAtom("Condition"), KelData(kShowWrapper));
    wrapper->set(KelAtom("Value"), KelData(true));
    holding(wrapper, { child });
    return wrapper;
}

inline void valueWizardView(KelTable& view)
{
    // The type-in and the spin button edit the same member, so a change in either is a change of
    // one number. The limits 1 and 30 are repeated as the Min Value and Max Value of
    // fNumberOfControls in valueWizardClasses; change both places together.
    KelTable* number = typeIn("KelNum<char>", "fNumberOfControls");
    KelTable* spin = bound("Spin Button", "KelNum<char>", "fNumberOfControls", "KelNumericEditor");
    spin->set(KelAtom("Min Value"), KelData(1L));
    spin->set(KelAtom("Max Value"), KelData(30L));
    spin->set(KelAtom("Width"), KelData(24L));
    spin->set(KelAtom("Height"), KelData(22L));
    KelTable* list = objectList("ListBox", "KelValueItem", "fValueList", "fName");
    list->set(KelAtom("Min Lines"), KelData(10L));
    // Names the function registered in valueWizardClasses that takes the array and an index and
    // returns a bool. The two spellings must stay identical, since the link is by name alone.
    list->set(KelAtom("Delete Validation Function"), atom("deleteVarify"));
    // The pages carry no value of their own, so only their position ties them to fValueType: text
    // or enumeration, bool, long, double. Keep the order in step with kelValueTypes. The first
    // page holds two controls for one place: fCurVal is hidden while fAllowValChange is set and
    // fEnumValue while it is clear, so one of them shows at a time.
    KelTable* values = onCurrentItem(bound("Deck", "KelEnumT<kelValueTypes>", "fValueType", "KelOVMapEditor"));
    holding(values, { box(0, { onCurrentItem(shown("KelString", "fCurVal")),
                               combo("KelPrimitiveArray<KelString>", "fEnumValue", "KelOVMapEditor") }),
                      box(0, { combo("KelNum<bool>", "fBoolValue", "KelNumericEditor") }),
                      box(0, { onCurrentItem(typeIn("KelNum<long>", "fLongNumericValue")) }),
                      box(0, { onCurrentItem(typeIn("KelNum<double>", "fDoubleNumericValue")) }) });
    // The add and remove buttons and the list appear only for a bank, while the caption and value
    // rows stay, as they edit fCurrentItem with or without one. The number row depends on two
    // flags: its wrapper follows fShowNumberEd, and views of that member are hidden while
    // fCreateABank is clear.
    holding(content(view, "KelValueWizard", 524, 438, "Value Wizard", "dialogs\\Value Wizard"),
            { box(0, { label("Adding: "), shown("KelString", "fControlName"), label("(s)    For:  "),
                       shown("KelAtomString", "fFieldName"), label("   Of Type:  "),
                       shown("KelAtomString", "fFieldTypeName") }),
              box(0, { checkBox("Add a bank of this control", "fCreateABank"),
                       shownWhile("fShowNumberEd", box(0, { label("Number:"), number, spin })),
                       checkBox("Align bank vertically", "fVerticalBox") }),
              shownWhile("fCreateABank", box(1, { box(0, { pictureButton("addItem", "Add Remove", 0, 0, "Add an Item"),
                                                            pictureButton("deleteItem", "Add Remove", 1, 1,
                                                                          "Remove Selected") }),
                                                   list })),
              box(0, { label("Caption:"), onCurrentItem(bound("Type In", "KelString", "fName", "KelOVMapEditor")) }),
              box(0, { label("Value:"), values }),
              box(0, { shellButton("OK", "okView", true), shellButton("Cancel", "cancelView", false) }) });
}

inline void enumChoiceView(KelTable& view)
{
    // The list is bound to the string array itself, on the value item and not through the wizard,
    // so no fCurrentItem path is needed. Its views follow the condition that valueWizardClasses
    // puts on fEnumValue.
    KelTable* tags = bound("ListBox", "KelPrimitiveArray<KelString>", "fEnumValue", "KelOVMapEditor");
    tags->set(KelAtom("Element Type"), atom("KelString"));
    tags->set(KelAtom("Is Collection"), KelData(true));
    holding(content(view, "KelValueItem", 0, 0, "Enum Value"),
            { label("Select Enumeration Value:"), tags,
              box(0, { shellButton("OK", "okView", true), shellButton("Cancel", "cancelView", false) }) });
}

} // namespace valwizview

// Builds the value row's class first and then the wizard's, whose fValueList and fCurrentItem are
// of that class. The views find members, functions and flags by the names given here, so renaming
// one means changing the views above too.
inline std::vector<KelForkClass> valueWizardClasses()
{
    using conditionview::Operand;
    const KelForkView group { "Connection Group", 3, nullptr, "KelObjectViewMapper" };
    // A member whose views go while a flag of `className` is clear (or,
    // with `whileSet`, while it is set).
    auto hiddenUnless = [](KelForkField field, const char* className, const char* flag, bool whileSet = false) {
        // The infix text and the postfix must state the same test, where 0 in the postfix is the
        // index of the only operand. For fAllowValChange the default gives "!fAllowValChange" and
        // "0 ! ", so a flag of 0 yields 1 and hides the views; with whileSet it gives
        // "fAllowValChange" and "0 ".
        const std::string infix = std::string(whileSet ? "" : "!") + flag;
        // The closure is kept in the returned field and outlives this call, so it copies the infix
        // string. className and flag are copied only as pointers, so pass string literals or other
        // static text.
        field.describe = [=](KelTable& entry) {
            conditionview::condition(entry, "Hide When", className, infix.c_str(), whileSet ? "0 " : "0 ! ",
                                     { Operand { flag, "KelNum<bool>", className } });
        };
        return field;
    };
    // The element class is given twice, as the field's type and as its "Element Type" property,
    // and passing it once here keeps the two equal.
    auto array = [](const char* name, const char* element) {
        return KelForkField { name, element, false, false, true, { { "Element Type", element } } };
    };
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelValueItem",
                        "KelObject",
                        { { "fName", "KelString" },
                          { "fValue", "KelDataObject" },
                          { "fValueType", "kelValueTypes" },
                          { "fDoubleNumericValue", "KelNum<double>" },
                          hiddenUnless(array("fEnumValue", "KelString"), "KelValueItem", "fAllowValChange"),
                          { "fBoolValue", "KelNum<bool>" },
                          { "fLongNumericValue", "KelNum<long>" },
                          { "fAllowValChange", "KelNum<bool>" },
                          hiddenUnless({ "fCurVal", "KelString" }, "KelValueItem", "fAllowValChange", true) },
                        {},
                        { group,
                          { "MFC Enum Value Item Dialog", 0, nullptr, "KelEmbeddedView", {}, {},
                            valwizview::enumChoiceView } } });
    std::vector<KelForkFunction> functions = kelForkPlainFunctions({ "numberChanged", "createBankChanged" });
    functions.emplace_back("addItem", KelForkParameter { "void" }, std::vector<KelForkParameter> {});
    // back() is the entry appended just above, so each describe has to be set before the next
    // function is added.
    functions.back().describe = [](KelTable& entry) {
        conditionview::condition(entry, "Disable When", "KelValueWizard", "!fEnableAdd", "0 ! ",
                                 { Operand { "fEnableAdd", "KelNum<bool>", "KelValueWizard" } });
    };
    functions.emplace_back("deleteItem", KelForkParameter { "void" }, std::vector<KelForkParameter> {});
    functions.back().describe = [](KelTable& entry) {
        // Postfix numbers index the operand list: 0 is the selected index, 1 the constant "0", 2
        // the enable flag. With an index of -1 the first test gives 1 and the button is disabled
        // whatever the flag says; with index 2 and the flag set, both tests give 0 and it is
        // enabled. The index is a member of KelBaseArray, so that operand names the array's class
        // and not the wizard's.
        conditionview::condition(entry, "Disable When", "KelValueWizard", "fValueList.fSelectedAt  < 0 || !fEnableDelete",
                                 "0 1 < 2 ! || ",
                                 { Operand { "fValueList.fSelectedAt", "KelNum<long>", "KelBaseArray" },
                                   conditionview::constant("0"),
                                   Operand { "fEnableDelete", "KelNum<bool>", "KelValueWizard" } });
    };
    functions.emplace_back("deleteVarify", KelForkParameter { "bool" },
                           std::vector<KelForkParameter> { { "KelBaseArray", 1, "array" }, { "long", 0, "index" } });
    // Clearing fCreateABank hides the views of fShowNumberEd and fVerticalBox. The function list
    // is moved into the class, so anything to be added to it must come before this statement.
    classes.push_back({ "KelValueWizard",
                        "KelSubprojectWizard",
                        { { "fControlName", "KelString" },
                          { "fFieldName", "KelAtomString" },
                          { "fFieldTypeName", "KelAtomString" },
                          { "fCreateABank", "KelNum<bool>" },
                          array("fValueList", "KelValueItem"),
                          { "fCurrentItem", "KelValueItem", false, false, false, {}, true },
                          hiddenUnless({ "fShowNumberEd", "KelNum<bool>" }, "KelValueWizard", "fCreateABank"),
                          { "fNumberOfControls", "KelNum<char>", false, false, false,
                            { { "Min Value", "1", true }, { "Max Value", "30", true } } },
                          hiddenUnless({ "fVerticalBox", "KelNum<bool>" }, "KelValueWizard", "fCreateABank"),
                          { "fEnableAdd", "KelNum<bool>" },
                          { "fEnableDelete", "KelNum<bool>" } },
                        std::move(functions),
                        { { "MFC Value Wizard Dialog", 0, nullptr, "KelEmbeddedView", {}, {},
                            valwizview::valueWizardView },
                          group } });
    return classes;
}

} // namespace kel::builderfork
