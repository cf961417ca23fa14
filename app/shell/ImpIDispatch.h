// window.external of the online services' pages: one object of the
// application's, never freed by its reference count. It knows one property,
// named by anything starting like "xxyyzz", which reads "Wibble".
#pragma once
#include "ole/ole.h"

class CImpIDispatch : public IDispatch {
public:
    static constexpr DISPID kWibble = 12345;

    CImpIDispatch() = default;
    virtual ~CImpIDispatch() = default;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID iid, LCID locale, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override;

private:
    int32_t m_cRef = 0;
};
