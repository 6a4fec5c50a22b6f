// Automation calls against a dispatch object of the tests' own: arguments
// travel last to first, results come back, an object's exception is shown
// titled with its error number or its status and the source's readable name,
// any other failure as the class library's text, and every text the object
// handed over is freed (the sanitizer build checks that).
#include "registryscope.hpp"

#include <arglist.hpp>
#include <olecall.hpp>
#include <string.hpp>

#include <platform/ole.hpp>
#include <platform/registry.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TestDispatch : public IDispatch {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

    HRESULT Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT*) override
    {
        fFlags = flags;
        fArguments.clear();
        for (UINT i = 0; i < params->cArgs; ++i)
            fArguments.push_back(params->rgvarg[i].lVal);
        if (fStatus == DISP_E_EXCEPTION) {
            *exception = EXCEPINFO {};
            if (fDeferred) {
                exception->pfnDeferredFillIn = fillIn;
            } else {
                fillIn(exception);
            }
            exception->wCode = fCode;
            return fStatus;
        }
        if (FAILED(fStatus))
            return fStatus;
        result->vt = VT_I4;
        result->lVal = member * 10;
        return S_OK;
    }

    static HRESULT fillIn(EXCEPINFO* exception)
    {
        exception->bstrSource = SysAllocString(u"Test.Dispatch");
        exception->bstrDescription = SysAllocString(u"The gadget jammed.");
        exception->bstrHelpFile = SysAllocString(u"gadget.hlp");
        exception->scode = static_cast<SCODE>(0x80040123ul);
        return S_OK;
    }

    HRESULT fStatus { S_OK };
    WORD fCode { 0 };
    bool fDeferred { false };
    WORD fFlags { 0 };
    std::vector<long> fArguments;
};

} // namespace

TEST(OleInvoke, ArgumentsGoLastToFirstAndTheResultComesBack)
{
    TestDispatch object;
    KelParameterList parameters;
    parameters.push(nullptr, KelData(1L));
    parameters.push(nullptr, KelData(2L));
    parameters.push(nullptr, KelData(3L));
    ASSERT_TRUE(kelOleFunctionInvoke(&object, 7, nullptr, 0, parameters));
    EXPECT_EQ(object.fArguments, (std::vector<long> { 3, 2, 1 }));
    EXPECT_EQ(object.fFlags, DISPATCH_METHOD);
    KelData result;
    parameters.getReturnValue(result);
    EXPECT_EQ(static_cast<long>(result), 70);
}

TEST(OleInvoke, FailuresAreShownWithTheirTitles)
{
    testing_support::RegistryScope registry;
    struct Case {
        const char* name;
        HRESULT status;
        WORD code;
        bool deferred;
        bool readableName;
        const char* title;
    };
    const Case cases[] = {
        { "an error number", DISP_E_EXCEPTION, 42, false, false, "Error 42 from Test.Dispatch" },
        { "no error number: the status", DISP_E_EXCEPTION, 0, false, false, "Error 0x80040123 from Test.Dispatch" },
        { "filled in late", DISP_E_EXCEPTION, 0, true, false, "Error 0x80040123 from Test.Dispatch" },
        { "the source's readable name", DISP_E_EXCEPTION, 7, false, true, "Error 7 from Test Gadget Control" },
    };
    for (const Case& c : cases) {
        if (c.readableName) {
            HKEY key = nullptr;
            ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "Test.Dispatch", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                     nullptr),
                      ERROR_SUCCESS);
            const char name[] = "Test Gadget Control";
            RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(name), sizeof name);
            RegCloseKey(key);
        }
        TestDispatch object;
        object.fStatus = c.status;
        object.fCode = c.code;
        object.fDeferred = c.deferred;
        twResetMessageBoxes();
        KelData result(5L);
        EXPECT_FALSE(kelOleInvoke(&object, 1, DISPATCH_PROPERTYGET, nullptr, &result)) << c.name;
        EXPECT_EQ(static_cast<long>(result), 5) << c.name << ": the result stays";
        const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].caption, c.title) << c.name;
        EXPECT_EQ(boxes[0].text, "The gadget jammed.") << c.name;
    }

    TestDispatch object;
    object.fStatus = DISP_E_MEMBERNOTFOUND;
    twResetMessageBoxes();
    EXPECT_FALSE(kelOleInvoke(&object, 1, DISPATCH_METHOD, nullptr));
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_NE(boxes[0].text.find("8002000"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].style & 0xf0u, 0x30u) << "the exclamation icon";
}
