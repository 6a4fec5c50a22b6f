// KelComObject: the fields of a hosted control by dispatch id, its change
// notifications as field probes, and the value hooks that carry it to other
// controls as a dispatch interface.
#include <comobj.hpp>

#include <arglist.hpp>
#include <calladapter.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <olecall.hpp>
#include <table.hpp>

namespace {

const KelAtom& dispidAtom()
{
    static const KelAtom atom("dispid");
    return atom;
}

const KelAtom& vartypeAtom()
{
    static const KelAtom atom("VARTYPE");
    return atom;
}

// Fields of the control carry this probe mask whatever their listener asks.
constexpr unsigned short kFieldProbeMask = 1024;

} // namespace

BOOL KelComEventWindow::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_EVENT && pExtra)
        return fOwner.handleAfxEvent(nID, *static_cast<AFX_EVENT*>(pExtra));
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

KelComObject::KelComObject(COleControlContainer* container) : COleControlSite(container)
{
}

KelComObject::KelComObject(const KelComObject& other)
    : KelInteractor(), KelBridge(other), COleControlSite(other.m_pCtrlCont), fName(other.fName)
{
}

KelComObject::~KelComObject()
{
    disconnect(true, true);
    // The control goes while the event window it is attached to still lives.
    DestroyControl();
    for (long i = 1; i < fProbeCount; ++i)
        fProbes.removeAllProbes(i);
}

KelComObject& KelComObject::operator=(const KelComObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelObject::operator=(other);
    return *this;
}

KelMetaObject* KelComObject::kelGetMetaObject() const
{
    return fMetaObject;
}

HRESULT KelComObject::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    return m_pObject ? m_pObject->QueryInterface(iid, object) : E_NOINTERFACE;
}

HRESULT KelComObject::CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle,
                                    const RECT& rect, UINT nID, CFile* pPersist, BOOL bStorage, BSTR bstrLicKey)
{
    return COleControlSite::CreateControl(pWndCtrl ? pWndCtrl : &fEventWindow, clsid, lpszWindowName, dwStyle, rect,
                                          nID, pPersist, bStorage, bstrLicKey);
}

// --- members by dispatch id

long KelComObject::memberDispid(long index, bool field)
{
    KelMetaObject* meta = fMetaObject;
    if (!meta || index < 0 || index >= (field ? meta->getFieldCount() : meta->getFunctionCount()))
        return -1;
    const KelData none(-1L);
    KelData& value = field ? meta->getFieldAttributeByIndex(index, dispidAtom(), none)
                           : meta->getFunctionAttributeByIndex(index, dispidAtom(), none);
    return value.getType() == kelVoidType ? -1 : static_cast<long>(value);
}

long KelComObject::getFieldDispid(long index)
{
    return memberDispid(index, true);
}

long KelComObject::getFunctionDispid(long index)
{
    return memberDispid(index, false);
}

KelProbeObject* KelComObject::getMemberFromIndex(long)
{
    return nullptr;
}

KelProbeObject* KelComObject::getField(long index, KelData& value)
{
    KelMetaObject* meta = fMetaObject;
    if (!meta || index >= meta->getFieldCount())
        return nullptr;
    if (index < meta->getFieldBaseIndex())
        return KelObject::getField(index, value);
    const auto type = static_cast<VARTYPE>(
        static_cast<long>(meta->getFieldAttributeByIndex(index, vartypeAtom(), KelData(static_cast<long>(VT_I2)))));
    VARIANT read;
    VariantInit(&read);
    try {
        // A decimal and a variant fill the whole variant, any other type its
        // value part.
        if (type == VT_DECIMAL || type == VT_VARIANT) {
            GetProperty(getFieldDispid(index), type, &read);
        } else {
            GetProperty(getFieldDispid(index), type, &read.lVal);
            read.vt = type;
        }
    } catch (CException* failure) {
        kelReportOleException(failure);
        failure->Delete();
        VariantClear(&read);
        return nullptr;
    }
    value = KelData(read);
    VariantClear(&read);
    return nullptr;
}

void KelComObject::setField(long index, const KelData& value)
{
    KelMetaObject* meta = fMetaObject;
    if (!meta || index >= meta->getFieldCount())
        return;
    if (index < meta->getFieldBaseIndex()) {
        KelObject::setField(index, value);
        return;
    }
    VARIANT written;
    VariantInit(&written);
    value.transformToVariant(written);
    void* part = written.vt == VT_DECIMAL ? static_cast<void*>(&written) : static_cast<void*>(&written.lVal);
    try {
        SetProperty(getFieldDispid(index), static_cast<VARTYPE>(written.vt | VT_BYREF), part);
    } catch (CException* failure) {
        kelReportOleException(failure);
        failure->Delete();
    }
    VariantClear(&written);
}

bool KelComObject::functionInvoke(long index, KelParameterList& parameters)
{
    KelMetaObject* meta = fMetaObject;
    if (!meta || index < 0 || index >= meta->getFunctionBaseIndex())
        return false;
    // The inherited functions are this class's, whatever the control's
    // description compiles.
    kelInvokeFunctionByIndex(this, &_kelMO, index, parameters);
    return true;
}

long KelComObject::getFieldIndexFromDispID(long dispid)
{
    KelMetaObject* meta = fMetaObject;
    if (!meta)
        return -1;
    const long count = meta->getFieldCount();
    for (long i = meta->getFieldBaseIndex(); i < count; ++i) {
        if (getFieldDispid(i) == dispid)
            return i;
    }
    return -1;
}

bool KelComObject::fieldChanged(long dispid)
{
    if (dispid == DISPID_UNKNOWN) {
        fireProbes();
        for (long i = 1; i < fProbeCount; ++i)
            fProbes.fireProbes(i, this);
        return true;
    }
    const long index = getFieldIndexFromDispID(dispid);
    if (index < 0)
        return false;
    fireFieldProbe(index);
    return true;
}

BOOL KelComObject::handleAfxEvent(unsigned int, AFX_EVENT& event)
{
    switch (event.m_eventKind) {
    case AFX_EVENT::propRequest:
        event.m_hResult = S_OK;
        return TRUE;
    case AFX_EVENT::propChanged:
        event.m_hResult = fieldChanged(event.m_dispid) ? 1 : 0;
        return TRUE;
    default:
        return FALSE;
    }
}

// --- field probes

bool KelComObject::probeIndex(long index)
{
    if (!fProbeCount && fMetaObject) {
        fProbeCount = fMetaObject->getFieldCount();
        fProbes.initialize(static_cast<int>(fProbeCount));
    }
    return index >= 0 && index < fProbeCount;
}

// Index 0 is the object itself, whose probes are its own list.
long KelComObject::addFieldProbe(long index, KelProbeCallback callback, KelProbeObject* listener, unsigned short)
{
    if (index == 0)
        return addProbe(callback, listener, kFieldProbeMask);
    return probeIndex(index) ? fProbes.addProbe(index, callback, listener, kFieldProbeMask) : -1;
}

void KelComObject::removeFieldProbe(long index, long probeId)
{
    if (index == 0)
        removeProbe(probeId);
    else if (probeIndex(index))
        fProbes.removeProbe(index, probeId);
}

bool KelComObject::removeFieldProbe(long index, KelProbeCallback callback, KelProbeObject* listener)
{
    if (index == 0)
        return removeProbe(callback, listener);
    return probeIndex(index) && fProbes.removeProbe(index, callback, listener);
}

void KelComObject::fireFieldProbe(long index)
{
    if (index == 0)
        fireProbes();
    else if (probeIndex(index))
        fProbes.fireProbes(index, this);
}

long KelComObject::getProbeID(long index) const
{
    if (index == 0)
        return KelObject::getProbeID(0);
    return index > 0 && index < fProbeCount ? fProbes.getProbeID(index) : -1;
}

KelTable& KelComObject::getProperties(bool forBuilder)
{
    return KelObject::getProperties(forBuilder);
}

bool KelComObject::setProperty(const KelAtom& name, KelData& value, bool forBuilder)
{
    return KelObject::setProperty(name, value, forBuilder);
}

// --- values

void KelComObject::kelTransformDataToVariant(KelData& value, tagVARIANT& variant)
{
    auto* object = dynamic_cast<KelComObject*>(static_cast<KelProbeObject*>(value));
    if (!object)
        return;
    variant.vt = VT_DISPATCH;
    variant.pdispVal = object->m_pDispatch;
    if (variant.pdispVal)
        variant.pdispVal->AddRef();
}

void KelComObject::kelTransformVariantToData(KelData&, tagVARIANT&)
{
}

namespace {

const bool kComValueHooks = [] {
    KelData::fTransformObjectToVariant = KelComObject::kelTransformDataToVariant;
    KelData::fVariantToDataFunc = KelComObject::kelTransformVariantToData;
    return true;
}();

} // namespace

// ==== class glue: no published members of its own

KEL_BND()

KEL_FNOFT_H(KelComObject)
KEL_FNOFT_T(KelComObject)
KEL_FNOFT_ET(KelComObject)
KEL_FNOPT_H(KelComObject, KelInteractor, 0)
KEL_FNOPT_T(KelComObject)
KEL_FIOFT_H(KelComObject)
KEL_FIOFT_T(KelComObject)
KEL_FIOFT_ET(KelComObject)
KEL_FIOPT_H(KelComObject, KelInteractor, 0)
KEL_FIOPT_T(KelComObject)

KEL_CTC(KelComObject, 0, KEL_OBJECT)
KEL_CREATE(KelComObject)
