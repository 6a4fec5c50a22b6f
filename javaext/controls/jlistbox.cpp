// The Java list box: its object, which carries what the generated applet
// exchanges with the list, and its view, the list box stored under the Java
// list box's names with the settings of a virtual list.
#include <jlistbox.hpp>
#include <jlstboxv.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <kelvaluenames.hpp>
#include <table.hpp>

namespace {

// Carries a list box between its stored description and the generated applet. The object half
// holds five values and publishes them, together with select, through the class tables. The view
// half lets the base list box read or write its table first, then corrects that same table: it
// adds the settings of a virtual list, picks the stored class and takes out keys that do not
// apply. fIsVirtual steers this, and isRestricted forces it to false both on reading and on
// writing, so a list over enumeration tags or numeric data is stored as the plain class.
const KelAtom kPrettyName("Java List Box");
const KelAtom kPlainClass("KelListBox");
const KelAtom kVirtualClass("KelOwnerDrawList");
const KelAtom kUseDefault("Use Default");
const KelAtom kIsVirtual("Is Virtual");
// Older spellings that descriptions still hold.
const KelAtom kIsVirtualOld("Is Virtual?");
const KelAtom kOwnerDrawClassOld("Owner Draw Classs Name");
const KelAtom kOwnerDrawClass("Owner Draw Class Name");
const KelAtom kOwnerDrawPackage("Owner Draw Package Name");
const KelAtom kScrollPageSize("Scroll Page Size");
const KelAtom kScrollStepSize("Scroll Step Size");
const KelAtom kVirtualPageSize("Virtual Page Size");
const KelAtom kRedrawOnSizeUpper("Redraw On Size");
const KelAtom kRowDialogName("Row Dialog Name");

// Pages of fewer rows than this make the Java side fetch too often.
constexpr int kMinVirtualPageSize = 200;

// The keys of the list box that a Java list box does not have.
const KelAtom* const kRemovedKeys[] = {
    &kelJavaAccelerator,
    &kelJavaHelpContextString,
    &kelJavaHelpPrompt,
    &kelJavaMarginInternal,
    &kelJavaResizeHorizontal,
    &kelJavaResizeVertical,
    &kelJavaSelectionIsVisible,
    &kelJavaToolTipText,
    &kelJavaClientEdge,
    &kelJavaWindowEdge,
    &kelJavaBackground,
    &kelJavaBackgroundHeight,
    &kelJavaBorder,
    &kelJavaBorderHeight,
    &kelJavaDeleteValidateFunction,
    &kelJavaDragDropProperties,
    &kelJavaMargin,
    &kelJavaMultiColumn,
    &kelJavaRedrawOnSize,
    &kRedrawOnSizeUpper,
    &kelJavaScrollbars,
    &kelJavaUseHelpContextString,
    &kelJavaElementViewName,
    &kRowDialogName,
    &kelJavaRightClickPopupName,
    &kelJavaCaption,
    &kelJavaCaptionIsVisible,
};

// Taken out when the list is not virtual; a later setProperties then falls back to 200 for the
// virtual page, 1 for the step and 10 for the scroll page.
const KelAtom* const kVirtualSizeKeys[] = { &kVirtualPageSize, &kScrollStepSize, &kScrollPageSize };

// A name read from a table; a nil one stands for the Java side's default.
KelAtom ownerDrawName(const KelData& value)
{
    // A nil value becomes "Use Default", while a name such as "RowPainter" passes through
    // unchanged.
    KelAtom name(value);
    return name == KelAtom() ? kUseDefault : name;
}

} // namespace

// --- KelJavaListBox

KelJavaListBox::KelJavaListBox(const KelJavaListBox& other)
    : KelJavaObject(other), fInvalidate(other.fInvalidate), fRemoveAll(other.fRemoveAll), fRemove(other.fRemove),
      fSelection(other.fSelection), fSuperSelection(other.fSuperSelection)
{
}

KelJavaListBox::~KelJavaListBox()
{
    disconnect(true, true);
}

KelJavaListBox& KelJavaListBox::operator=(const KelJavaListBox& other)
{
    // Lives until the function returns, so it spans the base's assignment and the five field
    // assignments below.
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    fInvalidate = other.fInvalidate;
    fRemoveAll = other.fRemoveAll;
    fRemove = other.fRemove;
    fSelection = other.fSelection;
    fSuperSelection = other.fSuperSelection;
    return *this;
}

// Has no effect of its own; it exists as the one entry of the function table below, with the
// signature void (long, bool, int).
void KelJavaListBox::select(long, bool, int) { }

// The slot numbers tie types to fields by position: 0 and 1 are the references fInvalidate and
// fRemoveAll, 2 to 4 the long numbers fRemove, fSelection and fSuperSelection. A new field needs a
// type line, an entry line and a property line at the same position, and the count of 5 raised.
KEL_FNOFT_H(KelJavaListBox)
KEL_FNOFT_V(KelJavaListBox, void, (long, bool, int), 0)
KEL_FNOFT_T(KelJavaListBox)
KEL_FNOFT_E(KelJavaListBox, select, kelAdapter)
KEL_FNOFT_ET(KelJavaListBox)
KEL_FNOPT_H(KelJavaListBox, KelJavaObject, 1)
KEL_FNOPT_E(KelJavaListBox, 0)
KEL_FNOPT_T(KelJavaListBox)
KEL_FIOFT_H(KelJavaListBox)
KEL_FIOFT_V(KelJavaListBox, KelRef<KelBaseArray>, 0)
KEL_FIOFT_V(KelJavaListBox, KelRef<KelBaseArray>, 1)
KEL_FIOFT_V(KelJavaListBox, KelNum<long>, 2)
KEL_FIOFT_V(KelJavaListBox, KelNum<long>, 3)
KEL_FIOFT_V(KelJavaListBox, KelNum<long>, 4)
KEL_FIOFT_T(KelJavaListBox)
KEL_FIOFT_E(KelJavaListBox, fInvalidate)
KEL_FIOFT_E(KelJavaListBox, fRemoveAll)
KEL_FIOFT_E(KelJavaListBox, fRemove)
KEL_FIOFT_E(KelJavaListBox, fSelection)
KEL_FIOFT_E(KelJavaListBox, fSuperSelection)
KEL_FIOFT_ET(KelJavaListBox)
KEL_FIOPT_H(KelJavaListBox, KelJavaObject, 5)
KEL_FIOPT_E(KelJavaListBox, 0, 0)
KEL_FIOPT_E(KelJavaListBox, 1, 0)
KEL_FIOPT_E(KelJavaListBox, 2, 0)
KEL_FIOPT_E(KelJavaListBox, 3, 0)
KEL_FIOPT_E(KelJavaListBox, 4, 0)
KEL_FIOPT_T(KelJavaListBox)
KEL_CTC(KelJavaListBox, 0, JAVABLD)
KEL_CREATE(KelJavaListBox)
KEL_GET_MO(KelJavaListBox)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaListBox)

// --- KelJavaListBoxView

KelJavaListBoxView::KelJavaListBoxView()
    : fJavaClassName(kPlainClass), fOwnerDrawClassName(kUseDefault), fOwnerDrawPackageName(kUseDefault)
{
    setInteractorName(kPrettyName);
}

KelJavaListBoxView::KelJavaListBoxView(const KelJavaListBoxView& other)
    : KelListbox(other), fJavaClassName(other.fJavaClassName), fIsVirtual(other.fIsVirtual),
      fUseProportionalFont(other.fUseProportionalFont), fScrollPageSize(other.fScrollPageSize),
      fScrollStepSize(other.fScrollStepSize), fVirtualPageSize(other.fVirtualPageSize),
      fOwnerDrawClassName(other.fOwnerDrawClassName), fOwnerDrawPackageName(other.fOwnerDrawPackageName)
{
    setInteractorName(other.getInteractorName());
}

KelJavaListBoxView& KelJavaListBoxView::operator=(const KelJavaListBoxView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelListbox::operator=(other);
    fJavaClassName = other.fJavaClassName;
    fIsVirtual = other.fIsVirtual;
    fUseProportionalFont = other.fUseProportionalFont;
    fScrollPageSize = other.fScrollPageSize;
    fScrollStepSize = other.fScrollStepSize;
    fVirtualPageSize = other.fVirtualPageSize;
    fOwnerDrawClassName = other.fOwnerDrawClassName;
    fOwnerDrawPackageName = other.fOwnerDrawPackageName;
    setInteractorName(other.getInteractorName());
    return *this;
}

KelJavaListBoxView::~KelJavaListBoxView()
{
    disconnect(true, true);
}

// Tells whether the list must stay non-virtual: it shows enumeration tags, or its data type name
// maps to a numeric type, that is, to something other than kelVoidType.
bool KelJavaListBoxView::isRestricted() const
{
    return fEnumerationTags || kelNumericKelTypeFromName(getDataType()) != kelVoidType;
}

KelString KelJavaListBoxView::getPrettyName()
{
    return KelListbox::getPrettyName();
}

KelTable& KelJavaListBoxView::getProperties(bool full)
{
    KelTable& table = KelListbox::getProperties(full);
    // A restricted list loses the flag here as well, because its tags or data type may have
    // changed since setProperties ran. The key is then not written by this class, and a missing
    // key reads back as false.
    if (isRestricted())
        fIsVirtual = false;
    else
        table.setOrDefault(kIsVirtual, KelData(fIsVirtual), KelData(false), full);
    if (!full) {
        table.set(kelJavaInteractorName, KelData(kPrettyName));
        // Chosen from fIsVirtual and not from fJavaClassName, so the stored class agrees with the
        // flag just settled above.
        table.set(kelJavaJavaClassName, KelData(fIsVirtual ? kVirtualClass : kPlainClass));
    }
    table.setOrDefault(kelJavaUseProportionalFont, KelData(fUseProportionalFont), KelData(true), full);
    kelJavaRemoveKeys(table, kRemovedKeys);
    // Runs after the general removal and adds to the table the base returned. With full false,
    // values equal to their defaults, such as a step of 1, are left out.
    if (fIsVirtual) {
        table.setOrDefault(kScrollPageSize, KelData(fScrollPageSize), KelData(10), full);
        table.setOrDefault(kScrollStepSize, KelData(fScrollStepSize), KelData(1), full);
        table.setOrDefault(kVirtualPageSize, KelData(fVirtualPageSize), KelData(kMinVirtualPageSize), full);
        table.setOrDefault(kOwnerDrawClass, KelData(fOwnerDrawClassName), KelData(kUseDefault), full);
        table.setOrDefault(kOwnerDrawPackage, KelData(fOwnerDrawPackageName), KelData(kUseDefault), full);
    } else {
        kelJavaRemoveKeys(table, kVirtualSizeKeys);
    }
    return table;
}

void KelJavaListBoxView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelListbox::setProperties(local, parent, full);
    if (!full) {
        // A name found in the description is kept; the pretty name serves when the key is missing.
        // fConfiguredName must be taken after this to match.
        setInteractorName(KelAtom(local.getOrDefault(kelJavaInteractorName, KelData(kPrettyName))));
        fConfiguredName = getInteractorName();
    }
    // Both spellings are passed, so a description that holds the older key still sets the flag.
    fIsVirtual = static_cast<bool>(propertyNameChanged(kIsVirtualOld, kIsVirtual, local, KelData(false)));
    fUseProportionalFont = static_cast<bool>(local.getOrDefault(kelJavaUseProportionalFont, KelData(true)));
    fScrollPageSize = static_cast<int>(local.getOrDefault(kScrollPageSize, KelData(10)));
    fScrollStepSize = static_cast<int>(local.getOrDefault(kScrollStepSize, KelData(1)));
    fVirtualPageSize = static_cast<int>(local.getOrDefault(kVirtualPageSize, KelData(kMinVirtualPageSize)));
    // Overrides what the description asked for. It follows the base's setProperties because the
    // test looks at the base's tags and data type.
    if (isRestricted())
        fIsVirtual = false;
    // Raises small pages: 50 becomes 200, while 500 stays. This happens for plain lists too,
    // before the early return.
    if (fVirtualPageSize < kMinVirtualPageSize)
        fVirtualPageSize = kMinVirtualPageSize;
    // For a plain list the two owner draw names keep the values they had, "Use Default" in a newly
    // built view.
    if (!fIsVirtual)
        return;
    fOwnerDrawClassName = ownerDrawName(propertyNameChanged(kOwnerDrawClassOld, kOwnerDrawClass, local, KelData(kUseDefault)));
    fOwnerDrawPackageName = ownerDrawName(local.getOrDefault(kOwnerDrawPackage, KelData(kUseDefault)));
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaListBoxView, KelListbox, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaListBoxView)
