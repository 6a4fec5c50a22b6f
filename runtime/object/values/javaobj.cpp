// Java objects and the colour controls shipped with the library.
#include <javaobj.hpp>

#include <objectregister.hpp>

#include <platform/afx_wnd.hpp>

// Provides the base for Java objects placed in a window, plus two colour classes built on it. A
// surrogate window takes two steps: createSurrogateCwnd makes the bare CWnd, and
// createSurrogateWindow then gives it a native child window. Assignment runs down the class chain,
// each level copying its own part after its base.
KelJavaObject::~KelJavaObject()
{
    disconnect(true, true);
}

KelJavaObject& KelJavaObject::operator=(const KelJavaObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelObject::operator=(other);
    return *this;
}

void KelJavaObject::getProperties(KelTable&, bool)
{
}

void KelJavaObject::setProperties(KelTable&, KelTable&, bool)
{
}

KelString KelJavaObject::getPrettyName()
{
    return KelString("");
}

CWnd* KelJavaObject::createSurrogateCwnd()
{
    // Only the C++ object exists at this point, without a window handle. The caller receives the
    // raw pointer and has to see to its release.
    return new CWnd();
}

int KelJavaObject::createSurrogateWindow(KelJavaControllerView*, CWnd& parent, CRect& rect, CWnd* window)
{
    // Zero means failure, both here and when CreateEx itself fails, so callers need only one test.
    if (!window)
        return 0;
    // CreateEx wants a width and height, not corners: a rectangle from 10, 20 to 110, 60 gives a
    // window of 100 by 40 at 10, 20. The coordinates are relative to the parent's client area, as
    // for any child window. The parent must already have its own window, because WS_CHILD cannot
    // be created without a parent handle.
    return window->CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, parent.GetSafeHwnd(), nullptr);
}

KelJColorControl::KelJColorControl(const KelJColorControl& other)
    : KelJavaObject(other), red(other.red), green(other.green), blue(other.blue)
{
}

KelJColorControl::~KelJColorControl() = default;

KelJColorControl& KelJColorControl::operator=(const KelJColorControl& other)
{
    // The base assignment opens a compressor of its own inside this one; the outer one lasts until
    // the three channels are copied as well.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelJavaObject::operator=(other);
        red = other.red;
        green = other.green;
        blue = other.blue;
    }
    return *this;
}

// Nothing to disconnect here: the base destructor runs after this one and does it.
KelJColorWell::~KelJColorWell() = default;

KelJColorWell& KelJColorWell::operator=(const KelJColorWell& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // The base part is all there is to copy, as this class registers no fields of its own.
    if (&other != this)
        KelJavaObject::operator=(other);
    return *this;
}

void KelJColorWell::setColor(int, int, int)
{
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelJavaObject)
KEL_FNOFT_T(KelJavaObject)
KEL_FNOFT_ET(KelJavaObject)
KEL_FNOPT_H(KelJavaObject, KelObject, 0)
KEL_FNOPT_T(KelJavaObject)
KEL_FIOFT_H(KelJavaObject)
KEL_FIOFT_T(KelJavaObject)
KEL_FIOFT_ET(KelJavaObject)
KEL_FIOPT_H(KelJavaObject, KelObject, 0)
KEL_FIOPT_T(KelJavaObject)

KEL_CTC(KelJavaObject, 0, KEL_OBJECT)
KEL_CREATE(KelJavaObject)
KEL_GET_MO(KelJavaObject)

KEL_FNOFT_H(KelJColorControl)
KEL_FNOFT_T(KelJColorControl)
KEL_FNOFT_ET(KelJColorControl)
KEL_FNOPT_H(KelJColorControl, KelJavaObject, 0)
KEL_FNOPT_T(KelJColorControl)
KEL_FIOFT_H(KelJColorControl)
KEL_FIOFT_V(KelJColorControl, KelNum<int>, 0)
KEL_FIOFT_V(KelJColorControl, KelNum<int>, 1)
KEL_FIOFT_V(KelJColorControl, KelNum<int>, 2)
KEL_FIOFT_T(KelJColorControl)
KEL_FIOFT_E(KelJColorControl, red)
KEL_FIOFT_E(KelJColorControl, green)
KEL_FIOFT_E(KelJColorControl, blue)
KEL_FIOFT_ET(KelJColorControl)
KEL_FIOPT_H(KelJColorControl, KelJavaObject, 3)
KEL_FIOPT_E(KelJColorControl, 0, 0)
KEL_FIOPT_E(KelJColorControl, 1, 0)
KEL_FIOPT_E(KelJColorControl, 2, 0)
KEL_FIOPT_T(KelJColorControl)

KEL_CTC(KelJColorControl, 0, KEL_OBJECT)
KEL_CREATE(KelJColorControl)
KEL_GET_MO(KelJColorControl)

KEL_FNOFT_H(KelJColorWell)
KEL_FNOFT_V(KelJColorWell, void, (int, int, int), 0)
KEL_FNOFT_T(KelJColorWell)
KEL_FNOFT_E(KelJColorWell, setColor, kelAdapter)
KEL_FNOFT_ET(KelJColorWell)
KEL_FNOPT_H(KelJColorWell, KelJavaObject, 1)
KEL_FNOPT_E(KelJColorWell, 0)
KEL_FNOPT_T(KelJColorWell)
KEL_FIOFT_H(KelJColorWell)
KEL_FIOFT_T(KelJColorWell)
KEL_FIOFT_ET(KelJColorWell)
KEL_FIOPT_H(KelJColorWell, KelJavaObject, 0)
KEL_FIOPT_T(KelJColorWell)

KEL_CTC(KelJColorWell, 0, KEL_OBJECT)
KEL_CREATE(KelJColorWell)
KEL_GET_MO(KelJColorWell)
