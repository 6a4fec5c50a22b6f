// The class tables of the builder's file, sequence and memo property
// objects (builder/window/propobj): their members in the order of their
// compiled tables, and their dialogs, for the fork's generator.
#pragma once

#include "forkwriter.hpp"
#include "toolviews.hpp"

#include <vector>

namespace kel::builderfork {

namespace propview {

using namespace toolview;

// For the dialogs whose Help button carries a prompt. typeView makes its own, because it wants a
// tool tip in place of the prompt.
inline KelTable* helpButton()
{
    KelTable* child = shellButton("&Help", "help", false);
    child->set(KelAtom("Help Prompt"), KelData(KelString("Help on current dialog.")));
    return child;
}

// Returns the two buttons in one box, so a view can nest them as a single child among its other
// buttons. typeView, which gives these buttons no prompts, builds its own pair.
inline KelTable* okCancel()
{
    KelTable* ok = shellButton("OK", "okView", true);
    ok->set(KelAtom("Help Prompt"), KelData(KelString("Perform the indicated operations, then exit")));
    KelTable* cancel = shellButton("Cancel", "cancelView", false);
    cancel->set(KelAtom("Help Prompt"), KelData(KelString("Exit without performing the indicated operations")));
    return box(0, { ok, cancel });
}

// `function` is the name of a function in the class table of the object shown, as "addString" is
// for the string list. The tool tip is the short text, the prompt the full sentence.
inline KelTable* promptedButton(const char* caption, const char* function, const char* toolTip, const char* prompt)
{
    KelTable* child = button(caption, function);
    child->set(KelAtom("Tool Tip Text"), KelData(KelString(toolTip)));
    child->set(KelAtom("Help Prompt"), KelData(KelString(prompt)));
    return child;
}

// The editor of a list of strings: the text is typed into fString, the buttons call addString and
// delString, and the list shows addList. All of these are names from the class table of
// KelStringSeqPropertyObject.
inline void stringListView(KelTable& view)
{
    KelTable* typed = bound("Type In", "KelString", "fString", "KelEditor");
    // Works together with the wrapper below: when the field is given the focus, its old text is
    // selected, so the next string typed replaces it.
    typed->set(KelAtom("Select On Focus"), KelData(true));
    // The wrapper gives the field the focus whenever fFocusString is set
    // (condition Focus, value true).
    KelTable* focus = bound("Wrapper", "KelNum<bool>", "fFocusString", "KelOVMapEditor");
    focus->set(KelAtom("Condition"), KelData(2L));
    focus->set(KelAtom("Value"), KelData(true));
    holding(focus, { typed });
    // The elements are plain strings, not objects with a member to show, so the list is bound as a
    // primitive array with its element type named. colorListView, whose rows are objects, goes
    // through objectList instead.
    KelTable* list = bound("ListBox", "KelPrimitiveArray<KelString>", "addList", "KelOVMapEditor");
    list->set(KelAtom("Element Type"), atom("KelString"));
    list->set(KelAtom("Min Lines"), KelData(10L));
    list->set(KelAtom("Max Lines"), KelData(100L));
    // The ampersands give Alt+T, Alt+R, Alt+A, Alt+D and Alt+H. A new control needs another letter
    // to stay reachable by one key.
    holding(content(view, "KelStringSeqPropertyObject", 378, 357, nullptr, "dialogs\\String List"),
            { label("S&tring:"), focus, label("St&rings:"), list,
              box(0, { okCancel(),
                       promptedButton("&Add", "addString", "Add String", "Add a string to the list."),
                       promptedButton("&Delete", "delString", "Delete String", "Delete current selected string."),
                       helpButton() }) });
}

// The editor of a list of colours. A row is a KelColorElView, an object that holds one colour in
// colorObj, and is shown through that class's own view.
inline void colorListView(KelTable& view)
{
    KelTable* list = objectList("Object ListBox", "KelColorElView", "colorList", "colorObj");
    // Must match the name under which propertyClasses registers colorSamplerView for
    // KelColorElView; the rows are drawn through that view.
    list->set(KelAtom("Row Dialog Name"), atom("MFC Interactive Color Sampler"));
    // "Add..." edits addColor's argument, `color`, in the colour dialog,
    // then calls addColor with it.
    KelTable* add = button("Add...", "addColor");
    KelTable* popup = add->getOrCreate(KelAtom("Dialog Properties"));
    popup->set(KelAtom("PopUp Dialog Name"), atom("Standard Color Dialog"));
    // Goes with the next entry: the default modality is turned off because the button names its
    // own.
    popup->set(KelAtom("Use Default Modality"), KelData(false));
    popup->set(KelAtom("Dialog Modality"), KelData(2L));
    holding(content(view, "KelColorSeqPropertyObject", 0, 0, nullptr, "dialogs\\Color List"),
            { label("Colors"), list, box(0, { add, button("Remove", "deleteCol"), okCancel(), helpButton() }) });
}

// The view of a single row of the colour list, bound to the row's colour and not to the list.
inline void colorSamplerView(KelTable& view)
{
    KelTable* sampler = bound("KelColorView", "KelColorObject", "colorObj", "KelColorEditor");
    // This is the name of the interactor, without the "MFC" that begins the name of the view
    // holding it. The two strings are not interchangeable.
    sampler->set(KelAtom("Interactor Name"), atom("Interactive Color Sampler"));
    sampler->set(KelAtom("Style"), atom("Black Line"));
    // Keeps a row from growing beyond 300 by 100, however large the list is.
    sampler->set(KelAtom("Max Width"), KelData(300L));
    sampler->set(KelAtom("Max Height"), KelData(100L));
    holding(content(view, "KelColorElView", 0, 0), { sampler });
}

// One multi-line field bound to fMemo, with OK and Cancel below it.
inline void memoView(KelTable& view)
{
    KelTable* memo = bound("Type In", "KelString", "fMemo", "KelEditor");
    memo->set(KelAtom("Multi-Line"), KelData(true));
    memo->set(KelAtom("Scrollbars"), KelData(3L));
    // The help context is set on the field itself; the other dialogs here pass theirs to
    // content(), which gets just the caption in this one.
    memo->set(KelAtom("Help Context"), KelData(KelString("dialogs\\Memo Editor")));
    KelTable* frame = box(1, { memo });
    frame->set(KelAtom("Caption"), KelData(KelString("Memo:")));
    holding(content(view, "KelMemoEditor", 313, 306, "Memo Editor"), { frame, okCancel() });
}

// The tree of categories and types: the root node is the object's fTypes,
// every node answers its list by name, and the selection is told to the
// root.
inline void typeView(KelTable& view)
{
    // The strings below name members of KelTypePropertyView, the class of the nodes: fName gives
    // the label, fType the type index, getListView the children and setCurrentSelect hears of a
    // selection. They must match the class table in propertyClasses.
    KelTable* tree = bound("Tree Control", "KelTypePropertyView", "fTypes", "KelOVMapEditor");
    tree->set(KelAtom("Image List Name"), atom("Tree Icons"));
    tree->set(KelAtom("Lines At Root"), KelData(true));
    tree->set(KelAtom("Close Window on Double-Click"), KelData(true));
    tree->set(KelAtom("Label Member"), atom("fName"));
    tree->set(KelAtom("Type Index Member"), atom("fType"));
    // The children come from a function, not from the array fTypeList. getListView is declared
    // virtual, so a derived node can answer with a list of its own.
    tree->set(KelAtom("Child List Member"), atom("getListView"));
    tree->set(KelAtom("Selected Function"), atom("setCurrentSelect"));
    tree->set(KelAtom("Min Lines"), KelData(10L));
    tree->set(KelAtom("Max Lines"), KelData(200L));
    tree->set(KelAtom("Min Chars"), KelData(20L));
    tree->set(KelAtom("Max Chars"), KelData(300L));
    KelTable* help = shellButton("&Help", "help", false);
    help->set(KelAtom("Tool Tip Text"), KelData(KelString("Help")));
    holding(content(view, "KelTypePropertyObject", 0, 0, "Change Type", "dialogs\\Change Type"),
            { tree, box(0, { shellButton("OK", "okView", true), shellButton("Cancel", "cancelView", false), help }) });
}

} // namespace propview

// A class whose super class is also described here comes after it, as KelStringSeqPropertyObject
// follows KelSeqPropertyObject. The order of the fields follows the compiled tables, so a field
// must not be moved or inserted for looks.
inline std::vector<KelForkClass> propertyClasses()
{
    using namespace propview;
    // Short form for a field with just a name and a type. Fields that are lists, or need another
    // flag, are spelled out in full or changed after they are made.
    auto field = [](const char* name, const char* type) { return KelForkField { name, type }; };
    const KelForkView selfMap { "Map View", 3, nullptr, "KelObjectViewMapper" };
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelFilePropertyObject", "KelPropertyObject", {}, {} });
    classes.push_back({ "KelResourceFilePropertyObject", "KelFilePropertyObject", {}, {} });
    classes.push_back({ "KelSeqPropertyObject", "KelPropertyObject", {}, {} });
    // The list flag of addList is the last of its three; the two function names are those the Add
    // and Delete buttons call.
    classes.push_back({ "KelStringSeqPropertyObject",
                        "KelSeqPropertyObject",
                        { KelForkField { "addList", "KelString", false, false, true }, field("fString", "KelString"),
                          field("fFocusString", "KelNum<bool>") },
                        kelForkPlainFunctions({ "delString", "addString" }),
                        { { "MFC EditView", 0, nullptr, "KelEmbeddedView", {}, {}, stringListView } } });
    classes.push_back({ "KelColorElView",
                        "KelObject",
                        { field("colorObj", "KelColorObject") },
                        {},
                        { { "MFC Interactive Color Sampler", 0, nullptr, "KelEmbeddedView", {}, {}, colorSamplerView } } });
    std::vector<KelForkFunction> colorFunctions;
    // The argument of addColor is the field `color`.
    colorFunctions.emplace_back("addColor", KelForkParameter { "void" },
                                std::vector<KelForkParameter> { { "KelColorObject", 1, "arg" } },
                                std::vector<KelForkProperty> { { "Field Name", "color" } });
    // The plain functions follow addColor, which needs an entry of its own because it takes an
    // argument.
    for (const KelForkFunction& plain : kelForkPlainFunctions({ "deleteCol", "editColor" }))
        colorFunctions.push_back(plain);
    classes.push_back({ "KelColorSeqPropertyObject",
                        "KelSeqPropertyObject",
                        { field("color", "KelColorObject"), KelForkField { "colorList", "KelColorElView", false, false, true } },
                        colorFunctions,
                        { { "MFC EditView", 0, nullptr, "KelEmbeddedView", {}, {}, colorListView }, selfMap } });
    // Passed as the last argument, apart from the function's other properties. getListView and
    // getChildList receive it; setCurrentSelect does not and so is not marked virtual.
    const std::vector<KelForkProperty> isVirtual { { "virtual", "1", true } };
    std::vector<KelForkFunction> nodeFunctions;
    nodeFunctions.emplace_back("getListView", KelForkParameter { "KelObjectDataArray", 5 }, std::vector<KelForkParameter> {},
                               std::vector<KelForkProperty> {}, isVirtual);
    // The tree calls this with the selected object, its parent and an index, in that order.
    nodeFunctions.emplace_back("setCurrentSelect", KelForkParameter { "void" },
                               std::vector<KelForkParameter> { { "KelObject", 1, "currentObject" },
                                                               { "KelProjectElement", 1, "parentObject" },
                                                               { "long", 0, "arrayIndex" } });
    nodeFunctions.emplace_back("getChildList", KelForkParameter { "KelObjectDataArray", 5 },
                               std::vector<KelForkParameter> {}, std::vector<KelForkProperty> {}, isVirtual);
    // Made by name rather than in one brace list because it is both an array and made of pointers.
    // Its elements are declared as KelObject, so the list is not tied to one class of node.
    KelForkField types { "fTypeList", "KelObject" };
    types.isArray = true;
    types.isPointer = true;
    types.properties = { { "Element Type", "KelObject" } };
    KelForkField kind = field("fType", "KelNum<int>");
    // Limits the field to the range of a signed 16-bit number, although the member is a
    // KelNum<int>: 32767 is accepted, 32768 lies outside.
    kind.properties = { { "Min Value", "-32768", true }, { "Max Value", "32767", true } };
    classes.push_back({ "KelTypePropertyView", "KelObject", { types, field("fName", "KelString"), kind }, nodeFunctions });
    // fTypes is the root node that typeView binds its tree to, so KelTypePropertyView above
    // describes what the tree shows, and this class holds the root and the current element.
    classes.push_back({ "KelTypePropertyObject",
                        "KelPropertyObject",
                        { field("fTypes", "KelTypePropertyView"), KelForkField { "fCurrentElement", "KelProjectElement", false, false, false, {}, true } },
                        {},
                        { { "MFC Property List View", 0, nullptr, "KelEmbeddedView", {}, {}, typeView } } });
    classes.push_back({ "KelMemoEditor",
                        "KelPropertyObject",
                        { field("fMemo", "KelString") },
                        {},
                        { { "MFC Memo Editor", 0, nullptr, "KelEmbeddedView", {}, {}, memoView } } });
    return classes;
}

} // namespace kel::builderfork
