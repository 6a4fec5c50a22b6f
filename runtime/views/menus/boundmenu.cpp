// The bound menu entries: commands that run their binding, checks that
// stand for a number, and radio entries that stand for one of its values.
#include <boundmenu.hpp>

#include <valbuttn.hpp>
#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <cursor.hpp>
#include <edit.hpp>
#include <enumvalue.hpp>
#include <kelconst.hpp>
#include <kelenum.hpp>
#include <kelvaluenames.hpp>
#include <metaobj.hpp>
#include <shell.hpp>
#include <table.hpp>
#include <view.hpp>

namespace {

const KelAtom kButtonName("Menu Button");
const KelAtom kButtonViewName("Menu Function View");
const KelAtom kObjectButtonName("Menu Object Button");
const KelAtom kObjectButtonViewName("Menu Object Button View");
const KelAtom kCheckName("Menu Check");
const KelAtom kCheckViewName("Menu Check View");
const KelAtom kValueName("Menu Radio");
const KelAtom kValueViewName("Menu Radio View");
const KelAtom kWaitCursor("Use Wait Cursor On Execution");
const KelAtom kWaitCursorOld("Use Wait Cursor on Execution");
const KelAtom kAlternateCaption("Caption (Alternate)");
const KelAtom kAlternateCaptionOld("Alternate Title");
const KelAtom kUseAlternateCaption("Use Alternate Caption");
const KelAtom kUseAlternateTitle("Use Alternate Title");
const KelAtom kValue("Value");
const KelAtom kEnumTagPrettyName("Enum Tag Pretty Name");
const KelAtom kMenuOnlyKeys[] = { KelAtom("Tab Order"), KelAtom("Help Context String"), KelAtom("Tool Tip Text") };

void dropViewOnlyKeys(KelTable& table, bool edit)
{
    if (!edit)
        return;
    for (const KelAtom& key : kMenuOnlyKeys)
        table.delIfExists(key);
}

double numberOf(const KelData& value)
{
    if (value.getType() == kelEnumType)
        return static_cast<double>(static_cast<KelEnum>(value).value());
    return value.isPrimitiveType() ? static_cast<double>(value) : 0.0;
}

// The wait cursor for a scope; the previous one comes back at its end, also
// when the binding run inside throws.
class WaitCursorScope {
public:
    explicit WaitCursorScope(bool on)
    {
        if (!on)
            return;
        fPrevious = KelRef<KelCursor>(KelView::getCursor());
        KelView::setCursor(KelRef<KelCursor>(KelCursor::getResource(KEL_WAIT)));
        fShown = true;
    }
    ~WaitCursorScope()
    {
        if (fShown)
            KelView::setCursor(fPrevious);
    }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    KelRef<KelCursor> fPrevious;
    bool fShown { false };
};

} // namespace

// ==== the command entry

KelMenuButton::KelMenuButton()
{
    setEditorView(true);
    setInteractorName(kButtonName);
    setViewName(kButtonViewName);
}

KelMenuButton::KelMenuButton(const KelMenuButton& other)
    : KelMenuItem(other), KelBridge(other), fUseWaitCursor(other.fUseWaitCursor), fPressed(other.fPressed)
{
}

KelMenuButton& KelMenuButton::operator=(const KelMenuButton& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelMenuItem::operator=(other);
    KelBridge::operator=(other);
    fUseWaitCursor = other.fUseWaitCursor;
    fPressed = other.fPressed;
    return *this;
}

KelMenuButton::~KelMenuButton() = default;

void KelMenuButton::unmapParent()
{
    KelMenuItem::unmapParent();
    if (KelEditor* editor = getEditor(); editor && !ownsEditor()) {
        editor->viewGone(this);
        setEditor(nullptr);
    }
}

KelTable& KelMenuButton::getProperties(bool edit)
{
    KelTable& table = KelMenuItem::getProperties(edit);
    getBridgeProperties(table, edit);
    table.setOrDefault(kWaitCursor, KelData(fUseWaitCursor), KelData(true), edit);
    dropViewOnlyKeys(table, edit);
    return table;
}

void KelMenuButton::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    KelMenuItem::setProperties(instance, local, edit);
    setBridgeProperties(instance, local, edit);
    fUseWaitCursor = static_cast<bool>(KelView::propertyNameChanged(kWaitCursorOld, kWaitCursor, instance, KelData(true)));
}

void KelMenuButton::menuSelected(unsigned int)
{
    WaitCursorScope wait(fUseWaitCursor);
    const KelData pressed(!fPressed);
    receiveFromEditor(pressed);
    sendToEditor(pressed, false);
}

KelData KelMenuButton::getData()
{
    return KelData(fPressed);
}

void KelMenuButton::receiveFromEditor(const KelData& value)
{
    if (value.getType() == kelBooleanType)
        fPressed = static_cast<bool>(value);
}

// ==== the command entry bound through a function binding

KelMenuObjectButton::KelMenuObjectButton()
{
    setInteractorName(kObjectButtonName);
    setViewName(kObjectButtonViewName);
}

KelMenuObjectButton::KelMenuObjectButton(const KelMenuObjectButton& other)
    : KelMenuButton(other), fFunctionEdit(other.fFunctionEdit)
{
}

KelMenuObjectButton& KelMenuObjectButton::operator=(const KelMenuObjectButton& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelMenuButton::operator=(other);
    fFunctionEdit = other.fFunctionEdit;
    return *this;
}

KelMenuObjectButton::~KelMenuObjectButton() = default;

KelTable& KelMenuObjectButton::getProperties(bool edit)
{
    KelTable& table = KelMenuButton::getProperties(edit);
    if (edit)
        fFunctionEdit.editArgType(getDataType());
    fFunctionEdit.getProperties(table, edit);
    return table;
}

void KelMenuObjectButton::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    KelMenuButton::setProperties(instance, local, edit);
    fFunctionEdit.setProperties(instance, local, edit);
}

void KelMenuObjectButton::menuSelected(unsigned int)
{
    WaitCursorScope wait(fUseWaitCursor);
    fPressed = !fPressed;
    fFunctionEdit.activate(this);
}

KelEditor* KelMenuObjectButton::makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className,
                                           long index)
{
    KelEditor* editor = KelBridge::makeEditor(accelerators, object, className, index);
    KelObject* edited = editor ? static_cast<KelObject*>(editor->getParentObject()) : nullptr;
    fFunctionEdit.init(edited, getFieldName(), className, getPath(), false);
    return editor;
}

KelData KelMenuObjectButton::getData()
{
    return KelData(KelAtom());
}

// ==== the check entry

KelMenuCheck::KelMenuCheck()
{
    setEditorView(true);
    setInteractorName(kCheckName);
    setViewName(kCheckViewName);
    setMarked(false);
}

KelMenuCheck::KelMenuCheck(const KelMenuCheck& other)
    : KelMenuItem(other), KelBridge(other), fAlternateCaption(other.fAlternateCaption),
      fUseAlternateCaption(other.fUseAlternateCaption)
{
}

KelMenuCheck& KelMenuCheck::operator=(const KelMenuCheck& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelMenuItem::operator=(other);
    KelBridge::operator=(other);
    fAlternateCaption = other.fAlternateCaption;
    fUseAlternateCaption = other.fUseAlternateCaption;
    return *this;
}

KelMenuCheck::~KelMenuCheck() = default;

KelTable& KelMenuCheck::getProperties(bool edit)
{
    KelTable& table = KelMenuItem::getProperties(edit);
    getBridgeProperties(table, edit);
    table.setOrDefault(kAlternateCaption, KelData(fAlternateCaption), KelData(KelString()), edit);
    table.setOrDefault(kUseAlternateTitle, KelData(fUseAlternateCaption), KelData(false), edit);
    dropViewOnlyKeys(table, edit);
    return table;
}

void KelMenuCheck::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    KelMenuItem::setProperties(instance, local, edit);
    setBridgeProperties(instance, local, edit);
    fAlternateCaption = KelString(
        KelView::propertyNameChanged(kAlternateCaptionOld, kAlternateCaption, instance, KelData(KelString())));
    fUseAlternateCaption = static_cast<bool>(
        KelView::propertyNameChanged(kUseAlternateTitle, kUseAlternateCaption, instance, KelData(false)));
}

void KelMenuCheck::menuSelected(unsigned int)
{
    const bool on = !static_cast<bool>(getData());
    fValue = on ? 1.0 : 0.0;
    updateCheck(KelData(on));
}

KelNum<double> KelMenuCheck::getValue()
{
    return fValue;
}

void KelMenuCheck::setValue(KelNum<double> val)
{
    fValue = static_cast<double>(val);
    updateCheck(KelData(static_cast<double>(val) != 0.0));
}

void KelMenuCheck::updateCheck(const KelData& data)
{
    const bool on = static_cast<bool>(data);
    setMarked(on);
    if (!fUseAlternateCaption) {
        checkMenu(on);
        return;
    }
    // The text says it instead of a mark.
    setMarked(false);
    setTitle(on ? KelAtom(getTitle()) : KelAtom(fAlternateCaption));
    setMarked(on);
}

KelData KelMenuCheck::getData()
{
    return KelData(isMarked());
}

// ==== the radio entry

KelMenuValue::KelMenuValue()
{
    setInteractorName(kValueName);
    setViewName(kValueViewName);
}

KelMenuValue::KelMenuValue(const KelMenuValue& other)
    : KelMenuCheck(other), fChoiceValue(other.fChoiceValue), fTagName(other.fTagName),
      fTagPrettyName(other.fTagPrettyName)
{
    fValue = static_cast<double>(other.fValue);
}

KelMenuValue& KelMenuValue::operator=(const KelMenuValue& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelMenuCheck::operator=(other);
    fChoiceValue = other.fChoiceValue;
    fTagName = other.fTagName;
    fTagPrettyName = other.fTagPrettyName;
    fValue = static_cast<double>(other.fValue);
    return *this;
}

KelMenuValue::~KelMenuValue() = default;

KelTable& KelMenuValue::getProperties(bool edit)
{
    KelTable& table = KelMenuCheck::getProperties(edit);
    if (KelMetaObject* meta = KelEnumeration::getEnumerationMO(getDataType())) {
        kelWriteEnumTagProperties(meta, table, fTagName, fTagPrettyName, fChoiceValue, edit);
        return table;
    }
    table.setOrDefault(kValue, fChoiceValue, KelData(), edit);
    return table;
}

void KelMenuValue::setProperties(KelTable& instance, KelTable& local, bool edit)
{
    KelMenuCheck::setProperties(instance, local, edit);
    fChoiceValue = instance.getOrDefault(kValue, KelData());
    if (KelMetaObject* meta = KelEnumeration::getEnumerationMO(getDataType())) {
        KelAtom before = fTagPrettyName;
        if (before == KEL_NIL_ATOM)
            instance.getOrDefault(kEnumTagPrettyName, KelData(KelAtom())).getAtom(before);
        kelReadEnumTagProperties(meta, instance, fTagName, fTagPrettyName, fChoiceValue, edit);
        // A caption that followed the tag's display name keeps following it;
        // one the description changed stays.
        const KelString title = getTitle();
        const KelString next(fTagPrettyName);
        if ((before == KEL_NIL_ATOM || title == KelString(before)) && title != next)
            KelInteractor::setTitle(next);
    } else {
        const KelType type = kelNumericKelTypeFromName(getDataType());
        if (type != kelVoidType && fChoiceValue.getType() != type && fChoiceValue.isDataValid())
            fChoiceValue = fChoiceValue.transformToType(type);
    }
    fValue = numberOf(fChoiceValue);
}

void KelMenuValue::menuSelected(unsigned int)
{
    fValue.fireProbes();
    updateCheck(KelData(true));
}

void KelMenuValue::setValue(KelNum<double> val)
{
    updateCheck(KelData(numberOf(fChoiceValue) == static_cast<double>(val)));
}

KelData KelMenuValue::getData()
{
    return KelData();
}

// ==== class glue

KEL_GLUE_WITHOUT_MEMBERS(KelMenuButton, KelMenuItem, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelMenuObjectButton, KelMenuButton, KEL_VIEWS)

KEL_FNOFT_H(KelMenuCheck)
KEL_FNOFT_V(KelMenuCheck, KelNum<double>, (), 0)
KEL_FNOFT_V(KelMenuCheck, void, (KelNum<double>), 1)
KEL_FNOFT_T(KelMenuCheck)
KEL_FNOFT_E(KelMenuCheck, getValue, kelAdapter)
KEL_FNOFT_E(KelMenuCheck, setValue, kelAdapter)
KEL_FNOFT_ET(KelMenuCheck)
KEL_FNOPT_H(KelMenuCheck, KelMenuItem, 2)
KEL_FNOPT_E(KelMenuCheck, 0)
KEL_FNOPT_E(KelMenuCheck, 1)
KEL_FNOPT_T(KelMenuCheck)
KEL_FIOFT_H(KelMenuCheck)
KEL_FIOFT_V(KelMenuCheck, KelNum<double>, 0)
KEL_FIOFT_T(KelMenuCheck)
KEL_FIOFT_E(KelMenuCheck, fValue)
KEL_FIOFT_ET(KelMenuCheck)
KEL_FIOPT_H(KelMenuCheck, KelMenuItem, 1)
KEL_FIOPT_E(KelMenuCheck, 0, 0)
KEL_FIOPT_T(KelMenuCheck)
KEL_CTC(KelMenuCheck, 0, KEL_VIEWS)
KEL_CREATE(KelMenuCheck)
KEL_GET_MO(KelMenuCheck)

KEL_GLUE_WITHOUT_MEMBERS(KelMenuValue, KelMenuCheck, KEL_VIEWS)
