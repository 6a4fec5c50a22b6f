// The class tables of the resource pickers and the resources tab
// (builder/window/respick, restab): the pickers' list and add function,
// their dialog "MFC Picker View" with the manager's preview beside the
// list, and the previews themselves, which the managers own.
#pragma once

#include "forkwriter.hpp"
#include "tabpageviews.hpp"
#include "toolviews.hpp"

#include <cstring>
#include <vector>

namespace kel::builderfork {

namespace pickview {

using namespace toolview;

// Describes three picker dialogs by constants and builds them with one shared function. A Picker
// constant goes through a small wrapper into pickerView, which fills the table with a resource
// list, a preview and a column of buttons. pickerClasses lists the classes with these wrappers,
// and addPickerViews adds the previews to the manager classes. The halves meet by name:
// previewView in a constant has to match a view that addPickerViews attaches to managerType, there
// with the prefix "MFC " if it is a dialog.
struct Picker {
    const char* dataType;
    const char* caption;
    short width;
    short height;
    long listChars;
    const char* help;
    const char* managerType;
    const char* managerField;
    const char* previewView;
    const char* previewEditor;
    // The preview lies behind a handle that moves the split.
    bool handle;
    // The preview is a control of the manager's own, not one of its dialogs.
    bool ownControl;
};

// The value goes to both the minimum and the desired size, so the control starts at its smallest
// and can grow to most. For the list's lines, 10 and 100 give a minimum of 10, a wish of 10 and a
// maximum of 100. The table passed in is returned, not a copy.
inline KelTable* sized(KelTable* view, const char* minimum, const char* desired, const char* maximum, long value,
                       long most)
{
    view->set(KelAtom(minimum), KelData(value));
    view->set(KelAtom(desired), KelData(value));
    view->set(KelAtom(maximum), KelData(most));
    return view;
}

// The fixed size of 10 characters by one line keeps the buttons alike whatever their captions.
// isDefault counts only for a shell button; with shell false it is ignored.
inline KelTable* pickerButton(const char* caption, const char* function, bool shell, bool isDefault)
{
    KelTable* child = shell ? shellButton(caption, function, isDefault) : button(caption, function);
    child->set(KelAtom("Number of Characters"), KelData(10L));
    child->set(KelAtom("Number of Lines"), KelData(1L));
    for (const char* margin : { "Left Margin", "Right Margin", "Top Margin", "Bottom Margin" })
        child->set(KelAtom(margin), KelData(5L));
    return child;
}

// The list is bound to fResourceList, which the picker classes inherit from KelPicker, so the same
// code serves them all.
inline void pickerView(KelTable& view, const Picker& picker)
{
    KelTable* list = bound("ListBox", "KelPrimitiveArray<KelAtomString>", "fResourceList", "KelOVMapEditor");
    list->set(KelAtom("Element Type"), atom("KelAtomString"));
    sized(list, "Min Lines", "Number of Lines", "Max Lines", 10L, 100L);
    sized(list, "Min Chars", "Number of Characters", "Max Chars", picker.listChars, 300L);
    // A control of its own is created under the name in previewView with previewEditor as its
    // editor. An embedded dialog is found by type, field and view name, and previewEditor then
    // matters only to the test below.
    KelTable* preview = picker.ownControl
        ? bound(picker.previewView, picker.managerType, picker.managerField, picker.previewEditor)
        : embedded(picker.managerType, picker.managerField, picker.previewView);
    // The names are compared with strcmp, since == would compare pointers. Of the three constants
    // only kCursorPicker names this editor, so the cursor preview gets a minimum of 200 by 100 and
    // the embedded ones get none.
    if (std::strcmp(picker.previewEditor, "KelOVMapEditor") == 0) {
        preview->set(KelAtom("Min Width"), KelData(200L));
        preview->set(KelAtom("Min Height"), KelData(100L));
    }
    // The preview sits alone in a box of its own so that the border surrounds it and not the list
    // or the buttons.
    KelTable* previewBox = box(1, { preview });
    previewBox->set(KelAtom("Border"), KelData(true));
    // Add is a plain button that runs the picker's own add function; the other three are shell
    // buttons, with OK as the default.
    KelTable* buttons = box(1, { pickerButton("Add...", "add", false, false), pickerButton("OK", "okView", true, true),
                                 pickerButton("Cancel", "cancelView", true, false),
                                 pickerButton("&Help", "help", true, false) });
    KelTable* container = content(view, picker.dataType, picker.width, picker.height, picker.caption, picker.help);
    container->set(KelAtom("Layout Style"), KelData(0L));
    // The handle has to stand between list and preview, the two parts it divides. The icon picker
    // is the one that goes without it.
    if (picker.handle)
        holding(container, { list, made("Pane Handle", kDecoration), previewBox, buttons });
    else
        holding(container, { list, previewBox, buttons });
    // The parent's caption is the same text for the three pickers, while the shell takes the
    // picker's own, such as "Choose a Bitmap".
    view.getOrCreate(KelAtom("Parent Descriptor"))->set(KelAtom("Caption"), KelData(KelString("Picker View")));
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Caption"), KelData(KelString(picker.caption)));
}

// The values are matched to Picker by position, and the two closing flags are handle and
// ownControl. Swapping them would still compile.
constexpr Picker kBitmapPicker { "KelBitmapPicker", "Choose a Bitmap", 463, 343, 30, "dialogs\\Choose A Bitmap",
                                 "KelBitmaps", "fBitmaps", "Current Bitmap View", "KelContainerEditor", true, false };
constexpr Picker kIconPicker { "KelIconPicker", "Choose An Icon", 352, 277, 20, "dialogs\\Choose An Icon",
                               "KelIcons", "fIcons", "Inspect View", "KelContainerEditor", false, false };
constexpr Picker kCursorPicker { "KelCursorPicker", "Choose a Cursor", 382, 313, 20, "dialogs\\Choose a Cursor",
                                 "KelCursors", "fCursors", "Dislay Current Cursor", "KelOVMapEditor", true, true };

// A view entry calls its function with the table alone, so a wrapper per picker supplies the
// constant.
inline void bitmapPickerView(KelTable& view) { pickerView(view, kBitmapPicker); }
inline void iconPickerView(KelTable& view) { pickerView(view, kIconPicker); }
inline void cursorPickerView(KelTable& view) { pickerView(view, kCursorPicker); }

// A manager's preview: the picture of its current element.
inline void preview(KelTable& view, const char* manager, const char* field, const char* elementType,
                    const char* dialog)
{
    holding(content(view, manager, 0, 0), { embedded(elementType, field, dialog) });
}

// The second link of a chain: the bitmap picker embeds this view of KelBitmaps, which in turn
// embeds "Bitmap View" of the current element.
inline void currentBitmapView(KelTable& view)
{
    preview(view, "KelBitmaps", "fCurrentBitmapEl", "KelBitmapEl", "Bitmap View");
}

// The icon picker reaches this view as "Inspect View", the name under which addPickerViews
// attaches it.
inline void currentIconView(KelTable& view)
{
    preview(view, "KelIcons", "fCurrentIconEl", "KelIconEl", "Icon Row View");
}

// The cursor preview is a control named by its own interactor name.
inline void displayCursor(KelTable& view)
{
    // The name is written to the view and to its parent descriptor, and it also stands in
    // kCursorPicker and in addPickerViews. The spelling has to stay the same in all of these
    // places.
    view.set(KelAtom("Interactor Name"), atom("Dislay Current Cursor"));
    view.getOrCreate(KelAtom("Parent Descriptor"))->set(KelAtom("Interactor Name"), atom("Dislay Current Cursor"));
}

} // namespace pickview

inline std::vector<KelForkClass> pickerClasses()
{
    using namespace pickview;
    // Wraps a single pointer field in a vector, as the classes below that use it add just one
    // field to their base.
    auto pointer = [](const char* field, const char* type) {
        KelForkField described { field, type };
        described.isPointer = true;
        return std::vector<KelForkField> { described };
    };
    KelForkField list { "fResourceList", "KelAtomString", false, false, true };
    std::vector<KelForkClass> classes;
    // The base holds the list and the virtual add, so the derived pickers declare neither and
    // differ in their manager field and dialog.
    classes.push_back({ "KelPicker",
                        "KelPropertyObject",
                        { list },
                        { KelForkFunction("add", KelForkParameter { "void" }, std::vector<KelForkParameter> {}, {},
                                          { { "virtual", "1", true } }) } });
    classes.push_back({ "KelBitmapPicker", "KelPicker", pointer("fBitmaps", "KelBitmaps"), {},
                        { { "MFC Picker View", 0, nullptr, "KelEmbeddedView", {}, {}, bitmapPickerView } } });
    classes.push_back({ "KelIconPicker", "KelPicker", pointer("fIcons", "KelIcons"), {},
                        { { "MFC Picker View", 0, nullptr, "KelEmbeddedView", {}, {}, iconPickerView } } });
    classes.push_back({ "KelCursorPicker", "KelPicker", pointer("fCursors", "KelCursors"), {},
                        { { "MFC Picker View", 0, nullptr, "KelEmbeddedView", {}, {}, cursorPickerView } } });
    // The font and sequence pickers are listed without a view, and no Picker constant describes
    // them.
    classes.push_back({ "KelFontPicker", "KelPicker", pointer("fFonts", "KelFonts"), {} });
    classes.push_back({ "KelResSeqPicker", "KelPicker", pointer("fResSeqs", "KelResSeqs"), {} });
    // fCursorEl is the field that the mapping in addPickerViews fills from the manager's
    // fCurrentCursorEl.
    classes.push_back({ "KelDisplayCursor", "KelUserView", pointer("fCursorEl", "KelCursorEl"), {} });
    classes.push_back({ "KelResourcesView", "KelProjectView", {}, {},
                        { { "MFC New Project View", 0, nullptr, "KelEmbeddedView", {}, {}, tabpageview::resourcesPage } } });
    classes.push_back({ "KelResourcesTreeAdp", "KelProjViewTreeAdp", {}, {} });
    classes.push_back({ "KelResourcesInfoAdp", "KelProjectInfoAdp", {}, {} });
    return classes;
}

// The managers' previews, which the pickers embed, and the elements'
// pictures they show.
inline void addPickerViews(std::vector<KelForkClass>& classes)
{
    using namespace pickview;
    // The bitmap and icon previews are embedded dialogs and need no mapping. The cursor preview is
    // a KelDisplayCursor control, so its entry maps the manager's current element to the control's
    // own field.
    const ClassViews described[] = {
        { "KelBitmaps", { { "MFC Current Bitmap View", 0, nullptr, "KelEmbeddedView", {}, {}, currentBitmapView } } },
        { "KelIcons", { { "MFC Inspect View", 0, nullptr, "KelEmbeddedView", {}, {}, currentIconView } } },
        // The preview shows the current element's cursor.
        { "KelCursors",
          { { "Dislay Current Cursor", 0, "KelDisplayCursor", "KelDisplayCursor",
              { { "KelMapFieldToField", KelForkSide("fCurrentCursorEl", "KelCursorEl"),
                  KelForkSide("fCursorEl", "KelCursorEl"), 1 } },
              {}, displayCursor } } },
    };
    attachViews(classes, described);
}

} // namespace kel::builderfork
