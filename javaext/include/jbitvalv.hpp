// KelJavaBitmapValueView, the design-time view of a Java bitmap value
// button: the views library's bitmap value with one image address per
// button state and the image's size, which sizes its picture part.
#pragma once

#include <jimgview.hpp>

#include <bmptoggle.hpp>
#include <viewsglue.hpp>

class KelJavaBitmapValueView : public KelJavaStateImageView<KelBitmapValue> {
public:
    KelJavaBitmapValueView();
    KelJavaBitmapValueView(const KelJavaBitmapValueView& other) = default;
    // Under a compressor, so that probes fire once.
    KelJavaBitmapValueView& operator=(const KelJavaBitmapValueView& other);
    ~KelJavaBitmapValueView() override;

    KEL_GET_SDO(KelJavaBitmapValueView)
    KEL_SET_EQUALTO(KelJavaBitmapValueView)

    KelTable& getProperties(bool full) override;
    using KelBitmapValue::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;
};
