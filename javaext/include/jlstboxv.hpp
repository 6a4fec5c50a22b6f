// KelJavaListBoxView, the design-time view of a Java list box: the list box
// of the views library, stored under the Java side's names, with the
// settings of a virtual list, whose rows the Java side draws page by page
// through an owner-draw class. A list over an enumeration or a number is
// never virtual.
#pragma once

#include <listbox.hpp>
#include <viewsglue.hpp>

class KelJavaListBoxView : public KelListbox {
public:
    KelJavaListBoxView();
    KelJavaListBoxView(const KelJavaListBoxView& other);
    // Under a compressor, so that probes fire once.
    KelJavaListBoxView& operator=(const KelJavaListBoxView& other);
    ~KelJavaListBoxView() override;

    KEL_GET_SDO(KelJavaListBoxView)
    KEL_SET_EQUALTO(KelJavaListBoxView)

    using KelListbox::getProperties;
    KelTable& getProperties(bool full) override;
    using KelListbox::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;
    bool isJava() override { return true; }
    // At design time the Java list shows no rows of a native list.
    long getTopIndex() override { return 0; }
    long getItemCount() override { return 0; }

    // Over an enumeration or a numeric type: such a list is never virtual.
    bool isRestricted() const;

    KelAtom fJavaClassName;
    bool fIsVirtual { false };
    bool fUseProportionalFont { true };
    int fScrollPageSize { 10 };
    int fScrollStepSize { 1 };
    int fVirtualPageSize { 200 };
    KelAtom fOwnerDrawClassName;
    KelAtom fOwnerDrawPackageName;
};
