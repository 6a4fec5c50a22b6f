// The Java box: the box stored under the Java box's names, with its
// orientation as the Java layout style, without the keys of a desktop box
// that a Java box lacks.
#include <jbox.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

const KelAtom kPrettyName("Java Box");
const KelAtom kRunTimeClass("KelContainer");
// Children centred across the box.
constexpr unsigned char kCentred = 1;

const KelAtom* const kRemovedKeys[] = {
    &kelJavaArrowOverChildren,   &kelJavaBackground,          &kelJavaHandleOwnGeometry,   &kelJavaOverlapSharedEdges,
    &kelJavaRegistryName,        &kelJavaResizeHorizontal,    &kelJavaResizeVertical,      &kelJavaSelectionIsVisible,
};

} // namespace

KelJavaBox::KelJavaBox() : fJavaClassName(kRunTimeClass)
{
    setInteractorName(kPrettyName);
    justification = kCentred;
    layoutStyle = kelVertical;
    retainSpaceOnHide = true;
    useCurrentSize = false;
    filledHeightIsShowing(false);
}

KelJavaBox::KelJavaBox(const KelJavaBox& other) : KelBox(other)
{
    copySettings(other);
}

KelJavaBox& KelJavaBox::operator=(const KelJavaBox& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelBox::operator=(other);
    copySettings(other);
    return *this;
}

void KelJavaBox::copySettings(const KelJavaBox& other)
{
    fJavaClassName = other.fJavaClassName;
    justification = other.justification;
    layoutStyle = other.layoutStyle;
    retainSpaceOnHide = other.retainSpaceOnHide;
    useCurrentSize = other.useCurrentSize;
    setInteractorName(other.getInteractorName());
}

KelJavaBox::~KelJavaBox()
{
    disconnect(true, true);
}

KelTable& KelJavaBox::getProperties(bool full)
{
    KelTable& table = KelBox::getProperties(full);
    if (!full) {
        kelJavaStoreContainerNames(table, kPrettyName, fJavaClassName, static_cast<short>(layoutStyle));
    }
    kelJavaRemoveKeys(table, kRemovedKeys);
    return table;
}

void KelJavaBox::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelBox::setProperties(local, parent, full);
    if (full)
        return;
    setInteractorName(KelAtom(local.getOrDefault(kelJavaInteractorName, KelData(kPrettyName))));
    fConfiguredName = getInteractorName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaBox, KelBox, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaBox)
