// The library's one instance of each of its reference handles.
#include "objectclasses.hpp"

#include <objectrefs.hpp>

KEL_OBJECT_REF_CLASSES(KEL_IMPLEMENT_REF_INSTANCE)
