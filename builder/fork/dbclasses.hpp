// The class tables of the database layer (builder/database): the listener
// that keeps the schema in step with the project, the database desk and the
// rows of its type resolution, and the form wizard with its pages, the
// conditions of its buttons, its connection to itself and its field-name
// dialog.
#pragma once

#include "conditions.hpp"
#include "conwizclasses.hpp"
#include "forkwriter.hpp"
#include "toolviews.hpp"

#include <deque>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace kel::builderfork {

namespace dbview {

using namespace toolview;
using conditionview::constant;
using conditionview::Operand;
using conwizview::deckOn;

// The class name serves as type, as declarator in the conditions and as the class of two views.
// Keeping it in one constant makes these agree.
inline constexpr const char* kWizard = "KelDBFormWizard";

// Several radios are bound to one field and differ in Value, the number that stands for the
// choice: on fFormType, 0 is Object Only and 1 is Simple Form. The numbers are part of the field's
// meaning, so reordering the buttons must not renumber them.
inline KelTable* radio(const char* field, const char* caption, long value)
{
    KelTable* choice = bound("Radio", "KelNum<unsigned short>", field, "KelNumericEditor");
    choice->set(KelAtom("Caption"), KelData(KelString(caption)));
    choice->set(KelAtom("Value"), KelData(value));
    return choice;
}

// Cells are listed row by row, and the callers pass exactly rows times columns of them: nine for 3
// by 3, six for 3 by 2. A place with nothing in it still needs a cell, or those after it would
// move up.
inline KelTable* grid(short rows, short columns, std::initializer_list<KelTable*> cells)
{
    KelTable* cellsOf = made("Grid", kContainer);
    cellsOf->set(KelAtom("Number Of Rows"), KelData(rows));
    cellsOf->set(KelAtom("Number Of Columns"), KelData(columns));
    holding(cellsOf, cells);
    return cellsOf;
}

// Takes up a place in a grid or a box where no control belongs.
inline KelTable* empty()
{
    return made("Empty View", kDecoration);
}

// Edits the same member as the spin button that the geometry page puts beside it, so both have to
// be given the same field name.
inline KelTable* number(const char* field)
{
    return bound("Type In", "KelNum<unsigned short>", field, "KelNumericEditor");
}

inline KelTable* spin(const char* field)
{
    return bound("Spin Button", "KelNum<unsigned short>", field, "KelNumericEditor");
}

// Unlike the control of this name in conwizview, it takes the data type, since fDBType is a
// KelAtomString and fFieldError a KelString. The two do not clash because this namespace brings in
// single names from conwizview, not all of them.
inline KelTable* outputOnly(const char* dataType, const char* field)
{
    KelTable* text = bound("Output Only", dataType, field, "KelOVMapEditor");
    text->set(KelAtom("Output Only"), KelData(true));
    return text;
}

// A column list: its columns are dragged out of it (moved, as the wizard's
// drag source answers) and picked one at a time.
inline KelTable* columnList(const char* field)
{
    KelTable* list = objectList("ListBox", "KelDBColumn", field, "fName");
    // isDragSource is registered with the wizard's functions below and answers with a bool.
    list->set(KelAtom("Is Drag Source Function"), atom("isDragSource"));
    constexpr long kAllowBoth = 2;
    // The value is an enumeration, not a plain number, so it is built from the type's atom
    // together with the number.
    list->set(KelAtom("KelDragState"),
              KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelDragState")), kAllowBoth)));
    list->set(KelAtom("Selection Type"), KelData(2L));
    return list;
}

// The first page. Selecting a table runs tableSelected and a double click runs incrementWizard,
// both through wizardConnection and not through entries made here.
inline KelTable* tablePage()
{
    return box(1, { label("Choose a table to use with the form"), objectList("ListBox", "KelDBTable", "fDBTables", "fName"),
                    box(0, { label("Class Name:"), bound("Type In", "KelString", "fClassName", "KelOVMapEditor") }) });
}

inline KelTable* fieldsPage()
{
    // The two buttons that add follow the state of fCurrentColumnList and the two that remove
    // follow fUsedColumnList; their conditions come from wizardFunctions.
    KelTable* moves = box(0, { button(">", "addToColumnList"), button(">>", "addAllToColumnList"),
                               button("<", "removeFromColumnList"), button("<<", "removeAllFromColumnList") });
    moves->set(KelAtom("Layout Style"), KelData(1L));
    // Pictures 0 and 1 are the normal arrows, 2 and 3 the same arrows disabled, so the disabled
    // picture lies two after the normal one.
    KelTable* reorder = box(0, { pictureButton("moveUpInList", "Reorder Arrows", 0, 2, nullptr),
                                 pictureButton("moveDownInList", "Reorder Arrows", 1, 3, nullptr) });
    // Read as three rows of three, the grid has the headings on top, the two lists with the
    // buttons between them in the middle, and the reorder arrows in the last cell, below the
    // selected fields they act on.
    return box(1, { label("To add fields to the form, click each one in the"),
                    label("Available Fields list and then click the \">\" button. "),
                    label("To Choose all fields, click the \">>\" button."),
                    grid(3, 3, { label("&Available Fields:          "), empty(), label("&Ordered Selected Fields:"),
                                 columnList("fCurrentColumnList"), moves, columnList("fUsedColumnList"), empty(),
                                 empty(), reorder }) });
}

// Both radios write fFormType, and a change of that field runs layoutTypeChanged through
// wizardConnection.
inline KelTable* formTypePage()
{
    return box(1, { label("Choose type of form to create"),
                    box(1, { box(1, { radio("fFormType", "Object Only", 0),
                                      label("      Creates object representation of table only.") }),
                             box(1, { radio("fFormType", "Simple Form", 1),
                                      label("      Creates simple form for editing columns in the table.") }) }) });
}

// The grid pairs a layout with its settings in a row: Vertical has none, Row/Column has the rows,
// Pixel Based has the width. The radio values 2 and 1 are the same numbers that databaseClasses
// passes to geometryField to grey those settings, so they have to be changed in both places.
inline KelTable* geometryPage()
{
    KelTable* rowFirst = bound("Check Box", "KelNum<bool>", "fRowFirst", "KelNumericEditor");
    rowFirst->set(KelAtom("Caption"), KelData(KelString("Row First")));
    KelTable* rows = box(1, { box(0, { label("Number of Rows:"), number("fNumberOfRows"), spin("fNumberOfRows") }),
                              rowFirst });
    // Left and Top write 0 and 1 into fLabelOrientation, which fits the maximum of 1 set for that
    // field.
    KelTable* labels = box(0, { label("Label Orientation:   "), radio("fLabelOrientation", "Left", 0),
                                radio("fLabelOrientation", "Top", 1) });
    labels->set(KelAtom("Caption"), KelData(KelString("Label Orientation")));
    labels->set(KelAtom("Caption Is Visible"), KelData(true));
    return box(1, { label("Select geometry format for the form to be generated"),
                    grid(3, 2, { radio("fLayoutType", "Vertical", 0), empty(), radio("fLayoutType", "Row/Column", 2), rows,
                                 radio("fLayoutType", "Pixel Based", 1),
                                 box(0, { label("Pixel Width Max: "), number("fPixelWidth"), spin("fPixelWidth") }) }),
                    labels });
}

// The container is kept in a variable because the pages and buttons are made before holding() puts
// them into it.
inline void wizardView(KelTable& view)
{
    KelTable* container = content(view, kWizard, 419, 421, nullptr, "dialogs\\Form Wizard");
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Caption"), KelData(KelString("Form Wizard")));
    // fWizardDeck counts the pages from 0: table, fields, form type, geometry. Code that sets the
    // field depends on this order.
    KelTable* pages = deckOn("KelNum<unsigned short>", "fWizardDeck",
                             { tablePage(), fieldsPage(), formTypePage(), geometryPage() });
    // fFinishDeck 0 shows Next and 1 shows Finish in the same place. The field's maximum of 1
    // matches the two cards.
    KelTable* finish = deckOn("KelNum<unsigned short>", "fFinishDeck",
                              { button("&Next>", "incrementWizard"), shellButton("Finish", "okView", false) });
    // Back and the Next or Finish deck sit in a box of their own, so they stay together between
    // Help and Cancel.
    KelTable* buttons = box(0, { shellButton("Help", "help", false), box(0, { button("<&Back", "decrementWizard"), finish }),
                                 shellButton("Cancel", "cancelView", true) });
    holding(container, { pages, buttons });
}

// A second dialog on the wizard class. It shows fFieldError above the input for fFieldName and
// offers OK without a Cancel button.
inline void fieldNameView(KelTable& view)
{
    KelTable* container = content(view, kWizard, 262, 134, "Change Field Name");
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Caption"), KelData(KelString("Change Field Name")));
    shell->set(KelAtom("X"), KelData(static_cast<short>(469)));
    shell->set(KelAtom("Y"), KelData(static_cast<short>(139)));
    holding(container, { outputOnly("KelString", "fFieldError"),
                         bound("Type In", "KelString", "fFieldName", "KelOVMapEditor"),
                         shellButton("OK", "okView", true) });
}

// Given to the view Wizard Connection as its describing function. The mappings themselves come
// from wizardConnection; this adds the caption.
inline void connectionGroup(KelTable& view)
{
    view.getOrCreate(KelAtom("Parent Descriptor"))
        ->set(KelAtom("Caption"), KelData(KelString("Embedded Connection Group")));
}

// The table list's selection and double click, the column lists' double
// clicks and the form type run the wizard's functions.
inline std::vector<KelForkMapping> wizardConnection()
{
    // Ties a member to a function by name: when the member changes or its signal fires, the
    // function runs. The function has to be registered in wizardFunctions under the same name.
    auto calls = [](const char* member, const char* type, const char* function) {
        return KelForkMapping { "KelMapFieldToField", KelForkSide(member, type), KelForkSide::function(function), 1 };
    };
    // A selection is watched through the value fSelectedAt and a double click through the signal
    // sSuperSelect. Double-clicking a table thus does the same as Next, and double-clicking a
    // column the same as > or <, depending on the list.
    return { calls("fDBTables.fSelectedAt", "KelNum<long>", "tableSelected"),
             calls("fDBTables.sSuperSelect", "KelSignal", "incrementWizard"),
             calls("fCurrentColumnList.sSuperSelect", "KelSignal", "addToColumnList"),
             calls("fUsedColumnList.sSuperSelect", "KelSignal", "removeFromColumnList"),
             calls("fFormType", "KelNum<unsigned short>", "layoutTypeChanged") };
}

// --- the conditions of the buttons

inline Operand member(const char* path, const char* type = "KelNum<long>", const char* declarator = "KelBaseArray")
{
    // The defaults suit the positions of a list, such as fSelectedAt, fInsertedAt and fRemovedAt,
    // which are long values of KelBaseArray. A field of the wizard itself needs its type and
    // kWizard given.
    return { path, type, declarator };
}

// The path is written without parentheses, as in "fUsedColumnList.length", although the infix text
// has length(). The call appears in the postfix text as "(#0" after the operand's number.
inline Operand lengthOf(const char* path, const char* declarator)
{
    return { path, "KelFunction", declarator, false, true };
}

// Fixes the key and the class for the wizard's buttons. The texts are passed on as pointers, so
// they must last as long as the function entry.
inline KelForkFunction disabledWhen(const char* name, const char* infix, const char* postfix,
                                    std::initializer_list<Operand> operands)
{
    return conwizview::conditioned(name, "Disable When", kWizard, infix, postfix, operands);
}

// The buttons' conditions; the postfix is the expression parser's reading
// of the text. A list button waits for a list not emptied since it was
// shown and, for one column, a chosen column.
inline std::vector<KelForkFunction> wizardFunctions()
{
    // The operands keep pointers to the texts: a deque does not move them.
    static std::deque<std::string> texts;
    // The store of texts is static because the entries built below go on pointing into it after
    // this function has returned.
    std::vector<KelForkFunction> functions;
    functions.push_back(disabledWhen("incrementWizard", "!fCanIncrement", "0 ! ",
                                     { member("fCanIncrement", "KelNum<bool>", kWizard) }));
    functions.push_back(disabledWhen("decrementWizard", "!fCanDecrement", "0 ! ",
                                     { member("fCanDecrement", "KelNum<bool>", kWizard) }));
    // A list's length() is its object array's.
    const char* const declarator = "KelObjectDataArray";
    // Each tuple ties a button for one column and a button for all columns to the list they take
    // from, so the same texts are built once for either direction.
    for (const auto& [add, addAll, list] : { std::tuple { "addToColumnList", "addAllToColumnList", "fCurrentColumnList" },
                                             std::tuple { "removeFromColumnList", "removeAllFromColumnList",
                                                          "fUsedColumnList" } }) {
        const std::string l(list);
        // With length 0, fRemovedAt 0 and fInsertedAt -99, 0 > -99 holds and the button is greyed.
        // With both at -99 and fSelectedAt at -3 neither half holds, so it stays usable. With five
        // columns and fSelectedAt -1 the second half holds, since -1 is not -3 and is below 0.
        texts.push_back("((" + l + ".length() == 0 && (" + l + ".fInsertedAt > -99 || " + l +
                        ".fRemovedAt > -99))) || (" + l + ".fSelectedAt != -3 && " + l + ".fSelectedAt < 0)");
        // The pointer is taken from the stored string, directly after it is added; back() means
        // another text after the next push_back.
        const char* one = texts.back().c_str();
        // The first half of the condition above on its own: moving all columns does not need a
        // selected one.
        texts.push_back("(" + l + ".length() == 0 && (" + l + ".fInsertedAt > -99 || " + l + ".fRemovedAt > -99))");
        const char* all = texts.back().c_str();
        texts.push_back(l + ".length");
        const char* length = texts.back().c_str();
        texts.push_back(l + ".fInsertedAt");
        const char* inserted = texts.back().c_str();
        texts.push_back(l + ".fRemovedAt");
        const char* removed = texts.back().c_str();
        texts.push_back(l + ".fSelectedAt");
        const char* selected = texts.back().c_str();
        // The operands are numbered in list order: 0 length, 1 zero, 2 inserted, 3 ninety-nine, 4
        // removed, 5 selected, 6 three. Constants used twice appear once, and -99 is operand 3
        // followed by the minus "-#". So "2 3 -# >" reads fInsertedAt > -99. Reordering the list
        // means renumbering the text.
        functions.push_back(disabledWhen(add, one, "0 (#0 1 == 2 3 -# > 4 3 -# > || && 5 6 -# != 5 1 < && || ",
                                         { lengthOf(length, declarator), constant("0"), member(inserted), constant("99"),
                                           member(removed), member(selected), constant("3") }));
        // Uses the first five operands in the same order, so its postfix text is the opening part
        // of the one above.
        functions.push_back(disabledWhen(addAll, all, "0 (#0 1 == 2 3 -# > 4 3 -# > || && ",
                                         { lengthOf(length, declarator), constant("0"), member(inserted), constant("99"),
                                           member(removed) }));
    }
    // Index 0 is the top of the list: 0 <= 0 greys the button, as does a negative index without a
    // selection. Index 1 can still move up.
    functions.push_back(disabledWhen("moveUpInList", "fUsedColumnList.fSelectedAt <= 0", "0 1 <= ",
                                     { member("fUsedColumnList.fSelectedAt"), constant("0") }));
    // With four columns the last index is 3, and 3 == 4 - 1 greys the button; index 2 leaves it
    // usable. In the postfix text "2 (#0 3 -" calls length() and subtracts the constant 1.
    functions.push_back(disabledWhen(
        "moveDownInList", "fUsedColumnList.fSelectedAt < 0 || fUsedColumnList.fSelectedAt == fUsedColumnList.length()-1",
        "0 1 < 0 2 (#0 3 - == || ",
        { member("fUsedColumnList.fSelectedAt"), constant("0"), lengthOf("fUsedColumnList.length", declarator),
          constant("1") }));
    functions.emplace_back("tableSelected", KelForkParameter { "void" }, std::vector<KelForkParameter> {});
    // Named by columnList as the function that answers for a drag. It takes an argument and
    // returns a bool, so conditioned() could not build it.
    functions.emplace_back("isDragSource", KelForkParameter { "bool" },
                           std::vector<KelForkParameter> { { "KelDragDropData", 5, "dragData" } });
    functions.emplace_back("layoutTypeChanged", KelForkParameter { "void" }, std::vector<KelForkParameter> {});
    return functions;
}

// A field greyed while the geometry is not the one it sets.
inline KelForkField geometryField(const char* name, const char* type, std::vector<KelForkProperty> properties,
                                  const char* layout)
{
    KelForkField field { name, type, false, false, false, std::move(properties) };
    const std::string infix = std::string("fLayoutType != ") + layout;
    // The composed text is captured as a std::string, so the callback owns it and c_str() is valid
    // while condition() runs. layout is captured as a pointer and has to be a literal. For layout
    // "2", fLayoutType 0 gives 0 != 2 and greys the field; 2 leaves it open.
    field.describe = [infix, layout](KelTable& entry) {
        conditionview::condition(entry, "Disable When", kWizard, infix.c_str(), "0 1 != ",
                              { member("fLayoutType", "KelNum<unsigned short>", kWizard), constant(layout) });
    };
    return field;
}

// ==== the desk

// The database commands rest while there is no source to work on, or no
// database for the project.
inline std::vector<KelForkFunction> managerFunctions()
{
    const char* const desk = "KelDBManager";
    // infix and flag are separate arguments that must name the same field: the flag supplies the
    // operand and infix the text of the test.
    auto whileFlagOff = [desk](const char* function, const char* infix, const char* flag) {
        return conwizview::conditioned(function, "Disable When", desk, infix, "0 ! ",
                                       { member(flag, "KelNum<bool>", desk) });
    };
    // Choosing a source hangs on fEnableDatabase and not on fDataSourceValid, so it stays possible
    // while there is no valid source yet. The other two need one.
    return { whileFlagOff("generateSchema", "!fDataSourceValid", "fDataSourceValid"),
             whileFlagOff("invokeFormWizard", "!fDataSourceValid", "fDataSourceValid"),
             whileFlagOff("selectDBSource", "!fEnableDatabase", "fEnableDatabase") };
}

// ==== the type resolution

inline void typeResolutionView(KelTable& view)
{
    KelTable* container = content(view, "KelDBManager", 389, 313, "Type Resolution",
                                  "dialogs\\Legacy Database Type Resolution");
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Caption"), KelData(KelString("Legacy Database Type Resolution")));
    shell->set(KelAtom("Close Window Means"), KelData(1L));
    KelTable* rows = objectList("Object ListBox", "KelDBTypeInfo", "fTypeInfoList", "fDBType");
    // "Row" is the name of the view registered on KelDBTypeInfo as MFC Row, without the prefix.
    // rowView describes it.
    rows->set(KelAtom("Row Dialog Name"), atom("Row"));
    holding(container, { rows, box(0, { empty(), shellButton("OK", "okView", true) }) });
}

inline void rowView(KelTable& view)
{
    KelTable* container = content(view, "KelDBTypeInfo", 392, 74);
    container->set(KelAtom("Layout Style"), KelData(0L));
    // The member is a KelArraySurrogate, whose type does not name its elements, so the entry
    // Element Type has to say that they are KelString.
    KelTable* types = bound("ComboBox", "KelArraySurrogate", "fKelTypes", "KelOVMapEditor");
    types->set(KelAtom("Element Type"), atom("KelString"));
    types->set(KelAtom("Is Collection"), KelData(true));
    holding(container, { outputOnly("KelAtomString", "fDBType"), types });
}

} // namespace dbview

inline std::vector<KelForkClass> databaseClasses()
{
    using namespace dbview;
    // Sets an upper bound alone; the type is unsigned, so values cannot fall below 0.
    auto ranged = [](const char* name, const char* max) {
        return KelForkField { name, "KelNum<unsigned short>", false, false, false, { { "Max Value", max, true } } };
    };
    std::vector<KelForkClass> classes;
    // The columns are the elements of both column lists, which show fName. Values left out of a
    // field's braces take the defaults of KelForkField.
    classes.push_back({ "KelDBColumn", "KelObject", { { "fName", "KelString" }, { "fType", "KelString" } }, {} });
    // Members that the views, mappings and conditions name as text are declared here, so a rename
    // has to follow through all of them. The settings of one layout go through geometryField with
    // its number: "1" for the pixel width, "2" for the rows and Row First.
    classes.push_back({ kWizard,
                        "KelObject",
                        { { "fDBTables", "KelDBTable", false, false, true },
                          { "fCurrentColumnList", "KelDBColumn", false, false, true },
                          { "fUsedColumnList", "KelDBColumn", false, false, true },
                          ranged("fFinishDeck", "1"),
                          ranged("fWizardDeck", "10"),
                          { "fBitmap", "KelBitmap" },
                          ranged("fFormType", "10"),
                          ranged("fLayoutType", "10"),
                          ranged("fLabelOrientation", "1"),
                          { "fCanDecrement", "KelNum<bool>" },
                          { "fCanIncrement", "KelNum<bool>" },
                          geometryField("fPixelWidth", "KelNum<unsigned short>", { { "Max Value", "32767", true } }, "1"),
                          { "fClassName", "KelString" },
                          geometryField("fNumberOfRows", "KelNum<unsigned short>", { { "Max Value", "32767", true } }, "2"),
                          geometryField("fRowFirst", "KelNum<bool>", {}, "2"),
                          { "fFieldName", "KelString" },
                          { "fFieldError", "KelString" },
                          { "fMasterDisable", "KelNum<bool>" } },
                        wizardFunctions(),
                        { { "MFC Wizard View", 0, nullptr, "KelEmbeddedView", {}, {}, wizardView },
                          { "Wizard Connection", 3, kWizard, "KelObjectViewMapper", wizardConnection(), {},
                            connectionGroup },
                          { "MFC Change Field Name", 0, nullptr, "KelEmbeddedView", {}, {}, fieldNameView } } });
    // fName is the text shown in the list of the wizard's first page, and fColumns holds the
    // table's columns.
    classes.push_back({ "KelDBTable",
                        "KelObject",
                        { { "fColumns", "KelDBColumn", false, false, true }, { "fName", "KelString" } },
                        {} });
    // Registered with its base class alone, without fields or functions.
    classes.push_back({ "KelDBListener", "KelProjectListener", {}, {} });
    // The desk holds the form wizard as a member. Its two flags are the ones managerFunctions
    // tests, and fTypeInfoList supplies the rows of the type resolution dialog.
    classes.push_back({ "KelDBManager",
                        "KelObject",
                        { { "fFormWizard", kWizard },
                          { "fDataSourceValid", "KelNum<bool>" },
                          { "fTypeInfoList", "KelDBTypeInfo", false, false, true },
                          { "fEnableDatabase", "KelNum<bool>" } },
                        managerFunctions(),
                        { { "MFC Type Resolution", 0, nullptr, "KelEmbeddedView", {}, {}, typeResolutionView } } });
    // One row of the type resolution: the database type is shown as fixed text, and fKelTypes
    // fills the combo box beside it.
    classes.push_back({ "KelDBTypeInfo",
                        "KelObject",
                        { { "fDBType", "KelAtomString" }, { "fKelTypes", "KelArraySurrogate" } },
                        {},
                        { { "MFC Row", 0, nullptr, "KelEmbeddedView", {}, {}, rowView } } });
    return classes;
}

} // namespace kel::builderfork
