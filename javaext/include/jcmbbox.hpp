// KelJavaComboBox, the object of a Java combo box: the arrays and numbers
// through which the generated applet refreshes, empties and selects in the
// list. Its view is KelJavaComboBoxView (jcmbboxv.hpp); both are made in
// jcmbbox.cpp.
#pragma once

#include <javaobj.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <viewsglue.hpp>

#include <array.hpp>

class KelJavaComboBox : public KelJavaObject {
public:
    KelJavaComboBox() = default;
    // Every field; the references share the source's arrays.
    KelJavaComboBox(const KelJavaComboBox& other);
    ~KelJavaComboBox() override;
    // Under a compressor, so that probes fire once.
    KelJavaComboBox& operator=(const KelJavaComboBox& other);

    KEL_GET_SDO(KelJavaComboBox)
    KEL_SET_EQUALTO(KelJavaComboBox)

    // Nothing at design time: the generated applet reports the selection.
    void select(long index, bool isSelected, int selectionID);

    KelRef<KelBaseArray> fInvalidate;
    KelRef<KelBaseArray> fRemoveAll;
    KelNum<long> fRemove { 0L };
    KelNum<long> fSelection { 0L };
};
