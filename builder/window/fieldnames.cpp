// A field's new name is judged by the type property object's class-name
// test, and its type is edited through a type property object; both live
// in this layer.
#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "classes/valuename.hpp"
#include "window/propobj.hpp"

namespace {

KelData typePropertyObject(KelFieldEl& field, const KelAtom& type)
{
    auto* editor = new KelTypePropertyObject(type, true, &field, field.parent(), true);
    return KelData(static_cast<const KelProbeObject*>(editor));
}

KelAtom typeOfValue(const KelData& value)
{
    if (value.getType() == kelObjectType || value.getType() == kelProbeObjectType) {
        auto* editor = dynamic_cast<KelTypePropertyObject*>(static_cast<KelProbeObject*>(value));
        return editor ? editor->getTypeName() : KEL_NIL_ATOM;
    }
    return kel::classes::nameOfValue(value);
}

[[maybe_unused]] const bool gFieldNamesChecked =
    (KelFieldEl::fNameCheckFunc = &KelTypePropertyObject::isGoodClassName, KelFieldEl::fTypePropertyFunc = &typePropertyObject,
     KelFieldEl::fTypeTextFunc = &typeOfValue, true);

} // namespace
