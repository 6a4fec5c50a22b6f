// The Java label: the text view stored as a decoration under the Java
// label's names, its caption written even when it is the default title, so
// that the generated label always has a text.
#include <jlabelvw.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <enumvalue.hpp>
#include <kelconst.hpp>
#include <table.hpp>

namespace {

const KelAtom kRunTimeClass("KelLabel");
const KelString kDefaultTitle(KEL_DEFAULT_TITLE);
// The text view's value for text centred in its box.
constexpr int kCentred = 1;
// The stored view kind of a decoration.
constexpr int kDecorationViewType = 1;

const KelAtom* const kRemovedKeys[] = {
    &kelJavaBackground,          &kelJavaMarginInternal,      &kelJavaDesiredLines,        &kelJavaResizeHorizontal,
    &kelJavaResizeVertical,      &kelJavaSelectionIsVisible,  &kelJavaCaptionIsVisible,
};

} // namespace

KelJavaLabelView::KelJavaLabelView() : fJavaClassName(kRunTimeClass)
{
    setInteractorName(kelJavaJavaLabel);
    fMinChars = 20;
    fDesiredChars = 20;
    fMaxChars = 100;
    fJustification = kCentred;
    fSizeToText = false;
    fProcessPrefix = true;
    fStyleName = kelJavaSameAsParent;
    setTitle(kDefaultTitle);
}

// The base copies the sizes, the justification, the prefix setting, the
// style, the caption and the interactor name.
KelJavaLabelView::KelJavaLabelView(const KelJavaLabelView& other)
    : KelTextView(other), fJavaClassName(kRunTimeClass)
{
}

KelJavaLabelView& KelJavaLabelView::operator=(const KelJavaLabelView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelTextView::operator=(other);
    fJavaClassName = other.fJavaClassName;
    return *this;
}

KelJavaLabelView::~KelJavaLabelView()
{
    disconnect(true, true);
}

KelString KelJavaLabelView::getPrettyName()
{
    return KelTextView::getPrettyName();
}

KelTable& KelJavaLabelView::getProperties(bool full)
{
    KelTable& table = KelTextView::getProperties(full);
    if (!full) {
        if (*getInteractorName().str() == '\0') {
            setInteractorName(kelJavaJavaLabel);
            table.set(kelJavaInteractorName, KelData(kelJavaJavaLabel));
        }
        table.set(kelJavaKelViewType, KelData(KelEnum(kelJavaKelViewType, kDecorationViewType)));
        table.set(kelJavaJavaClassName, KelData(fJavaClassName));
        table.delIfExists(kelJavaDataType);
    }
    table.setOrDefault(kelJavaCaption, KelData(getTitle()), KelData(kDefaultTitle), true);
    kelJavaRemoveKeys(table, kRemovedKeys);
    return table;
}

void KelJavaLabelView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelTextView::setProperties(local, parent, full);
    if (!full)
        fConfiguredName = getInteractorName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaLabelView, KelTextView, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaLabelView)
