// The Java button: its object, which carries the signal of a press, and its
// view, the function button stored under the Java button's names, whose
// dialog role binds it to the shell's OK or Cancel function.
#include <jbutton.hpp>
#include <jbuttonv.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <enumvalue.hpp>
#include <table.hpp>

namespace {

const KelAtom kOkView("okView");
const KelAtom kCancelView("cancelView");

// The keys of the function button that a Java button does not have.
const KelAtom* const kRemovedKeys[] = {
    &kelJavaAccelerator,     &kelJavaHelpContextString, &kelJavaHelpPrompt,       &kelJavaMarginInternal,
    &kelJavaToolTipText,     &kelJavaResizeHorizontal,  &kelJavaResizeVertical,   &kelJavaSelectionIsVisible,
    &kelJavaBorder,          &kelJavaClientEdge,        &kelJavaUseWaitCursorOnExecution,
    &kelJavaWindowEdge,
};

// The view type of a control ("KelViewType").
constexpr long kControlViewType = 2;

} // namespace

// --- KelJavaButton

KelJavaButton::KelJavaButton(const KelJavaButton& other) : KelJavaObject(other), fPressed(other.fPressed) { }

KelJavaButton::~KelJavaButton()
{
    disconnect(true, true);
}

KelJavaButton& KelJavaButton::operator=(const KelJavaButton& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    fPressed = other.fPressed;
    return *this;
}

KEL_FNOFT_H(KelJavaButton)
KEL_FNOFT_T(KelJavaButton)
KEL_FNOFT_ET(KelJavaButton)
KEL_FNOPT_H(KelJavaButton, KelJavaObject, 0)
KEL_FNOPT_T(KelJavaButton)
KEL_FIOFT_H(KelJavaButton)
KEL_FIOFT_V(KelJavaButton, KelSignal, 0)
KEL_FIOFT_T(KelJavaButton)
KEL_FIOFT_E(KelJavaButton, fPressed)
KEL_FIOFT_ET(KelJavaButton)
KEL_FIOPT_H(KelJavaButton, KelJavaObject, 1)
KEL_FIOPT_E(KelJavaButton, 0, 0)
KEL_FIOPT_T(KelJavaButton)
KEL_CTC(KelJavaButton, 0, JAVABLD)
KEL_CREATE(KelJavaButton)
KEL_GET_MO(KelJavaButton)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaButton)

// --- KelJavaButtonView

KelJavaButtonView::KelJavaButtonView() : fJavaClassName(kelJavaKelButton)
{
    setInteractorName(kelJavaJavaButton);
    connect(kelJavaJavaButton);
}

KelJavaButtonView::KelJavaButtonView(const KelJavaButtonView& other)
    : KelFunctionButton(other), fJavaClassName(other.fJavaClassName), fOkCancel(other.fOkCancel)
{
    connect(kelJavaJavaButton);
}

KelJavaButtonView& KelJavaButtonView::operator=(const KelJavaButtonView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelFunctionButton::operator=(other);
    fJavaClassName = other.fJavaClassName;
    fOkCancel = other.fOkCancel;
    return *this;
}

KelJavaButtonView::~KelJavaButtonView()
{
    disconnect(true, true);
}

KelString KelJavaButtonView::getPrettyName()
{
    setEnvObjectId(-1);
    const short role = fOkCancel;
    if (role == kCancel || role == kOK) {
        setFieldName(role == kOK ? kOkView : kCancelView);
        setEnvObjectId(0);
    }
    return KelFunctionButton::getPrettyName();
}

KelTable& KelJavaButtonView::getProperties(bool full)
{
    const short role = fOkCancel;
    KelTable* table = nullptr;
    if (role == kNeither) {
        table = &KelFunctionButton::getProperties(full);
    } else {
        // A dialog button is bound by its role, not by a function binding.
        table = &KelButtonView::getProperties(full);
        if (!full)
            table->set(kelJavaKelViewType, KelData(KelEnum(kelJavaKelViewType, kControlViewType)));
        if (getTabOrder() == -1)
            setTabOrder(role == kOK ? 0 : 1);
        table->set(kelJavaTabOrder, KelData(getTabOrder()));
    }
    if (!full) {
        table->set(kelJavaInteractorName, KelData(kelJavaJavaButton));
        table->set(kelJavaJavaClassName, KelData(fJavaClassName));
        table->set(kelJavaOKCancelNeither, KelData(role));
    }
    kelJavaRemoveKeys(*table, kRemovedKeys);
    return *table;
}

void KelJavaButtonView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelFunctionButton::setProperties(local, parent, full);
    if (full)
        return;
    setInteractorName(kelJavaJavaButton);
    fConfiguredName = getInteractorName();
    fOkCancel = static_cast<short>(local.getOrDefault(kelJavaOKCancelNeither, KelData(kNeither)));
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaButtonView, KelFunctionButton, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaButtonView)
