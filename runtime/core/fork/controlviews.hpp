// The controls of the core's value classes, added to their class tables'
// "Views" by the fork's generator: a check box, a type-in, a spin button, a
// deck, a radio button and a combo box over the numbers, a type-in over
// the string and a wrapper that follows whether it holds text, a label
// over the atom string, a deck and a combo box over
// the enumerations, a function's picture button, and the type-in that
// names the control of every primitive. Each names the views
// library's class that builds it and binds it to the member it shows
// through an object-view mapper ("KelOVMapEditor"), both ways where the
// control edits the value.
#pragma once

#include "atom.hpp"
#include "seq.hpp"
#include "table.hpp"

#include <cstring>
#include <initializer_list>

namespace kel::corefork {

// The mapper's directions ("kelMapType") and initial transfers ("kelInitType").
constexpr int kMapToControl = 1;
constexpr int kMapBoth = 2;
constexpr int kInitFromMember = 1;

struct ControlSide {
    const char* element; // "KelFieldElement" or "KelFunctionElement"
    const char* member;
    const char* memberType; // null: the class the control shows
};

struct ControlBinding {
    const char* mapperClass;
    ControlSide control;
    int mapType;
    // The mapper's "Condition" (a string mapper's test); none when -1.
    long condition { -1 };
};

struct Control {
    const char* name;
    const char* constructor;
    std::initializer_list<ControlBinding> bindings;
};

inline KelTable* controlSide(const ControlSide& side, const char* className)
{
    auto* table = new KelTable(4, false, false);
    table->set(KelAtom("Type Name"), KelData(KelAtom(side.element)));
    table->set(KelAtom("TypeElement Name"), KelData(KelAtom(side.member)));
    table->set(KelAtom("TypeElement Type"), KelData(KelAtom(side.memberType ? side.memberType : className)));
    return table;
}

// The member itself ("this") on the left, the control's member on the right.
inline void describeControl(KelTable& views, const char* className, const Control& control)
{
    KelTable* view = views.getOrCreate(KelAtom(control.name));
    view->set(KelAtom("Constructor"), KelData(KelAtom(control.constructor)));
    KelTable* parent = view->getOrCreate(KelAtom("Parent Descriptor"));
    parent->set(KelAtom("KelInteractorType"), KelData(0));
    parent->set(KelAtom("KelViewType"), KelData(2L));
    parent->set(KelAtom("Interactor Name"), KelData(KelAtom(control.name)));
    parent->set(KelAtom("Editor Name"), KelData(KelAtom("KelOVMapEditor")));
    KelTable* mapper = view->getOrCreate(KelAtom("Local Descriptor"))->getOrCreate(KelAtom("KelObjectViewMapper"));
    mapper->set(KelAtom("Type Name"), KelData(KelAtom("KelObjectViewMapper")));
    mapper->set(KelAtom("Right Side Type Name"), KelData(KelAtom(control.constructor)));
    auto* children = new KelTypedSeq(kelTableType, static_cast<long>(control.bindings.size()), true);
    for (const ControlBinding& binding : control.bindings) {
        auto* child = new KelTable(8, false, false);
        child->set(KelAtom("Type Name"), KelData(KelAtom(binding.mapperClass)));
        child->set(KelAtom("LeftSide"), KelData(controlSide({ "KelFieldElement", "this", nullptr }, className)));
        child->set(KelAtom("RightSide"), KelData(controlSide(binding.control, className)));
        child->set(KelAtom("kelMapType"), KelData(binding.mapType));
        child->set(KelAtom("kelInitType"), KelData(kInitFromMember));
        if (binding.condition >= 0)
            child->set(KelAtom("Condition"), KelData(binding.condition));
        children->pushValue(KelData(child));
    }
    mapper->set(KelAtom("KelMapChildren"), KelData(children));
}

inline const Control kCheckBox { "Check Box", "KelCheckboxView",
                                 { { "KelMapSimpNumToNum", { "KelFieldElement", "fValue", "KelNum<double>" }, kMapBoth } } };
inline const Control kRadio { "Radio", "KelValueButton",
                              { { "KelMapSimpNumToNum", { "KelFieldElement", "fValue", "KelNum<double>" }, kMapBoth } } };
inline const Control kNumberTypeIn { "Type In", "KelStringType",
                                     { { "KelMapNumToStr", { "KelFieldElement", "fString", "KelString" }, kMapBoth } } };
inline const Control kStringTypeIn { "Type In", "KelStringType",
                                     { { "KelMapFieldToField", { "KelFieldElement", "fString", "KelString" }, kMapBoth } } };
inline const Control kSpinButton {
    "Spin Button", "KelSpinButtonCtrl",
    { { "KelMapSimpNumToNum", { "KelFieldElement", "fCurValue", "KelNum<unsigned short>" }, kMapBoth } }
};
// The deck shows the card of the value; its own card changes reach nobody.
inline const Control kDeck { "Deck", "KelDeck",
                             { { "KelMapSimpNumToNum", { "KelFieldElement", "card", "KelNum<short>" }, kMapToControl } } };
// An enumeration's deck shows the card of the value's place among the tags.
inline const Control kEnumerationDeck {
    "Deck", "KelDeck", { { "KelEnumToOffset", { "KelFieldElement", "card", "KelNum<short>" }, kMapToControl } }
};
// The wrapper shows its content while the flag is set.
inline const Control kWrapper {
    "Wrapper", "KelWrapper", { { "KelMapFieldToField", { "KelFunctionElement", "setBooleanVal", "KelNum<bool>" }, kMapToControl } }
};

// A wrapper over a string follows whether the string holds any text
// (the string mapper's condition 1, "String Not Empty").
inline const Control kStringWrapper {
    "Wrapper", "KelWrapper",
    { { "KelMapStringToBoolean", { "KelFunctionElement", "setBooleanVal", "KelNum<bool>" }, kMapToControl, 1 } }
};

// A combo box lists the number's or the enumeration's choices; its
// selection is the value.
inline const Control kNumberComboBox {
    "ComboBox", "KelCombobox", { { "KelMapSimpNumToNum", { "KelFieldElement", "fCurrentSelected", "KelNum<long>" }, kMapBoth } }
};
inline const Control kEnumerationComboBox {
    "ComboBox", "KelCombobox", { { "KelEnumToOffset", { "KelFieldElement", "fCurrentSelected", "KelNum<long>" }, kMapBoth } }
};
// A tab control picks the value by its tabs, in both directions.
inline const Control kTabControl {
    "Tab Control", "KelTabCtrl", { { "KelMapSimpNumToNum", { "KelFieldElement", "fTabNumber", "KelNum<long>" }, kMapBoth } }
};
inline const Control kAtomOutputOnly {
    "Output Only", "KelTextEditorView", { { "KelAtomToStr", { "KelFunctionElement", "setText", "KelString" }, kMapToControl } }
};

// A function's picture button: its press calls the function, as the
// plain button's does.
inline void describeBitmapFunctionButton(KelTable& views)
{
    KelTable* button = views.getOrCreate(KelAtom("Bitmap Function Button"));
    button->set(KelAtom("Constructor"), KelData(KelAtom("KelPictureButton")));
    KelTable* parent = button->getOrCreate(KelAtom("Parent Descriptor"));
    parent->set(KelAtom("KelInteractorType"), KelData(0));
    parent->set(KelAtom("KelViewType"), KelData(2L));
    parent->set(KelAtom("Interactor Name"), KelData(KelAtom("Bitmap Function Button")));
    parent->set(KelAtom("Editor Name"), KelData(KelAtom("KelFunctionEditor")));
    button->getOrCreate(KelAtom("Local Descriptor"));
}

// In a menu: a check entry over a flag, or a radio entry that stands for
// one value of the member ("Value"). An entry takes values only through its
// setValue, and announces a choice through the probes of fValue, the field
// setValue's reader answers; so the mapper binds the member to that
// function both ways.
inline const Control kMenuEntryBinding { nullptr, nullptr,
                                         { { "KelMapSimpNumToNum", { "KelFunctionElement", "setValue", "KelNum<double>" },
                                             kMapBoth } } };

// A picture button that stands for a flag or for one value of the member
// ("Value"): fed and read as a menu entry is.
inline const Control kBitmapToggle { "Bitmap Toggle", "KelBitmapToggle", kMenuEntryBinding.bindings };
inline const Control kBitmapValue { "Bitmap Value", "KelBitmapValue", kMenuEntryBinding.bindings };

inline void describeMenuEntry(KelTable& views, const char* className, const char* name, const char* constructor,
                              const char* menuConstructor)
{
    Control entry = kMenuEntryBinding;
    entry.name = name;
    entry.constructor = constructor;
    describeControl(views, className, entry);
    KelTable* view = views.getOrCreate(KelAtom(name));
    view->set(KelAtom("Menu Constructor"), KelData(KelAtom(menuConstructor)));
    KelTable* parent = view->getOrCreate(KelAtom("Parent Descriptor"));
    parent->set(KelAtom("KelInteractorType"), KelData(1));
    parent->delIfExists(KelAtom("KelViewType"));
    parent->delIfExists(KelAtom("Interactor Name"));
}

inline bool isIntegral(const char* className)
{
    for (const char* name : { "KelNum<bool>", "KelNum<char>", "KelNum<unsigned char>", "KelNum<short>",
                              "KelNum<unsigned short>", "KelNum<int>", "KelNum<unsigned int>", "KelNum<long>",
                              "KelNum<unsigned long>" }) {
        if (std::strcmp(name, className) == 0)
            return true;
    }
    return false;
}

inline bool isReal(const char* className)
{
    return std::strcmp(className, "KelNum<float>") == 0 || std::strcmp(className, "KelNum<double>") == 0;
}

inline bool hasControlViews(const char* className)
{
    for (const char* name : { "KelPrimitive", "KelEnumeration", "KelString", "KelAtomString", "KelFunction" }) {
        if (std::strcmp(name, className) == 0)
            return true;
    }
    return isIntegral(className) || isReal(className);
}

// The controls of `className`, one of the value classes.
inline void describeControlViews(const char* className, KelTable& views)
{
    const bool integral = isIntegral(className);
    const bool real = isReal(className);
    if (integral || real)
        describeControl(views, className, kNumberTypeIn);
    if (integral) {
        for (const Control* control :
             { &kCheckBox, &kSpinButton, &kDeck, &kRadio, &kNumberComboBox, &kBitmapToggle, &kBitmapValue })
            describeControl(views, className, *control);
        describeMenuEntry(views, className, "Menu Check View", "KelCheckMenuView", "KelMenuCheck");
        describeMenuEntry(views, className, "Menu Radio View", "KelMenuRegValue", "KelMenuValue");
    }
    if (integral && std::strcmp(className, "KelNum<bool>") != 0)
        describeControl(views, className, kTabControl);
    if (std::strcmp(className, "KelNum<bool>") == 0)
        describeControl(views, className, kWrapper);
    if (std::strcmp(className, "KelEnumeration") == 0) {
        describeControl(views, className, kEnumerationDeck);
        describeControl(views, className, kEnumerationComboBox);
    }
    if (std::strcmp(className, "KelAtomString") == 0)
        describeControl(views, className, kAtomOutputOnly);
    if (std::strcmp(className, "KelFunction") == 0)
        describeBitmapFunctionButton(views);
    // A generated dialog asks "KelPrimitive" which control a string or a
    // number field gets; the field's own class then builds its "Type In".
    if (std::strcmp(className, "KelPrimitive") == 0)
        describeControl(views, className, kStringTypeIn);
    if (std::strcmp(className, "KelString") == 0) {
        describeControl(views, className, kStringTypeIn);
        describeControl(views, className, kStringWrapper);
    }
}

} // namespace kel::corefork
