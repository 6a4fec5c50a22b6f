// The library's one instance of each of its reference handles.
#include <viewsrefs.hpp>

KEL_VIEWS_REF_CLASSES(KEL_IMPLEMENT_REF_INSTANCE)
