// KelJavaBitmapView, the design-time view of a Java bitmap: the bitmap view
// of the views library, exactly as large as the image its web address
// names, stored under the Java bitmap's names.
#pragma once

#include <jimgview.hpp>

#include <bmpview.hpp>
#include <viewsglue.hpp>

class KelJavaBitmapView : public KelJavaSizedImageView<KelBitmapView> {
public:
    KelJavaBitmapView();
    KelJavaBitmapView(const KelJavaBitmapView& other) = default;
    // Under a compressor, so that probes fire once.
    KelJavaBitmapView& operator=(const KelJavaBitmapView& other);
    ~KelJavaBitmapView() override;

    KEL_GET_SDO(KelJavaBitmapView)
    KEL_SET_EQUALTO(KelJavaBitmapView)

    KelTable& getProperties(bool full) override;
    using KelBitmapView::setProperties;
    // Asks the parent for new bounds at the image's size afterwards.
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;
};
