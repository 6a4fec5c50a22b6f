// KelObjectViewMapper: what a connection between two objects consists of.
// A mapper list whose children each connect members of the left object (the
// connected object) with members of the right one (its view, or another
// object); KelObject::connect makes one from the connection's description
// in the class's views, inserts its probes on both objects and records it
// in both objects' connection lists, and KelObject::disconnect removes it.
#pragma once

#include <atomstring.hpp>
#include <maplist.hpp>

class KelObjectViewMapper : public KelMapElementList {
public:
    KelObjectViewMapper() = default;
    // The list part and the two class names; its probes are not in.
    KelObjectViewMapper(const KelObjectViewMapper& other);
    // Takes its probes off first while they are in.
    ~KelObjectViewMapper() override;
    // The same as the copy, under a compressor; the probes count as out.
    KelObjectViewMapper& operator=(const KelObjectViewMapper& other);

    KEL_GET_SDO(KelObjectViewMapper)
    KEL_SET_EQUALTO(KelObjectViewMapper)

    using KelMapElementList::setProperties;
    // The list's description without sides, with the two class names; the
    // direction becomes 2 and stays so.
    KelTable& getProperties(bool sheet) override;
    // The stored form.
    KelTable& getProperties() { return getProperties(false); }
    // The list's children, then the two class names; the direction becomes
    // 3: the mapper maps nothing of its own.
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet) override;
    bool hasInstanceProperties() override;

    // --- its own operation
    // A mapper of the class the description names, restored from it; null
    // without a name or for a name of no mapper class.
    virtual KelMapElement* createMapElement(KelTable& description);

    // The right side, then the left side, then the initial transfer.
    void insertProbes(KelProbeObject* left, KelProbeObject* right);
    // The left side, then the right side.
    void removeProbes(KelProbeObject* left, KelProbeObject* right);
    bool getProbesInserted() const { return fProbesInserted; }

    // The two objects whose connection lists record the mapper, set as they
    // are connected: the end that lets the mapper go takes it out of the
    // other's list too. Forgotten as soon as either list releases it, so a
    // mapper never names an object that may be gone; a copy has none.
    void setEnds(KelObject* first, KelObject* second)
    {
        fFirstEnd = first;
        fSecondEnd = second;
    }
    void forgetEnds() { setEnds(nullptr, nullptr); }
    // The end that is not `end`; null when `end` is none of them, or both.
    KelObject* otherEnd(const KelObject* end) const
    {
        if (fFirstEnd == fSecondEnd)
            return nullptr;
        if (end == fFirstEnd)
            return fSecondEnd;
        return end == fSecondEnd ? fFirstEnd : nullptr;
    }

    // Class names of the left and right sides.
    KelAtomString fViewName;
    KelAtomString fObjectName;

private:
    bool fProbesInserted { false };
    KelObject* fFirstEnd { nullptr };
    KelObject* fSecondEnd { nullptr };
};
