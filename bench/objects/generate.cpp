// Writes the object benchmarks' resource script: the program's master
// resource naming its fork "KEL_BENCH_OBJECTS_RESOURCE_FORK" and the
// description of BenchRow. Run at build time; its argument is the script's
// path.
#include "forkwriter.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: bench_objects_gen <script.rc>\n";
        return 2;
    }
    const KelForkScript script { "KEL_BENCH_OBJECTS_RESOURCE_FORK",
                                 true,
                                 { { "BenchRow",
                                     "KelObject",
                                     { { "fName", "KelString" },
                                       { "fNumber", "KelNum<long>" },
                                       { "fA", "KelNum<long>" },
                                       { "fB", "KelNum<long>" },
                                       { "fC", "KelNum<long>" },
                                       { "fD", "KelNum<long>" } },
                                     {} } } };
    return kelWriteForkScript(argv[1], script) ? 0 : 1;
}
