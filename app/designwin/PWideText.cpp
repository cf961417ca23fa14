/*
 * Keeps wide text in a vector that ends in a zero. The text stops at the first zero, which is
 * where length stops counting, so the storage may be longer than the text. Joining and formatting
 * build the new text aside before it replaces the old one.
 */
#include "designwin/PWideText.h"
#include "besko/StringConv.h"
#include "win32/crt.h"
#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <stdexcept>

PWideText::PWideText() : chars_(1, 0) {}

PWideText::PWideText(const wchar_t* text) : PWideText(text, text ? static_cast<int>(std::wcslen(text)) : 0) {}

PWideText::PWideText(const wchar_t* text, int n) {
    n = std::max(n, 0);
    if (text) chars_.assign(text, text + n);
    // A null source leaves the vector empty up to here, so this makes n + 1 zeros: an empty text
    // with room for n characters.
    chars_.resize(static_cast<size_t>(n) + 1, 0);
    chars_[static_cast<size_t>(n)] = 0;
}

PWideText::PWideText(int initialSize, int growBy) : chars_(static_cast<size_t>(std::max(initialSize, 1)), 0) {
    (void)growBy;
}

PWideText::PWideText(const PString& text) {
    PWideString w = strToWide(text);
    *this = PWideText(w.c_str());
}

wchar_t* PWideText::clear() {
    chars_.assign(1, 0);
    return chars_.data();
}

void PWideText::format(const wchar_t* fmt, ...) {
    wchar_t buffer[1024];
    va_list args;
    va_start(args, fmt);
    // Formatted into the buffer first, so the arguments may point into this text.
    _vsnwprintf_s(buffer, 1024, 1023, fmt, args);
    va_end(args);
    *this = PWideText(buffer);
}

PWideText& PWideText::operator+=(const PWideText& o) {
    int a = length(), b = o.length();
    // Built apart, so that a text can be added to itself.
    std::vector<wchar_t> joined(chars_.begin(), chars_.begin() + a);
    joined.insert(joined.end(), o.chars_.begin(), o.chars_.begin() + b);
    joined.push_back(0);
    chars_ = std::move(joined);
    return *this;
}

// For "ab" in 3 slots, index 2 grows the storage to 4, so a write there still has a zero behind
// it. Growing may move the characters, which ends the life of pointers taken earlier.
wchar_t& PWideText::operator[](int i) {
    if (i < 0) throw std::out_of_range("PWideText: negative index");
    // Writing past the end grows the text's storage, terminator kept.
    if (static_cast<size_t>(i) + 1 >= chars_.size()) chars_.resize(static_cast<size_t>(i) + 2, 0);
    return chars_[static_cast<size_t>(i)];
}

wchar_t PWideText::operator[](int i) const {
    return i >= 0 && static_cast<size_t>(i) < chars_.size() ? chars_[static_cast<size_t>(i)] : 0;
}

int PWideText::length() const { return static_cast<int>(std::wcslen(chars_.data())); }

bool PWideText::operator==(const PWideText& o) const {
    size_t m = static_cast<size_t>(std::min(length(), o.length()));
    // One character past the shorter text takes in its terminator: "ab" against "abc" compares 0
    // with c and is unequal.
    return _wcsnicmp(chars_.data(), o.chars_.data(), m + 1) == 0;
}

bool PWideText::operator<(const PWideText& o) const { return _wcsicmp(chars_.data(), o.chars_.data()) < 0; }

bool PWideText::operator>(const PWideText& o) const { return _wcsicmp(chars_.data(), o.chars_.data()) > 0; }

bool PWideText::isIdentical(const PWideText& o) const { return std::wcscmp(chars_.data(), o.chars_.data()) == 0; }
