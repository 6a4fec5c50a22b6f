// The Java type-in: its object, which carries the edited text, and its
// view, the edit control stored as a Java text field or text area. Whether
// it is one or the other follows "Multi-Line" alone, so that the stored
// class always agrees with the stored setting.
#include <jstrtype.hpp>
#include <jstrtypv.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <enumvalue.hpp>
#include <table.hpp>

namespace {

// Stores an edit control as one of two Java classes and carries its text in a small object. The
// multi-line key of the table decides the class, the scroll bars and which keys remain. Writing
// starts from the base's table, drops the common keys, then branches on that setting and updates
// fJavaClassName to match. Reading changes the caller's local table around the base's call, adding
// the scroll bars before it and removing keys after it.
const KelAtom kSelectOnFocus("Select On Focus");
// The stored view kind of an editor.
constexpr int kEditorViewType = 2;
// A text area scrolls vertically whatever its description says.
const KelData kVerticalScrollbars(KelEnum(kelJavaKelScrollBarStyle, kelVerticalScrollBar));

const KelAtom* const kRemovedKeys[] = {
    &kelJavaCaption,             &kelJavaAccelerator,         &kelJavaHelpContextString,   &kelJavaHelpPrompt,
    &kelJavaToolTipText,         &kelJavaBorder,              &kelJavaWindowEdge,          &kelJavaClientEdge,
    &kelJavaMarginInternal,      &kelJavaResizeHorizontal,    &kelJavaResizeVertical,      &kelJavaSelectionIsVisible,
    &kSelectOnFocus,             &kelJavaUsesDefaultKey,
};
// Keys that a text area lacks; the list below is the counterpart for a text field, and
// getProperties applies one of the two.
const KelAtom* const kAreaRemovedKeys[] = { &kelJavaUsesPasswordStyle, &kelJavaSizeToText };
const KelAtom* const kFieldRemovedKeys[] = { &kelJavaUseProportionalFont, &kelJavaUsesDefaultKey,
                                             &kelJavaDesiredLines };

// A missing key means a single line, which matters because values equal to their defaults may be
// left out of a table.
bool isMultiLine(const KelTable& table)
{
    return static_cast<bool>(table.getOrDefault(kelJavaMultiLine, KelData(false)));
}

} // namespace

// --- KelJavaStringType

KelJavaStringType::KelJavaStringType(const KelJavaStringType& other) : KelJavaObject(other), fText(other.fText) { }

KelJavaStringType::~KelJavaStringType()
{
    disconnect(true, true);
}

KelJavaStringType& KelJavaStringType::operator=(const KelJavaStringType& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    fText = other.fText;
    return *this;
}

KEL_FNOFT_H(KelJavaStringType)
KEL_FNOFT_T(KelJavaStringType)
KEL_FNOFT_ET(KelJavaStringType)
KEL_FNOPT_H(KelJavaStringType, KelJavaObject, 0)
KEL_FNOPT_T(KelJavaStringType)
KEL_FIOFT_H(KelJavaStringType)
KEL_FIOFT_V(KelJavaStringType, KelString, 0)
KEL_FIOFT_T(KelJavaStringType)
KEL_FIOFT_E(KelJavaStringType, fText)
KEL_FIOFT_ET(KelJavaStringType)
KEL_FIOPT_H(KelJavaStringType, KelJavaObject, 1)
KEL_FIOPT_E(KelJavaStringType, 0, 0)
KEL_FIOPT_T(KelJavaStringType)
KEL_CTC(KelJavaStringType, 0, JAVABLD)
KEL_CREATE(KelJavaStringType)
KEL_GET_MO(KelJavaStringType)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaStringType)

// --- KelJavaStringTypeView

KelJavaStringTypeView::KelJavaStringTypeView() : fJavaClassName(kelJavaKelTextField)
{
    setInteractorName(kelJavaJavaTypeIn);
    fStyleName = kelJavaSameAsParent;
    setDataType(kelJavaKelString);
    setCharacterStyle(kelAllCharacters);
    // The three numbers are read back by copySettings as lines(0), lines(1) and lines(2), in this
    // order.
    setLines(1, 4, 100);
}

KelJavaStringTypeView::KelJavaStringTypeView(const KelJavaStringTypeView& other) : KelStringType(other)
{
    copySettings(other);
}

KelJavaStringTypeView& KelJavaStringTypeView::operator=(const KelJavaStringTypeView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelStringType::operator=(other);
    copySettings(other);
    setFieldName(other.getFieldName());
    return *this;
}

KelJavaStringTypeView::~KelJavaStringTypeView()
{
    disconnect(true, true);
}

// Shared by the copy constructor and the assignment operator, after the base's own copy. A new
// setting of this view belongs here, so that both ways of copying carry it.
void KelJavaStringTypeView::copySettings(const KelJavaStringTypeView& other)
{
    fJavaClassName = other.fJavaClassName;
    fUseProportionalFont = other.fUseProportionalFont;
    setInteractorName(other.getInteractorName());
    fStyleName = other.fStyleName;
    setDataType(other.getDataType());
    setCharacterStyle(other.getCharacterStyle());
    setLines(other.lines(0), other.lines(1), other.lines(2));
}

KelTable& KelJavaStringTypeView::getProperties(bool full)
{
    KelTable& table = KelStringType::getProperties(full);
    // Also drops the default key setting, which the multi-line branch below writes again from the
    // view's state.
    kelJavaRemoveKeys(table, kRemovedKeys);
    // Read from the base's finished table, so the choice of class rests on what is being stored.
    const bool multiLine = isMultiLine(table);
    if (full) {
        table.delIfExists(kelJavaScrollbars);
    } else {
        // An empty name is repaired in the view itself, so the name stored a few lines below is
        // not empty.
        if (*getInteractorName().str() == '\0')
            setInteractorName(kelJavaJavaTypeIn);
        table.set(kelJavaDataType, KelData(getDataType()));
        table.set(kelJavaFieldName, KelData(getFieldName()));
        table.set(kelJavaKelViewType, KelData(KelEnum(kelJavaKelViewType, kEditorViewType)));
        table.set(kelJavaInteractorName, KelData(getInteractorName()));
        // Replaces whatever scroll bar style the base wrote, for a text area alone.
        if (multiLine)
            table.set(kelJavaScrollbars, kVerticalScrollbars);
    }
    if (multiLine) {
        // Updated for both values of full, so even a full call leaves the field in step with the
        // multi-line setting.
        fJavaClassName = kelJavaKelTextArea;
        kelJavaRemoveKeys(table, kAreaRemovedKeys);
        table.setOrDefault(kelJavaUseProportionalFont, KelData(fUseProportionalFont), KelData(true), full);
        table.setOrDefault(kelJavaUsesDefaultKey, KelData(usesDefaultKey()), KelData(true), full);
    } else {
        fJavaClassName = kelJavaKelTextField;
        kelJavaRemoveKeys(table, kFieldRemovedKeys);
    }
    // Has to follow the branch above, which settles the class name.
    if (!full)
        table.set(kelJavaJavaClassName, KelData(fJavaClassName));
    table.delIfExists(kelJavaDoWordWrap);
    return table;
}

void KelJavaStringTypeView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    // Kept in a local, so that the steps before and after the base's call take the same branch.
    const bool multiLine = isMultiLine(local);
    // Must come before the base's call, so that the base reads vertical scroll bars in place of
    // the described ones.
    if (multiLine)
        local.set(kelJavaScrollbars, kVerticalScrollbars);
    KelStringType::setProperties(local, parent, full);
    if (!full) {
        setInteractorName(kelJavaJavaTypeIn);
        fConfiguredName = getInteractorName();
    }
    // A single-line field skips this, so its proportional font and default key settings keep their
    // earlier values.
    if (multiLine) {
        fUseProportionalFont = static_cast<bool>(local.getOrDefault(kelJavaUseProportionalFont, KelData(true)));
        usesDefaultKey(static_cast<bool>(local.getOrDefault(kelJavaUsesDefaultKey, KelData(true))));
        // Takes the added key out again, along with any scroll bar setting the description had.
        local.delIfExists(kelJavaScrollbars);
    }
    // Done after the base has had its chance to read the key; the caller gets the table back
    // without it.
    local.delIfExists(kelJavaDoWordWrap);
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaStringTypeView, KelStringType, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaStringTypeView)
