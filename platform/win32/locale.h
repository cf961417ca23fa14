// The user's locale: its name (as the C library names locales, "de_DE")
// stands behind the locale numbers the suite passes around. The running
// program takes it from the environment (LC_ALL, LC_MONETARY, LANG); tests
// set it. Number conventions come from the C library's locale data.
#pragma once
#include "win32/wintypes.h"
#include <string>

typedef DWORD LCID;
#define LOCALE_USER_DEFAULT 0x0400u

// The number of the user's locale; the same name always gives one number.
LCID GetUserDefaultLCID();

namespace platform::locale {
// Makes the name the user's locale until the next reset.
void setUserLocale(const std::string& name);
// The user's locale name ("en_US" when the environment names none).
std::string userLocale();
// The name behind a locale number (LOCALE_USER_DEFAULT: the user's).
std::string nameOf(LCID lcid);
// The locale's decimal and grouping separators ("." and "," when the locale
// is not installed on this machine).
std::string decimalSeparator(const std::string& name);
std::string groupSeparator(const std::string& name);
}  // namespace platform::locale
