// KelJavaEmbeddedView, the design-time view that shows another object's
// dialog inside a Java dialog: the embedded view of the views library,
// stored under the Java side's names. It has no object class; it is made in
// jembdvw.cpp.
#pragma once

#include <embedvw.hpp>
#include <viewsglue.hpp>

class KelJavaEmbeddedView : public KelEmbeddedView {
public:
    // Keeps the name its base gives it until its properties are read.
    KelJavaEmbeddedView();
    KelJavaEmbeddedView(const KelJavaEmbeddedView& other);
    // Under a compressor, so that probes fire once.
    KelJavaEmbeddedView& operator=(const KelJavaEmbeddedView& other);
    ~KelJavaEmbeddedView() override;

    KEL_GET_SDO(KelJavaEmbeddedView)
    KEL_SET_EQUALTO(KelJavaEmbeddedView)

    // The stored form keeps every key of the base; the sheet loses those a
    // Java embedded view lacks.
    using KelEmbeddedView::getProperties;
    KelTable& getProperties(bool full) override;
    using KelEmbeddedView::setProperties;
    // Read from a description, it keeps the name the description gives.
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;
    bool isJava() override { return true; }

    KelAtom fJavaClassName;
};
