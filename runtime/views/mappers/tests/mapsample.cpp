// The mappers tests' described classes: the desk logs each call, naming its
// own record "fRecord" and any other "made".
#include "mappers/tests/mapsample.hpp"

#include <viewsregister.hpp>

// Gives the mappers tests a colour sample, a record and a desk, together with the tables that let
// type elements find their members by name. The desk's functions do no work of their own: they add
// a line to one log shared by all desks, and those that answer a bool return a static switch that
// a test sets beforehand. Log and switches outlive a desk, so a test must reset them before it
// relies on them.
ViewsLumSample::~ViewsLumSample() = default;
ViewsEditRecord::~ViewsEditRecord() = default;
ViewsEditDesk::~ViewsEditDesk() = default;

bool ViewsEditDesk::sMayEdit = true;
bool ViewsEditDesk::sPrepare = true;
bool ViewsEditDesk::sCheck = true;

// The list is built on the first call and returned by reference, so callers can also clear it.
std::vector<std::string>& ViewsEditDesk::log()
{
    static std::vector<std::string> lines;
    return lines;
}

// Compares addresses, not contents: the desk's own record gives "commit fRecord", another record
// "commit made" and a null pointer "commit none".
void ViewsEditDesk::write(const std::string& call, ViewsEditRecord* record)
{
    log().push_back(call + (record == &fRecord ? " fRecord" : record ? " made" : " none"));
}

// Logs the value it was handed, so a test can tell which change asked: 7 gives "mayEdit 7".
bool ViewsEditDesk::mayEdit(KelNum<long>& value)
{
    log().push_back("mayEdit " + std::to_string(static_cast<long>(value)));
    return sMayEdit;
}

bool ViewsEditDesk::prepare(ViewsEditRecord* record)
{
    write("prepare", record);
    return sPrepare;
}

// The dialog is not logged or used; the parameter gives the function its two-argument signature.
bool ViewsEditDesk::check(ViewsEditRecord* record, KelDialog*)
{
    write("check", record);
    return sCheck;
}

void ViewsEditDesk::commit(ViewsEditRecord* record)
{
    write("commit", record);
}

void ViewsEditDesk::finish(ViewsEditRecord* record)
{
    write("finish", record);
}

// Leaves no line in the log, so a lookup of the record through this function does not show up
// among the calls.
ViewsEditRecord* ViewsEditDesk::record()
{
    return &fRecord;
}

void ViewsEditDesk::note(KelNum<long>& value)
{
    log().push_back("note " + std::to_string(static_cast<long>(value)));
}

// In these tables the type lines, the member lines and the index lines follow the same order, and
// the count in each header matches them: the desk has 7 functions, numbered 0 to 6, and 2 fields.
// A member added to a class needs its line in each group and a higher count.
KEL_FNOFT_H(ViewsLumSample)
KEL_FNOFT_T(ViewsLumSample)
KEL_FNOFT_ET(ViewsLumSample)
KEL_FNOPT_H(ViewsLumSample, KelObject, 0)
KEL_FNOPT_T(ViewsLumSample)
KEL_FIOFT_H(ViewsLumSample)
KEL_FIOFT_V(ViewsLumSample, KelColorObject, 0)
KEL_FIOFT_V(ViewsLumSample, KelNum<unsigned short>, 1)
KEL_FIOFT_V(ViewsLumSample, KelNum<int>, 2)
KEL_FIOFT_T(ViewsLumSample)
KEL_FIOFT_E(ViewsLumSample, fColor)
KEL_FIOFT_E(ViewsLumSample, fLevel)
KEL_FIOFT_E(ViewsLumSample, fWide)
KEL_FIOFT_ET(ViewsLumSample)
KEL_FIOPT_H(ViewsLumSample, KelObject, 3)
KEL_FIOPT_E(ViewsLumSample, 0, 0)
KEL_FIOPT_E(ViewsLumSample, 1, 0)
KEL_FIOPT_E(ViewsLumSample, 2, 0)
KEL_FIOPT_T(ViewsLumSample)
KEL_CTC(ViewsLumSample, 0, VIEWS_TESTS)
KEL_CREATE(ViewsLumSample)
KEL_GET_MO(ViewsLumSample)

KEL_GLUE_WITHOUT_MEMBERS(ViewsEditRecord, KelObject, VIEWS_TESTS)

KEL_FNOFT_H(ViewsEditDesk)
KEL_FNOFT_V(ViewsEditDesk, bool, (KelNum<long>&), 0)
KEL_FNOFT_V(ViewsEditDesk, bool, (ViewsEditRecord*), 1)
KEL_FNOFT_V(ViewsEditDesk, bool, (ViewsEditRecord*, KelDialog*), 2)
KEL_FNOFT_V(ViewsEditDesk, void, (ViewsEditRecord*), 3)
KEL_FNOFT_V(ViewsEditDesk, void, (ViewsEditRecord*), 4)
KEL_FNOFT_V(ViewsEditDesk, ViewsEditRecord*, (), 5)
KEL_FNOFT_V(ViewsEditDesk, void, (KelNum<long>&), 6)
KEL_FNOFT_T(ViewsEditDesk)
KEL_FNOFT_E(ViewsEditDesk, mayEdit, kelAdapter)
KEL_FNOFT_E(ViewsEditDesk, prepare, kelAdapter)
KEL_FNOFT_E(ViewsEditDesk, check, kelAdapter)
KEL_FNOFT_E(ViewsEditDesk, commit, kelAdapter)
KEL_FNOFT_E(ViewsEditDesk, finish, kelAdapter)
KEL_FNOFT_E(ViewsEditDesk, record, kelAdapter)
KEL_FNOFT_E(ViewsEditDesk, note, kelAdapter)
KEL_FNOFT_ET(ViewsEditDesk)
KEL_FNOPT_H(ViewsEditDesk, KelObject, 7)
KEL_FNOPT_E(ViewsEditDesk, 0)
KEL_FNOPT_E(ViewsEditDesk, 1)
KEL_FNOPT_E(ViewsEditDesk, 2)
KEL_FNOPT_E(ViewsEditDesk, 3)
KEL_FNOPT_E(ViewsEditDesk, 4)
KEL_FNOPT_E(ViewsEditDesk, 5)
KEL_FNOPT_E(ViewsEditDesk, 6)
KEL_FNOPT_T(ViewsEditDesk)
KEL_FIOFT_H(ViewsEditDesk)
KEL_FIOFT_V(ViewsEditDesk, ViewsEditRecord, 0)
KEL_FIOFT_V(ViewsEditDesk, KelNum<long>, 1)
KEL_FIOFT_T(ViewsEditDesk)
KEL_FIOFT_E(ViewsEditDesk, fRecord)
KEL_FIOFT_E(ViewsEditDesk, fCount)
KEL_FIOFT_ET(ViewsEditDesk)
KEL_FIOPT_H(ViewsEditDesk, KelObject, 2)
KEL_FIOPT_E(ViewsEditDesk, 0, 0)
KEL_FIOPT_E(ViewsEditDesk, 1, 0)
KEL_FIOPT_T(ViewsEditDesk)
KEL_CTC(ViewsEditDesk, 0, VIEWS_TESTS)
KEL_CREATE(ViewsEditDesk)
KEL_GET_MO(ViewsEditDesk)
