// The class macros of the views library's classes, the part a class's header
// needs: the object library's macros of the class body (objectglue.hpp) and
// the module name under which every class of the views library registers.
// viewsregister.hpp holds what the class's unit needs.
#pragma once

#include <objectglue.hpp>

// The module name of the views library's registrations and of its resource
// fork ("KEL_KEL_VIEWS_RESOURCE_FORK").
inline constexpr const char* kelViewsModuleName = "KEL_VIEWS";
