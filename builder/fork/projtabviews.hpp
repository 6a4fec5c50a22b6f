// The views every tab of the project window inherits (builder/window/
// projview), for the fork's generator: the classic tree of the tab's root
// with its arrangement buttons, the row tree of the tab's root row, and
// the factory lists of element types, as one list chosen by a combo box or
// as panes shown by their toggles.
#pragma once

#include "fileviews.hpp"
#include "tabpageviews.hpp"
#include "toolviews.hpp"
#include "typetabviews.hpp"

#include <resseq.hpp>

namespace kel::builderfork {

namespace projtabview {

using namespace toolview;

constexpr long kDragBoth = 2;

inline void dragsBoth(KelTable* control)
{
    control->set(KelAtom("KelDragState"),
                 KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelDragState")), kDragBoth)));
    control->set(KelAtom("Is Drag Source Function"), atom("isDragSource"));
    control->set(KelAtom("Can Drop Function"), atom("mightAcceptDrop"));
    control->set(KelAtom("Is Drop Destination Function"), atom("acceptDrop"));
}

// A factory list drawn as the types tab draws its rows.
inline KelTable* factoryRows(const char* field, const char* popupKey, long selectionId)
{
    KelTable* rows = objectList("Owner Draw ListBox", "KelProjectElement", field, "fName");
    rows->set(KelAtom("Owner Draw Class"), atom("KelTypesDrawRow"));
    rows->set(KelAtom(popupKey), atom("KelObject Editor"));
    if (selectionId)
        rows->set(KelAtom("Selection ID"), KelData(selectionId));
    return rows;
}

// The tree of fRoot, arranged by the two buttons.
inline void projectView(KelTable& view)
{
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Shell Type"), atom("KelCWndShellView"));
    KelTable* tree = tabRowTree("Tree Control");
    dragsBoth(tree);
    tree->set(KelAtom("Lines At Root"), KelData(true));
    tree->set(KelAtom("Send Super Select"), KelData(true));
    using typetabview::bitmapValue;
    holding(content(view, "KelProjectView", 0, 0, "Project View"),
            { box(0, { bitmapValue("fViewType", 0, "Main List", 108, 108, "Sort Alphabetically"),
                       bitmapValue("fViewType", 1, "Main List", 110, 110, "Hierarchy") }),
              tree });
}

// The tree of the tab's root row; a row's label is edited in place. The
// rows are no elements, but the tree control is the elements' own.
inline void newProjectView(KelTable& view)
{
    KelTable* tree = tabpageview::rowTree("Tree Control", "KelProjectElement", false);
    holding(content(view, "KelProjectView", 0, 0, "New Project View"), { tree });
}

// The factory list the combo box names; its entries are the base table's
// "Factory Type" strings.
inline void factoryView(KelTable& view)
{
    KelTable* kind = bound("ComboBox", "KelNum<int>", "fFactoryType", "KelNumericEditor");
    KelResourceSeq kinds;
    kinds.init(kelStringType);
    kinds.fName = KelAtom("Factory Type");
    kind->set(KelAtom("String List"), KelData(kinds));
    holding(content(view, "KelProjectView", 0, 0, "Factory View"),
            { kind, factoryRows("fProjElFactory", "Super Select Popup Name", 1) });
}

// Each factory list as a pane under its toggle, closed by a handle; the
// views know the handle only as a decoration, which binds to no member.
inline KelTable* factoryPane(const char* caption, const char* toggle, const char* list, long selectionId)
{
    KelTable* shown = bound("Bitmap Toggle", "KelNum<bool>", toggle, "KelOVMapEditor");
    shown->set(KelAtom("Caption"), KelData(KelString(caption)));
    return box(1, { shown, factoryRows(list, "Popup View Name", selectionId), made("Pane Handle", kDecoration) });
}

inline void factoryPanes(KelTable& view)
{
    holding(content(view, "KelProjectView", 0, 0, "Factory"),
            { factoryPane("Primitives", "fShowPrimitives", "fProjElFactory", 0),
              factoryPane("Project", "fShowProject", "fProjects", 10),
              factoryPane("Runtime", "fShowRuntime", "fRuntimes", 0),
              factoryPane("Extensions", "fShowExtensions", "fExtensions", 0) });
}

inline std::vector<KelForkView> projectViewViews()
{
    return { { "Project Mapper", 3 },
             { "MFC Project View", 0, nullptr, "KelEmbeddedView", {}, {}, projectView },
             { "MFC Factory View", 0, nullptr, "KelEmbeddedView", {}, {}, factoryView },
             { "MFC Factory", 0, nullptr, "KelEmbeddedView", {}, {}, factoryPanes },
             { "MFC New Project View", 0, nullptr, "KelEmbeddedView", {}, {}, newProjectView } };
}

} // namespace projtabview

} // namespace kel::builderfork
