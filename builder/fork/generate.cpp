// Writes the builder library's resource scripts: the base table of its fork
// ("KEL_KEL_BUILDER_RESOURCE_FORK", basetable.cpp) and one class table for
// every class and enumeration that the library registers, each named by the
// upper-cased class name; and, beside it, the library's pictures with the
// script that names them (pictures.cpp). The classes are listed, and so take
// their indexes in the module, in the order of their names compared without
// regard to case. Run at build time; its arguments are the two scripts'
// paths.
#include "basetable.hpp"
#include "designclasses.hpp"
#include "elementviews.hpp"
#include "forkwriter.hpp"
#include "frameviews.hpp"
#include "menuviews.hpp"
#include "pictures.hpp"
#include "optionviews.hpp"
#include "pickclasses.hpp"
#include "propclasses.hpp"
#include "resclasses.hpp"
#include "toolviews.hpp"
#include "windowclasses.hpp"
#include "styleclasses.hpp"
#include "wizardclasses.hpp"
#include "activexclasses.hpp"
#include "valwizclasses.hpp"
#include "classwizclasses.hpp"
#include "conwizclasses.hpp"
#include "memberclasses.hpp"
#include "psheetclasses.hpp"
#include "convdlgviews.hpp"
#include "projwizclasses.hpp"
#include "galleditview.hpp"
#include "galldrawclasses.hpp"
#include "newdlgclasses.hpp"
#include "pathchooserclasses.hpp"
#include "dbclasses.hpp"
#include "headers.hpp"

#include <seq.hpp>
#include <table.hpp>

#include <algorithm>
#include <functional>
#include <cstring>
#include <iostream>
#include <string>
#include <strings.h>

namespace {

namespace conwiz = kel::builderfork::conwizview;

// The views the connection elements describe of themselves: a detail frame
// that holds the class's connection tree, the tree on its own, and the Java
// connection's group, which tells the connection of every change of its
// mapper list.
void describeDetailView(KelTable& view)
{
    // The name set here is the one that KelConnectionEl's entry in classes() gives this view,
    // while the frame and the shell below go by "Detail View" without the prefix. The two
    // spellings are kept apart on purpose of the tables: change the outer one here and the entry
    // in classes() has to change with it.
    view.set(KelAtom("Interactor Name"), KelData(KelAtom("MFC Detail View")));
    // getOrCreate hands back the nested table that already sits under this key in the view, or
    // makes one there. It is therefore filled in place and never set back into the view, and a
    // second call with the same key goes on with the same table.
    KelTable* frame = view.getOrCreate(KelAtom("Parent Descriptor"));
    frame->set(KelAtom("Interactor Name"), KelData(KelAtom("Detail View")));
    frame->set(KelAtom("Caption"), KelData(KelString("Detail View")));
    auto* children = new KelTypedSeq(kelTableType, 1, true);
    // The class's own tree control, found by its name and the class.
    auto* tree = new KelTable;
    // The child holds no layout of its own. It refers to the view "Connection Tree Control" of the
    // class KelConnectionEl, which describeConnectionTree fills and classes() lists beside the
    // detail view. The name and the data type must keep matching that entry, or the frame refers
    // to a tree the class does not have.
    tree->set(KelAtom("KelViewType"), KelData(2L));
    tree->set(KelAtom("Interactor Name"), KelData(KelAtom("Connection Tree Control")));
    tree->set(KelAtom("Data Type"), KelData(KelAtom("KelConnectionEl")));
    children->pushValue(KelData(tree));
    frame->set(KelAtom("View Children"), KelData(children));
    // The shell repeats the frame's name and caption, so a new caption for this view has to be
    // written in both tables.
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Interactor Name"), KelData(KelAtom("Detail View")));
    shell->set(KelAtom("Caption"), KelData(KelString("Detail View")));
}

// Fills the tree that the detail frame refers to by name. It writes only the parent descriptor:
// there are no view children, since the tree is a single control, and no shell descriptor, in
// contrast to the detail, group and row views of this group of functions.
void describeConnectionTree(KelTable& view)
{
    view.set(KelAtom("Interactor Name"), KelData(KelAtom("Connection Tree Control")));
    KelTable* tree = view.getOrCreate(KelAtom("Parent Descriptor"));
    tree->set(KelAtom("Interactor Name"), KelData(KelAtom("Connection Tree Control")));
    tree->set(KelAtom("Caption"), KelData(KelString("Connection Tree Control")));
}

// The class name is a template argument, so that each class gets a function of its own with the
// plain signature void(KelTable&), the same as the other describe functions have. It can then be
// named directly in a view's entry, with no captured state. The argument must be a character array
// with static storage, as a string literal is not allowed there.
template <const char* ClassName>
void describeConnectionGroup(KelTable& view)
{
    // The view filled here is also a mapper: its entry in classes() has the kind
    // KelObjectViewMapper and carries the mapping from the removed, inserted and remove-all
    // members of fMembers to controlConnectionGroupChanged. This function adds only the
    // descriptors to that view, under the same name "Connection Group" that the entry uses.
    view.set(KelAtom("Interactor Name"), KelData(KelAtom("Connection Group")));
    KelTable* group = view.getOrCreate(KelAtom("Parent Descriptor"));
    group->set(KelAtom("Interactor Name"), KelData(KelAtom("Connection Group")));
    group->set(KelAtom("Caption"), KelData(KelString("Embedded Connection Group")));
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    // For kJavaControlConnection the caption becomes "KelJavaControlConnection - Connection
    // Group". The joined std::string is a temporary that lives to the end of this statement, so
    // the pointer from c_str() is still valid while the KelString is built from it.
    shell->set(KelAtom("Caption"), KelData(KelString((std::string(ClassName) + " - Connection Group").c_str())));
}

// A named array, because describeConnectionGroup takes the name as a template argument and a
// literal cannot be one. The text has to stay equal to the class name of the entry in classes()
// that uses it, since nothing ties the two together at compile time.
constexpr char kJavaControlConnection[] = "KelJavaControlConnection";

// A mapper's row: its name, shown only, in a frame of its own.
void describeRowView(KelTable& view)
{
    // As with the detail view, the prefixed name belongs to the view's entry, here the one of
    // KelMapperDescriptor in classes(), and the shorter "Row View" to the descriptors inside it.
    view.set(KelAtom("Interactor Name"), KelData(KelAtom("MFC Row View")));
    KelTable* row = view.getOrCreate(KelAtom("Parent Descriptor"));
    row->set(KelAtom("Interactor Name"), KelData(KelAtom("Row View")));
    row->set(KelAtom("Caption"), KelData(KelString("Row View")));
    // The row is laid out over a KelMapperDescriptor, and the field name given to its child below
    // is looked for in that class. Renaming fName in the class's entry in classes() therefore
    // means renaming it here as well.
    row->set(KelAtom("Data Type"), KelData(KelAtom("KelMapperDescriptor")));
    row->set(KelAtom("Editor Name"), KelData(KelAtom("KelContainerEditor")));
    row->set(KelAtom("Layout Style"), KelData(0L));
    row->set(KelAtom("Show Grid"), KelData(false));
    auto* children = new KelTypedSeq(kelTableType, 1, true);
    auto* name = new KelTable;
    // A control on the field: the string's own output-only text.
    name->set(KelAtom("KelViewType"), KelData(2L));
    // The child takes the view "Output Only" of KelString, not one of the mapper descriptor: the
    // data type names the class whose view is used, and the field name says which member of the
    // row's object it shows.
    name->set(KelAtom("Interactor Name"), KelData(KelAtom("Output Only")));
    name->set(KelAtom("Output Only"), KelData(true));
    name->set(KelAtom("Data Type"), KelData(KelAtom("KelString")));
    name->set(KelAtom("Field Name"), KelData(KelAtom("fName")));
    name->set(KelAtom("Editor Name"), KelData(KelAtom("KelOVMapEditor")));
    // Lines and characters each get a least, a greatest and a wished-for size, and the wished-for
    // one lies between the other two: 1, 4 and 100 lines, and 0, 5 and 300 characters. Keep that
    // order when changing one of them.
    name->set(KelAtom("Min Lines"), KelData(1L));
    name->set(KelAtom("Max Lines"), KelData(100L));
    name->set(KelAtom("Desired Lines"), KelData(4L));
    name->set(KelAtom("Min Chars"), KelData(0L));
    name->set(KelAtom("Max Chars"), KelData(300L));
    name->set(KelAtom("Desired Chars"), KelData(5L));
    children->pushValue(KelData(name));
    row->set(KelAtom("View Children"), KelData(children));
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Interactor Name"), KelData(KelAtom("Row View")));
    shell->set(KelAtom("Caption"), KelData(KelString("Row View")));
    shell->set(KelAtom("Modality State"), KelData(2));
    // The row's shell is given a fixed place and size, which the shells of the detail view and of
    // the connection group leave out.
    shell->set(KelAtom("X"), KelData(421L));
    shell->set(KelAtom("Y"), KelData(143L));
    shell->set(KelAtom("Width"), KelData(155L));
    shell->set(KelAtom("Height"), KelData(58L));
}

// The enumerations, their enumerators numbered by position. The element
// numbers are those of the builder's own project.
std::vector<KelForkClass> enumerations()
{
    // Builds the KelForkClass of one enumeration, with no fields and no functions. The header goes
    // into the enumeration part beside the element number, not into the attributes. main tells
    // enumerations from classes by that number: it adds no "Header File" attribute where the id is
    // not 0, so an id given here must never be 0.
    auto enumeration = [](const char* name, long id, const char* header, std::vector<KelForkEnumerator> values) {
        KelForkClass described { name, "KelEnumeration", {}, {} };
        described.enumerators = std::move(values);
        described.enumeration = { id, header, false };
        return described;
    };
    // Each enumerator is its name, its value, the label shown for it and its element number.
    // Values run from 0 without gaps within an enumeration, but element numbers need not follow:
    // fNoDialogs has value 5 and number 301, right after value 4 with number 287. An added
    // enumerator thus takes the next value and an unused number. The order of the enumerations
    // themselves is free, as main sorts all classes later.
    return {
        enumeration("KelConvertDialogType", 241, "include\\conectel",
                    { { "kelConvertMFCDialog", 0, "Convert to Java Dialog", 242 },
                      { "kelConvertJavaDialog", 1, "Convert to MFC Dialog", 243 } }),
        enumeration("KelDataFilter", 262, "include\\projview",
                    { { "fAllFields", 0, "All", 263 },
                      { "fStaticFields", 1, "Static", 264 },
                      { "fNonStaticFields", 2, "Non-Static", 265 },
                      { "fNoFields", 3, "None", 266 } }),
        enumeration("KelDialogFilter", 282, "include\\projview",
                    { { "fAllDialogs", 0, "All", 283 },
                      { "fConnections", 1, "Connections", 284 },
                      { "fDialogs", 2, "Dialogs", 285 },
                      { "fMFC", 3, "MFC Dialogs", 286 },
                      { "fJava", 4, "Java Dialogs", 287 },
                      { "fNoDialogs", 5, "None", 301 } }),
        enumeration("KelFunctionFilter", 267, "include\\projview",
                    { { "fAllFuncs", 0, "All", 270 },
                      { "fVirtualFuncs", 1, "Virtual", 271 },
                      { "fStaticFuncs", 2, "Static", 272 },
                      { "fNonVirtualFuncs", 3, "Non-Virtual", 273 },
                      { "fNonStaticFuncs", 4, "Non-Static", 274 },
                      { "fNonVirtualStaticFuncs", 5, "Non-Virtual Non-Static", 275 },
                      { "fNoFuncs", 6, "None", 276 } }),
        enumeration("KelPluginType", 1625, "include\\adptool",
                    { { "codeGen", 0, "Code Generators", 1627 },
                      { "vendorCodeGen", 1, "Vendor Code Generators", 1628 },
                      { "projectType", 2, "Project Types", 1629 },
                      { "propertyType", 3, "Properties", 1630 },
                      { "dependencyType", 4, "Dependencies", 1631 },
                      { "makGenType", 5, "Mak File Generators", 1632 },
                      { "pseudoObjectType", 6, "Psuedo Objects", 1674 } }),
        enumeration("KelTypeFilter", 259, "include\\projview",
                    { { "fAlphabetical", 0, "tag", 260 }, { "fHierarchy", 1, "tag1", 261 } }),
        enumeration("kelValueTypes", 203, "INCLUDE\\valwiz",
                    { { "kelEnumValueType", 0, "Enumeration Value Type", 204 },
                      { "kelBooleanValueType", 1, "Boolean Value Type", 205 },
                      { "kelIntegerNumericValueType", 2, "Integer Value Type", 206 },
                      { "kelFloatNumericValueType", 3, "Float Value Type", 217 } }),
    };
}

// A function entry that carries the property "virtual" with the value 1. Values are written as
// text throughout; in the properties and attributes of this code the third member is true where
// the text is a number, as here and for "Min Value" or "ID", and is left out where it is a word or
// a path, as for "Header File".
KelForkFunction virtualFunction(const char* name, KelForkParameter result, std::vector<KelForkParameter> parameters)
{
    return KelForkFunction(name, result, std::move(parameters), {}, { { "virtual", "1", true } });
}

// A command without result or parameters and with no condition on it. Where one is needed, the
// caller sets describe on the returned entry, as classes() does for convertPlatformCommand;
// functions with a result or parameters are built through virtualFunction or the constructor.
KelForkFunction plainFunction(const char* name)
{
    return KelForkFunction(name, KelForkParameter { "void" }, {});
}

// The classes of the project model and the frame. The members are listed in
// the order of the classes' compiled tables.
// The frame's menu entries follow its flags: a condition is the mapper of
// its expression into the entry's setDisable, as the views apply it.
conwiz::Operand frameFlag(const char* name)
{
    // An operand is the member, its type and the class that has it. Nothing here checks the name,
    // so it must be spelled like one of the KelNum<bool> fields of the KelBuilderFramework entry
    // in classes(); fViewSelected, fClassSelected, fViraravInstalled and fEnableGalleryChoice are
    // the ones in use.
    return { name, "KelNum<bool>", "KelBuilderFramework" };
}

// Each condition is written twice: infix as one reads it, and postfix with the operands given by
// their index in the vector. "!fViraravInstalled || !fClassSelected" is "0 ! 1 ! || ". With
// operand 0 true and operand 1 false, the first negation gives false, the second true, and the or
// gives true, so the entry is disabled. Change both texts and the operand order together.
std::function<void(KelTable&)> frameDisabled(const char* infix, const char* postfix,
                                             std::vector<conwiz::Operand> operands)
{
    // The function returned runs only after this call has ended, so it captures by copy. That
    // copies the operand vector, but of the two texts only the pointers: pass string literals or
    // other text that lasts as long as the description does, never the c_str() of a local string.
    return [=](KelTable& entry) {
        conwiz::condition(entry, "Disable When", "KelBuilderFramework", infix, postfix, operands);
    };
}

// A frame command that is disabled while its condition holds. It is a plain function with describe
// set, so commands that need no condition can stay with plainFunction and both kinds can stand in
// the same list.
KelForkFunction frameCommand(const char* name, const char* infix, const char* postfix,
                             std::vector<conwiz::Operand> operands)
{
    KelForkFunction function(name, KelForkParameter { "void" }, std::vector<KelForkParameter> {});
    // The operands are handed on by move, as this function has no further use for them; the texts
    // are passed as bare pointers and fall under the same rule of lasting text as in
    // frameDisabled.
    function.describe = frameDisabled(infix, postfix, std::move(operands));
    return function;
}

// Describes the model classes, the adapters, the tools and the frame. KelProjectElement,
// KelProject and KelBuilderFramework are built first as locals, since they need helpers or members
// set after construction, and are then copied into the list returned. Anything added to one of
// these locals has to be added before the return statement. The result is a fresh vector, so main
// may move the entries out of it.
std::vector<KelForkClass> classes()
{
    const KelForkParameter elementArray { "KelObjectDataArray", 1 };
    const KelForkParameter dragData { "KelDragDropData", 5, "dragData" };
    // Shared by the number fields of KelBuilderOptions. The fields are KelNum<int>, yet the range
    // offered is that of a signed 16-bit number, so the bounds here, and not the type, are what
    // limits the value.
    const std::vector<KelForkProperty> shortRange { { "Min Value", "-32768", true }, { "Max Value", "32767", true } };
    // The commands every project element offers are disabled (inspect,
    // test and the platform conversion hidden) when they cannot apply to it:
    // the last three act on dialogs only.
    const conwiz::Operand readOnly { "fIsReadOnly", "KelNum<bool>", "KelProjectElement" };
    // An operand that is called, not read: its type is KelFunction and the last flag is set,
    // unlike in the data operands beside it. It stands for the function canDelete of the same
    // class, which must remain in the function list of the element.
    const conwiz::Operand canDelete { "canDelete", "KelFunction", "KelProjectElement", false, true };
    const conwiz::Operand type { "fType", "KelNum<int>", "KelProjectElement" };
    // Used for the cut and the delete command, which share one rule. In "0 2 1 (#1 ! || " operand
    // 0 is fIsReadOnly, operand 2 the constant false, operand 1 canDelete, and (#1 calls it with
    // the one argument before it. If the element is not read-only and canDelete(false) gives true,
    // the result is false or not true, that is false, and the command stays enabled.
    auto undeletable = [=](const char* name) {
        return conwiz::conditioned(name, "Disable When", "KelProjectElement", "fIsReadOnly || !canDelete(false)",
                                   "0 2 1 (#1 ! || ", { readOnly, canDelete, conwiz::constant("false") });
    };
    // Hides a command instead of disabling it, for inspect and test. An element whose fType is 65
    // gives 65 != 65, which is false, so the command shows; with 8 the comparison is true and the
    // command is gone from view. The constant is written as text like the other operands.
    auto notDialog = [=](const char* name) {
        return conwiz::conditioned(name, "Hide When", "KelProjectElement", "fType != 65", "0 1 != ",
                                   { type, conwiz::constant("65") });
    };
    // conditioned sets a single condition, and this command needs two, so it starts as a plain
    // function and gets its own describe. The two do not overwrite each other because they go
    // under different keys: read-only disables the command, a type other than 65 hides it.
    KelForkFunction convertPlatform = plainFunction("convertPlatformCommand");
    // Captures by copy, since readOnly and type are locals of classes() and this function is kept
    // in the returned entry and run after classes() has ended. A capture by reference would then
    // refer to operands that no longer exist.
    convertPlatform.describe = [=](KelTable& entry) {
        conwiz::condition(entry, "Disable When", "KelProjectElement", "fIsReadOnly", "0 ", { readOnly });
        conwiz::condition(entry, "Hide When", "KelProjectElement", "fType != 65", "0 1 != ",
                          { type, conwiz::constant("65") });
    };
    // The parameter's initial value is not part of KelForkParameter as used here, so it is added
    // to the finished entry through describe, as the text "false@". It agrees with the condition
    // of the cut and delete commands, which pass false themselves.
    KelForkFunction canDeleteFunction = virtualFunction("canDelete", { "bool" }, { { "bool", 0, "intractiveDelete" } });
    canDeleteFunction.describe = [](KelTable& entry) { entry.set(KelAtom("paramInits"), KelData(KelString("false@"))); };
    // Unlike shortRange this range starts at 0, as neither fType nor fCurrentViewType takes a
    // negative value in the property sheet. It is shared by these two fields, so a change here
    // reaches both.
    const std::vector<KelForkProperty> viewTypes { { "Min Value", "0", true }, { "Max Value", "32767", true } };
    // The base of the project, the adapters and the other elements of this list, so its functions
    // are what those classes inherit. Keep the order of fields and functions: convertPlatform, for
    // one, belongs between inspectCommand and testCommand although it is built separately. The
    // conditions above name fIsReadOnly, fType and canDelete, which must all stay in this entry
    // under these names.
    KelForkClass element { "KelProjectElement",
                           "KelObject",
                           { { "fName", "KelString" },
                             { "fType", "KelNum<int>", false, false, false, viewTypes },
                             { "fCurrentViewType", "KelNum<int>", true, false, false, viewTypes },
                             { "fReadOnlyErrorList", "KelAtomString", true, false, true },
                             { "fIsReadOnly", "KelNum<bool>" } },
                           { virtualFunction("getView", elementArray, {}),
                             virtualFunction("isDragSource", { "bool" }, { dragData }),
                             virtualFunction("mightAcceptDrop", { "bool" }, { dragData }),
                             virtualFunction("acceptDrop", { "bool" }, { dragData }),
                             virtualFunction("getDependencies", elementArray, {}),
                             virtualFunction("getFullyQualifiedName", { "KelString" }, {}),
                             virtualFunction("getDeadDependencies", elementArray, {}),
                             virtualFunction("numConnections", { "int" }, {}),
                             virtualFunction("getConnectionView", elementArray, {}),
                             virtualFunction("validateChangeLabel", { "bool" }, { { "KelString", 5, "newLabel" } }),
                             undeletable("cutCommand"),
                             plainFunction("copyCommand"),
                             conwiz::conditioned("pasteCommand", "Disable When", "KelProjectElement",
                                                     "fIsReadOnly", "0 ", { readOnly }),
                             undeletable("deleteCommand"),
                             plainFunction("editPropertiesCommand"),
                             plainFunction("showConnectionsCommand"),
                             plainFunction("showDependenciesCommand"),
                             plainFunction("helpCommand"),
                             notDialog("inspectCommand"),
                             convertPlatform,
                             notDialog("testCommand"),
                             canDeleteFunction } };
    // The views come from a function of another header and are assigned after construction. This
    // has to happen before the list at the end is built, because the list holds a copy of element
    // and would not see a later change.
    element.views = kel::builderfork::projectElementViews();
    // A number's range, as the field's property sheet offers it.
    const auto ranged = [](KelForkField field, const char* low, const char* high) {
        // The bounds replace whatever properties the field had, they are not added to them, so a
        // field passed through ranged should not bring properties of its own. The field comes in
        // by value, which lets a braced temporary be changed and returned in one expression.
        field.properties = { { "Min Value", low, true }, { "Max Value", high, true } };
        return field;
    };
    // Sets isPointer by name, which spares an entry the filling of the positions that lie before
    // it. fSelectManager and fCurrentConnectionWizard of the project are written this way.
    const auto pointer = [](KelForkField field) {
        field.isPointer = true;
        return field;
    };
    // The one parameter of the five functions of the project that follow a selection, from
    // primitiveSelected to candidateSelected; they have the same signature and differ only in
    // name.
    const KelForkParameter isSelected { "KelNum<bool>", 5, "isSelected" };
    // Disabled while fIsLegacy is false: "0 ! " negates operand 0, so false becomes true and the
    // condition holds. Only for a project with fIsLegacy set can the command be chosen. It reads
    // the field from the KelProject entry below, which must keep it as a KelNum<bool>.
    KelForkFunction resolveTypes("resolveTypes", KelForkParameter { "void" }, std::vector<KelForkParameter> {});
    resolveTypes.describe = [](KelTable& entry) {
        conwiz::condition(entry, "Disable When", "KelProject", "!fIsLegacy", "0 ! ",
                          { { "fIsLegacy", "KelNum<bool>", "KelProject" } });
    };
    // The ranges differ by field, so each number is wrapped in ranged with its own bounds: 0 to 1
    // for fDefaultLayout, 0 to 10 for fProjectType, and 0 or -32768 up to 32767 for the others. A
    // new kind of project beyond 10 would need the upper bound raised here. fIsLegacy also serves
    // the condition of resolveTypes.
    KelForkClass project { "KelProject",
                           "KelProjectElement",
                           { { "fViewsView", "KelViewsView" },
                             { "fTypesView", "KelTypesView" },
                             { "fStylesView", "KelStylesView" },
                             { "fResourcesView", "KelResourcesView" },
                             { "fSystemTypesView", "KelSystemTypesView" },
                             { "fFileView", "KelFileView" },
                             ranged({ "fProjectViewType", "KelNum<int>" }, "0", "32767"),
                             pointer({ "fSelectManager", "KelProjElSelectMgr", true }),
                             ranged({ "fAppType", "KelNum<int>" }, "-32768", "32767"),
                             ranged({ "fProjectType", "KelNum<int>" }, "0", "10"),
                             ranged({ "fDefaultLayout", "KelNum<int>", true }, "0", "1"),
                             ranged({ "fDevEnviron", "KelNum<int>" }, "-32768", "32767"),
                             { "fLocation", "KelString" },
                             { "fTotalPath", "KelString" },
                             { "fJavaBased", "KelNum<bool>" },
                             pointer({ "fCurrentConnectionWizard", "KelConnectionWizard", true }),
                             { "fListeners", "KelProjectListener", false, false, true },
                             { "fDBManager", "KelDBManager" },
                             { "fCurrentDataSource", "KelDataSource", false, false, false, {}, true },
                             { "fIsLegacy", "KelNum<bool>" },
                             { "fProjectViewList", "KelProjectView", false, false, true },
                             { "fCurrentProjectView", "KelProjectView", false, false, false, {}, true },
                             { "fProjInfoList", "KelProjectInfoAdp", false, false, true } },
                           { virtualFunction("projectViewChanged", { "void" }, { { "int", 0, "projectViewType" } }),
                             plainFunction("projectPathChanged"),
                             KelForkFunction("primitiveSelected", { "void" }, { isSelected }),
                             KelForkFunction("projectSelected", { "void" }, { isSelected }),
                             KelForkFunction("runtimeSelected", { "void" }, { isSelected }),
                             KelForkFunction("extensionSelected", { "void" }, { isSelected }),
                             KelForkFunction("candidateSelected", { "void" }, { isSelected }),
                             plainFunction("dataSourceChanged"),
                             resolveTypes,
                             plainFunction("invokeFormWizard"),
                             virtualFunction("currentProjectViewChanged", { "void" }, {}) } };
    // The entry is filled by position up to its last member, the function that describes it, so
    // the flags and the two empty lists before that one have to be there. The same frameDisabled
    // that serves commands works for a field: with fEnableGalleryChoice false, "0 1 == " compares
    // false with false, gives true and disables the choice between 0 and 1.
    const KelForkField galleryType { "fGalleryType", "KelNum<short>", false, false, false,
                                     { { "Min Value", "0", true }, { "Max Value", "1", true } }, false, {}, {},
                                     // The gallery's kind is chosen only where Java is there.
                                     frameDisabled("fEnableGalleryChoice == false", "0 1 == ",
                                                   { frameFlag("fEnableGalleryChoice"), conwiz::constant("false") }) };
    // Most of the frame's tools are fields here and most commands are plain. Five commands depend
    // on flags: translateSelectedView on fViewSelected, configureKBaseVirarav, importObjectVirarav
    // and fullSchemaEvolutionVirarav on fViraravInstalled, and classSchemaEvolutionVirarav on
    // fViraravInstalled and fClassSelected together. The flags are fields of this same entry, so
    // removing one breaks the conditions that read it. The views of the frame are not given here
    // but added in main.
    KelForkClass frame { "KelBuilderFramework",
                         "KelMultiDocFrame",
                         { { "fInfo", "KelBuilderInfo" },
                           { "fTypeManager", "KelTypeMgr" },
                           { "fCustomizeTool", "KelCustomizeTool" },
                           { "fProject", "KelProject" },
                           { "fPropertySheetTool", "KelPropertySheetTool" },
                           { "fControlPaletteTool", "KelControlPaletteTool" },
                           { "fDeleteTool", "KelDeleteTool" },
                           { "fLayoutTool", "KelLayoutTool" },
                           { "fGenerateTool", "KelGenerateTool" },
                           { "fStyleTool", "KelStyleTool" },
                           { "fChildViewList", "KelObject", false, false, true },
                           { "fGalleryTool", "KelGalleryTool" },
                           { "fNewDialogTool", "KelNewDialog" },
                           { "fGalleryEditor", "KelGalleryEditor" },
                           { "fWindowList", "KelString", false, false, true },
                           { "fLoadDLLTool", "KelLoadDLLTool" },
                           { "fTemplateIsLoaded", "KelNum<bool>" },
                           { "fViewManager", "KelClassViewPictureMgr" },
                           galleryType,
                           { "fEnableGalleryChoice", "KelNum<bool>" },
                           { "fViewSelected", "KelNum<bool>" },
                           { "fClassSelected", "KelNum<bool>" },
                           { "fOptions", "KelAdapterTool" },
                           { "fViraravInstalled", "KelNum<bool>" } },
                         { virtualFunction("editPropertySheet", { "void" }, {}),
                           virtualFunction("editProject", { "void" }, {}),
                           plainFunction("editControlPalette"),
                           plainFunction("editDependencies"),
                           plainFunction("editCustomize"),
                           plainFunction("searchOnHelp"),
                           plainFunction("helpContents"),
                           plainFunction("tutorial"),
                           plainFunction("technicalSupport"),
                           KelForkFunction("editOptions", { "void" }, { { "KelOptions", 5, "options" } }),
                           plainFunction("onlineBooks"),
                           plainFunction("apiReference"),
                           plainFunction("editGalleryTool"),
                           plainFunction("newDialogTool"),
                           plainFunction("invokeGalleryEditor"),
                           plainFunction("helpOnHelp"),
                           plainFunction("getStart"),
                           plainFunction("generateControlListViews"),
                           plainFunction("generateProjectClassViews"),
                           plainFunction("generateTemplateViews"),
                           plainFunction("about"),
                           plainFunction("galleryTypeChanged"),
                           plainFunction("importActiveX"),
                           plainFunction("translateAllViews"),
                           frameCommand("translateSelectedView", "!fViewSelected", "0 ! ", { frameFlag("fViewSelected") }),
                           plainFunction("simulateJavaClient"),
                           plainFunction("importIDLFile"),
                           plainFunction("createCProxy"),
                           frameCommand("configureKBaseVirarav", "!fViraravInstalled", "0 ! ", { frameFlag("fViraravInstalled") }),
                           frameCommand("importObjectVirarav", "!fViraravInstalled", "0 ! ", { frameFlag("fViraravInstalled") }),
                           frameCommand("fullSchemaEvolutionVirarav", "!fViraravInstalled", "0 ! ", { frameFlag("fViraravInstalled") }),
                           frameCommand("classSchemaEvolutionVirarav", "!fViraravInstalled || !fClassSelected", "0 ! 1 ! || ",
                                        { frameFlag("fViraravInstalled"), frameFlag("fClassSelected") }) } };
    // Entries are filled by position: name, base, fields, functions, views, then further lists,
    // with the attributes last. Empty braces hold the place of lists that a class does not have,
    // and leaving one out would shift the rest into the wrong member. An entry that names its
    // "Header File" keeps it; for the others main asks classHeader. Order among the entries does
    // not matter, since main sorts them by name.
    return {
        { "KelAdapter",
          "KelProjectElement",
          { { "fConfigName", "KelString" } },
          {},
          {},
          {},
          {},
          {},
          { { "Header File", "include\\projel" } } },
        { "KelAdapterConfig",
          "KelAdapter",
          {},
          { virtualFunction("getConfigChildren", elementArray, {}), virtualFunction("getConfigName", { "KelString" }, {}),
            virtualFunction("activate", { "void" }, { { "long", 0, "index" } }) } },
        { "KelAdapterTool",
          "KelTaskTool",
          { { "fConfigs", "KelAdapterConfig", false, false, true },
            { "fCurrentConfig", "KelObject", false, false, false, {}, true },
            { "fRoot", "KelObject", false, false, false, {}, true },
            { "fCurrentCategory", "KelString" },
            { "fCategoryDetail", "KelString" },
            { "fProductNames", "KelString", false, false, true },
            { "fCurrentProduct", "KelString" } },
          { virtualFunction("getConfigChildren", elementArray, {}),
            virtualFunction("getConfigName", { "KelString" }, {}),
            virtualFunction("setCurrentSelect", { "void" },
                            { { "KelObject", 1, "currentObject" },
                              { "KelObject", 1, "parentObject" },
                              { "long", 0, "arrayIndex" } }),
            // A product's defaults need a product.
            conwiz::conditioned("setProductDefaults", "Disable When", "KelAdapterTool", "fProductNames.fSelectedAt < 0",
                                "0 1 < ",
                                { { "fProductNames.fSelectedAt", "KelNum<long>", "KelBaseArray" },
                                  conwiz::constant("0") }),
            KelForkFunction("getConfigHelp", { "KelString" }, {}),
            virtualFunction("activate", { "void" }, { { "long", 0, "index" } }) } },
        { "KelAdvancedConfig",
          "KelAdapterConfig",
          { { "fPluginList", "KelAdapter", false, false, true },
            { "fCodeGenList", "KelAdapter", true, false, true },
            { "fVendorCodeGenList", "KelAdapter", true, false, true },
            { "fProjectTypeList", "KelAdapter", true, false, true },
            { "fPropertyList", "KelAdapter", true, false, true },
            { "fDependencyList", "KelAdapter", true, false, true },
            { "fMakGenList", "KelAdapter", true, false, true },
            { "fListMgr", "KelListMgr" },
            { "fPluginType", "KelPluginType" },
            { "fCurrentList", "KelAdapter", false, false, true, {}, true },
            { "fPseudoObjectList", "KelAdapter", true, false, true } },
          { KelForkFunction("typeChanged", { "void" }, {}), KelForkFunction("getConfigHelp", { "KelString" }, {}) } },
        { "KelAdvItem",
          "KelListMgr",
          { { "fConfigName", "KelString" },
            { "fConfigHelp", "KelString" },
            { "fCurrentPlugins", "KelAdapter", false, false, true, {}, true },
            { "fAllPlugins", "KelAdapter", false, false, true, {}, true } },
          { KelForkFunction("getConfigHelp", { "KelString" }, {}), virtualFunction("getConfigName", { "KelString" }, {}),
            virtualFunction("activate", { "void" }, { { "long", 0, "index" } }) } },
        { "KelProjViewConfig",
          "KelAdapterConfig",
          { { "fAllViews", "KelProjectView", false, false, true },
            { "fUsedViews", "KelProjectView", false, false, true },
            { "fListMgr", "KelListMgr" } },
          { KelForkFunction("getConfigHelp", { "KelString" }, {}) } },
        { "KelBuilderAbout",
          "KelAboutBox",
          {},
          {},
          { { "MFC About Box", 0, nullptr, "KelEmbeddedView", {}, {}, kel::builderfork::newdlgview::aboutBoxView } } },
        frame,
        { "KelBuilderInfo", "KelObject", {}, {}, {}, {}, {}, {}, { { "Header File", "include\\bldinfo" } } },
        { "KelBuilderOptions",
          "KelPropertyObject",
          { { "fHistoryListSize", "KelNum<int>", false, false, false, shortRange },
            { "fSaveBeforeSimulate", "KelNum<bool>" },
            { "fReloadLastProject", "KelNum<bool>" },
            // Spaces only have a size: the size is disabled while tabs are chosen.
            { "fIndentSize", "KelNum<int>", false, false, false, shortRange, false, {}, {},
              [](KelTable& entry) {
                  // The digits in "0 1 == " are positions in the operand list, not values: 0 is
                  // fIndentType and 1 is the constant, whose value happens to be 1 too. With
                  // fIndentType at 1 the comparison is true and the size is disabled; with 0 it is
                  // false and the size can be set.
                  conwiz::condition(entry, "Disable When", "KelBuilderOptions", "fIndentType == 1", "0 1 == ",
                                    { { "fIndentType", "KelNum<int>", "KelBuilderOptions" }, conwiz::constant("1") });
              } },
            { "fIndentType", "KelNum<int>", false, false, false, shortRange } },
          {},
          {},
          {},
          {},
          {},
          { { "Header File", "include\\bldinfo" } } },
        { "KelDeleteTool", "KelTaskTool", {}, {} },
        { "KelLoadDLLTool",
          "KelTaskTool",
          { { "fBinPath", "KelString" }, { "fExtensionList", "KelString", false, false, true } },
          { conwiz::conditioned("loadDLL", "Disable When", "KelLoadDLLTool", "fExtensionList.fSelectedAt < 0", "0 1 < ",
                                { { "fExtensionList.fSelectedAt", "KelNum<long>", "KelBaseArray" },
                                  conwiz::constant("0") }) } },
        { "KelDependencyAdp", "KelAdapter", {}, {} },
        { "KelPseudoAdp", "KelAdapter", {}, {}, {}, {}, {}, {}, { { "Header File", "include\\pseudoadp" } } },
        { "KelCodeGenAdp", "KelAdapter", {}, {}, {}, {}, {}, {}, { { "Header File", "include\\projel" } } },
        { "KelObjectCodeGenAdp", "KelCodeGenAdp", {}, {}, {}, {}, {}, {}, { { "Header File", "include\\projel" } } },
        { "KelBindObjectGen", "KelObjectCodeGenAdp", { { "fGenList", "KelVendorObjectGen", false, false, true } }, {} },
        { "KelVendorObjectGen", "KelAdapter", {}, {} },
        { "KelMakeProjectFile",
          "KelObject",
          { { "fFilePath", "KelFilePath" } },
          {},
          {},
          {},
          {},
          {},
          { { "Header File", "include\\MakeFileGenAdp" } } },
        { "KelMakeProjectGroup",
          "KelObject",
          { { "fFiles", "KelMakeProjectFile", false, false, true },
            { "fGroups", "KelMakeProjectGroup", false, false, true },
            { "fName", "KelAtomString" } },
          {},
          {},
          {},
          {},
          {},
          { { "Header File", "include\\MakeFileGenAdp" } } },
        { "KelMakeProject",
          "KelMakeProjectGroup",
          { { "fFilePath", "KelFilePath" } },
          {},
          {},
          {},
          {},
          {},
          { { "Header File", "include\\MakeFileGenAdp" } } },
        { "KelMakeFileGenAdp",
          "KelCodeGenAdp",
          { { "fGenerators", "KelMakeProjGenAdp", false, false, true },
            { "fWorkspace", "KelString", false, false, true },
            { "fFileName", "KelFilePath" },
            { "fProjects", "KelMakeProject", false, false, true } },
          {},
          {},
          {},
          {},
          {},
          { { "Header File", "include\\MakeFileGenAdp" } } },
        { "KelMakeProjGenAdp", "KelAdapter", {}, {}, {}, {}, {}, {}, { { "Header File", "include\\MakeFileGenAdp" } } },
        { "KelTarnwickMakeProjGenAdp",
          "KelMakeProjGenAdp",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "Header File", "include\\MakeFileGenAdp" } } },
        { "KelParser", "KelObject", {}, {} },
        { "KelGenerateTool",
          "KelTaskTool",
          { { "fReadOnlyList", "KelString", false, false, true },
            { "fStatusList", "KelString", false, false, true },
            { "fCurrentStatus", "KelString" } },
          { conwiz::conditioned("generateAll", "Disable When", "KelGenerateTool", "!fEnabled", "0 ! ",
                                { { "fEnabled", "KelNum<bool>", "KelTool" } }),
            KelForkFunction("statusChanged", { "void" }, {}) } },
        { "KelClassEl",
          "KelProjectElement",
          { { "fSubclasses", "KelClassEl", false, false, true },
            { "fFields", "KelFieldEl", false, false, true },
            { "fFunctions", "KelFunctionEl", false, false, true },
            { "fConnections", "KelConnectionEl", false, false, true },
            { "fJavaDirty", "KelNum<bool>" } },
          {},
          {},
          {},
          {},
          {},
          { { "ID", "8", true }, { "Header File", "include\\classel" } } },
        { "KelDependencyEl", "KelProjectElement", {}, {} },
        { "KelDependencyTool",
          "KelTaskTool",
          { { "fProjectEl", "KelProjectElement", false, false, false, {}, true }, { "fSubclasses", "KelNum<bool>" } },
          {} },
        { "KelCustomizeTool",
          "KelTaskTool",
          { { "fCurrentManager", "KelNum<int>", false, false, false, { { "Min Value", "0", true }, { "Max Value", "2", true } } },
            { "fToolManager", "KelToolMgr", false, false, false, {}, true },
            { "fMenuManager", "KelMenuMgr", false, false, false, {}, true },
            { "fTypeManager", "KelTypeMgr", false, false, false, {}, true },
            { "fToolbarManager", "KelToolbarMgr", false, false, false, {}, true },
            { "fOptions", "KelOptions", false, false, false, {}, true },
            { "fDLLMgr", "KelDLLMgr", false, false, false, {}, true } },
          { plainFunction("addTool"), plainFunction("removeTool"), plainFunction("moveUp"), plainFunction("moveDown") } },
        { "KelDLLMgr", "KelObject", {}, {} },
        { "KelIndoctrinatorTool", "KelLayoutTool", { { "fToken", "KelString" } }, { plainFunction("aFunc1") } },
        { "KelDesktopMgr", "KelObject", {}, {} },
        { "KelFieldEl", "KelMemberEl", {}, {} },
        { "KelFunctionEl", "KelMemberEl", {}, {} },
        { "KelMapperDescriptor",
          "KelObject",
          { { "fMapper", "KelMapElement", false, false, false, {}, true, { { "ID", "21889", true } } },
            { "fIsValid", "KelNum<bool>", false, false, false, {}, false, { { "ID", "21890", true } } },
            { "fName",
              "KelString",
              false,
              false,
              false,
              {},
              false,
              { { "ID", "21891", true } },
              { { "KelMapMultiArgFunction", KelForkSide::function("setEnable"), "fIsValid", 0, { 0 }, -1, { 0 } } } } },
          {},
          { { "MFC Row View", 0, nullptr, "KelEmbeddedView", {}, {}, describeRowView } },
          {},
          {},
          {},
          { { "ID", "70", true }, { "Header File", "include\\connect" } } },
        { "KelMapperEl",
          "KelProjectElement",
          { { "fLeftSide", "KelTypeElementEl", false, false, false, {}, true,
              { { "ID", "21892", true }, { "Member Access Type", "2", true } } },
            { "fRightSide", "KelTypeElementEl", false, false, false, {}, true,
              { { "ID", "21893", true }, { "Member Access Type", "2", true } } },
            { "fPrettName", "KelString", false, false, false, {}, false, { { "ID", "21894", true } } } },
          {} },
        { "KelMemberEl", "KelProjectElement", {}, {} },
        { "KelOptions", "KelObject", {}, {}, {}, {}, {}, {}, { { "Header File", "include\\options" } } },
        project,
        element,
        { "KelProjectInfoAdp", "KelAdapter", {}, {} },
        { "KelProjectListener", "KelObject", {}, {} },
        { "KelProjElClient", "KelObject", {}, {} },
        { "KelProjElSelectMgr", "KelTableObject", { { "fProjEl", "KelProjectElement", false, false, false, {}, true } }, {} },
        { "KelPropertyAdp", "KelAdapter", {}, {} },
        { "KelTextValue", "KelObject", { { "fText", "KelString" } }, {} },
        { "KelToolbar", "KelObject", { { "fTools", "KelTool", false, false, true }, { "fName", "KelString" } }, {} },
        { "KelToolbarMgr",
          "KelObject",
          { { "fToolbars", "KelToolbar", false, false, true }, { "fCurrentToolbar", "KelToolbar", false, false, false, {}, true } },
          { plainFunction("addToolbar"), plainFunction("removeToolbar") } },
        { "KelToolCategory",
          "KelObject",
          { { "fName", "KelString" }, { "fTools", "KelTool", false, false, true },
            { "fAllTools", "KelTool", true, false, true, {}, true } },
          { plainFunction("addTool"), plainFunction("removeTool") } },
        { "KelToolMgr",
          "KelObject",
          { { "fTools", "KelTool", false, false, true },
            { "fToolCategories", "KelToolCategory", false, false, true },
            { "fCurrentCategory", "KelToolCategory", false, false, false, {}, true } },
          { plainFunction("addCategory"), plainFunction("removeCategory") } },
        { "KelClassViewPictureMgr", "KelObject", {}, {} },
        { "KelMetaFile", "KelObject", {}, {} },
        { "KelViewPicture", "KelObject", {}, {} },
        { "KelViewPictureList", "KelObject", {}, {} },
        { "KelConnectionEl",
          "KelMemberEl",
          { { "fMembers", "KelProjectElement", false, false, true, { { "Element Type", "KelProjectElement" } }, false,
              { { "ID", "21795", true } } },
            { "fRightSideClass", "KelClassEl", false, false, false, {}, true, { { "ID", "21796", true } } },
            { "fThis", "KelConnectionEl", false, false, false, {}, true, { { "ID", "21797", true } } },
            { "fIsCurrentConnection", "KelNum<bool>", false, false, false, {}, false, { { "ID", "21798", true } } } },
          {},
          { { "MFC Detail View", 0, nullptr, "KelEmbeddedView", {}, {}, describeDetailView },
            { "Connection Tree Control", 0, nullptr, "KelConnectionTree", {}, {}, describeConnectionTree } },
          {},
          { { "Is Popup", "1", true } },
          {},
          { { "ID", "17", true }, { "Header File", "include\\conectel" } } },
        { "KelObjectConnection",
          "KelConnectionEl",
          {},
          { virtualFunction("controlConnectionGroupChanged", { "void" }, {}) },
          {},
          {},
          {},
          {},
          { { "ID", "83", true }, { "Header File", "include\\conectel" } } },
        { "KelControlConnection", "KelObjectConnection", {}, {}, {}, {}, {}, {},
          { { "ID", "20", true }, { "Header File", "include\\conectel" } } },
        { "KelControlEl", "KelProjectElement", {}, {}, {}, {}, {}, {},
          { { "ID", "23", true }, { "Header File", "include\\conectel" } } },
        { "KelMFCControlConnection", "KelObjectConnection", {}, {}, {}, {}, {}, {},
          { { "ID", "80", true }, { "Header File", "include\\conectel" } } },
        { "KelJavaControlConnection",
          "KelObjectConnection",
          {},
          { virtualFunction("controlConnectionGroupChanged", { "void" }, {}) },
          { { "Connection Group",
              3,
              nullptr,
              "KelObjectViewMapper",
              { { "KelMapMultiArgFunction",
                  KelForkSide::members({ "fMembers.fRemovedAt", "fMembers.fInsertedAt", "fMembers.sRemoveAll" }),
                  KelForkSide::function("controlConnectionGroupChanged"),
                  1,
                  { 0, 1, 2 },
                  0 } },
              {},
              describeConnectionGroup<kJavaControlConnection> } },
          {},
          {},
          {},
          { { "ID", "64", true }, { "Header File", "include\\conectel" } } },
        { "KelTypeElementEl", "KelProjectElement", {}, {} },
        { "KelTypeElementListEl", "KelTypeElementEl", {}, {} },
        { "KelViewConnection", "KelConnectionEl", {}, {}, {}, {}, {}, {},
          { { "ID", "138", true }, { "Header File", "include\\conectel" } } },
        { "KelDialogEl", "KelViewConnection", {}, {}, {}, {}, {}, {},
          { { "ID", "37", true }, { "Header File", "include\\conectel" } } },
        { "KelJavaDialogEl", "KelViewConnection", {}, {}, {}, {}, {}, {},
          { { "ID", "65", true }, { "Header File", "include\\conectel" } } },
        { "KelMenuEl", "KelViewConnection", {}, {}, {}, {}, {}, {},
          { { "ID", "77", true }, { "Header File", "include\\conectel" } } },
    };
}

} // namespace

// Works in fixed steps: gather the classes, let the add functions complete them, fill in missing
// headers, sort, and write the fork script, then the pictures. A wrong number of arguments gives 2
// and a failed write 1, so a build step that checks the exit code stops on either.
int main(int argc, char** argv)
{
    // Three counts the program's own name, so exactly two paths are expected: argv[1] for the fork
    // script and argv[2] for the pictures script. The check comes before argv is read any further.
    if (argc != 3) {
        std::cerr << "usage: builder_fork_gen <fork script.rc> <pictures script.rc>\n";
        return 2;
    }
    KelForkScript script { "KEL_KEL_BUILDER_RESOURCE_FORK", false, {} };
    script.upperCaseNames = true;
    // Element numbers for the classes and fields whose descriptions give
    // none, above those they give and below the project's element count.
    script.firstElementNumber = 22000;
    // This is set on the script as a whole, like the first element number, and so has to be in
    // place before kelWriteForkScript runs.
    script.version = KelForkVersion { 2, 10 };
    // An assignment, not an addition: it replaces the whole list and therefore has to come before
    // the loops below, which append to it.
    script.classes = enumerations();
    // The loop runs over the vector that classes() returns; the range-for keeps this temporary
    // alive until the loop ends, so moving each entry out through the reference is valid. Moving
    // avoids copying the nested lists and stored functions of an entry. The loops after it do the
    // same for the other groups.
    for (KelForkClass& described : classes())
        script.classes.push_back(std::move(described));
    // A new group of classes is added by one more such loop. Its place among the others has no
    // effect on the module's indexes, because the sort further down decides those, but it must
    // stand before the first add function.
    for (KelForkClass& described : kel::builderfork::designClasses())
        script.classes.push_back(std::move(described));
    for (KelForkClass& described : kel::builderfork::windowClasses())
        script.classes.push_back(std::move(described));
    for (KelForkClass& described : kel::builderfork::propertyClasses())
        script.classes.push_back(std::move(described));
    for (KelForkClass& described : kel::builderfork::resourceClasses())
        script.classes.push_back(std::move(described));
    for (KelForkClass& described : kel::builderfork::styleClasses())
        script.classes.push_back(std::move(described));
    for (KelForkClass& described : kel::builderfork::pickerClasses())
        script.classes.push_back(std::move(described));
    for (KelForkClass& described : kel::builderfork::wizardClasses())
        script.classes.push_back(std::move(described));
    for (KelForkClass& described : kel::builderfork::activexClasses())
        script.classes.push_back(std::move(described));
    for (KelForkClass& described : kel::builderfork::valueWizardClasses())
        script.classes.push_back(std::move(described));
    for (KelForkClass& described : kel::builderfork::classWizardClasses())
        script.classes.push_back(std::move(described));
    for (KelForkClass& described : kel::builderfork::memberPropertyClasses())
        script.classes.push_back(std::move(described));
    for (KelForkClass& described : kel::builderfork::connectionWizardClasses())
        script.classes.push_back(std::move(described));
    for (KelForkClass& described : kel::builderfork::propertySheetClasses())
        script.classes.push_back(std::move(described));
    for (KelForkClass& described : kel::builderfork::convertDialogClasses())
        script.classes.push_back(std::move(described));
    for (KelForkClass& described : kel::builderfork::projectWizardClasses())
        script.classes.push_back(std::move(described));
    for (KelForkClass& described : kel::builderfork::databaseClasses())
        script.classes.push_back(std::move(described));
    // The gallery editor and its dialog.
    script.classes.push_back(kel::builderfork::galleryEditorClass());
    // The row painters of the gallery, the palette and the template lists.
    for (KelForkClass& described : kel::builderfork::galleryDrawRowClasses())
        script.classes.push_back(std::move(described));
    // The File/New dialog and the menu-bar manager.
    for (KelForkClass& described : kel::builderfork::newDialogClasses())
        script.classes.push_back(std::move(described));
    // The path object chooser and its tree's root.
    for (KelForkClass& described : kel::builderfork::pathChooserClasses())
        script.classes.push_back(std::move(described));
    // From here on the gathered list itself is passed, and views are added to classes that are
    // already in it. All groups must therefore be complete by now; a class appended after these
    // calls would go without the views they add.
    kel::builderfork::addConvertDialogTypeViews(script.classes);
    kel::builderfork::addToolViews(script.classes);
    kel::builderfork::addPickerViews(script.classes);
    kel::builderfork::addOptionsMenuView(script.classes);
    kel::builderfork::addOptionViews(script.classes);
    // The frame's windows come before its menus in its table.
    kel::builderfork::addFrameViews(script.classes);
    // Has to follow addFrameViews, since views are kept in the order in which they were added.
    kel::builderfork::addMenuViews(script.classes);
    // Iterates by reference because the loop may add an attribute to the entry itself. It runs
    // after the last class has been appended, so every class of the script is looked at.
    for (KelForkClass& described : script.classes) {
        // Names are plain character pointers, so they are compared with strcmp; == would compare
        // addresses. The match is exact, capitals and the space included, so "header file" would
        // not count and the class would end up with a second attribute.
        const bool named = std::any_of(described.attributes.begin(), described.attributes.end(),
                                       [](const KelForkProperty& p) { return std::strcmp(p.name, "Header File") == 0; });
        // The result may be null, which the test below takes to mean that no header is known; the
        // class then goes without the attribute instead of getting an empty one.
        const char* header = kel::builderfork::classHeader(described.name);
        // Three cases: KelBuilderInfo names include\bldinfo itself and keeps it; KelDeleteTool
        // names none and gets the one from classHeader if there is one; KelConvertDialogType has
        // the id 241, counts as an enumeration and is passed over, as its header is already stored
        // in its enumeration part.
        if (!named && header && described.enumeration.id == 0)
            described.attributes.push_back({ "Header File", header });
    }
    std::stable_sort(script.classes.begin(), script.classes.end(),
                     [](const KelForkClass& a, const KelForkClass& b) { return strcasecmp(a.name, b.name) < 0; });
    // The base table is produced by a function that the writer is given, and its order by a list;
    // both must be set before the script is written on the next step.
    script.describeBase = &kel::builderfork::describeBase;
    script.baseOrder = kel::builderfork::baseOrder();
    // If this fails, the program ends before the pictures are begun, so a failure here leaves no
    // new pictures script behind.
    if (!kelWriteForkScript(argv[1], script)) {
        std::cerr << "builder_fork_gen: cannot write " << argv[1] << "\n";
        return 1;
    }
    const std::string pictures = argv[2];
    // Cuts the path at its last slash: "out/res/pictures.rc" gives "out/res", the directory in
    // which the pictures are put beside their script. Only a forward slash is looked for, so the
    // path has to be given with its directory and written with that separator.
    const std::string directory = pictures.substr(0, pictures.find_last_of('/'));
    // By now the fork script is already on disk and is not taken back if this step fails. The exit
    // code 1 is then the only sign that the two outputs do not belong together, so a caller should
    // go by the code and not by whether the first file exists.
    if (!kel::builderfork::writePictures(directory, pictures)) {
        std::cerr << "builder_fork_gen: cannot write the pictures beside " << pictures << "\n";
        return 1;
    }
    // Reached only when both the fork script and the pictures have been reported as written.
    return 0;
}
