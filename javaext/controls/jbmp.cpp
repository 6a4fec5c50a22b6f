// The Java image viewer: its object, which holds the image's address, and
// its view, the data-bound bitmap view sized by its image, stored as an
// image viewer ("Bitmap Type" 3) without the keys the Java viewer lacks.
#include <jbmp.hpp>
#include <jbmpvw.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

namespace {

const KelAtom kPrettyName("Java Image Viewer");
const KelAtom kRunTimeClass("KelBitmap");
const KelAtom kBitmapType("Bitmap Type");
const KelAtom kSize("Size");

// The image viewer's kind of bitmap on the Java side.
constexpr short kImageViewerType = 3;

// The keys of the data-bound bitmap view that a Java image viewer does not
// have.
const KelAtom* const kRemovedKeys[] = {
    &kelJavaBitmap,        &kelJavaMarginInternal,    &kelJavaResizeHorizontal, &kelJavaResizeVertical,
    &kelJavaSelectionIsVisible, &kelJavaBackground,   &kSize,                   &kelJavaAccelerator,
    &kelJavaHelpContextString, &kelJavaHelpPrompt,    &kelJavaTabOrder,         &kelJavaToolTipText,
};

} // namespace

// --- KelJavaBMP

KelJavaBMP::KelJavaBMP(const KelJavaBMP& other) : KelJavaObject(other), fURL(other.fURL) { }

KelJavaBMP::~KelJavaBMP()
{
    disconnect(true, true);
}

KelJavaBMP& KelJavaBMP::operator=(const KelJavaBMP& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelJavaObject::operator=(other);
    fURL = other.fURL;
    return *this;
}

KEL_FNOFT_H(KelJavaBMP)
KEL_FNOFT_T(KelJavaBMP)
KEL_FNOFT_ET(KelJavaBMP)
KEL_FNOPT_H(KelJavaBMP, KelJavaObject, 0)
KEL_FNOPT_T(KelJavaBMP)
KEL_FIOFT_H(KelJavaBMP)
KEL_FIOFT_V(KelJavaBMP, KelString, 0)
KEL_FIOFT_T(KelJavaBMP)
KEL_FIOFT_E(KelJavaBMP, fURL)
KEL_FIOFT_ET(KelJavaBMP)
KEL_FIOPT_H(KelJavaBMP, KelJavaObject, 1)
KEL_FIOPT_E(KelJavaBMP, 0, 0)
KEL_FIOPT_T(KelJavaBMP)
KEL_CTC(KelJavaBMP, 0, JAVABLD)
KEL_CREATE(KelJavaBMP)
KEL_GET_MO(KelJavaBMP)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaBMP)

// --- KelJavaBMPView

KelJavaBMPView::KelJavaBMPView()
{
    fJavaClassName = kRunTimeClass;
    setInteractorName(kPrettyName);
}

KelJavaBMPView& KelJavaBMPView::operator=(const KelJavaBMPView& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other != this)
        KelJavaSizedImageView<KelBMPView>::operator=(other);
    return *this;
}

KelJavaBMPView::~KelJavaBMPView()
{
    disconnect(true, true);
}

KelTable& KelJavaBMPView::getProperties(bool full)
{
    KelTable& table = KelBMPView::getProperties(full);
    if (!full) {
        kelJavaWriteNames(table, kPrettyName, fJavaClassName);
        table.set(kBitmapType, KelData(kImageViewerType));
    }
    kelJavaRemoveKeys(table, kRemovedKeys);
    kelJavaWriteImageSize(table, full, fImageWidth, fImageHeight);
    return table;
}

void KelJavaBMPView::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelBMPView::setProperties(local, parent, full);
    readImageView(local, full, kPrettyName);
}

KelString KelJavaBMPView::getPrettyName()
{
    return KelBMPView::getPrettyName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaBMPView, KelBMPView, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaBMPView)
