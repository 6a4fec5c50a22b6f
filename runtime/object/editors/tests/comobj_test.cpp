// Hosted controls as objects, against a control of the tests' own (a
// thermostat with properties, methods and an event): its properties are the
// object's fields by dispatch id, converted both ways; its methods are called
// with arguments both ways; its change notices reach the object's probe
// table; its own events go on to the container; and failures are shown and
// change nothing.
#include "tests/objecttesting.hpp"
#include "registryscope.hpp"

#include <arglist.hpp>
#include <comobj.hpp>
#include <currency.hpp>
#include <kelclass.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <olecall.hpp>
#include <string.hpp>

#include <platform/afx_ole.hpp>
#include <platform/registry.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using objecttesting::Listener;

namespace {

constexpr CLSID kThermostatClass = { 0x5A1E0C41, 0x0040, 0x4000, { 0x80, 0, 0, 0, 0, 0, 0, 0x40 } };
constexpr char kThermostatWindowClass[] = "ObjTestThermostat";
constexpr DISPID kLabel = 1;
constexpr DISPID kSetpoint = 2;
constexpr DISPID kMode = 3;
constexpr DISPID kFault = 4;
constexpr DISPID kAlarm = 12;
constexpr DISPID kBlend = 13;
constexpr DISPID kAlarmEvent = 100;

int gLiveThermostats = 0;

std::u16string wide(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

std::string narrow(BSTR text)
{
    return text ? std::string(text, text + SysStringLen(text)) : std::string();
}

class Thermostat final : public IDispatch, public ITwControl {
public:
    Thermostat() { ++gLiveThermostats; }
    ~Thermostat() { --gLiveThermostats; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch)
            *object = static_cast<IDispatch*>(this);
        else if (iid == IID_ITwControl)
            *object = static_cast<ITwControl*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++fRefs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --fRefs;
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
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argumentError) override
    {
        const bool put = flags & DISPATCH_PROPERTYPUT;
        fPutTypes.push_back(put && params->cArgs ? params->rgvarg[0].vt : static_cast<VARTYPE>(VT_EMPTY));
        VARIANT in;
        VariantInit(&in);
        switch (id) {
        case kLabel:
            if (put) {
                const HRESULT hr = DispGetParam(params, DISPID_PROPERTYPUT, VT_BSTR, &in, argumentError);
                if (FAILED(hr))
                    return hr;
                fLabel = narrow(in.bstrVal);
                VariantClear(&in);
                return S_OK;
            }
            result->vt = VT_BSTR;
            result->bstrVal = SysAllocString(wide(fLabel).c_str());
            return S_OK;
        case kSetpoint:
            if (put) {
                const HRESULT hr = DispGetParam(params, DISPID_PROPERTYPUT, VT_I4, &in, argumentError);
                if (FAILED(hr))
                    return hr;
                // The site may refuse the change; it hears of it after.
                if (fSite && fSite->OnRequestEdit(kSetpoint) != S_OK)
                    return S_OK;
                fSetpoint = in.lVal;
                if (fSite)
                    fSite->OnChanged(kSetpoint);
                return S_OK;
            }
            result->vt = VT_I4;
            result->lVal = fSetpoint;
            return S_OK;
        case kMode:
            result->vt = VT_I4;
            result->lVal = 5;
            return S_OK;
        case kFault:
            exception->wCode = 0;
            exception->scode = static_cast<SCODE>(0x80040211ul);
            exception->bstrSource = SysAllocString(u"Sample.Thermostat");
            exception->bstrDescription = SysAllocString(u"The sensor is loose.");
            return DISP_E_EXCEPTION;
        case kAlarm: {
            VARIANT level;
            VariantInit(&level);
            level.vt = VT_I4;
            level.lVal = fSetpoint;
            DISPPARAMS event { &level, nullptr, 1, 0 };
            if (fSite)
                fSite->FireEvent(kAlarmEvent, &event);
            return S_OK;
        }
        case kBlend: {
            // blend(a, b): b and twice a. The arguments come last to first.
            // An omitted b is "plain".
            VARIANT a;
            VARIANT b;
            VariantInit(&b);
            const bool omitted = params->cArgs == 2 && params->rgvarg[0].vt == VT_ERROR
                && params->rgvarg[0].scode == DISP_E_PARAMNOTFOUND;
            HRESULT hr = DispGetParam(params, 0, VT_I4, &a, argumentError);
            if (SUCCEEDED(hr) && !omitted)
                hr = DispGetParam(params, 1, VT_BSTR, &b, argumentError);
            if (FAILED(hr))
                return hr;
            const std::string answer = (omitted ? "plain" : narrow(b.bstrVal)) + ":" + std::to_string(a.lVal * 2);
            VariantClear(&b);
            result->vt = VT_BSTR;
            result->bstrVal = SysAllocString(wide(answer).c_str());
            return S_OK;
        }
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }

    HRESULT STDMETHODCALLTYPE SetControlSite(ITwControlSite* site) override
    {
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
        fWindow = CreateWindowEx(0, kThermostatWindowClass, "", style | WS_CHILD, rect->left, rect->top,
                                 rect->right - rect->left, rect->bottom - rect->top, parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        *window = fWindow;
        return fWindow ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Close() override
    {
        ++fCloses;
        if (IsWindow(fWindow))
            DestroyWindow(fWindow);
        fWindow = nullptr;
        return SetControlSite(nullptr);
    }

    std::string fLabel { "Hall" };
    LONG fSetpoint { 18 };
    ITwControlSite* fSite { nullptr };
    HWND fWindow { nullptr };
    int fCloses { 0 };
    std::vector<VARTYPE> fPutTypes;

private:
    ULONG fRefs { 1 };
};

Thermostat* gLastThermostat = nullptr;

class ThermostatFactory final : public IClassFactory {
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
        gLastThermostat = new Thermostat;
        const HRESULT hr = gLastThermostat->QueryInterface(iid, object);
        gLastThermostat->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

// The container's window: it records the control events that reach it.
class Panel : public CWnd {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* info) override
    {
        if (nCode != CN_EVENT)
            return CWnd::OnCmdMsg(nID, nCode, pExtra, info);
        const auto* event = static_cast<AFX_EVENT*>(pExtra);
        fHeard.push_back({ event->m_eventKind, event->m_dispid });
        return TRUE;
    }
    std::vector<std::pair<int, DISPID>> fHeard;
};

std::string text(const KelData& value)
{
    return static_cast<const char*>(KelString(value));
}

class HostedControlObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS wc {};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = kThermostatWindowClass;
        RegisterClass(&wc);
        ASSERT_EQ(CoRegisterClassObject(kThermostatClass, &fFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                        &fCookie),
                  S_OK);
        ASSERT_TRUE(fPanel.CreateEx(0, "STATIC", "panel", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(fPanel.InitControlContainer());
        fMeta = std::make_unique<KelRTMetaObject>(KelAtom("SampleThermostat"), "OBJECT_TESTS",
                                                  KelMetaObject::kelMetaClass, sizeof(KelComObject), nullptr,
                                                  nullptr, nullptr, false);
        fStrings = twLiveBStrings();
        twResetMessageBoxes();
    }
    void TearDown() override
    {
        fPanel.DestroyWindow();
        CoRevokeClassObject(fCookie);
        fMeta.reset();
        EXPECT_EQ(twLiveBStrings(), fStrings) << "every text handed over is freed";
        EXPECT_EQ(gLiveThermostats, 0);
    }

    // A thermostat object with its control made and its description given.
    KelRef<KelComObject> host()
    {
        KelRef<KelComObject> object(new KelComObject(fPanel.m_pCtrlCont));
        object->setMetaObject(fMeta.get());
        EXPECT_EQ(object->CreateControl(nullptr, kThermostatClass, "Hall", WS_VISIBLE, CRect(10, 10, 60, 40), 5),
                  S_OK);
        return object;
    }
    long field(const char* name) { return fMeta->getFieldIndex(KelAtom(name)); }
    long function(const char* name) { return fMeta->getFunctionIndex(KelAtom(name)); }

    ThermostatFactory fFactory;
    DWORD fCookie { 0 };
    Panel fPanel;
    std::unique_ptr<KelRTMetaObject> fMeta;
    long fStrings { 0 };
};

} // namespace

TEST_F(HostedControlObject, PropertiesAreFieldsByDispatchId)
{
    KelRef<KelComObject> thermostat = host();
    ASSERT_NE(gLastThermostat->fWindow, nullptr);
    EXPECT_EQ(thermostat->getEventWindow().m_hWnd, gLastThermostat->fWindow)
        << "without a window object the control is attached to the event window";
    EXPECT_EQ(thermostat->kelGetMetaObject(), fMeta.get());
    ASSERT_GE(field("label"), fMeta->getFieldBaseIndex());

    struct Dispid {
        const char* name;
        long dispid;
    };
    for (const Dispid& d : { Dispid { "label", kLabel }, Dispid { "setpoint", kSetpoint }, Dispid { "spare", -1 } })
        EXPECT_EQ(thermostat->getFieldDispid(field(d.name)), d.dispid) << d.name;
    EXPECT_EQ(thermostat->getFunctionDispid(function("blend")), kBlend);
    EXPECT_EQ(thermostat->getFunctionDispid(function("reset")), -1);
    EXPECT_EQ(thermostat->getFieldIndexFromDispID(kSetpoint), field("setpoint"));
    EXPECT_EQ(thermostat->getFieldIndexFromDispID(77), -1);

    KelData value;
    EXPECT_EQ(thermostat->getField(field("label"), value), nullptr) << "a property is no framework object";
    EXPECT_EQ(text(value), "Hall");
    thermostat->setField(field("label"), KelData(KelString("Porch")));
    EXPECT_EQ(gLastThermostat->fLabel, "Porch");
    EXPECT_EQ(gLastThermostat->fPutTypes.back(), VT_BYREF | VT_BSTR) << "written by reference";
    thermostat->setFieldByName(KelAtom("setpoint"), KelData(21L));
    EXPECT_EQ(gLastThermostat->fSetpoint, 21);
    const KelData setpoint = thermostat->getFieldByName(KelAtom("setpoint"));
    EXPECT_EQ(setpoint.getType(), kelLongType);
    EXPECT_EQ(static_cast<long>(setpoint), 21);
    thermostat->getField(field("mode"), value);
    EXPECT_EQ(value.getType(), kelShortType) << "a field without an automation type is a two-byte integer";
    EXPECT_EQ(static_cast<long>(value), 5);
    EXPECT_TRUE(twLastMessageBoxes().empty());

    KelData untouched(3L);
    EXPECT_EQ(thermostat->getField(0, untouched), nullptr);
    EXPECT_EQ(static_cast<long>(untouched), 3) << "an inherited index names no member of a control";

    IDispatch* dispatch = nullptr;
    ASSERT_EQ(thermostat->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    EXPECT_EQ(dispatch, thermostat->m_pDispatch);
    dispatch->Release();

    thermostat = nullptr;
    EXPECT_EQ(gLiveThermostats, 0) << "the object's end closes its control";
}

TEST_F(HostedControlObject, MethodsTakeAndAnswerValues)
{
    KelRef<KelComObject> thermostat = host();
    const long blend = function("blend");
    KelParameterList call;
    call.push(nullptr, KelData(7L));
    call.push(nullptr, KelData(KelString("mix")));
    ASSERT_TRUE(kelOleFunctionInvoke(thermostat->m_pDispatch, thermostat->getFunctionDispid(blend), fMeta.get(), blend,
                                     call));
    KelData answer;
    call.getReturnValue(answer);
    EXPECT_EQ(text(answer), "mix:14");
    KelParameterList omitting;
    omitting.push(nullptr, KelData(7L));
    omitting.push(nullptr, KelData());
    ASSERT_TRUE(kelOleFunctionInvoke(thermostat->m_pDispatch, kBlend, fMeta.get(), blend, omitting));
    omitting.getReturnValue(answer);
    EXPECT_EQ(text(answer), "plain:14") << "a nil argument reaches the control as omitted";

    KelParameterList direct;
    EXPECT_FALSE(thermostat->functionInvoke(blend, direct)) << "a control's method is not called as a function";

    // An inherited function is the object's own: it reads a field by name.
    KelParameterList byName;
    byName.push(nullptr, KelData(KelAtom("setpoint")));
    ASSERT_TRUE(thermostat->functionInvoke(function("getFieldByName"), byName));
    byName.getReturnValue(answer);
    EXPECT_EQ(static_cast<long>(answer), 18);
}

TEST_F(HostedControlObject, ChangeNoticesReachTheProbeTableAndEventsTheContainer)
{
    KelRef<KelComObject> thermostat = host();
    std::vector<std::string> log;
    Listener onSetpoint("setpoint", log);
    Listener onLabel("label", log);
    Listener onObject("object", log);
    const long setpoint = field("setpoint");
    const long id = thermostat->addFieldProbe(setpoint, Listener::callback(), &onSetpoint, 1);
    ASSERT_NE(id, -1);
    EXPECT_EQ(thermostat->getProbeID(setpoint), id);
    ASSERT_NE(thermostat->addFieldProbe(field("label"), Listener::callback(), &onLabel, 1), -1);
    thermostat->addProbe(Listener::callback(), &onObject, 0x7FFF);

    thermostat->setField(setpoint, KelData(25L));
    EXPECT_EQ(gLastThermostat->fSetpoint, 25) << "the object lets the control change its property";
    EXPECT_EQ(log, std::vector<std::string>({ "setpoint" })) << "the control's notice fired that field's probes";
    EXPECT_TRUE(fPanel.fHeard.empty()) << "the object took both notices";

    log.clear();
    AFX_EVENT known(AFX_EVENT::propChanged, kSetpoint);
    EXPECT_TRUE(thermostat->handleAfxEvent(5, known));
    EXPECT_EQ(known.m_hResult, 1);
    EXPECT_EQ(log, std::vector<std::string>({ "setpoint" }));

    log.clear();
    AFX_EVENT unknown(AFX_EVENT::propChanged, 77);
    EXPECT_TRUE(thermostat->handleAfxEvent(5, unknown));
    EXPECT_EQ(unknown.m_hResult, 0) << "no field carries that dispatch id";
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(thermostat->fieldChanged(DISPID_UNKNOWN));
    EXPECT_EQ(log, std::vector<std::string>({ "object", "label", "setpoint" })) << "no particular member: all";

    log.clear();
    ASSERT_TRUE(kelOleInvoke(thermostat->m_pDispatch, kAlarm, DISPATCH_METHOD, nullptr));
    ASSERT_EQ(fPanel.fHeard.size(), 1u) << "the control's own event goes on to the container";
    EXPECT_EQ(fPanel.fHeard[0].first, AFX_EVENT::event);
    EXPECT_EQ(fPanel.fHeard[0].second, kAlarmEvent);
    EXPECT_TRUE(log.empty());

    EXPECT_TRUE(thermostat->removeFieldProbe(setpoint, Listener::callback(), &onSetpoint));
    EXPECT_FALSE(thermostat->removeFieldProbe(setpoint, Listener::callback(), &onSetpoint));
    thermostat->fireFieldProbe(setpoint);
    thermostat->removeProbe(Listener::callback(), &onObject);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(thermostat->addFieldProbe(fMeta->getFieldCount(), Listener::callback(), &onLabel, 1), -1)
        << "no such field";
}

TEST_F(HostedControlObject, FailuresAreShownAndChangeNothing)
{
    testing_support::RegistryScope registry;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "Sample.Thermostat", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr),
              ERROR_SUCCESS);
    const char readable[] = "Hall Thermostat Control";
    RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(readable), sizeof readable);
    RegCloseKey(key);

    KelRef<KelComObject> thermostat = host();
    KelComObject idle(fPanel.m_pCtrlCont);
    idle.setMetaObject(fMeta.get());
    KelComObject undescribed(fPanel.m_pCtrlCont);
    struct Case {
        const char* name;
        KelComObject& object;
        const char* field;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        { "the control's exception", *thermostat, "fault", "Error 0x80040211 from Hall Thermostat Control",
          "The sensor is loose." },
        { "a field without a dispatch id", *thermostat, "spare", "Error", nullptr },
        { "no control", idle, "label", "Error", nullptr },
        { "no description", undescribed, "label", nullptr, nullptr },
    };
    for (const Case& c : cases) {
        twResetMessageBoxes();
        KelData value(9L);
        EXPECT_EQ(c.object.getField(field(c.field), value), nullptr) << c.name;
        EXPECT_EQ(static_cast<long>(value), 9) << c.name << ": the value stays";
        c.object.setField(field(c.field), KelData(1L));
        const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
        if (!c.title) {
            EXPECT_TRUE(boxes.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(boxes.size(), 2u) << c.name << ": the read and the write";
        EXPECT_EQ(boxes[0].caption, c.title) << c.name;
        if (c.text) {
            EXPECT_EQ(boxes[0].text, c.text) << c.name;
        }
    }

    twResetMessageBoxes();
    thermostat->setField(field("setpoint"), KelData(KelString("warm")));
    EXPECT_EQ(gLastThermostat->fSetpoint, 18) << "a value the control cannot take changes nothing";
    EXPECT_EQ(twLastMessageBoxes().size(), 1u);

    EXPECT_EQ(undescribed.getFieldDispid(1), -1);
    EXPECT_EQ(undescribed.getFieldIndexFromDispID(kLabel), -1);
    EXPECT_FALSE(undescribed.fieldChanged(kLabel));
    KelParameterList none;
    EXPECT_FALSE(undescribed.functionInvoke(0, none));
    IDispatch* dispatch = nullptr;
    EXPECT_EQ(idle.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), E_NOINTERFACE);
    EXPECT_EQ(dispatch, nullptr);
}

TEST_F(HostedControlObject, ValuesCarryTheControlAsItsDispatchInterface)
{
    KelRef<KelComObject> thermostat = host();
    KelData held(static_cast<const KelProbeObject*>(static_cast<KelComObject*>(thermostat)));
    VARIANT variant;
    VariantInit(&variant);
    held.transformToVariant(variant);
    ASSERT_EQ(variant.vt, VT_DISPATCH);
    EXPECT_EQ(variant.pdispVal, thermostat->m_pDispatch);
    VariantClear(&variant);
    EXPECT_EQ(gLastThermostat->AddRef(), 3u) << "the variant's reference was its own: the site holds the other two";
    gLastThermostat->Release();

    KelCurrency other;
    KelData plain(static_cast<const KelProbeObject*>(&other));
    plain.transformToVariant(variant);
    EXPECT_EQ(variant.vt, VT_EMPTY) << "any other object";

    variant.vt = VT_DISPATCH;
    variant.pdispVal = thermostat->m_pDispatch;
    const KelData back(variant);
    EXPECT_EQ(back.getType(), kelVoidType) << "an interface pointer becomes no value";

    KelComObject copy(*thermostat);
    EXPECT_EQ(copy.m_pCtrlCont, fPanel.m_pCtrlCont);
    EXPECT_EQ(copy.m_pObject, nullptr) << "a copy hosts no control";
    copy = *thermostat;
    EXPECT_EQ(copy.m_pObject, nullptr);
}
