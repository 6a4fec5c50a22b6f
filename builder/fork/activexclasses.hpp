// The class tables of the control import (builder/codegen/activex): the
// tool with its "Import ActiveX" dialog, the control descriptor with its
// row and information views, the COM class element and the list's row
// painter, for the fork's generator.
#pragma once

#include "forkwriter.hpp"
#include "toolviews.hpp"

#include <vector>

namespace kel::builderfork {

namespace activexview {

using namespace toolview;

// Shows the tool's control list above its two buttons. The field and function names are plain text
// that must match the "KelImportActiveX" entry in activexClasses, so a rename has to be made in
// both places.
inline void importView(KelTable& view)
{
    KelTable* list = objectList("Owner Draw ListBox", "KelActiveXDescriptor", "fControlList", "fName");
    list->set(KelAtom("Owner Draw Class"), atom("KelActiveXDrawRow"));
    // The condition is the same text that activexClasses puts on the import function, so change
    // the two together. With fSelectedAt at -1 it holds and the button is disabled; at 0, the
    // first index, it does not.
    KelTable* import = button("&Import", "import");
    import->set(KelAtom("Disable When"), KelData(KelString("fControlList.fSelectedAt < 0")));
    holding(content(view, "KelImportActiveX", 300, 260, "Import ActiveX"),
            { label("&Controls:"), list, box(0, { import, shellButton("Close", "cancelView", true) }) });
}

// Shared by rowView and infoView, so a change here shows both in the list's rows and in the
// "Control" window.
inline KelTable* iconAndName()
{
    return box(0, { bound("Icon View", "KelIcon", "fIcon", "KelOVMapEditor"),
                    bound("Output Only", "KelString", "fName", "KelStringEditor") });
}

inline void rowView(KelTable& view)
{
    holding(content(view, "KelActiveXDescriptor", 0, 0), { iconAndName() });
}

inline void infoView(KelTable& view)
{
    holding(content(view, "KelActiveXDescriptor", 280, 120, "Control"),
            { iconAndName(), box(0, { label("CLSID:"), bound("Output Only", "KelString", "fGUID", "KelStringEditor") }),
              shellButton("Close", "cancelView", true) });
}

} // namespace activexview

// Builds the list anew on each call. The view functions are passed uncalled; the reader of an
// entry runs them on the table to be filled.
inline std::vector<KelForkClass> activexClasses()
{
    using namespace activexview;
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelImportActiveX",
                        "KelTaskTool",
                        { { "fControlList", "KelActiveXDescriptor", false, false, true } },
                        { KelForkFunction("activateAction", { "void" }, {}, {}, { { "virtual", "1", true } }),
                          KelForkFunction("import", { "void" }, {},
                                          { { "Disable When", "fControlList.fSelectedAt < 0" } }) },
                        { { "MFC Import ActiveX", 0, nullptr, "KelEmbeddedView", {}, {}, importView } } });
    // The entry is positional: the three empty braces after the views hold the places of unset
    // parts, so that "Header File" lands in the ninth.
    classes.push_back({ "KelActiveXDescriptor",
                        "KelObject",
                        { { "fIcon", "KelIcon", false, false, false, {}, true },
                          { "fName", "KelString" },
                          { "fGUID", "KelString" } },
                        {},
                        { { "MFC Row", 0, nullptr, "KelEmbeddedView", {}, {}, rowView },
                          { "MFC Info", 0, nullptr, "KelEmbeddedView", {}, {}, infoView } },
                        {},
                        {},
                        {},
                        { { "Header File", "include\\import" } } });
    classes.push_back({ "KelComClassEl",
                        "KelProjectElement",
                        {},
                        { KelForkFunction("mightAcceptDrop", { "bool" }, { { "KelDragDropData", 5, "dragData" } }, {},
                                          { { "virtual", "1", true } }) } });
    // This name is what importView writes as "Owner Draw Class". Fields, functions and views are
    // empty here too, hence six empty braces before the header entry.
    classes.push_back(
        { "KelActiveXDrawRow", "KelOwnerDrawRow", {}, {}, {}, {}, {}, {}, { { "Header File", "include\\import" } } });
    return classes;
}

} // namespace kel::builderfork
