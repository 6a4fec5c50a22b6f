// The class descriptions of the Java extension's fork, as data: for each of
// the 55 classes its base, its element number, its header and its reflected
// fields and functions, in member order. The fork's program writes them
// (generate.cpp); the tests compare the classes the library registers with
// them.
#pragma once

#include <vector>

namespace kel::javafork {

struct Field {
    const char* name;
    const char* type;
    long id;
    // Held by reference (a KelRef<type>), not as the object itself.
    bool pointer { false };
    // "Member Access Type" 2.
    bool accessType { false };
    // "Min Value" 0 and "Max Value" 4294967295, unsigned longs.
    bool unsignedRange { false };
};

struct Function {
    const char* name;
    const char* signature;
    // Each parameter's name followed by "@"; empty for none.
    const char* paramNames;
};

struct Class {
    const char* name;
    const char* superClass;
    long id;
    const char* headerFile;
    std::vector<Field> fields {};
    std::vector<Function> functions {};
};

// In the order in which the library registers them.
const std::vector<Class>& javaClasses();

} // namespace kel::javafork
