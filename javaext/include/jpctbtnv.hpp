// KelJavaPictureButtonView, the base of the Java bitmap buttons: the object
// button of the views library with one image address per button state and
// the image's size, which sizes the button's picture part. It sets no
// names of its own; the bitmap button view that derives from it does.
#pragma once

#include <jbtnimgs.hpp>

#include <objbtn.hpp>
#include <viewsglue.hpp>

class KelJavaPictureButtonView : public KelObjectButton, public KelJavaButtonImages {
public:
    KelJavaPictureButtonView() = default;
    KelJavaPictureButtonView(const KelJavaPictureButtonView& other);
    // Under a compressor, so that probes fire once.
    KelJavaPictureButtonView& operator=(const KelJavaPictureButtonView& other);
    ~KelJavaPictureButtonView() override;

    KEL_GET_SDO(KelJavaPictureButtonView)
    KEL_SET_EQUALTO(KelJavaPictureButtonView)

    KelTable& getProperties(bool full) override;
    using KelObjectButton::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    // The image's size, while "Show Draw Part" is on.
    long drawPartWidth() override { return imagePartWidth(fShowDrawPart); }
    long drawPartHeight() override { return imagePartHeight(fShowDrawPart); }

    KelAtom fJavaClassName;
};
