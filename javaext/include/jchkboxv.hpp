// KelJavaCheckBoxView, the design-time view of a Java check box: the check
// box of the views library, stored with the names under which the Java side
// knows the control and without the keys a Java check box lacks.
#pragma once

#include <checkbox.hpp>
#include <viewsglue.hpp>

class KelJavaCheckBoxView : public KelCheckboxView {
public:
    KelJavaCheckBoxView();
    KelJavaCheckBoxView(const KelJavaCheckBoxView& other);
    // Under a compressor, so that probes fire once.
    KelJavaCheckBoxView& operator=(const KelJavaCheckBoxView& other);
    ~KelJavaCheckBoxView() override;

    KEL_GET_SDO(KelJavaCheckBoxView)
    KEL_SET_EQUALTO(KelJavaCheckBoxView)

    using KelCheckboxView::getProperties;
    KelTable& getProperties(bool full) override;
    using KelCheckboxView::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;

    KelAtom fJavaClassName;
};
