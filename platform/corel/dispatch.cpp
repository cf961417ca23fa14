/*
 * Makes automation calls through an IDispatch pointer and moves C++ values in and out of VARIANTs.
 * An Arg builds and owns one argument; Dispatch gathers pointers to the arguments, and
 * invokeValues turns them round, makes the call and throws CallFailed when it fails. The raw
 * result then goes to one of the take functions, which reads it, clears it and returns a plain
 * value or a new holder.
 */
#include "corel/dispatch.h"
#include <vector>

namespace platform::corel {

Arg::Arg(int32_t v) {
    value.vt = VT_I4;
    value.lVal = v;
}
Arg::Arg(double v) {
    value.vt = VT_R8;
    value.dblVal = v;
}
// VARIANT_TRUE is -1, not 1, so the flag is translated and not just copied.
Arg::Arg(bool v) {
    value.vt = VT_BOOL;
    value.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
}
Arg::Arg(const wchar_t* text) {
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(text ? text : L"");
}
Arg::Arg(const std::wstring& text) : Arg(text.c_str()) {}
Arg::Arg(const Dispatch& object) {
    value.vt = VT_DISPATCH;
    value.pdispVal = object.get();
    if (value.pdispVal) value.pdispVal->AddRef();
}
// Only the address is stored, so the number must outlive the call that writes to it.
Arg::Arg(double* out) {
    value.vt = VT_BYREF | VT_R8;
    value.pdblVal = out;
}
// An output argument points at the caller's number, so there is nothing of its own to free.
Arg::~Arg() {
    if (!(value.vt & VT_BYREF)) VariantClear(&value);
}

Dispatch::Dispatch(IDispatch* object, bool addRef) : object_(object) {
    if (object_ && addRef) object_->AddRef();
}
Dispatch::Dispatch(const Dispatch& other) : object_(other.object_) {
    if (object_) object_->AddRef();
}
Dispatch::Dispatch(Dispatch&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
// The parameter is already a copy or a moved holder; after the swap it releases the old object as
// it goes, which also makes self-assignment harmless.
Dispatch& Dispatch::operator=(Dispatch other) noexcept {
    std::swap(object_, other.object_);
    return *this;
}
Dispatch::~Dispatch() { release(); }

void Dispatch::attach(IDispatch* object) {
    release();
    object_ = object;
}

void Dispatch::release() {
    if (object_) object_->Release();
    object_ = nullptr;
}

VARIANT Dispatch::invoke(DISPID id, uint16_t flags, std::initializer_list<Arg> args) const {
    std::vector<const VARIANT*> values;
    for (const Arg& a : args) values.push_back(&a.value);
    return invokeValues(id, flags, values);
}

// The list holds plain copies of the VARIANTs, so texts and objects still belong to the Args and
// are not cleared here. Arguments (a, b) are passed as {b, a}.
VARIANT Dispatch::invokeValues(DISPID id, uint16_t flags, const std::vector<const VARIANT*>& args) const {
    if (!object_) throw CallFailed{E_POINTER, id};
    // The callee reads the arguments last first, as automation passes them.
    std::vector<VARIANT> list;
    list.reserve(args.size() + 1);
    for (auto it = args.end(); it != args.begin();) list.push_back(**--it);
    DISPPARAMS params;
    DISPID named = DISPID_PROPERTYPUT;
    params.rgvarg = list.empty() ? nullptr : list.data();
    params.cArgs = static_cast<UINT>(list.size());
    // Automation wants the new value of a property put to be a named argument with the id
    // DISPID_PROPERTYPUT. A put asks for no result.
    if (flags == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    VARIANT result;
    HRESULT h = object_->Invoke(id, IID_NULL, 0, flags, &params, flags == DISPATCH_PROPERTYPUT ? nullptr : &result,
                                nullptr, nullptr);
    if (FAILED(h)) {
        VariantClear(&result);
        throw CallFailed{h, id};
    }
    return result;
}

Dispatch Dispatch::object(int member) const {
    VARIANT v = invoke(memberId(member), DISPATCH_PROPERTYGET | DISPATCH_METHOD);
    return takeObject(v);
}

Dispatch Dispatch::call(int member, std::initializer_list<Arg> args) const {
    VARIANT v = invoke(memberId(member), DISPATCH_METHOD | DISPATCH_PROPERTYGET, args);
    return takeObject(v);
}

Dispatch Dispatch::item(const Arg& which) const {
    VARIANT v = invokeValues(0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {&which.value});
    return takeObject(v);
}

void Dispatch::run(int member, std::initializer_list<Arg> args) const {
    VARIANT v = invoke(memberId(member), DISPATCH_METHOD, args);
    VariantClear(&v);
}

int32_t Dispatch::getLong(int member) const {
    VARIANT v = invoke(memberId(member), DISPATCH_PROPERTYGET);
    return takeLong(v);
}

double Dispatch::getDouble(int member) const {
    VARIANT v = invoke(memberId(member), DISPATCH_PROPERTYGET);
    return takeDouble(v);
}

// VARIANT_TRUE arrives here as 1 by way of takeLong; a number counts as true unless it truncates
// to 0.
bool Dispatch::getBool(int member) const { return getLong(member) != 0; }

std::wstring Dispatch::getText(int member) const {
    VARIANT v = invoke(memberId(member), DISPATCH_PROPERTYGET);
    return takeText(v);
}

std::wstring Dispatch::getValueText() const {
    VARIANT v = invoke(0, DISPATCH_PROPERTYGET);
    return takeText(v);
}

void Dispatch::put(int member, const Arg& value) const {
    invokeValues(memberId(member), DISPATCH_PROPERTYPUT, {&value.value});
}

void Dispatch::putValue(const Arg& value) const { invokeValues(0, DISPATCH_PROPERTYPUT, {&value.value}); }

Dispatch takeObject(VARIANT& v) {
    Dispatch out;
    // The reference moves to the holder, so the variant is emptied first; otherwise VariantClear
    // would release an object still in use.
    if (v.vt == VT_DISPATCH) {
        out.attach(v.pdispVal);
        v.vt = VT_EMPTY;
        v.pdispVal = nullptr;
    }
    VariantClear(&v);
    return out;
}

// A real number loses its fraction, so 2.9 gives 2; a type not handled here gives 0.
int32_t takeLong(VARIANT& v) {
    int32_t out = 0;
    if (v.vt == VT_I4)
        out = v.lVal;
    else if (v.vt == VT_BOOL)
        out = v.boolVal ? 1 : 0;
    else if (v.vt == VT_R8)
        out = static_cast<int32_t>(v.dblVal);
    VariantClear(&v);
    return out;
}

double takeDouble(VARIANT& v) {
    double out = 0;
    if (v.vt == VT_R8)
        out = v.dblVal;
    else if (v.vt == VT_I4)
        out = v.lVal;
    VariantClear(&v);
    return out;
}

std::wstring takeText(VARIANT& v) {
    std::wstring out;
    // The stored length is used, so a text with null characters inside comes out whole.
    if (v.vt == VT_BSTR && v.bstrVal) out.assign(v.bstrVal, SysStringLen(v.bstrVal));
    VariantClear(&v);
    return out;
}

}  // namespace platform::corel
