// The class tables of the path object chooser (builder/frame/
// KelPathObjectChooser) and the tree adapter at its root: their members,
// the chooser's "Connection Group" that checks a new selection, the
// conditions of its buttons and its three views; for the fork's generator.
#pragma once

#include "conwizclasses.hpp"
#include "forkwriter.hpp"
#include "propclasses.hpp"

#include <vector>

namespace kel::builderfork {

namespace pathview {

using namespace propview;
using conwizview::Operand;

// Builds two class tables, the object chooser and the tree adapter at its root, as plain data made
// of names. pathChooserClasses assembles the fields, functions, conditions and connections and
// hands over three view functions, which fill a table passed to them. Both dialogs start from
// lookingFor, which holds the tree, and the floater embeds the dialog with the path list. The
// parts find one another by string: a field, function or view named in a dialog must be spelled as
// in the class entries, and the C++ compiler checks none of these names.
inline KelTable* outputOnly(const char* field, const char* type)
{
    return bound("Output Only", type, field, "KelOVMapEditor");
}

// The tree of the chooser's root; a selected node is told to the root.
inline KelTable* pathTree()
{
    // The members and functions named below are looked up on the bound type, not on the chooser.
    // getChildList, nodeSelected and nodeSuperSelected are declared in the KelPathProjectEl entry
    // of pathChooserClasses, so a rename there has to be repeated here.
    KelTable* tree = bound("Tree Control", "KelPathProjectEl", "fPathRoot", "KelOVMapEditor");
    tree->set(KelAtom("Caption"), KelData(KelString("Tree Adapter View For Path")));
    tree->set(KelAtom("Image List Name"), atom("Tree Icons"));
    tree->set(KelAtom("Lines At Root"), KelData(true));
    tree->set(KelAtom("Label Member"), atom("fName"));
    tree->set(KelAtom("Type Index Member"), atom("fType"));
    tree->set(KelAtom("Child List Member"), atom("getChildList"));
    tree->set(KelAtom("Selected Function"), atom("nodeSelected"));
    tree->set(KelAtom("Super Selected Function"), atom("nodeSuperSelected"));
    // The tree may take from 10 to 200 lines and from 20 to 300 characters.
    tree->set(KelAtom("Min Lines"), KelData(10L));
    tree->set(KelAtom("Max Lines"), KelData(200L));
    tree->set(KelAtom("Min Chars"), KelData(20L));
    tree->set(KelAtom("Max Chars"), KelData(300L));
    return tree;
}

// What both dialogs show above their own buttons.
inline KelTable* lookingFor()
{
    // The check box carries no function of its own. It changes fFilterOnSignature, and the
    // connection group in pathChooserClasses runs filterForSignature in answer to that change.
    KelTable* filter = bound("Check Box", "KelNum<bool>", "fFilterOnSignature", "KelNumericEditor");
    filter->set(KelAtom("Caption"), KelData(KelString("  Filter Members")));
    filter->set(KelAtom("Tool Tip Text"), KelData(KelString("Filter Members Without Signature")));
    KelTable* create = button("  Create Member", "createMemberSignature");
    create->set(KelAtom("Tool Tip Text"), KelData(KelString("Create Member With Signature")));
    // Both output fields show what setClassName, setFunctionSignature and setFieldSignature are
    // there to supply. As their names are bound to the chooser, this box fits only inside a
    // container whose data type is KelPathObjectChooser.
    return box(1, { box(0, { label("Class: "), outputOnly("fClassName", "KelAtomString") }),
                    box(0, { label("Looking For: "), outputOnly("fSignature", "KelString") }), pathTree(),
                    box(0, { filter, create }) });
}

inline void pathChooserView(KelTable& view)
{
    // OK is the default button, Cancel is not. Both are shell buttons, so okView and cancelView do
    // not appear among the chooser's own functions.
    holding(content(view, "KelPathObjectChooser", 339, 386, "Path Chooser"),
            { lookingFor(), box(0, { shellButton("OK", "okView", true), shellButton("Cancel", "cancelView", false) }) });
}

inline void pathChooserWithAddView(KelTable& view)
{
    // The handle stands between the upper part and the path list in the child order below, so that
    // it divides those two.
    KelTable* handle = made("Pane Handle", kDecoration);
    // The bound type is the whole array, while Element Type names what one row holds; the two have
    // to agree on KelString.
    KelTable* paths = bound("ListBox", "KelPrimitiveArray<KelString>", "fPathList", "KelOVMapEditor");
    paths->set(KelAtom("Element Type"), atom("KelString"));
    paths->set(KelAtom("Min Lines"), KelData(5L));
    paths->set(KelAtom("Max Lines"), KelData(100L));
    // Add and Remove run functions of the chooser and leave the dialog open. Close runs the same
    // okView as OK does in the plain dialog, and there is no Cancel here.
    holding(content(view, "KelPathObjectChooser", 431, 397, "Path Chooser"),
            { lookingFor(), handle, paths,
              box(0, { button("Add", "addMemberToList"), button("Remove", "removeMemberFromList"),
                       shellButton("Close", "okView", true) }) });
}

// A modeless window that holds the chooser's view with the path list.
inline void pathChooserFloaterView(KelTable& view)
{
    // getOrCreate keeps a shell descriptor that is already there, so these entries are added to
    // it. The two go together: the default modality is switched off so that the explicit 0,
    // modeless, counts.
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Use Default Modality"), KelData(false));
    shell->set(KelAtom("Dialog Modality"), KelData(0L));
    // The field name "this" embeds the chooser itself instead of one of its members, which is why
    // container and embedded view have the same data type. The view named here is listed below as
    // "MFC Path Chooser With Add"; the prefix is left out, and a rename has to change both.
    holding(content(view, "KelPathObjectChooser", 420, 340, "Path Chooser"),
            { embedded("KelPathObjectChooser", "this", "Path Chooser With Add") });
}

} // namespace pathview

// Fields and functions that need more than their constructor gives are finished as locals first,
// because the braced lists in the return copy them. A change made to a local after that point
// would not reach the result.
inline std::vector<KelForkClass> pathChooserClasses()
{
    using namespace pathview;
    const char* chooser = "KelPathObjectChooser";
    auto field = [](const char* name, const char* type) { return KelForkField { name, type }; };
    // The last flag marks the field as an array, so the type given is that of one element:
    // fPathList is passed KelString here, while the dialog binds KelPrimitiveArray<KelString>.
    auto array = [](const char* name, const char* type) { return KelForkField { name, type, false, false, true }; };
    const std::vector<KelForkProperty> header { { "Header File", "include\\KelPathObjectChooser" } };
    const std::vector<KelForkProperty> isVirtual { { "virtual", "1", true } };
    // The virtual mark travels as a property in the function's last list; a function that is not
    // virtual gets an empty list there.
    auto plain = [&](const char* name, bool virtualOne) {
        return KelForkFunction(name, KelForkParameter { "void" }, std::vector<KelForkParameter> {},
                               std::vector<KelForkProperty> {}, virtualOne ? isVirtual : std::vector<KelForkProperty> {});
    };
    auto taking = [&](const char* name, KelForkParameter parameter, bool virtualOne) {
        return KelForkFunction(name, KelForkParameter { "void" }, std::vector<KelForkParameter> { parameter },
                               std::vector<KelForkProperty> {}, virtualOne ? isVirtual : std::vector<KelForkProperty> {});
    };

    // The pane handle shows only while no signature is looked for (the
    // condition is the field's: the handle itself is a decoration); Add
    // waits for a valid selection, Remove for a selected path that is still
    // in the list.
    KelForkField handle = field("fShowPaneHandle", "KelNum<bool>");
    // The capture is by value because the callback is kept in the returned table and runs after
    // this function's locals are gone. The same holds for the callbacks of add and remove.
    handle.describe = [=](KelTable& entry) {
        // The condition is given twice, as readable text and as a postfix form whose numbers index
        // the operand list: 0 is fSignature, 1 the constant. Both forms and the operand order have
        // to change together.
        conwizview::condition(entry, "Hide When", chooser, "fSignature.len != 0", "0 .len 1 != ",
                              { Operand { "fSignature", "KelString", chooser }, conwizview::constant("0") });
    };
    KelForkFunction add = plain("addMemberToList", true);
    add.describe = [=](KelTable& entry) {
        conwizview::condition(entry, "Disable When", chooser, "!fSelectedItemIsValid", "0 ! ",
                              { Operand { "fSelectedItemIsValid", "KelNum<bool>", chooser } });
    };
    KelForkFunction remove = plain("removeMemberFromList", false);
    remove.describe = [=](KelTable& entry) {
        // Operand 0 is used twice and operand 2 is a call without arguments. With three paths,
        // index 2 leaves the button enabled, index 3 disables it by 3 >= 3, and -1 by the first
        // test. An empty list disables it for any index, since 0 >= 0 holds.
        conwizview::condition(entry, "Disable When", chooser,
                              "fPathList.fSelectedAt < 0 || fPathList.fSelectedAt >= fPathList.length()",
                              "0 1 < 0 2 (#0 >= || ",
                              { Operand { "fPathList.fSelectedAt", "KelNum<long>", "KelBaseArray" },
                                conwizview::constant("0"),
                                Operand { "fPathList.length", "KelFunction", "KelBaseArray", false, true } });
    };

    KelForkField pathList = array("fPathList", "KelString");
    // The field points to the array, in line with setPathList and getPathList, which pass a
    // pointer as well.
    pathList.isPointer = true;
    // A new filter and a new selection run their functions.
    const KelForkView group { "Connection Group",
                              3,
                              chooser,
                              "KelObjectViewMapper",
                              { { "KelMapFieldToField", KelForkSide("fFilterOnSignature", "KelNum<bool>"),
                                  KelForkSide::function("filterForSignature"), 1, {}, 0 },
                                { "KelMapFieldToField", KelForkSide("fSelectedElement", "KelProjViewEl"),
                                  KelForkSide::function("computeIfSelectedIsValid"), 1, {}, 0 } } };
    // Both selection functions of the tree adapter share this argument list, so a change here
    // alters the two signatures at once.
    const std::vector<KelForkParameter> nodeArguments { { "KelObject", 1, "currentObject" },
                                                        { "KelProjectElement", 1, "parentObject" },
                                                        { "long", 0, "arrayIndex" } };
    // The entries are filled by position: the empty lists ahead of header hold its place as the
    // ninth value and cannot be dropped. The two classes refer to each other by name, through
    // fPathRoot and fParentPathChooser.
    return {
        { chooser,
          "KelPropertyObject",
          { field("fSignature", "KelString"), field("fClassName", "KelAtomString"),
            field("fSelectedItemIsValid", "KelNum<bool>"), field("fPathRoot", "KelPathProjectEl"),
            KelForkField { "fSelectedElement", "KelProjViewEl", false, false, false, {}, true },
            field("fFilterOnSignature", "KelNum<bool>"), pathList, field("fCurrentPath", "KelString"),
            array("fClassNameList", "KelAtomString"), handle },
          { plain("filterForSignature", true), plain("createMemberSignature", true), add, remove,
            plain("computeIfSelectedIsValid", true), taking("setFunctionSignature", { "void", 1, "functionSig" }, true),
            taking("setFieldSignature", { "void", 1, "fieldSig" }, true),
            taking("setClassName", { "KelAtom", 6, "className" }, false),
            taking("addClassesToChooser", { "KelPrimitiveArray<KelAtomString>", 1, "classList" }, false),
            taking("setViewName", { "KelAtom", 0, "viewName" }, false),
            KelForkFunction("getCurrentPath", KelForkParameter { "KelString" }, std::vector<KelForkParameter> {}),
            taking("setPathList", { "KelPrimitiveArray<KelString>", 1, "pathList" }, false),
            KelForkFunction("getPathList", KelForkParameter { "KelPrimitiveArray<KelString>", 1 },
                            std::vector<KelForkParameter> {}) },
          { { "MFC Path Chooser", 0, nullptr, "KelEmbeddedView", {}, {}, pathChooserView },
            { "MFC Path Chooser With Add", 0, nullptr, "KelEmbeddedView", {}, {}, pathChooserWithAddView },
            group,
            { "MFC Path Chooser Floater", 0, nullptr, "KelEmbeddedView", {}, {}, pathChooserFloaterView } },
          {},
          {},
          {},
          header },
        { "KelPathProjectEl",
          "KelTypeTreeAdp",
          { KelForkField { "fParentPathChooser", chooser, false, false, false, {}, true },
            array("fPathArray", "KelProjectElement") },
          { KelForkFunction("nodeSelected", KelForkParameter { "void" }, nodeArguments, std::vector<KelForkProperty> {},
                            isVirtual),
            KelForkFunction("nodeSuperSelected", KelForkParameter { "void" }, nodeArguments,
                            std::vector<KelForkProperty> {}, isVirtual),
            KelForkFunction("getChildList", KelForkParameter { "KelObjectDataArray", 1 }, std::vector<KelForkParameter> {},
                            std::vector<KelForkProperty> {}, isVirtual) },
          {},
          {},
          {},
          {},
          header },
    };
}

} // namespace kel::builderfork
