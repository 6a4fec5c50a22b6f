// The Java URL button with a text caption: its object, which holds the address, and its
// view, the Java button with a text caption view with the URL button's members and target.
#include <javaURLButton.hpp>
#include <javaURLButtonView.hpp>

#include "glue/javaregister.hpp"

#include <seq.hpp>
#include <table.hpp>

namespace {

// Goes into the table and onto the view as the interactor name, whereas kBuilderName is what
// getPrettyName returns.
const KelAtom kPrettyName("Java URL Button");
const KelAtom kRunTimeClass("KelURLButton");
const char* const kBuilderName = "URL Button";

// Where the page opens, as a sheet offers it; filled by the first view and
// kept until the library unloads.
KelTypedSeq gTargetChoices(kelAtomType, 8, true);

} // namespace

// --- KelJavaURLButton

KelJavaURLButton::KelJavaURLButton(const KelJavaURLButton& other) : KelJavaButton(other), fURL(other.fURL) { }

KelJavaURLButton::~KelJavaURLButton()
{
    // The address is still alive at this point; it is destroyed after this body and before the
    // base class.
    disconnect(true, true);
}

KelJavaURLButton& KelJavaURLButton::operator=(const KelJavaURLButton& other)
{
    // Stays in scope until the function returns, even on self-assignment, and so covers every
    // change made below.
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaButton::operator=(other);
    fURL = other.fURL;
    return *this;
}

// There are no method rows, only two fields. Their order carries the meaning: fURL is entry 0 with
// type KelString, fObject is entry 1 with type KelRef<KelObject>, and the prototype table's count
// of 2 has to agree.
KEL_FNOFT_H(KelJavaURLButton)
KEL_FNOFT_T(KelJavaURLButton)
KEL_FNOFT_ET(KelJavaURLButton)
KEL_FNOPT_H(KelJavaURLButton, KelJavaButton, 0)
KEL_FNOPT_T(KelJavaURLButton)
KEL_FIOFT_H(KelJavaURLButton)
KEL_FIOFT_V(KelJavaURLButton, KelString, 0)
KEL_FIOFT_V(KelJavaURLButton, KelRef<KelObject>, 1)
KEL_FIOFT_T(KelJavaURLButton)
KEL_FIOFT_E(KelJavaURLButton, fURL)
KEL_FIOFT_E(KelJavaURLButton, fObject)
KEL_FIOFT_ET(KelJavaURLButton)
KEL_FIOPT_H(KelJavaURLButton, KelJavaButton, 2)
KEL_FIOPT_E(KelJavaURLButton, 0, 0)
KEL_FIOPT_E(KelJavaURLButton, 1, 0)
KEL_FIOPT_T(KelJavaURLButton)
KEL_CTC(KelJavaURLButton, 0, JAVABLD)
KEL_CREATE(KelJavaURLButton)
KEL_GET_MO(KelJavaURLButton)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaURLButton)

// --- KelJavaURLButtonView

KelJavaURLButtonView::KelJavaURLButtonView()
{
    // Every default-constructed view passes the same file-wide list, so the choices are in place
    // before any table of such a view is written.
    KelJavaURLTarget::fillChoices(gTargetChoices);
    setInteractorName(kPrettyName);
}

// Names both bases, the button view and the target; the shared choices need no copying.
KelJavaURLButtonView::KelJavaURLButtonView(const KelJavaURLButtonView& other) : KelJavaButtonView(other), KelJavaURLTarget(other) { }

KelJavaURLButtonView& KelJavaURLButtonView::operator=(const KelJavaURLButtonView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaButtonView::operator=(other);
    // The button view's assignment covers only its own part, so the target has to be assigned
    // separately.
    KelJavaURLTarget::operator=(other);
    return *this;
}

KelJavaURLButtonView::~KelJavaURLButtonView()
{
    disconnect(true, true);
}

KelTable& KelJavaURLButtonView::getProperties(bool full)
{
    KelTable& table = KelJavaButtonView::getProperties(full);
    // Called for full and stored tables alike, with the flag passed on; only the two names below
    // depend on it in this method.
    writeURLProperties(table, full, *this, gTargetChoices);
    // The base view has already written its entries, so setting the names here, and not earlier,
    // makes them the URL button's.
    if (!full) {
        table.set(kelJavaInteractorName, KelData(kPrettyName));
        table.set(kelJavaJavaClassName, KelData(kRunTimeClass));
    }
    return table;
}

void KelJavaURLButtonView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelJavaButtonView::setProperties(local, parent, full);
    // The name is fixed for this kind of button: whatever the table holds as interactor name, the
    // view ends up as "Java URL Button".
    setInteractorName(kPrettyName);
    readURLProperties(local, full);
    // Reads the name back after it was set above; moved before that call, it would record the name
    // left by the base view.
    if (!full)
        fConfiguredName = getInteractorName();
}

KelString KelJavaURLButtonView::getPrettyName()
{
    return KelString(kBuilderName);
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaURLButtonView, KelJavaButtonView, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaURLButtonView)
