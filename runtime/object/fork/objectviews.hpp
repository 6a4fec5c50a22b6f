// The views every object class inherits from the object class: controls
// bound to the object itself (buttons that run a function binding on it,
// a hotspot, embedded views of its dialog, trees of its children, a
// wrapper), the framework's editor of any object and its menu forms. The
// Java counterparts follow them (javaclasses.hpp).
#pragma once

#include "applicationclasses.hpp"
#include "forkwriter.hpp"

#include <seq.hpp>
#include <table.hpp>

#include <vector>

namespace kel::objectfork {

// A tree is handed the object it shows as its root, a property list the
// table object it lists: the mapper passes the object itself ("this") to
// `setRoot` or `invalidatePropertyTable`.
inline void handedTheObject(KelTable& view)
{
    KelTable* mapper = view.getOrCreate(KelAtom("Local Descriptor"))->getOrCreate(KelAtom("KelObjectViewMapper"));
    KelData children;
    if (!mapper->get(KelAtom("KelMapChildren"), children) || children.getType() != kelSeqType)
        return;
    auto* list = static_cast<KelTypedSeq*>(children);
    auto* parameters = new KelTypedSeq(kelAtomType, 1, true);
    parameters->pushValue(KelData(KelAtom("this")));
    static_cast<KelTable*>(list->get(0))->set(KelAtom("kelParameterList"), KelData(parameters));
}

// The framework's editor of any object in a menu: a bar of its own.
inline void embeddedMenuView(KelTable& view)
{
    view.set(KelAtom("Menu Constructor"), KelData(KelAtom("KelMenuBar")));
}

inline std::vector<KelForkView> objectDefaultViews()
{
    // The controls over the object itself are object-view connections
    // (interactor type 3), and so is the editor of any object: none of them
    // is taken for the default view of a class without a dialog of its own,
    // nor offered among the class's dialogs. The views library builds the
    // editor where it asks for it by name. The menu group is a menu, but
    // no menu of the class: it is passed over by name.
    const auto self = [](const char* name, const char* constructor) {
        return KelForkView { name, 3, constructor, constructor };
    };
    // A button or a hotspot asks its object editor to open the object's
    // dialog.
    const auto opener = [&self](const char* name, const char* constructor) {
        KelForkView view = self(name, constructor);
        view.parentEntries = { { "Editor Name", "KelObjectEditor" } };
        return view;
    };
    const KelForkMapping root { "KelMapObjectToFunction", KelForkSide("this"), KelForkSide::function("setRoot"), 1 };
    KelForkView virtualTree = self("Virtual Tree View", "KelTreeCtrl");
    virtualTree.mappings = { root };
    virtualTree.describe = &handedTheObject;
    KelForkView tree = virtualTree;
    tree.name = "Tree Control";
    return {
        opener("Function Button", "KelFunctionButton"),
        { "MFC KelObject Editor", 3, nullptr, "KelEmbeddedView" },
        { "Embedded Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, &embeddedMenuView },
        { "Menu Object Button", 1, nullptr, "KelObjectButtonMenuView", {}, {}, kelMenuObjectButtonView },
        opener("Bitmap HotSpot Object", "KelBMPView"),
        self("Embedded View", "KelObjectView"),
        self("Embedded Hierarchy View", "KelObjectView"),
        virtualTree,
        self("Wrapper", "KelWrapper"),
        tree,
        opener("Object Button", "KelObjectButton"),
    };
}

// A table object's properties in a list: the list is handed the object
// and shows its table. Like the controls over any object, it is no class's
// default view.
inline KelForkView tablePropertyList()
{
    const KelForkMapping table { "KelMapObjectToFunction", KelForkSide("this"),
                                 KelForkSide::function("invalidatePropertyTable"), 1 };
    return { "Property List View", 3, "KelPropertyListView", "KelPropertyListView", { table }, {}, &handedTheObject };
}

} // namespace kel::objectfork
