// Writes the object library's resource fork ("KEL_KEL_OBJECT_RESOURCE_FORK")
// as a resource script: its base table and one class table for each class
// the library registers, with its members in the order of the class's
// compiled tables. Run at build time; its argument is the script's path.
#include "forkwriter.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: object_fork_gen <script.rc>\n";
        return 2;
    }
    KelForkScript script { "KEL_KEL_OBJECT_RESOURCE_FORK", false, {} };
    script.classes = {
        { "KelObject", "KelProbeObject", {}, { "getFieldByName" } },
        { "KelClient", "KelObject", {}, {} },
    };
    return kelWriteForkScript(argv[1], script) ? 0 : 1;
}
