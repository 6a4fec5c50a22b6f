// KelJavaSpacingView, the design-time view of a Java spacing: the glue view
// of the views library, which leaves room between other controls, stored
// with the Java side's names. It has no object class; it is made in
// jspacevw.cpp.
#pragma once

#include <glue.hpp>
#include <viewsglue.hpp>

class KelJavaSpacingView : public KelGlueView {
public:
    KelJavaSpacingView();
    KelJavaSpacingView(const KelJavaSpacingView& other);
    // Under a compressor, so that probes fire once.
    KelJavaSpacingView& operator=(const KelJavaSpacingView& other);
    ~KelJavaSpacingView() override;

    KEL_GET_SDO(KelJavaSpacingView)
    KEL_SET_EQUALTO(KelJavaSpacingView)

    using KelGlueView::getProperties;
    KelTable& getProperties(bool full) override;
    using KelGlueView::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;

    KelAtom fJavaClassName;
};
