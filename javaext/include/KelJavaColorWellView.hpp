// KelJavaColorWellView, the design-time view of a Java colour well: the
// colour view of the views library, stored with the Java side's names and
// with its size limits under the general size keys.
#pragma once

#include <colorvw.hpp>
#include <viewsglue.hpp>

class KelJavaColorWellView : public KelColorView {
public:
    KelJavaColorWellView();
    KelJavaColorWellView(const KelJavaColorWellView& other);
    // Under a compressor, so that probes fire once.
    KelJavaColorWellView& operator=(const KelJavaColorWellView& other);
    ~KelJavaColorWellView() override;

    KEL_GET_SDO(KelJavaColorWellView)
    KEL_SET_EQUALTO(KelJavaColorWellView)

    using KelColorView::getProperties;
    KelTable& getProperties(bool full) override;
    using KelColorView::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;

    KelAtom fJavaClassName;
};
