// Writes the resource script of the start-up test program: its master
// resource naming the fork "KEL_STARTEXIT_RESOURCE_FORK" and the description
// of its framework class and of the persistent note it stores when serving. Run at build time; its argument is the script's
// path.
#include "forkwriter.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: object_startexit_gen <script.rc>\n";
        return 2;
    }
    const KelForkProperty stored { "Persistent", "1", true };
    const KelForkScript script { "KEL_STARTEXIT_RESOURCE_FORK",
                                 true,
                                 { { "ExitLogFramework", "KelFramework", {}, {} },
                                   { "ServedFramework", "KelFramework", {}, {} },
                                   { "NoteFramework", "KelFramework", {}, {} },
                                   // The note a served thin client leaves in the database.
                                   { "ServedNote",
                                     "KelObject",
                                     { { "fText", "KelString", false, false, false, { { "String Length", "64", true } }, false,
                                         { stored, { "ID", "901", true } } } },
                                     {},
                                     {},
                                     {},
                                     {},
                                     {},
                                     { stored, { "ID", "90", true } } } } };
    return kelWriteForkScript(argv[1], script) ? 0 : 1;
}
