// KelJavaTreeView, the design-time view of a Java tree control: the tree
// control of the views library, connected through "Java Tree Control" when
// made, stored under the Java side's names with the address and width of
// its images, and without the keys a Java tree lacks.
#pragma once

#include <ctreevw.hpp>
#include <string.hpp>
#include <viewsglue.hpp>

class KelJavaTreeView : public KelTreeCtrl {
public:
    KelJavaTreeView();
    // The image settings; connected anew and named "Java Tree Control",
    // whatever the source was called.
    KelJavaTreeView(const KelJavaTreeView& other);
    // Under a compressor, so that probes fire once.
    KelJavaTreeView& operator=(const KelJavaTreeView& other);
    ~KelJavaTreeView() override;

    KEL_GET_SDO(KelJavaTreeView)
    KEL_SET_EQUALTO(KelJavaTreeView)

    using KelTreeCtrl::getProperties;
    KelTable& getProperties(bool full) override;
    using KelTreeCtrl::setProperties;
    void setProperties(KelTable& table, KelTable& table2, bool full) override;
    KelString getPrettyName() override;

    KelAtom fJavaClassName;
    KelString fImageListURL;
    int fImageWidth { 16 };
    bool fShowAlternateExpandedImage { false };
};
