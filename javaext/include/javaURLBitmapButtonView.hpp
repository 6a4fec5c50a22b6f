// KelJavaURLBitmapButtonView, the design-time view of a Java URL bitmap button: the Java
// bitmap button view with the members it is bound to and where the page
// opens, stored under the URL button's names.
#pragma once

#include <jpicbutv.hpp>
#include <jurltgt.hpp>

#include <viewsglue.hpp>

class KelJavaURLBitmapButtonView : public KelJavaBitmapButtonView, public KelJavaURLTarget {
public:
    KelJavaURLBitmapButtonView();
    KelJavaURLBitmapButtonView(const KelJavaURLBitmapButtonView& other);
    // Under a compressor, so that probes fire once.
    KelJavaURLBitmapButtonView& operator=(const KelJavaURLBitmapButtonView& other);
    ~KelJavaURLBitmapButtonView() override;

    KEL_GET_SDO(KelJavaURLBitmapButtonView)
    KEL_SET_EQUALTO(KelJavaURLBitmapButtonView)

    using KelJavaBitmapButtonView::getProperties;
    KelTable& getProperties(bool full) override;
    using KelJavaBitmapButtonView::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    // "URL Picture Button", whatever the role or binding.
    KelString getPrettyName() override;
};
