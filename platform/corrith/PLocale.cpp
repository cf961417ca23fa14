/*
 * Formats an amount text as currency in the locale's style through a lazily loaded ICU; when
 * parsing, loading or converting fails, the amount comes back as given.
 */
#include "besko/StringConv.h"
#include "core/LazyLibrary.h"
#include "corrith/corrith.h"
#include "win32/locale.h"
#include <cstdlib>
#include <unicode/unum.h>
#include <unicode/ustring.h>

namespace {
platform::LazyLibrary& numberFormatLibrary() {
    static platform::LazyLibrary library(ICU_SONAME);
    return library;
}
#define ICU_CALL(name) PLATFORM_LAZY_FUNCTION(numberFormatLibrary(), name)
}  // namespace

PUserLocale::PUserLocale() : PLocale(platform::locale::userLocale()) {}

PString PLocale::formatCurrency(const PString& amount) const {
    char* end = nullptr;
    double value = std::strtod(amount.c_str(), &end);
    // strtod leaves end at the start when no number leads the text; "12abc" still formats as 12.
    if (!end || end == amount.c_str() || !numberFormatLibrary().available()) return amount;
    UErrorCode status = U_ZERO_ERROR;
    UNumberFormat* f = ICU_CALL(unum_open)(UNUM_CURRENCY, nullptr, 0, name_.c_str(), nullptr, &status);
    if (U_FAILURE(status)) return amount;
    UChar buf[128];
    int32_t n = ICU_CALL(unum_formatDouble)(f, value, buf, 128, nullptr, &status);
    // Closed before the status is tested, so a failed format does not leak the formatter.
    ICU_CALL(unum_close)(f);
    if (U_FAILURE(status) || n <= 0) return amount;
    char utf8[512];
    int32_t len = 0;
    // A UTF-16 unit takes at most 3 bytes in UTF-8, so 128 units need 384 of the 512.
    ICU_CALL(u_strToUTF8)(utf8, sizeof utf8, &len, buf, n, &status);
    if (U_FAILURE(status)) return amount;
    // Shown through the window system's narrow texts: the program's code page.
    return utf8ToCp1252(std::string_view(utf8, static_cast<size_t>(len)));
}
