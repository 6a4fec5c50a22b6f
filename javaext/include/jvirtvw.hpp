// KelJavaVirtualView, the design-time view of a Java virtual view, which
// embeds the dialog of an object: the object view of the views library,
// stored under the Java side's names. It has no object class; it is made in
// jvirtvw.cpp.
#pragma once

#include <objview.hpp>
#include <viewsglue.hpp>

class KelJavaVirtualView : public KelObjectView {
public:
    // Connected as "Java Virtual View"; the base's name until the
    // properties are read.
    KelJavaVirtualView();
    KelJavaVirtualView(const KelJavaVirtualView& other);
    // Under a compressor, so that probes fire once.
    KelJavaVirtualView& operator=(const KelJavaVirtualView& other);
    ~KelJavaVirtualView() override;

    KEL_GET_SDO(KelJavaVirtualView)
    KEL_SET_EQUALTO(KelJavaVirtualView)

    using KelObjectView::getProperties;
    KelTable& getProperties(bool full) override;
    using KelObjectView::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;
    bool isJava() override { return true; }

    KelAtom fJavaClassName;
};
