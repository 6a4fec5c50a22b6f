// KelJavaRadioView, the design-time view of a Java radio button: the value
// button of the views library, always of the radio kind, stored with the
// Java side's names.
#pragma once

#include <valbuttn.hpp>
#include <viewsglue.hpp>

class KelJavaRadioView : public KelValueButton {
public:
    // Stands for the value 0.
    KelJavaRadioView();
    KelJavaRadioView(const KelJavaRadioView& other);
    // Under a compressor, so that probes fire once.
    KelJavaRadioView& operator=(const KelJavaRadioView& other);
    ~KelJavaRadioView() override;

    KEL_GET_SDO(KelJavaRadioView)
    KEL_SET_EQUALTO(KelJavaRadioView)

    using KelValueButton::getProperties;
    KelTable& getProperties(bool full) override;
    using KelValueButton::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;

    KelAtom fJavaClassName;
};
