#include "ole/ole.h"
#include <cstring>
#include <cwchar>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

BSTR SysAllocString(const OLECHAR* text) {
    if (!text) return nullptr;
    size_t n = std::wcslen(text);
    auto* block = new OLECHAR[n + 2];
    block[0] = static_cast<OLECHAR>(n);
    std::wmemcpy(block + 1, text, n + 1);
    return block + 1;
}

void SysFreeString(BSTR text) {
    if (text) delete[](text - 1);
}

UINT SysStringLen(BSTR text) { return text ? static_cast<UINT>(text[-1]) : 0; }

void VariantInit(VARIANT* v) {
    if (!v) return;
    v->vt = VT_EMPTY;
    v->lVal = 0;
}

HRESULT VariantClear(VARIANT* v) {
    if (!v) return E_POINTER;
    if (v->vt == VT_BSTR) SysFreeString(v->bstrVal);
    VariantInit(v);
    return S_OK;
}
