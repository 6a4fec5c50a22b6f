// A field's label is read as a declaration by the member-declaration
// parser, which sits in this layer, above the field elements.
#include "classes/memberel.hpp"
#include "codegen/memparse.hpp"

namespace {

bool parseFieldLabel(KelFieldEl& field, const KelString& label, KelFieldEl& parsed)
{
    KelParser parser;
    const bool valid = field.fieldIsEnumTag() ? parser.validEnumTagSignature(label)
                                              : parser.validFieldSignature(label);
    if (!valid)
        return false;
    parsed = parser.getField();
    return true;
}

[[maybe_unused]] const bool gFieldLabelsParse = (KelFieldEl::fLabelParserFunc = &parseFieldLabel, true);

} // namespace
