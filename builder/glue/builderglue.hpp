// The class glue of the builder's classes, the part a class's header needs:
// the framework's class macros of the class body (KEL_GET_SDO and
// KEL_SET_EQUALTO, objectglue.hpp) and the module name under which every
// builder class registers. builderregister.hpp holds what the class's unit
// needs.
#pragma once

#include <viewsglue.hpp>

// The module name of the builder's registrations and of its resource fork
// ("KEL_KEL_BUILDER_RESOURCE_FORK").
inline constexpr const char* kelBuilderModuleName = "KEL_BUILDER";
