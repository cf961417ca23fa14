// The C runtime's Windows-only functions the suite calls, over the standard
// ones.
#pragma once
#include <cstdarg>
#include <cstddef>

// Formats at most count characters into buf (which holds size), always
// terminated: longer output is cut. Answers the characters written, or -1
// when the output was cut.
int _snwprintf_s(wchar_t* buf, size_t size, size_t count, const wchar_t* format, ...);
int _vsnwprintf_s(wchar_t* buf, size_t size, size_t count, const wchar_t* format, va_list args);
// Wide comparisons ignoring case (the C locale's folding): <0, 0, >0.
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t n);
