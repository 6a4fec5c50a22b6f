/*
 * Implements the COM control that the tests host and then inspect from the inside. Calls arrive by
 * member id in Invoke, which logs them in fCalls before it acts, and puts and gets later count
 * that log. CreateInstance leaves the new gauge in lastGauge without keeping a reference, while
 * the constructor and destructor adjust liveGauges, so a leak shows as a count above zero. A site
 * has to be set before a put of the value can announce itself, and Close gives that site back
 * along with the window.
 */
#include "gauge.hpp"

namespace hostedtests {

Gauge*& lastGauge()
{
    static Gauge* gauge = nullptr;
    return gauge;
}

int& liveGauges()
{
    static int live = 0;
    return live;
}

Gauge::Gauge()
{
    ++liveGauges();
    OleCreateFontIndirect(nullptr, IID_IFont, reinterpret_cast<void**>(&fFont));
    PICTDESC none {};
    none.cbSizeofstruct = sizeof none;
    // A picture object that holds no image, so a get before the first put still has something to
    // query.
    none.picType = PICTYPE_NONE;
    OleCreatePictureIndirect(&none, IID_IPicture, TRUE, reinterpret_cast<void**>(&fPicture));
}

Gauge::~Gauge()
{
    --liveGauges();
    if (fFont)
        fFont->Release();
    if (fPicture)
        fPicture->Release();
}

HRESULT Gauge::QueryInterface(REFIID iid, void** object)
{
    *object = nullptr;
    // IUnknown is inherited through three bases; answering it through IDispatch keeps one pointer
    // as the object's identity.
    if (iid == IID_IUnknown || iid == IID_IDispatch)
        *object = static_cast<IDispatch*>(this);
    else if (iid == IID_ITwControl)
        *object = static_cast<ITwControl*>(this);
    else if (iid == IID_IProvideClassInfo)
        *object = static_cast<IProvideClassInfo*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG Gauge::Release()
{
    // Kept in a local because the delete takes fRefs with it.
    const ULONG left = --fRefs;
    if (!left)
        delete this;
    return left;
}

int Gauge::puts(DISPID id) const
{
    int n = 0;
    for (const auto& [member, flags] : fCalls)
        n += member == id && (flags & DISPATCH_PROPERTYPUT);
    return n;
}

int Gauge::gets(DISPID id) const
{
    int n = 0;
    for (const auto& [member, flags] : fCalls)
        n += member == id && (flags & DISPATCH_PROPERTYGET);
    return n;
}

namespace {

// The interface of a put's argument, one reference for the caller.
template <class I>
HRESULT takeInterface(DISPPARAMS* params, REFIID iid, I** into, UINT* argumentError)
{
    VARIANT in;
    HRESULT hr = DispGetParam(params, DISPID_PROPERTYPUT, VT_DISPATCH, &in, argumentError);
    if (FAILED(hr))
        return hr;
    // The new interface is held before the variant and the old one are let go, so putting back the
    // same object cannot destroy it midway. A refusal leaves *into as it was.
    I* taken = nullptr;
    hr = in.pdispVal ? in.pdispVal->QueryInterface(iid, reinterpret_cast<void**>(&taken)) : E_POINTER;
    VariantClear(&in);
    if (FAILED(hr))
        return DISP_E_TYPEMISMATCH;
    if (*into)
        (*into)->Release();
    *into = taken;
    return S_OK;
}

} // namespace

HRESULT Gauge::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* exception, UINT* argumentError)
{
    // Logged before any check, so a put that is refused or fails is still counted.
    fCalls.emplace_back(id, flags);
    const bool put = flags & DISPATCH_PROPERTYPUT;
    if (put && (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
        return DISP_E_PARAMNOTFOUND;
    VARIANT in;
    switch (id) {
    case kCaption:
        if (put) {
            HRESULT hr = DispGetParam(params, DISPID_PROPERTYPUT, VT_BSTR, &in, argumentError);
            if (FAILED(hr))
                return hr;
            // The length comes from the BSTR, and the text is copied before VariantClear frees it.
            fCaption.assign(in.bstrVal, SysStringLen(in.bstrVal));
            VariantClear(&in);
            return S_OK;
        }
        result->vt = VT_BSTR;
        result->bstrVal = SysAllocString(fCaption.c_str());
        return S_OK;
    case kValue:
    case kLevel: {
        LONG& held = id == kValue ? fValue : fLevel;
        if (put) {
            HRESULT hr = DispGetParam(params, DISPID_PROPERTYPUT, VT_I4, &in, argumentError);
            if (FAILED(hr))
                return hr;
            held = in.lVal;
            // The value is stored first, so a site that reads it back in OnChanged gets the new
            // one. The level takes the same path silently.
            if (id == kValue && fSite)
                fSite->OnChanged(kValue);
            return S_OK;
        }
        result->vt = VT_I4;
        result->lVal = held;
        return S_OK;
    }
    case DISPID_FONT:
        if (put)
            return takeInterface(params, IID_IFont, &fFont, argumentError);
        result->vt = VT_DISPATCH;
        return fFont->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&result->pdispVal));
    case kPicture:
        if (put)
            return takeInterface(params, IID_IPicture, &fPicture, argumentError);
        // A null picture is a successful answer: VT_DISPATCH with a null pointer.
        result->vt = VT_DISPATCH;
        return fPicture ? fPicture->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&result->pdispVal))
                        : (result->pdispVal = nullptr, S_OK);
    case kDial:
        result->vt = VT_DISPATCH;
        return QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&result->pdispVal));
    case kBroken:
        exception->wCode = 1001;
        exception->bstrSource = SysAllocString(u"Gauge.Control");
        exception->bstrDescription = SysAllocString(u"The gauge is broken.");
        return DISP_E_EXCEPTION;
    case kAdd: {
        VARIANT a, b;
        HRESULT hr = DispGetParam(params, 0, VT_I4, &a, argumentError);
        if (SUCCEEDED(hr))
            hr = DispGetParam(params, 1, VT_I4, &b, argumentError);
        if (FAILED(hr))
            return hr;
        result->vt = VT_I4;
        // Weighting the first argument tells the order apart: 3 and 4 give 304, swapped they would
        // give 403.
        result->lVal = a.lVal * 100 + b.lVal;
        return S_OK;
    }
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT Gauge::GetClassInfo(ITypeInfo** info)
{
    ITypeLib* library = nullptr;
    HRESULT hr = LoadRegTypeLib(kGaugeLibrary, 1, 0, 0, &library);
    if (FAILED(hr))
        return hr;
    hr = library->GetTypeInfoOfGuid(kGaugeClass, info);
    library->Release();
    return hr;
}

HRESULT Gauge::SetControlSite(ITwControlSite* site)
{
    // Taken before the old one is released, so setting the same site again cannot drop its last
    // reference.
    if (site)
        site->AddRef();
    if (fSite)
        fSite->Release();
    fSite = site;
    return S_OK;
}

HRESULT Gauge::CreateControlWindow(HWND parent, const RECT* rect, UINT id, DWORD style, HWND* window)
{
    fWindow = CreateWindowEx(0, kGaugeWindowClass, "", style | WS_CHILD, rect->left, rect->top,
                             rect->right - rect->left, rect->bottom - rect->top, parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    *window = fWindow;
    return fWindow ? S_OK : E_FAIL;
}

HRESULT Gauge::Close()
{
    // The window may already have gone with its parent.
    if (IsWindow(fWindow))
        DestroyWindow(fWindow);
    fWindow = nullptr;
    return SetControlSite(nullptr);
}

HRESULT GaugeFactory::QueryInterface(REFIID iid, void** object)
{
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IClassFactory)
        return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    return S_OK;
}

HRESULT GaugeFactory::CreateInstance(IUnknown*, REFIID iid, void** object)
{
    lastGauge() = new Gauge;
    // The gauge starts with one reference; the query adds the caller's and Release drops the
    // maker's, which deletes the gauge if the interface was refused.
    const HRESULT hr = lastGauge()->QueryInterface(iid, object);
    lastGauge()->Release();
    return hr;
}

} // namespace hostedtests
