// The Java bitmap view: the bitmap view sized by its image and stored with
// the image's address and size, without the keys a Java bitmap lacks.
#include <jbitmapv.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

namespace {

const KelAtom kPrettyName("Java Bitmap");
const KelAtom kRunTimeClass("KelBitmap");
const KelAtom kSize("Size");

// The keys of the bitmap view that a Java bitmap does not have.
const KelAtom* const kRemovedKeys[] = {
    &kelJavaBitmap,         &kelJavaMarginInternal, &kelJavaResizeHorizontal, &kelJavaResizeVertical,
    &kelJavaSelectionIsVisible, &kelJavaBackground, &kSize,
};

} // namespace

KelJavaBitmapView::KelJavaBitmapView()
{
    fJavaClassName = kRunTimeClass;
    setInteractorName(kPrettyName);
}

KelJavaBitmapView& KelJavaBitmapView::operator=(const KelJavaBitmapView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other != this)
        KelJavaSizedImageView<KelBitmapView>::operator=(other);
    return *this;
}

KelJavaBitmapView::~KelJavaBitmapView()
{
    disconnect(true, true);
}

KelTable& KelJavaBitmapView::getProperties(bool full)
{
    KelTable& table = KelBitmapView::getProperties(full);
    if (!full)
        kelJavaWriteNames(table, kPrettyName, fJavaClassName);
    kelJavaRemoveKeys(table, kRemovedKeys);
    table.setOrDefault(kelJavaImageURL, KelData(fImageURL), KelData(KelString("")), full);
    kelJavaWriteImageSize(table, full, fImageWidth, fImageHeight);
    return table;
}

void KelJavaBitmapView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelBitmapView::setProperties(local, parent, full);
    readImageView(local, full, kPrettyName);
}

KelString KelJavaBitmapView::getPrettyName()
{
    return KelBitmapView::getPrettyName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaBitmapView, KelBitmapView, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaBitmapView)
