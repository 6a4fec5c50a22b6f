// The member names and the target of the Java URL buttons in their
// property tables.
#include <jurltgt.hpp>

#include <interact.hpp>
#include <keldata.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>

namespace {

const KelAtom kURLMemberName("URL Member Name");
const KelAtom kButtonPressedMemberName("Button Pressed Member Name");
const KelAtom kURLTargetLocation("URL Target Location");
const KelAtom kNewWindow("New Window");
const KelAtom kSameWindow("Same Window");

// Member names are offered only for an object of a class, not for an
// enumeration or a value type.
bool boundToClass(KelBridge& bridge)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(bridge.getDataType(), true);
    return meta && meta->getKind() == KelMetaObject::kelMetaClass;
}

} // namespace

void KelJavaURLTarget::fillChoices(KelTypedSeq& choices)
{
    if (choices.getLength() != 0)
        return;
    choices.pushValue(KelData(kNewWindow));
    choices.pushValue(KelData(kSameWindow));
}

void KelJavaURLTarget::writeURLProperties(KelTable& table, bool full, KelBridge& bridge,
                                          const KelTypedSeq& choices) const
{
    if (boundToClass(bridge)) {
        table.setOrDefault(kURLMemberName, KelData(fURLMemberName), KelData(KEL_NIL_ATOM), full);
        table.setOrDefault(kButtonPressedMemberName, KelData(fButtonPressedMemberName), KelData(KEL_NIL_ATOM), full);
    }
    if (full) {
        auto* offered = new KelTypedSeq(choices);
        offered->select(fURLTargetLocation);
        table.set(kURLTargetLocation, KelData(offered));
        return;
    }
    table.setOrDefault(kURLTargetLocation, KelData(fURLTargetLocation), KelData(0), false);
}

void KelJavaURLTarget::readURLProperties(KelTable& local, bool full)
{
    fURLMemberName = KelAtom(local.getOrDefault(kURLMemberName, KelData(KEL_NIL_ATOM)));
    fButtonPressedMemberName = KelAtom(local.getOrDefault(kButtonPressedMemberName, KelData(KEL_NIL_ATOM)));
    if (!full) {
        fURLTargetLocation = static_cast<int>(local.getOrDefault(kURLTargetLocation, KelData(0)));
        return;
    }
    if (local.getType(kURLTargetLocation) != kelSeqType)
        return;
    if (auto* offered = static_cast<KelTypedSeq*>(local.get(kURLTargetLocation)))
        fURLTargetLocation = static_cast<int>(offered->selected());
}
