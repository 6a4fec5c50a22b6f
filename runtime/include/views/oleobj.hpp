// KelOleObject: an automation object (an IDispatch) as a framework object.
// Its meta-object, a class derived from "KelOleObject", names each property
// and method by its "OLE memid"; members below the base indexes are those of
// KelObject.
#pragma once

#include <object.hpp>
#include <probeobj.hpp>
#include <viewsglue.hpp>

#include <platform/ole.hpp>

class KelOleObject : public KelObject {
public:
    KelOleObject() = default;
    // The object part, and the source's interface attached.
    KelOleObject(const KelOleObject& other);
    KelOleObject& operator=(const KelOleObject& other);
    ~KelOleObject() override;

    KEL_GET_SDO(KelOleObject)
    KEL_SET_EQUALTO(KelOleObject)

    KelProbeObject* getMemberFromIndex(long index) override;
    // Without an interface the control's members do nothing; no probe fires.
    void setField(long index, const KelData& value) override;
    KelProbeObject* getField(long index, KelData& value) override;
    bool functionInvoke(long index, KelParameterList& list) override;
    long addFieldProbe(long field, KelProbeCallback method, KelProbeObject* listener, unsigned short mask) override;
    bool removeFieldProbe(long field, KelProbeCallback method, KelProbeObject* listener) override;
    void removeFieldProbe(long field, long probeId) override;
    void fireFieldProbe(long field) override;
    long getProbeID(long field) const override;

    // One reference is held on the kept interface.
    void attach(IDispatch* dispatch);
    void detach();
    IDispatch* getIDispatch() const { return fDispatch; }
    // Taken only when it describes a "KelOleObject".
    void setMetaObject(KelMetaObject* meta);
    KelMetaObject* getOleClass() const { return fOleClass; }
    long getFieldMemid(long index);
    long getFunctionMemid(long index);

    // The value hooks: an OLE object or control becomes its dispatch
    // interface (one reference added); a dispatch interface whose class has
    // a meta-object becomes an object of it. Anything else goes to the hook
    // installed before.
    static void kelTransformDataToVariant(KelData& value, tagVARIANT& variant);
    static void kelTransformVariantToData(KelData& value, tagVARIANT& variant);

private:
    bool ownField(long index);
    bool probeIndex(long index);

    KelMetaObject* fOleClass { nullptr };
    KelProbeIDTable fProbes;
    long fProbeCount { 0 };
    IDispatch* fDispatch { nullptr };
};
