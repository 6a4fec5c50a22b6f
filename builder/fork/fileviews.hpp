// The file tab's view, for the fork's generator: the tree of the project's
// files, which drags classes between files, and the toggle that shows each
// class's super-class.
#pragma once

#include "toolviews.hpp"

#include <enumvalue.hpp>

namespace kel::builderfork {

// A tab's tree of rows over its root: each row answers its label, picture
// and children; the tab hears of the selection, and the rows decide drags
// and drops themselves. The root is the tab itself, a project element,
// whose class `dataType` describes the tree.
inline KelTable* tabRowTree(const char* interactor, const char* dataType = "KelProjectElement")
{
    using namespace toolview;
    KelTable* tree = bound(interactor, dataType, "fRoot", "KelOVMapEditor");
    tree->set(KelAtom("Image List Name"), atom("Tree Icons"));
    tree->set(KelAtom("Label Member"), atom("fName"));
    tree->set(KelAtom("Type Index Member"), atom("fType"));
    tree->set(KelAtom("Child List Member"), atom("getView"));
    tree->set(KelAtom("Selected Function"), atom("setCurrentSelect"));
    tree->set(KelAtom("Is Drag Source Function"), atom("isDragSource"));
    tree->set(KelAtom("Can Drop Function"), atom("mightAcceptDrop"));
    tree->set(KelAtom("Is Drop Destination Function"), atom("acceptDrop"));
    return tree;
}

inline void fileTabView(KelTable& view)
{
    using namespace toolview;
    KelTable* tree = tabRowTree("Tree Control");
    constexpr long kAllowBoth = 2;
    tree->set(KelAtom("KelDragState"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelDragState")), kAllowBoth)));
    KelTable* toggle = bound("Check Box", "KelNum<bool>", "fShowSuperClass", "KelNumericEditor");
    toggle->set(KelAtom("Caption"), KelData(KelString("Show SuperClass")));
    holding(content(view, "KelFileView", 0, 0), { tree, toggle });
}

} // namespace kel::builderfork
