// The class library's OLE control containment and its OLE exceptions.
//
// A window that hosts controls has a control container (CWnd::
// InitControlContainer), and each control a site in it. A site makes its
// control by class id through the process's class factories (nothing is
// loaded from outside the process), has it make its window as a child of the
// container's window and attaches the CWnd it is given to that window. It
// reads and writes the control's properties and calls its methods by
// dispatch id; a failure throws COleDispatchException (the control raised an
// exception: its texts) or COleException (any other status).
//
// Arguments and results travel in their VARIANT form: a VT_BSTR is a BSTR
// (a result is the caller's to free), VT_BOOL a VARIANT_BOOL, VT_DISPATCH an
// IDispatch* (a result holds one reference for the caller), VT_VARIANT a
// VARIANT* (results: the caller's to clear), VT_xxx | VT_BYREF a pointer.
//
// The control's events reach the class library as command notifications:
// OnCmdMsg(site id, CN_EVENT, &event, null) of the control's CWnd, and when
// that does not handle it, of the container's window. A property that is
// about to change comes as AFX_EVENT::propRequest (m_hResult S_OK lets it
// change, S_FALSE refuses), a change as propChanged, an event as event.
#pragma once

#include <platform/afx_except.hpp>
#include <platform/afx_string.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/oleobjects.hpp>

#include <cstdarg>
#include <vector>

class COleControlSite;

// The status of a failed OLE call.
class COleException : public CException {
public:
    explicit COleException(SCODE sc = E_FAIL) : m_sc(sc) { }
    // "OLE error 0x8002000E."-like texts name the status in hexadecimal.
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) override;
    // The status an exception stands for: its own for an OLE exception,
    // E_FAIL for any other, E_OUTOFMEMORY for none.
    static SCODE Process(const CException* exception);
    SCODE m_sc;
};

// An exception the object raised in Invoke (DISP_E_EXCEPTION), with its texts.
class COleDispatchException : public CException {
public:
    COleDispatchException(LPCSTR description, UINT helpContext, WORD code);
    // The description.
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) override;
    WORD m_wCode;
    SCODE m_scError;
    DWORD m_dwHelpContext;
    CString m_strDescription;
    CString m_strSource;
    CString m_strHelpFile;
};

[[noreturn]] void AfxThrowOleException(SCODE sc);
[[noreturn]] void AfxThrowOleDispatchException(WORD code, LPCSTR description, UINT helpContext = 0);

// The code of OnCmdMsg for a control's event notifications; pExtra is then
// the AFX_EVENT.
inline constexpr int CN_EVENT = -2;

struct AFX_EVENT {
    enum { event, propRequest, propChanged };
    AFX_EVENT(int eventKind, DISPID dispid, DISPPARAMS* params = nullptr, EXCEPINFO* exception = nullptr,
              UINT* argumentError = nullptr)
        : m_eventKind(eventKind), m_dispid(dispid), m_pDispParams(params), m_pExcepInfo(exception),
          m_puArgError(argumentError)
    {
    }
    int m_eventKind;
    DISPID m_dispid;
    DISPPARAMS* m_pDispParams;
    EXCEPINFO* m_pExcepInfo;
    UINT* m_puArgError;
    // A handler that took a property change says so here.
    BOOL m_bPropChanged { FALSE };
    // The answer to the control: for propRequest S_OK allows the change.
    HRESULT m_hResult { S_OK };
};

// Argument lists of InvokeHelper: one VT_xxx code a byte, VTS_xxx | 0x40 for
// the by-reference form, ending with 0.
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_CY "\x06"
#define VTS_DATE "\x07"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_SCODE "\x0A"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_UI1 "\x11"
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_PBSTR "\x48"
#define VTS_PVARIANT "\x4C"
#define VTS_NONE ""

class COleControlContainer : public CCmdTarget {
public:
    explicit COleControlContainer(CWnd* pWnd);
    // Destroys the controls of the sites it made; sites made by others are
    // only let go.
    ~COleControlContainer() override;

    // A new site in this container makes the control (COleControlSite::
    // CreateControl) and is kept, owned by the container, until the
    // container goes or the control is destroyed through it.
    virtual BOOL CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle,
                               const RECT& rect, UINT nID, CFile* pPersist = nullptr, BOOL bStorage = FALSE,
                               BSTR bstrLicKey = nullptr, COleControlSite** ppNewSite = nullptr);
    // The site whose control has that identifier, or null.
    COleControlSite* FindItem(UINT nID) const;

    // The window whose controls these are.
    CWnd* m_pWnd;
    // Every site of the container, in the order they joined.
    std::vector<COleControlSite*> m_listSites;

private:
    friend class COleControlSite;
    friend void twLetGoOfControls(CWnd& wnd);
    std::vector<COleControlSite*> fOwned;
};

class COleControlSite : public CCmdTarget {
public:
    explicit COleControlSite(COleControlContainer* pCtrlCont);
    ~COleControlSite() override;
    COleControlSite(const COleControlSite&) = delete;
    COleControlSite& operator=(const COleControlSite&) = delete;

    // Makes the control of that class with its window as a child of the
    // container's window, and attaches pWndCtrl (when given) to it. Persisted
    // state, storage and licence keys cannot be given (E_NOTIMPL); a class
    // that neither the process nor the registry store knows answers
    // REGDB_E_CLASSNOTREG (CoCreateInstance's other failures come back as
    // they are), an object that is no control E_NOINTERFACE.
    virtual HRESULT CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle,
                                  const RECT& rect, UINT nID, CFile* pPersist = nullptr, BOOL bStorage = FALSE,
                                  BSTR bstrLicKey = nullptr);
    // Closes the control and lets its window and objects go.
    virtual BOOL DestroyControl();

    // The property, converted to vtProp, into *pvProp (in its VARIANT form).
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;
    // One argument of type vtProp follows (passed on as through "...").
    template <class... Value>
    void SetProperty(DISPID dwDispID, VARTYPE vtProp, Value... value)
    {
        twSetProperty(dwDispID, vtProp, value...);
    }
    void SetPropertyV(DISPID dwDispID, VARTYPE vtProp, va_list argList);
    // SetProperty's argument list; the type is passed as an unsigned, which
    // va_start may name (a VARTYPE would be promoted).
    void twSetProperty(DISPID dwDispID, unsigned vtProp, ...);
    // Calls the member with the arguments pbParamInfo describes; the result,
    // converted to vtRet, goes to pvRet unless vtRet is VT_EMPTY.
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                       va_list argList);

    // Offers the event to the control's CWnd, then to the container's window.
    virtual BOOL OnEvent(AFX_EVENT* pEvent);

    COleControlContainer* m_pCtrlCont;
    HWND m_hWnd { nullptr };
    CWnd* m_pWndCtrl { nullptr };
    UINT m_nID { 0 };
    CLSID m_clsid {};
    DWORD m_dwStyle { 0 };
    // The control's object and its dispatch interface, each with a reference
    // held while the control lives.
    IUnknown* m_pObject { nullptr };
    IDispatch* m_pDispatch { nullptr };

private:
    friend class COleControlContainer;
    class Sink;
    void invoke(DISPID id, WORD flags, std::vector<VARIANT>& arguments, bool named, VARTYPE vtRet,
                void* pvRet) const;
    void release();
    Sink* fSink { nullptr };
};
