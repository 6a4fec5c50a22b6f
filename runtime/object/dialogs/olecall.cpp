// Automation calls: the object's exception becomes a message titled with its
// error number and its source's readable name.
#include <olecall.hpp>


#include <arglist.hpp>
#include <kelsystem.hpp>
#include <message.hpp>
#include <string.hpp>

#include <platform/afx_ole.hpp>
#include <platform/registry.hpp>

#include <string>
#include <vector>

namespace {

// A null BSTR stands for an empty string. The result owns its characters, so the BSTR may be freed
// right after the call.
std::string ansiOf(BSTR text)
{
    return text ? twAnsiFromWide(std::u16string_view(text, SysStringLen(text))) : std::string();
}

// The readable name of a source such as "Sample.Control": the default value
// of its key under HKEY_CLASSES_ROOT, when there is one.
std::string readableSource(const std::string& source)
{
    HKEY key = nullptr;
    // An empty name would open HKEY_CLASSES_ROOT itself, so it is turned away before the call.
    if (source.empty() || RegOpenKeyEx(HKEY_CLASSES_ROOT, source.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return source;
    char name[80] = {};
    DWORD size = sizeof name;
    DWORD type = 0;
    // The null value name asks for the default value. A value longer than the buffer fails with
    // ERROR_MORE_DATA, and the raw source is shown instead of a cut-off name.
    const LONG status = RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(name), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ || size == 0)
        return source;
    // Registry strings may be stored without a terminator; one that fills all 80 bytes would
    // otherwise be read past the buffer.
    name[sizeof name - 1] = '\0';
    return name[0] ? std::string(name) : source;
}

void showException(WORD code, SCODE status, const std::string& description, const std::string& rawSource)
{
    const std::string source = readableSource(rawSource);
    KelString text(description.c_str());
    KelString title;
    // An object fills in either the code or the status. Code 1004 is shown through message 1060;
    // code 0 with status 0x80004005 goes through 1061.
    if (code != 0)
        title.formatKpjMessage(1060, static_cast<long>(code), source.c_str());
    else
        title.formatKpjMessage(1061, static_cast<unsigned long>(status), source.c_str());
    KelMessage message;
    message.display(text, title, kelOkButtons, 1);
}

void reportException(EXCEPINFO& exception)
{
    // An object may postpone its texts; they have to be filled in before the strings are read
    // below.
    if (exception.pfnDeferredFillIn)
        exception.pfnDeferredFillIn(&exception);
    const std::string description = ansiOf(exception.bstrDescription);
    const std::string source = ansiOf(exception.bstrSource);
    // The texts are the caller's; the help file's too, though it is not shown.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    // Cleared so that the caller's structure keeps no pointers to freed strings.
    exception.bstrSource = exception.bstrDescription = exception.bstrHelpFile = nullptr;
    showException(exception.wCode, exception.scode, description, source);
}

void reportStatus(HRESULT status)
{
    COleException exception(status);
    char text[256] = {};
    exception.GetErrorMessage(text, sizeof text);
    kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelTaskModal, text, "Error", 1);
}

} // namespace

void kelReportOleException(const CException* exception)
{
    // Tested first, because Process reduces an exception to a bare status and would lose the
    // description and source. The exception is not deleted here.
    if (const auto* raised = dynamic_cast<const COleDispatchException*>(exception)) {
        showException(raised->m_wCode, raised->m_scError, static_cast<const char*>(raised->m_strDescription),
                      static_cast<const char*>(raised->m_strSource));
        return;
    }
    reportStatus(COleException::Process(exception));
}

bool kelOleInvoke(IDispatch* object, long dispid, unsigned short flags, DISPPARAMS* params, KelData* result)
{
    if (!object)
        return false;
    VARIANT answer;
    VariantInit(&answer);
    // Zeroed, so that fields the object leaves alone read as null: no deferred call and no strings
    // to free.
    EXCEPINFO exception {};
    UINT argumentError = 0;
    DISPPARAMS none { nullptr, nullptr, 0, 0 };
    const HRESULT status = object->Invoke(dispid, IID_NULL, 0, flags, params ? params : &none, &answer, &exception,
                                          &argumentError);
    if (SUCCEEDED(status)) {
        if (result)
            *result = KelData(answer);
        VariantClear(&answer);
        return true;
    }
    VariantClear(&answer);
    if (status == DISP_E_EXCEPTION)
        reportException(exception);
    else
        reportStatus(status);
    return false;
}

bool kelOleFunctionInvoke(IDispatch* object, long dispid, KelMetaObject*, long, KelParameterList& parameters)
{
    const int n = parameters.count();
    std::vector<VARIANT> arguments(static_cast<std::size_t>(n));
    for (VARIANT& argument : arguments)
        VariantInit(&argument);
    bool ok = false;
    try {
        for (int i = 0; i < n; ++i) {
            // Automation expects the arguments last to first: with n = 3, parameter 0 goes to slot
            // 2 and parameter 2 to slot 0. A null element leaves its slot VT_EMPTY.
            if (KelData* value = parameters.elementAt(i))
                value->transformToVariant(arguments[static_cast<std::size_t>(n - 1 - i)]);
        }
        DISPPARAMS params { n ? arguments.data() : nullptr, nullptr, static_cast<UINT>(n), 0 };
        KelData answer;
        ok = kelOleInvoke(object, dispid, DISPATCH_METHOD, &params, &answer);
        if (ok)
            parameters.setReturnValue(answer);
    } catch (CException* e) {
        e->Delete();
        // The exception may come from setReturnValue, after ok has already become true.
        ok = false;
    }
    // The arguments are this call's own, so they are cleared with it.
    for (VARIANT& argument : arguments)
        VariantClear(&argument);
    return ok;
}
