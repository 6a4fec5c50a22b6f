// A field's new name is judged by the type property object's class-name
// test, which lives in this layer.
#include "classes/memberel.hpp"
#include "window/propobj.hpp"

namespace {

[[maybe_unused]] const bool gFieldNamesChecked =
    (KelFieldEl::fNameCheckFunc = &KelTypePropertyObject::isGoodClassName, true);

} // namespace
