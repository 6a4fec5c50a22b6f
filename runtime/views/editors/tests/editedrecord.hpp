// The object whose members the value editors' tests edit, registered under
// the tests' module and described in their fork with the members' ranges.
#pragma once

#include "tests/fixtures/sampleitem.hpp"

#include <atomstring.hpp>
#include <kelnum.hpp>
#include <object.hpp>
#include <viewsglue.hpp>

class ViewsEditedRecord : public KelObject {
public:
    ViewsEditedRecord() = default;
    ViewsEditedRecord(const ViewsEditedRecord& other) : KelObject(other) { }
    // The object part only: the tests never copy a record's members.
    ViewsEditedRecord& operator=(const ViewsEditedRecord& other)
    {
        KelObject::operator=(other);
        return *this;
    }
    ~ViewsEditedRecord() override;

    KelNum<short> fShort;
    KelNum<int> fInt;
    // "Min Value" 10, stored as a long.
    KelNum<int> fIntFromTen;
    // "Min Value" 10 above "Max Value" 5.
    KelNum<int> fReversed;
    KelNum<double> fDouble;
    KelNum<bool> fBool;
    KelNum<unsigned short> fUShort;
    KelAtomString fName;
    ViewsSampleItem fHeld;

    KEL_GET_SDO(ViewsEditedRecord)
    KEL_SET_EQUALTO(ViewsEditedRecord)
};
