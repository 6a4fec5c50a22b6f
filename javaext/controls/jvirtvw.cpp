// The Java virtual view: the object view stored under the Java virtual
// view's names, without the keys a Java virtual view lacks.
#include <jvirtvw.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

const KelAtom kPrettyName("Java Virtual View");
const KelAtom kRunTimeClass("KelVirtualView");
// Vertical, in the Java side's numbering.
constexpr short kVerticalLayout = 1;

const KelAtom* const kRemovedKeys[] = {
    &kelJavaAccelerator,         &kelJavaBackground,          &kelJavaHandleOwnGeometry,   &kelJavaHelpContextString,
    &kelJavaHelpPrompt,          &kelJavaResizeHorizontal,    &kelJavaResizeVertical,      &kelJavaSelectionIsVisible,
    &kelJavaToolTipText,
};

} // namespace

// The mapper the connection makes, if any, belongs to the view's
// connections and goes with them.
KelJavaVirtualView::KelJavaVirtualView() : fJavaClassName(kRunTimeClass)
{
    static_cast<void>(connect(kPrettyName));
}

KelJavaVirtualView::KelJavaVirtualView(const KelJavaVirtualView& other)
    : KelObjectView(other), fJavaClassName(other.fJavaClassName)
{
    static_cast<void>(connect(kPrettyName));
}

KelJavaVirtualView& KelJavaVirtualView::operator=(const KelJavaVirtualView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelObjectView::operator=(other);
    fJavaClassName = other.fJavaClassName;
    return *this;
}

KelJavaVirtualView::~KelJavaVirtualView()
{
    disconnect(true, true);
}

KelString KelJavaVirtualView::getPrettyName()
{
    return KelObjectView::getPrettyName();
}

KelTable& KelJavaVirtualView::getProperties(bool full)
{
    KelTable& table = KelObjectView::getProperties(full);
    if (!full) {
        kelJavaStoreContainerNames(table, kPrettyName, fJavaClassName, kVerticalLayout);
    }
    kelJavaRemoveKeys(table, kRemovedKeys);
    return table;
}

void KelJavaVirtualView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelObjectView::setProperties(local, parent, full);
    if (full)
        return;
    setInteractorName(kPrettyName);
    fConfiguredName = getInteractorName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaVirtualView, KelObjectView, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaVirtualView)
