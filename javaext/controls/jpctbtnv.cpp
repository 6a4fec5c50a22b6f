// The Java picture button view: the object button stored with its image
// addresses and size, without the keys a Java button lacks.
#include <jpctbtnv.hpp>

#include "glue/javaregister.hpp"

// Joins two bases, the object button and the image settings, into one view that copies, reads and
// writes both. The object button goes first in both directions, since writeImages works on the
// table that it returns.
KelJavaPictureButtonView::KelJavaPictureButtonView(const KelJavaPictureButtonView& other)
    : KelObjectButton(other), KelJavaButtonImages(other), fJavaClassName(other.fJavaClassName)
{
}

KelJavaPictureButtonView& KelJavaPictureButtonView::operator=(const KelJavaPictureButtonView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelObjectButton::operator=(other);
    KelJavaButtonImages::operator=(other);
    fJavaClassName = other.fJavaClassName;
    return *this;
}

KelJavaPictureButtonView::~KelJavaPictureButtonView()
{
    disconnect(true, true);
}

KelTable& KelJavaPictureButtonView::getProperties(bool full)
{
    KelTable& table = KelObjectButton::getProperties(full);
    // Works in place on the base's table, so the reference returned below already includes the
    // image keys.
    writeImages(table, full);
    return table;
}

void KelJavaPictureButtonView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelObjectButton::setProperties(local, parent, full);
    // Gets the same full flag as the base, but not the parent table.
    readImages(local, full);
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaPictureButtonView, KelObjectButton, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaPictureButtonView)
