// The class table of the class wizard (builder/wizards/classwiz): its
// choices, the functions its connection group calls as they change, and
// its two dialogs, the view choice and the member choice for a template
// without a fitting view.
#pragma once

#include "conwizclasses.hpp"
#include "forkwriter.hpp"
#include "toolviews.hpp"

#include <initializer_list>
#include <vector>

namespace kel::builderfork {

namespace classwizview {

using namespace toolview;
using conwizview::deckOn;
using conwizview::sized;

// Describes the class wizard as one class entry with its fields, functions and three views.
// classWizardClasses hands viewChoice, memberChoice and connectionGroup over inside the entry, and
// each fills the view table it receives. The small builders make single controls and groups, which
// the two dialogs nest in boxes and decks. Controls and mappings refer to fields and functions by
// name in plain strings, so a renamed field has to be changed in the class entry and in the views
// alike.
inline KelTable* titled(KelTable* group, const char* caption)
{
    group->set(KelAtom("Caption"), KelData(KelString(caption)));
    group->set(KelAtom("Caption Is Visible"), KelData(true));
    return group;
}

// The control is bound to an array of strings, while the class entry declares the field as
// KelString through its strings helper. The selection inside that array, fSelectedAt, is the
// source of the list mappings in connectionGroupMappings.
inline KelTable* names(const char* field)
{
    KelTable* list = bound("ComboBox", "KelPrimitiveArray<KelString>", field, "KelOVMapEditor");
    list->set(KelAtom("Element Type"), atom("KelString"));
    list->set(KelAtom("Is Collection"), KelData(true));
    return list;
}

// Radio buttons bound to the same field form one choice and are told apart by Value: over
// fIsBitmapButton, "Text" has 0 and "Bitmap" has 1. The value is stored as a long whatever
// dataType says.
inline KelTable* radio(const char* dataType, const char* field, const char* caption, long value)
{
    KelTable* choice = bound("Radio", dataType, field, "KelNumericEditor");
    choice->set(KelAtom("Caption"), KelData(KelString(caption)));
    choice->set(KelAtom("Value"), KelData(value));
    return choice;
}

// No Value is set, unlike for a radio button: the bool field itself is the state of the box.
inline KelTable* checkBox(const char* caption, const char* field)
{
    KelTable* check = bound("Check Box", "KelNum<bool>", field, "KelNumericEditor");
    check->set(KelAtom("Caption"), KelData(KelString(caption)));
    return check;
}

// Enables the view (condition 0) while the flag equals `value`.
inline KelTable* wrapper(const char* dataType, const char* field, long condition, long value, KelTable* child)
{
    KelTable* wrapped = bound("Wrapper", dataType, field, "KelOVMapEditor");
    wrapped->set(KelAtom("Condition"), KelData(condition));
    wrapped->set(KelAtom("Value"), KelData(value));
    holding(wrapped, { child });
    return wrapped;
}

// The button's look: the bitmap is no choice for a menu.
inline KelTable* buttonType()
{
    // "Text" is open to dialogs and menus alike. "Bitmap" is wrapped with condition 0 and value 0
    // over fIsMenuview: while the flag is 0 the two are equal and the button is enabled, and once
    // it is 1 they differ and the button is disabled.
    return titled(box(1, { radio("KelNum<bool>", "fIsBitmapButton", "Text", 0),
                           wrapper("KelNum<bool>", "fIsMenuview", 0, 0,
                                   radio("KelNum<bool>", "fIsBitmapButton", "Bitmap", 1)) }),
                  "Button Type");
}

// Called anew for each place the group appears, which is the second card of the fComponentTypeDeck
// deck in both dialogs.
inline KelTable* callbacks()
{
    return titled(box(1, { checkBox("Generate Init Function", "fGenerateInitFunction"),
                           checkBox("Generate Validate Function", "fGenerateValidateFunction"),
                           checkBox("Generate Terminate Function", "fGenerateTerminateFunction") }),
                  "Callback Functions");
}

inline KelTable* buttons()
{
    return box(0, { shellButton("OK", "okView", true), shellButton("Cancel", "cancelView", false),
                    shellButton("Help", "help", false) });
}

// Two numbers drive this dialog. fViewTypeDeck picks the list of dialogs or of menus;
// fComponentTypeDeck is bound to the tab control and to the deck of cards, which keeps the open
// tab and the shown card together.
inline void viewChoice(KelTable& view)
{
    KelTable* container = content(view, "KelClassWizard", 347, 337, "Field Dialog Wizard Default",
                                  "dialogs\\Dialog Control Wizard");
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Caption"), KelData(KelString("Dialog Control Wizard")));
    // The cast makes the stored value a short; a plain 0 would be an int.
    shell->set(KelAtom("Modality State"), KelData(short(0)));
    KelTable* lists = deckOn("KelNum<unsigned short>", "fViewTypeDeck",
                             { titled(box(1, { sized(names("fViewNames"), 5, 10, 20, 100) }), "Dialog"),
                               titled(box(1, { sized(names("fMenuNames"), 10, 100, 20, 300) }), "Menu") });
    KelTable* tabs = bound("Tab Control", "KelNum<short>", "fComponentTypeDeck", "KelOVMapEditor");
    auto* captions = new KelTypedSeq(kelStringType, 3, true);
    // The captions must stand in the order of the cards below, since both go by the same number: 1
    // is "Function Button" and shows the card with the button type and the callbacks.
    for (const char* caption : { "Object Button", "Function Button", "Embedded Dialog" })
        captions->pushValue(KelData(KelString(caption)));
    tabs->set(KelAtom("Tabs"), KelData(captions));
    KelTable* message = sized(bound("Output Only", "KelString", "fMessageString", "KelOVMapEditor"), 1, 10, 15, 100);
    message->set(KelAtom("Output Only"), KelData(true));
    // The third card, value 2, holds a deck of its own on fViewTypeDeck, so its label follows the
    // list shown above without a further field. Its check box is hidden for menus through the
    // "Hide When" of fAddEmbeddedAsVirtual.
    KelTable* cards = deckOn(
        "KelNum<short>", "fComponentTypeDeck",
        { titled(box(1, { buttonType() }), "Button Popup For Object:"),
          titled(box(1, { buttonType(), callbacks() }), "Popup Button For Function Argument Object:"),
          box(1, { deckOn("KelNum<unsigned short>", "fViewTypeDeck",
                          { label("Dialog is embedded"), label("Menu is embedded") }),
                   message, checkBox("Add Embedded Dialog As Virtual", "fAddEmbeddedAsVirtual") }) });
    holding(container, { lists, tabs, cards, buttons() });
}

inline void memberChoice(KelTable& view)
{
    KelTable* container = content(view, "KelClassWizard", 486, 311, "Field Dialog Wizard Member");
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Caption"), KelData(KelString("Dialog Control Wizard")));
    shell->set(KelAtom("Shell Border Type"), KelData(3L));
    shell->set(KelAtom("Minimize Button Is Visible"), KelData(false));
    shell->set(KelAtom("Maximize Button Is Visible"), KelData(false));
    KelTable* explanation = sized(
        label("No suitable views for  the selected dialog were found from this class template.  However, a member "
              "will be added to the selected class.  You must choose between an object field of the templates' "
              "class type or a member function with an object argument."),
        10, 10, 28, 28);
    // The numbers agree with the cards of viewChoice, 0 for an object and 1 for a function
    // argument, so fComponentTypeDeck means the same in both dialogs. Value 2, the embedded
    // dialog, is not offered here.
    KelTable* kind = titled(box(1, { radio("KelNum<short>", "fComponentTypeDeck", "Object Field Member", 0),
                                     radio("KelNum<short>", "fComponentTypeDeck", "Object Function Argument", 1) }),
                            "Member Type");
    // The callbacks show for a function argument only. The views library
    // wraps only flags, so a deck stands for the wrapper: its second card.
    holding(container,
            { explanation, kind, deckOn("KelNum<short>", "fComponentTypeDeck", { box(1, {}), callbacks() }), buttons() });
}

// Sets captions and nothing else; what the group does lies in the mappings that stand beside it in
// the class entry.
inline void connectionGroup(KelTable& view)
{
    view.getOrCreate(KelAtom("Parent Descriptor"))
        ->set(KelAtom("Caption"), KelData(KelString("Embedded Connection Group")));
    view.getOrCreate(KelAtom("Shell Descriptor"))
        ->set(KelAtom("Caption"), KelData(KelString("KelClassWizard - Connection Group")));
}

// The list selections and the kind of view keep the choice current.
inline std::vector<KelForkMapping> connectionGroupMappings()
{
    // The two list selections differ just in the member path and the function. Functions mapped
    // this way take one long, the index; viewTypeChanged takes no argument and has the
    // field-to-field form below.
    auto calls = [](const char* member, const char* function) {
        return KelForkMapping { "KelMapMultiArgFunction", KelForkSide::members({ member }),
                                KelForkSide::function(function), 1, { 0 }, 0, { 0 } };
    };
    return { calls("fViewNames.fSelectedAt", "viewSelected"),
             { "KelMapFieldToField", KelForkSide("fComponentTypeDeck", "KelNum<short>"),
               KelForkSide::function("viewTypeChanged"), 1 },
             calls("fMenuNames.fSelectedAt", "menuSelected") };
}

} // namespace classwizview

inline std::vector<KelForkClass> classWizardClasses()
{
    using namespace classwizview;
    // Properties go into one list and the ID into another, so a field given no properties still
    // gets its ID.
    auto field = [](const char* name, const char* type, const char* id, std::vector<KelForkProperty> properties = {}) {
        return KelForkField { name, type, false, false, false, std::move(properties), false, { { "ID", id, true } } };
    };
    auto strings = [](const char* name, const char* id) {
        // Apart from the fixed type, this differs from field in the fifth value, true here; it is
        // used for the two fields the dialogs show as lists.
        return KelForkField { name, "KelString", false, false, true, {}, false, { { "ID", id, true } } };
    };
    std::vector<KelForkFunction> functions;
    const std::vector<KelForkParameter> index { { "long", 0, "index" } };
    functions.emplace_back("viewSelected", KelForkParameter { "void" }, index);
    // The empty list is spelled with its type because emplace_back deduces its argument types, and
    // a bare {} has none.
    functions.emplace_back("viewTypeChanged", KelForkParameter { "void" }, std::vector<KelForkParameter> {});
    functions.emplace_back("menuSelected", KelForkParameter { "void" }, index);
    std::vector<KelForkClass> classes;
    // functions is moved into the entry, so it must be complete before this statement and not be
    // read after it. The two dialogs are based on KelEmbeddedView and bring no mappings; the
    // connection group is based on KelObjectViewMapper and does.
    classes.push_back({ "KelClassWizard",
                        "KelSubprojectWizard",
                        { strings("fViewNames", "21779"),
                          field("fIsBitmapButton", "KelNum<bool>", "21780"),
                          field("fGenerateTerminateFunction", "KelNum<bool>", "21781"),
                          field("fGenerateValidateFunction", "KelNum<bool>", "21782"),
                          field("fGenerateInitFunction", "KelNum<bool>", "21783"),
                          field("fViewValue", "KelString", "21784"),
                          field("fComponentTypeDeck", "KelNum<short>", "21785", { { "Min Value", "0", true } }),
                          field("fButtonBitmaps", "KelImageList", "21786"),
                          field("fButtonCaption", "KelString", "21787"),
                          field("fMessageString", "KelString", "21788"),
                          field("fIsMenuview", "KelNum<bool>", "21789"),
                          strings("fMenuNames", "21790"),
                          field("fViewTypeDeck", "KelNum<unsigned short>", "21791"),
                          field("fAddEmbeddedAsVirtual", "KelNum<bool>", "13527", { { "Hide When", "fIsMenuview" } }) },
                        std::move(functions),
                        { { "MFC Field Dialog Wizard Default", 0, nullptr, "KelEmbeddedView", {}, {}, viewChoice },
                          { "Connection Group", 3, "KelClassWizard", "KelObjectViewMapper", connectionGroupMappings(), {},
                            connectionGroup },
                          { "MFC Field Dialog Wizard Member", 0, nullptr, "KelEmbeddedView", {}, {}, memberChoice } },
                        {},
                        {},
                        {},
                        { { "ID", "10", true }, { "Header File", "INCLUDE\\classwiz" } } });
    return classes;
}

} // namespace kel::builderfork
