// The views of the control palette's classes for the fork's generator: a
// descriptor as a picture button, a palette entry and a row; the
// descriptor builder's editor; a dialog control with its list of dialogs;
// and the palette tool's own window and internal connection.
#pragma once

#include "conwizclasses.hpp"
#include "forkwriter.hpp"
#include "menuviews.hpp"
#include "toolviews.hpp"

#include <vector>

namespace kel::builderfork {

namespace paletteview {

using namespace toolview;
using conwizview::outputOnly;

inline KelTable* picture()
{
    return bound("Bitmap View", "KelBitmap", "fBitmap", "KelEditor");
}

inline KelTable* prettyName()
{
    return outputOnly("fPrettyName");
}

inline KelTable* dialogNames()
{
    KelTable* list = bound("ComboBox", "KelPrimitiveArray<KelString>", "fDialogList", "KelOVMapEditor");
    list->set(KelAtom("Element Type"), atom("KelString"));
    list->set(KelAtom("Is Collection"), KelData(true));
    return list;
}

// A view in a row of its own: its children side by side.
inline KelTable* row(KelTable& view, const char* dataType, const char* caption)
{
    KelTable* container = content(view, dataType, 0, 0, caption);
    container->set(KelAtom("Layout Style"), KelData(0L));
    return container;
}

// The descriptor's picture, choosing the descriptor when pressed.
inline void bitmapButton(KelTable& view)
{
    holding(row(view, "KelControlDescriptor", nullptr), { picture(), button("&Select", "controlSelected") });
}

inline void paletteEntry(KelTable& view)
{
    holding(row(view, "KelControlDescriptor", "Palette View"),
            { picture(), prettyName(), button("&Select", "controlSelected") });
}

inline void descriptorRow(KelTable& view)
{
    holding(row(view, "KelControlDescriptor", "Row View"), { prettyName() });
}

// The descriptor builder's editor: the control's class, its name, the
// types it may edit, its picture and whether it was imported.
inline void builderEditor(KelTable& view)
{
    KelTable* types = bound("ListBox", "KelPrimitiveArray<KelAtomString>", "fTypeChoices", "KelOVMapEditor");
    types->set(KelAtom("Element Type"), atom("KelAtomString"));
    types->set(KelAtom("Is Collection"), KelData(true));
    KelTable* imported = bound("Check Box", "KelNum<bool>", "fIsImported", "KelNumericEditor");
    imported->set(KelAtom("Caption"), KelData(KelString("Imported")));
    holding(content(view, "KelControlDescriptorBuilder", 0, 0, "Edit Control"),
            { box(0, { label("Class:"), bound("Output Only", "KelAtomString", "fName", "KelOVMapEditor") }),
              box(0, { label("Name:"), bound("Type In", "KelString", "fPrettyName", "KelOVMapEditor") }),
              label("Types:"), types,
              picture(),
              imported });
}

inline void builderRow(KelTable& view)
{
    holding(row(view, "KelControlDescriptorBuilder", "Row View"),
            { bound("Output Only", "KelAtomString", "fName", "KelOVMapEditor"), prettyName() });
}

// A dialog control: its picture with the dialogs it offers.
inline void popupListButton(KelTable& view)
{
    holding(row(view, "KelDialogControl", nullptr), { picture(), dialogNames() });
}

inline void dialogPaletteEntry(KelTable& view)
{
    holding(row(view, "KelDialogControl", "Palette View"),
            { picture(), prettyName(), dialogNames(), button("&Select", "controlSelected") });
}

// The offered dialogs as the entries of a menu.
inline void dialogMenu(KelTable& view)
{
    menuview::bar(view, "KelDialogControl", nullptr, {});
    auto* entries = new KelTypedSeq(kelTableType, 1, true);
    KelTable* names = menuview::entryTable(menuview::historyEntry("fDialogList"));
    entries->pushValue(KelData(names));
    view.getOrCreate(KelAtom("Local Descriptor"))->set(KelAtom("View Children"), KelData(entries));
}

// The palette tool's window: the type to connect to and the controls
// offered for objects and for primitive types.
inline void paletteWindow(KelTable& view)
{
    holding(content(view, "KelControlPaletteTool", 0, 0, "Control Palette"),
            { box(0, { label("Connect To:"), bound("Type In", "KelString", "fConnectType", "KelOVMapEditor") }),
              label("Controls:"), objectList("Object ListBox", "KelControlDescriptor", "fControlList", "fPrettyName"),
              label("Primitive Controls:"),
              objectList("Object ListBox", "KelControlDescriptor", "fPrimitiveList", "fPrettyName") });
}

inline std::vector<KelForkView> descriptorViews()
{
    return { { "Bitmap Button", 0, nullptr, "KelEmbeddedView", {}, {}, bitmapButton },
             { "MFC Palette View", 0, nullptr, "KelEmbeddedView", {}, {}, paletteEntry },
             { "MFC Row View", 0, nullptr, "KelEmbeddedView", {}, {}, descriptorRow } };
}

inline std::vector<KelForkView> builderViews()
{
    return { { "MFC Edit View", 0, nullptr, "KelEmbeddedView", {}, {}, builderEditor },
             { "MFC Row View", 0, nullptr, "KelEmbeddedView", {}, {}, builderRow } };
}

inline std::vector<KelForkView> dialogControlViews()
{
    return { { "Popup List Button", 0, nullptr, "KelEmbeddedView", {}, {}, popupListButton },
             { "MFC Palette View", 0, nullptr, "KelEmbeddedView", {}, {}, dialogPaletteEntry },
             { "MFC Dialog Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, dialogMenu } };
}

// The tool listens to itself: a new type to connect to is handled at once.
inline std::vector<KelForkView> paletteToolViews()
{
    return { { "Internal Connection",
               3,
               "KelControlPaletteTool",
               "KelObjectViewMapper",
               { { "KelMapFieldToField", KelForkSide("fConnectType", "KelString"),
                   KelForkSide::function("connectTypeChanged"), 1 } } },
             { "MFC Layout View", 0, nullptr, "KelEmbeddedView", {}, {}, paletteWindow } };
}

} // namespace paletteview

} // namespace kel::builderfork
