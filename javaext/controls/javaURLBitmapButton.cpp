// The Java URL bitmap button: its object, which holds the address, and its
// view, the Java bitmap button view with the URL button's members and target.
#include <javaURLBitmapButton.hpp>
#include <javaURLBitmapButtonView.hpp>

#include "glue/javaregister.hpp"

#include <seq.hpp>
#include <table.hpp>

namespace {

// Stored in the table as the interactor name and set on the view; getPrettyName answers with
// kBuilderName instead, so the two texts are not interchangeable.
const KelAtom kPrettyName("Java URL Bitmap Button");
const KelAtom kRunTimeClass("KelURLBitmapButton");
const char* const kBuilderName = "URL Picture Button";

// Where the page opens, as a sheet offers it; filled by the first view and
// kept until the library unloads.
KelTypedSeq gTargetChoices(kelAtomType, 8, true);

} // namespace

// --- KelJavaURLBitmapButton

KelJavaURLBitmapButton::KelJavaURLBitmapButton(const KelJavaURLBitmapButton& other) : KelJavaBitmapButton(other), fURL(other.fURL) { }

KelJavaURLBitmapButton::~KelJavaURLBitmapButton()
{
    // Runs while fURL still exists; members and base classes are destroyed only after this body.
    disconnect(true, true);
}

KelJavaURLBitmapButton& KelJavaURLBitmapButton::operator=(const KelJavaURLBitmapButton& other)
{
    // Comes before the self-assignment test and lasts until the return, so it spans both the base
    // assignment and the copy of the address.
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaBitmapButton::operator=(other);
    fURL = other.fURL;
    return *this;
}

// The object adds no methods to the glue, so its function table is empty and its count is 0. The
// two fields are matched by position: type 0, KelString, is fURL and type 1, KelRef<KelObject>, is
// fObject.
KEL_FNOFT_H(KelJavaURLBitmapButton)
KEL_FNOFT_T(KelJavaURLBitmapButton)
KEL_FNOFT_ET(KelJavaURLBitmapButton)
KEL_FNOPT_H(KelJavaURLBitmapButton, KelJavaBitmapButton, 0)
KEL_FNOPT_T(KelJavaURLBitmapButton)
KEL_FIOFT_H(KelJavaURLBitmapButton)
KEL_FIOFT_V(KelJavaURLBitmapButton, KelString, 0)
KEL_FIOFT_V(KelJavaURLBitmapButton, KelRef<KelObject>, 1)
KEL_FIOFT_T(KelJavaURLBitmapButton)
KEL_FIOFT_E(KelJavaURLBitmapButton, fURL)
KEL_FIOFT_E(KelJavaURLBitmapButton, fObject)
KEL_FIOFT_ET(KelJavaURLBitmapButton)
KEL_FIOPT_H(KelJavaURLBitmapButton, KelJavaBitmapButton, 2)
KEL_FIOPT_E(KelJavaURLBitmapButton, 0, 0)
KEL_FIOPT_E(KelJavaURLBitmapButton, 1, 0)
KEL_FIOPT_T(KelJavaURLBitmapButton)
KEL_CTC(KelJavaURLBitmapButton, 0, JAVABLD)
KEL_CREATE(KelJavaURLBitmapButton)
KEL_GET_MO(KelJavaURLBitmapButton)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaURLBitmapButton)

// --- KelJavaURLBitmapButtonView

KelJavaURLBitmapButtonView::KelJavaURLBitmapButtonView()
{
    // The choices are shared by the views of this file, not held by each one, and have to be
    // filled before getProperties hands them to writeURLProperties.
    KelJavaURLTarget::fillChoices(gTargetChoices);
    setInteractorName(kPrettyName);
}

// Both bases are copied explicitly. The choices are not filled here, as they belong to the file
// and not to a view.
KelJavaURLBitmapButtonView::KelJavaURLBitmapButtonView(const KelJavaURLBitmapButtonView& other) : KelJavaBitmapButtonView(other), KelJavaURLTarget(other) { }

KelJavaURLBitmapButtonView& KelJavaURLBitmapButtonView::operator=(const KelJavaURLBitmapButtonView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaBitmapButtonView::operator=(other);
    // The target is a second base that the button view's assignment knows nothing of; without this
    // line the view would keep its old target.
    KelJavaURLTarget::operator=(other);
    return *this;
}

KelJavaURLBitmapButtonView::~KelJavaURLBitmapButtonView()
{
    disconnect(true, true);
}

KelTable& KelJavaURLBitmapButtonView::getProperties(bool full)
{
    KelTable& table = KelJavaBitmapButtonView::getProperties(full);
    writeURLProperties(table, full, *this, gTargetChoices);
    // Done after the base view has filled the table, so that these names are the ones left under
    // the two keys. A full table does not get them from here.
    if (!full) {
        table.set(kelJavaInteractorName, KelData(kPrettyName));
        table.set(kelJavaJavaClassName, KelData(kRunTimeClass));
    }
    return table;
}

void KelJavaURLBitmapButtonView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelJavaBitmapButtonView::setProperties(local, parent, full);
    // Follows the base call, so the fixed name prevails over one the base may have taken from the
    // table; a name stored there is not read back here.
    setInteractorName(kPrettyName);
    readURLProperties(local, full);
    // Has to come after setInteractorName, because it records the name now in force as the
    // configured one.
    if (!full)
        fConfiguredName = getInteractorName();
}

KelString KelJavaURLBitmapButtonView::getPrettyName()
{
    return KelString(kBuilderName);
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaURLBitmapButtonView, KelJavaBitmapButtonView, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaURLBitmapButtonView)
