// KelJavaSpinCtrlView, the design-time view of a Java spin button: the spin
// control of the views library, stored with the Java side's names; over an
// enumeration it stores the range of the enumeration's values.
#pragma once

#include <control.hpp>
#include <viewsglue.hpp>

class KelJavaSpinCtrlView : public KelSpinButtonCtrl {
public:
    KelJavaSpinCtrlView();
    KelJavaSpinCtrlView(const KelJavaSpinCtrlView& other);
    // Under a compressor, so that probes fire once.
    KelJavaSpinCtrlView& operator=(const KelJavaSpinCtrlView& other);
    ~KelJavaSpinCtrlView() override;

    KEL_GET_SDO(KelJavaSpinCtrlView)
    KEL_SET_EQUALTO(KelJavaSpinCtrlView)

    using KelSpinButtonCtrl::getProperties;
    KelTable& getProperties(bool full) override;
    using KelSpinButtonCtrl::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;

    KelAtom fJavaClassName;
};
