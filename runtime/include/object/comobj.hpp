// KelComObject: a hosted control as a framework object. Its site makes the
// control; the control's properties are the object's fields from the
// meta-object's field base index on, read and written by their dispatch ids,
// and its change notifications fire those fields' probes. The meta-object
// describes the control: each of its fields carries the attributes "dispid"
// and "VARTYPE", each of its functions "dispid". Whoever makes the object
// gives it that meta-object.
#pragma once

#include <interact.hpp>
#include <probeobj.hpp>

#include <platform/afx_ole.hpp>

class KelComObject;

// Routes the control's events to its object; every other command goes the
// class library's way.
class KelComEventWindow : public CWnd {
public:
    explicit KelComEventWindow(KelComObject& owner) : fOwner(owner) { }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

private:
    KelComObject& fOwner;
};

class KelComObject : public KelInteractor, public KelBridge, public COleControlSite {
public:
    // The site joins the container (none: a site without a window to host in).
    explicit KelComObject(COleControlContainer* container = nullptr);
    // The container, the name and the bridge; no control and no meta-object.
    KelComObject(const KelComObject& other);
    // Disconnects, closes the control and takes every field probe off.
    ~KelComObject() override;
    // The KelObject part only, under a compressor.
    KelComObject& operator=(const KelComObject& other);

    KEL_GET_SDO(KelComObject)
    KEL_SET_EQUALTO(KelComObject)
    KEL_IMPLEMENT_NEW_DELETE_PO(KelComObject)

    // Answered by the hosted control; no interface without one.
    HRESULT QueryInterface(REFIID iid, void** object) override;

    // Without a window object of its own the control is attached to the
    // event window, so that its events reach handleAfxEvent.
    HRESULT CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          UINT nID, CFile* pPersist = nullptr, BOOL bStorage = FALSE,
                          BSTR bstrLicKey = nullptr) override;

    // A property of a control is never a framework object: null.
    KelProbeObject* getMemberFromIndex(long index) override;
    // The control's fields go through the site by dispatch id; a failed
    // read or write is shown and leaves the value as it was.
    void setField(long index, const KelData& value) override;
    KelProbeObject* getField(long index, KelData& value) override;
    // Only the inherited functions; a control's methods answer false (they
    // are called with kelOleFunctionInvoke and getFunctionDispid).
    bool functionInvoke(long index, KelParameterList& parameters) override;

    // Field probes live in the object's own table, one list a field, with
    // the mask 1024 whatever mask is given; -1 or false for an index the
    // meta-object does not describe. Index 0, the object itself, is its own
    // probe list.
    long addFieldProbe(long index, KelProbeCallback callback, KelProbeObject* listener,
                       unsigned short mask) override;
    void removeFieldProbe(long index, long probeId) override;
    bool removeFieldProbe(long index, KelProbeCallback callback, KelProbeObject* listener) override;
    void fireFieldProbe(long index) override;
    long getProbeID(long index) const override;

    KelTable& getProperties(bool forBuilder) override;
    bool setProperty(const KelAtom& name, KelData& value, bool forBuilder) override;

    // -1 for a field of no control member, or without a meta-object.
    virtual long getFieldIndexFromDispID(long dispid);
    // -1 (no particular member) fires every probe of the object; a dispatch
    // id no field carries answers false and fires nothing.
    virtual bool fieldChanged(long dispid);
    // A property about to change is allowed, a change is announced; both
    // count as handled. A control event proper is left to the container.
    virtual BOOL handleAfxEvent(unsigned int controlId, AFX_EVENT& event);

    // The member's "dispid" attribute; -1 when it has none or there is no
    // meta-object.
    long getFieldDispid(long index);
    long getFunctionDispid(long index);

    // The control's description; the probe table is sized to it on first
    // need, so it is given before any field probe is put.
    void setMetaObject(KelMetaObject* meta) { fMetaObject = meta; }
    CWnd& getEventWindow() { return fEventWindow; }

    // The value hooks of objects and interface pointers, installed when the
    // library loads: a KelComObject becomes its control's dispatch interface
    // (VT_DISPATCH, one reference added; null without a control), any other
    // object an empty variant; an interface pointer becomes a void value.
    static void kelTransformDataToVariant(KelData& value, tagVARIANT& variant);
    static void kelTransformVariantToData(KelData& value, tagVARIANT& variant);

private:
    // The probe table sized to the meta-object's fields; false without one
    // or for an index outside it.
    bool probeIndex(long index);
    long memberDispid(long index, bool field);

    KelAtom fName;
    KelMetaObject* fMetaObject { nullptr };
    KelProbeIDTable fProbes;
    KelComEventWindow fEventWindow { *this };
    long fProbeCount { 0 };
};
