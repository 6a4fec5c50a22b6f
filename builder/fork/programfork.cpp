// Writes the builder program's resources at build time: its fork
// ("KEL_TARNWICK_RESOURCE_FORK", named by the master resource) with the
// application table and the builder framework's class table, and the
// splash pictures and the program icon beside the script that names them.
// Arguments: the fork script's path, then the pictures script's path.
#include "apptable.hpp"
#include "forkvalues.hpp"
#include "pictures.hpp"
#include "forkwriter.hpp"

#include <atom.hpp>
#include <table.hpp>

#include <fstream>
#include <iostream>
#include <string>

namespace {

using namespace kel::builderfork;

// Serves twice in writeFork: as the type of the script that holds the base table, and as the type
// under which the framework's class table is written. Both resources land in the same fork because
// they share this one constant.
const char kForkType[] = "KEL_TARNWICK_RESOURCE_FORK";

// Makes a new table at each call, so two lists never share one. The pointer goes straight into a
// KelData, and nothing in this file deletes it.
KelTable* emptyTable() { return new KelTable(4, false, false); }

void describeProject(KelTable& project)
{
    project.set(KelAtom("Name"), atomValue("tarnwick"));
    project.set(KelAtom("isBuilder"), boolValue(true));
    project.set(KelAtom("twb"), boolValue(true));
    project.set(KelAtom("KelFramework"), atomValue("KelBuilderFramework"));
    project.set(KelAtom("Project Type"), intValue(0));
    project.set(KelAtom("Environment"), intValue(1));
    project.set(KelAtom("Company Name"), stringValue("Tarnwick Software"));
    project.set(KelAtom("Product Version"), stringValue("3.0"));
    project.set(KelAtom("Product Name"), stringValue("Tarnwick Internet"));
    project.set(KelAtom("Copyright Message"), stringValue("Copyright (c) Tarnwick Software. All rights reserved."));
    project.set(KelAtom("Help Viewer"), atomValue("KelHTMLHelpViewer"));
    project.set(KelAtom("Default Help File"), stringValue("Tarnwick.chm"));
    project.set(KelAtom("Default Layout"), enumValue("Default Layout", 1));
    project.set(KelAtom("Default Deployment"), enumValue("KelProjectGalleryType", 0));
    project.set(KelAtom("Project Element Count"), longValue(2814));
    project.set(KelAtom("Java Package Name"), nullString());
    project.set(KelAtom("Java Error Message Level"), enumValue("KelJavaErrorMsgLevel", 2));
    project.set(KelAtom("Using Legacy Database"), boolValue(false));
    project.set(KelAtom("Project Access"), boolValue(false));
    describeClientConnectionDefaults(project);
    // The help settings are a table nested in the project's own, filled in place through the
    // returned pointer. The two parts of kelButVal share no bit, so they add up: 126 + 8192 =
    // 8318.
    KelTable* help = project.getOrCreate(KelAtom("kelHTMLTable"));
    // The viewer's default buttons (126) and the bit 0x2000.
    help->set(KelAtom("kelButVal"), KelData(static_cast<unsigned long>(126 | 0x2000)));
    help->set(KelAtom("kelCompiledFile"), stringValue("Tarnwick.chm"));
    help->set(KelAtom("kelTOC"), stringValue("Tarnwick.hhc"));
    help->set(KelAtom("kelIndex"), stringValue("Tarnwick.hhk"));
    help->set(KelAtom("kelHomePage"), stringValue("index.html"));
    help->set(KelAtom("kelFilePage"), stringValue("index.html"));
    project.set(KelAtom("Project Modified"), boolValue(false));
    project.set(KelAtom("Java Applet Main Dialog"), boolValue(true));
    project.set(KelAtom("Java Package Name Modified"), boolValue(true));
}

void describeBase(KelTable& base)
{
    describeProject(*base.getOrCreate(KelAtom("Project")));
    // This key has to stay the same as the name describeFrameworkClass gives the class and the one
    // the project's KelFramework entry holds.
    base.getOrCreate(KelAtom("Types List"))->set(KelAtom("KelBuilderFramework"), KelData(0));
    KelTable* resources = base.getOrCreate(KelAtom("Resources List"));
    for (const char* list : { "Icon List", "Bitmap List", "Cursor List", "Font List", "ImageList List", "Sound List",
                              "Video List", "Resource Seqs" })
        resources->set(KelAtom(list), KelData(emptyTable()));
    KelTable* views = base.getOrCreate(KelAtom("View List"));
    // This Composer List lies inside View List; the one in writeFork's baseOrder is named beside
    // View List, not within it.
    for (const char* list : { "Decoration List", "Container List", "Composer List" })
        views->set(KelAtom(list), KelData(emptyTable()));
    describeApplicationSections(base);
}

void describeFrameworkClass(KelTable& table)
{
    table.set(KelAtom("Name"), atomValue("KelBuilderFramework"));
    table.set(KelAtom("Super Class"), atomValue("KelFramework"));
    table.set(KelAtom("ID"), longValue(1845));
    table.set(KelAtom("Property List"), KelData(emptyTable()));
    table.set(KelAtom("KelStructType"), intValue(1));
    table.set(KelAtom("Header File"), stringValue("garbage"));
    // The class has no fields, functions or views to list, yet the three keys are entered, each
    // with its own empty table.
    for (const char* list : { "Fields", "Functions", "Views" })
        table.set(KelAtom(list), KelData(emptyTable()));
}

// Writes the base table first, then appends the framework's class table to the same stream.
// describeBase is handed over as a pointer, not called here. If the base script fails, the class
// table is not attempted.
bool writeFork(const std::string& path)
{
    KelForkScript script { kForkType, true, {} };
    script.version = KelForkVersion { 2, 10 };
    script.describeBase = &describeBase;
    script.baseOrder = { "Version", "Project", "Types List", "Resources List", "View List",
                         "Composer List", "Builder Info", "View Pair List" };
    // Binary mode keeps the stream from translating line ends, so the bytes go out as the writers
    // give them.
    std::ofstream out(path, std::ios::binary);
    if (!kelWriteForkScript(out, script))
        return false;
    KelTable framework;
    describeFrameworkClass(framework);
    kelWriteForkTable(out, "KELBUILDERFRAMEWORK", kForkType, framework);
    // The stream buffers, so a failed write may show only when the buffer is emptied. Flushing
    // before the test brings that failure into the result; the destructor would close the file
    // without reporting it.
    return out.flush().good();
}

} // namespace

// The exit code tells the build what happened: 2 for a wrong number of arguments, 1 when a script
// or picture cannot be written, 0 on success. Two arguments make argc 3, since the program's own
// name counts.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: launcher_fork_gen <fork script.rc> <pictures script.rc>\n";
        return 2;
    }
    const std::string pictures = argv[2];
    // Cuts the path at its last forward slash: "gen/pictures.rc" gives "gen".
    const std::string directory = pictures.substr(0, pictures.find_last_of('/'));
    // The test stops at the first failure, so the pictures are not tried when the fork cannot be
    // written. Files already written stay where they are.
    if (!writeFork(argv[1]) || !writeLauncherPictures(directory, pictures)) {
        std::cerr << "launcher_fork_gen: cannot write the scripts\n";
        return 1;
    }
    return 0;
}
