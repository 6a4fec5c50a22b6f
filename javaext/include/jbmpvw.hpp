// KelJavaBMPView, the design-time view of a Java image viewer: the bitmap
// view bound to data of the views library, exactly as large as its image,
// stored under the image viewer's names and without an image address.
#pragma once

#include <jimgview.hpp>

#include <bmphotspot.hpp>
#include <viewsglue.hpp>

class KelJavaBMPView : public KelJavaSizedImageView<KelBMPView> {
public:
    KelJavaBMPView();
    KelJavaBMPView(const KelJavaBMPView& other) = default;
    // Under a compressor, so that probes fire once.
    KelJavaBMPView& operator=(const KelJavaBMPView& other);
    ~KelJavaBMPView() override;

    KEL_GET_SDO(KelJavaBMPView)
    KEL_SET_EQUALTO(KelJavaBMPView)

    KelTable& getProperties(bool full) override;
    using KelBMPView::setProperties;
    // Asks the parent for new bounds at the image's size afterwards.
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;
};
