// KelJavaBitmapButtonView, the design-time view of a Java bitmap button:
// the Java picture button view stored under the bitmap button's names.
#pragma once

#include <jpctbtnv.hpp>

#include <viewsglue.hpp>

class KelJavaBitmapButtonView : public KelJavaPictureButtonView {
public:
    KelJavaBitmapButtonView();
    KelJavaBitmapButtonView(const KelJavaBitmapButtonView& other);
    // Under a compressor, so that probes fire once.
    KelJavaBitmapButtonView& operator=(const KelJavaBitmapButtonView& other);
    ~KelJavaBitmapButtonView() override;

    KEL_GET_SDO(KelJavaBitmapButtonView)
    KEL_SET_EQUALTO(KelJavaBitmapButtonView)

    KelTable& getProperties(bool full) override;
    using KelJavaPictureButtonView::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;
};
