// COM as the suite's code uses it: interface ids, IUnknown and IDispatch,
// strings (BSTR) and variants, and the result codes. Reference counts and
// interface identity are the objects' own.
#pragma once
#include "win32/wintypes.h"
#include <cstdint>
#include <cwchar>

typedef wchar_t OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef OLECHAR* BSTR;
typedef int32_t DISPID;
typedef uint32_t LCID;
typedef uint16_t VARTYPE;

struct GUID {
    uint32_t Data1;
    uint16_t Data2, Data3;
    uint8_t Data4[8];
};
typedef GUID IID;
typedef const IID& REFIID;
inline bool IsEqualIID(REFIID a, REFIID b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr DISPID DISPID_UNKNOWN = -1;
enum : uint16_t { DISPATCH_METHOD = 1, DISPATCH_PROPERTYGET = 2, DISPATCH_PROPERTYPUT = 4 };
enum : VARTYPE { VT_EMPTY = 0, VT_I4 = 3, VT_BSTR = 8 };

extern const IID IID_IUnknown;
extern const IID IID_IDispatch;
extern const IID IID_NULL;

struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    union {
        int32_t lVal;
        BSTR bstrVal;
    };
    VARIANT() : lVal(0) {}
};
struct DISPPARAMS {
    VARIANT* rgvarg = nullptr;
    DISPID* rgdispidNamedArgs = nullptr;
    UINT cArgs = 0;
    UINT cNamedArgs = 0;
};
struct EXCEPINFO;
class ITypeInfo;

// A length-prefixed wide string; null for null text.
BSTR SysAllocString(const OLECHAR* text);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
void VariantInit(VARIANT* v);
// Frees what the variant holds and empties it.
HRESULT VariantClear(VARIANT* v);

class IUnknown {
public:
    // The object's interface of the id (counted), or E_NOINTERFACE and null.
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    // Adds a reference; answers the new count.
    virtual ULONG AddRef() = 0;
    // Drops a reference; answers the new count.
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

class IDispatch : public IUnknown {
public:
    // How many type descriptions the object has (0 or 1).
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    // The object's type description.
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
    // The dispatch ids of the names (DISPID_UNKNOWN for those not known).
    virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
    // Calls the member or reads the property of the id.
    virtual HRESULT Invoke(DISPID id, REFIID iid, LCID locale, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO* exception, UINT* argumentError) = 0;

protected:
    ~IDispatch() = default;
};
