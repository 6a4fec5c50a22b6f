// The Java spacing: the glue view stored under the Java spacing's names.
#include <jspacevw.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

// Stores a glue view as Java spacing. The base does the reading and writing, and this class then
// sets the Java names and takes five keys out of the written table. Both the names set on reading
// and the names written depend on full being false.
const KelAtom kPrettyName("Java Spacing");
const KelAtom kRunTimeClass("KelGlue");

const KelAtom* const kRemovedKeys[] = {
    &kelJavaMarginInternal,      &kelJavaResizeHorizontal,    &kelJavaResizeVertical,      &kelJavaSelectionIsVisible,
    &kelJavaBackground,
};

} // namespace

KelJavaSpacingView::KelJavaSpacingView() : fJavaClassName(kRunTimeClass)
{
    setInteractorName(kPrettyName);
}

KelJavaSpacingView::KelJavaSpacingView(const KelJavaSpacingView& other)
    : KelGlueView(other), fJavaClassName(other.fJavaClassName)
{
    // Brings over a name that may differ from "Java Spacing", for the source view can have been
    // renamed.
    setInteractorName(other.getInteractorName());
}

KelJavaSpacingView& KelJavaSpacingView::operator=(const KelJavaSpacingView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelGlueView::operator=(other);
    fJavaClassName = other.fJavaClassName;
    setInteractorName(other.getInteractorName());
    return *this;
}

KelJavaSpacingView::~KelJavaSpacingView()
{
    disconnect(true, true);
}

KelString KelJavaSpacingView::getPrettyName()
{
    return KelGlueView::getPrettyName();
}

KelTable& KelJavaSpacingView::getProperties(bool full)
{
    KelTable& table = KelGlueView::getProperties(full);
    if (!full) {
        table.set(kelJavaInteractorName, KelData(kPrettyName));
        table.set(kelJavaJavaClassName, KelData(fJavaClassName));
    }
    // Runs for both values of full and after the base has filled the table; done earlier, the
    // base's keys would still be there.
    kelJavaRemoveKeys(table, kRemovedKeys);
    return table;
}

void KelJavaSpacingView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelGlueView::setProperties(local, parent, full);
    if (full)
        return;
    // Replaces a name the base may have read, then records it in fConfiguredName, so the order of
    // the two lines matters.
    setInteractorName(kPrettyName);
    fConfiguredName = getInteractorName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaSpacingView, KelGlueView, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaSpacingView)
