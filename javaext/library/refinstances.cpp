// The library's one instance of each of its reference handles.
#include "library/javarefs.hpp"

KEL_JAVA_CLASSES(KEL_IMPLEMENT_REF_INSTANCE)
