// Hosting a control of the tests' own: made by class id through a factory
// registered in the process or through a server the registry store names,
// its properties read and written by dispatch id,
// its events and property changes reaching the class library's handlers, and
// its exceptions reaching the caller with their texts.
#include "../../ole/tests/serverstore.hpp"
#include "../../user/tests/wintest.hpp"

#include <platform/afx_ole.hpp>
#include <platform/olegraphics.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names the class for the registered factory and also its entry in the type library, where
// GetClassInfo looks it up.
constexpr CLSID kGaugeClass = { 0x5A1E0C01, 0x0001, 0x4000, { 0x80, 0, 0, 0, 0, 0, 0, 0x11 } };
constexpr DISPID kCaption = 1;
constexpr DISPID kValue = 2;
constexpr DISPID kFail = 10;
constexpr DISPID kFailLater = 11;
constexpr DISPID kPress = 12;
constexpr DISPID kAdd = 13;
constexpr char kGaugeWindowClass[] = "TwTestGauge";

// Raised by the constructor and lowered by the destructor, so a count above what a test expects
// means some reference was not released.
int gLiveGauges = 0;

// Runs when the caller of Invoke follows pfnDeferredFillIn. The error is given in scode with wCode
// left 0, since an EXCEPINFO uses one or the other. The two strings become the caller's to free.
HRESULT fillLater(EXCEPINFO* info)
{
    info->wCode = 0;
    info->scode = static_cast<SCODE>(0x80040201ul);
    info->bstrSource = SysAllocString(u"Gauge.Control");
    info->bstrDescription = SysAllocString(u"The gauge was asked too late.");
    return S_OK;
}

// A gauge with a caption, a value whose changes it announces, a font, and
// methods that fail, fire a mouse event or add two numbers.
constexpr GUID kGaugeLibrary = { 0x5A1E0C03, 0x0001, 0x4000, { 0x80, 0, 0, 0, 0, 0, 0, 0x12 } };

// Its reference count starts at 1 for whoever creates it, and it deletes itself when the count
// reaches 0. The fields are public so that tests can compare what went through the interfaces with
// what the gauge really holds.
class Gauge final : public IDispatch, public ITwControl, public IProvideClassInfo {
public:
    Gauge()
    {
        ++gLiveGauges;
        // A null description asks for a default font. The reference received here is held in fFont
        // until another font replaces it or the destructor releases it.
        OleCreateFontIndirect(nullptr, IID_IFont, reinterpret_cast<void**>(&fFont));
    }
    ~Gauge()
    {
        --gLiveGauges;
        fFont->Release();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        // IUnknown and IDispatch give the same pointer, as an object's identity must not change
        // between queries. Each cast matters, because the three bases lie at different addresses
        // within the object.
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
    ULONG STDMETHODCALLTYPE AddRef() override { return ++fRefs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because fRefs is gone once the object has deleted itself.
        ULONG left = --fRefs;
        if (!left)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Names cannot be looked up here, so callers have to know the dispatch ids beforehand.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argumentError) override
    {
        // Recorded before any check, so refused calls are listed too.
        fFlags.push_back(flags);
        VARIANT in;
        bool put = flags & DISPATCH_PROPERTYPUT;
        if (put) {
            // A property put carries its new value as the one named argument DISPID_PROPERTYPUT,
            // which is also the position the DispGetParam calls below ask for.
            if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
                return DISP_E_PARAMNOTFOUND;
        }
        switch (id) {
        case kCaption:
            if (put) {
                // DispGetParam converts to the type asked for and hands over a string of our own,
                // which VariantClear frees after it is copied.
                HRESULT hr = DispGetParam(params, DISPID_PROPERTYPUT, VT_BSTR, &in, argumentError);
                if (FAILED(hr))
                    return hr;
                fCaption.assign(in.bstrVal, SysStringLen(in.bstrVal));
                VariantClear(&in);
                return S_OK;
            }
            result->vt = VT_BSTR;
            // A new string that the caller must free.
            result->bstrVal = SysAllocString(fCaption.c_str());
            return S_OK;
        case kValue:
            if (put) {
                // A value of another type is converted, so a SHORT of 17 passed by reference is
                // stored as the LONG 17.
                HRESULT hr = DispGetParam(params, DISPID_PROPERTYPUT, VT_I4, &in, argumentError);
                if (FAILED(hr))
                    return hr;
                // The site is asked before anything changes. On a refusal the old value stays and
                // the put still reports S_OK, so the caller gets no error: with 5 stored and 6
                // refused, a later read gives 5.
                if (fSite && fSite->OnRequestEdit(kValue) != S_OK)
                    return S_OK;
                // Stored before OnChanged, so a handler that reads the property back finds the new
                // value.
                fValue = in.lVal;
                if (fSite)
                    fSite->OnChanged(kValue);
                return S_OK;
            }
            result->vt = VT_I4;
            result->lVal = fValue;
            return S_OK;
        case DISPID_FONT:
            if (put) {
                // Accepts a dispatch object if it also offers IFont; otherwise the put is a type
                // mismatch and the present font stays.
                HRESULT hr = DispGetParam(params, DISPID_PROPERTYPUT, VT_DISPATCH, &in, argumentError);
                if (FAILED(hr))
                    return hr;
                IFont* font = nullptr;
                if (FAILED(in.pdispVal->QueryInterface(IID_IFont, reinterpret_cast<void**>(&font)))) {
                    VariantClear(&in);
                    return DISP_E_TYPEMISMATCH;
                }
                // The new font already has its own reference from QueryInterface, so putting back
                // the very font the gauge holds does not destroy it here.
                fFont->Release();
                fFont = font;
                VariantClear(&in);
                return S_OK;
            }
            result->vt = VT_DISPATCH;
            // QueryInterface adds the reference that the caller later releases.
            return fFont->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&result->pdispVal));
        case kFail:
            // Here the code goes in wCode and scode is left alone, the opposite of fillLater.
            exception->wCode = 1001;
            exception->bstrSource = SysAllocString(u"Gauge.Control");
            exception->bstrDescription = SysAllocString(u"The gauge has no scale.");
            exception->bstrHelpFile = SysAllocString(u"gauge.hlp");
            exception->dwHelpContext = 42;
            return DISP_E_EXCEPTION;
        case kFailLater:
            // No text is set yet. The caller has to run this function before it reads the other
            // members.
            exception->pfnDeferredFillIn = fillLater;
            return DISP_E_EXCEPTION;
        case kPress: {
            // MouseDown(button, shift, x, y), passed last to first.
            VARIANT args[4];
            for (VARIANT& a : args)
                VariantInit(&a);
            // The array is in reverse: args[3] is the button 3, args[2] the shift state 1, args[1]
            // is x 10 and args[0] is y 20. A handler that reads by position gets 3, 1, 10, 20.
            args[3].vt = args[2].vt = VT_I2;
            args[3].iVal = 3;
            args[2].iVal = 1;
            args[1].vt = args[0].vt = VT_I4;
            args[1].lVal = 10;
            args[0].lVal = 20;
            DISPPARAMS event { args, nullptr, 4, 0 };
            // With no site the press succeeds and nobody hears of it.
            if (fSite)
                fSite->FireEvent(DISPID_MOUSEDOWN, &event);
            return S_OK;
        }
        case kAdd: {
            VARIANT a, b;
            // DispGetParam counts from the first argument although the array holds them last to
            // first, so a is the caller's first.
            HRESULT hr = DispGetParam(params, 0, VT_I4, &a, argumentError);
            if (SUCCEEDED(hr))
                hr = DispGetParam(params, 1, VT_I4, &b, argumentError);
            if (FAILED(hr))
                return hr;
            result->vt = VT_I4;
            // The factor makes the order visible: 3 and 4 give 304, and swapped they would give
            // 403.
            result->lVal = a.lVal * 100 + b.lVal;
            return S_OK;
        }
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }

    // The class's information from the library registered for it.
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override
    {
        ITypeLib* library = nullptr;
        // Fails unless version 1.0 of the library has been registered, so a test must register it
        // before asking for the class.
        HRESULT hr = LoadRegTypeLib(kGaugeLibrary, 1, 0, 0, &library);
        if (FAILED(hr))
            return hr;
        hr = library->GetTypeInfoOfGuid(kGaugeClass, info);
        library->Release();
        return hr;
    }

    HRESULT STDMETHODCALLTYPE SetControlSite(ITwControlSite* site) override
    {
        // The new site is referenced before the old one is released, so setting the same site
        // again cannot free it. A null site just drops the present one.
        if (site)
            site->AddRef();
        if (fSite)
            fSite->Release();
        fSite = site;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateControlWindow(HWND parent, const RECT* rect, UINT id, DWORD style,
                                                  HWND* window) override
    {
        // The rectangle holds edges while the call wants sizes: 20, 30, 120, 60 becomes a window
        // 100 wide and 30 high. For a child window the menu argument carries its id.
        fWindow = CreateWindowEx(0, kGaugeWindowClass, "", style | WS_CHILD, rect->left, rect->top,
                                 rect->right - rect->left, rect->bottom - rect->top, parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        *window = fWindow;
        return fWindow ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Close() override
    {
        ++fCloses;
        // The window may already have gone with its parent, hence the check.
        if (IsWindow(fWindow))
            DestroyWindow(fWindow);
        fWindow = nullptr;
        // Gives up the reference to the site, without which control and site could keep each other
        // alive.
        return SetControlSite(nullptr);
    }

    std::u16string fCaption { u"Gauge" };
    LONG fValue { 0 };
    IFont* fFont { nullptr };
    ITwControlSite* fSite { nullptr };
    HWND fWindow { nullptr };
    int fCloses { 0 };
    std::vector<WORD> fFlags;

private:
    ULONG fRefs { 1 };
};

// Holds no reference, so it is good only while something else keeps the gauge alive. A test that
// looks at a gauge after its control has gone must call AddRef first.
Gauge* gLastGauge = nullptr;

// A member of the fixture rather than a counted object: AddRef and Release return fixed numbers
// and delete nothing. It therefore has to outlive its registration, which TearDown revokes.
class GaugeFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory)
            return E_NOINTERFACE;
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID iid, void** object) override
    {
        // The gauge starts with one reference and QueryInterface adds the client's. Releasing the
        // first leaves the client as sole owner, or deletes the gauge if the interface was not
        // available.
        gLastGauge = new Gauge;
        HRESULT hr = gLastGauge->QueryInterface(iid, object);
        gLastGauge->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

// What the handlers of the control's window object and of its container saw.
struct Heard {
    // Either "control" or "container", after the handler that recorded it.
    std::string who;
    int kind;
    DISPID dispid;
    std::vector<LONG> args;
};
std::vector<Heard> gHeard;

// Appends to gHeard, where the order of entries shows which handler was reached first. Arguments
// are read first to last as LONG, and one that cannot be converted is left out. An event without
// parameters gets an empty list.
void hear(const char* who, const AFX_EVENT& e)
{
    Heard h { who, e.m_eventKind, e.m_dispid, {} };
    for (UINT i = 0; e.m_pDispParams && i < e.m_pDispParams->cArgs; ++i) {
        VARIANT v;
        if (SUCCEEDED(DispGetParam(e.m_pDispParams, i, VT_I4, &v, nullptr)))
            h.args.push_back(v.lVal);
    }
    gHeard.push_back(h);
}

// The control's own window object takes its events and lets property
// changes through unless told to refuse them.
class GaugeWnd : public CWnd {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* info) override
    {
        // Events come by the same route as commands, told apart by this code, with pExtra pointing
        // to the AFX_EVENT.
        if (nCode != CN_EVENT)
            return CWnd::OnCmdMsg(nID, nCode, pExtra, info);
        auto* e = static_cast<AFX_EVENT*>(pExtra);
        hear("control", *e);
        // The refusal travels back in m_hResult, apart from the return value, and reaches the
        // gauge as the answer of OnRequestEdit.
        if (e->m_eventKind == AFX_EVENT::propRequest && fRefuse)
            e->m_hResult = S_FALSE;
        // FALSE says the event was not handled, which lets it go on to the container.
        return fTakes;
    }
    bool fRefuse { false };
    BOOL fTakes { TRUE };
};

// The container's window. It records each event that gets this far and reports it as handled.
class Dialog : public CWnd {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* info) override
    {
        if (nCode == CN_EVENT) {
            hear("container", *static_cast<AFX_EVENT*>(pExtra));
            return TRUE;
        }
        return CWnd::OnCmdMsg(nID, nCode, pExtra, info);
    }
};

class HostedControls : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        WNDCLASS wc {};
        // The default procedure is enough, since it also keeps the window text that one test reads
        // back.
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = kGaugeWindowClass;
        RegisterClass(&wc);
        // Creation by class id finds the factory through this registration, and the cookie is what
        // revokes it.
        ASSERT_EQ(CoRegisterClassObject(kGaugeClass, &fFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &fCookie),
                  S_OK);
        gHeard.clear();
        // Counted before the test body and compared in TearDown, so a string that a test, the
        // gauge or the class library forgets to free fails the test.
        fStrings = twLiveBStrings();
        ASSERT_TRUE(fDialog.CreateEx(0, nullptr, "dialog", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                                     nullptr));
    }
    void TearDown() override
    {
        fDialog.DestroyWindow();
        // Revoked while fFactory still exists, since the registration refers to it.
        CoRevokeClassObject(fCookie);
        EXPECT_EQ(twLiveBStrings(), fStrings);
        WindowTest::TearDown();
    }
    bool host(GaugeWnd& control, UINT id = 7)
    {
        // The rectangle is relative to the dialog's client area.
        return control.CreateControl(kGaugeClass, "Fuel", WS_VISIBLE, CRect(20, 30, 120, 60), &fDialog, id);
    }

    GaugeFactory fFactory;
    DWORD fCookie { 0 };
    long fStrings { 0 };
    Dialog fDialog;
};

TEST_F(HostedControls, TheControlIsMadeByClassIdAsAChildOfTheContainersWindow)
{
    GaugeWnd control;
    ASSERT_TRUE(host(control));
    ASSERT_NE(control.m_hWnd, nullptr);
    EXPECT_EQ(control.m_hWnd, gLastGauge->fWindow);
    EXPECT_EQ(GetParent(control.m_hWnd), fDialog.m_hWnd);
    EXPECT_EQ(GetDlgCtrlID(control.m_hWnd), 7);
    RECT r {};
    GetWindowRect(control.m_hWnd, &r);
    // The dialog is a borderless pop-up at 10, 10, so the control's 20, 30 becomes 30, 40 on the
    // screen and its right edge 120 becomes 130.
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right, 130);
    char title[16] {};
    GetWindowText(control.m_hWnd, title, sizeof title);
    // The gauge makes its window with an empty title, so this text was set by the class library
    // afterwards.
    EXPECT_STREQ(title, "Fuel");
    ASSERT_NE(fDialog.m_pCtrlCont, nullptr);
    COleControlSite* site = fDialog.m_pCtrlCont->FindItem(7);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(control.m_pCtrlSite, site);
    EXPECT_EQ(site->m_pWndCtrl, &control);
    // The window object and the site refer to the same control, and both lead back to each other.
    EXPECT_EQ(control.GetControlUnknown(), site->m_pObject);
    EXPECT_EQ(CWnd::FromHandlePermanent(control.m_hWnd), &control) << "the window object gets the control's messages";
    EXPECT_EQ(fDialog.m_pCtrlCont->FindItem(8), nullptr);
}

TEST_F(HostedControls, TheControlNamesItsClassThroughItsTypeInformation)
{
    // The entry carries the gauge's own class id, because GetClassInfo searches the library by it.
    const TWTYPEDESC types[] = { { kGaugeClass, TKIND_COCLASS, u"TestGauge", u"A gauge", 0 } };
    TWTYPELIBDESC library { kGaugeLibrary, 1, 0, u"GaugeLib", nullptr, nullptr, 0, types, 1 };
    ASSERT_EQ(twRegisterTypeLib(&library), S_OK);
    GaugeWnd control;
    ASSERT_TRUE(host(control));
    // As a variant's dispatch interface is asked which class it is.
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(control.GetControlUnknown()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    IProvideClassInfo* provider = nullptr;
    ASSERT_EQ(dispatch->QueryInterface(IID_IProvideClassInfo, reinterpret_cast<void**>(&provider)), S_OK);
    ITypeInfo* info = nullptr;
    ASSERT_EQ(provider->GetClassInfo(&info), S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(std::u16string(name), u"TestGauge");
    // The name belongs to the caller, and leaving it would upset the string count in TearDown.
    SysFreeString(name);
    info->Release();
    provider->Release();
    dispatch->Release();
    // The registration is not tied to the fixture, so it is taken back here to keep it from later
    // tests.
    ASSERT_EQ(twUnregisterTypeLib(kGaugeLibrary, 1, 0), S_OK);
}

TEST_F(HostedControls, NoControlWithoutAFactoryOrWithWhatCannotBeGiven)
{
    GaugeWnd control;
    const CLSID unknown = { 0x5A1E0C02, 0, 0, { 0 } };
    EXPECT_FALSE(control.CreateControl(unknown, nullptr, 0, CRect(0, 0, 10, 10), &fDialog, 1));
    EXPECT_EQ(control.m_hWnd, nullptr);
    // Creating with a licence needs IClassFactory2, which this factory does not offer, so the call
    // fails and no gauge is left alive.
    BSTR licence = SysAllocString(u"key");
    EXPECT_FALSE(control.CreateControl(kGaugeClass, nullptr, 0, CRect(0, 0, 10, 10), &fDialog, 1, nullptr, FALSE,
                                       licence));
    SysFreeString(licence);
    EXPECT_EQ(control.m_hWnd, nullptr);
    EXPECT_EQ(gLiveGauges, 0);
    // A CWnd without a window cannot be the parent, even though the class itself can be made.
    CWnd noWindow;
    EXPECT_FALSE(control.CreateControl(kGaugeClass, nullptr, 0, CRect(0, 0, 10, 10), &noWindow, 1));
    COleControlSite site(fDialog.m_pCtrlCont);
    // The site gives the status itself, where the window object's call says just FALSE.
    EXPECT_EQ(site.CreateControl(nullptr, unknown, nullptr, 0, CRect(0, 0, 1, 1), 2), REGDB_E_CLASSNOTREG);
}

TEST_F(HostedControls, AControlOfAServerTheStoreNamesIsMadeByClassId)
{
    ServerStore store;
    // The entry maps the class id to the server's path. No factory is registered by this test for
    // that class, so the control has to come from there.
    store.setText("CLSID\\{5A1E5E01-0001-4000-8000-000000000031}\\InprocServer32", TW_OLE_SERVER_PATH);
    CWnd control;
    ASSERT_TRUE(control.CreateControl(kDialClass, "Dial", WS_VISIBLE, CRect(5, 5, 50, 25), &fDialog, 9));
    EXPECT_EQ(GetParent(control.m_hWnd), fDialog.m_hWnd);
    EXPECT_EQ(fDialog.m_pCtrlCont->FindItem(9), control.m_pCtrlSite);
    LONG value = 0;
    control.GetProperty(kDialValue, VT_I4, &value);
    // The dial starts at 5, which shows that the read reached a live control before the write
    // below changes it.
    EXPECT_EQ(value, 5);
    control.SetProperty(kDialValue, VT_I4, 8L);
    control.GetProperty(kDialValue, VT_I4, &value);
    EXPECT_EQ(value, 8);
    control.DestroyWindow();
}

TEST_F(HostedControls, PropertiesAreReadAndWrittenByDispatchId)
{
    GaugeWnd control;
    ASSERT_TRUE(host(control));
    BSTR caption = nullptr;
    control.GetProperty(kCaption, VT_BSTR, &caption);
    EXPECT_EQ(std::u16string(caption), u"Gauge");
    SysFreeString(caption);

    BSTR text = SysAllocString(u"Oil");
    // The gauge copies the text, so the string can be freed straight after the call.
    control.SetProperty(kCaption, VT_BSTR, text);
    SysFreeString(text);
    EXPECT_EQ(gLastGauge->fCaption, u"Oil");

    control.SetProperty(kValue, VT_I4, 42L);
    LONG value = 0;
    control.GetProperty(kValue, VT_I4, &value);
    EXPECT_EQ(value, 42);
    // Read converted to the type asked for.
    control.GetProperty(kValue, VT_BSTR, &caption);
    EXPECT_EQ(std::u16string(caption), u"42");
    SysFreeString(caption);
    // A value passed by reference, as a view passes the value part of its variant.
    SHORT small = 17;
    control.SetProperty(kValue, VT_I2 | VT_BYREF, &small);
    EXPECT_EQ(gLastGauge->fValue, 17);
    // Passing by reference changes how the value is handed in, not the kind of call: the gauge
    // still sees a plain property put.
    EXPECT_EQ(gLastGauge->fFlags.back(), DISPATCH_PROPERTYPUT);

    // Methods take their arguments first to last.
    LONG sum = 0;
    // The parameter string tells how to read the variable arguments. The short is written as a
    // plain 4 because C++ promotes it to int in such a list anyway.
    control.InvokeHelper(kAdd, DISPATCH_METHOD, VT_I4, &sum, reinterpret_cast<const BYTE*>(VTS_I4 VTS_I2), 3L, 4);
    EXPECT_EQ(sum, 304);
}

TEST_F(HostedControls, TheFontPropertyIsAFontObjectReadAndWrittenAsDispatch)
{
    GaugeWnd control;
    ASSERT_TRUE(host(control));
    IDispatch* dispatch = nullptr;
    control.GetProperty(DISPID_FONT, VT_DISPATCH, &dispatch);
    ASSERT_NE(dispatch, nullptr);
    IFont* font = nullptr;
    ASSERT_EQ(dispatch->QueryInterface(IID_IFont, reinterpret_cast<void**>(&font)), S_OK);
    // Font sizes are in currency units, scaled by 10000, so 12 points are stored as 120000;
    // VarCyFromI4 does the scaling.
    CY size {};
    VarCyFromI4(12, &size);
    // The dispatch pointer leads to the gauge's own font, so this changes the font in place, and
    // the put below hands the same object back.
    font->put_Size(size);
    font->put_Bold(TRUE);
    control.SetProperty(DISPID_FONT, VT_DISPATCH, dispatch);
    font->Release();
    dispatch->Release();
    // The handle stays the font object's and is not deleted here.
    HFONT handle = nullptr;
    ASSERT_EQ(gLastGauge->fFont->get_hFont(&handle), S_OK);
    LOGFONTA lf {};
    GetObject(handle, sizeof lf, &lf);
    // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels; the minus sign marks a character
    // height rather than a cell height.
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
}

TEST_F(HostedControls, EventsReachTheControlsWindowObjectThenTheContainer)
{
    GaugeWnd control;
    ASSERT_TRUE(host(control));
    control.InvokeHelper(kPress, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE));
    // The window object took the event, so the container did not hear it.
    ASSERT_EQ(gHeard.size(), 1u);
    EXPECT_EQ(gHeard[0].who, "control");
    EXPECT_EQ(gHeard[0].kind, AFX_EVENT::event);
    EXPECT_EQ(gHeard[0].dispid, DISPID_MOUSEDOWN);
    EXPECT_EQ(gHeard[0].args, (std::vector<LONG> { 3, 1, 10, 20 }));

    control.fTakes = FALSE;
    control.InvokeHelper(kPress, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE));
    // One entry from the first press plus two from this one, as the event now passes from the
    // control's object to the container.
    ASSERT_EQ(gHeard.size(), 3u);
    EXPECT_EQ(gHeard[1].who, "control");
    EXPECT_EQ(gHeard[2].who, "container");
    EXPECT_EQ(gHeard[2].dispid, DISPID_MOUSEDOWN);
}

TEST_F(HostedControls, PropertyChangesAreAskedForThenAnnounced)
{
    GaugeWnd control;
    ASSERT_TRUE(host(control));
    control.SetProperty(kValue, VT_I4, 5L);
    // One put gives two entries: the request before the value is stored and the announcement after
    // it.
    ASSERT_EQ(gHeard.size(), 2u);
    EXPECT_EQ(gHeard[0].kind, AFX_EVENT::propRequest);
    EXPECT_EQ(gHeard[0].dispid, kValue);
    EXPECT_EQ(gHeard[1].kind, AFX_EVENT::propChanged);
    EXPECT_EQ(gLastGauge->fValue, 5);

    gHeard.clear();
    control.fRefuse = true;
    control.SetProperty(kValue, VT_I4, 6L);
    // The put raises no exception, since the gauge answers S_OK to a refusal. What shows it is the
    // missing second entry and the value, still 5.
    ASSERT_EQ(gHeard.size(), 1u) << "a refused change is not announced";
    EXPECT_EQ(gLastGauge->fValue, 5);
}

TEST_F(HostedControls, ExceptionsReachTheCallerWithTheirTexts)
{
    GaugeWnd control;
    ASSERT_TRUE(host(control));
    struct Case {
        DISPID id;
        WORD code;
        SCODE scode;
        const char* description;
        const char* source;
        const char* helpFile;
        DWORD context;
    };
    // The first case has its texts filled in at once and a code in wCode. The second has them
    // filled in on demand, with the error in scode and no help file, which must arrive as an empty
    // string.
    const Case cases[] = {
        { kFail, 1001, 0, "The gauge has no scale.", "Gauge.Control", "gauge.hlp", 42 },
        { kFailLater, 0, static_cast<SCODE>(0x80040201ul), "The gauge was asked too late.", "Gauge.Control", "", 0 },
    };
    for (const Case& c : cases) {
        bool thrown = false;
        try {
            control.InvokeHelper(c.id, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE));
        } catch (COleDispatchException* e) {
            thrown = true;
            EXPECT_EQ(e->m_wCode, c.code);
            EXPECT_EQ(e->m_scError, c.scode);
            EXPECT_STREQ(e->m_strDescription, c.description);
            EXPECT_STREQ(e->m_strSource, c.source);
            EXPECT_STREQ(e->m_strHelpFile, c.helpFile);
            EXPECT_EQ(e->m_dwHelpContext, c.context);
            char text[64];
            EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
            EXPECT_STREQ(text, c.description);
            // Class library exceptions are thrown by pointer, so whoever catches one has to delete
            // it.
            e->Delete();
        }
        EXPECT_TRUE(thrown) << c.id;
    }
    // Any other failure is the status alone.
    try {
        LONG none = 0;
        // No property has the id 99, so Invoke falls to its default case, whose status arrives in
        // a COleException without texts.
        control.GetProperty(99, VT_I4, &none);
        ADD_FAILURE() << "no exception";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, DISP_E_MEMBERNOTFOUND);
        EXPECT_EQ(COleException::Process(e), DISP_E_MEMBERNOTFOUND);
        e->Delete();
    }
    // A window object that never had a control fails in the call itself, before a dispatch id
    // could matter.
    CWnd plain;
    try {
        LONG none = 0;
        plain.GetProperty(kValue, VT_I4, &none);
        ADD_FAILURE() << "no exception";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, E_UNEXPECTED) << "nothing is invoked without a control";
        e->Delete();
    }
}

TEST_F(HostedControls, TheControlGoesWithItsWindowObjectOrItsContainer)
{
    {
        GaugeWnd control;
        ASSERT_TRUE(host(control));
        EXPECT_EQ(gLiveGauges, 1);
    }
    // Leaving the scope destroyed the window object, which released the gauge and took the site
    // out of the container.
    EXPECT_EQ(gLiveGauges, 0);
    EXPECT_EQ(fDialog.m_pCtrlCont->FindItem(7), nullptr);

    GaugeWnd control;
    ASSERT_TRUE(host(control));
    Gauge* gauge = gLastGauge;
    // Keeps the gauge alive past its control, so that its fields can still be read below.
    gauge->AddRef();
    HWND window = control.m_hWnd;
    // A site of the caller's own shares the container and goes with its maker.
    auto* own = new COleControlSite(fDialog.m_pCtrlCont);
    // Made without a window object, so deleting this site is left to the test.
    ASSERT_EQ(own->CreateControl(nullptr, kGaugeClass, nullptr, 0, CRect(0, 0, 5, 5), 9), S_OK);
    EXPECT_EQ(fDialog.m_pCtrlCont->FindItem(9), own);
    EXPECT_EQ(gLiveGauges, 2);
    fDialog.DestroyWindow();
    delete fDialog.m_pCtrlCont;
    // Cleared so that fDialog does not keep a pointer to the deleted container when the fixture
    // comes to tear down.
    fDialog.m_pCtrlCont = nullptr;
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(control.m_hWnd, nullptr);
    EXPECT_EQ(control.m_pCtrlSite, nullptr);
    // Both the window and the container went, yet the control is closed just once, and closing it
    // let go of its site.
    EXPECT_EQ(gauge->fCloses, 1);
    EXPECT_EQ(gauge->fSite, nullptr);
    // The last reference to the first gauge, so the count falls from 2 to 1.
    gauge->Release();
    EXPECT_EQ(gLiveGauges, 1) << "the caller's own site keeps its control";
    // The site outlives the container, which cut the link back to itself, so deleting the site
    // next does not reach for it.
    EXPECT_EQ(own->m_pCtrlCont, nullptr);
    delete own;
    EXPECT_EQ(gLiveGauges, 0);
}

} // namespace
