// Writes the first object program's resource script at build time: its
// master resource, naming the fork "KEL_OBJECT_FIRST_RESOURCE_FORK", and the
// description of its one class, members in the order of the compiled
// tables. Its argument is the script's path.
#include "forkwriter.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: example_object_first_fork <script.rc>\n";
        return 2;
    }
    const KelForkScript script { "KEL_OBJECT_FIRST_RESOURCE_FORK",
                                 true,
                                 { { "FirstCounter",
                                     "KelObject",
                                     { { "fName", "KelString" }, { "fCount", "KelNum<long>" } },
                                     { { "add", { "long" }, { { "long", 0, "amount" } } } } } } };
    return kelWriteForkScript(argv[1], script) ? 0 : 1;
}
