// The types tab's views, for the fork's generator: the class tree of
// connection mode beside the trough under the tab's toolbar, the connection
// mode's three buttons and its menu, and the tree and the trough as views
// of their own, which the tab's view names.
#pragma once

#include "conwizclasses.hpp"
#include "fileviews.hpp"
#include "frameviews.hpp"
#include "menuviews.hpp"
#include "toolviews.hpp"

namespace kel::builderfork {

namespace typetabview {

using namespace toolview;

// A picture button that sets `field` to `value`; `down` is shown while it
// holds the value.
inline KelTable* bitmapValue(const char* field, long value, const char* imageList, long up, long down,
                             const char* toolTip)
{
    KelTable* child = bound("Bitmap Value", "KelNum<int>", field, "KelOVMapEditor");
    child->set(KelAtom("Bitmaps"), atom(imageList));
    child->set(KelAtom("Value"), KelData(value));
    for (const char* state : { "Up State", "Focused State" })
        child->set(KelAtom(state), KelData(up));
    for (const char* state : { "Down State", "Focused Down State" })
        child->set(KelAtom(state), KelData(down));
    child->set(KelAtom("Disabled State"), KelData(up));
    child->set(KelAtom("Tool Tip Text"), KelData(KelString(toolTip)));
    return child;
}

inline void projectView(KelTable& view)
{
    KelTable* container = content(view, "KelTypesView", 0, 0);
    KelTable* superClass = bound("Bitmap Toggle", "KelNum<bool>", "fShowSuperClass", "KelOVMapEditor");
    superClass->set(KelAtom("Bitmaps"), atom("Main List"));
    for (const char* state : { "Up State", "Down State", "Focused State", "Focused Down State", "Disabled State" })
        superClass->set(KelAtom(state), KelData(64L));
    superClass->set(KelAtom("Tool Tip Text"), KelData(KelString("Show SuperClass")));
    superClass->set(KelAtom("Use Wait Cursor On Execution"), KelData(true));

    // The tab's own connection tree, rooted at the tab.
    KelTable* tree = tabRowTree("Connection Tree Control", "KelTypesView");
    tree->set(KelAtom("Connect Image List"), atom("Handle List"));
    tree->set(KelAtom("Lines At Root"), KelData(true));
    tree->set(KelAtom("Send Super Select"), KelData(true));
    // The trough is the tab's own view, which follows its connection mode.
    KelTable* trough = bound("Trough Control", "KelTypesView", "fConnectionMode", "KelOVMapEditor");
    trough->set(KelAtom("Transformer Image List"), atom("Transformer List"));

    holding(container,
            { box(0, { bitmapValue("fViewType", 0, "Main List", 108, 109, "Sort Alphabetically"),
                       bitmapValue("fViewType", 1, "Main List", 110, 111, "Class Inheritance Hierarchy"),
                       superClass }),
              box(0, { tree, trough }) });
}

// The three connection modes as picture buttons: hidden, all and selected.
inline void connectionModeView(KelTable& view)
{
    holding(frameview::toolbarRow(view, "KelTypesView"),
            { bitmapValue("fConnectionMode", 0, "Connect List", 2, 2, "Hide Connections"),
              bitmapValue("fConnectionMode", 1, "Connect List", 0, 0, "Show All Connections"),
              bitmapValue("fConnectionMode", 2, "Connect List", 1, 1, "Show Selected Connections") });
}

inline void connectionModeMenu(KelTable& view)
{
    using namespace menuview;
    bar(view, "KelTypesView", nullptr,
        { popup("&Connections", { radioEntry("Show &All Connections", "fConnectionMode", 1),
                                  radioEntry("Show &Selected Connections", "fConnectionMode", 2),
                                  radioEntry("&Hide Connections", "fConnectionMode", 0) }) });
}

// The tree and the trough as views of their own, which the tab's view
// names by their interactor names.
template <const char* Name>
void ownControl(KelTable& view)
{
    view.set(KelAtom("Interactor Name"), atom(Name));
    KelTable* control = view.getOrCreate(KelAtom("Parent Descriptor"));
    control->set(KelAtom("Interactor Name"), atom(Name));
    control->set(KelAtom("Caption"), KelData(KelString(Name)));
}

inline constexpr char kTroughControl[] = "Trough Control";
inline constexpr char kConnectionTreeControl[] = "Connection Tree Control";

inline void treeAlone(KelTable& view)
{
    ownControl<kConnectionTreeControl>(view);
    conwizview::objectPassed(view);
}

inline std::vector<KelForkView> typesTabViews()
{
    // The trough's mode is the bound member's, both ways; the tree alone
    // shows the tab, its root's argument.
    const KelForkMapping mode { "KelMapSimpNumToNum", KelForkSide("this", "KelNum<int>"),
                                KelForkSide("fConnectionMode", "KelNum<int>"), 2 };
    const KelForkMapping root { "KelMapObjectToFunction", KelForkSide("this"), KelForkSide::function("setRoot"), 1 };
    return { { "MFC Project View", 0, nullptr, "KelEmbeddedView", {}, {}, projectView },
             { "MFC Connection Mode", 0, nullptr, "KelEmbeddedView", {}, {}, connectionModeView },
             { "MFC Menu View", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, connectionModeMenu },
             { "Trough Control", 0, "KelTroughControl", "KelTroughControl", { mode }, {}, ownControl<kTroughControl> },
             { "Connection Tree Control", 0, "KelConnectionTree", "KelConnectionTree", { root }, {}, treeAlone } };
}

} // namespace typetabview

} // namespace kel::builderfork
