// The library's one instance of each of its reference handles.
#include "instances/bldrefs.hpp"

KEL_BUILDER_REF_CLASSES(KEL_IMPLEMENT_REF_INSTANCE)
