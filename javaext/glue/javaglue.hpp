// The class glue of the Java classes, the part a class's header needs: the
// framework's class macros of the class body (KEL_GET_SDO and
// KEL_SET_EQUALTO) and the module name under which every Java class
// registers and under which the core finds the extension's resource fork
// ("KEL_JAVABLD_RESOURCE_FORK"). javaregister.hpp holds what the class's
// unit needs.
#pragma once

#include <viewsglue.hpp>

inline constexpr const char* kelJavaModuleName = "JAVABLD";
