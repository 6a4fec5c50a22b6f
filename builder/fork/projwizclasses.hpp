// The class tables of the project wizard (builder/wizards/projwiz) and of
// the list of data sources it offers.
#pragma once

#include "conditions.hpp"
#include "forkwriter.hpp"
#include "toolviews.hpp"

#include <vector>

namespace kel::builderfork {

namespace projwizview {

using namespace toolview;

// A text that displays a KelString member and takes no typing. The wizard uses it for the full
// path and the folder; the folder is changed through the Browse button beside it.
inline KelTable* shown(const char* field)
{
    KelTable* text = bound("Output Only", "KelString", field, "KelOVMapEditor");
    text->set(KelAtom("Output Only"), KelData(true));
    // The same bounds as the project name's field in projectWizardView, 15 to 300 characters.
    text->set(KelAtom("Min Chars"), KelData(15L));
    text->set(KelAtom("Max Chars"), KelData(300L));
    return text;
}

// The member must be declared KelNum<bool> in the class table, since the control is bound to it by
// name and type. An ampersand in the caption marks the letter that works with Alt.
inline KelTable* checkBox(const char* caption, const char* field)
{
    KelTable* check = bound("Check Box", "KelNum<bool>", field, "KelNumericEditor");
    check->set(KelAtom("Caption"), KelData(KelString(caption)));
    return check;
}

// The radios share one member, fProjectType, and differ in their value: choosing "DLL Project"
// stores 1, "EXE Project" 0. A third choice would also need a higher maximum in
// projectWizardClasses, where either() limits the field to 0 and 1.
inline KelTable* radio(const char* caption, long value)
{
    KelTable* choice = bound("Radio", "KelNum<int>", "fProjectType", "KelNumericEditor");
    choice->set(KelAtom("Caption"), KelData(KelString(caption)));
    choice->set(KelAtom("Value"), KelData(value));
    return choice;
}

// Frames the children under a caption. The caption's text and its visibility are separate entries,
// and both are set here.
inline KelTable* group(const char* caption, std::initializer_list<KelTable*> children)
{
    KelTable* framed = box(1, children);
    framed->set(KelAtom("Caption"), KelData(KelString(caption)));
    framed->set(KelAtom("Caption Is Visible"), KelData(true));
    return framed;
}

// With `okNeedsName`, OK stands in a wrapper on the project name: it can
// be pressed only once a name is typed.
inline KelTable* buttons(bool okNeedsName)
{
    KelTable* ok = shellButton("OK", "okView", true);
    if (okNeedsName) {
        KelTable* wrapper = bound("Wrapper", "KelString", "fName", "KelOVMapEditor");
        wrapper->set(KelAtom("Value"), KelData(true));
        // OK becomes the wrapper's child, and `ok` then points to the wrapper, so the row below
        // takes the pair as one control. Adding the bare button as well would put it under two
        // parents.
        holding(wrapper, { ok });
        ok = wrapper;
    }
    return box(0, { ok, shellButton("Cancel", "cancelView", false), shellButton("Help", "help", false) });
}

// The data sources' choice, in the list's own dialog and in the wizard's.
inline void holdDrivers(KelTable* parent)
{
    // The controls name members of KelDBDrivers, so the parent has to be a control or content
    // bound to that class. Both callers see to that: driversDialog binds fDBDrivers, and
    // driversView makes its content for the class itself.
    KelTable* sources = objectList("ComboBox", "KelDataSource", "fDataSources", "fName");
    holding(parent, { box(0, { label("Datasource:"), sources }), checkBox("Is Legacy", "fIsLegacy") });
}

// The wizard's list of data sources as the list's own dialog ("MFC
// Dialog"), made under that dialog's name with its controls in place.
inline KelTable* driversDialog()
{
    // Each call builds a new set of controls, so the wizard's view and the Select Source view do
    // not share tables. The member fDBDrivers carries the "Hide When" condition set in
    // projectWizardClasses.
    KelTable* drivers = bound("Dialog", "KelDBDrivers", "fDBDrivers", "KelContainerEditor");
    drivers->set(KelAtom("Layout Style"), KelData(1L));
    holdDrivers(drivers);
    return drivers;
}

// The dialog of a new project. Its controls reach the wizard through member and function names
// given as strings, so a member renamed in projectWizardClasses must be renamed here too; the C++
// compiler does not notice a mismatch.
inline void projectWizardView(KelTable& view)
{
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Modality State"), KelData(short(2)));
    KelTable* name = bound("Type In", "KelString", "fName", "KelOVMapEditor");
    // Stores the name in fName at each keystroke. The wrapper around OK is bound to the same
    // member, so the button can follow the typing without waiting for the field to lose the focus.
    name->set(KelAtom("Set On Every Key"), KelData(true));
    name->set(KelAtom("Min Chars"), KelData(15L));
    name->set(KelAtom("Max Chars"), KelData(300L));
    holding(content(view, "KelProjectWizard", 0, 0, "New Project Wizard", "dialogs\\New Project Wizard"),
            { group("Save Project To:",
                    { box(0, { label("&Name:"), name }), box(0, { label("Path:"), shown("fFullPath") }),
                      box(0, { label("&Folder:"), shown("fLocation"), button("&Browse", "assignProjectFolder") }) }),
              checkBox("&Create directory path using project name", "fCreateNameDir"),
              checkBox("&Database", "fDatabase"),
              group("Project Type", { radio("&EXE Project", 0), radio("&DLL Project", 1) }),
              driversDialog(), buttons(true) });
}

// The choice of a data source without the rest of the wizard. The wrapper around the drivers and
// the "Clear" box are bound to the same flag, fClearDatabase. The dialog has no name field, so OK
// is built without its wrapper.
inline void setDataSourceView(KelTable& view)
{
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Modality State"), KelData(short(2)));
    KelTable* wrapper = bound("Wrapper", "KelNum<bool>", "fClearDatabase", "KelOVMapEditor");
    holding(wrapper, { driversDialog() });
    holding(content(view, "KelProjectWizard", 0, 0, "Select Source", "dialogs\\Select Source"),
            { wrapper, checkBox("Clear", "fClearDatabase"), buttons(false) });
}

// Puts the controls straight into the content, without the Dialog of driversDialog: here the
// object shown is the KelDBDrivers itself, not a wizard that holds one.
inline void driversView(KelTable& view)
{
    holdDrivers(content(view, "KelDBDrivers", 0, 0));
}

} // namespace projwizview

// A field of the wizard whose views follow the negation of a flag of the
// wizard: disabled or hidden while `flag` is false.
inline KelForkField conditioned(KelForkField field, const char* key, const char* infix, const char* flag)
{
    // The lambda runs later, when the field's entry is described, and copies just the pointers
    // `key`, `infix` and `flag`. The strings must therefore outlive this call, as the literals
    // passed below do. "0 ! " is the condition in postfix form: operand 0, the first flag of the
    // list, then the negation. `infix` says the same in readable form, so the two and `flag` have
    // to change together.
    field.describe = [=](KelTable& entry) {
        conditionview::condition(entry, key, "KelProjectWizard", infix, "0 ! ",
                                 { { flag, "KelNum<bool>", "KelProjectWizard" } });
    };
    return field;
}

// Describes the data source list first, then the wizard that holds one in fDBDrivers. The view
// functions are stored as pointers and run when the views are described.
inline std::vector<KelForkClass> projectWizardClasses()
{
    const KelForkView group { "Connection Group", 3, nullptr, "KelObjectViewMapper" };
    // A choice of two: the lowest and the highest value.
    auto either = [](const char* name) {
        return KelForkField { name, "KelNum<int>", false, false, false, { { "Min Value", "0", true }, { "Max Value", "1", true } } };
    };
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelDBDrivers",
                        "KelObject",
                        { { "fDataSources", "KelDataSource", false, false, true, { { "Element Type", "KelDataSource" } } },
                          { "fCurrentDataSource", "KelDataSource", false, false, false, {}, true },
                          { "fIsLegacy", "KelNum<bool>" } },
                        { KelForkFunction("dataSourceSelected", KelForkParameter { "void" },
                                          { { "KelNum<long>", 5, "index" } }) },
                        { { "MFC Dialog", 0, nullptr, "KelEmbeddedView", {}, {}, projwizview::driversView }, group },
                        {},
                        {},
                        {},
                        { { "Header File", "INCLUDE\\projwiz" } } });
    std::vector<KelForkFunction> functions;
    // The Browse button of the wizard's dialog names this function. Its argument `file` is filled
    // in by the directory browser; the properties name the functions that prepare and check it.
    // Both are added just below, take the same KelFileInfo and return bool, and their names must
    // match these strings.
    functions.emplace_back("assignProjectFolder", KelForkParameter { "void" },
                           std::vector<KelForkParameter> { { "KelFileInfo", 5, "file" } },
                           std::vector<KelForkProperty> { { "init func", "filesInit" },
                                                          { "validate func", "fileValidate" },
                                                          { "Dialog Name", "Standard Directory Browser" },
                                                          { "Caption", "Find Project Folder" },
                                                          { "Modality State", "2" } });
    functions.emplace_back("filesInit", KelForkParameter { "bool" },
                           std::vector<KelForkParameter> { { "KelFileInfo", 5, "file" } });
    functions.emplace_back("fileValidate", KelForkParameter { "bool" },
                           std::vector<KelForkParameter> { { "KelFileInfo", 5, "file" }, { "KelDialog", 5, "dialog" } });
    // kelForkPlainFunctions returns a temporary list that lives until the loop ends, so its
    // entries can be moved out.
    for (KelForkFunction& plain : kelForkPlainFunctions({ "nameChanged", "createNameChanged" }))
        functions.push_back(std::move(plain));
    // The two conditions form a chain. With fDBDriversExist false, the Database box is disabled;
    // with fDatabase false, the drivers' dialog is hidden. With both true, the box can be used and
    // the data sources are shown. `functions` is moved into the class and must not be read
    // afterwards.
    classes.push_back({ "KelProjectWizard",
                        "KelTemplateWizard",
                        { { "fProjectFileInfo", "KelFileInfo" },
                          { "fName", "KelString" },
                          { "fLocation", "KelString" },
                          { "fFullPath", "KelString" },
                          { "fCreateNameDir", "KelNum<bool>" },
                          either("fDefaultLayout"),
                          either("fProjectType"),
                          conditioned({ "fDatabase", "KelNum<bool>" }, "Disable When", "!fDBDriversExist",
                                      "fDBDriversExist"),
                          { "fDBDriversExist", "KelNum<bool>" },
                          conditioned({ "fDBDrivers", "KelDBDrivers" }, "Hide When", "!fDatabase", "fDatabase"),
                          { "fClearDatabase", "KelNum<bool>" } },
                        std::move(functions),
                        { { "MFC Project Wizard Dialog", 0, nullptr, "KelEmbeddedView", {}, {},
                            projwizview::projectWizardView },
                          group,
                          { "MFC SetDataSource View", 0, nullptr, "KelEmbeddedView", {}, {},
                            projwizview::setDataSourceView } },
                        {},
                        {},
                        {},
                        { { "Header File", "INCLUDE\\projwiz" } } });
    return classes;
}

} // namespace kel::builderfork
