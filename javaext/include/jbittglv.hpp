// KelJavaBitmapToggleView, the design-time view of a Java bitmap toggle
// button: the views library's bitmap toggle with one image address per
// button state and the image's size, which sizes its picture part.
#pragma once

#include <jimgview.hpp>

#include <bmptoggle.hpp>
#include <viewsglue.hpp>

class KelJavaBitmapToggleView : public KelJavaStateImageView<KelBitmapToggle> {
public:
    KelJavaBitmapToggleView();
    KelJavaBitmapToggleView(const KelJavaBitmapToggleView& other) = default;
    // Under a compressor, so that probes fire once.
    KelJavaBitmapToggleView& operator=(const KelJavaBitmapToggleView& other);
    ~KelJavaBitmapToggleView() override;

    KEL_GET_SDO(KelJavaBitmapToggleView)
    KEL_SET_EQUALTO(KelJavaBitmapToggleView)

    KelTable& getProperties(bool full) override;
    using KelBitmapToggle::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;
};
