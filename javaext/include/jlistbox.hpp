// KelJavaListBox, the object of a Java list box: the arrays and numbers
// through which the generated applet refreshes, empties, removes from and
// selects in the list. Its view is KelJavaListBoxView (jlstboxv.hpp); both
// are made in jlistbox.cpp.
#pragma once

#include <javaobj.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <viewsglue.hpp>

#include <array.hpp>

class KelJavaListBox : public KelJavaObject {
public:
    KelJavaListBox() = default;
    // Every field; the references share the source's arrays.
    KelJavaListBox(const KelJavaListBox& other);
    ~KelJavaListBox() override;
    // Under a compressor, so that probes fire once.
    KelJavaListBox& operator=(const KelJavaListBox& other);

    KEL_GET_SDO(KelJavaListBox)
    KEL_SET_EQUALTO(KelJavaListBox)

    // Nothing at design time: the generated applet reports the selection.
    void select(long index, bool isSelected, int selectionID);

    KelRef<KelBaseArray> fInvalidate;
    KelRef<KelBaseArray> fRemoveAll;
    KelNum<long> fRemove { 0L };
    KelNum<long> fSelection { 0L };
    KelNum<long> fSuperSelection { 0L };
};
