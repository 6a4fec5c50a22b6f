// The class table of the property sheet tool (builder/window/psheet): its
// fields, the function its tabs call, the connection through which it
// follows its own card, and its window, a mini frame with a tab over a
// deck of the property list and the connection list; for the fork's
// generator.
#pragma once

#include "forkwriter.hpp"
#include "toolviews.hpp"

#include <color.hpp>

#include <vector>

namespace kel::builderfork {

namespace psheetview {

using namespace toolview;

inline void sheetWindow(KelTable& view)
{
    view.set(KelAtom("kelShellType"), atom("KelMiniFrameView"));
    KelTable* container = content(view, "KelPropertySheetTool", 280, 293, nullptr, "dialogs\\Properties", true);
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Caption"), KelData(KelString("Layout View")));
    shell->set(KelAtom("Maximize Button Is Visible"), KelData(false));
    shell->set(KelAtom("Minimized Icon"), atom("companyIcon"));
    shell->set(KelAtom("Toolbar Layout"), KelData(1L));
    container->set(KelAtom("View Style"), atom("3D Gray"));
    container->set(KelAtom("Margin Width"), KelData(3L));
    container->set(KelAtom("Margin Height"), KelData(3L));

    KelTable* tabs = bound("Tab Control", "KelNum<unsigned short>", "fDeck", "KelOVMapEditor");
    auto* captions = new KelTypedSeq(kelStringType, 2, true);
    captions->pushValue(KelData(KelString("Properties")));
    captions->pushValue(KelData(KelString("Add Connection")));
    tabs->set(KelAtom("Tabs"), KelData(captions));

    // The selection manager is a table object: the list is the table
    // objects' own, which hands the list the manager it shows.
    KelTable* properties = bound("Property List View", "KelTypeElementTableObject", "fTableObject", "KelOVMapEditor");
    properties->set(KelAtom("Control Background Color"), KelData(KelColor(192, 192, 192)));
    properties->set(KelAtom("HTML Help Path"), KelData(KelString("Properties")));
    properties->set(KelAtom("Help Context String"), KelData(KelString("dialogs\\Property Sheet")));
    for (const char* key : { "Min Lines", "Desired Lines" })
        properties->set(KelAtom(key), KelData(10L));
    properties->set(KelAtom("Max Lines"), KelData(200L));
    for (const char* key : { "Min Chars", "Desired Chars" })
        properties->set(KelAtom(key), KelData(20L));
    properties->set(KelAtom("Max Chars"), KelData(200L));
    properties->getOrCreate(KelAtom("Colors"))->set(KelAtom("Invalid Text"), KelData(KelColor(255, 0, 0)));

    // A stored dialog names the embedded view without its "MFC " prefix.
    KelTable* connections = bound("Embedded View", "KelConnectionWizard", "fConnectionWizard", "KelContainerEditor");
    connections->set(KelAtom("Dialog Name"), atom("Property Connections List"));

    KelTable* cards = bound("Deck", "KelNum<unsigned short>", "fDeck", "KelOVMapEditor");
    holding(cards, { properties, connections });
    holding(container, { tabs, cards });
}

} // namespace psheetview

inline std::vector<KelForkClass> propertySheetClasses()
{
    std::vector<KelForkClass> classes;
    // The tool connects itself under this name as it is made: a change of
    // card reaches deckChanged.
    const KelForkView group { "Connection Group",
                              3,
                              nullptr,
                              "KelObjectViewMapper",
                              { { "KelMapFieldToField", KelForkSide("fDeck", "KelNum<unsigned short>"),
                                  KelForkSide::function("deckChanged"), 1 } } };
    classes.push_back({ "KelPropertySheetTool",
                        "KelLayoutTool",
                        { KelForkField { "fTableObject", "KelTableObject", false, false, false, {}, true },
                          KelForkField { "fConnectionWizard", "KelConnectionWizard" },
                          KelForkField { "fDeck", "KelNum<unsigned short>" } },
                        kelForkPlainFunctions({ "deckChanged" }),
                        { { "MFC Layout View", 0, nullptr, "KelEmbeddedView", {}, {}, psheetview::sheetWindow }, group },
                        {},
                        {},
                        {},
                        { { "Header File", "include\\psheet" } } });
    return classes;
}

} // namespace kel::builderfork
