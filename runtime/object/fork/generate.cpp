// Writes the object library's resource fork ("KEL_KEL_OBJECT_RESOURCE_FORK")
// as a resource script: its base table and one class table for each class
// the library registers, in the order of the library's registrations. Run at
// build time; its argument is the script's path.
#include "forkwriter.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: object_fork_gen <script.rc>\n";
        return 2;
    }
    KelForkScript script { "KEL_KEL_OBJECT_RESOURCE_FORK", false, {} };
    return kelWriteForkScript(argv[1], script) ? 0 : 1;
}
