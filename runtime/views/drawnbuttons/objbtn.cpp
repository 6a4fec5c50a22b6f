// The object button: its press through the function binding, the editor
// that gives it its object, and its stored form with the binding's keys.
#include <objbtn.hpp>

#include <shell.hpp>
#include <viewsregister.hpp>

#include <cursor.hpp>
#include <edit.hpp>
#include <kelconst.hpp>
#include <table.hpp>

namespace {

const KelAtom kInteractorName("Object Button");
const char* const kPrettyName = "Picture Button";
constexpr long kObjectButtonClassCode = 15;

} // namespace

// Only the name and the class code are set here; the picture settings, such as a hidden caption,
// come from KelPictureButton's constructor.
KelObjectButton::KelObjectButton()
{
    setInteractorName(kInteractorName);
    fViewClassCode = kObjectButtonClassCode;
}

KelObjectButton::KelObjectButton(const KelObjectButton& other)
    : KelPictureButton(other), fObjectEdit(other.fObjectEdit)
{
}

// The base part goes first and the binding last. The self-check comes before the compressor, which
// then stays in scope until both parts are assigned.
KelObjectButton& KelObjectButton::operator=(const KelObjectButton& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelPictureButton::operator=(other);
    fObjectEdit = other.fObjectEdit;
    return *this;
}

KelObjectButton::~KelObjectButton() = default;

KelString KelObjectButton::getPrettyName()
{
    return KelString(kPrettyName);
}

// Replaces the base press and does not send the push value to the editor. Mouse tracking and the
// Space key outside toggle mode set fState down before calling this; a call on a raised button
// returns without activating the binding or firing sButtonPushed.
void KelObjectButton::pushButtonPressed()
{
    if (fState != kelPushButtonDown)
        return;
    // fObject is also in the field table below and can change after makeEditor, so the binding is
    // given the current object at each press.
    fObjectEdit.editedObject(fObject);
    KelRef<KelCursor> saved;
    if (fUseWaitCursor) {
        saved = KelRef<KelCursor>(KelView::getCursor());
        KelView::setCursor(KelRef<KelCursor>(KelCursor::getResource(KEL_WAIT)));
    }
    // A pop-up that was chosen from ends the press: the button is drawn up
    // before anyone hears of it.
    if (fObjectEdit.activate(this) && !fToggleMode) {
        // activate stands first in the condition, so it runs in toggle mode too; there only the
        // release is skipped.
        fState = kelPushButtonUp;
        damageButtonPart(false);
    }
    // Fires whatever activate returned.
    sButtonPushed.fireProbes();
    if (fUseWaitCursor)
        KelView::setCursor(saved);
}

// Makes the bridge's editor, then keeps the object and binds fObjectEdit to it. Without an editor,
// init still runs, with a null edited object.
KelEditor* KelObjectButton::makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className,
                                       long index)
{
    KelEditor* editor = KelBridge::makeEditor(accelerators, object, className, index);
    fObject = object;
    fObjectEdit.editedObject(fObject);
    KelObject* edited = editor ? static_cast<KelObject*>(editor->getParentObject()) : nullptr;
    fObjectEdit.init(edited, getFieldName(), className, getPath(), true);
    return editor;
}

// The data value is a constant zero, unlike the base button, which gives its push value here.
KelData KelObjectButton::getData()
{
    return KelData(0L);
}

// The last argument tells the binding whether the edited argument type is the button's own data
// type.
KelTable& KelObjectButton::getProperties(bool sheet)
{
    KelTable& table = KelPictureButton::getProperties(sheet);
    const KelAtom argType = kelGetArgTypeEdited(KelRef<KelView>(this), getDataType(), getFieldName());
    fObjectEdit.getEditProperties(table, argType, sheet, argType == getDataType());
    return table;
}

void KelObjectButton::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelPictureButton::setProperties(instance, local, sheet);
    fObjectEdit.setProperties(instance, local, sheet);
}

KEL_FNOFT_H(KelObjectButton)
KEL_FNOFT_T(KelObjectButton)
KEL_FNOFT_ET(KelObjectButton)
KEL_FNOPT_H(KelObjectButton, KelPictureButton, 0)
KEL_FNOPT_T(KelObjectButton)
KEL_FIOFT_H(KelObjectButton)
KEL_FIOFT_V(KelObjectButton, KelRef<KelObject>, 0)
KEL_FIOFT_T(KelObjectButton)
KEL_FIOFT_E(KelObjectButton, fObject)
KEL_FIOFT_ET(KelObjectButton)
KEL_FIOPT_H(KelObjectButton, KelPictureButton, 1)
KEL_FIOPT_E(KelObjectButton, 0, 0)
KEL_FIOPT_T(KelObjectButton)

KEL_CTC(KelObjectButton, 0, KEL_VIEWS)
KEL_CREATE(KelObjectButton)
KEL_GET_MO(KelObjectButton)
