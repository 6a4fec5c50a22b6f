// The tables of the Java extension's fork: its base table and the class
// table of one class, keys in their stored order and kinds.
#pragma once

#include "javaclasses.hpp"

#include <string>

class KelTable;

namespace kel::javafork {

// The resource type of the fork.
inline constexpr const char* kForkType = "KEL_JAVABLD_RESOURCE_FORK";

// "Types List" names `classes` in the order of their names compared without
// regard to case.
void describeBase(KelTable& base, const std::vector<Class>& classes);
void describeClass(KelTable& table, const Class& described);

// Writes the script of a fork of the extension's type that describes
// `classes`: its base table and one class table per class, named by the
// upper-cased class name. False when the file cannot be written.
bool writeFork(const std::string& path, const std::vector<Class>& classes);

} // namespace kel::javafork
