// Writes the board's resource script: its master resource naming the fork
// "KEL_BOARD_RESOURCE_FORK", the project that names its framework class,
// and the description of that class with the thin client's dialog. Run at
// build time; its argument is the script's path.
#include "forkwriter.hpp"

#include <seq.hpp>
#include <table.hpp>

#include <iostream>

namespace {

// One text control of the dialog, showing the framework's member `field`.
KelTable* textEntry(const char* field)
{
    auto* entry = new KelTable(4, false, false);
    entry->set(KelAtom("Interactor Name"), KelData(KelAtom("Text Control")));
    entry->set(KelAtom("Data Type"), KelData(KelAtom("BoardFramework")));
    entry->set(KelAtom("Field Name"), KelData(KelAtom(field)));
    return entry;
}

// The thin client's dialog: the headline every client shares, the draft
// each client has of its own, and the count of headline edits the
// application keeps.
void boardView(KelTable& view)
{
    auto* children = new KelTypedSeq(kelTableType, 4, true);
    for (const char* field : { "fHeadline", "fDraft", "fEdits" })
        children->pushValue(KelData(textEntry(field)));
    view.getOrCreate(KelAtom("Local Descriptor"))->set(KelAtom("View Children"), KelData(children));
}

void project(KelTable& base)
{
    KelTable* project = base.getOrCreate(KelAtom("Project"));
    project->set(KelAtom("KelFramework"), KelData(KelAtom("BoardFramework")));
    // Each client's board opens as a window of its own beside the page.
    project->set(KelAtom("Java Applet Main Dialog"), KelData(false));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: board_fork_gen <script.rc>\n";
        return 2;
    }
    // A thin client's text control: its member "text" shows the member it
    // is bound to. Both sides name their type, so the application's own
    // changes of the member reach the control as the clients' do.
    const KelForkView textControl { "Text Control", 0, nullptr, nullptr,
                                    { { "KelMapFieldToField", { "this", "KelString" }, { "text", "KelString" }, -1, {}, 1 } } };
    KelForkScript script { "KEL_BOARD_RESOURCE_FORK", true, {} };
    script.classes = {
        { "BoardFramework",
          "KelFramework",
          { { "fHeadline", "KelString" }, { "fDraft", "KelString", false, true }, { "fEdits", "KelString" } },
          {},
          { { "Java Board", 0, nullptr, "KelJavaEmbeddedView", {}, {}, &boardView }, textControl } },
    };
    script.describeBase = &project;
    return kelWriteForkScript(argv[1], script) ? 0 : 1;
}
