// Writes the application table that a "-rkel" start reads in place of the
// program's own: a project named "fixture" whose framework class is the one
// given. Arguments: the table file's path and the framework class.
#include <atom.hpp>
#include <filepath.hpp>
#include <keldata.hpp>
#include <string.hpp>
#include <table.hpp>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: launcher_fixture_table <table file> <framework class>\n");
        return 2;
    }
    KelTable table(4, false, false);
    KelTable* version = table.getOrCreate(KelAtom("Version"));
    version->set(KelAtom("Major"), KelData(static_cast<short>(2)));
    version->set(KelAtom("Minor"), KelData(static_cast<short>(10)));
    KelTable* project = table.getOrCreate(KelAtom("Project"));
    project->set(KelAtom("Name"), KelData(KelAtom("fixture")));
    project->set(KelAtom("KelFramework"), KelData(KelAtom(argv[2])));
    project->set(KelAtom("Product Name"), KelData(KelString("Fixture Builder")));
    table.getOrCreate(KelAtom("Types List"));
    try {
        table.write(KelFilePath(argv[1]), kelBinaryTableFormat, false, ' ', 0);
    } catch (...) {
        std::fprintf(stderr, "launcher_fixture_table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
