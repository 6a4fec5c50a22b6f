// The views library's macro that a generated project source names beside
// the object library's (objectgen.hpp): KEL_OTC, written for each project
// class that derives from KelOleControl or KelOleObject. The force-link
// function makes no `new` of these classes, so the line keeps the class's
// registration linked in: it names the class ahead of the headers that
// declare it, and refers to its meta-object.
//
//   KEL_OTC(ShopControl)
#pragma once

#include <classglue.hpp>
#include <objectgen.hpp>
#include <olectrl.hpp>
#include <oleobj.hpp>
#include <viewsregister.hpp>

#define KEL_OTC(C)                                                                                \
    class C;                                                                                      \
    [[maybe_unused]] static KelMetaObject* (*const kelOleType##C)() = &kelClassMetaObject<C>;
