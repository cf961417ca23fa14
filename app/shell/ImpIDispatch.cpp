/*
 * Answers late-bound calls on a single property. A caller first turns a name into an id with
 * GetIDsOfNames, then passes that id to Invoke to read the text; no type information is offered.
 */
#include "shell/ImpIDispatch.h"

namespace {
// A character as compared ignoring width: full-width forms count as their
// ASCII twins.
wchar_t narrow(wchar_t c) { return c >= 0xFF01 && c <= 0xFF5E ? static_cast<wchar_t>(c - 0xFF01 + 0x21) : c; }

// Only the first three characters are compared, in exact letter case: "xxyabc" matches, "xx" does
// not. The test for a zero character stops the loop at the end of a short name.
bool startsLikeWibble(const OLECHAR* name) {
    static const wchar_t key[] = L"xxyyzz";
    if (!name) return false;
    for (int i = 0; i < 3; ++i)
        if (!name[i] || narrow(name[i]) != key[i]) return false;
    return true;
}
}  // namespace

HRESULT CImpIDispatch::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IUnknown)) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CImpIDispatch::AddRef() { return static_cast<ULONG>(++m_cRef); }
// Reaching zero deletes nothing, so the object's owner decides how long it lives.
ULONG CImpIDispatch::Release() { return static_cast<ULONG>(--m_cRef); }

HRESULT CImpIDispatch::GetTypeInfoCount(UINT* count) {
    (void)count;
    return E_NOTIMPL;
}

HRESULT CImpIDispatch::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
    (void)index;
    (void)locale;
    (void)info;
    return E_NOTIMPL;
}

HRESULT CImpIDispatch::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) {
    (void)iid;
    (void)locale;
    HRESULT result = S_OK;
    // One unknown name makes the whole call answer DISP_E_UNKNOWNNAME, yet the remaining names
    // still receive their ids.
    for (UINT i = 0; i < count; ++i) {
        if (names && startsLikeWibble(names[i])) {
            ids[i] = kWibble;
        } else {
            ids[i] = DISPID_UNKNOWN;
            result = DISP_E_UNKNOWNNAME;
        }
    }
    return result;
}

HRESULT CImpIDispatch::Invoke(DISPID id, REFIID iid, LCID locale, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* exception, UINT* argumentError) {
    (void)iid;
    (void)locale;
    (void)params;
    (void)exception;
    (void)argumentError;
    if (id == kWibble && (flags & DISPATCH_PROPERTYGET) && result) {
        // Frees what the variant held before it is overwritten, so the caller must pass an
        // initialised one; the new string then belongs to the caller.
        VariantClear(result);
        result->vt = VT_BSTR;
        result->bstrVal = SysAllocString(L"Wibble");
    }
    return S_OK;
}
