// The mappers tests' described classes (module "VIEWS_TESTS", described in
// the tests' fork): a colour beside numbers for the luminosity mapper, and a
// desk whose functions an edit mapper calls around the record it edits,
// each call one line of the log.
#pragma once

#include <colorobj.hpp>
#include <dialog.hpp>
#include <kelnum.hpp>
#include <object.hpp>
#include <viewsglue.hpp>

#include <string>
#include <vector>

class ViewsLumSample : public KelObject {
public:
    ViewsLumSample() = default;
    ViewsLumSample(const ViewsLumSample& other) : KelObject(other) { }
    ~ViewsLumSample() override;
    ViewsLumSample& operator=(const ViewsLumSample& other)
    {
        KelObject::operator=(other);
        return *this;
    }

    KelColorObject fColor;
    KelNum<unsigned short> fLevel;
    KelNum<int> fWide;

    KEL_GET_SDO(ViewsLumSample)
    KEL_SET_EQUALTO(ViewsLumSample)
};

class ViewsEditRecord : public KelObject {
public:
    ViewsEditRecord() = default;
    ViewsEditRecord(const ViewsEditRecord& other) : KelObject(other) { }
    ~ViewsEditRecord() override;
    ViewsEditRecord& operator=(const ViewsEditRecord& other)
    {
        KelObject::operator=(other);
        return *this;
    }

    KEL_GET_SDO(ViewsEditRecord)
    KEL_SET_EQUALTO(ViewsEditRecord)
};

class ViewsEditDesk : public KelObject {
public:
    ViewsEditDesk() = default;
    ViewsEditDesk(const ViewsEditDesk& other) : KelObject(other) { }
    ~ViewsEditDesk() override;
    ViewsEditDesk& operator=(const ViewsEditDesk& other)
    {
        KelObject::operator=(other);
        return *this;
    }

    // Takes the probed value: whether to edit at all.
    bool mayEdit(KelNum<long>& value);
    bool prepare(ViewsEditRecord* record);
    bool check(ViewsEditRecord* record, KelDialog* dialog);
    void commit(ViewsEditRecord* record);
    void finish(ViewsEditRecord* record);
    // Described as the get function of fRecord.
    ViewsEditRecord* record();
    // Takes the probed value and answers nothing.
    void note(KelNum<long>& value);

    ViewsEditRecord fRecord;
    KelNum<long> fCount;

    // What each function of the log answers.
    static bool sMayEdit;
    static bool sPrepare;
    static bool sCheck;
    static std::vector<std::string>& log();

    KEL_GET_SDO(ViewsEditDesk)
    KEL_SET_EQUALTO(ViewsEditDesk)

private:
    void write(const std::string& call, ViewsEditRecord* record);
};
