// The default-view generator's class table for the fork's generator: its
// wizard fields, their ranges, and its two-page "Dialog Wizard" ("MFC
// Dialog"), whose controls follow the conditions of the fields they edit.
#pragma once

#include "conditions.hpp"
#include "conwizclasses.hpp"
#include "forkwriter.hpp"
#include "toolviews.hpp"

#include <vector>

namespace kel::builderfork {

namespace viewgenview {

using namespace toolview;
using conwizview::checkBox;
using conwizview::deckOn;

// Conditions keep this pointer in closures that run later, so it must stay static text. It also
// names the class in the table, the view and the operands, which have to agree.
constexpr const char* kGenerator = "KelGenerateDefaultView";

// Radios form a group by sharing a field: each one stands for its own value of it, so values
// within a group must differ.
inline KelTable* choice(const char* field, const char* caption, long value)
{
    KelTable* radio = bound("Radio", "KelNum<int>", field, "KelNumericEditor");
    radio->set(KelAtom("Caption"), KelData(KelString(caption)));
    radio->set(KelAtom("Value"), KelData(value));
    return radio;
}

// Both controls edit one field and neither gets limits here; the range comes from the field's own
// entry in generatorClass, for example 0 to 32000 for vNumRows.
inline KelTable* number(const char* field)
{
    return box(0, { bound("Type In", "KelNum<int>", field, "KelNumericEditor"),
                    bound("Spin Button", "KelNum<int>", field, "KelNumericEditor") });
}

// Changes the given box and returns the same table, so it can wrap a box where it is built.
inline KelTable* titled(KelTable* group, const char* caption)
{
    group->set(KelAtom("Caption"), KelData(KelString(caption)));
    group->set(KelAtom("Caption Is Visible"), KelData(true));
    return group;
}

// The first page: the layout, the labels and the OK and Cancel buttons;
// the second: the members the dialog shows.
inline void dialogWizard(KelTable& view)
{
    KelTable* container = content(view, kGenerator, 360, 300, "Dialog Wizard", "dialogs\\Dialog Wizard");
    // The radios stand in reading order, not value order: 0, 2, 1, each of the last two beside the
    // number it needs. The conditions in generatorClass test for 2 and 1, so renumbering a choice
    // means changing them as well.
    KelTable* layout = titled(box(1, { choice("vGeometryFormat", "Vertical", 0),
                                       choice("vGeometryFormat", "Row/Column", 2),
                                       box(0, { label("Number of Rows/Columns:"), number("vNumRows") }),
                                       checkBox("Row first", "vRowFirst"),
                                       choice("vGeometryFormat", "Pixel Based", 1),
                                       box(0, { label("Pixel Width Max:"), number("vPixelMaxWidth") }) }),
                              "Layout");
    KelTable* labels = titled(box(1, { checkBox("Show Labels", "vShowLabels"), label("Label Orientation:"),
                                       box(0, { choice("vLabelOr", "Left", 0), choice("vLabelOr", "Top", 1) }) }),
                              "Labels");
    KelTable* okCancel
        = titled(box(1, { checkBox("OK-Cancel Buttons", "vIncludeOKCancel"),
                          box(0, { choice("vOKCancelOrientation", "Right", 0),
                                   choice("vOKCancelOrientation", "Bottom", 1) }) }),
                 "Buttons");
    // The list is bound to the whole array, whose elements are atoms; the element type here must
    // match that of fMemberList in generatorClass.
    KelTable* members = bound("ListBox", "KelPrimitiveArray<KelAtomString>", "fMemberList", "KelOVMapEditor");
    members->set(KelAtom("Element Type"), atom("KelAtomString"));
    members->set(KelAtom("Is Collection"), KelData(true));
    // Two separate decks make up the paging: fDeck selects the page and fButtonDeck swaps Next for
    // Finish. Nothing in the view links them, so whatever turns the page has to set both, or the
    // second page could show with the Next button.
    holding(container,
            { deckOn("KelNum<short>", "fDeck", { box(1, { layout, labels, okCancel }),
                                                 box(1, { label("Members Used:"), members }) }),
              box(0, { button("< &Back", "back"),
                       deckOn("KelNum<short>", "fButtonDeck",
                              { button("&Next >", "next"), shellButton("Finish", "okView", true) }),
                       shellButton("Cancel", "cancelView", false) }) });
}

// A field whose views are disabled while `infix` holds; `postfix` and the
// operands as the expression parser writes them.
inline KelForkField disabledWhen(KelForkField field, const char* infix, const char* postfix,
                                 std::vector<conditionview::Operand> operands)
{
    // The operands are copied into the closure, but infix and postfix only as pointers, so both
    // must be static text.
    field.describe = [=](KelTable& entry) {
        conditionview::condition(entry, "Disable When", kGenerator, infix, postfix, operands);
    };
    return field;
}

// A number field with its "Min Value" and, where it has one, its "Max
// Value".
inline KelForkField ranged(KelForkField field, const char* min, const char* max = nullptr)
{
    // Limits are appended, so properties the field already has are kept. The field is taken and
    // returned by value, which lets this call nest inside disabledWhen.
    field.properties.push_back({ "Min Value", min, true });
    if (max)
        field.properties.push_back({ "Max Value", max, true });
    return field;
}

inline KelForkClass generatorClass()
{
    using conditionview::constant;
    // The type given to an operand has to match the field's declaration below: flag for the
    // KelNum<bool> members, whole for the KelNum<int> ones.
    auto flag = [](const char* name) { return conditionview::Operand { name, "KelNum<bool>", kGenerator }; };
    auto whole = [](const char* name) { return conditionview::Operand { name, "KelNum<int>", kGenerator }; };
    KelForkField members { "fMemberList", "KelAtomString" };
    members.isArray = true;
    members.properties = { { "Element Type", "KelAtomString" } };
    std::vector<KelForkFunction> functions = kelForkPlainFunctions({ "next" });
    // Back is disabled on the first page: fButtonDeck 0 makes "0 ! " yield 1, and 1 makes it yield
    // 0. The test reads the button deck, not fDeck, which is one more reason to move the two
    // together.
    functions.push_back(conwizview::conditioned("back", "Disable When", kGenerator, "!fButtonDeck", "0 ! ",
                                                { { "fButtonDeck", "KelNum<short>", kGenerator } }));
    // Each number field is live for one layout only. With vGeometryFormat at 2, "0 1 != " compares
    // 2 with 2 and leaves vNumRows enabled, while vPixelMaxWidth compares 2 with 1 and is
    // disabled; at 0 both are disabled. The two orientation fields likewise follow the check box
    // above them in the dialog.
    return { kGenerator,
             "KelObject",
             { ranged({ "vGeometryFormat", "KelNum<int>" }, "0", "2"),
               disabledWhen(ranged({ "vLabelOr", "KelNum<int>" }, "0", "1"), "!vShowLabels", "0 ! ",
                            { flag("vShowLabels") }),
               disabledWhen(ranged({ "vNumRows", "KelNum<int>" }, "0", "32000"), "vGeometryFormat != 2", "0 1 != ",
                            { whole("vGeometryFormat"), constant("2") }),
               disabledWhen(ranged({ "vPixelMaxWidth", "KelNum<int>" }, "0", "32000"), "vGeometryFormat != 1",
                            "0 1 != ", { whole("vGeometryFormat"), constant("1") }),
               { "vRowFirst", "KelNum<bool>" },
               { "vIncludeOKCancel", "KelNum<bool>" },
               disabledWhen(ranged({ "vOKCancelOrientation", "KelNum<int>" }, "0"), "!vIncludeOKCancel", "0 ! ",
                            { flag("vIncludeOKCancel") }),
               { "vShowLabels", "KelNum<bool>" },
               ranged({ "fDeck", "KelNum<short>" }, "0"),
               ranged({ "fButtonDeck", "KelNum<short>" }, "0"),
               members },
             functions,
             { { "MFC Dialog", 0, nullptr, "KelEmbeddedView", {}, {}, dialogWizard } } };
}

} // namespace viewgenview

} // namespace kel::builderfork
