// Writes the resource fork of the views library's first program: its base
// table names the program's framework class ("Project") and the controls
// its dialog is built of ("Decoration List"), and the class table of the
// framework describes its members and its dialog. Run at build time; its
// argument is the script's path.
#include "forkwriter.hpp"

#include <table.hpp>
#include <seq.hpp>

#include <iostream>

namespace {

KelTable* control(const char* interactor, const char* type, const char* member, const char* editor)
{
    auto* entry = new KelTable;
    entry->set(KelAtom("KelViewType"), KelData(1L));
    entry->set(KelAtom("Interactor Name"), KelData(KelAtom(interactor)));
    if (type) {
        entry->set(KelAtom("Data Type"), KelData(KelAtom(type)));
        entry->set(KelAtom("Field Name"), KelData(KelAtom(member)));
        entry->set(KelAtom("Editor Name"), KelData(KelAtom(editor)));
    }
    return entry;
}

// The dialog: a frame around an embedded view that edits the framework,
// holding a box with a label, the text, the check box and the button.
void describeDialog(KelTable& view)
{
    KelTable* content = view.getOrCreate(KelAtom("Parent Descriptor"));
    content->set(KelAtom("Data Type"), KelData(KelAtom("FirstNote")));
    content->set(KelAtom("Editor Name"), KelData(KelAtom("KelContainerEditor")));
    KelTable* box = control("Note Box", nullptr, nullptr, nullptr);
    auto* inBox = new KelTypedSeq(kelTableType, 4, true);
    KelTable* label = control("Note Label", nullptr, nullptr, nullptr);
    label->set(KelAtom("Title"), KelData(KelString("Note:")));
    inBox->pushValue(KelData(label));
    KelTable* text = control("Note Text", "KelString", "fText", "KelEditor");
    text->set(KelAtom("Number of Characters"), KelData(20L));
    inBox->pushValue(KelData(text));
    KelTable* done = control("Note Check", "KelNum<long>", "fDone", "KelNumericEditor");
    done->set(KelAtom("Title"), KelData(KelString("Done")));
    inBox->pushValue(KelData(done));
    KelTable* button = control("Note Button", "KelFunction", "press", "KelFunctionEditor");
    button->set(KelAtom("Caption"), KelData(KelString("Press")));
    inBox->pushValue(KelData(button));
    box->set(KelAtom("View Children"), KelData(inBox));
    auto* children = new KelTypedSeq(kelTableType, 1, true);
    children->pushValue(KelData(box));
    content->set(KelAtom("View Children"), KelData(children));
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Interactor Name"), KelData(KelAtom("First Note")));
    shell->set(KelAtom("Title"), KelData(KelString("First note")));
}

KelTable* decoration(const char* constructor)
{
    auto* entry = new KelTable;
    entry->set(KelAtom("Constructor"), KelData(KelAtom(constructor)));
    return entry;
}

void describeBase(KelTable& base)
{
    auto* project = new KelTable;
    project->set(KelAtom("KelFramework"), KelData(KelAtom("FirstNote")));
    base.set(KelAtom("Project"), KelData(project));
    auto* decorations = new KelTable;
    decorations->set(KelAtom("Note Box"), KelData(decoration("KelBox")));
    decorations->set(KelAtom("Note Label"), KelData(decoration("KelTextView")));
    decorations->set(KelAtom("Note Text"), KelData(decoration("KelStringType")));
    decorations->set(KelAtom("Note Check"), KelData(decoration("KelCheckboxView")));
    decorations->set(KelAtom("Note Button"), KelData(decoration("KelFunctionButton")));
    base.set(KelAtom("Decoration List"), KelData(decorations));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: example_views_first_fork <script.rc>\n";
        return 2;
    }
    KelForkScript script { "KEL_VIEWS_FIRST_RESOURCE_FORK", true, {} };
    script.classes = { { "FirstNote",
                         "KelFramework",
                         { { "fText", "KelString" }, { "fDone", "KelNum<long>" } },
                         kelForkPlainFunctions({ "press" }),
                         { { "MFC Main", 0, nullptr, "KelEmbeddedView", {}, {}, describeDialog } } } };
    script.describeBase = describeBase;
    return kelWriteForkScript(argv[1], script) ? 0 : 1;
}
