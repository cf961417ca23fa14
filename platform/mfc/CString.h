// The framework's narrow string. Compare is exact; CompareNoCase ignores the
// case of ASCII letters.
#pragma once
#include "win32/wintypes.h"
#include <cstdarg>
#include <cstdio>
#include <string>
#include <strings.h>

class CString {
public:
    CString() = default;
    // Null gives an empty string; std::string must not be built from a null pointer.
    CString(const char* s) : s_(s ? s : "") {}
    CString(const std::string& s) : s_(s) {}

    // The pointer is valid only until the string is changed or destroyed.
    operator const char*() const { return s_.c_str(); }
    const char* GetString() const { return s_.c_str(); }
    // Capitals of the ASCII letters.
    CString& MakeUpper() {
        for (char& c : s_)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return *this;
    }
    // The text the format makes of the arguments (printf conversions).
    void FormatV(const char* format, va_list args) {
        // vsnprintf uses up args while measuring, so the writing pass needs its own copy.
        va_list again;
        va_copy(again, args);
        const int n = std::vsnprintf(nullptr, 0, format ? format : "", args);
        // A conversion error (n < 0) leaves the string empty, as does a null format, which
        // therefore does not reach the second call.
        s_.assign(n > 0 ? static_cast<size_t>(n) : 0, '\0');
        // For "%d" with 42, n is 2: two characters are stored, and the + 1 lets vsnprintf put its
        // terminator over the string's own.
        if (n > 0) std::vsnprintf(s_.data(), s_.size() + 1, format, again);
        va_end(again);
    }
    int GetLength() const { return static_cast<int>(s_.size()); }
    BOOL IsEmpty() const { return s_.empty() ? TRUE : FALSE; }
    void Empty() { s_.clear(); }
    // A null text counts as empty.
    int Compare(const char* o) const { return s_.compare(o ? o : ""); }
    int CompareNoCase(const char* o) const { return ::strcasecmp(s_.c_str(), o ? o : ""); }
    CString& operator=(const char* s) {
        s_ = s ? s : "";
        return *this;
    }
    CString& operator+=(const char* s) {
        if (s) s_ += s;
        return *this;
    }
    bool operator==(const CString& o) const { return s_ == o.s_; }
    bool operator!=(const CString& o) const { return s_ != o.s_; }
    bool operator==(const char* o) const { return s_ == (o ? o : ""); }
    bool operator!=(const char* o) const { return !(*this == o); }

private:
    std::string s_;
};
