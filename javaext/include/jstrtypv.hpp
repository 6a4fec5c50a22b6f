// KelJavaStringTypeView, the design-time view of a Java type-in: the edit
// control of the views library, which stands for a text field on one line
// and for a text area, always with a vertical scroll bar, on several.
#pragma once

#include <strtype.hpp>
#include <viewsglue.hpp>

class KelJavaStringTypeView : public KelStringType {
public:
    KelJavaStringTypeView();
    KelJavaStringTypeView(const KelJavaStringTypeView& other);
    // Under a compressor, so that probes fire once.
    KelJavaStringTypeView& operator=(const KelJavaStringTypeView& other);
    ~KelJavaStringTypeView() override;

    KEL_GET_SDO(KelJavaStringTypeView)
    KEL_SET_EQUALTO(KelJavaStringTypeView)

    // Decides the run-time class from "Multi-Line" each time.
    using KelStringType::getProperties;
    KelTable& getProperties(bool full) override;
    // Changes the caller's table: a multi-line one loses "Scrollbars", and
    // every one loses "Do Word Wrap".
    using KelStringType::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;

    KelAtom fJavaClassName;
    // A text area's only.
    bool fUseProportionalFont { true };

private:
    void copySettings(const KelJavaStringTypeView& other);
};
