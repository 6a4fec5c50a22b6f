// The objects of the Java tab controls. KelJavaTabControl carries the index
// of the selected tab, which stands for a number or an enumeration value.
// KelJavaObjectTabControl adds what an array of objects drives: the array
// whose elements the tabs show, the signals that all tabs or one go, and
// the selection. Their views are in jtabctrv.hpp; all four classes are made
// in jtabctr.cpp.
#pragma once

#include <javaobj.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <viewsglue.hpp>

#include <array.hpp>

class KelJavaTabControl : public KelJavaObject {
public:
    KelJavaTabControl() = default;
    KelJavaTabControl(const KelJavaTabControl& other);
    ~KelJavaTabControl() override;
    // Under a compressor, so that probes fire once.
    KelJavaTabControl& operator=(const KelJavaTabControl& other);

    KEL_GET_SDO(KelJavaTabControl)
    KEL_SET_EQUALTO(KelJavaTabControl)

    KelNum<int> fValue { 0 };
};

class KelJavaObjectTabControl : public KelJavaTabControl {
public:
    KelJavaObjectTabControl() = default;
    // The selected tab only: the array and the signals are the mappers' of
    // each control, so a copy starts without them.
    KelJavaObjectTabControl(const KelJavaObjectTabControl& other);
    ~KelJavaObjectTabControl() override;
    // The selected tab only; the target keeps its array and signals.
    KelJavaObjectTabControl& operator=(const KelJavaObjectTabControl& other);

    KEL_GET_SDO(KelJavaObjectTabControl)
    KEL_SET_EQUALTO(KelJavaObjectTabControl)

    // Nothing at design time: the generated applet selects the tab.
    void select(long index, bool isSelected, int selectionID);

    KelRef<KelBaseArray> fInvalidate;
    KelRef<KelBaseArray> fRemoveAll;
    KelNum<long> fRemove { 0L };
    KelNum<long> fSelection { 0L };
};
