// Helpers of automation calls: reading an argument of a call by its
// position, as event handlers and objects that implement Invoke do, and the
// currency of a whole number.
#include <platform/ole.hpp>

HRESULT DispGetParam(DISPPARAMS* params, UINT position, VARTYPE vt, VARIANT* result, UINT* argumentError)
{
    if (!params || !result || (params->cArgs && !params->rgvarg)
        || (params->cNamedArgs && !params->rgdispidNamedArgs) || params->cNamedArgs > params->cArgs)
        return E_INVALIDARG;
    VariantInit(result);
    // Named arguments stand first in rgvarg, the positional ones after them,
    // the last one first.
    UINT index = params->cArgs;
    for (UINT i = 0; i < params->cNamedArgs; ++i) {
        if (params->rgdispidNamedArgs[i] == static_cast<DISPID>(position)) {
            index = i;
            break;
        }
    }
    if (index == params->cArgs) {
        UINT positional = params->cArgs - params->cNamedArgs;
        if (position >= positional)
            return DISP_E_PARAMNOTFOUND;
        index = params->cArgs - 1 - position;
    }
    HRESULT hr = VariantChangeType(result, &params->rgvarg[index], 0, vt);
    if (FAILED(hr)) {
        if (argumentError)
            *argumentError = index;
        return hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

HRESULT VarCyFromI4(LONG value, CY* result)
{
    if (!result)
        return E_INVALIDARG;
    result->int64 = static_cast<LONGLONG>(value) * 10000;
    return S_OK;
}
