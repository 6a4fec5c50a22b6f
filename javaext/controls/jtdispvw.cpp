// The view of the Java text display: the text editor view titled with the
// field it shows, stored under the Java text display's names. Its object
// is made in jtxtdisp.cpp.
#include <jtdispvw.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

const KelAtom kPrettyName("Java Output Only");

const KelAtom* const kRemovedKeys[] = {
    &kelJavaAccelerator,         &kelJavaHelpContextString,   &kelJavaHelpPrompt,          &kelJavaMarginInternal,
    &kelJavaResizeHorizontal,    &kelJavaResizeVertical,      &kelJavaSelectionIsVisible,  &kelJavaToolTipText,
    &kelJavaTabOrder,            &kelJavaBackground,
};

} // namespace

KelJavaTextDisplayView::KelJavaTextDisplayView() : fJavaClassName(kelJavaKelLabel)
{
    setInteractorName(kPrettyName);
}

KelJavaTextDisplayView::KelJavaTextDisplayView(const KelJavaTextDisplayView& other)
    : KelTextEditorView(other), fJavaClassName(other.fJavaClassName)
{
    setInteractorName(other.getInteractorName());
}

KelJavaTextDisplayView& KelJavaTextDisplayView::operator=(const KelJavaTextDisplayView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelTextEditorView::operator=(other);
    fJavaClassName = other.fJavaClassName;
    return *this;
}

KelJavaTextDisplayView::~KelJavaTextDisplayView()
{
    disconnect(true, true);
}

KelString KelJavaTextDisplayView::getPrettyName()
{
    return KelTextEditorView::getPrettyName();
}

// The stored form keeps the caption: the generated label starts with it.
KelTable& KelJavaTextDisplayView::getProperties(bool full)
{
    KelTable& table = KelTextEditorView::getProperties(full);
    if (full) {
        table.delIfExists(kelJavaCaption);
    } else {
        table.set(kelJavaInteractorName, KelData(kPrettyName));
        table.set(kelJavaJavaClassName, KelData(fJavaClassName));
    }
    kelJavaRemoveKeys(table, kRemovedKeys);
    return table;
}

void KelJavaTextDisplayView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelTextEditorView::setProperties(local, parent, full);
    setTitle(KelString(getFieldName().str()));
    if (full)
        return;
    setInteractorName(kPrettyName);
    fConfiguredName = getInteractorName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaTextDisplayView, KelTextEditorView, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaTextDisplayView)
