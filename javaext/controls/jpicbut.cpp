// The Java bitmap button: its object, bound to an object of the applet, and
// its view, the picture button view under the bitmap button's names.
#include <jpicbut.hpp>
#include <jpicbutv.hpp>

#include "glue/javaregister.hpp"

#include <table.hpp>

// --- KelJavaBitmapButton

KelJavaBitmapButton::KelJavaBitmapButton(const KelJavaBitmapButton& other)
    : KelJavaObject(other), fObjectAddress(other.fObjectAddress)
{
}

KelJavaBitmapButton::~KelJavaBitmapButton()
{
    disconnect(true, true);
}

KelJavaBitmapButton& KelJavaBitmapButton::operator=(const KelJavaBitmapButton& other)
{
    // Declared ahead of the self-assignment test, so it is in force on both ways out.
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    fObjectAddress = other.fObjectAddress;
    return *this;
}

// One field and no functions: slot 0 is the object reference fObjectAddress. The counts 0 and 1 in
// the two property headers must follow any change to the lists.
KEL_FNOFT_H(KelJavaBitmapButton)
KEL_FNOFT_T(KelJavaBitmapButton)
KEL_FNOFT_ET(KelJavaBitmapButton)
KEL_FNOPT_H(KelJavaBitmapButton, KelJavaObject, 0)
KEL_FNOPT_T(KelJavaBitmapButton)
KEL_FIOFT_H(KelJavaBitmapButton)
KEL_FIOFT_V(KelJavaBitmapButton, KelRef<KelObject>, 0)
KEL_FIOFT_T(KelJavaBitmapButton)
KEL_FIOFT_E(KelJavaBitmapButton, fObjectAddress)
KEL_FIOFT_ET(KelJavaBitmapButton)
KEL_FIOPT_H(KelJavaBitmapButton, KelJavaObject, 1)
KEL_FIOPT_E(KelJavaBitmapButton, 0, 0)
KEL_FIOPT_T(KelJavaBitmapButton)
KEL_CTC(KelJavaBitmapButton, 0, JAVABLD)
KEL_CREATE(KelJavaBitmapButton)
KEL_GET_MO(KelJavaBitmapButton)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaBitmapButton)

// --- KelJavaBitmapButtonView

KelJavaBitmapButtonView::KelJavaBitmapButtonView()
{
    connect(kelJavaJavaBitmapButton);
    // The picture button's constructor has already run, so this replaces whatever class name it
    // left. getProperties later stores this value.
    fJavaClassName = kelJavaKelBitmapButton;
    setInteractorName(kelJavaJavaBitmapButton);
}

KelJavaBitmapButtonView::KelJavaBitmapButtonView(const KelJavaBitmapButtonView& other)
    : KelJavaPictureButtonView(other)
{
    // A copy makes its own connection, as the default constructor does; the class name arrives
    // through the base's copy.
    connect(kelJavaJavaBitmapButton);
}

KelJavaBitmapButtonView& KelJavaBitmapButtonView::operator=(const KelJavaBitmapButtonView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other != this)
        KelJavaPictureButtonView::operator=(other);
    return *this;
}

KelJavaBitmapButtonView::~KelJavaBitmapButtonView()
{
    disconnect(true, true);
}

KelTable& KelJavaBitmapButtonView::getProperties(bool full)
{
    KelTable& table = KelJavaPictureButtonView::getProperties(full);
    if (!full) {
        // Stores the fixed name and not the view's current one, so a renamed view is still stored
        // as a Java bitmap button.
        table.set(kelJavaInteractorName, KelData(kelJavaJavaBitmapButton));
        table.set(kelJavaJavaClassName, KelData(fJavaClassName));
    }
    return table;
}

void KelJavaBitmapButtonView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelJavaPictureButtonView::setProperties(local, parent, full);
    // With full set, the interactor name and fConfiguredName stay as they were.
    if (full)
        return;
    setInteractorName(kelJavaJavaBitmapButton);
    // Taken after the name is set, so that both hold the bitmap button's name.
    fConfiguredName = getInteractorName();
}

KelString KelJavaBitmapButtonView::getPrettyName()
{
    // Goes straight to the object button, passing over the picture button view in between.
    return KelObjectButton::getPrettyName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaBitmapButtonView, KelJavaPictureButtonView, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaBitmapButtonView)
