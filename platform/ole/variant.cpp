// VARIANT life cycle: initialising, clearing (a BSTR is freed, an interface
// released) and copying with ownership (a BSTR duplicated, an interface
// referenced once more).
#include "varianttype.hpp"

using tw::ole::isValidType;

void VariantInit(VARIANT* v)
{
    if (!v)
        return;
    v->vt = VT_EMPTY;
    v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
    v->dblVal = 0;
}

HRESULT VariantClear(VARIANT* v)
{
    if (!v)
        return E_INVALIDARG;
    if (!isValidType(v->vt))
        return DISP_E_BADVARTYPE;
    VARTYPE vt = v->vt;
    VARIANT old = *v;
    // Emptied before Release: the object's destructor may look at the value.
    v->vt = VT_EMPTY;
    if (vt == VT_BSTR)
        SysFreeString(old.bstrVal);
    else if (vt == VT_UNKNOWN && old.punkVal)
        old.punkVal->Release();
    else if (vt == VT_DISPATCH && old.pdispVal)
        old.pdispVal->Release();
    return S_OK;
}

HRESULT VariantCopy(VARIANT* destination, const VARIANT* source)
{
    if (!destination || !source)
        return E_INVALIDARG;
    if (destination == source)
        return S_OK;
    if (!isValidType(source->vt) || !isValidType(destination->vt))
        return DISP_E_BADVARTYPE;
    VARIANT copy = *source;
    if (source->vt == VT_BSTR && source->bstrVal) {
        // By bytes: a BSTR of single-byte text may hold an odd number.
        copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(source->bstrVal),
                                             SysStringByteLen(source->bstrVal));
        if (!copy.bstrVal)
            return E_OUTOFMEMORY;
    }
    // Referenced before the destination lets go: it may hold the same object.
    if (source->vt == VT_UNKNOWN && source->punkVal)
        source->punkVal->AddRef();
    else if (source->vt == VT_DISPATCH && source->pdispVal)
        source->pdispVal->AddRef();
    VariantClear(destination);
    *destination = copy;
    return S_OK;
}
