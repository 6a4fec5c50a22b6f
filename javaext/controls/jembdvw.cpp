// The Java embedded view: the embedded view stored under the names the Java
// side knows it by, its sheet without the keys a Java embedded view lacks.
#include <jembdvw.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

const KelAtom kPrettyName("Java Embedded View");
const KelAtom kRunTimeClass("KelEmbeddedView");

const KelAtom* const kSheetRemovedKeys[] = {
    &kelJavaAccelerator,             &kelJavaBackground,              &kelJavaBackgroundBitmap,
    &kelJavaBackgroundBitmapLayout,  &kelJavaClientEdge,              &kelJavaDisabledHint,
    &kelJavaGridWidth,               &kelJavaGridHeight,              &kelJavaHandleOwnGeometry,
    &kelJavaHelpContextString,       &kelJavaHelpFile,                &kelJavaHelpPrompt,
    &kelJavaOverlapSharedEdges,      &kelJavaResizeHorizontal,        &kelJavaResizeVertical,
    &kelJavaRegistryName,            &kelJavaRightClickPopupName,     &kelJavaSelectionIsVisible,
    &kelJavaToolTipText,             &kelJavaWindowEdge,              &kelJavaScrollingTimerInterval,
};

} // namespace

KelJavaEmbeddedView::KelJavaEmbeddedView() : fJavaClassName(kRunTimeClass) { }

KelJavaEmbeddedView::KelJavaEmbeddedView(const KelJavaEmbeddedView& other)
    : KelEmbeddedView(other), fJavaClassName(other.fJavaClassName)
{
}

KelJavaEmbeddedView& KelJavaEmbeddedView::operator=(const KelJavaEmbeddedView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelEmbeddedView::operator=(other);
    fJavaClassName = other.fJavaClassName;
    return *this;
}

KelJavaEmbeddedView::~KelJavaEmbeddedView()
{
    disconnect(true, true);
}

KelString KelJavaEmbeddedView::getPrettyName()
{
    return KelEmbeddedView::getPrettyName();
}

KelTable& KelJavaEmbeddedView::getProperties(bool full)
{
    KelTable& table = KelEmbeddedView::getProperties(full);
    if (full) {
        kelJavaRemoveKeys(table, kSheetRemovedKeys);
        return table;
    }
    if (getInteractorName() == KEL_NIL_ATOM)
        setInteractorName(kPrettyName);
    kelJavaStoreContainerNames(table, getInteractorName(), fJavaClassName, static_cast<short>(layoutStyle));
    return table;
}

void KelJavaEmbeddedView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelEmbeddedView::setProperties(local, parent, full);
    if (full)
        return;
    setInteractorName(KelAtom(local.getOrDefault(kelJavaInteractorName, KelData(kPrettyName))));
    fConfiguredName = getInteractorName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaEmbeddedView, KelEmbeddedView, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaEmbeddedView)
