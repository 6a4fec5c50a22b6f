// Writes the Java extension's resource script: the base table of its fork
// ("KEL_JAVABLD_RESOURCE_FORK") and one class table for each of its 55
// classes. Run at build time; its argument is the script's path.
#include "javafork.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: java_fork_gen <fork script.rc>\n";
        return 2;
    }
    if (!kel::javafork::writeFork(argv[1], kel::javafork::javaClasses())) {
        std::cerr << "java_fork_gen: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
