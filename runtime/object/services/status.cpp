// Status indicators and the status object, with their class glue.
#include <status.hpp>

#include <objectregister.hpp>

// ---------------------------------------------------------------------------
// KelStatusIndicator

KelStatusIndicator::KelStatusIndicator(int id, const KelString& text, int style, int width, bool enabled,
                                       bool useDefaultText)
    : fText(text), fStyle(style), fWidth(width), fID(id), fEnabled(enabled), fUseDefaultText(useDefaultText)
{
}

KelStatusIndicator::KelStatusIndicator(const KelStatusIndicator& other)
    : KelObject(other), fText(other.fText), fStyle(other.fStyle), fWidth(other.fWidth), fID(other.fID),
      fEnabled(other.fEnabled), fUseDefaultText(other.fUseDefaultText)
{
}

KelStatusIndicator::~KelStatusIndicator()
{
    // Done in the destructor's body because the members are still alive here; they are destroyed
    // once the body has finished.
    disconnect(true, true);
}

KelStatusIndicator& KelStatusIndicator::operator=(const KelStatusIndicator& other)
{
    // Built before the first assignment and destroyed on return, so it spans the base and all six
    // fields, and exists even when an object is assigned to itself.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        fText = other.fText;
        fStyle = other.fStyle;
        fWidth = other.fWidth;
        fID = other.fID;
        fEnabled = other.fEnabled;
        // Unlike the five fields above, this flag has no entry in the member table of the class
        // glue below.
        fUseDefaultText = other.fUseDefaultText;
    }
    return *this;
}

// ---------------------------------------------------------------------------
// KelStatusObject

KelStatusObject::KelStatusObject(const KelStatusObject& other) : KelObject(other)
{
}

KelStatusObject::~KelStatusObject()
{
    disconnect(true, true);
}

// Assigns the base part only. The target keeps its own indicator list and its current id, text,
// style and width, just as the copy constructor leaves the new object's list empty.
KelStatusObject& KelStatusObject::operator=(const KelStatusObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelObject::operator=(other);
    return *this;
}

// Builds the indicator on the heap and passes it to addStatusIndicator(), so both ways of adding
// end in the same list. The identifier is not compared with those already listed: adding 7 twice
// gives two entries with identifier 7.
void KelStatusObject::add(int id, const KelString& text, int style, int width, bool enabled, bool useDefaultText)
{
    addStatusIndicator(new KelStatusIndicator(id, text, style, width, enabled, useDefaultText));
}

void KelStatusObject::addStatusIndicator(KelStatusIndicator* indicator)
{
    fStatusIndicatorList.add(indicator);
}

// Searches from the front and takes out one entry at most. With identifiers 7, 8, 7 in the list,
// remove(7) leaves 8, 7, and a second call is needed for the other 7. An identifier that is not
// listed leaves the list as it was.
void KelStatusObject::remove(int id)
{
    for (long i = 0; i < fStatusIndicatorList.length(); ++i) {
        KelStatusIndicator* indicator = fStatusIndicatorList[i];
        // The null test has to come first, since the identifier is read through the pointer.
        if (indicator && indicator->fID == id) {
            fStatusIndicatorList.removeAt(i, 1, false);
            // Stopping here keeps later duplicates. It also matters for the loop: after the
            // removal the following entry sits at index i, and going on would step over it.
            return;
        }
    }
}

// Does not look up or alter the indicator in the list. The change is published through the current
// members: a listener on fCurrentText runs during the second assignment and reads fCurrentID to
// learn which pane is meant. For setText(3, "x") it must find 3 there, so the identifier is
// written first; in the other order it would see the pane of the previous change.
void KelStatusObject::setText(int id, const KelString& text)
{
    fCurrentID = id;
    fCurrentText = text;
}

// Keeps the same order as setText(), identifier before value. The setters share one fCurrentID, so
// a value belongs to that pane only while its own change is being announced: after setText(3, "x")
// and setStyle(6, 1) the identifier is 6 while fCurrentText still holds "x".
void KelStatusObject::setStyle(int id, int style)
{
    fCurrentID = id;
    fCurrentStyle = style;
}

// Identifier first here too, so that a listener on fCurrentWidth finds the right pane.
void KelStatusObject::setWidth(int id, int width)
{
    fCurrentID = id;
    fCurrentWidth = width;
}

void KelStatusObject::setEnabled(int, bool)
{
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelStatusIndicator)
KEL_FNOFT_T(KelStatusIndicator)
KEL_FNOFT_ET(KelStatusIndicator)
KEL_FNOPT_H(KelStatusIndicator, KelObject, 0)
KEL_FNOPT_T(KelStatusIndicator)
KEL_FIOFT_H(KelStatusIndicator)
KEL_FIOFT_V(KelStatusIndicator, KelString, 0)
KEL_FIOFT_V(KelStatusIndicator, KelNum<int>, 1)
KEL_FIOFT_V(KelStatusIndicator, KelNum<int>, 2)
KEL_FIOFT_V(KelStatusIndicator, KelNum<int>, 3)
KEL_FIOFT_V(KelStatusIndicator, KelNum<bool>, 4)
KEL_FIOFT_T(KelStatusIndicator)
KEL_FIOFT_E(KelStatusIndicator, fText)
KEL_FIOFT_E(KelStatusIndicator, fStyle)
KEL_FIOFT_E(KelStatusIndicator, fWidth)
KEL_FIOFT_E(KelStatusIndicator, fID)
KEL_FIOFT_E(KelStatusIndicator, fEnabled)
KEL_FIOFT_ET(KelStatusIndicator)
KEL_FIOPT_H(KelStatusIndicator, KelObject, 5)
KEL_FIOPT_E(KelStatusIndicator, 0, 0)
KEL_FIOPT_E(KelStatusIndicator, 1, 0)
KEL_FIOPT_E(KelStatusIndicator, 2, 0)
KEL_FIOPT_E(KelStatusIndicator, 3, 0)
KEL_FIOPT_E(KelStatusIndicator, 4, 0)
KEL_FIOPT_T(KelStatusIndicator)

KEL_CTC(KelStatusIndicator, 0, KEL_OBJECT)
KEL_CREATE(KelStatusIndicator)
KEL_GET_MO(KelStatusIndicator)

KEL_FNOFT_H(KelStatusObject)
KEL_FNOFT_V(KelStatusObject, void, (int, const KelString&, int, int, bool, bool), 0)
KEL_FNOFT_V(KelStatusObject, void, (KelStatusIndicator*), 1)
KEL_FNOFT_V(KelStatusObject, void, (int), 2)
KEL_FNOFT_V(KelStatusObject, void, (int, const KelString&), 3)
KEL_FNOFT_V(KelStatusObject, void, (int, int), 4)
KEL_FNOFT_V(KelStatusObject, void, (int, int), 5)
KEL_FNOFT_V(KelStatusObject, void, (int, bool), 6)
KEL_FNOFT_T(KelStatusObject)
KEL_FNOFT_E(KelStatusObject, add, kelAdapter)
KEL_FNOFT_E(KelStatusObject, addStatusIndicator, kelAdapter)
KEL_FNOFT_E(KelStatusObject, remove, kelAdapter)
KEL_FNOFT_E(KelStatusObject, setText, kelAdapter)
KEL_FNOFT_E(KelStatusObject, setStyle, kelAdapter)
KEL_FNOFT_E(KelStatusObject, setWidth, kelAdapter)
KEL_FNOFT_E(KelStatusObject, setEnabled, kelAdapter)
KEL_FNOFT_ET(KelStatusObject)
KEL_FNOPT_H(KelStatusObject, KelObject, 7)
KEL_FNOPT_E(KelStatusObject, 0)
KEL_FNOPT_E(KelStatusObject, 1)
KEL_FNOPT_E(KelStatusObject, 2)
KEL_FNOPT_E(KelStatusObject, 3)
KEL_FNOPT_E(KelStatusObject, 4)
KEL_FNOPT_E(KelStatusObject, 5)
KEL_FNOPT_E(KelStatusObject, 6)
KEL_FNOPT_T(KelStatusObject)
KEL_FIOFT_H(KelStatusObject)
KEL_FIOFT_V(KelStatusObject, KelArray<KelStatusIndicator>, 0)
KEL_FIOFT_V(KelStatusObject, KelNum<int>, 1)
KEL_FIOFT_V(KelStatusObject, KelNum<int>, 2)
KEL_FIOFT_V(KelStatusObject, KelNum<int>, 3)
KEL_FIOFT_V(KelStatusObject, KelString, 4)
KEL_FIOFT_V(KelStatusObject, KelNum<long>, 5)
KEL_FIOFT_V(KelStatusObject, KelNum<bool>, 6)
KEL_FIOFT_T(KelStatusObject)
KEL_FIOFT_E(KelStatusObject, fStatusIndicatorList)
KEL_FIOFT_E(KelStatusObject, fCurrentID)
KEL_FIOFT_E(KelStatusObject, fCurrentStyle)
KEL_FIOFT_E(KelStatusObject, fCurrentWidth)
KEL_FIOFT_E(KelStatusObject, fCurrentText)
KEL_FIOFT_E(KelStatusObject, fCurrentCommandID)
KEL_FIOFT_E(KelStatusObject, fCurrentEnabled)
KEL_FIOFT_ET(KelStatusObject)
KEL_FIOPT_H(KelStatusObject, KelObject, 7)
KEL_FIOPT_E(KelStatusObject, 0, 0)
KEL_FIOPT_E(KelStatusObject, 1, 0)
KEL_FIOPT_E(KelStatusObject, 2, 0)
KEL_FIOPT_E(KelStatusObject, 3, 0)
KEL_FIOPT_E(KelStatusObject, 4, 0)
KEL_FIOPT_E(KelStatusObject, 5, 0)
KEL_FIOPT_E(KelStatusObject, 6, 0)
KEL_FIOPT_T(KelStatusObject)

KEL_CTC(KelStatusObject, 0, KEL_OBJECT)
KEL_CREATE(KelStatusObject)
KEL_GET_MO(KelStatusObject)
