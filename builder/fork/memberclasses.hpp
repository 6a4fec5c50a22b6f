// The class tables of the builder's member chooser and signature row
// (builder/window/memprop): their members in the order of their compiled
// tables, and the chooser's dialog, for the fork's generator.
#pragma once

#include "forkwriter.hpp"
#include "toolviews.hpp"

#include <vector>

namespace kel::builderfork {

namespace memberview {

using namespace toolview;

// The list of acceptable members beside "Create ", which makes a new member
// instead of taking the chosen one.
inline void chooseMemberView(KelTable& view)
{
    KelTable* list = bound("ListBox", "KelPrimitiveArray<KelAtomString>", "fList", "KelOVMapEditor");
    list->set(KelAtom("Element Type"), atom("KelAtomString"));
    list->set(KelAtom("Min Lines"), KelData(10L));
    list->set(KelAtom("Max Lines"), KelData(50L));
    list->set(KelAtom("Min Chars"), KelData(20L));
    list->set(KelAtom("Max Chars"), KelData(300L));
    KelTable* wrapper = bound("Wrapper", "KelNum<bool>", "fAutoGenerate", "KelOVMapEditor");
    // A wrapper follows its member over one view: the label and the list
    // stand in a box inside it.
    holding(wrapper, { box(1, { label("Member List:"), list }) });
    KelTable* create = bound("Check Box", "KelNum<bool>", "fAutoGenerate", "KelNumericEditor");
    create->set(KelAtom("Caption"), KelData(KelString("Create ")));
    KelTable* buttons = box(1, { create, made("Spacing", kDecoration), shellButton("OK", "okView", true),
                                 shellButton("Cancel", "cancelView", false) });
    KelTable* container = content(view, "KelMemberPropertyObject", 241, 251, "Choose Class Member",
                                  "dialogs\\Choose Class Member");
    container->set(KelAtom("Layout Style"), KelData(0L));
    holding(container, { wrapper, buttons });
}

} // namespace memberview

inline std::vector<KelForkClass> memberPropertyClasses()
{
    using namespace memberview;
    std::vector<KelForkClass> classes;
    classes.push_back({ "KelMemberPropertyObject",
                        "KelPropertyObject",
                        { KelForkField { "fList", "KelAtomString", false, false, true },
                          KelForkField { "fAutoGenerate", "KelNum<bool>" } },
                        {},
                        { { "MFC Property View", 0, nullptr, "KelEmbeddedView", {}, {}, chooseMemberView } } });
    classes.push_back({ "KelFunctionSigPropertyObject", "KelPropertyObject", {}, {} });
    return classes;
}

} // namespace kel::builderfork
