// The declaration parser judges the names of template type parameters with
// the type property object's class-name test, which lives in this layer.
#include "codegen/memparse.hpp"
#include "window/propobj.hpp"

namespace {

[[maybe_unused]] const bool gParserChecksClassNames =
    (KelParser::fClassNameCheckFunc = &KelTypePropertyObject::isGoodClassName, true);

} // namespace
