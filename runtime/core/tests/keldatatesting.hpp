// Test doubles for the value tests: a framework object that counts its
// references, and a stand-in for the hooks that the object library installs
// in a row of the type table (object and resource rows), counting every copy
// and release so that tests can check that values neither leak nor release
// twice.
#pragma once

#include "keldata.hpp"
#include "probeobj.hpp"

class CountedObject : public KelProbeObject {
public:
    unsigned long getRefCount() const override { return fRefs; }
    unsigned long incrementRefCount() override { return ++fRefs; }
    unsigned long decrementRefCount() override { return --fRefs; }
    // The root's protocol: the object is stored as a reference.
    KelData& getKelData(KelData& value) const override
    {
        value = static_cast<const KelProbeObject*>(this);
        return value;
    }
    void setKelData(const KelData& value) override { fLastSet = value; }

    unsigned long fRefs { 0 };
    KelData fLastSet;
};

struct RowCounts {
    int duplicate { 0 };
    int deepDuplicate { 0 };
    int release { 0 };
    int deepRelease { 0 };
};

// While alive, row `type` counts references through the object in word
// `ObjectWord` (0 for objects, 1 for the loaded object of a resource) as the
// object library's hooks do.
template <int ObjectWord>
class CountingRow {
public:
    explicit CountingRow(KelType type)
        : fType(type), fSaved(KelDataTypeInfo::typeInfoFromType(type))
    {
        counts() = {};
        KelDataTypeInfo& row = KelDataTypeInfo::typeInfoFromType(type);
        row.fDuplicate = [](KelData& d) { ++counts().duplicate; take(d); };
        row.fDeepDuplicate = [](KelData& d) { ++counts().deepDuplicate; take(d); };
        row.fDelete = [](KelData& d) { ++counts().release; give(d); };
        row.fDeepDelete = [](KelData& d) { ++counts().deepRelease; give(d); };
    }
    ~CountingRow() { KelDataTypeInfo::typeInfoFromType(fType) = fSaved; }
    CountingRow(const CountingRow&) = delete;
    CountingRow& operator=(const CountingRow&) = delete;

    static RowCounts& counts()
    {
        static RowCounts c;
        return c;
    }

private:
    static KelProbeObject* objectOf(const KelData& d)
    {
        const KelUnion& w = d.words();
        return reinterpret_cast<KelProbeObject*>(static_cast<std::uintptr_t>(ObjectWord ? w.fWord1 : w.fWord0));
    }
    static void take(KelData& d)
    {
        if (KelProbeObject* o = objectOf(d))
            o->incrementRefCount();
    }
    static void give(KelData& d)
    {
        if (KelProbeObject* o = objectOf(d))
            o->decrementRefCount();
    }

    KelType fType;
    KelDataTypeInfo fSaved;
};

using ObjectRow = CountingRow<0>;
using ResourceRow = CountingRow<1>;
