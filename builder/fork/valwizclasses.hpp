// The class tables of the value wizard (builder/wizards/valwiz) and of the
// rows of its value list.
#pragma once

#include "forkwriter.hpp"
#include "toolviews.hpp"

#include <vector>

namespace kel::builderfork {

namespace valwizview {

using namespace toolview;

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
    auto* path = new KelTypedSeq(kelAtomType, 2, true);
    path->pushValue(atom("fCurrentItem"));
    path->pushValue(child->get(KelAtom("Field Name")));
    child->set(KelAtom("Path"), KelData(path));
    return child;
}

inline KelTable* checkBox(const char* caption, const char* field)
{
    KelTable* check = bound("Check Box", "KelNum<bool>", field, "KelNumericEditor");
    check->set(KelAtom("Caption"), KelData(KelString(caption)));
    return check;
}

inline KelTable* combo(const char* dataType, const char* field, const char* editor)
{
    return onCurrentItem(bound("ComboBox", dataType, field, editor));
}

inline KelTable* typeIn(const char* dataType, const char* field)
{
    return bound("Type In", dataType, field, "KelNumericEditor");
}

inline void valueWizardView(KelTable& view)
{
    KelTable* number = typeIn("KelNum<char>", "fNumberOfControls");
    KelTable* spin = bound("Spin Button", "KelNum<char>", "fNumberOfControls", "KelNumericEditor");
    spin->set(KelAtom("Min Value"), KelData(1L));
    spin->set(KelAtom("Max Value"), KelData(30L));
    spin->set(KelAtom("Width"), KelData(24L));
    spin->set(KelAtom("Height"), KelData(22L));
    KelTable* list = objectList("ListBox", "KelValueItem", "fValueList", "fName");
    list->set(KelAtom("Min Lines"), KelData(10L));
    list->set(KelAtom("Delete Validation Function"), atom("deleteVarify"));
    KelTable* values = onCurrentItem(bound("Deck", "KelEnumT<kelValueTypes>", "fValueType", "KelOVMapEditor"));
    holding(values, { box(0, { onCurrentItem(shown("KelString", "fCurVal")),
                               combo("KelPrimitiveArray<KelString>", "fEnumValue", "KelOVMapEditor") }),
                      box(0, { combo("KelNum<bool>", "fBoolValue", "KelNumericEditor") }),
                      box(0, { onCurrentItem(typeIn("KelNum<long>", "fLongNumericValue")) }),
                      box(0, { onCurrentItem(typeIn("KelNum<double>", "fDoubleNumericValue")) }) });
    holding(content(view, "KelValueWizard", 524, 438, "Value Wizard", "dialogs\\Value Wizard"),
            { box(0, { label("Adding: "), shown("KelString", "fControlName"), label("(s)    For:  "),
                       shown("KelAtomString", "fFieldName"), label("   Of Type:  "),
                       shown("KelAtomString", "fFieldTypeName") }),
              box(0, { checkBox("Add a bank of this control", "fCreateABank"),
                       box(0, { label("Number:"), number, spin }),
                       checkBox("Align bank vertically", "fVerticalBox") }),
              box(0, { pictureButton("addItem", "Add Remove", 0, 0, "Add an Item"),
                       pictureButton("deleteItem", "Add Remove", 1, 1, "Remove Selected") }),
              list,
              box(0, { label("Caption:"), onCurrentItem(bound("Type In", "KelString", "fName", "KelOVMapEditor")) }),
              box(0, { label("Value:"), values }),
              box(0, { shellButton("OK", "okView", true), shellButton("Cancel", "cancelView", false) }) });
}

inline void enumChoiceView(KelTable& view)
{
    KelTable* tags = bound("ListBox", "KelPrimitiveArray<KelString>", "fEnumValue", "KelOVMapEditor");
    tags->set(KelAtom("Element Type"), atom("KelString"));
    tags->set(KelAtom("Is Collection"), KelData(true));
    holding(content(view, "KelValueItem", 0, 0, "Enum Value"),
            { label("Select Enumeration Value:"), tags,
              box(0, { shellButton("OK", "okView", true), shellButton("Cancel", "cancelView", false) }) });
}

} // namespace valwizview

inline std::vector<KelForkClass> valueWizardClasses()
{
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelValueItem",
                        "KelObject",
                        { { "fName", "KelString" },
                          { "fValue", "KelDataObject" },
                          { "fValueType", "KelEnumT<kelValueTypes>" },
                          { "fDoubleNumericValue", "KelNum<double>" },
                          { "fEnumValue", "KelPrimitiveArray<KelString>", false, false, false, { { "Hide When", "!fAllowValChange" } } },
                          { "fBoolValue", "KelNum<bool>" },
                          { "fLongNumericValue", "KelNum<long>" },
                          { "fAllowValChange", "KelNum<bool>" },
                          { "fCurVal", "KelString", false, false, false, { { "Hide When", "fAllowValChange" } } } },
                        {},
                        { { "MFC Enum Value Item Dialog", 0, nullptr, "KelEmbeddedView", {}, {},
                            valwizview::enumChoiceView } } });
    std::vector<KelForkFunction> functions = kelForkPlainFunctions({ "numberChanged", "createBankChanged" });
    functions.emplace_back("addItem", KelForkParameter { "void" }, std::vector<KelForkParameter> {},
                           std::vector<KelForkProperty> { { "Disable When", "!fEnableAdd" },
                                                          { "Hide When", "!fCreateABank" } });
    functions.emplace_back("deleteItem", KelForkParameter { "void" }, std::vector<KelForkParameter> {},
                           std::vector<KelForkProperty> { { "Disable When", "fValueList.fSelectedAt  < 0 || !fEnableDelete" },
                                                          { "Hide When", "!fCreateABank" } });
    functions.emplace_back("deleteVarify", KelForkParameter { "bool" },
                           std::vector<KelForkParameter> { { "KelBaseArray", 1, "array" }, { "long", 0, "index" } });
    classes.push_back({ "KelValueWizard",
                        "KelSubprojectWizard",
                        { { "fControlName", "KelString" },
                          { "fFieldName", "KelAtomString" },
                          { "fFieldTypeName", "KelAtomString" },
                          { "fCreateABank", "KelNum<bool>" },
                          { "fValueList", "KelObjectDataArray", false, false, false, { { "Hide When", "!fCreateABank" } } },
                          { "fCurrentItem", "KelValueItem", false, false, false, {}, true },
                          { "fShowNumberEd", "KelNum<bool>" },
                          { "fNumberOfControls", "KelNum<char>", false, false, false,
                            { { "Hide When", "!fShowNumberEd || !fCreateABank" } } },
                          { "fVerticalBox", "KelNum<bool>", false, false, false, { { "Hide When", "!fCreateABank" } } },
                          { "fEnableAdd", "KelNum<bool>" },
                          { "fEnableDelete", "KelNum<bool>" } },
                        std::move(functions),
                        { { "MFC Value Wizard Dialog", 0, nullptr, "KelEmbeddedView", {}, {},
                            valwizview::valueWizardView } } });
    return classes;
}

} // namespace kel::builderfork
