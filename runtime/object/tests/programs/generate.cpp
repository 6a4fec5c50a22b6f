// Writes the resource script of the start-up test program: its master
// resource naming the fork "KEL_STARTEXIT_RESOURCE_FORK" and the description
// of its framework class. Run at build time; its argument is the script's
// path.
#include "forkwriter.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: object_startexit_gen <script.rc>\n";
        return 2;
    }
    const KelForkScript script { "KEL_STARTEXIT_RESOURCE_FORK", true, { { "ExitLogFramework", "KelFramework", {}, {} } } };
    return kelWriteForkScript(argv[1], script) ? 0 : 1;
}
