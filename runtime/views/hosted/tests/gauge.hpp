// A control of the hosted views' tests: a gauge with a caption, a value whose
// changes it announces, a level, a font, a picture, a property that always
// fails, a dial (itself, as an automation object) and a method that adds.
// It is made by class id through a factory registered in the process, and
// counts every call it is given.
#pragma once

#include <platform/oleobjects.hpp>
#include <platform/olegraphics.hpp>
#include <platform/window.hpp>

#include <string>
#include <vector>

namespace hostedtests {

constexpr CLSID kGaugeClass = { 0x5A1E0C51, 0x0051, 0x4000, { 0x80, 0, 0, 0, 0, 0, 0, 0x51 } };
constexpr GUID kGaugeLibrary = { 0x5A1E0C52, 0x0051, 0x4000, { 0x80, 0, 0, 0, 0, 0, 0, 0x52 } };
constexpr DISPID kCaption = 1;
constexpr DISPID kValue = 2;
constexpr DISPID kLevel = 3;
constexpr DISPID kPicture = 5;
constexpr DISPID kDial = 6;
constexpr DISPID kBroken = 10;
constexpr DISPID kAdd = 13;
constexpr char kGaugeWindowClass[] = "ViewsTestGauge";

class Gauge final : public IDispatch, public ITwControl, public IProvideClassInfo {
public:
    Gauge();
    ~Gauge();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++fRefs; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argumentError) override;
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE SetControlSite(ITwControlSite* site) override;
    HRESULT STDMETHODCALLTYPE CreateControlWindow(HWND parent, const RECT* rect, UINT id, DWORD style,
                                                  HWND* window) override;
    HRESULT STDMETHODCALLTYPE Close() override;

    // Puts of a member, by its id.
    int puts(DISPID id) const;
    int gets(DISPID id) const;
    ULONG refs() const { return fRefs; }

    std::u16string fCaption { u"Gauge" };
    LONG fValue { 0 };
    LONG fLevel { 0 };
    IFont* fFont { nullptr };
    IPicture* fPicture { nullptr };
    ITwControlSite* fSite { nullptr };
    HWND fWindow { nullptr };
    std::vector<std::pair<DISPID, WORD>> fCalls;

private:
    ULONG fRefs { 1 };
};

// The last gauge its factory made; the number alive.
Gauge*& lastGauge();
int& liveGauges();

class GaugeFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

} // namespace hostedtests
