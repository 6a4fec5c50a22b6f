// Writes the views library's resource fork ("KEL_KEL_VIEWS_RESOURCE_FORK")
// as a resource script: its base table, with the pick lists of its
// enumerations, and one class table for each class the library registers,
// with its members in the order of the class's compiled tables. Run at
// build time; its argument is the script's path. A class joins the list
// when it joins the library.
#include "forkwriter.hpp"

#include <atom.hpp>
#include <color.hpp>
#include <enumvalue.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <iostream>
#include <vector>

namespace {

// Shared by the enumerations that main builds through enumeration(), so all of them name the same
// header. The doubled backslashes are C++ escapes; the string itself holds single ones.
constexpr const char* kEnumerationHeader = "..\\include\\views\\viewsenums";

// An enumeration of the library: its element number and its values in
// number order, each numbered by its position.
KelForkClass enumeration(const char* name, long id, std::vector<KelForkEnumerator> values)
{
    // Positions matter in this aggregate: fields, functions and connections stay empty, the values
    // fill the sixth place, and the eighth takes the number and the header. main later recognises
    // enumerations by that sixth list not being empty, so one built without values would get no
    // pick list. The vector arrives by value and is moved on, which spares a second copy.
    return { name, "KelEnumeration", {}, {}, {}, std::move(values), {}, { id, kEnumerationHeader, false } };
}

// The rearrange popup's menu: a menu shell over a container of five
// function buttons bound to the popup object's functions and a separator.
void describeRearrangePopupMenu(KelTable& view)
{
    // Names of constructors, classes, fields and views are stored as atoms, texts to show as
    // KelString. The lambda covers the first case, so atom(...) below marks a name and not a
    // caption.
    const auto atom = [](const char* text) { return KelData(KelAtom(text)); };
    view.set(KelAtom("Interactor Name"), atom("MFC RR Popup Menu"));
    view.set(KelAtom("Constructor"), atom("KelEmbeddedViewMenu"));
    // getOrCreate hands back a nested table of the view to be filled in place, so no later step
    // stores the shell table back. The same holds for the container and for the other nested
    // descriptors in these functions.
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Menu Constructor"), atom("KelMenuBar"));
    shell->set(KelAtom("Minimized Icon"), atom("companyIcon"));
    // The shell's numbers are passed as short, while the container's minimum sizes below are
    // passed as long. The other shell entries in this file, such as the frame's width and height,
    // keep to the same split.
    shell->set(KelAtom("Modality State"), KelData(short(2)));
    shell->set(KelAtom("X"), KelData(short(569)));
    shell->set(KelAtom("Y"), KelData(short(167)));
    shell->set(KelAtom("Width"), KelData(short(455)));
    shell->set(KelAtom("Height"), KelData(short(94)));
    // The menu's content hangs under "Parent Descriptor", while "Shell Descriptor" keeps what
    // concerns the bar around it: constructor, icon, position and size. describeDocMenu arranges
    // its menus differently, with the constructor at the top level and the entries in a local
    // descriptor, so a key cannot be copied from one to the other without checking its level.
    KelTable* container = view.getOrCreate(KelAtom("Parent Descriptor"));
    container->set(KelAtom("Caption"), KelData(KelString("RR Popup Menu")));
    container->set(KelAtom("Menu Interactor Name"), atom("RR Popup Menu"));
    // The class whose members the entries name. Each function in the list below has to be one that
    // main registers for KelRearrangePopup, and cutView, copyView, removeView, editViewProperties
    // and attachEnvView all are. pasteView is registered there as well but has no entry in this
    // menu.
    container->set(KelAtom("Data Type"), atom("KelRearrangePopup"));
    container->set(KelAtom("Editor Name"), atom("KelContainerEditor"));
    container->set(KelAtom("Min Container Width"), KelData(5L));
    container->set(KelAtom("Min Container Height"), KelData(5L));
    struct Entry {
        // A null caption marks the separator, and the function is then not read. For the other
        // entries both have to be set.
        const char* caption;
        const char* function;
    };
    const Entry entries[] = {
        { "Cut", "cutView" },
        { "Copy", "copyView" },
        { "Delete", "removeView" },
        { "Edit Properties...", "editViewProperties" },
        { nullptr, nullptr },
        { "Connect View Member To View...", "attachEnvView" },
    };
    // The 6 is the number of entries in the array above, five buttons and one separator, so an
    // entry added there goes with a new count here.
    auto* children = new KelTypedSeq(kelTableType, 6, true);
    for (const Entry& entry : entries) {
        auto* child = new KelTable;
        // The kinds stand as bare numbers, their names being declared further down: 1 is
        // kDecorationView and 2 is kControlView. The separator gets no field, editor or
        // environment entry, as it has no function to run.
        if (!entry.caption) {
            child->set(KelAtom("KelViewType"), KelData(1L));
            child->set(KelAtom("Interactor Name"), atom("Menu Separator View"));
            child->set(KelAtom("Menu Interactor Name"), atom("Menu Separator"));
        } else {
            child->set(KelAtom("KelViewType"), KelData(2L));
            child->set(KelAtom("Caption"), KelData(KelString(entry.caption)));
            child->set(KelAtom("Interactor Name"), atom("Menu Function Button"));
            child->set(KelAtom("Menu Interactor Name"), atom("Menu Object Button"));
            // The data type names the kind of member, KelFunction, and not the class that owns it;
            // the owner is the container's "Data Type" set above. "Field Name" then picks the
            // function, and it need not resemble the caption: "Delete" runs removeView.
            child->set(KelAtom("Data Type"), atom("KelFunction"));
            child->set(KelAtom("Field Name"), atom(entry.function));
            child->set(KelAtom("Editor Name"), atom("KelFunctionEditor"));
            child->set(KelAtom("Tab Order"), KelData(65535L));
            child->set(KelAtom("Accelerator"), KelData(0L));
            child->set(KelAtom("Show State"), KelData(true));
            // Both environment entries are -1, the number that MenuEntry below uses for the
            // framework itself, that is, for the object the menu is laid over. Dialog buttons that
            // run a function of the shell carry 0 in "Environment Object Id" instead.
            child->set(KelAtom("Environment Index"), KelData(-1L));
            child->set(KelAtom("Environment Object Id"), KelData(-1L));
        }
        // The new table is wrapped in a KelData at once and not touched through the raw pointer
        // again; no code in this file deletes the tables and sequences it creates. The order of
        // the pushes is the order of the menu.
        children->pushValue(KelData(child));
    }
    // Stored only once it is full, so the container never holds a sequence with entries still to
    // come.
    container->set(KelAtom("View Children"), KelData(children));
}

// The image-list chooser's dialog: the text "Image List:" beside a combo
// box of the names on offer.
void describeImageListChooser(KelTable& view)
{
    const auto atom = [](const char* text) { return KelData(KelAtom(text)); };
    // The same name stands in the connection that main lists for KelImgLstChooser, next to this
    // function, so a rename has to reach both.
    view.set(KelAtom("Interactor Name"), atom("MFC Image List Chooser"));
    view.set(KelAtom("Constructor"), atom("KelEmbeddedView"));
    KelTable* container = view.getOrCreate(KelAtom("Parent Descriptor"));
    container->set(KelAtom("Caption"), KelData(KelString("Image List Chooser")));
    container->set(KelAtom("Help Context"), KelData(KelString("Choose_Image_List")));
    // fImageListNames, the one field bound below, is among the two that main registers for this
    // class. The other, fImageList, has no view in this dialog.
    container->set(KelAtom("Data Type"), atom("KelImgLstChooser"));
    container->set(KelAtom("Editor Name"), atom("KelContainerEditor"));
    auto* children = new KelTypedSeq(kelTableType, 2, true);
    auto* text = new KelTable;
    // A decoration: it carries a caption and no field, so it shows the same text whatever the
    // chooser holds.
    text->set(KelAtom("KelViewType"), KelData(1L));
    text->set(KelAtom("Interactor Name"), atom("Text"));
    text->set(KelAtom("Caption"), KelData(KelString("Image List:")));
    children->pushValue(KelData(text));
    // The combo box is bound to the array of names, and no view in this dialog names a function. A
    // choice travels by the class's "Internal Connection" in main, which maps the array's
    // fSelectionState and fSelectedAt to the arguments of imageListSelected. Without that
    // connection the dialog would still offer the names, but nothing described here would act on a
    // choice.
    auto* combo = new KelTable;
    combo->set(KelAtom("KelViewType"), KelData(2L));
    combo->set(KelAtom("Interactor Name"), atom("KelCombobox"));
    // Spelled exactly as the field's type in the class table in main. The elements are described
    // separately under "Element Type", where the name is KelAtomString and not KelAtom.
    combo->set(KelAtom("Data Type"), atom("KelPrimitiveArray<KelAtom>"));
    combo->set(KelAtom("Field Name"), atom("fImageListNames"));
    combo->set(KelAtom("Element Type"), atom("KelAtomString"));
    combo->set(KelAtom("Number of Lines"), KelData(10L));
    combo->set(KelAtom("Number of Characters"), KelData(30L));
    children->pushValue(KelData(combo));
    container->set(KelAtom("View Children"), KelData(children));
}

// The kinds of view a description names ("KelViewType").
constexpr long kContainerView = 0;
// The literals 0L, 1L and 2L under "KelViewType" elsewhere in this file are these same three
// kinds. The numbers themselves are stored in the descriptions, so changing one here without the
// literals would leave two schemes in one script.
constexpr long kDecorationView = 1;
// Also the default kind in describedChild. The embedded menu's test expects the same 2 in the
// table that menu stores for itself.
constexpr long kControlView = 2;

// One child of a dialog description: a view of the interactor name bound to
// a member of the dialog's object through the editor.
KelTable* describedChild(const char* interactor, const char* dataType, const char* field, const char* editor,
                         long viewType = kControlView)
{
    // Builds the part that the dialogs' children have in common and returns it for the caller to
    // extend and push. A call such as describedChild("Text", nullptr, nullptr, nullptr,
    // kDecorationView) stores just two entries, the kind and the interactor name, and
    // describedNumber then adds the caption.
    auto* child = new KelTable;
    child->set(KelAtom("KelViewType"), KelData(viewType));
    child->set(KelAtom("Interactor Name"), KelData(KelAtom(interactor)));
    // A null argument leaves its key out altogether, so a reader of the table finds no entry
    // instead of an empty name. Boxes and labels rely on this, as they have no member behind them.
    if (dataType)
        child->set(KelAtom("Data Type"), KelData(KelAtom(dataType)));
    if (field)
        child->set(KelAtom("Field Name"), KelData(KelAtom(field)));
    if (editor)
        child->set(KelAtom("Editor Name"), KelData(KelAtom(editor)));
    return child;
}

// A labelled number: its caption, a type-in on the number and a spin
// button on its range (none when the number has no range).
KelTable* describedNumber(const char* caption, const char* field, const char* range)
{
    // With a range, the type-in and the spin button sit on different members:
    // describedNumber("Minimum", "minWidth", "minWidthRange") binds the first to minWidth and the
    // second to minWidthRange. With a null range both sit on one number, so describedNumber("X",
    // "x", nullptr) names x twice, each time with KelNumericEditor.
    auto* row = describedChild("Box", nullptr, nullptr, nullptr, kContainerView);
    // 0 here, against the 1 with which the dialogs stack their children from top to bottom, so the
    // three parts of a row are not stacked.
    row->set(KelAtom("Layout Style"), KelData(0L));
    auto* children = new KelTypedSeq(kelTableType, 3, true);
    // The label is unbound. Its caption is added after the call, since describedChild has no
    // parameter for one.
    KelTable* label = describedChild("Text", nullptr, nullptr, nullptr, kDecorationView);
    label->set(KelAtom("Caption"), KelData(KelString(caption)));
    children->pushValue(KelData(label));
    // The three pushes follow the order of the row: label, type-in, spin button. The count given
    // to the sequence above covers exactly these.
    children->pushValue(KelData(describedChild("Type In", "KelNum<int>", field, "KelNumericEditor")));
    // A range's spin button is bound through the range's own control.
    children->pushValue(KelData(range ? describedChild("Spin Button", "KelRange", range, "KelOVMapEditor")
                                      : describedChild("Spin Button", "KelNum<int>", field, "KelNumericEditor")));
    row->set(KelAtom("View Children"), KelData(children));
    return row;
}

KelTable* describedDialog(KelTable& view, const char* caption, const char* helpContext)
{
    // Common head of the two size dialogs. It fixes the object's class to KelSizePropertyObject,
    // so dialogs over other classes go through documentDialog, which takes the class as an
    // argument. The container table is returned for the caller to hang its "View Children" on;
    // without that step the dialog would have a caption and no content.
    view.set(KelAtom("Constructor"), KelData(KelAtom("KelEmbeddedView")));
    KelTable* container = view.getOrCreate(KelAtom("Parent Descriptor"));
    container->set(KelAtom("Caption"), KelData(KelString(caption)));
    // Only the limits dialog passes a help context. The placement dialog passes null, and its
    // table then has no such entry.
    if (helpContext)
        container->set(KelAtom("Help Context"), KelData(KelString(helpContext)));
    container->set(KelAtom("Data Type"), KelData(KelAtom("KelSizePropertyObject")));
    container->set(KelAtom("Editor Name"), KelData(KelAtom("KelContainerEditor")));
    container->set(KelAtom("Layout Style"), KelData(1L));
    return container;
}

// The limits dialog: for each axis a wrapper shown while the axis is
// editable, with the minimum and the maximum; then OK and Cancel.
void describeGeometrySize(KelTable& view)
{
    // The wrappers are bound to fHasWidth and fHasHeight and the numbers to minWidth, maxWidth and
    // their like. The internal connection that main lists for the class maps each limit and each
    // range to a function of its own, such as minWidthChanged. The dialog names none of those
    // functions; its only buttons are OK and Cancel.
    KelTable* container = describedDialog(view, "Geometry Based Size", "dialogs\\Size Dialog");
    // Four children: two wrappers, one for each axis, then the two buttons. A further axis or
    // button changes the count.
    auto* children = new KelTypedSeq(kelTableType, 4, true);
    // Each row names five members of KelSizePropertyObject, and all of them are in the field list
    // in main. That list also has desiredWidth, desiredHeight and their ranges, for which this
    // dialog has no views. The initialisers are matched by position, so the minimum and its range
    // come before the maximum and its range.
    const struct {
        const char* shown;
        const char* min;
        const char* minRange;
        const char* max;
        const char* maxRange;
    } axes[] = { { "fHasWidth", "minWidth", "minWidthRange", "maxWidth", "maxWidthRange" },
                 { "fHasHeight", "minHeight", "minHeightRange", "maxHeight", "maxHeightRange" } };
    for (const auto& axis : axes) {
        // The wrapper hears its flag through the mapper of its own control
        // and shows (condition 1) while the flag is true; it wraps one view,
        // a box of the two limits.
        KelTable* wrapper = describedChild("Wrapper", "KelNum<bool>", axis.shown, "KelOVMapEditor");
        // 1 is kelShowWrapper in the KelWrapperCondition values registered in main, where 0 is
        // kelEnableWrapper and 2 is kelFocusWrapper. The number is stored bare, so it has to
        // follow that enumeration if its order changes.
        wrapper->set(KelAtom("Condition"), KelData(1L));
        wrapper->set(KelAtom("Value"), KelData(true));
        // The wrapper takes one view, so the two numbers go into a box of their own first. The
        // nesting for one axis is wrapper, box, row, and then label, type-in and spin button.
        KelTable* limits = describedChild("Box", nullptr, nullptr, nullptr, kContainerView);
        limits->set(KelAtom("Layout Style"), KelData(1L));
        auto* numbers = new KelTypedSeq(kelTableType, 2, true);
        // For the width axis the two pushes come to describedNumber("Minimum", "minWidth",
        // "minWidthRange") and describedNumber("Maximum", "maxWidth", "maxWidthRange"). A range is
        // passed both times, so each spin button is bound to a KelRange member while the type-in
        // stays on the number.
        numbers->pushValue(KelData(describedNumber("Minimum", axis.min, axis.minRange)));
        numbers->pushValue(KelData(describedNumber("Maximum", axis.max, axis.maxRange)));
        limits->set(KelAtom("View Children"), KelData(numbers));
        // A sequence even for a single view: "View Children" takes a list here as it does
        // everywhere else in this file.
        auto* wrapped = new KelTypedSeq(kelTableType, 1, true);
        wrapped->pushValue(KelData(limits));
        wrapper->set(KelAtom("View Children"), KelData(wrapped));
        // The axes go in before the buttons, and the container stacks its children, so OK and
        // Cancel end up below the limits.
        children->pushValue(KelData(wrapper));
    }
    // OK and Cancel are the dialog shell's (environment entry 0), not the
    // edited object's.
    for (const char* button : { "okView", "cancelView" }) {
        KelTable* child = describedChild("Function Button", "KelFunction", button, "KelFunctionEditor");
        // The first letter tells the two apart: okView starts with 'o' and gets "OK", and anything
        // else gets "Cancel". A third function added to the loop would therefore also be captioned
        // "Cancel", or "OK" if its name began with 'o', unless this test changed with it.
        child->set(KelAtom("Caption"), KelData(KelString(button[0] == 'o' ? "OK" : "Cancel")));
        child->set(KelAtom("Environment Object Id"), KelData(0L));
        // One button alone is the default. Cancel gets no such entry at all, rather than a false
        // one, which is also how shellButton does it.
        if (button[0] == 'o')
            child->set(KelAtom("Is Default Button"), KelData(true));
        children->pushValue(KelData(child));
    }
    container->set(KelAtom("View Children"), KelData(children));
}

// The explicit placement dialog: X, Y, Width and Height.
void describeBBoardSize(KelTable& view)
{
    // The limits of the four numbers come from the field declarations in main, where
    // kPlacementBounds gives each of them 0 to 2000. The class's internal connection lists the
    // same four members together against bboardSizeChanged, with the argument places 0 to 3, so
    // that function is given x, y, width and height in that order.
    KelTable* container = describedDialog(view, "BBoard Size", nullptr);
    auto* children = new KelTypedSeq(kelTableType, 4, true);
    // The captions are free texts, but the field names have to be members of
    // KelSizePropertyObject, spelled in lower case as they are in its field list.
    const struct {
        const char* caption;
        const char* field;
    } numbers[] = { { "X", "x" }, { "Y", "y" }, { "Width", "width" }, { "Height", "height" } };
    // The null third argument makes the spin button share the number's own member, as these four
    // fields have no KelRange beside them in the class table.
    for (const auto& number : numbers)
        children->pushValue(KelData(describedNumber(number.caption, number.field, nullptr)));
    container->set(KelAtom("View Children"), KelData(children));
}

// The message view's dialog: the message, read only, over the three
// answer buttons.
void describeMessageView(KelTable& view)
{
    // The text and the three buttons are all direct children of one container with Layout Style 1,
    // so the buttons are stacked too. They do not share a row the way OK and Cancel do in
    // describeTypeChoice.
    view.set(KelAtom("Constructor"), KelData(KelAtom("KelEmbeddedView")));
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    // The icon concerns the window and therefore goes into the shell's table. Nothing else about
    // the shell is set here, neither a size nor a modality.
    shell->set(KelAtom("Minimized Icon"), KelData(KelAtom("companyIcon")));
    KelTable* container = view.getOrCreate(KelAtom("Parent Descriptor"));
    container->set(KelAtom("Caption"), KelData(KelString("Untitled")));
    container->set(KelAtom("Data Type"), KelData(KelAtom("KelMessageView")));
    container->set(KelAtom("Editor Name"), KelData(KelAtom("KelContainerEditor")));
    container->set(KelAtom("Layout Style"), KelData(1L));
    auto* children = new KelTypedSeq(kelTableType, 4, true);
    // message is not in the field list that main gives KelMessageView; the class is registered
    // there with KelMessage as its base. The null editor leaves "Editor Name" out, and "Output
    // Only" on the next line keeps the user from typing into the text.
    KelTable* text = describedChild("KelTextView", "KelString", "message", nullptr);
    text->set(KelAtom("Output Only"), KelData(true));
    children->pushValue(KelData(text));
    // The functions are the three that main registers for KelMessageView as plain functions. In a
    // Windows caption the ampersand marks the access key: &Yes takes Y, &No takes N, and No To
    // &All takes A because N is already used.
    const struct {
        const char* function;
        const char* caption;
    } buttons[] = { { "yesResponse", "&Yes" }, { "noResponse", "&No" }, { "noToAll", "No To &All" } };
    for (const auto& button : buttons) {
        // No "Environment Object Id" is written, in contrast to the OK and Cancel buttons of the
        // other dialogs: these functions belong to the message object the dialog is laid over and
        // not to the shell. None of the three is marked as the default button.
        KelTable* child = describedChild("Function Button", "KelFunction", button.function, "KelFunctionEditor");
        child->set(KelAtom("Caption"), KelData(KelString(button.caption)));
        children->pushValue(KelData(child));
    }
    container->set(KelAtom("View Children"), KelData(children));
}

// ==== the documents' and the document frameworks' default views

KelData atomData(const char* text)
{
    // The file-level counterpart of the atom lambdas in the two describe functions at the top,
    // used by the functions from here on. It is for names; a caption goes through KelString
    // instead.
    return KelData(KelAtom(text));
}

// A dialog's content over an object of the class: a container editor, the
// children laid out top to bottom.
KelTable* documentDialog(KelTable& view, const char* caption, const char* dataType)
{
    // Sets the constructor and the content's class, editor, caption and layout, and leaves the
    // interactor name and any shell entries to the caller. It touches no key that its callers set
    // on the view, so it may run before or after them; describeDocFrame, for one, calls it after
    // filling the shell.
    view.set(KelAtom("Constructor"), atomData("KelEmbeddedView"));
    KelTable* container = view.getOrCreate(KelAtom("Parent Descriptor"));
    container->set(KelAtom("Caption"), KelData(KelString(caption)));
    container->set(KelAtom("Data Type"), atomData(dataType));
    container->set(KelAtom("Editor Name"), atomData("KelContainerEditor"));
    container->set(KelAtom("Layout Style"), KelData(1L));
    // Returned so that the caller can add "View Children". A caller with nothing to add may drop
    // it, as describeDocView does.
    return container;
}

KelTable* controlChild(const char* interactor, const char* dataType, const char* field)
{
    // The null stands for the editor, so the child starts without "Editor Name". embeddedChild,
    // shellButton and describeMultiDocFrame each set their own afterwards, and the list box of
    // describeTypeChoice goes without. A default added here would therefore put an entry on that
    // list box.
    KelTable* child = describedChild(interactor, dataType, field, nullptr);
    child->set(KelAtom("KelViewType"), KelData(2L));
    return child;
}

// A button that runs one of the dialog shell's own functions (the empty
// environment entry stands for the shell).
KelTable* shellButton(const char* caption, const char* function, bool isDefault)
{
    // KelFunction is the type of the member and function is its name. The two names passed in this
    // file, okView and cancelView, are both among the functions main registers for KelShell.
    KelTable* button = controlChild("Function Button", "KelFunction", function);
    button->set(KelAtom("Editor Name"), atomData("KelFunctionEditor"));
    button->set(KelAtom("Caption"), KelData(KelString(caption)));
    button->set(KelAtom("Environment Object Id"), KelData(0L));
    if (isDefault)
        button->set(KelAtom("Is Default Button"), KelData(true));
    return button;
}

// A document's own view: an empty dialog over the document, which a
// document class replaces with a view of its own.
void describeDocView(KelTable& view)
{
    // The name matches the connection "MFC Doc View" of KelDoc in main. No "View Children" is set,
    // so the dialog has a caption and an object but shows nothing of it.
    view.set(KelAtom("Interactor Name"), atomData("MFC Doc View"));
    documentDialog(view, "Document", "KelDoc");
}

// The choice of a document type: the names on offer in a list box that
// closes the dialog on a double click, a default button that confirms and
// Cancel.
void describeTypeChoice(KelTable& view, const char* name, const char* caption)
{
    // Both type dialogs come through here and differ only in name and caption. The name is stored
    // as an atom and has to match a connection of KelDocCreateList in main, while the caption is
    // what the user reads.
    view.set(KelAtom("Interactor Name"), atomData(name));
    // The shell table is created for this single entry, a short 2 as in the rearrange menu. The
    // pointer is not kept, since nothing else is set on the window.
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Modality State"), KelData(short(2)));
    KelTable* container = documentDialog(view, caption, "KelDocCreateList");
    auto* children = new KelTypedSeq(kelTableType, 2, true);
    // fChoiceList is the array of strings among the three fields that main registers for
    // KelDocCreateList. The other two, fCurrentDoc and fDocCreateList, hold KelDocCreate objects
    // and have no view here.
    KelTable* list = controlChild("KelListbox", "KelPrimitiveArray<KelString>", "fChoiceList");
    list->set(KelAtom("Element Type"), atomData("KelString"));
    list->set(KelAtom("Number of Lines"), KelData(6L));
    list->set(KelAtom("Close Window on Double-Click"), KelData(true));
    children->pushValue(KelData(list));
    // The buttons sit in a box of their own, so the dialog has two children, the list and this
    // row. Layout Style 0 keeps the pair out of the stacking that the container's 1 applies.
    KelTable* buttons = describedChild("Box", nullptr, nullptr, nullptr, kContainerView);
    buttons->set(KelAtom("KelViewType"), KelData(0L));
    buttons->set(KelAtom("Layout Style"), KelData(0L));
    auto* row = new KelTypedSeq(kelTableType, 2, true);
    // OK comes first and is the default; Cancel passes false and so has no default entry. Both run
    // on the shell and not on the KelDocCreateList that the dialog is laid over.
    row->pushValue(KelData(shellButton("OK", "okView", true)));
    row->pushValue(KelData(shellButton("Cancel", "cancelView", false)));
    buttons->set(KelAtom("View Children"), KelData(row));
    children->pushValue(KelData(buttons));
    container->set(KelAtom("View Children"), KelData(children));
}

void describeNewDoc(KelTable& view)
{
    // main puts this function itself into the connection "MFC New Doc" of KelDocCreateList, so it
    // has to keep its form, one KelTable& and no result. The wrapper supplies the two texts that
    // the shared describer needs.
    describeTypeChoice(view, "MFC New Doc", "New Document");
}

void describeDuplicateDoc(KelTable& view)
{
    // Shows the same choices as the new-document dialog, since both are bound to fChoiceList; only
    // the name and the caption tell the two apart.
    describeTypeChoice(view, "MFC Duplicate Doc", "Duplicate Document");
}

// A child that shows a member's own dialog (the member class's composed
// view): its editor is a container editor over the member.
KelTable* embeddedChild(const char* interactor, const char* dataType, const char* field)
{
    // Used for members that are whole objects with a view of their own, here the toolbar tool and
    // the current document. With KelContainerEditor, where numbers and arrays have a numeric or a
    // mapping editor, the child is a nested view over the member and not a control for one value.
    KelTable* child = controlChild(interactor, dataType, field);
    child->set(KelAtom("Editor Name"), atomData("KelContainerEditor"));
    return child;
}

// A framework's window: a frame that can dock toolbars and keeps its place,
// with the framework's menu and status bar, over the toolbar tool's dock
// manager and the view of the documents.
void describeDocFrame(KelTable& view, const char* name, const char* frameClass, const char* shellType,
                      const char* menu, KelTable* documents)
{
    // Builds either framework window from its differences: name, class, shell type, menu and
    // documents view. The caller makes the documents table first and hands it over; it is pushed
    // once below and becomes part of this frame's description.
    view.set(KelAtom("Interactor Name"), atomData(name));
    // Null for the single-document frame, which then has no kelShellType entry; the multi-document
    // frame passes KelMDIFrameView. The entry sits on the view itself and not in the shell table.
    if (shellType)
        view.set(KelAtom("kelShellType"), atomData(shellType));
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Can Dock Toolbars"), KelData(true));
    shell->set(KelAtom("Save Window Position"), KelData(true));
    // The menus arrive as "Single Doc Menu" and "Multi Doc Menu", without the "MFC " prefix that
    // their connections in main carry.
    shell->set(KelAtom("Menu Bar Name"), atomData(menu));
    // fStatusObject is not in the field list of either frame class in main, nor are fToolbarTool
    // and the tools that the menus name. Both frames are registered there with KelFramework as
    // their base.
    shell->set(KelAtom("Attach Status Bar To"), atomData("fStatusObject"));
    shell->set(KelAtom("Width"), KelData(short(640)));
    shell->set(KelAtom("Height"), KelData(short(480)));
    // documentDialog supplies the caption, the content's class and the stacked layout, so the dock
    // manager lies above the documents.
    KelTable* container = documentDialog(view, "Untitled", frameClass);
    auto* children = new KelTypedSeq(kelTableType, 2, true);
    // The order of these two pushes is relied on elsewhere: the environment path in
    // describeMultiDocFrame counts on the documents being the content's second child. A view
    // inserted before them would shift that position, and cascade, tile and arrange would no
    // longer reach the window list.
    children->pushValue(KelData(embeddedChild("Dock Manager View", "KelToolbarTool", "fToolbarTool")));
    children->pushValue(KelData(documents));
    container->set(KelAtom("View Children"), KelData(children));
}

void describeSingleDocFrame(KelTable& view)
{
    // This frame shows one document, so its view is nested over the member fCurrentDoc. The field
    // is declared in main as KelRef<KelDoc>, while the data type given here is the class itself,
    // KelDoc.
    describeDocFrame(view, "MFC Single Doc Frame", "KelSingleDocFrame", nullptr, "Single Doc Menu",
                     embeddedChild("Doc View", "KelDoc", "fCurrentDoc"));
}

void describeMultiDocFrame(KelTable& view)
{
    // The view is bound to the whole array of documents and not to one of them. It starts from
    // controlChild rather than embeddedChild because its editor is the mapping one set on the next
    // line, not a container editor.
    KelTable* list = controlChild("Document Array View", "KelArray<KelDoc>", "fDocList");
    list->set(KelAtom("Editor Name"), atomData("KelOVMapEditor"));
    // The shared part comes first. The local descriptor added below is something the
    // single-document frame does not get, as its menu has no entries for a window list.
    describeDocFrame(view, "MFC Multi Doc Frame", "KelMultiDocFrame", "KelMDIFrameView", "Multi Doc Menu", list);
    // The window list (the content's second child) is environment object
    // 1, which the Window menu's arrangements run on; 0 is the shell.
    auto* paths = new KelTypedSeq(kelLongType, 7, true);
    // Seven longs, matching the count given to the sequence, which is typed for longs and not for
    // tables like the others in this file. The values are read by position, so none can be left
    // out or moved.
    for (long value : { 0L, -1L, -1L, 0L, 0L, 1L, -1L })
        paths->pushValue(KelData(value));
    // The path list goes into the local descriptor of the frame's view and not into its shell or
    // parent table. The menu entries refer to the objects it leads to by number, as with the 1 in
    // the "Environment Object Id" of cascade and the tile functions.
    view.getOrCreate(KelAtom("Local Descriptor"))->set(KelAtom("Environment Path List"), KelData(paths));
}

// One entry of the frameworks' menus: a tool's menu view, a function of
// the framework or of an environment object, a rule, the history list, or
// a button that shows an object's dialog.
struct MenuEntry {
    // The kind decides how the other four members are read, so an initialiser means nothing
    // without it. { E::rule } names nothing else, and the rest keep their defaults: three null
    // pointers and -1.
    enum Kind { tool, function, rule, history, object } kind;
    // A function's or an object button's caption; a tool's view name when not
    // its "Menu View".
    const char* caption { nullptr };
    // The name of a field or function of the entry's object. A rule has none and leaves it null;
    // the other four kinds turn it into an atom, so it has to be set for them.
    const char* member { nullptr };
    // A function's help prompt; a tool's or an object button's data type.
    const char* prompt { nullptr };
    // The entry's object: -1 the framework, 1 the window list.
    long environment { -1 };
};

KelTable* menuEntry(const MenuEntry& entry)
{
    // Turns one entry into a child description. Every case but function fills the table and
    // returns; function leaves the switch and is built by the code after it. As there is no
    // default case, a kind added to the enum without a case of its own would come out as a
    // function button too.
    auto* child = new KelTable;
    switch (entry.kind) {
    case MenuEntry::rule:
        // A rule is a decoration, and nothing but its kind is read. "Menu Separator View" is the
        // name under which describeViewList stores the classes for it, so no constructor is needed
        // here.
        child->set(KelAtom("KelViewType"), KelData(1L));
        child->set(KelAtom("Interactor Name"), atomData("Menu Separator View"));
        child->set(KelAtom("Menu Interactor Name"), atomData("Menu Separator"));
        return child;
    case MenuEntry::tool:
        // The tool's own menu view, which each tool class describes with
        // its caption: the data type is the member's own class.
        child->set(KelAtom("KelViewType"), KelData(2L));
        // { E::tool, nullptr, "fNewTool", "KelNewTool" } gives the interactor name "Menu View",
        // the data type KelNewTool and the field fNewTool. The toolbar tool passes "Menu List
        // View" in the caption's place and gets that view instead.
        child->set(KelAtom("Interactor Name"), atomData(entry.caption ? entry.caption : "Menu View"));
        // For a tool, prompt holds the class name and not a help text, so each tool entry has to
        // fill both member and prompt.
        child->set(KelAtom("Data Type"), atomData(entry.prompt));
        child->set(KelAtom("Field Name"), atomData(entry.member));
        child->set(KelAtom("Editor Name"), atomData("KelContainerEditor"));
        return child;
    case MenuEntry::history:
        // The data type is fixed to an array of strings, so a history entry has to name a field of
        // that type. Its caption and prompt are not read, which lets the entry stop after the
        // member.
        child->set(KelAtom("KelViewType"), KelData(2L));
        child->set(KelAtom("Interactor Name"), atomData("Menu String List View"));
        child->set(KelAtom("Data Type"), atomData("KelPrimitiveArray<KelString>"));
        child->set(KelAtom("Field Name"), atomData(entry.member));
        child->set(KelAtom("Editor Name"), atomData("KelOVMapEditor"));
        return child;
    case MenuEntry::object:
        child->set(KelAtom("KelViewType"), KelData(2L));
        // Unlike a tool, an object button brings its own caption; like a tool, it keeps the
        // object's class in prompt, as in { E::object, "&About", "fAbout", "KelAboutBox" }. No
        // editor is written for it.
        child->set(KelAtom("Caption"), KelData(KelString(entry.caption)));
        child->set(KelAtom("Interactor Name"), atomData("Menu Object Button"));
        child->set(KelAtom("Data Type"), atomData(entry.prompt));
        child->set(KelAtom("Field Name"), atomData(entry.member));
        return child;
    case MenuEntry::function:
        break;
    }
    child->set(KelAtom("KelViewType"), KelData(2L));
    child->set(KelAtom("Caption"), KelData(KelString(entry.caption)));
    // The names, the data type and the editor match those of the rearrange popup's buttons. Tab
    // order, accelerator and show state, which are written there, are left out here.
    child->set(KelAtom("Interactor Name"), atomData("Menu Function Button"));
    child->set(KelAtom("Menu Interactor Name"), atomData("Menu Object Button"));
    child->set(KelAtom("Data Type"), atomData("KelFunction"));
    child->set(KelAtom("Field Name"), atomData(entry.member));
    child->set(KelAtom("Editor Name"), atomData("KelFunctionEditor"));
    // For a function the prompt is a help text and may be null, which leaves the entry out. In the
    // tool and object cases the same member is a class name, so changing an entry's kind means
    // changing its prompt too.
    if (entry.prompt)
        child->set(KelAtom("Help Prompt"), KelData(KelString(entry.prompt)));
    // Written for every function, even when it is the default -1. The number has to fit the
    // function: paired with the wrong one, the button would name a function that the object it
    // points to does not register.
    child->set(KelAtom("Environment Object Id"), KelData(entry.environment));
    return child;
}

KelTable* menuPopup(const char* title, const char* group, std::initializer_list<MenuEntry> entries)
{
    auto* popup = new KelTable;
    // The popup is a container, unlike the entries it holds. "Menu Pop Up" is one of the two names
    // that describeViewList gives to the menu box, so no constructor is written here.
    popup->set(KelAtom("KelViewType"), KelData(0L));
    popup->set(KelAtom("Interactor Name"), atomData("Menu Pop Up"));
    popup->set(KelAtom("Caption"), KelData(KelString(title)));
    // Only the Window menu passes a group name, "Window Operations". File, Edit, View and Help
    // pass null and have no such entry.
    if (group)
        popup->set(KelAtom("Menu Interactor Name"), atomData(group));
    // The count comes from the list itself, so entries can be added to a menu without touching a
    // number: the View menu gives 1 and the Edit menu 6.
    auto* children = new KelTypedSeq(kelTableType, long(entries.size()), true);
    // Each entry is turned into a table at once, so nothing refers to the initialiser list after
    // the call, when it no longer exists.
    for (const MenuEntry& entry : entries)
        children->pushValue(KelData(menuEntry(entry)));
    popup->set(KelAtom("View Children"), KelData(children));
    return popup;
}

// A ready-made view of the view list as a class's connection: the class
// that builds it, its own (empty) properties and the description a parent
// holds for it, of the kind that finds it again.
KelTable* readyMade(KelTable& list, const char* name, const char* constructor, long viewType)
{
    // The name serves three times: as the key in the list, as the view's own interactor name and
    // as the name in the description its parent holds. The three have to agree, which is why they
    // all come from one argument. As the table comes from getOrCreate, a second call with the same
    // name would refill it and not add another.
    KelTable* view = list.getOrCreate(KelAtom(name));
    view->set(KelAtom("Interactor Name"), atomData(name));
    view->set(KelAtom("Constructor"), atomData(constructor));
    // Called for its effect alone: it leaves an empty "Local Descriptor" in the view, so the table
    // exists even though there is nothing to put into it.
    view->getOrCreate(KelAtom("Local Descriptor"));
    KelTable* parent = view->getOrCreate(KelAtom("Parent Descriptor"));
    // The kind has to match the list the view is put in: kContainer for "Container List" and
    // kDecoration for "Decoration List". With the other number, the parent's description would
    // point to the wrong kind of view.
    parent->set(KelAtom("KelViewType"), KelData(viewType));
    parent->set(KelAtom("Interactor Name"), atomData(name));
    return view;
}

// The ready-made views that descriptions name by interactor name alone:
// the containers and decorations under the names their classes give
// themselves (and write back when a dialog is stored), a menu's pop-up (a
// menu box among views) and its rule.
void describeViewList(KelTable& base)
{
    // Local names for the kinds 0 and 1, equal to kContainerView and kDecorationView above, passed
    // on as the last argument of readyMade.
    constexpr long kContainer = 0;
    constexpr long kDecoration = 1;
    KelTable* lists = base.getOrCreate(KelAtom("View List"));
    KelTable* containers = lists->getOrCreate(KelAtom("Container List"));
    // The size dialogs and the type dialogs name "Box" for their rows and groups without giving a
    // constructor, so they depend on this entry. A new name here has to reach describedNumber,
    // describeGeometrySize and describeTypeChoice as well.
    readyMade(*containers, "Box", "KelBox", kContainer);
    // KelGrid is registered in main on KelProportionalBox, as KelBox is, and that class in turn on
    // KelContainer; hence its place in this list.
    readyMade(*containers, "Grid", "KelGrid", kContainer);
    // The plain bulletin board, KelBBBox. Its subclass KelBulletinBoard, which main registers with
    // CWnd as MFC superclass, follows under the quite different name "Group".
    readyMade(*containers, "Bulletin Board Box", "KelBBBox", kContainer);
    // The bulletin board with its own window and scroll bars.
    readyMade(*containers, "Group", "KelBulletinBoard", kContainer);
    // A menu's pop-up among views, under its menu's name and under the name
    // the menu box gives itself.
    for (const char* name : { "Menu Pop Up", "Menu Box" }) {
        // Filled by hand and not through readyMade: these two get a second constructor for the
        // menu side and neither a local nor a parent description. Both names lead to the same pair
        // of classes, so a description can use either.
        KelTable* popup = containers->getOrCreate(KelAtom(name));
        // KelMenuBox is registered on KelBox and so is a view; KelPopUp on the next line is
        // registered on KelMenuContainer and so is a menu. One name can thus stand for a popup on
        // either side.
        popup->set(KelAtom("Constructor"), atomData("KelMenuBox"));
        popup->set(KelAtom("Menu Constructor"), atomData("KelPopUp"));
    }
    // The classes named below are registered in main on KelDecoration, directly or, for
    // KelPaneHandle and KelMenuSepView, by way of KelGlueView.
    KelTable* decorations = lists->getOrCreate(KelAtom("Decoration List"));
    // The labels in the size dialogs and in the image-list chooser name "Text" alone and depend on
    // this entry for their class, KelTextView.
    readyMade(*decorations, "Text", "KelTextView", kDecoration);
    // "Spacing" leads to KelGlueView, the class that the embedded toolbar takes for a separator
    // and after which it prefers to break a row.
    readyMade(*decorations, "Spacing", "KelGlueView", kDecoration);
    readyMade(*decorations, "Empty View", "KelEmptyView", kDecoration);
    // A button among the decorations, because KelPushButton is registered on KelDecoration. Its
    // kind in a parent's description is therefore 1 and not the 2 of a control.
    readyMade(*decorations, "Push Button", "KelPushButton", kDecoration);
    readyMade(*decorations, "Pane Handle", "KelPaneHandle", kDecoration);
    // The separators that menuEntry and the rearrange popup describe refer to this name and give
    // no constructor. As with the popup there are two classes behind it, KelMenuSepView for views
    // and KelMenuSeparator for menus.
    KelTable* rule = decorations->getOrCreate(KelAtom("Menu Separator View"));
    rule->set(KelAtom("Constructor"), atomData("KelMenuSepView"));
    rule->set(KelAtom("Menu Constructor"), atomData("KelMenuSeparator"));
    // Created and left empty, so that the view list has all three of its lists.
    lists->getOrCreate(KelAtom("Composer List"));
}

// The library's own pictures: the bitmaps its views and lists name, each
// a bitmap resource of the library (views.rc), and its four image lists,
// strips of 16-pixel images. Every kind of resource has its list, empty
// where the library holds none.
void describeResourcesList(KelTable& base)
{
    KelTable* resources = base.getOrCreate(KelAtom("Resources List"));
    // Creates the eight lists before any of them is filled. The later getOrCreate calls for
    // "Bitmap List" and "ImageList List" then return the tables made here, so the names have to be
    // spelled alike in both places; a different spelling would start a ninth list and leave the
    // first one empty.
    for (const char* kind : { "Icon List", "Bitmap List", "Cursor List", "Font List", "ImageList List", "Sound List",
                              "Video List", "Resource Seqs" })
        resources->getOrCreate(KelAtom(kind));
    struct Picture {
        const char* name;
        // The size of the whole bitmap in pixels, not of one image in a strip.
        long width, height;
    };
    // At 16 pixels a column, the widths give the number of images: framebtn 64 / 16 = 4, fwtools
    // 128 / 16 = 8, addrem 32 / 16 = 2 and dbnav 320 / 16 = 20, which is ten commands in two
    // states. A strip that grows needs its new width here. dockvw is not a strip of any image list
    // below.
    const Picture pictures[] = {
        { "dockvw", 32, 32 }, { "framebtn", 64, 14 }, { "fwtools", 128, 16 }, { "addrem", 32, 16 }, { "dbnav", 320, 16 },
    };
    KelTable* bitmaps = resources->getOrCreate(KelAtom("Bitmap List"));
    for (const Picture& picture : pictures) {
        // Keyed by the picture's name, the same text that an image list puts under "Bitmap" to
        // refer to it.
        KelTable* entry = bitmaps->getOrCreate(KelAtom(picture.name));
        // The rectangle starts at the origin, so Right and Bottom equal the width and the height:
        // dbnav comes out as 0, 0, 320, 16.
        entry->set(KelAtom("Left"), KelData(0L));
        entry->set(KelAtom("Top"), KelData(0L));
        entry->set(KelAtom("Right"), KelData(picture.width));
        entry->set(KelAtom("Bottom"), KelData(picture.height));
    }
    // The frame buttons are drawn on their face; the other lists show
    // through where their strips are magenta.
    struct List {
        const char* name;
        // Has to be one of the names in pictures above, since a list stores just this name and no
        // size of its own.
        const char* bitmap;
        // Decides two entries below: the number of the mask type, and whether a mask colour is
        // written at all.
        bool masked;
    };
    const List lists[] = {
        { "Frame Button List", "framebtn", false },
        { "Framework Tools List", "fwtools", true },
        { "Add Remove", "addrem", true },
        // First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel and
        // Refresh, each up and then disabled.
        { "DBNavigator List", "dbnav", true },
    };
    KelTable* imageLists = resources->getOrCreate(KelAtom("ImageList List"));
    for (const List& list : lists) {
        KelTable* entry = imageLists->getOrCreate(KelAtom(list.name));
        entry->set(KelAtom("Bitmap"), KelData(KelAtom(list.bitmap)));
        // The same for all four lists, although their heights differ: an image of the frame
        // buttons is 16 wide and 14 high, one of the others 16 by 16.
        entry->set(KelAtom("Bitmap Column Width"), KelData(16L));
        // Stored as an enumeration value and not as a plain long: the number goes together with
        // the name of its enumeration, "Mask Type Enum". It is 1 for the three masked strips and 0
        // for the frame buttons.
        entry->set(KelAtom("Mask Type"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("Mask Type Enum")),
                                                         list.masked ? 1L : 0L)));
        // Full red and blue without green is the magenta that shows through. The unmasked list has
        // no "Mask Color" entry, so the colour is present exactly when the mask type is 1.
        if (list.masked)
            entry->set(KelAtom("Mask Color"), KelData(KelColor(255, 0, 255)));
    }
}

void describeBase(KelTable& base)
{
    // No call to this function appears in the file: main stores it in script.describeBase before
    // the script goes to kelWriteForkScript. The two parts fill separate keys of the base table,
    // "Resources List" and "View List", so their order does not matter.
    describeResourcesList(base);
    describeViewList(base);
}

// A framework's menu bar: File, Edit, View, the window list's menu when
// the framework is multi-document, and Help. The bar reads its entries
// from its local descriptor.
void describeDocMenu(KelTable& view, const char* name, const char* frameClass, bool windowList)
{
    // The name has to match a menu connection in main, and frameClass has to be the class that
    // lists it: "MFC Single Doc Menu" goes with KelSingleDocFrame and "MFC Multi Doc Menu" with
    // KelMultiDocFrame.
    view.set(KelAtom("Interactor Name"), atomData(name));
    view.set(KelAtom("Constructor"), atomData("KelEmbeddedViewMenu"));
    // The menu's constructor stands on the view itself here; the rearrange popup keeps the same
    // key with the same value in its shell table.
    view.set(KelAtom("Menu Constructor"), atomData("KelMenuBar"));
    KelTable* container = view.getOrCreate(KelAtom("Parent Descriptor"));
    // The entries below give member names only, and this is the class they are members of, except
    // for the functions sent to the window list as environment object 1.
    container->set(KelAtom("Data Type"), atomData(frameClass));
    container->set(KelAtom("Editor Name"), atomData("KelContainerEditor"));
    using E = MenuEntry;
    // Five places for File, Edit, View, Window and Help. The single-document bar pushes only four,
    // so the number is the most the bar can need and not an exact count. The pushes follow the
    // order of the menus on the bar.
    auto* popups = new KelTypedSeq(kelTableType, 5, true);
    // The tools bring their own captions, so the title is the only text given here. Three rules
    // split the menu into four groups: new, open and close; the two saves; the history; and exit.
    popups->pushValue(KelData(menuPopup("&File", nullptr,
                                        { { E::tool, nullptr, "fNewTool", "KelNewTool" },
                                          { E::tool, nullptr, "fOpenTool", "KelOpenTool" },
                                          { E::tool, nullptr, "fCloseTool", "KelCloseTool" },
                                          { E::rule },
                                          { E::tool, nullptr, "fSaveTool", "KelSaveTool" },
                                          { E::tool, nullptr, "fSaveAsTool", "KelSaveAsTool" },
                                          { E::rule },
                                          { E::history, nullptr, "fHistoryList" },
                                          { E::rule },
                                          { E::tool, nullptr, "fExitTool", "KelExitTool" } })));
    // Undo and redo stand apart from cut, copy and paste. The null after each kind is needed: a
    // text in that place would replace the tool's "Menu View" and not give it a caption.
    popups->pushValue(KelData(menuPopup("&Edit", nullptr,
                                        { { E::tool, nullptr, "fUndoTool", "KelUndoTool" },
                                          { E::tool, nullptr, "fRedoTool", "KelRedoTool" },
                                          { E::rule },
                                          { E::tool, nullptr, "fCutTool", "KelCutTool" },
                                          { E::tool, nullptr, "fCopyTool", "KelCopyTool" },
                                          { E::tool, nullptr, "fPasteTool", "KelPasteTool" } })));
    // The one tool that fills the caption's place: "Menu List View" becomes the interactor name
    // and is not shown as text. Its member, fToolbarTool, is also the one that the dock manager
    // view in describeDocFrame is laid over.
    popups->pushValue(KelData(menuPopup("&View", nullptr, { { E::tool, "Menu List View", "fToolbarTool", "KelToolbarTool" } })));
    // The Window menu goes between View and Help, so this test has to stay at this point in the
    // pushes. The single-document frame has neither a window list nor the path that leads to one,
    // so cascade, tile and arrange would have no object to run on.
    if (windowList) {
        popups->pushValue(KelData(menuPopup(
            "&Window", "Window Operations",
            { { E::function, "&Cascade", "cascade", "All documents cascade from upper left, slightly overlapping", 1 },
              { E::function, "Tile &Horizontal", "tileHorizontal", "Documents share the vertical window space equally",
                1 },
              { E::function, "&Tile Vertical", "tileVertical", "Documents share the horizontal window space equally",
                1 },
              { E::function, "&Duplicate", "duplicate", "Create a duplicate of the selected document", -1 },
              { E::function, "Arrange &Icons", "arrangeIcons", "Align all the icons with the selected icon", 1 },
              { E::rule },
              { E::function, "Close &All", "closeAll", "Close all open documents", -1 } })));
    }
    // Last on both bars. The About box is an object shown by a button, so its class name takes the
    // prompt's place and the entry has no help prompt.
    popups->pushValue(KelData(menuPopup("&Help", nullptr, { { E::object, "&About", "fAbout", "KelAboutBox" } })));
    // The popups go under the local descriptor. In the dialogs, the frames and the rearrange popup
    // "View Children" sits in the parent descriptor, so code that looks for children there finds
    // none for these two menus.
    view.getOrCreate(KelAtom("Local Descriptor"))->set(KelAtom("View Children"), KelData(popups));
}

void describeSingleDocMenu(KelTable& view)
{
    // false leaves the Window menu out: KelSingleDocFrame has one current document and no
    // fDocList.
    describeDocMenu(view, "MFC Single Doc Menu", "KelSingleDocFrame", false);
}

void describeMultiDocMenu(KelTable& view)
{
    // true adds the Window menu, whose entries for environment object 1 depend on the path list
    // that describeMultiDocFrame stores.
    describeDocMenu(view, "MFC Multi Doc Menu", "KelMultiDocFrame", true);
}

} // namespace

// Checks the argument, fills the whole script in memory and hands it to kelWriteForkScript in one
// call at the end. The class list takes the describe functions above as pointers, so none of them
// runs while the list is being built. The exit code is 0 when the script was written, 1 when it
// could not be and 2 for a wrong number of arguments.
int main(int argc, char** argv)
{
    // Shared by the six limit fields of KelSizePropertyObject, the minimum, desired and maximum of
    // each axis, so one edit here changes all six. The numbers are given as text with true beside
    // them, as "ID" and "virtual" are further down; text properties such as "Header File" go
    // without the flag.
    const std::vector<KelForkProperty> kLimitBounds { { "Min Value", "0", true }, { "Max Value", "10000", true } };
    // For x, y, width and height, with a lower ceiling than the limits have: 2000 against 10000.
    const std::vector<KelForkProperty> kPlacementBounds { { "Min Value", "0", true }, { "Max Value", "2000", true } };
    // argc counts the program's own name, so 2 means exactly one argument, the script's path. Both
    // fewer and more end the run before anything is built.
    if (argc != 2) {
        std::cerr << "usage: views_fork_gen <script.rc>\n";
        return 2;
    }
    // The class list, the third member, starts empty and is assigned as a whole below. The
    // version, the base table's function and the pick lists are set one by one, all before the
    // script is written.
    KelForkScript script { "KEL_KEL_VIEWS_RESOURCE_FORK", false, {} };
    script.version = KelForkVersion { 2, 10 };
    script.describeBase = describeBase;
    // Each entry is read by position: class name, base, fields, functions, connections,
    // enumeration values, one more list, an enumeration's number and header, and last the
    // properties such as "ID". Empty braces keep later members in place, so none in the middle can
    // be dropped. The order does not follow inheritance: KelListbox stands before its base
    // KelContainer, and KelPictureButton before KelPushButton. A connection that names a describe
    // function carries it last, and its name has to agree with any interactor name that function
    // sets.
    script.classes = {
        enumeration("KelHTMLFileExtensionType", 976, { { "kelHTMLType", 0, "HTML" }, { "kelHTMType", 1, "HTM" } }),
        enumeration("KelHTMLHelpCurNavType", 716,
                    { { "kelTocType", 0, "Table of Contents Tab" },
                      { "kelIndexType", 1, "Index Tab" },
                      { "kelSearchType", 2, "Search" },
                      { "kelBookmarkType", 3, "Bookmarks" },
                      { "kelHistoryType", 4, "History" } }),
        enumeration("KelHTMLHelpTabPos", 719,
                    { { "kelTabTop", 0, "Top" }, { "kelTabLeft", 1, "Left" }, { "kelTabBottom", 2, "Bottom" } }),
        enumeration("KelWrapperCondition", 4966,
                    { { "kelEnableWrapper", 0, "Enable" },
                      { "kelShowWrapper", 1, "Show" },
                      { "kelFocusWrapper", 2, "Focus" } }),
        { "KelView",
          "KelInteractor",
          { { "fSuperSelectedView", "KelRef<KelView>", true } },
          { { "getViewKind", { "short" }, {} },
            { "getViewName", { "KelAtomString" }, {} },
            { "getInteractorBitmap", { "KelBitmap", 1 }, {} },
            { "nodeSelected",
              { "void" },
              { { "KelObject", 6, "node" }, { "KelObject", 6, "parentObject" }, { "long", 0, "indexInParent" } } },
            { "hasToolTipText", { "bool" }, {} },
            { "getToolTipText", { "KelString" }, {} },
            { "setToolTipText", { "void" }, { { "KelString", 6, "text" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "253", true } } },
        { "KelViewObj", "KelObject", {}, {}, {}, {}, {}, {}, { { "ID", "254", true } } },
        { "KelDecoration",
          "KelView",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "73", true }, { "Header File", "..\\include\\decorati" } } },
        { "KelCombobox",
          "KelView",
          { { "fCurrentSelected", "KelNum<long>" } },
          { { "invalidate", { "void" }, { { "KelBaseArray", 1, "array" } } },
            { "insert", { "void" }, { { "long", 0, "index" }, { "KelDataObject", 5, "data" } } },
            { "add", { "long" }, { { "KelDataObject", 5, "data" } } },
            { "set", { "void" }, { { "long", 0, "index" }, { "KelDataObject", 5, "data" } } },
            { "remove", { "void" }, { { "long", 0, "index" } } },
            { "removeAll", { "void" }, {} },
            { "select", { "void" }, { { "long", 0, "index" }, { "bool", 0, "isSelected" } } },
            { "setEditSelect",
              { "long" },
              { { "long", 0, "selStartPosition" }, { "long", 0, "selEndPosition" } } },
            { "setItemHeight", { "long" }, { { "long", 0, "index" }, { "long", 0, "height" } } },
            { "limitText", { "void" }, { { "long", 0, "limit" } } },
            { "showDropDown", { "void" }, { { "bool", 0, "show" } } },
            { "findString", { "long" }, { { "long", 0, "index" }, { "KelString", 5, "key" } } },
            { "findStringExact", { "long" }, { { "long", 0, "index" }, { "KelString", 5, "key" } } },
            { "findStringSelect", { "long" }, { { "long", 0, "index" }, { "KelString", 5, "key" } } },
            { "setExtendedUI", { "long" }, { { "bool", 0, "extended" } } },
            { "getCurrentSelect", { "long" }, {} },
            { "setCurrentSelect", { "void" }, { { "long", 0, "index" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "31", true },
            { "MFC SuperClass", "CComboBox" },
            { "Header File", "..\\include\\collview" } } },
        { "KelListbox",
          "KelContainer",
          { { "fNumVisible", "KelNum<long>" },
            { "fCurrentSelected", "KelNum<long>" },
            { "fTopIndex", "KelNum<long>" },
            { "fLastFullyVisible", "KelNum<bool>" } },
          { { "invalidate", { "void" }, { { "KelBaseArray", 1, "array" } } },
            { "insert", { "void" }, { { "long", 0, "index" }, { "KelDataObject", 5, "data" } } },
            { "remove", { "void" }, { { "long", 0, "index" } } },
            { "removeAll", { "void" }, {} },
            { "select", { "void" }, { { "long", 0, "index" }, { "bool", 0, "isSelected" } } },
            { "selectAll", { "void" }, { { "bool", 0, "isSelected" } } },
            { "setItemSize", { "void" }, { { "long", 0, "index" }, { "int", 0, "width" }, { "int", 0, "height" } } },
            { "setItemHeight", { "void" }, { { "long", 0, "index" }, { "long", 0, "height" } } },
            { "setItemData", { "void" }, { { "long", 0, "index" }, { "long", 0, "data" } } },
            { "findString", { "long" }, { { "long", 0, "startIndex" }, { "KelString", 5, "key" } } },
            { "findStringExact", { "long" }, { { "long", 0, "startIndex" }, { "KelString", 5, "key" } } },
            { "findStringSelect", { "long" }, { { "long", 0, "startIndex" }, { "KelString", 5, "key" } } },
            { "selectItemRange",
              { "void" },
              { { "long", 0, "startIndex" }, { "long", 0, "endIndex" }, { "bool", 0, "select" } } },
            { "setHorizontalExtent", { "void" }, { { "long", 0, "extent" } } },
            { "setAnchorIndex", { "long" }, { { "long", 0, "index" } } },
            { "setTopIndex", { "void" }, { { "long", 0, "index" } } },
            { "getIsSelected", { "bool" }, { { "long", 0, "index" } } },
            { "setMemberName", { "void" }, { { "KelAtomString", 5, "name" } } },
            { "setItemCount", { "long" }, { { "long", 0, "count" } } },
            { "setCaretIndex", { "void" }, { { "long", 0, "index" }, { "KelNum<bool>", 0, "fullyVisible" } } },
            { "getCurrentSelect", { "long" }, {} },
            { "setCurrentSelect", { "void" }, { { "long", 0, "index" } } },
            { "multipleSelect",
              { "void" },
              { { "bool", 0, "isSelected" }, { "long", 1, "selectedList" }, { "long", 0, "numSelected" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "121", true },
            { "MFC SuperClass", "CListBox" },
            { "Header File", "..\\include\\collview" } } },
        { "KelTreeCtrl",
          "KelView",
          {},
          { { "setRoot", { "void" }, { { "KelObject", 9, "root" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "243", true },
            { "MFC SuperClass", "CTreeCtrl" },
            { "Header File", "..\\include\\ctreevw" } } },
        { "KelListController",
          "KelMFCController",
          { { "fValueRow", "KelNum<int>" },
            { "fValueColumn", "KelNum<int>" },
            { "fValue", "KelString" },
            { "fColumnSortState", "KelEnumT<KelColSortStates>" },
            { "fColumnSelected", "KelNum<int>" },
            { "fRowSelected", "KelNum<int>" },
            { "fRowSuperSelected", "KelNum<int>" },
            { "fColumnRequested", "KelNum<int>" },
            { "fFirstRowRequested", "KelNum<int>" },
            { "fRowsRequested", "KelNum<int>" },
            { "sRequestRows", "KelSignal" } },
          { { "invalidate", { "void" }, { { "KelBaseArray", 1, "array" } } },
            { "insert", { "void" }, { { "int", 0, "row" }, { "KelData", 5, "rowData" } } },
            { "set", { "void" }, { { "int", 0, "row" }, { "KelData", 5, "rowData" } } },
            { "remove", { "void" }, { { "int", 0, "row" } } },
            { "removeAll", { "void" }, {} },
            { "select", { "void" }, { { "int", 0, "row" }, { "bool", 0, "state" }, { "int", 0, "selectionID" } } },
            { "selectAll", { "void" }, { { "bool", 0, "state" }, { "int", 0, "selectionID" } } },
            { "setAllColumns", { "void" }, { { "KelBaseArray", 5, "cols" }, { "KelData", 5, "colTable" } } },
            { "insertColumn",
              { "void" },
              { { "int", 0, "index" }, { "KelColumnInfo", 1, "col" }, { "KelData", 5, "colTable" } } },
            { "setColumn",
              { "void" },
              { { "int", 0, "index" }, { "KelColumnInfo", 1, "col" }, { "KelData", 5, "colTable" } } },
            { "removeColumn", { "void" }, { { "int", 0, "col" } } },
            { "removeAllColumns", { "void" }, {} },
            { "hideColumn", { "void" }, { { "int", 0, "col" } } },
            { "staticColumns", { "void" }, { { "int", 0, "count" } } },
            { "setCell", { "void" }, { { "int", 0, "row" }, { "int", 0, "col" }, { "KelData", 5, "cellData" } } },
            { "setIconId", { "void" }, { { "int", 0, "row" }, { "int", 0, "col" }, { "int", 0, "id" } } },
            { "setListViewStyle", { "void" }, { { "KelListViewStyle", 0, "style" } } },
            { "setLargeImageList", { "void" }, { { "KelAtom", 6, "name" } } },
            { "setSmallImageList", { "void" }, { { "KelAtom", 6, "name" } } },
            { "setStateImageList", { "void" }, { { "KelAtom", 6, "name" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "355", true }, { "Header File", "..\\include\\listctlr" } } },
        { "KelObjectList",
          "KelListbox",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "175", true }, { "Header File", "..\\include\\collview" } } },
        { "KelOwnerDrawListbox",
          "KelListbox",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "190", true }, { "Header File", "..\\include\\owdrlsvw" } } },
        { "KelOwnerDrawRow", "KelObject", {}, {}, {}, {}, {}, {},
          { { "ID", "191", true }, { "Header File", "..\\include\\owrdrow" } } },
        { "KelPropertyListView",
          "KelListbox",
          {},
          { { "invalidatePropertyTable", { "void" }, { { "KelTableObject", 6, "tableObject" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "94", true }, { "Header File", "..\\include\\proplsvw" } } },
        { "KelContainer",
          "KelView",
          {},
          { { "insertChildView", { "void" }, { { "long", 0, "index" }, { "KelView", 6, "view" } } },
            { "selectChildView", { "void" }, { { "long", 0, "index" }, { "bool", 0, "isSelected" } } },
            { "superSelectChildView", { "void" }, { { "long", 0, "index" } } },
            { "rrIsDragSource", { "bool" }, { { "KelDragDropData", 6, "data" } } },
            { "rrMightAcceptDrop", { "bool" }, { { "KelDragDropData", 6, "data" } } },
            { "rrAcceptDrop", { "bool" }, { { "KelDragDropData", 6, "data" } } },
            { "removeChildView", { "void" }, { { "long", 0, "index" }, { "KelView", 6, "view" } } },
            { "rrUndoDrop", { "bool" }, { { "KelDragDropData", 6, "data" } } },
            { "getView", { "KelObjectDataArray", 1 }, {} } },
          {},
          {},
          {},
          {},
          { { "ID", "32", true } } },
        { "KelEmptyView", "KelDecoration", {}, {}, {}, {}, {}, {}, { { "ID", "86", true } } },
        { "KelProportionalBox", "KelContainer", {}, {}, {}, {}, {}, {}, { { "ID", "207", true } } },
        { "KelBox", "KelProportionalBox", {}, {}, {}, {}, {}, {}, { { "ID", "17", true } } },
        { "KelBBBox", "KelBox", {}, {}, {}, {}, {}, {}, { { "ID", "9", true } } },
        { "KelBulletinBoard",
          "KelBBBox",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "18", true }, { "MFC SuperClass", "CWnd" }, { "Header File", "..\\include\\bulletin" } } },
        { "KelEmbeddedView",
          "KelBulletinBoard",
          { { "level", "KelNum<int>", false, false, false, { { "Min Value", "0", true }, { "Max Value", "100", true } } } },
          {},
          {},
          {},
          {},
          {},
          { { "ID", "84", true }, { "Header File", "..\\include\\embedvw" } } },
        { "KelEmbeddedViewMenu", "KelEmbeddedView", {}, {}, {}, {}, {}, {},
          { { "ID", "85", true }, { "Header File", "..\\include\\embemenu" } } },
        { "KelGlueView", "KelDecoration", {}, {}, {}, {}, {}, {}, { { "ID", "105", true } } },
        { "KelGrid", "KelProportionalBox", {}, {}, {}, {}, {}, {}, { { "ID", "106", true } } },
        { "KelOneShot",
          "KelContainer",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "187", true }, { "Header File", "..\\include\\oneshot" } } },
        { "KelObjectView",
          "KelOneShot",
          { { "objectViewList", "KelPrimitiveArray<KelString>" } },
          {},
          {},
          {},
          {},
          {},
          { { "ID", "178", true }, { "Header File", "..\\include\\objview" } } },
        { "KelAltObjectView",
          "KelObjectView",
          { { "altObjectViewList", "KelPrimitiveArray<KelString>" } },
          {},
          {},
          {},
          {},
          {},
          { { "ID", "3", true }, { "Header File", "..\\include\\altobjvw" } } },
        { "KelShell",
          "KelOneShot",
          { { "topLevel", "KelNum<bool>" },
            { "briefHelp", "KelString", true },
            { "numLock", "KelNum<bool>" },
            { "capsLock", "KelNum<bool>" },
            { "scrollLock", "KelNum<bool>" },
            { "insertMode", "KelNum<bool>" },
            { "readOnlyMode", "KelNum<bool>" },
            { "fLocalBriefHelp", "KelString" } },
          { { "okView", { "void" }, {} },
            { "cancelView", { "void" }, {} },
            { "applyView", { "void" }, {} },
            { "help", { "void" }, {} } },
          {},
          {},
          {},
          {},
          { { "ID", "220", true }, { "Header File", "..\\include\\shell" } } },
        { "KelUserView",
          "KelView",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "250", true }, { "Header File", "..\\include\\usrview" } } },
        // The deck of cards.
        { "KelDeckChanger",
          "KelContainer",
          { { "card", "KelNum<short>" } },
          {},
          {},
          {},
          {},
          {},
          { { "ID", "72", true }, { "Header File", "..\\include\\deckchan" } } },
        { "KelDeck",
          "KelDeckChanger",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "71", true }, { "Header File", "..\\include\\deck" } } },
        // The tab controls and the tab list's property object.
        { "KelTabCtrl",
          "KelBBBox",
          { { "fTabNumber", "KelNum<long>", false, false, false, { { "Min Value", "0", true } } } },
          { { "getTabNumber", { "long" }, {}, { { "kelFieldAssociated", "fTabNumber" } }, { { "virtual", "1", true } } },
            { "setTabNumber",
              { "void" },
              { { "long", 0, "tabNumber" } },
              { { "kelFieldAssociated", "fTabNumber" } },
              { { "virtual", "1", true } } } },
          {},
          {},
          {},
          {},
          { { "ID", "234", true }, { "MFC SuperClass", "CTabCtrl" }, { "Header File", "..\\include\\ctabvw" } } },
        { "KelObjectTabControl",
          "KelTabCtrl",
          {},
          { { "invalidate", { "void" }, { { "KelBaseArray", 6, "array" } } },
            { "insert", { "void" }, { { "long", 0, "index" }, { "KelDataObject", 6, "data" } } },
            { "set", { "void" }, { { "long", 0, "index" }, { "KelDataObject", 6, "data" } } },
            { "remove", { "void" }, { { "long", 0, "index" } } },
            { "removeAll", { "void" }, {} },
            { "select", { "void" }, { { "long", 0, "index" }, { "bool", 0, "isSelected" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "177", true }, { "Header File", "..\\include\\ctabvw" } } },
        { "KelViewStack",
          "KelContainer",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "255", true }, { "Header File", "..\\include\\ctabvw" } } },
        { "KelTabPropObject",
          "KelPropertyObject",
          { { "addList", "KelPrimitiveArray<KelString>" }, { "fString", "KelString" }, { "fFocusString", "KelNum<bool>" } },
          { { "delString", { "void" }, {} },
            { "addString", { "void" }, {} },
            { "setString", { "void" }, {} },
            { "selectChanged", { "void" }, { { "KelNum<long>", 0, "index" } } },
            { "insertChanged", { "void" }, { { "KelNum<long>", 0, "index" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "235", true }, { "Header File", "..\\include\\ctabvw" } } },
        { "KelWrapper",
          "KelOneShot",
          { { "fDataVal", "KelDataObject" } },
          { { "getBooleanVal", { "bool" }, {} },
            { "setBooleanVal", { "void" }, { { "bool", 0, "val" } } },
            { "getDataVal", { "KelData" }, {} },
            { "setDataVal", { "void" }, { { "KelData", 6, "val" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "258", true }, { "Header File", "..\\include\\wrapper" } } },
        // The pane handles.
        { "KelPaneHandle", "KelGlueView", {}, {}, {}, {}, {}, {}, { { "ID", "192", true } } },
        { "KelPaneHandleState",
          "KelPaneHandle",
          {},
          { { "setState", { "void" }, { { "KelNum<bool>", 5, "state" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "193", true } } },
        // The edit control, the labels and the value editors.
        { "KelStringType",
          "KelView",
          { { "fString", "KelString" } },
          { { "undo", { "bool" }, {} },
            { "emptyUndoBuffer", { "void" }, {} },
            { "setModify", { "void" }, { { "bool", 0, "modify" } } },
            { "setMemoryHandle", { "long" }, { { "long", 0, "handle" } } },
            { "setPassWordChar", { "void" }, { { "char", 0, "c" } } },
            { "setReadOnly", { "long" }, { { "bool", 0, "readOnly" } } },
            { "setControlSelect", { "void" }, { { "long", 0, "startPosition" }, { "long", 0, "endPosition" } } },
            { "setWordBreakProc", { "long" }, { { "long", 0, "wordBreakProc" } }, {}, { { "virtual", "1", true } } },
            { "scrollText", { "bool" }, { { "long", 0, "scrollVertical" }, { "long", 0, "scrollHorizontal" } } },
            { "replaceSelect", { "void" }, { { "KelString", 5, "string" } } },
            { "scroll", { "long" }, { { "int", 0, "scrollType" } } },
            { "scrollCaret", { "long" }, {} },
            { "getString",
              { "KelString", 5 },
              {},
              { { "kelFieldAssociated", "fString" } },
              { { "virtual", "1", true } } },
            { "setString", { "void" }, { { "KelString", 5, "string" } }, {}, { { "virtual", "1", true } } },
            { "setStringLength", { "void" }, { { "long", 0, "strLen" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "233", true }, { "MFC SuperClass", "CEdit" }, { "Header File", "..\\include\\strtype" } } },
        { "KelTextView",
          "KelDecoration",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "239", true }, { "Header File", "..\\include\\textview" } } },
        { "KelTextEditorView",
          "KelTextView",
          { { "fText", "KelString" } },
          { { "setText", { "void" }, { { "KelString", 6, "text" } } }, { "getText", { "KelString" }, {} } },
          {},
          {},
          {},
          {},
          { { "ID", "238", true }, { "Header File", "..\\include\\textview" } } },
        { "KelAtomEditor", "KelEditor", {}, {}, {}, {}, {}, {},
          { { "ID", "5", true }, { "Header File", "..\\include\\atomed" } } },
        { "KelNumericEditor", "KelEditor", {}, {}, {}, {}, {}, {},
          { { "ID", "166", true }, { "Header File", "..\\include\\numeried" } } },
        { "KelNumericEditorTypeIn", "KelNumericEditor", {}, {}, {}, {}, {}, {},
          { { "ID", "167", true }, { "Header File", "..\\include\\numedtxt" } } },
        { "KelObjectEditor", "KelEditor", {}, {}, {}, {}, {}, {},
          { { "ID", "174", true }, { "Header File", "..\\include\\objed" } } },
        { "KelContainerEditor", "KelEditor", {}, {}, {}, {}, {}, {},
          { { "ID", "33", true }, { "Header File", "..\\include\\conted" } } },
        // The numeric range.
        { "KelNumericRangeView",
          "KelView",
          { { "fOrientation", "KelNum<short>" },
            { "fReverseScroll", "KelNum<bool>" },
            { "fCurValue", "KelNum<unsigned short>" },
            { "fMaxRange", "KelNum<unsigned short>" },
            { "fMinRange", "KelNum<unsigned short>" },
            { "fPageSize", "KelNum<float>" },
            { "fStepSize", "KelNum<float>" } },
          { { "enableArrows", { "bool" }, { { "short", 0, "enableType" } } },
            { "setRange", { "long" }, { { "int", 0, "minPosition" }, { "int", 0, "maxPosition" } }, {}, { { "virtual", "1", true } } },
            { "setRangeRedraw", { "long" }, { { "int", 0, "minPosition" }, { "int", 0, "maxPosition" } }, {}, { { "virtual", "1", true } } },
            { "getOrientation", { "short" }, {}, { { "kelFieldAssociated", "fOrientation" } }, { { "virtual", "1", true } } },
            { "setOrientation", { "void" }, { { "short", 0, "orientation" } }, {}, { { "virtual", "1", true } } },
            { "getReverseScroll", { "KelNum<bool>" }, {}, { { "kelFieldAssociated", "fReverseScroll" } }, { { "virtual", "1", true } } },
            { "setReverseScroll", { "void" }, { { "KelNum<bool>", 0, "reverse" } }, {}, { { "virtual", "1", true } } },
            { "stepUp", { "int" }, {}, {}, { { "virtual", "1", true } } },
            { "stepDown", { "int" }, {}, {}, { { "virtual", "1", true } } },
            { "pageUp", { "int" }, {}, {}, { { "virtual", "1", true } } },
            { "pageDown", { "int" }, {}, {}, { { "virtual", "1", true } } },
            { "home", { "int" }, {}, {}, { { "virtual", "1", true } } },
            { "end", { "int" }, {}, {}, { { "virtual", "1", true } } },
            { "moveThumbRel", { "void" }, { { "int", 0, "delta" } }, {}, { { "virtual", "1", true } } },
            { "getPosition", { "unsigned short" }, {}, { { "kelFieldAssociated", "fCurValue" } }, { { "virtual", "1", true } } },
            { "setPosition", { "void" }, { { "unsigned short", 0, "position" } }, {}, { { "virtual", "1", true } } },
            { "getMinRange", { "unsigned short" }, {}, { { "kelFieldAssociated", "fMinRange" } }, { { "virtual", "1", true } } },
            { "setMinRange", { "void" }, { { "unsigned short", 0, "min" } }, {}, { { "virtual", "1", true } } },
            { "getMaxRange", { "unsigned short" }, {}, { { "kelFieldAssociated", "fMaxRange" } }, { { "virtual", "1", true } } },
            { "setMaxRange", { "void" }, { { "unsigned short", 0, "max" } }, {}, { { "virtual", "1", true } } },
            { "getPageSize", { "float" }, {}, { { "kelFieldAssociated", "fPageSize" } } },
            { "getStepSize", { "float" }, {}, { { "kelFieldAssociated", "fStepSize" } } },
            { "setPageSize", { "void" }, { { "float", 0, "pageSize" } } },
            { "setStepSize", { "void" }, { { "float", 0, "stepSize" } } },
            { "getFloatPosition", { "double" }, {}, { { "kelFieldAssociated", "fCurValue" } } },
            { "setFloatPosition", { "void" }, { { "double", 0, "position" } } },
            { "getFloatMin", { "double" }, {}, { { "kelFieldAssociated", "fMinRange" } } },
            { "setFloatMin", { "void" }, { { "double", 0, "min" } } },
            { "getFloatMax", { "double" }, {}, { { "kelFieldAssociated", "fMaxRange" } } },
            { "setFloatMax", { "void" }, { { "double", 0, "max" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "168", true }, { "Header File", "..\\include\\numrange" } } },
        { "KelScrollView",
          "KelNumericRangeView",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "219", true },
            { "MFC SuperClass", "CScrollBar" },
            { "Header File", "..\\include\\scrollvw" } } },
        { "KelTempBar",
          "KelScrollView",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "237", true }, { "Header File", "..\\include\\tempbar" } } },
        // Bitmaps: the stretch decoration, the bitmap view and the bitmap bar.
        { "KelStretchDecoration", "KelDecoration", {}, {}, {}, {}, {}, {},
          { { "ID", "231", true }, { "Header File", "..\\include\\stretch" } } },
        { "KelBitmapView", "KelStretchDecoration", {}, {}, {}, {}, {}, {},
          { { "ID", "14", true }, { "Header File", "..\\include\\bmpview" } } },
        { "KelBitmapBar", "KelView", {}, {}, {}, {}, {}, {},
          { { "ID", "11", true }, { "Header File", "..\\include\\bmpview" } } },
        { "KelBMPView", "KelBitmapView", {}, {}, {}, {}, {}, {},
          { { "ID", "15", true }, { "Header File", "..\\include\\bmphotspot" } } },
        // The picture buttons on the owner-drawn push button, and the property
        // object that chooses a picture button's images.
        { "KelPictureButton",
          "KelPushButton",
          {},
          { { "setDisplayName", { "void" }, { { "KelString", 0, "name" } }, {}, { { "virtual", "1", true } } },
            { "setBitmap", { "void" }, { { "KelBitmap", 5, "bitmap" } } },
            { "setImageList", { "void" }, { { "KelAtomString", 5, "imageList" } }, {}, { { "virtual", "1", true } } },
            { "setImageIndex", { "void" }, { { "long", 0, "index" } }, {}, { { "virtual", "1", true } } } },
          {},
          {},
          {},
          {},
          { { "ID", "196", true }, { "Header File", "..\\include\\pictbtn" } } },
        { "KelChooseBitmapButton",
          "KelChooseImageList",
          { { "fBitmap", "KelImgLstSelector" },
            { "fAltBitmap", "KelImgLstSelector" },
            { "fDisableBitmap", "KelImgLstSelector" },
            { "fDisableAltBitmap", "KelImgLstSelector" },
            { "fDeck", "KelNum<short>", false, false, false, { { "Min Value", "0", true }, { "Max Value", "1", true } } },
            { "field1", "KelNum<int>" },
            { "fDisabled", "KelImgLstSelector" } },
          {},
          {},
          {},
          {},
          {},
          { { "ID", "24", true }, { "Header File", "..\\include\\pictbtn" } } },
        { "KelBitmapToggle",
          "KelPictureButton",
          { { "fValue", "KelNum<double>" } },
          { { "setValue",
              { "void" },
              { { "KelNum<double>", 0, "val" } },
              { { "kelFunctionAssociated", "getValue" } },
              { { "virtual", "1", true } } },
            { "getValue", { "KelNum<double>" }, {}, { { "kelFieldAssociated", "fValue" } }, { { "virtual", "1", true } } } },
          {},
          {},
          {},
          {},
          { { "ID", "12", true }, { "Header File", "..\\include\\bmptoggle" } } },
        { "KelBitmapValue", "KelBitmapToggle", {}, {}, {}, {}, {}, {},
          { { "ID", "13", true }, { "Header File", "..\\include\\bmptoggle" } } },
        { "KelObjectButton",
          "KelPictureButton",
          { { "fObject", "KelObject", false, false, false, {}, true } },
          {},
          {},
          {},
          {},
          {},
          { { "ID", "171", true }, { "Header File", "..\\include\\objbtn" } } },
        // Pictures: the image lists, the icon views, the image-list view and
        // the choosers of image lists.
        { "KelImageList", "KelObject", {}, {}, {}, {}, {}, {},
          { { "ID", "111", true }, { "Header File", "..\\include\\imgelist" } } },
        { "KelIconDecoration", "KelDecoration", {}, {}, {}, {}, {}, {},
          { { "ID", "109", true }, { "Header File", "..\\include\\iconview" } } },
        { "KelIconView", "KelIconDecoration", {}, {}, {}, {}, {}, {},
          { { "ID", "110", true }, { "Header File", "..\\include\\iconview" } } },
        { "KelImageListView",
          "KelView",
          { { "fCurrentFrame", "KelNum<long>" } },
          { { "setCurrentFrame", { "void" }, { { "long", 0, "current" } } },
            { "setImageListName", { "void" }, { { "KelAtomString", 5, "name" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "112", true }, { "Header File", "..\\include\\imglstvw" } } },
        { "KelImgLstSelector",
          "KelObject",
          { { "fImageListName", "KelAtomString" }, { "fCurrent", "KelNum<long>" } },
          {},
          { { "Image List",
              0,
              nullptr,
              "KelImageListView",
              { { "KelMapFieldToField", "fImageListName", KelForkSide::function("setImageListName"), 1, {}, 1 },
                { "KelMapFieldToField", "fCurrent", KelForkSide::function("setCurrentFrame"), 1, {}, 1 },
                { "KelMapFieldToField", "fCurrent", "fCurrentFrame", 0, {}, 0 } } } },
          {},
          {},
          {},
          { { "ID", "114", true }, { "Header File", "..\\include\\imglstch" } } },
        { "KelImgLstChooser",
          "KelObject",
          { { "fImageList", "KelImgLstSelector" }, { "fImageListNames", "KelPrimitiveArray<KelAtom>" } },
          { { "imageListSelected",
              { "void" },
              { { "KelNum<bool>", 0, "selectedState" }, { "KelNum<long>", 0, "selectedIndex" } } } },
          { { "MFC Image List Chooser", 0, nullptr, "KelEmbeddedView", {}, {}, describeImageListChooser },
            { "Internal Connection",
              3,
              "KelImgLstChooser",
              "KelObjectViewMapper",
              { { "KelMapMultiArgFunction",
                  KelForkSide::members({ "fImageListNames.fSelectionState", "fImageListNames.fSelectedAt" }),
                  KelForkSide::function("imageListSelected"),
                  1,
                  { 1 },
                  0,
                  { 0, 1 } } } } },
          {},
          {},
          {},
          { { "ID", "113", true }, { "Header File", "..\\include\\imglstch" } } },
        { "KelChooseImageList",
          "KelPropertyObject",
          { { "fChooser", "KelImgLstChooser" } },
          {},
          {},
          {},
          {},
          {},
          { { "ID", "25", true }, { "Header File", "..\\include\\imglstch" } } },
        { "KelProgressCtrl",
          "KelNumericRangeView",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "204", true },
            { "MFC SuperClass", "CProgressCtrl" },
            { "Header File", "..\\include\\control" } } },
        { "KelSliderCtrl",
          "KelNumericRangeView",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "226", true },
            { "MFC SuperClass", "CSliderCtrl" },
            { "Header File", "..\\include\\control" } } },
        { "KelSpinButtonCtrl",
          "KelNumericRangeView",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "227", true },
            { "MFC SuperClass", "CSpinButtonCtrl" },
            { "Header File", "..\\include\\control" } } },
        { "KelSizePropertyObject",
          "KelPropertyObject",
          { { "minWidth", "KelNum<int>", false, false, false, kLimitBounds },
            { "desiredWidth", "KelNum<int>", false, false, false, kLimitBounds },
            { "maxWidth", "KelNum<int>", false, false, false, kLimitBounds },
            { "minHeight", "KelNum<int>", false, false, false, kLimitBounds },
            { "desiredHeight", "KelNum<int>", false, false, false, kLimitBounds },
            { "maxHeight", "KelNum<int>", false, false, false, kLimitBounds },
            { "minWidthRange", "KelRange" },
            { "desiredWidthRange", "KelRange" },
            { "maxWidthRange", "KelRange" },
            { "minHeightRange", "KelRange" },
            { "desiredHeightRange", "KelRange" },
            { "maxHeightRange", "KelRange" },
            { "fTabNum", "KelNum<int>" },
            { "fGeometryManaged", "KelNum<bool>" },
            { "x", "KelNum<int>", false, false, false, kPlacementBounds },
            { "y", "KelNum<int>", false, false, false, kPlacementBounds },
            { "width", "KelNum<int>", false, false, false, kPlacementBounds },
            { "height", "KelNum<int>", false, false, false, kPlacementBounds },
            { "fHasWidth", "KelNum<bool>" },
            { "fHasHeight", "KelNum<bool>" } },
          kelForkPlainFunctions({ "minWidthChanged", "minWidthRangeChanged", "desiredWidthChanged",
                                  "desiredWidthRangeChanged", "maxWidthChanged", "maxWidthRangeChanged",
                                  "minHeightChanged", "minHeightRangeChanged", "desiredHeightChanged",
                                  "desiredHeightRangeChanged", "maxHeightChanged", "maxHeightRangeChanged",
                                  "bboardSizeChanged" }),
          { { "MFC Geometry Based Size", 0, nullptr, "KelEmbeddedView", {}, {}, describeGeometrySize },
            { "MFC BBoard Size", 0, nullptr, "KelEmbeddedView", {}, {}, describeBBoardSize },
            { "Internal Connection",
              3,
              "KelSizePropertyObject",
              "KelObjectViewMapper",
              { { "KelMapMultiArgFunction", "minWidth", KelForkSide::function("minWidthChanged"), 1, { 0 }, 0 },
                { "KelMapMultiArgFunction", "minWidthRange", KelForkSide::function("minWidthRangeChanged"), 1, { 0 }, 0 },
                { "KelMapMultiArgFunction", "desiredWidth", KelForkSide::function("desiredWidthChanged"), 1, { 0 }, 0 },
                { "KelMapMultiArgFunction", "desiredWidthRange", KelForkSide::function("desiredWidthRangeChanged"), 1, { 0 }, 0 },
                { "KelMapMultiArgFunction", "maxWidth", KelForkSide::function("maxWidthChanged"), 1, { 0 }, 0 },
                { "KelMapMultiArgFunction", "maxWidthRange", KelForkSide::function("maxWidthRangeChanged"), 1, { 0 }, 0 },
                { "KelMapMultiArgFunction", "minHeight", KelForkSide::function("minHeightChanged"), 1, { 0 }, 0 },
                { "KelMapMultiArgFunction", "minHeightRange", KelForkSide::function("minHeightRangeChanged"), 1, { 0 }, 0 },
                { "KelMapMultiArgFunction", "desiredHeight", KelForkSide::function("desiredHeightChanged"), 1, { 0 }, 0 },
                { "KelMapMultiArgFunction", "desiredHeightRange", KelForkSide::function("desiredHeightRangeChanged"), 1, { 0 }, 0 },
                { "KelMapMultiArgFunction", "maxHeight", KelForkSide::function("maxHeightChanged"), 1, { 0 }, 0 },
                { "KelMapMultiArgFunction", "maxHeightRange", KelForkSide::function("maxHeightRangeChanged"), 1, { 0 }, 0 },
                { "KelMapMultiArgFunction",
                  KelForkSide::members({ "x", "y", "width", "height" }),
                  KelForkSide::function("bboardSizeChanged"),
                  1,
                  { 0, 1, 2, 3 },
                  0 } } } },
          {},
          {},
          {},
          { { "ID", "225", true }, { "Header File", "..\\include\\sizeprop" } } },
        // The controllers and the controller views.
        { "KelController", "KelObject", {}, {}, {}, {}, {}, {},
          { { "ID", "34", true }, { "Header File", "..\\include\\extend" } } },
        { "KelMFCController", "KelController", {}, {}, {}, {}, {}, {},
          { { "ID", "157", true }, { "Header File", "..\\include\\extend" } } },
        { "KelOcxController", "KelMFCController", {}, {}, {}, {}, {}, {},
          { { "ID", "180", true }, { "Header File", "..\\include\\extend" } } },
        { "KelControllerView", "KelView", {}, {}, {}, {}, {}, {},
          { { "ID", "35", true }, { "Header File", "..\\include\\extend" } } },
        { "KelJavaControllerView", "KelControllerView", {}, {}, {}, {}, {}, {},
          { { "ID", "119", true }, { "Header File", "..\\include\\extend" } } },
        { "KelStatusBar",
          "KelView",
          { { "fCurrentCommandID", "KelNum<long>" } },
          { { "removeIndicator", { "void" }, { { "long", 0, "index" } } },
            { "setIndicator", { "void" }, { { "long", 0, "index" }, { "KelDataObject", 5, "indicator" } } },
            { "insertIndicator", { "void" }, { { "long", 0, "index" }, { "KelDataObject", 5, "indicator" } } },
            { "setStyle", { "void" }, { { "int", 0, "id" }, { "int", 0, "style" } } },
            { "setText", { "void" }, { { "int", 0, "id" }, { "KelString", 6, "text" } } },
            { "setWidth", { "void" }, { { "int", 0, "id" }, { "int", 0, "width" } } },
            { "invalidate", { "void" }, { { "KelBaseArray", 5, "array" } } },
            { "removeAll", { "void" }, {} },
            { "setEnabled", { "void" }, { { "int", 0, "id" }, { "bool", 0, "enabled" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "228", true },
            { "MFC SuperClass", "CStatusBar" },
            { "Header File", "..\\include\\statusbar" } } },
        // Docking: the dock view manager, bound to an array of toolbar objects.
        { "KelDockViewManager",
          "KelUserView",
          {},
          { { "invalidate", { "void" }, { { "KelBaseArray", 5, "array" } } },
            { "insert", { "void" }, { { "long", 0, "index" }, { "KelDataObject", 5, "data" } } },
            { "set", { "void" }, { { "long", 0, "index" }, { "KelDataObject", 5, "data" } } },
            { "remove", { "void" }, { { "long", 0, "index" } } },
            { "removeAll", { "void" }, {} },
            { "select", { "void" }, { { "long", 0, "index" }, { "bool", 0, "isSelected" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "78", true }, { "Header File", "..\\include\\dockvwmg" } } },
        // The MDI window list, driven by an array's mapper by name.
        { "KelMLI",
          "KelContainer",
          {},
          { { "removeAll", { "void" }, {}, {}, { { "virtual", "1", true } } },
            { "select", { "void" }, { { "long", 0, "index" }, { "bool", 0, "isSelected" } }, {}, { { "virtual", "1", true } } },
            { "cascade", { "void" }, {}, {}, { { "virtual", "1", true } } },
            { "tileHorizontal", { "void" }, {}, {}, { { "virtual", "1", true } } },
            { "tileVertical", { "void" }, {}, {}, { { "virtual", "1", true } } },
            { "arrangeIcons", { "void" }, {}, {}, { { "virtual", "1", true } } },
            { "insert", { "void" }, { { "long", 0, "index" }, { "KelDataObject", 5, "array" } } },
            { "remove", { "void" }, { { "long", 0, "index" } } },
            { "invalidate", { "void" }, { { "KelBaseArray", 5, "array" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "158", true }, { "Header File", "..\\include\\mli" } } },
        // Hosted controls, automation objects and the ActiveX view.
        { "KelOleControl", "KelView", {}, {}, {}, {}, {}, {},
          { { "ID", "185", true }, { "MFC SuperClass", "CWnd" }, { "Header File", "..\\include\\olectrl" } } },
        { "KelOleObject", "KelObject", {}, {}, {}, {}, {}, {},
          { { "ID", "186", true }, { "Header File", "..\\include\\oleobj" } } },
        { "KelActiveXView", "KelView", {}, {}, {}, {}, {}, {},
          { { "ID", "7390", true }, { "Header File", "..\\include\\activexview" } } },
        // The native buttons and the colour swatch.
        { "KelButtonView",
          "KelDecoration",
          {},
          { { "click", { "void" }, {}, {}, { { "virtual", "1", true } } },
            { "getHiLite", { "long" }, {} },
            { "getDefaultID", { "long" }, {} },
            { "setDefaultID", { "long" }, { { "long", 0, "idControl" } } },
            { "setStyle", { "void" }, { { "long", 0, "style" }, { "bool", 0, "redraw" } } },
            { "setHiLite", { "void" }, { { "bool", 0, "state" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "20", true }, { "MFC SuperClass", "CButton" }, { "Header File", "..\\include\\button" } } },
        { "KelCheckboxView",
          "KelView",
          { { "fValue", "KelNum<double>" } },
          { { "setValue",
              { "void" },
              { { "KelNum<double>", 0, "val" } },
              { { "kelFunctionAssociated", "getValue" } },
              { { "virtual", "1", true } } },
            { "getValue",
              { "KelNum<double>" },
              {},
              { { "kelFieldAssociated", "fValue" } },
              { { "virtual", "1", true } } } },
          {},
          {},
          {},
          {},
          { { "ID", "22", true }, { "MFC SuperClass", "CButton" }, { "Header File", "..\\include\\checkbox" } } },
        { "KelValueButton", "KelCheckboxView", {}, {}, {}, {}, {}, {},
          { { "ID", "252", true }, { "Header File", "..\\include\\valbuttn" } } },
        { "KelColorView",
          "KelView",
          {},
          { { "setColor",
              { "void" },
              { { "unsigned char", 0, "red" }, { "unsigned char", 0, "green" }, { "unsigned char", 0, "blue" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "30", true }, { "Header File", "..\\include\\colorvw" } } },
        // The owner-drawn push button.
        enumeration("KelPushButtonStyle", 4970,
                    { { "kelTextTop", 0, "Text Top" },
                      { "kelTextLeft", 1, "Text Left" },
                      { "kelTextRight", 2, "Text Right" },
                      { "kelTextBottom", 3, "Text Bottom" },
                      { "kelTextCenter", 4, "Text Center" } }),
        { "KelPushButton",
          "KelDecoration",
          { { "sButtonPushed", "KelSignal" } },
          { { "setPushButtonState", { "void" }, { { "KelNum<bool>", 0, "state" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "209", true }, { "Header File", "..\\include\\pushbtn" } } },
        { "KelMessageView",
          "KelMessage",
          {},
          kelForkPlainFunctions({ "yesResponse", "noResponse", "noToAll" }),
          { { "MFC KelMessageView View", 0, nullptr, "KelEmbeddedView", {}, {}, describeMessageView } },
          {},
          {},
          {},
          { { "ID", "156", true }, { "Header File", "..\\include\\messagev" } } },
        { "KelColorEditor", "KelEditor", {}, {}, {}, {}, {}, {},
          { { "ID", "28", true }, { "Header File", "..\\include\\colored" } } },
        // The signal views.
        { "KelSignalButton", "KelButtonView", { { "fSignal", "KelSignal" } }, {}, {}, {}, {}, {},
          { { "ID", "671", true }, { "MFC SuperClass", "CButton" }, { "Header File", "..\\include\\KelSignalButton" } } },
        { "KelSignalBitmapButton", "KelPictureButton", { { "fSignal", "KelSignal" } }, {}, {}, {}, {}, {},
          { { "ID", "682", true }, { "Header File", "..\\include\\KelSignalBitmapButton" } } },
        // The function button and the function editor.
        { "KelFunctionButton", "KelButtonView", {}, {}, {}, {}, {}, {},
          { { "ID", "101", true }, { "Header File", "..\\include\\fncbuttn" } } },
        { "KelFunctionEditor", "KelEditor", {}, {}, {}, {}, {}, {},
          { { "ID", "103", true }, { "Header File", "..\\include\\funced" } } },
        { "KelRearrangePopup",
          "KelObject",
          {},
          { { "attachEnvView", { "void" }, {} },
            { "removeView", { "void" }, {} },
            { "editViewProperties", { "void" }, {} },
            { "cutView", { "void" }, {} },
            { "copyView", { "void" }, {} },
            { "pasteView", { "void" }, {} } },
          { { "MFC RR Popup Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, describeRearrangePopupMenu } },
          {},
          {},
          {},
          { { "ID", "214", true } } },
        // Documents and document types.
        { "KelDoc",
          "KelObject",
          { { "fDefaultView", "KelAtomString" },
            { "fModified", "KelNum<bool>" },
            { "fTitle", "KelString" },
            { "fFileInfo", "KelFileInfo" } },
          { { "setTitle", { "void" }, { { "KelString", 6, "title" } } },
            { "getTitle", { "KelString" }, {} },
            { "setFileInfo", { "void" }, { { "KelFileInfo", 6, "file" } } },
            { "getFileInfo", { "KelFileInfo", 5 }, {} },
            { "isModified", { "bool" }, {}, {}, { { "virtual", "1", true } } },
            { "setModified", { "void" }, { { "bool", 0, "modified" } } },
            { "saveDocument", { "void" }, {}, {}, { { "virtual", "1", true } } },
            { "openDocument", { "void" }, {}, {}, { { "virtual", "1", true } } } },
          { { "MFC Doc View", 0, nullptr, "KelEmbeddedView", {}, {}, describeDocView } },
          {},
          {},
          {},
          { { "ID", "75", true }, { "Header File", "..\\include\\doc" } } },
        { "KelDocCreate",
          "KelObject",
          { { "fDocTypeName", "KelAtomString" },
            { "fDocViewName", "KelAtomString" },
            { "fName", "KelString" },
            { "fDefaultTitle", "KelString" },
            { "fFileTypes", "KelString" } },
          { { "createDocument", { "KelDoc", 1 }, {}, {}, { { "virtual", "1", true } } } },
          {},
          {},
          {},
          {},
          { { "ID", "76", true }, { "Header File", "..\\include\\doc" } } },
        { "KelDocCreateList",
          "KelObject",
          { { "fCurrentDoc", "KelRef<KelDocCreate>" },
            { "fDocCreateList", "KelArray<KelDocCreate>" },
            { "fChoiceList", "KelPrimitiveArray<KelString>" } },
          { { "addDoc",
              { "void" },
              { { "KelString", 6, "name" },
                { "KelAtom", 6, "docTypeName" },
                { "KelAtom", 6, "docViewName" },
                { "KelString", 6, "defaultTitle" },
                { "KelString", 6, "fileTypes" } },
              {},
              { { "virtual", "1", true } } },
            { "removeDoc", { "void" }, { { "KelString", 6, "name" } }, {}, { { "virtual", "1", true } } },
            { "getDoc", { "KelDoc", 1 }, { { "KelString", 6, "name" } }, {}, { { "virtual", "1", true } } },
            { "getDuplicateDoc", { "KelDoc", 1 }, { { "KelDoc", 10, "doc" } }, {}, { { "virtual", "1", true } } },
            { "resetDoc", { "void" }, {}, {}, { { "virtual", "1", true } } },
            { "getNewDoc", { "KelDoc", 1 }, {} } },
          { { "MFC New Doc", 0, nullptr, "KelEmbeddedView", {}, {}, describeNewDoc },
            { "MFC Duplicate Doc", 0, nullptr, "KelEmbeddedView", {}, {}, describeDuplicateDoc } },
          {},
          {},
          {},
          { { "ID", "77", true }, { "Header File", "..\\include\\doc" } } },
        // The document frameworks.
        { "KelSingleDocFrame",
          "KelFramework",
          { { "fDocCreateObject", "KelDocCreateList" }, { "fCurrentDoc", "KelRef<KelDoc>" } },
          { { "closeAll", { "void" }, {}, {}, { { "virtual", "1", true } } },
            { "saveAll", { "void" }, {}, {}, { { "virtual", "1", true } } },
            { "getDoc", { "KelDoc", 9 }, {} },
            { "setDoc", { "void" }, { { "KelDoc", 10, "doc" } } },
            { "getDocument",
              { "KelDoc", 1 },
              { { "KelFileInfo", 5, "file" }, { "bool", 5, "created" } },
              {},
              { { "virtual", "1", true } } },
            { "getDocumentType",
              { "KelDocCreate", 1 },
              { { "KelFilePath", 6, "path" } },
              {},
              { { "virtual", "1", true } } },
            { "handleDocumentTypeNotFound",
              { "KelDocCreate", 1 },
              { { "KelFilePath", 6, "path" } },
              {},
              { { "virtual", "1", true } } } },
          { { "MFC Single Doc Frame", 0, nullptr, "KelEmbeddedView", {}, {}, describeSingleDocFrame },
            { "MFC Single Doc Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, describeSingleDocMenu } },
          {},
          {},
          {},
          { { "ID", "224", true }, { "Header File", "..\\include\\docframe" } } },
        { "KelMultiDocFrame",
          "KelFramework",
          { { "fDocList", "KelArray<KelDoc>" },
            { "fCurrentDoc", "KelRef<KelDoc>" },
            { "fDocCreateObject", "KelDocCreateList" } },
          { { "saveAll", { "void" }, {}, {}, { { "virtual", "1", true } } },
            { "closeAll", { "void" }, {}, {}, { { "virtual", "1", true } } },
            { "duplicate", { "void" }, {}, {}, { { "virtual", "1", true } } },
            { "setCurrentDoc", { "void" }, { { "KelDoc", 10, "doc" } } },
            { "getCurrentDoc", { "KelDoc", 9 }, {} },
            { "newDoc", { "KelDoc", 1 }, {}, {}, { { "virtual", "1", true } } },
            { "duplicateDoc", { "void" }, { { "KelDoc", 10, "doc" } }, {}, { { "virtual", "1", true } } },
            { "docRemoved", { "void" }, { { "KelDataObject", 5, "doc" } }, {}, { { "virtual", "1", true } } },
            { "docAdded", { "void" }, { { "KelDataObject", 5, "doc" } }, {}, { { "virtual", "1", true } } },
            { "docSelected",
              { "void" },
              { { "KelDataObject", 5, "doc" }, { "long", 0, "index" } },
              {},
              { { "virtual", "1", true } } },
            { "docChildViewClosing", { "bool" }, { { "KelDoc", 1, "doc" } }, {}, { { "virtual", "1", true } } },
            { "getDocument",
              { "KelDoc", 1 },
              { { "KelFileInfo", 5, "file" }, { "bool", 5, "created" } },
              {},
              { { "virtual", "1", true } } },
            { "getDocumentType",
              { "KelDocCreate", 1 },
              { { "KelFilePath", 6, "path" } },
              {},
              { { "virtual", "1", true } } },
            { "handleDocumentTypeNotFound",
              { "KelDocCreate", 1 },
              { { "KelFilePath", 6, "path" } },
              {},
              { { "virtual", "1", true } } } },
          { { "MFC Multi Doc Frame", 0, nullptr, "KelEmbeddedView", {}, {}, describeMultiDocFrame },
            { "MFC Multi Doc Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, describeMultiDocMenu },
            // Each element inserted into the document list becomes current.
            { "Internal",
              3,
              "KelMultiDocFrame",
              "KelObjectViewMapper",
              { { "KelMapMultiArgFunction",
                  KelForkSide::members({ "fDocList.fInsertedAt", "fDocList.fActiveElement" }),
                  KelForkSide::function("docAdded"),
                  1,
                  { 0 },
                  0,
                  { 1 } } } } },
          {},
          {},
          {},
          { { "ID", "160", true }, { "Header File", "..\\include\\docframe" } } },
        { "KelHelpViewer",
          "KelObject",
          { { "fDefaultHelpFile", "KelString", true } },
          // Published with their strings by reference ("R").
          { { "displayHelpContents", { "void" }, { { "KelString", 5, "helpFile" } } },
            { "displaySearchOnHelp", { "void" }, { { "KelString", 5, "helpFile" } } },
            { "displayHelpOnHelp", { "void" }, {} },
            { "callSystemHelp",
              { "void" },
              { { "KelString", 5, "contextString" }, { "KelString", 5, "helpFile" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "107", true }, { "Header File", "..\\include\\helpvwr" } } },
        { "KelWinHelpViewer", "KelHelpViewer", {}, {}, {}, {}, {}, {},
          { { "ID", "257", true }, { "Header File", "..\\include\\winhlpv" } } },
        // The viewers over outside help systems.
        { "KelHTMLHelpViewer",
          "KelHelpViewer",
          {
            { "fCaption", "KelString" },
            { "fWindowPosLeft", "KelNum<long>" },
            { "fWindowPosRight", "KelNum<long>" },
            { "fWindowPosBottom", "KelNum<long>" },
            { "fWindowPosTop", "KelNum<long>" },
            { "fNavWidth", "KelNum<int>" },
            { "fHTMLLeft", "KelNum<long>" },
            { "fHTMLRight", "KelNum<long>" },
            { "fHTMLBottom", "KelNum<long>" },
            { "fHTMLTop", "KelNum<long>" },
            { "fTableOfContentsPage", "KelString" },
            { "fIndexPage", "KelString" },
            { "fHomePage", "KelString" },
            { "fFilePage", "KelString" },
            { "fExpandButton", "KelNum<bool>" },
            { "fBackButton", "KelNum<bool>" },
            { "fForwardButton", "KelNum<bool>" },
            { "fStopButton", "KelNum<bool>" },
            { "fRefreshButton", "KelNum<bool>" },
            { "fHomeButton", "KelNum<bool>" },
            { "fJump1Button", "KelNum<bool>" },
            { "fJump2Button", "KelNum<bool>" },
            { "fOptionsButton", "KelNum<bool>" },
            { "fPrintButton", "KelNum<bool>" },
            { "fNavType", "KelEnumT<KelHTMLHelpCurNavType>" },
            { "fTabPosition", "KelEnumT<KelHTMLHelpTabPos>" },
            { "fJump1Title", "KelString" },
            { "fJump2Title", "KelString" },
            { "fJump1URL", "KelString" },
            { "fJump2URL", "KelString" },
            { "fOnTop", "KelNum<bool>" },
            { "fNoTitleBar", "KelNum<bool>" },
            { "fTriPane", "KelNum<bool>" },
            { "fNotBText", "KelNum<bool>" },
            { "fPostQuit", "KelNum<bool>" },
            { "fTabSearch", "KelNum<bool>" },
            { "fAutoSync", "KelNum<bool>" },
            { "fTabHistory", "KelNum<bool>" },
            { "fTabFavorites", "KelNum<bool>" },
            { "fChangeTitle", "KelNum<bool>" },
            { "fNavOnlyWindow", "KelNum<bool>" },
            { "fNoToolbar", "KelNum<bool>" },
            { "fProjectHTMLPath", "KelString" },
            { "fCompiledFile", "KelString" },
            { "fNoExpand", "KelNum<bool>" },
            { "fFileType", "KelEnumT<KelHTMLFileExtensionType>" } },
          {},
          {},
          {},
          {},
          {},
          { { "ID", "667", true }, { "Header File", "..\\include\\htmlhelp" } } },
        { "KelHTMLPropertyObject",
          "KelPropertyObject",
          { { "fHelpViewer", "KelRef<KelHTMLHelpViewer>" },
            { "fDeck", "KelNum<int>" },
            { "fOldHelpViewer", "KelHTMLHelpViewer" } },
          { { "compiledFileChanged", { "void" }, { { "KelString", 5, "compiledFile" } } } },
          { { "Internal Connection",
              3,
              "KelHTMLPropertyObject",
              "KelObjectViewMapper",
              { { "KelMapMultiArgFunction",
                  "fHelpViewer.fCompiledFile",
                  KelForkSide::function("compiledFileChanged"),
                  1,
                  { 0 },
                  0,
                  { 0 } } } } },
          {},
          {},
          {},
          { { "ID", "731", true }, { "Header File", "..\\include\\htmlhelp" } } },
        { "KelMultiMediaHelpViewer", "KelHelpViewer", {}, {}, {}, {}, {}, {},
          { { "ID", "161", true }, { "Header File", "..\\include\\mulmhlp" } } },
        // The native menus and the views that stand for their entries.
        { "KelMenu", "KelInteractor", {}, {}, {}, {}, {}, {},
          { { "ID", "139", true }, { "Header File", "..\\include\\menu" } } },
        { "KelMenuContainer", "KelMenu", {}, {}, {}, {}, {}, {},
          { { "ID", "145", true }, { "Header File", "..\\include\\menuct" } } },
        { "KelMenuItem", "KelMenu", {}, {}, {}, {}, {}, {},
          { { "ID", "147", true }, { "Header File", "..\\include\\menuitem" } } },
        { "KelMenuDecoration", "KelMenu", {}, {}, {}, {}, {}, {},
          { { "ID", "146", true }, { "Header File", "..\\include\\decmenu" } } },
        { "KelMenuSeparator", "KelMenuDecoration", {}, {}, {}, {}, {}, {},
          { { "ID", "151", true }, { "Header File", "..\\include\\menusep" } } },
        { "KelPopUp", "KelMenuContainer", {}, {}, {}, {}, {}, {},
          { { "ID", "197", true }, { "Header File", "..\\include\\menuct" } } },
        { "KelMenuBar", "KelMenuContainer", {}, {}, {}, {}, {}, {},
          { { "ID", "140", true }, { "Header File", "..\\include\\menubar" } } },
        { "KelMenuView", "KelDecoration", {}, {}, {}, {}, {}, {},
          { { "ID", "154", true }, { "Header File", "..\\include\\menuview" } } },
        { "KelMenuSepView", "KelGlueView", {}, {}, {}, {}, {}, {},
          { { "ID", "152", true }, { "Header File", "..\\include\\menuview" } } },
        // The bound menu entries, the list menu and the menu boxes.
        { "KelMenuButton", "KelMenuItem", {}, {}, {}, {}, {}, {},
          { { "ID", "143", true }, { "Header File", "..\\include\\menubtn" } } },
        { "KelMenuObjectButton", "KelMenuButton", {}, {}, {}, {}, {}, {},
          { { "ID", "149", true }, { "Header File", "..\\include\\menuobtn" } } },
        { "KelMenuCheck",
          "KelMenuItem",
          { { "fValue", "KelNum<double>" } },
          { { "getValue", { "KelNum<double>" }, {}, { { "kelFieldAssociated", "fValue" } }, { { "virtual", "1", true } } },
            { "setValue",
              { "void" },
              { { "KelNum<double>", 0, "val" } },
              { { "kelFunctionAssociated", "getValue" } },
              { { "virtual", "1", true } } } },
          {},
          {},
          {},
          {},
          { { "ID", "144", true }, { "Header File", "..\\include\\mencheck" } } },
        { "KelMenuValue", "KelMenuCheck", {}, {}, {}, {}, {}, {},
          { { "ID", "153", true }, { "Header File", "..\\include\\menvalue" } } },
        { "KelMenuItems",
          "KelMenuContainer",
          {},
          { { "invalidate", { "void" }, { { "KelBaseArray", 1, "array" } }, {}, { { "virtual", "1", true } } },
            { "insert", { "void" }, { { "long", 0, "index" }, { "KelDataObject", 6, "data" } }, {}, { { "virtual", "1", true } } },
            { "setAtom", { "void" }, { { "long", 0, "index" }, { "KelDataObject", 6, "data" } }, {}, { { "virtual", "1", true } } },
            { "select", { "void" }, { { "long", 0, "index" }, { "bool", 0, "isSelected" } }, {}, { { "virtual", "1", true } } },
            { "remove", { "void" }, { { "long", 0, "index" } }, {}, { { "virtual", "1", true } } },
            { "removeAll", { "void" }, {}, {}, { { "virtual", "1", true } } },
            { "multipleSelect",
              { "void" },
              { { "bool", 0, "isSelected" }, { "long", 1, "selectedList" }, { "long", 0, "numSelected" } },
              {},
              { { "virtual", "1", true } } } },
          {},
          {},
          {},
          {},
          { { "ID", "148", true }, { "Header File", "..\\include\\menuitem" } } },
        { "KelButtonMenuView", "KelMenuView", {}, {}, {}, {}, {}, {},
          { { "ID", "19", true }, { "Header File", "..\\include\\menbuttn" } } },
        { "KelObjectButtonMenuView", "KelButtonMenuView", {}, {}, {}, {}, {}, {},
          { { "ID", "172", true }, { "Header File", "..\\include\\menobjbt" } } },
        { "KelMenuBox", "KelBox", {}, {}, {}, {}, {}, {},
          { { "ID", "141", true }, { "Header File", "..\\include\\menubox" } } },
        { "KelMenuBoxSeq", "KelMenuBox", {}, {}, {}, {}, {}, {},
          { { "ID", "142", true }, { "Header File", "..\\include\\menubxsq" } } },
        { "KelCheckMenuView", "KelMenuView", {}, {}, {}, {}, {}, {},
          { { "ID", "23", true }, { "Header File", "..\\include\\chkmenu" } } },
        { "KelMenuRegValue", "KelCheckMenuView", {}, {}, {}, {}, {}, {},
          { { "ID", "150", true }, { "Header File", "..\\include\\chkmenu" } } },
        { "KelSignalMenuButton", "KelMenuButton", { { "fSignal", "KelSignal" } }, {}, {}, {}, {}, {},
          { { "ID", "672", true }, { "Header File", "..\\include\\KelSignalMenuButton" } } },
        { "KelSignalMenuButtonView", "KelButtonMenuView", {}, {}, {}, {}, {}, {},
          { { "ID", "673", true }, { "Header File", "..\\include\\KelSignalMenuButtonView" } } },
        // The mappers and the probe-to-edit mapper's property object.
        { "KelLumToColorMapper", "KelMapElement", {}, {}, {}, {}, {}, {},
          { { "ID", "124", true }, { "Header File", "..\\include\\lumtocol" } } },
        { "KelMapProbeToEdit", "KelMapElement", {}, {}, {}, {}, {}, {},
          { { "ID", "134", true }, { "Header File", "..\\include\\mappred" } } },
        { "KelProbeToEditPropertyObject", "KelPropertyObject", {}, {}, {}, {}, {}, {},
          { { "ID", "202", true }, { "Header File", "..\\include\\mappred" } } },
    };
    // The pick lists of the buttons' enumerated properties, which have no
    // class of their own.
    script.pickLists.push_back({ "KelTextPlacement", { "Left Text", "Right Text" } });
    // This list and the one before it come first in script.pickLists; the loop below appends five
    // more, one for each enumeration() call above.
    script.pickLists.push_back({ "KelValueBtnType", { "Check", "Radio" } });
    // Each enumeration's pretty tags, offered when a value of it is edited.
    for (const KelForkClass& described : script.classes) {
        // Ordinary classes leave this list empty and are passed over, so only the entries made by
        // enumeration() get a pick list. Without the test, every class would add a list with no
        // tags.
        if (described.enumerators.empty())
            continue;
        // Takes the enumeration's own name: KelHTMLHelpTabPos yields a list of that name with the
        // tags Top, Left and Bottom.
        KelForkPickList list { described.name, {} };
        // The tags keep the order of the values. Since enumeration() is given its values in number
        // order, starting at 0, a tag's place is also its number: in KelWrapperCondition "Show"
        // stands at place 1, the number of kelShowWrapper.
        for (const KelForkEnumerator& value : described.enumerators)
            list.prettyTags.push_back(value.prettyTag);
        // The loop reads script.classes and adds to script.pickLists, so the list being walked
        // does not change under it and the references stay valid.
        script.pickLists.push_back(list);
    }
    // Has to stay after the last change to the script, as a class or pick list added later would
    // not reach the file.
    if (!kelWriteForkScript(argv[1], script)) {
        // Names the program and the path as it was given, so the message can be placed among the
        // output of a longer build.
        std::cerr << "views_fork_gen: cannot write " << argv[1] << "\n";
        // Differs from the 2 for wrong usage, so a build script can tell the two failures apart.
        // Either is nonzero and so counts as a failed step.
        return 1;
    }
    return 0;
}
