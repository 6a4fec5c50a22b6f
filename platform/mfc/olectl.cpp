// OLE control containment: a window's control container, the sites of its
// controls, property reads and writes and method calls by dispatch id, the
// control's events handed to the class library as CN_EVENT notifications,
// and the OLE exceptions those calls throw.
#include "controlsite.hpp"

#include <platform/afx_ole.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

CString ansiOf(BSTR text)
{
    if (!text)
        return CString();
    // The length comes from the BSTR itself, so text with embedded zeros is converted whole. The
    // BSTR stays the caller's to free.
    std::string ansi = twAnsiFromWide(std::u16string_view(text, SysStringLen(text)));
    return CString(ansi.c_str(), static_cast<int>(ansi.size()));
}

BOOL copyText(const char* text, char* buffer, UINT maxLength, UINT* helpContext, UINT context)
{
    // The help context is stored before the buffer is looked at, so a caller may ask for it alone.
    if (helpContext)
        *helpContext = context;
    if (!buffer || maxLength == 0)
        return FALSE;
    // Text that is too long is cut and still terminated: "abcdef" with a maxLength of 4 leaves
    // "abc". The result tells whether there was text, not whether it fitted.
    std::snprintf(buffer, maxLength, "%s", text);
    return text[0] != 0;
}

// One argument from the variable list, in its VARIANT form.
VARIANT argumentOf(VARTYPE vt, va_list& args)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    // By reference, the caller's pointer is passed on as it is; the control reads or writes the
    // caller's variable directly.
    if (vt & VT_BYREF) {
        v.byref = va_arg(args, void*);
        return v;
    }
    // Variable arguments arrive promoted: types narrower than int come as int and float comes as
    // double. Each must be read in its promoted type, then narrowed, or the following arguments
    // would be misread.
    switch (vt) {
    case VT_I2: v.iVal = static_cast<SHORT>(va_arg(args, int)); break;
    case VT_BOOL: v.boolVal = static_cast<VARIANT_BOOL>(va_arg(args, int)); break;
    case VT_UI1: v.bVal = static_cast<BYTE>(va_arg(args, int)); break;
    case VT_I4: v.lVal = va_arg(args, LONG); break;
    case VT_ERROR: v.scode = va_arg(args, SCODE); break;
    case VT_R4: v.fltVal = static_cast<FLOAT>(va_arg(args, double)); break;
    case VT_R8: v.dblVal = va_arg(args, double); break;
    case VT_DATE: v.date = va_arg(args, double); break;
    case VT_CY: v.cyVal = va_arg(args, CY); break;
    // Strings and interface pointers are borrowed: no copy is made and no reference is added, and
    // invoke does not clear the arguments, so they remain the caller's.
    case VT_BSTR: v.bstrVal = va_arg(args, BSTR); break;
    case VT_DISPATCH: v.pdispVal = va_arg(args, IDispatch*); break;
    case VT_UNKNOWN: v.punkVal = va_arg(args, IUnknown*); break;
    case VT_VARIANT: {
        // A VARIANT is passed by its address and copied shallowly, so whatever it points to still
        // belongs to the caller.
        const VARIANT* given = va_arg(args, const VARIANT*);
        if (!given)
            AfxThrowOleException(E_INVALIDARG);
        v = *given;
        break;
    }
    default:
        AfxThrowOleException(DISP_E_BADVARTYPE);
    }
    return v;
}

// Moves the converted result into the caller's variable.
bool storeResult(VARIANT& result, VARTYPE vt, void* out)
{
    // For strings and interfaces the ownership moves to the caller, who must free or release them;
    // the VARIANT must not be cleared after a true result. False means nothing was stored.
    switch (vt) {
    case VT_I2: *static_cast<SHORT*>(out) = result.iVal; return true;
    case VT_BOOL: *static_cast<VARIANT_BOOL*>(out) = result.boolVal; return true;
    case VT_UI1: *static_cast<BYTE*>(out) = result.bVal; return true;
    case VT_I4: *static_cast<LONG*>(out) = result.lVal; return true;
    case VT_ERROR: *static_cast<SCODE*>(out) = result.scode; return true;
    case VT_R4: *static_cast<FLOAT*>(out) = result.fltVal; return true;
    case VT_R8: *static_cast<double*>(out) = result.dblVal; return true;
    case VT_DATE: *static_cast<DATE*>(out) = result.date; return true;
    case VT_CY: *static_cast<CY*>(out) = result.cyVal; return true;
    case VT_BSTR: *static_cast<BSTR*>(out) = result.bstrVal; return true;
    case VT_DISPATCH: *static_cast<IDispatch**>(out) = result.pdispVal; return true;
    case VT_UNKNOWN: *static_cast<IUnknown**>(out) = result.punkVal; return true;
    default: return false;
    }
}

} // namespace

// --- Exceptions -------------------------------------------------------------------------

BOOL COleException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext)
{
    char text[40];
    std::snprintf(text, sizeof text, "OLE error 0x%08lX.", static_cast<unsigned long>(m_sc));
    return copyText(text, buffer, maxLength, helpContext, 0);
}

SCODE COleException::Process(const CException* exception)
{
    // No exception object at all is reported as lack of memory, and an exception of a foreign kind
    // as the general E_FAIL.
    if (!exception)
        return E_OUTOFMEMORY;
    if (auto* ole = dynamic_cast<const COleException*>(exception))
        return ole->m_sc;
    return E_FAIL;
}

COleDispatchException::COleDispatchException(LPCSTR description, UINT helpContext, WORD code)
    : m_wCode(code), m_scError(0), m_dwHelpContext(helpContext), m_strDescription(description)
{
}

BOOL COleDispatchException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext)
{
    return copyText(m_strDescription, buffer, maxLength, helpContext, m_dwHelpContext);
}

void AfxThrowOleException(SCODE sc)
{
    // Thrown by pointer, as the class library does, so handlers must catch a pointer and dispose
    // of the object.
    throw new COleException(sc);
}

void AfxThrowOleDispatchException(WORD code, LPCSTR description, UINT helpContext)
{
    throw new COleDispatchException(description, helpContext, code);
}

// --- The site's face to its control -----------------------------------------------------

// Lives as long as the control holds it; the site lets go of it when its
// control is closed, and from then on it tells nobody.
class COleControlSite::Sink final : public ITwControlSite {
public:
    explicit Sink(COleControlSite* site) : fSite(site) { }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        // The sink answers for IUnknown alone; the control gets its ITwControlSite through
        // SetControlSite, not by asking here.
        if (iid != IID_IUnknown)
            return E_NOINTERFACE;
        AddRef();
        *object = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++fRefs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because the object may be gone by the time it is returned.
        ULONG left = --fRefs;
        if (!left)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE FireEvent(DISPID event, DISPPARAMS* params) override
    {
        // The notice lives on the stack for the length of the call, so a handler must not keep its
        // address.
        AFX_EVENT notice(AFX_EVENT::event, event, params);
        if (fSite)
            fSite->OnEvent(&notice);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID property) override
    {
        AFX_EVENT notice(AFX_EVENT::propRequest, property);
        if (fSite)
            fSite->OnEvent(&notice);
        // The handler refuses the edit by setting m_hResult in the notice; whatever differs from
        // S_OK reaches the control as S_FALSE.
        return notice.m_hResult == S_OK ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE OnChanged(DISPID property) override
    {
        AFX_EVENT notice(AFX_EVENT::propChanged, property);
        if (fSite)
            fSite->OnEvent(&notice);
        return S_OK;
    }

    // Not owned. Null once the site has let go, which each notification checks before calling.
    COleControlSite* fSite;

private:
    // Starts at 1 for the site's own reference, which release() or a failed CreateControl gives
    // back.
    std::atomic<ULONG> fRefs { 1 };
};

// --- Sites --------------------------------------------------------------------------------

COleControlSite::COleControlSite(COleControlContainer* pCtrlCont) : m_pCtrlCont(pCtrlCont)
{
    if (m_pCtrlCont)
        m_pCtrlCont->m_listSites.push_back(this);
}

COleControlSite::~COleControlSite()
{
    // The control goes first, while m_pCtrlCont is still set: events it fires from Close can still
    // reach the container's window through OnEvent.
    DestroyControl();
    // The site takes itself out of both lists, so deleting it directly leaves no stale pointer in
    // the container. A null container means it was destroyed before the site.
    if (m_pCtrlCont) {
        auto& sites = m_pCtrlCont->m_listSites;
        sites.erase(std::remove(sites.begin(), sites.end(), this), sites.end());
        auto& owned = m_pCtrlCont->fOwned;
        owned.erase(std::remove(owned.begin(), owned.end(), this), owned.end());
    }
}

HRESULT COleControlSite::CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle,
                                       const RECT& rect, UINT nID, CFile* pPersist, BOOL bStorage,
                                       BSTR bstrLicKey)
{
    if (pPersist || bStorage || bstrLicKey)
        return E_NOTIMPL;
    // A site holds one control at a time, the container needs a live window to be the parent, and
    // a given window object must not have a window yet.
    if (m_pObject || !m_pCtrlCont || !m_pCtrlCont->m_pWnd || !m_pCtrlCont->m_pWnd->m_hWnd
        || (pWndCtrl && pWndCtrl->m_hWnd))
        return E_UNEXPECTED;
    IUnknown* object = nullptr;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                  reinterpret_cast<void**>(&object));
    if (FAILED(hr))
        return hr;
    ITwControl* control = nullptr;
    IDispatch* dispatch = nullptr;
    hr = object->QueryInterface(IID_ITwControl, reinterpret_cast<void**>(&control));
    if (SUCCEEDED(hr))
        hr = object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    // The dispatch query runs last, so on failure there is at most the control interface to
    // release. Either missing interface ends as E_NOINTERFACE.
    if (FAILED(hr)) {
        if (control)
            control->Release();
        object->Release();
        return E_NOINTERFACE;
    }
    fSink = new Sink(this);
    HWND window = nullptr;
    hr = control->SetControlSite(fSink);
    if (SUCCEEDED(hr))
        hr = control->CreateControlWindow(m_pCtrlCont->m_pWnd->m_hWnd, &rect, nID, dwStyle, &window);
    // A control that reports success without a real window is treated as failed, since the site's
    // later work rests on that handle.
    if (SUCCEEDED(hr) && !::IsWindow(window))
        hr = E_FAIL;
    if (FAILED(hr)) {
        // The members other than fSink are still unset here, so the locals are unwound by hand and
        // a later CreateControl may try again.
        control->Close();
        control->Release();
        dispatch->Release();
        object->Release();
        // Cut off before releasing: the control may still hold a reference, and its later
        // notifications must not reach a site that could be deleted.
        fSink->fSite = nullptr;
        fSink->Release();
        fSink = nullptr;
        return hr;
    }
    // The site keeps the object and its dispatch interface; DestroyControl asks for ITwControl
    // again when it needs it.
    control->Release();
    m_pObject = object;
    m_pDispatch = dispatch;
    m_hWnd = window;
    m_nID = nID;
    m_clsid = clsid;
    m_dwStyle = dwStyle;
    if (lpszWindowName)
        ::SetWindowText(window, lpszWindowName);
    // The two objects are linked only when subclassing worked. If it did not, the control still
    // exists and its events go to the container's window alone.
    if (pWndCtrl && pWndCtrl->SubclassWindow(window)) {
        m_pWndCtrl = pWndCtrl;
        pWndCtrl->m_pCtrlSite = this;
    }
    return S_OK;
}

void COleControlSite::release()
{
    if (m_pDispatch)
        m_pDispatch->Release();
    if (m_pObject)
        m_pObject->Release();
    m_pDispatch = nullptr;
    m_pObject = nullptr;
    if (fSink) {
        fSink->fSite = nullptr;
        fSink->Release();
        fSink = nullptr;
    }
}

BOOL COleControlSite::DestroyControl()
{
    // A second call finds no object and returns FALSE, so the destructor may call this after an
    // explicit DestroyControl.
    if (!m_pObject)
        return FALSE;
    // The window object hears nothing more of the control; its window goes
    // through it as any window does.
    if (m_pWndCtrl)
        m_pWndCtrl->m_pCtrlSite = nullptr;
    m_pWndCtrl = nullptr;
    ITwControl* control = nullptr;
    if (SUCCEEDED(m_pObject->QueryInterface(IID_ITwControl, reinterpret_cast<void**>(&control)))) {
        // Close comes while the site still holds its references and the sink is connected;
        // release() must stay last.
        control->Close();
        control->Release();
    }
    // Close may already have taken the window down, hence the check.
    if (::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    release();
    return TRUE;
}

BOOL COleControlSite::OnEvent(AFX_EVENT* pEvent)
{
    // The control's own window object is asked first, then the container's window, under the
    // control's id. The first one that handles the event ends the search.
    if (m_pWndCtrl && m_pWndCtrl->OnCmdMsg(m_nID, CN_EVENT, pEvent, nullptr))
        return TRUE;
    CWnd* container = m_pCtrlCont ? m_pCtrlCont->m_pWnd : nullptr;
    return container && container->OnCmdMsg(m_nID, CN_EVENT, pEvent, nullptr);
}

void COleControlSite::invoke(DISPID id, WORD flags, std::vector<VARIANT>& arguments, bool named, VARTYPE vtRet,
                             void* pvRet) const
{
    if (!m_pDispatch)
        AfxThrowOleException(E_UNEXPECTED);
    // A property write must name its new value with DISPID_PROPERTYPUT; this local gives the
    // parameters an address to point at during the call.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params { arguments.empty() ? nullptr : arguments.data(), named ? &put : nullptr,
                        static_cast<UINT>(arguments.size()), named ? 1u : 0u };
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO info {};
    UINT argumentError = 0;
    HRESULT hr = m_pDispatch->Invoke(id, IID_NULL, 0, flags, &params, &result, &info, &argumentError);
    if (hr == DISP_E_EXCEPTION) {
        VariantClear(&result);
        // A control may postpone filling in the error texts; they have to be fetched before being
        // read.
        if (info.pfnDeferredFillIn)
            info.pfnDeferredFillIn(&info);
        auto* exception = new COleDispatchException(ansiOf(info.bstrDescription), info.dwHelpContext, info.wCode);
        exception->m_strSource = ansiOf(info.bstrSource);
        exception->m_strHelpFile = ansiOf(info.bstrHelpFile);
        // The error is given either as a wCode or as an scode: the scode is kept only when wCode
        // is 0.
        exception->m_scError = info.wCode ? 0 : info.scode;
        // The texts were copied into the exception above, and the caller of Invoke owns the
        // originals, so they are freed before the throw.
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrHelpFile);
        throw exception;
    }
    if (FAILED(hr)) {
        VariantClear(&result);
        AfxThrowOleException(hr);
    }
    // A caller who wants no result must still have it cleared, or a returned string or interface
    // would leak.
    if (vtRet == VT_EMPTY || !pvRet) {
        VariantClear(&result);
        return;
    }
    // The VARIANT is handed over unconverted. The old content of the caller's variable is
    // overwritten without being cleared, and the new content is the caller's to clear.
    if (vtRet == VT_VARIANT) {
        *static_cast<VARIANT*>(pvRet) = result;
        return;
    }
    // Converted in place to the type asked for: a VT_I2 of 7 wanted as VT_I4 is stored as the LONG
    // 7. A type that converts but has no case in storeResult ends as DISP_E_BADVARTYPE.
    hr = VariantChangeType(&result, &result, 0, vtRet);
    if (SUCCEEDED(hr) && !storeResult(result, vtRet, pvRet))
        hr = DISP_E_BADVARTYPE;
    if (FAILED(hr)) {
        VariantClear(&result);
        AfxThrowOleException(hr);
    }
}

void COleControlSite::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const
{
    std::vector<VARIANT> none;
    invoke(dwDispID, DISPATCH_PROPERTYGET, none, false, vtProp, pvProp);
}

void COleControlSite::twSetProperty(DISPID dwDispID, unsigned vtProp, ...)
{
    va_list args;
    // vtProp is declared unsigned rather than VARTYPE because va_start needs a last parameter
    // whose type argument promotion leaves unchanged.
    va_start(args, vtProp);
    try {
        SetPropertyV(dwDispID, static_cast<VARTYPE>(vtProp), args);
    } catch (...) {
        // Both reading the arguments and the call itself may throw, so the list is ended on this
        // path too before the exception goes on.
        va_end(args);
        throw;
    }
    va_end(args);
}

void COleControlSite::SetPropertyV(DISPID dwDispID, VARTYPE vtProp, va_list argList)
{
    std::vector<VARIANT> value { argumentOf(vtProp, argList) };
    invoke(dwDispID, DISPATCH_PROPERTYPUT, value, true, VT_EMPTY, nullptr);
}

void COleControlSite::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                   const BYTE* pbParamInfo, ...)
{
    va_list args;
    va_start(args, pbParamInfo);
    try {
        InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void COleControlSite::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                    const BYTE* pbParamInfo, va_list argList)
{
    std::vector<VARIANT> arguments;
    // One byte per argument, ended by a zero; a null list means no arguments. Bit 0x40 marks a
    // reference: 0x43 becomes VT_BYREF with type 3, VT_I4, so a pointer is read.
    for (const BYTE* code = pbParamInfo; code && *code; ++code) {
        VARTYPE vt = (*code & 0x40) ? static_cast<VARTYPE>(VT_BYREF | (*code & 0x3F)) : *code;
        arguments.push_back(argumentOf(vt, argList));
    }
    // Automation passes the arguments last to first.
    std::reverse(arguments.begin(), arguments.end());
    // After the reversal the last argument given, the new value, stands first, where a named
    // argument must be. Index arguments follow it unnamed: for (index, value) the control gets
    // value, index.
    bool put = (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    invoke(dwDispID, wFlags, arguments, put && !arguments.empty(), vtRet, pvRet);
}

// --- Containers ---------------------------------------------------------------------------

COleControlContainer::COleControlContainer(CWnd* pWnd) : m_pWnd(pWnd) { }

COleControlContainer::~COleControlContainer()
{
    std::vector<COleControlSite*> owned;
    // Each deleted site erases itself from fOwned, so the loop runs over a separate list to keep
    // its iterators valid.
    owned.swap(fOwned);
    for (COleControlSite* site : owned)
        delete site;
    // The owned sites have left this list by now. Those remaining belong to someone else and may
    // outlive the container, so they lose their pointer to it.
    for (COleControlSite* site : m_listSites)
        site->m_pCtrlCont = nullptr;
}

BOOL COleControlContainer::CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle,
                                         const RECT& rect, UINT nID, CFile* pPersist, BOOL bStorage,
                                         BSTR bstrLicKey, COleControlSite** ppNewSite)
{
    if (ppNewSite)
        *ppNewSite = nullptr;
    // The constructor enters the site in m_listSites at once, and deleting it after a failure
    // takes it out again; fOwned gets it only on success.
    auto* site = new COleControlSite(this);
    if (FAILED(site->CreateControl(pWndCtrl, clsid, lpszWindowName, dwStyle, rect, nID, pPersist, bStorage,
                                   bstrLicKey))) {
        delete site;
        return FALSE;
    }
    fOwned.push_back(site);
    if (ppNewSite)
        *ppNewSite = site;
    return TRUE;
}

COleControlSite* COleControlContainer::FindItem(UINT nID) const
{
    for (COleControlSite* site : m_listSites) {
        // Sites without a control are passed over, and with equal ids the site registered first is
        // found.
        if (site->m_pObject && site->m_nID == nID)
            return site;
    }
    return nullptr;
}

// --- The window object's side -------------------------------------------------------------

BOOL CWnd::InitControlContainer()
{
    // Made on first need and then kept, so repeated calls share one container.
    if (!m_pCtrlCont)
        m_pCtrlCont = new COleControlContainer(this);
    return TRUE;
}

BOOL CWnd::CreateControl(REFCLSID clsid, LPCSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID, CFile* pPersist, BOOL bStorage, BSTR bstrLicKey)
{
    // The container belongs to the parent's window object, while this object becomes the control's
    // window.
    if (!pParentWnd || !pParentWnd->m_hWnd || !pParentWnd->InitControlContainer())
        return FALSE;
    return pParentWnd->m_pCtrlCont->CreateControl(this, clsid, pszWindowName, dwStyle, rect, nID, pPersist,
                                                  bStorage, bstrLicKey);
}

IUnknown* CWnd::GetControlUnknown()
{
    // No reference is added for the caller, so the pointer is good only while the site keeps its
    // control unless the caller adds one.
    return m_pCtrlSite ? m_pCtrlSite->m_pObject : nullptr;
}

void CWnd::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const
{
    if (!m_pCtrlSite)
        AfxThrowOleException(E_UNEXPECTED);
    m_pCtrlSite->GetProperty(dwDispID, vtProp, pvProp);
}

void CWnd::twSetProperty(DISPID dwDispID, unsigned vtProp, ...)
{
    // Checked before va_start, so this throw leaves no argument list open.
    if (!m_pCtrlSite)
        AfxThrowOleException(E_UNEXPECTED);
    va_list args;
    va_start(args, vtProp);
    try {
        m_pCtrlSite->SetPropertyV(dwDispID, static_cast<VARTYPE>(vtProp), args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...)
{
    if (!m_pCtrlSite)
        AfxThrowOleException(E_UNEXPECTED);
    va_list args;
    va_start(args, pbParamInfo);
    try {
        m_pCtrlSite->InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void twLetGoOfControls(CWnd& wnd)
{
    if (COleControlSite* site = wnd.m_pCtrlSite) {
        // The links are cut on both sides first, so events fired while the control closes no
        // longer reach this window object.
        wnd.m_pCtrlSite = nullptr;
        site->m_pWndCtrl = nullptr;
        // A site its container owns is deleted, which also takes it off the container's lists. A
        // site made by someone else is only emptied, as deleting it is up to its owner.
        if (site->m_pCtrlCont && std::find(site->m_pCtrlCont->fOwned.begin(), site->m_pCtrlCont->fOwned.end(), site)
                != site->m_pCtrlCont->fOwned.end())
            delete site;
        else
            site->DestroyControl();
    }
    // This container holds the controls placed inside this window, not the window's own site,
    // which was dealt with above. Deleting it destroys the sites it owns.
    delete wnd.m_pCtrlCont;
    wnd.m_pCtrlCont = nullptr;
}
