// A holder of one automation object and the calls through it: members are
// named by their number n (dispatch id 0x6002nnnn), item by 0. A failing
// call throws CallFailed, so an operation of many calls catches once and
// its holders release their objects as they go out of scope.
#pragma once
#include "ole/ole.h"
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace platform::corel {

// The dispatch id of member n.
constexpr DISPID memberId(int n) { return static_cast<DISPID>(0x60020000 | n); }

// An automation call failed with the code.
struct CallFailed {
    HRESULT code;
    DISPID member;
};

class Dispatch;

// One argument: a number, a flag, a text, an object, or an output number.
class Arg {
public:
    Arg(int32_t value);
    Arg(double value);
    Arg(bool value);
    Arg(const wchar_t* text);
    Arg(const std::wstring& text);
    Arg(const Dispatch& object);
    Arg(double* out);
    Arg(const Arg&) = delete;
    Arg& operator=(const Arg&) = delete;
    ~Arg();
    VARIANT value;
};

class Dispatch {
public:
    Dispatch() = default;
    // Takes over the reference (addRef false) or adds one of its own.
    explicit Dispatch(IDispatch* object, bool addRef = false);
    Dispatch(const Dispatch& other);
    Dispatch(Dispatch&& other) noexcept;
    Dispatch& operator=(Dispatch other) noexcept;
    ~Dispatch();

    bool valid() const { return object_ != nullptr; }
    IDispatch* get() const { return object_; }
    // Holds the object (its reference taken over), releasing the one held.
    void attach(IDispatch* object);
    // Releases the object held.
    void release();

    // The raw call: the result (the caller clears it); throws CallFailed.
    VARIANT invoke(DISPID id, uint16_t flags, std::initializer_list<Arg> args = {}) const;
    // A property or method that answers an object (an invalid holder for none).
    Dispatch object(int member) const;
    Dispatch call(int member, std::initializer_list<Arg> args) const;
    // The item of a collection by position or name.
    Dispatch item(const Arg& which) const;
    // A method whose answer is not used.
    void run(int member, std::initializer_list<Arg> args = {}) const;
    int32_t getLong(int member) const;
    double getDouble(int member) const;
    bool getBool(int member) const;
    std::wstring getText(int member) const;
    // The value of member 0 (a data item's text).
    std::wstring getValueText() const;
    void put(int member, const Arg& value) const;
    void putValue(const Arg& value) const;

private:
    VARIANT invokeValues(DISPID id, uint16_t flags, const std::vector<const VARIANT*>& args) const;
    IDispatch* object_ = nullptr;
};

// The answer as an object, a number or a text; the variant is cleared.
Dispatch takeObject(VARIANT& v);
int32_t takeLong(VARIANT& v);
double takeDouble(VARIANT& v);
std::wstring takeText(VARIANT& v);

}  // namespace platform::corel
