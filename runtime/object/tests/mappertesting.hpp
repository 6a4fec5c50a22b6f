// What the mapper tests share: a side that answers the access kind and the
// value it is given and records what is written into it, a mapper that logs
// what its owner asks of it, and field elements made by name.
#pragma once

#include "elementtesting.hpp"

#include <fieldel.hpp>
#include <mapel.hpp>
#include <seq.hpp>
#include <table.hpp>
#include <typeel.hpp>

#include <string>
#include <vector>

namespace mappertesting {

class TestSide : public KelTypeElement {
public:
    explicit TestSide(const char* type = "KelNum<long>", KelTypeElementAccessType kind = kelReadWriteAccess)
        : fAccess(kind)
    {
        fTypeName = type;
    }

    KelTypeElementAccessType access() override { return fAccess; }
    void getMemberData(KelData& data, KelProbeObject*&) override { data = fValue; }
    void setMemberData(const KelData& data, KelProbeObject*) override
    {
        fValue = data;
        ++fWrites;
    }
    void setPropertyTable(KelTable* table) override { fPropertyTable = table; }

    KelTypeElementAccessType fAccess;
    KelTable* fPropertyTable { nullptr };
    KelData fValue;
    int fWrites { 0 };
};

// Logs "<name> <operation>" for each side operation and each mapped value.
class LoggingMapper : public KelMapElement {
public:
    LoggingMapper(std::string name, std::vector<std::string>& log) : fName(std::move(name)), fLog(&log) { }

    void insertLeftHandSide(KelProbeObject*) override { note("insert left"); }
    void insertRightHandSide(KelProbeObject*) override { note("insert right"); }
    void removeLeftHandSide(KelProbeObject*) override { note("remove left"); }
    void removeRightHandSide(KelProbeObject*) override { note("remove right"); }
    void initProbeValues() override { note("init"); }
    void setPropertyTable(KelTable*, KelTable*) override { note("tables"); }
    void valueChanged(KelData&, KelProbeObject*, KelTypeElement*, KelTypeElement*) override { note("mapped"); }
    // Its instance value under "Instance".
    void getInstanceProperties(KelTable& table, bool) override { table.set(KelAtom("Instance"), KelData(fInstanceValue)); }
    void setInstanceProperties(KelTable& table, KelTable&, bool) override
    {
        fInstanceValue = static_cast<long>(table.getOrDefault(KelAtom("Instance"), KelData(-1L)));
    }

    void note(const char* what) { fLog->push_back(fName + " " + what); }

    std::string fName;
    std::vector<std::string>* fLog;
    long fInstanceValue { 0 };
};

// What a property sheet shows under the key: a pick list's entries with
// the selected one marked, a single name as it stands, "none" without one.
inline std::string choicesIn(KelTable& sheet, const char* key)
{
    if (!sheet.entryExists(KelAtom(key)))
        return "none";
    KelData& entry = sheet.get(KelAtom(key));
    if (entry.getType() != kelSeqType)
        return elementtesting::text(KelAtom(entry));
    auto* choices = static_cast<KelTypedSeq*>(entry);
    std::string shown;
    for (long i = 0; i < choices->getLength(); ++i) {
        shown += i == 0 ? "" : ", ";
        shown += elementtesting::text(KelAtom(choices->get(i)));
        if (i == choices->selected())
            shown += "*";
    }
    return shown;
}

// A field element of the member, on a new element.
inline KelFieldElement* fieldNamed(const char* name)
{
    auto* element = new KelFieldElement();
    element->fName = name;
    return element;
}

} // namespace mappertesting
