// KelJavaURLButtonView, the design-time view of a Java URL button with a text caption: the Java
// button with a text caption view with the members it is bound to and where the page
// opens, stored under the URL button's names.
#pragma once

#include <jbuttonv.hpp>
#include <jurltgt.hpp>

#include <viewsglue.hpp>

class KelJavaURLButtonView : public KelJavaButtonView, public KelJavaURLTarget {
public:
    KelJavaURLButtonView();
    KelJavaURLButtonView(const KelJavaURLButtonView& other);
    // Under a compressor, so that probes fire once.
    KelJavaURLButtonView& operator=(const KelJavaURLButtonView& other);
    ~KelJavaURLButtonView() override;

    KEL_GET_SDO(KelJavaURLButtonView)
    KEL_SET_EQUALTO(KelJavaURLButtonView)

    using KelJavaButtonView::getProperties;
    KelTable& getProperties(bool full) override;
    using KelJavaButtonView::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    // "URL Button", whatever the role or binding.
    KelString getPrettyName() override;
};
