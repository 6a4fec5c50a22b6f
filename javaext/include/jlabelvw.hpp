// KelJavaLabelView, the design-time view of a Java label: the text view of
// the views library, a decoration that always stores its caption. It has no
// object class; it is made in jlabelvw.cpp.
#pragma once

#include <textview.hpp>
#include <viewsglue.hpp>

class KelJavaLabelView : public KelTextView {
public:
    // Centred, 20 to 100 characters wide, captioned "Untitled".
    KelJavaLabelView();
    KelJavaLabelView(const KelJavaLabelView& other);
    // Under a compressor, so that probes fire once.
    KelJavaLabelView& operator=(const KelJavaLabelView& other);
    ~KelJavaLabelView() override;

    KEL_GET_SDO(KelJavaLabelView)
    KEL_SET_EQUALTO(KelJavaLabelView)

    using KelTextView::getProperties;
    KelTable& getProperties(bool full) override;
    using KelTextView::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;

    KelAtom fJavaClassName;
};
