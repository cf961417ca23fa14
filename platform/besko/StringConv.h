// Conversions between the program's 8-bit code page (CP1252), wide text
// (one wchar_t per Unicode code point) and UTF-8, for files and libraries
// that speak Unicode.
#pragma once
#include "besko/PString.h"
#include <string>
#include <string_view>

// Wide text: one element per Unicode code point.
using PWideString = std::wstring;

// CP1252 to code points. The five bytes the code page leaves undefined map
// to the control characters of the same value.
PWideString strToWide(const PString& s);
// Code points to CP1252; a code point the code page lacks becomes '?'.
PString wideToStr(const PWideString& w);
// Code points to UTF-8; surrogates and values beyond U+10FFFF become U+FFFD.
std::string wideToUtf8(const PWideString& w);
// UTF-8 to code points; every malformed sequence (overlong, surrogate, cut
// short, beyond U+10FFFF) becomes one U+FFFD.
PWideString utf8ToWide(std::string_view utf8);

// The two steps at once.
std::string cp1252ToUtf8(const PString& s);
PString utf8ToCp1252(std::string_view utf8);
