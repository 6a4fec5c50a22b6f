// The registrations of the builder's enumerations, in the order the library
// makes them.
#include "glue/bldenums.hpp"

#include "glue/builderregister.hpp"

#define KEL_REGISTER_BUILDER_ENUM(E) KEL_IMPLEMENT_ENUM_T(E, #E, KEL_BUILDER)
KEL_BUILDER_ENUMERATIONS(KEL_REGISTER_BUILDER_ENUM)
#undef KEL_REGISTER_BUILDER_ENUM
