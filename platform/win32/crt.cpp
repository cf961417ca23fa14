/*
 * Windows-style bounded wide formatting and case-blind comparison built on the standard library;
 * each variadic or unbounded form hands its work to the counted one beside it.
 */
#include "win32/crt.h"
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <vector>

int _vsnwprintf_s(wchar_t* buf, size_t size, size_t count, const wchar_t* format, va_list args) {
    if (!buf || size == 0) return -1;
    // The standard formatter says nothing useful when the output does not
    // fit, so the output is made whole first and cut by hand.
    std::vector<wchar_t> whole(256);
    int n = -1;
    // A negative result may mean a short buffer or text that cannot be converted, so the size
    // grows fourfold from 256 and stops after 16777216 characters.
    while (whole.size() <= (1u << 24)) {
        va_list copy;
        // Each try uses up its argument list, so it works on a fresh copy.
        va_copy(copy, args);
        n = std::vswprintf(whole.data(), whole.size(), format, copy);
        va_end(copy);
        if (n >= 0) break;
        whole.resize(whole.size() * 4);
    }
    if (n < 0) {
        buf[0] = 0;
        return -1;
    }
    // One place stays free for the terminator: size 4 and "hello" keep 3 characters and answer -1.
    size_t keep = std::min({static_cast<size_t>(n), count, size - 1});
    std::copy(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep), buf);
    buf[keep] = 0;
    return keep < static_cast<size_t>(n) ? -1 : n;
}

int _snwprintf_s(wchar_t* buf, size_t size, size_t count, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    int r = _vsnwprintf_s(buf, size, count, format, args);
    va_end(args);
    return r;
}

int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        wint_t x = std::towlower(static_cast<wint_t>(a[i])), y = std::towlower(static_cast<wint_t>(b[i]));
        if (x != y) return x < y ? -1 : 1;
        // Both characters are equal here, so a zero ends both strings.
        if (x == 0) return 0;
    }
    return 0;
}

int _wcsicmp(const wchar_t* a, const wchar_t* b) { return _wcsnicmp(a, b, static_cast<size_t>(-1)); }
