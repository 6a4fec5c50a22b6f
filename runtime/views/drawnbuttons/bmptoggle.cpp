// The bitmap toggle and the bitmap value: picture buttons whose press sets
// their published value, and whose look follows the value they are given.
#include <bmptoggle.hpp>

#include "glue/viewsatomlist.hpp"

#include <valbuttn.hpp>
#include <viewsregister.hpp>

#include <cursor.hpp>
#include <enumvalue.hpp>
#include <kelconst.hpp>
#include <kelenum.hpp>
#include <kelvaluenames.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <platform/window.hpp>

namespace {

const KelAtom kToggleName("Bitmap Toggle");
const KelAtom kValueName("Bitmap Value");
// The two keys differ only in the case of one letter. Properties are written under the first;
// reading passes both.
const KelAtom kWaitCursorKey("Use Wait Cursor On Execution");
const KelAtom kOldWaitCursorKey("Use Wait Cursor on Execution");
const KelAtom kEnumTagPrettyName("Enum Tag Pretty Name");
const KelAtom kFunctionType("KelFunction");
constexpr long kToggleClassCode = 14;
constexpr long kValueClassCode = 46;
constexpr unsigned short kSpace = 32;

// Enumeration values are tested first and go through KelEnum. A value that is neither an
// enumeration nor primitive counts as 0.
double doubleOf(const KelData& value)
{
    if (value.getType() == kelEnumType)
        return static_cast<double>(static_cast<KelEnum>(value).value());
    return value.isPrimitiveType() ? static_cast<double>(value) : 0.0;
}

// The wait cursor for a scope, the old one back at its end.
class WaitCursor {
public:
    // The old cursor is saved before the new one is set. When off, nothing is saved and the
    // destructor leaves the cursor alone.
    explicit WaitCursor(bool on)
    {
        if (!on)
            return;
        fOld = KelRef<KelCursor>(KelView::getCursor());
        KelView::setCursor(KelRef<KelCursor>(KelCursor::getResource(KEL_WAIT)));
        fShown = true;
    }
    ~WaitCursor()
    {
        if (fShown)
            KelView::setCursor(fOld);
    }
    // A copy would put the old cursor back a second time, so copying is ruled out.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    KelRef<KelCursor> fOld;
    bool fShown { false };
};

} // namespace

// ==== the toggle

KelBitmapToggle::KelBitmapToggle()
{
    // KelBitmapValue's constructor runs after this one and replaces the name and the class code
    // with its own.
    setInteractorName(kToggleName);
    fToggleMode = true;
    fWideBorder = false;
    fViewClassCode = kToggleClassCode;
}

KelBitmapToggle::KelBitmapToggle(const KelBitmapToggle& other) : KelPictureButton(other)
{
}

KelBitmapToggle& KelBitmapToggle::operator=(const KelBitmapToggle& other)
{
    if (&other == this)
        return *this;
    // Lives until the function returns, so the whole assignment falls within its scope.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelPictureButton::operator=(other);
    return *this;
}

KelBitmapToggle::~KelBitmapToggle() = default;

KelString KelBitmapToggle::getPrettyName()
{
    return KelString("Toggle Button");
}

void KelBitmapToggle::pushButtonPressed()
{
    // The press handling flipped the value; the look takes it from here.
    const bool on = fPushValue;
    // The flip is undone so that pushButtonValue makes the change itself. Pressing a released
    // button arrives here with true; the field goes back to false, pushButtonValue takes it to
    // true, and 1.0 is published.
    fPushValue = !on;
    pushButtonValue(on);
    // Declared before the assignment to fValue so that whatever the publishing sets off runs under
    // the wait cursor, which ends with the function.
    WaitCursor wait(fUseWaitCursor);
    fValue = on ? 1.0 : 0.0;
}

void KelBitmapToggle::setValue(KelNum<double> value)
{
    fValue = static_cast<double>(value);
    // The base is named explicitly, so the look changes without passing through pushButtonPressed
    // or publishing from there.
    KelPushButton::receiveFromEditor(KelData(static_cast<double>(fValue)));
}

KelNum<double> KelBitmapToggle::getValue()
{
    return fValue;
}

KelTable& KelBitmapToggle::getProperties(bool sheet)
{
    KelTable& table = KelPictureButton::getProperties(sheet);
    // False is given as the default, the same value setProperties falls back on; the two must
    // agree.
    table.setOrDefault(kWaitCursorKey, KelData(fUseWaitCursor), KelData(false), sheet);
    return table;
}

void KelBitmapToggle::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelPictureButton::setProperties(instance, local, sheet);
    fUseWaitCursor = static_cast<bool>(propertyNameChanged(kOldWaitCursorKey, kWaitCursorKey, instance, KelData(false)));
}

// ==== the value

KelBitmapValue::KelBitmapValue()
{
    setInteractorName(kValueName);
    // These settings follow the toggle's constructor, so the toggle mode it set still holds and
    // only the name and class code are replaced.
    fStayDown = true;
    fViewClassCode = kValueClassCode;
}

KelBitmapValue::KelBitmapValue(const KelBitmapValue& other)
    : KelBitmapToggle(other), fChoiceValue(other.fChoiceValue), fTagName(other.fTagName)
{
}

KelBitmapValue& KelBitmapValue::operator=(const KelBitmapValue& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelBitmapToggle::operator=(other);
    fChoiceValue = other.fChoiceValue;
    fTagName = other.fTagName;
    return *this;
}

KelBitmapValue::~KelBitmapValue() = default;

KelString KelBitmapValue::getPrettyName()
{
    return KelString("Choice Button");
}

// Null when the data type is no enumeration; the property methods use that to choose between a tag
// and a plain value.
KelMetaObject* KelBitmapValue::enumeration() const
{
    return KelEnumeration::getEnumerationMO(getDataType());
}

bool KelBitmapValue::key(KelKeyInfo& info)
{
    // A space typed while fTracking is set goes to the toggle's handling instead. Otherwise it
    // acts as a complete press, and true tells the caller that the key was used.
    if (info.fMessage == WM_CHAR && info.fKey == kSpace && !fTracking) {
        pushButtonPressed();
        damageButtonPart(false);
        return true;
    }
    return KelBitmapToggle::key(info);
}

void KelBitmapValue::pushButtonPressed()
{
    // Publishes the choice rather than 0 or 1, so pressing a button that is already down publishes
    // the same value again.
    fValue = doubleOf(fChoiceValue);
    // Alone, the button has no group to turn it off again.
    if (getParentContainer())
        KelPushButton::receiveFromEditor(KelData(true));
}

void KelBitmapValue::setValue(KelNum<double> value)
{
    // Only the look changes; fValue is not stored. With a choice of 3, receiving 3 puts the button
    // down and receiving 2 releases it, which is how buttons sharing a value exclude each other.
    KelPushButton::receiveFromEditor(KelData(doubleOf(fChoiceValue) == static_cast<double>(value)));
}

KelTable& KelBitmapValue::getProperties(bool sheet)
{
    // Skips the toggle's version, so the wait cursor setting is not listed. setProperties skips it
    // too, and the pair must stay alike.
    KelTable& table = KelPictureButton::getProperties(sheet);
    if (KelMetaObject* meta = enumeration()) {
        kelWriteEnumTagProperties(meta, table, fTagName, fTagPrettyName, fChoiceValue, sheet);
        return table;
    }
    // The default takes the choice's own type, so that the choice is compared with an empty value
    // of that type and not with a void one.
    KelData empty;
    if (fChoiceValue.getType() != kelVoidType)
        empty.setType(fChoiceValue.getType());
    table.setOrDefault(kelAtomValue, fChoiceValue, empty, sheet);
    return table;
}

void KelBitmapValue::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelPictureButton::setProperties(instance, local, sheet);
    // Read before the branches below, since both work on the choice already in the field.
    fChoiceValue = instance.getOrDefault(kelAtomValue, KelData());
    if (KelMetaObject* meta = enumeration()) {
        // The old display name must be kept before kelReadEnumTagProperties runs, because that
        // call can replace it. If the field is still empty, the name stored in the table is used.
        KelAtom before = fTagPrettyName;
        if (before == KEL_NIL_ATOM)
            instance.getOrDefault(kEnumTagPrettyName, KelData(KelAtom())).getAtom(before);
        kelReadEnumTagProperties(meta, instance, fTagName, fTagPrettyName, fChoiceValue, sheet);
        // A caption that followed the member's display name keeps
        // following it; one the user typed stays.
        const KelString title = getTitle();
        const KelString next(fTagPrettyName);
        // If the member's name goes from Red to Crimson, a caption of Red becomes Crimson while a
        // caption of Stop stays. With no earlier name known the caption is replaced.
        if ((before == KEL_NIL_ATOM || title == KelString(before)) && title != next) {
            setTitle(next);
            // A new caption can need a different size, so new bounds are asked for only when it
            // changed.
            requestNewBounds(this, false);
        }
    } else if (sheet || fChoiceValue.getType() == kelVoidType) {
        // For a function the type comes from the effective type name. The choice is converted only
        // when a numeric type is found, it differs from the present one and the value is valid;
        // otherwise it stays as read.
        KelType type = kelNumericKelTypeFromName(getDataType());
        if (type == kelVoidType && getDataType() == kFunctionType)
            type = kelNumericKelTypeFromName(getEffectiveTypeName());
        if (type != kelVoidType && fChoiceValue.getType() != type && fChoiceValue.isDataValid())
            fChoiceValue = fChoiceValue.transformToType(type);
    }
    // Comes last so that it takes the choice after any tag lookup or conversion.
    fValue = doubleOf(fChoiceValue);
}

// ==== class glue

KEL_FNOFT_H(KelBitmapToggle)
KEL_FNOFT_V(KelBitmapToggle, void, (KelNum<double>), 0)
KEL_FNOFT_V(KelBitmapToggle, KelNum<double>, (), 1)
KEL_FNOFT_T(KelBitmapToggle)
KEL_FNOFT_E(KelBitmapToggle, setValue, kelAdapter)
KEL_FNOFT_E(KelBitmapToggle, getValue, kelAdapter)
KEL_FNOFT_ET(KelBitmapToggle)
KEL_FNOPT_H(KelBitmapToggle, KelPictureButton, 2)
KEL_FNOPT_E(KelBitmapToggle, 0)
KEL_FNOPT_E(KelBitmapToggle, 1)
KEL_FNOPT_T(KelBitmapToggle)
KEL_FIOFT_H(KelBitmapToggle)
KEL_FIOFT_V(KelBitmapToggle, KelNum<double>, 0)
KEL_FIOFT_T(KelBitmapToggle)
KEL_FIOFT_E(KelBitmapToggle, fValue)
KEL_FIOFT_ET(KelBitmapToggle)
KEL_FIOPT_H(KelBitmapToggle, KelPictureButton, 1)
KEL_FIOPT_E(KelBitmapToggle, 0, 0)
KEL_FIOPT_T(KelBitmapToggle)
KEL_CTC(KelBitmapToggle, 0, KEL_VIEWS)
KEL_CREATE(KelBitmapToggle)
KEL_GET_MO(KelBitmapToggle)

KEL_GLUE_WITHOUT_MEMBERS(KelBitmapValue, KelBitmapToggle, KEL_VIEWS)
