// The builder program's composers, builder information and view pairs, as
// data.
#include "apptable.hpp"

#include "forkvalues.hpp"

#include <vector>

namespace kel::builderfork {

namespace {

// Each call gives a new, empty sequence on the heap, so no two views share their children. Callers
// fill it through push, or leave it empty where a "View Children" entry has to exist without
// content.
KelTypedSeq* tableSequence()
{
    return new KelTypedSeq(kelTableType, 4, true);
}

// Appends a table that `fill` describes; the sequence keeps its own copy, so
// the table is whole before it goes in.
template <class Fill>
void push(KelTypedSeq& children, Fill fill)
{
    auto* child = new KelTable(4, false, false);
    fill(*child);
    children.pushValue(KelData(child));
}

// Takes an origin and a size, not two corners: 325, 16, 83, 23 covers X from 325 to 408 and Y from
// 16 to 39.
void place(KelTable& view, long x, long y, long width, long height)
{
    view.set(KelAtom("X"), longValue(x));
    view.set(KelAtom("Y"), longValue(y));
    view.set(KelAtom("Width"), longValue(width));
    view.set(KelAtom("Height"), longValue(height));
}

// A function button of the dialog's OK or Cancel.
void describeButton(KelTable& button, const char* interactor, bool ok, short tabOrder)
{
    // Within this file KelViewType 0 goes on boxes and menus, 1 on spacings and 2 on buttons and
    // the connection group's parent.
    button.set(KelAtom("KelViewType"), enumValue("KelViewType", 2));
    button.set(KelAtom("Interactor Name"), atomValue(interactor));
    button.set(KelAtom("Caption"), stringValue(ok ? "OK" : "Cancel"));
    button.set(KelAtom("Data Type"), atomValue("KelFunction"));
    button.set(KelAtom("Field Name"), atomValue(ok ? "okView" : "cancelView"));
    button.set(KelAtom("Editor Name"), atomValue("KelFunctionEditor"));
    button.set(KelAtom("Tab Order"), shortValue(tabOrder));
    // okView and cancelView are the shell's own functions, not the class's:
    // the environment entry 0 stands for the shell.
    button.set(KelAtom("Environment Object Id"), longValue(0));
    // Cancel gets no "Is Default Button" entry at all, rather than one set to false.
    if (ok)
        button.set(KelAtom("Is Default Button"), boolValue(true));
}

// A Java button: the same, standing for the thin client's KelButton, with
// its part in the dialog's answer ("OK Cancel Neither": 1 OK, 0 Cancel).
void describeJavaButton(KelTable& button, bool ok, short tabOrder)
{
    // The common entries come from describeButton, and the two below only add to them. Tab order
    // and answer run in opposite directions: OK has tab order 0 and answer 1, Cancel has tab order
    // 1 and answer 0.
    describeButton(button, "Java Button", ok, tabOrder);
    button.set(KelAtom("Java Class Name"), atomValue("KelButton"));
    button.set(KelAtom("OK Cancel Neither"), intValue(ok ? 1 : 0));
}

// The desired size is stored as the current size, while the maximum is 2000 for each spacing. The
// stretchable layout passes 340 for the fields' place and 201 for the gap below the buttons.
void describeSpacing(KelTable& spacing, const char* interactor, long desired)
{
    spacing.set(KelAtom("KelViewType"), enumValue("KelViewType", 1));
    spacing.set(KelAtom("Interactor Name"), atomValue(interactor));
    spacing.set(KelAtom("Current Size"), longValue(desired));
    spacing.set(KelAtom("Max Spacer Size"), longValue(2000));
}

// The orientation is 0 for a row and 1 for a column. The value 4 is not used for boxes here; it
// appears as the layout style of the dialogs whose buttons have fixed places.
void describeBox(KelTable& box, const char* interactor, long orientation)
{
    box.set(KelAtom("KelViewType"), enumValue("KelViewType", 0));
    box.set(KelAtom("Interactor Name"), atomValue(interactor));
    box.set(KelAtom("Layout Style"), enumValue("KelOrientation", orientation));
}

// The stretchable layout: a row whose child 0 is the place of the fields
// and whose child 1 is the column of OK, Cancel and a spacing below them.
void describeStretchableChildren(KelTable& local, bool java)
{
    // Returns a filler for push rather than filling a table itself. The inner lambda captures by
    // value because it runs after this outer call has returned, when a reference to the parameter
    // desired would dangle.
    auto spacing = [java](long desired) {
        return [java, desired](KelTable& view) {
            describeSpacing(view, java ? "Java Spacing" : "Spacing", desired);
            if (java)
                view.set(KelAtom("Java Class Name"), atomValue("KelGlue"));
        };
    };
    // Also makes a filler for push. The children sequence has to be complete before the box is
    // pushed, since push hands over a finished table. Each sequence made below goes into exactly
    // one box.
    auto box = [java](long orientation, KelTypedSeq* children) {
        return [java, orientation, children](KelTable& view) {
            describeBox(view, java ? "Java Box" : "Box", orientation);
            if (java)
                view.set(KelAtom("Java Class Name"), atomValue("KelContainer"));
            view.set(KelAtom("View Children"), KelData(children));
        };
    };
    // The tree is built from the inside out: first the column's content, then the row's, then the
    // top sequence. The result is one row box holding a spacing of 340 and a column, and the
    // column holds OK, Cancel and a spacing of 201.
    KelTypedSeq* buttonChildren = tableSequence();
    // The order of this list is the order of the children, so OK comes first. It also agrees with
    // the tab orders, 0 for OK and 1 for Cancel; swapping the values would change the layout but
    // not the tabbing.
    for (bool ok : { true, false }) {
        push(*buttonChildren, [java, ok](KelTable& button) {
            if (java)
                describeJavaButton(button, ok, ok ? 0 : 1);
            else
                describeButton(button, "Function Button", ok, ok ? 0 : 1);
        });
    }
    push(*buttonChildren, spacing(201));
    // The row's order matters: the spacing must be pushed first to be child 0, the place of the
    // fields, with the button column after it as child 1.
    KelTypedSeq* rowChildren = tableSequence();
    push(*rowChildren, spacing(340));
    push(*rowChildren, box(1, buttonChildren));
    KelTypedSeq* top = tableSequence();
    push(*top, box(0, rowChildren));
    local.set(KelAtom("View Children"), KelData(top));
}

// OK and Cancel at their places on a bulletin board.
void describeBoardChildren(KelTable& local, bool java)
{
    // Unlike the stretchable layout there is no box or spacing: both buttons lie directly in the
    // top sequence, and place gives each its rectangle.
    KelTypedSeq* top = tableSequence();
    for (bool ok : { true, false }) {
        push(*top, [java, ok](KelTable& button) {
            if (java)
                describeJavaButton(button, ok, ok ? 0 : 1);
            else
                describeButton(button, "Function Button", ok, ok ? 0 : 1);
            // OK covers Y 16 to 39 and Cancel 48 to 71, which leaves 9 between them. Both end at X
            // 408, inside the width of 427 that the two dialogs using this layout set. A narrower
            // dialog would need a smaller X here.
            place(button, 325, ok ? 16 : 48, 83, 23);
        });
    }
    local.set(KelAtom("View Children"), KelData(top));
}

// The shell of a dialog: its name, place, size and modality.
KelTable& describeShell(KelTable& composer, const char* interactor)
{
    // The returned reference is to the table held under the composer's "Shell Descriptor", so what
    // a caller sets on it afterwards becomes part of the composer. The children stay empty because
    // the dialog's content belongs to the local descriptor.
    KelTable& shell = *composer.getOrCreate(KelAtom("Shell Descriptor"));
    shell.set(KelAtom("Interactor Name"), atomValue(interactor));
    shell.set(KelAtom("View Children"), KelData(tableSequence()));
    return shell;
}

// Used by both the plain and the Java stretchable dialog, so a change here affects the two. The
// whole rectangle is kept in the shell, whereas describeDialogBox puts the size in the parent
// descriptor and only X and Y in the shell.
void describeStretchableShell(KelTable& composer)
{
    KelTable& shell = describeShell(composer, "Dialog");
    shell.set(KelAtom("View Style"), atomValue("System"));
    place(shell, 376, 141, 420, 340);
    shell.set(KelAtom("Modality State"), intValue(2));
    shell.set(KelAtom("Minimized Icon"), atomValue("companyIcon"));
}

// Starts a composer; the describe functions then add a local descriptor for the content, a parent
// descriptor for the view itself and a shell descriptor for the window around it. The name is both
// the key in the list and the interactor name, so the two cannot drift apart. A null constructor
// leaves that entry out instead of storing an empty one.
KelTable& composerOf(KelTable& composers, const char* name, const char* constructor)
{
    KelTable& composer = *composers.getOrCreate(KelAtom(name));
    composer.set(KelAtom("Interactor Name"), atomValue(name));
    if (constructor)
        composer.set(KelAtom("Constructor"), atomValue(constructor));
    return composer;
}

// This composer makes a mapper rather than a dialog. Its constructor and the local "Type Name" are
// the same class name and have to change together.
void describeConnectionGroup(KelTable& composers)
{
    KelTable& composer = composerOf(composers, "Connection Group", "KelObjectViewMapper");
    KelTable& local = *composer.getOrCreate(KelAtom("Local Descriptor"));
    local.set(KelAtom("Type Name"), atomValue("KelObjectViewMapper"));
    local.set(KelAtom("kelInitType"), intValue(2));
    // The empty child list goes under "KelMapChildren" here, where the dialogs and the menu use
    // "View Children" in their local descriptor.
    local.set(KelAtom("KelMapChildren"), KelData(tableSequence()));
    KelTable& parent = *composer.getOrCreate(KelAtom("Parent Descriptor"));
    parent.set(KelAtom("Interactor Name"), atomValue("Map View"));
    parent.set(KelAtom("KelViewType"), enumValue("KelViewType", 2));
    parent.set(KelAtom("KelInteractorType"), enumValue("KelInteractorType", 3));
    parent.set(KelAtom("Data Type"), atomValue("KelColorSeqPropertyObject"));
    describeShell(composer, "Map View");
}

// The parent descriptor has no width or height; the size comes from describeStretchableShell, 420
// by 340. The false picks the plain controls over the Java ones.
void describeStretchableDialog(KelTable& composers)
{
    KelTable& composer = composerOf(composers, "Stretchable Dialog", "KelEmbeddedView");
    describeStretchableChildren(*composer.getOrCreate(KelAtom("Local Descriptor")), false);
    KelTable& parent = *composer.getOrCreate(KelAtom("Parent Descriptor"));
    parent.set(KelAtom("Interactor Name"), atomValue("Embedded Dialog5"));
    parent.set(KelAtom("Caption"), stringValue("Embedded Dialog5"));
    parent.set(KelAtom("Layout Style"), enumValue("KelOrientation", 1));
    describeStretchableShell(composer);
}

// The fixed layout: the buttons have absolute places, so the parent carries layout style 4 and its
// own size of 427 by 273.
void describeDialogBox(KelTable& composers)
{
    KelTable& composer = composerOf(composers, "Dialog Box", "KelEmbeddedView");
    describeBoardChildren(*composer.getOrCreate(KelAtom("Local Descriptor")), false);
    KelTable& parent = *composer.getOrCreate(KelAtom("Parent Descriptor"));
    parent.set(KelAtom("Interactor Name"), atomValue("Dialog"));
    parent.set(KelAtom("Caption"), stringValue("Dialog"));
    parent.set(KelAtom("Layout Style"), enumValue("KelOrientation", 4));
    parent.set(KelAtom("Width"), longValue(427));
    parent.set(KelAtom("Height"), longValue(273));
    // Only the position and modality are set on the shell, because the size is already in the
    // parent descriptor above.
    KelTable& shell = describeShell(composer, "Dialog");
    shell.set(KelAtom("X"), longValue(90));
    shell.set(KelAtom("Y"), longValue(37));
    shell.set(KelAtom("Modality State"), intValue(2));
    composer.set(KelAtom("kelShellType"), atomValue("KelFrameView"));
}

// Has the same button places and the same 427 by 273 as "Dialog Box", so a change to
// describeBoardChildren moves the buttons in both. The shell gets no position or modality, just
// its name and an empty child list.
void describeJavaDialog(KelTable& composers)
{
    KelTable& composer = composerOf(composers, "Java Dialog", "KelJavaEmbeddedView");
    describeBoardChildren(*composer.getOrCreate(KelAtom("Local Descriptor")), true);
    KelTable& parent = *composer.getOrCreate(KelAtom("Parent Descriptor"));
    parent.set(KelAtom("Interactor Name"), atomValue("Java Dialog"));
    parent.set(KelAtom("Caption"), stringValue("Java Dialog"));
    parent.set(KelAtom("Layout Style"), enumValue("KelOrientation", 4));
    parent.set(KelAtom("Width"), longValue(427));
    parent.set(KelAtom("Height"), longValue(273));
    parent.set(KelAtom("Min Width"), longValue(5));
    parent.set(KelAtom("Min Height"), longValue(5));
    describeShell(composer, "Main View");
}

// The Java counterpart of "Stretchable Dialog": the same tree and the same shell, with Java
// interactor and class names in the children and a Java constructor.
void describeJavaProportionalDialog(KelTable& composers)
{
    KelTable& composer = composerOf(composers, "Java Proportional Dialog", "KelJavaEmbeddedView");
    describeStretchableChildren(*composer.getOrCreate(KelAtom("Local Descriptor")), true);
    KelTable& parent = *composer.getOrCreate(KelAtom("Parent Descriptor"));
    parent.set(KelAtom("Interactor Name"), atomValue("Embedded Dialog6"));
    parent.set(KelAtom("Caption"), stringValue("Embedded Dialog6"));
    parent.set(KelAtom("Layout Style"), enumValue("KelOrientation", 1));
    describeStretchableShell(composer);
}

// Makes a menu bar with two empty menus, "File" and "Edit", in that order. Each is a "Menu Box"
// with its own empty child list, ready to take items.
void describeMenu(KelTable& composers)
{
    KelTable& composer = composerOf(composers, "Menu", "KelEmbeddedViewMenu");
    KelTypedSeq* menus = tableSequence();
    for (const char* caption : { "File", "Edit" }) {
        push(*menus, [caption](KelTable& menu) {
            menu.set(KelAtom("KelViewType"), enumValue("KelViewType", 0));
            menu.set(KelAtom("Interactor Name"), atomValue("Menu Box"));
            menu.set(KelAtom("Caption"), stringValue(caption));
            menu.set(KelAtom("Menu Name"), atomValue("Menu Pop Up"));
            menu.set(KelAtom("View Children"), KelData(tableSequence()));
        });
    }
    // The menus go in the local descriptor, and the parent gets nothing but its name. The captions
    // belong to the individual menus, not to the bar.
    composer.getOrCreate(KelAtom("Local Descriptor"))->set(KelAtom("View Children"), KelData(menus));
    composer.getOrCreate(KelAtom("Parent Descriptor"))->set(KelAtom("Interactor Name"), atomValue("Menu"));
    KelTable& shell = describeShell(composer, "Menu Shell");
    shell.set(KelAtom("X"), longValue(470));
    shell.set(KelAtom("Y"), longValue(32));
    composer.set(KelAtom("kelShellType"), atomValue("KelFrameView"));
    composer.set(KelAtom("Menu Constructor"), atomValue("KelMenuBar"));
}

// A template's project: its version, its descriptor and its resources.
KelTable& describeTemplateProject(KelTable& composers, const char* composer, const char* name,
                                  const char* framework, const char* product)
{
    // Templates are made directly instead of through composerOf, so their tables have no
    // interactor name or constructor. They describe a small project.
    KelTable& table = *composers.getOrCreate(KelAtom(composer));
    // The numbers 2 and 1 are the version of the table, stored as shorts. The product's own
    // version is the separate text "0.0" below.
    KelTable* version = table.getOrCreate(KelAtom("Version"));
    version->set(KelAtom("Major"), shortValue(2));
    version->set(KelAtom("Minor"), shortValue(1));
    KelTable* project = table.getOrCreate(KelAtom("Project"));
    project->set(KelAtom("Name"), atomValue(name));
    project->set(KelAtom("KelFramework"), atomValue(framework));
    project->set(KelAtom("Product Name"), stringValue(product));
    project->set(KelAtom("Product Version"), stringValue("0.0"));
    // Called for its effect: the list now exists, though empty. describeMemberTemplate asks for
    // the same key and adds its class there, while the class template leaves it empty.
    table.getOrCreate(KelAtom("Types List"));
    KelTable* resources = table.getOrCreate(KelAtom("Resources List"));
    // Each resource list is created with nothing in it, so a new template has all eight keys from
    // the start. The returned tables are not needed here.
    for (const char* list : { "Icon List", "Bitmap List", "Cursor List", "Font List", "ImageList List", "Sound List",
                              "Video List", "Resource Seqs" })
        resources->getOrCreate(KelAtom(list));
    return table;
}

// A member template's container class, whose one dialog the new member's
// views are made in.
void describeMemberTemplate(KelTable& composers, const char* composer, const char* className, bool java)
{
    // Both member templates pass the same project, framework and product names. They differ in the
    // composer key, the class name and the Java choice.
    KelTable& table = describeTemplateProject(composers, composer, "member", "member_templateFrame", "member_template");
    // The class name is used as the key, as "Name" and as the "Data Type" of the view's parent
    // descriptor below. All three come from the one parameter, so the view keeps pointing at its
    // own class.
    KelTable* described = table.getOrCreate(KelAtom("Types List"))->getOrCreate(KelAtom(className));
    described->set(KelAtom("Name"), atomValue(className));
    described->set(KelAtom("Super Class"), atomValue("KelObject"));
    described->set(KelAtom("Property List"), KelData(new KelTable(4, false, false)));
    described->set(KelAtom("KelStructType"), enumValue("KelStructType", 1));
    described->set(KelAtom("Header File"), stringValue("Class1"));
    described->getOrCreate(KelAtom("Fields"));
    described->getOrCreate(KelAtom("Functions"));
    // One name serves as the key in "Views", as the interactor name of the view and of its parent,
    // and as the caption.
    const char* viewName = java ? "Java Dialog" : "MFC Dialog";
    KelTable* view = described->getOrCreate(KelAtom("Views"))->getOrCreate(KelAtom(viewName));
    view->set(KelAtom("Interactor Name"), atomValue(viewName));
    view->set(KelAtom("Constructor"), atomValue(java ? "KelJavaEmbeddedView" : "KelEmbeddedView"));
    // The dialog starts without children, so it has no OK or Cancel, unlike the "Dialog Box"
    // composer.
    view->getOrCreate(KelAtom("Local Descriptor"))->set(KelAtom("View Children"), KelData(tableSequence()));
    KelTable* parent = view->getOrCreate(KelAtom("Parent Descriptor"));
    parent->set(KelAtom("Interactor Name"), atomValue(viewName));
    parent->set(KelAtom("Caption"), stringValue(viewName));
    parent->set(KelAtom("Data Type"), atomValue(className));
    KelTable* shell = view->getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Interactor Name"), atomValue("Dialog"));
    shell->set(KelAtom("Modality State"), intValue(2));
    shell->set(KelAtom("View Children"), KelData(tableSequence()));
    // Java adds a class name, a layout style and a minimum size of 5 by 5 to the parent. The
    // minimized icon is set in both branches, so neither kind is left without one.
    if (java) {
        parent->set(KelAtom("Java Class Name"), atomValue("KelEmbeddedView"));
        parent->set(KelAtom("JAVA Layout Style"), intValue(1));
        parent->set(KelAtom("Min Width"), longValue(5));
        parent->set(KelAtom("Min Height"), longValue(5));
        shell->set(KelAtom("Minimized Icon"), atomValue("javadialog"));
    } else {
        shell->set(KelAtom("Minimized Icon"), atomValue("mfcdialog"));
    }
}

// Fills the list with nine composers. Each call writes under its own key and reads nothing from
// the others, so they can be reordered or extended without side effects; a new composer needs a
// key not yet taken.
void describeComposers(KelTable& composers)
{
    describeConnectionGroup(composers);
    describeStretchableDialog(composers);
    describeDialogBox(composers);
    describeJavaDialog(composers);
    describeJavaProportionalDialog(composers);
    describeMenu(composers);
    describeMemberTemplate(composers, "MFC Member Template Default", "MFC Member Template Container Class", false);
    describeMemberTemplate(composers, "JAVA Member Template Default", "JAVA Member Template Container Class", true);
    // The returned table is dropped because a class template adds nothing more: its types list
    // stays empty.
    describeTemplateProject(composers, "Class Template Default", "class", "class_templateFrame", "class_template");
}

// --- the type manager's lists
const char* const kTypes[] = {
    "KelAboutBox", "KelArraySurrogate", "KelBaseArray", "KelBBBox", "KelBitmap", "KelCloseTool", "KelColorObject",
    "KelController", "KelCopyTool", "KelCutTool", "KelCursor", "KelDataObject", "KelDataSource", "KelDateTimeSpan",
    "KelDBBind", "KelDBRecord", "KelDBSchema", "KelDialog", "KelDoc", "KelDocCreate", "KelDocCreateList",
    "KelDragDropData", "KelExitTool", "KelFileInfo", "KelFontInfo", "KelFont", "KelFramework", "KelHelpViewer",
    "KelIcon", "KelImageList", "KelImgLstSelector", "KelInspectTool", "KelJavaObject", "KelMessage",
    "KelMFCController", "KelMultiDocFrame", "KelMultiMediaHelpViewer", "KelNewTool", "KelObject",
    "KelObjectDataArray", "KelOcxController", "KelODBCRecord", "KelODBCDataSource", "KelOpenTool", "KelOwnerDrawRow",
    "KelPasteTool", "KelPropertyObject", "KelRange", "KelRealRange", "KelRedoTool", "KelSaveAsTool", "KelSaveTool",
    "KelSingleDocFrame", "KelStatusIndicator", "KelStatusObject", "KelTableObject", "KelTaskTool", "KelTool",
    "KelToolbarObject", "KelToolbarTool", "KelUndoTool", "KelWinHelpViewer",
};

// The template names are spelled out as text, including the spaces in "KelNum<unsigned char>". The
// spelling is the key in the primitive list, so the data types in the palette tables below have to
// be written the same way.
const char* const kPrimitives[] = {
    "KelAtomString", "KelNum<bool>", "KelNum<char>", "KelCurrency", "KelDateTime", "KelNum<double>",
    "KelNum<float>", "KelFilePath", "KelNum<int>", "KelNum<long>", "KelSignal", "KelString", "KelNum<short>",
    "KelNum<unsigned char>", "KelNum<unsigned int>", "KelNum<unsigned long>", "KelNum<unsigned short>",
};

// A palette entry: the view (null: the pointer), its data type (null:
// none), its label, whether it shows a collection, its image in the
// "Control List" image list, its kind (0 a framework control, 1 a menu
// control, 3 a Java control) and whether the value wizard makes its values.
struct PaletteEntry {
    // Null is allowed here and for type, and paletteSequence turns it into a default atom. It is
    // not allowed for prettyName, which is passed on without a check.
    const char* name;
    const char* type;
    const char* prettyName;
    bool collection;
    // Images may be shared: "Spacing" and "Java Spacing" both use 28, and what tells the rows
    // apart is the name and the kind.
    int image;
    int kind;
    // True adds a "Wizard Name" entry to the row; false leaves the entry out.
    bool wizard;
};

// No row here has a data type, which is what separates these from the controls below. Labels
// repeat between kinds, so "Label (unconnected)" stands once for kind 0 and once for kind 3.
const PaletteEntry kDecorations[] = {
    { nullptr, nullptr, "Pointer", false, 23, 0, false },
    { "Text", nullptr, "Label (unconnected)", false, 35, 0, false },
    { "Spacing", nullptr, "Spacing", false, 28, 0, false },
    { "Java Text", nullptr, "Label (unconnected)", false, 35, 3, false },
    { "Java Spacing", nullptr, "Spacing", false, 28, 3, false },
    { "Menu Separator View", nullptr, "Menu Separator", false, 18, 1, false },
    { "Icon", nullptr, "Icon (unconnected)", false, 13, 0, false },
    { "Bitmap Decoration", nullptr, "Picture (unconnected)", false, 1, 0, false },
    { "Java Bitmap", nullptr, "Picture (unconnected)", false, 1, 3, false },
    { "Grid", nullptr, "Row-Column Group", false, 43, 0, false },
    { "Java Grid", nullptr, "Row-Column Group", false, 43, 3, false },
    { "Pane Handle", nullptr, "Pane Handle (unconnected)", false, 22, 0, false },
    { "Menu Box", nullptr, "Menu Group", false, 45, 1, false },
};

// Rows here have both a view and a data type. A view name alone does not identify a row:
// "KelBMPView" appears with KelObject as "Picture Hotspot" and with KelBitmap as "Picture".
// Columns are positional, so in a new row the image number comes before the kind.
const PaletteEntry kControls[] = {
    { "KelCombobox", "KelString", "ComboBox", true, 8, 0, false },
    { "KelJavaComboBoxView", "KelString", "ComboBox", true, 8, 3, false },
    { "KelListbox", "KelString", "ListBox", false, 14, 0, false },
    { "KelJavaListBoxView", "KelString", "ListBox", false, 14, 3, false },
    { "KelObjectList", "KelObject", "Dialog ListBox", false, 12, 0, false },
    { "KelOwnerDrawListbox", "KelObject", "OwnerDraw ListBox", false, 54, 0, false },
    { "Multi-Column List", "KelBaseArray", "List Control (Multicolumn)", false, 68, 0, false },
    { "Java MultiColumn List", "KelBaseArray", "List Control (Multicolumn)", false, 68, 3, false },
    { "KelSpinButtonCtrl", "KelNum<int>", "Spin Control", false, 29, 0, false },
    { "KelJavaSpinCtrlView", "KelNum<int>", "Spin Control", false, 29, 3, false },
    { "KelScrollView", "KelNum<int>", "ScrollBar", false, 26, 0, false },
    { "KelJavaScrollView", "KelNum<int>", "ScrollBar", false, 26, 3, false },
    { "KelSliderCtrl", "KelNum<int>", "Slider", false, 27, 0, false },
    { "KelProgressCtrl", "KelNum<int>", "ProgressBar", false, 32, 0, false },
    { "KelTempBar", "KelNum<int>", "TemperatureBar", false, 47, 0, false },
    { "KelJavaTempbarView", "KelNum<int>", "TemperatureBar", false, 47, 3, false },
    { "KelStringType", "KelString", "Edit Control", false, 33, 0, false },
    { "KelJavaStringTypeView", "KelString", "Edit Control", false, 33, 3, false },
    { "KelJavaColorWellView", "KelColorObject", "Color Area", false, 7, 3, false },
    { "KelTextEditorView", "KelString", "Label", false, 11, 0, false },
    { "KelJavaTextDisplayView", "KelString", "Label", false, 11, 3, false },
    { "KelBMPView", "KelObject", "Picture Hotspot", false, 4, 0, false },
    { "KelCheckboxView", "KelNum<bool>", "CheckBox", false, 6, 0, false },
    { "KelJavaCheckBoxView", "KelNum<bool>", "CheckBox", false, 6, 3, false },
    { "KelValueButton", "KelNum<int>", "Radio Button", false, 24, 0, true },
    { "KelJavaRadioView", "KelNum<int>", "Radio Button", false, 24, 3, true },
    { "KelFunctionButton", "KelFunction", "Button", false, 5, 0, false },
    { "KelSignalButton", "KelSignal", "Button", false, 5, 0, false },
    { "KelJavaButtonView", "KelFunction", "Button", false, 5, 3, false },
    { "KelJavaURLButtonView", "KelString", "URL Button", false, 72, 3, false },
    { "KelObjectButton", "KelObject", "Picture Button", false, 39, 0, false },
    { "KelSignalBitmapButton", "KelSignal", "Picture Button", false, 39, 0, false },
    { "KelJavaBitmapButtonView", "KelFunction", "Picture Button", false, 39, 3, true },
    { "KelJavaURLBitmapButtonView", "KelString", "URL Picture Button", false, 73, 3, false },
    { "KelBitmapToggle", "KelNum<bool>", "Toggle Button", false, 38, 0, false },
    { "KelJavaBitmapToggleView", "KelNum<bool>", "Toggle Button", false, 38, 3, false },
    { "KelBitmapValue", "KelNum<int>", "Choice Button", false, 3, 0, true },
    { "KelJavaBitmapValueView", "KelNum<int>", "Choice Button", false, 3, 3, true },
    { "KelMLI", "KelDoc", "MDI Client Area", true, 21, 0, false },
    { "KelTreeCtrl", "KelObject", "Tree Control", false, 36, 0, false },
    { "KelJavaTreeView", "KelObject", "Tree Control", false, 36, 3, false },
    { "KelDeck", "KelNum<int>", "Stacked Card Group", false, 10, 0, false },
    { "KelJavaDeckView", "KelNum<int>", "Stacked Card Group", false, 10, 3, false },
    { "KelTabCtrl", "KelNum<int>", "Tab Control", false, 42, 0, false },
    { "KelJavaTabControlView", "KelNum<int>", "Tab Control", false, 42, 3, false },
    { "KelJavaObjectTabControlView", "KelObject", "Tab Control", true, 42, 3, false },
    { "KelObjectTabControl", "KelObject", "Tab Control", true, 42, 0, false },
    { "KelIconView", "KelIcon", "Icon", false, 41, 0, false },
    { "KelBMPView", "KelBitmap", "Picture", false, 40, 0, false },
    { "KelJavaBMPView", "KelString", "Picture", false, 40, 3, false },
    { "KelWrapper", "KelNum<bool>", "Wrapper", false, 37, 0, false },
    { "KelJavaWrapperView", "KelNum<bool>", "Wrapper", false, 37, 3, false },
    { "KelColorView", "KelColorObject", "Color Area", false, 7, 0, false },
    { "KelObjectView", "KelObject", "Virtual Embedded Dialog", false, 48, 0, false },
    { "KelJavaVirtualView", "KelObject", "Virtual Embedded Dialog", false, 48, 3, false },
    { "KelDockViewManager", "KelToolbarObject", "Dockable Window Manager", true, 46, 0, false },
    { "KelObjectButtonMenuView", "KelObject", "Menu Button", false, 16, 1, false },
    { "KelSignalMenuButtonView", "KelSignal", "Menu Button", false, 16, 1, false },
    { "KelMenuBoxSeq", "KelString", "Menu ListBox", true, 19, 1, false },
    { "KelMenuRegValue", "KelNum<int>", "Menu Radio Button", false, 17, 1, true },
    { "KelCheckMenuView", "KelNum<bool>", "Menu CheckBox", false, 15, 1, false },
    { "KelImageListView", "KelImgLstSelector", "Image List Viewer", false, 48, 0, false },
    { "KelPaneHandleState", "KelNum<bool>", "Pane Handle", false, 22, 0, false },
    { "KelPropertyListView", "KelTableObject", "Property Sheet", false, 14, 0, false },
};

// Takes the array by reference so that N is deduced from it. Rows can be added to either table
// without keeping a count, which a plain pointer parameter would not allow.
template <std::size_t N>
KelData paletteSequence(const PaletteEntry (&entries)[N])
{
    KelTypedSeq* sequence = tableSequence();
    for (const PaletteEntry& entry : entries) {
        // Capturing the entry by reference is fine because push runs the filler before it returns,
        // within the same turn of the loop.
        push(*sequence, [&entry](KelTable& row) {
            // A null name or type still yields an entry, holding a default atom, so each row has
            // both keys. The "Pointer" row takes this path twice.
            row.set(KelAtom("Name"), entry.name ? atomValue(entry.name) : KelData(KelAtom()));
            row.set(KelAtom("Type"), entry.type ? atomValue(entry.type) : KelData(KelAtom()));
            row.set(KelAtom("Pretty Name"), stringValue(entry.prettyName));
            row.set(KelAtom("Is Collection"), boolValue(entry.collection));
            row.set(KelAtom("Image List"), atomValue("Control List"));
            row.set(KelAtom("Image Id"), intValue(entry.image));
            row.set(KelAtom("Control Type"), intValue(entry.kind));
            if (entry.wizard)
                row.set(KelAtom("Wizard Name"), atomValue("KelValueWizard"));
        });
    }
    return KelData(sequence);
}

// The type lists are tables with the name as both key and value, so a repeated name would collapse
// into one entry. The palettes are sequences instead, which keep their order and allow a view name
// such as "KelBMPView" to occur twice.
void describeBuilderInfo(KelTable& info)
{
    KelTable& types = *info.getOrCreate(KelAtom("Type Manager Info"));
    KelTable* typeList = types.getOrCreate(KelAtom("Type List"));
    for (const char* type : kTypes)
        typeList->set(KelAtom(type), atomValue(type));
    KelTable* primitives = types.getOrCreate(KelAtom("Primitive List"));
    for (const char* type : kPrimitives)
        primitives->set(KelAtom(type), atomValue(type));
    types.set(KelAtom("Decoration List"), paletteSequence(kDecorations));
    types.set(KelAtom("Control List"), paletteSequence(kControls));
}

// --- dialog conversion
struct ViewPair {
    // Serves as the key in the pair list, so it must be unique in the table. The names follow the
    // interactor names: "Function Button" is what describeButton is given, where the palette row
    // says "KelFunctionButton".
    const char* view;
    const char* javaView;
    const char* javaClass;
    // Null means that the pair names no data type, and the entry is then left out.
    const char* dataType;
};

// Several views may lead to one Java view, so the table cannot be read backwards: "Box", "Vertical
// Box" and "Horizontal Box" all give "Java Box". The names for boxes, spacings and buttons are
// also written out in describeStretchableChildren and describeJavaButton, for example "Java
// Spacing" with "KelGlue", so keep them in step.
const ViewPair kViewPairs[] = {
    { "ListBox", "Java List Box", "KelListBox", nullptr },
    { "ComboBox", "Java ComboBox", "KelComboBox", nullptr },
    { "Multi-Column List", "Java MultiColumn List", "KelTableControl", nullptr },
    { "Currency Edit", "Java Type In", "KelTextField", "KelCurrency" },
    { "Currency Text", "Java Output Only", "KelLabel", "KelCurrency" },
    { "DateTime Edit", "Java Type In", "KelTextField", "KelDateTime" },
    { "DateTime Text", "Java Output Only", "KelLabel", "KelDateTime" },
    { "Output Only", "Java Output Only", "KelLabel", nullptr },
    { "Wrapper", "Java Wrapper", "KelWrapper", nullptr },
    { "Deck", "Java Deck", "KelContainer", nullptr },
    { "TabObjectView", "Java Object Tab Control", "KelTabControl", nullptr },
    { "Tab Control", "Java Tab Control", "KelTabControl", nullptr },
    { "Radio", "Java Radio", "KelRadioButton", nullptr },
    { "Spin Button", "Java Spin Button", "KelSpinButton", nullptr },
    { "Bitmap", "Java Bitmap Value Button", "KelBitmapButton", nullptr },
    { "Bitmap Decoration", "Java Bitmap", "KelBitmap", nullptr },
    { "Signal Button", "Java Button", "KelButton", "KelSignal" },
    { "Function Button", "Java Button", "KelButton", nullptr },
    { "Bitmap Function Button", "Java Bitmap Button", "KelBitmapButton", "KelFunction" },
    { "Type In", "Java Type In", "KelTextField", nullptr },
    { "Scroll Bar", "Java Scroll Bar", "KelScrollbar", nullptr },
    { "Slider", "Java Scroll Bar", "KelScrollbar", nullptr },
    { "Temperature Bar", "Java Temperature Bar", "KelTempbar", nullptr },
    { "Check Box", "Java Check Box", "KelCheckbox", nullptr },
    { "Bitmap Toggle", "Java Bitmap Toggle", "KelBitmapButton", nullptr },
    { "Signal Bitmap Button", "Java Bitmap Button", "KelBitmapButton", "KelSignal" },
    { "Object Button", "Java Bitmap Button", "KelBitmapButton", nullptr },
    { "Tree Control", "Java Tree Control", "KelTreeControl", nullptr },
    { "Embedded View", "Java Virtual View", "KelVirtualView", nullptr },
    { "Progress Bar", "Java Temperature Bar", "KelTempbar", nullptr },
    { "Grid", "Java Grid", "KelContainer", nullptr },
    { "Spacing", "Java Spacing", "KelGlue", nullptr },
    { "Text", "Java Text", "KelLabel", nullptr },
    { "Group", "Java Group", "KelContainer", nullptr },
    { "Bulletin Board Box", "Java Group", "KelContainer", nullptr },
    { "Box", "Java Box", "KelContainer", nullptr },
    { "Vertical Box", "Java Box", "KelContainer", nullptr },
    { "Horizontal Box", "Java Box", "KelContainer", nullptr },
};

void describeViewPairs(KelTable& pairs)
{
    // If two rows had the same view, the later would overwrite the names of the earlier. A null
    // data type in the later row would not clear the one already set, and the entry would be a
    // mixture of both.
    for (const ViewPair& pair : kViewPairs) {
        KelTable* entry = pairs.getOrCreate(KelAtom(pair.view));
        entry->set(KelAtom("Interactor Name"), atomValue(pair.javaView));
        entry->set(KelAtom("Java Class Name"), atomValue(pair.javaClass));
        if (pair.dataType)
            entry->set(KelAtom("Data Type"), atomValue(pair.dataType));
    }
}

} // namespace

// The way in to all the tables above. It writes to three sections of the base, creating those that
// do not exist, and touches no other key. The sections do not read each other, so their order is
// free.
void describeApplicationSections(KelTable& base)
{
    describeComposers(*base.getOrCreate(KelAtom("Composer List")));
    describeBuilderInfo(*base.getOrCreate(KelAtom("Builder Info")));
    describeViewPairs(*base.getOrCreate(KelAtom("View Pair List")));
}

} // namespace kel::builderfork
