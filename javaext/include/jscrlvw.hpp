// KelJavaScrollView, the design-time view of a Java scroll bar: the scroll
// bar view of the views library, stored with the Java side's names. It is
// made in jscrlbar.cpp, with its object.
#pragma once

#include <scrollvw.hpp>
#include <viewsglue.hpp>

class KelJavaScrollView : public KelScrollView {
public:
    KelJavaScrollView();
    KelJavaScrollView(const KelJavaScrollView& other);
    // Under a compressor, so that probes fire once.
    KelJavaScrollView& operator=(const KelJavaScrollView& other);
    ~KelJavaScrollView() override;

    KEL_GET_SDO(KelJavaScrollView)
    KEL_SET_EQUALTO(KelJavaScrollView)

    using KelScrollView::getProperties;
    KelTable& getProperties(bool full) override;
    using KelScrollView::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;

    KelAtom fJavaClassName;
};
