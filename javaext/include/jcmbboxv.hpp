// KelJavaComboBoxView, the design-time view of a Java combo box: the combo
// box of the views library, stored under the Java side's names, without the
// keys a Java combo box lacks, and always in the base's default style.
#pragma once

#include <collview.hpp>
#include <viewsglue.hpp>

class KelJavaComboBoxView : public KelCombobox {
public:
    KelJavaComboBoxView();
    KelJavaComboBoxView(const KelJavaComboBoxView& other);
    // Under a compressor, so that probes fire once.
    KelJavaComboBoxView& operator=(const KelJavaComboBoxView& other);
    ~KelJavaComboBoxView() override;

    KEL_GET_SDO(KelJavaComboBoxView)
    KEL_SET_EQUALTO(KelJavaComboBoxView)

    using KelCombobox::getProperties;
    KelTable& getProperties(bool full) override;
    using KelCombobox::setProperties;
    // Takes both style keys out of the caller's table first, so that the
    // base never reads a style.
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;

    KelAtom fJavaClassName;
};
