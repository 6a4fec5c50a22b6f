// The object whose members the value classes' controls show, registered
// under the tests' module and described in their fork.
#pragma once

#include <kelnum.hpp>
#include <object.hpp>
#include <range.hpp>
#include <seltype.hpp>
#include <string.hpp>
#include <typedarray.hpp>
#include <viewsglue.hpp>

class ViewsControlRecord : public KelObject {
public:
    ViewsControlRecord() = default;
    ViewsControlRecord(const ViewsControlRecord& other) : KelObject(other) { }
    // The object part only: the tests never copy a record's members.
    ViewsControlRecord& operator=(const ViewsControlRecord& other)
    {
        KelObject::operator=(other);
        return *this;
    }
    ~ViewsControlRecord() override;

    KelNum<bool> fFlag;
    KelNum<int> fCount;
    KelNum<double> fReal;
    KelString fText;
    KelPrimitiveArray<KelString> fNames;
    KelEnumT<KelSelectionType> fSelection;
    KelRange fRange;
    KelRealRange fRealRange;

    KEL_GET_SDO(ViewsControlRecord)
    KEL_SET_EQUALTO(ViewsControlRecord)
};
