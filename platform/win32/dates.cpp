/*
 * Turns moments into calendar fields and calendar fields into text. GetDateFormat takes the
 * caller's date or fills one through GetLocalTime, checks it against the calendar, and then has
 * datesRender expand the picture. The rendering helpers index their tables by month and weekday
 * without checks of their own, so that validation has to come first.
 */
#include "win32/dates.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table directly.
int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

// The weekday of a Gregorian date (0 Sunday), worked out rather than taken
// from the caller, whose field may be unset.
int weekday(int y, int m, int d) {
    // The table holds each month's weekday shift. For 7 March 2026 the sum is 2026 + 506 - 20 + 5
    // + 2 + 7 = 2526, which leaves 6, Saturday.
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so a leap day affects only the dates after
    // it.
    if (m < 3) --y;
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

std::string twoDigits(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v % 100);
    return b;
}

std::string datesRender(const SYSTEMTIME& t, const std::string& picture) {
    std::string out;
    const int y = t.wYear, m = t.wMonth, d = t.wDay;
    for (size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        if (c == '\'') {
            const size_t end = picture.find('\'', i + 1);
            // A quote that is never closed takes the rest of the picture as literal text.
            out += picture.substr(i + 1, (end == std::string::npos ? picture.size() : end) - i - 1);
            i = end == std::string::npos ? picture.size() : end + 1;
            continue;
        }
        if (c != 'd' && c != 'M' && c != 'y') {
            out += c;
            ++i;
            continue;
        }
        // The length of the run of one letter picks the form, so "dd" is one field and not two.
        size_t n = 1;
        while (i + n < picture.size() && picture[i + n] == c) ++n;
        i += n;
        if (c == 'd') {
            if (n == 1)
                out += std::to_string(d);
            else if (n == 2)
                out += twoDigits(d);
            else
                out += n == 3 ? std::string(kDays[weekday(y, m, d)], 3) : std::string(kDays[weekday(y, m, d)]);
        } else if (c == 'M') {
            if (n == 1)
                out += std::to_string(m);
            else if (n == 2)
                out += twoDigits(m);
            else
                out += n == 3 ? std::string(kMonths[m - 1], 3) : std::string(kMonths[m - 1]);
        } else {
            // For 2005, y gives 5 and yy gives 05; three or more letters give 2005.
            if (n <= 2)
                out += n == 1 ? std::to_string(y % 100) : twoDigits(y);
            else
                out += std::to_string(y);
        }
    }
    return out;
}
}  // namespace

BOOL TimeToLocalSystemTime(std::time_t moment, SYSTEMTIME* time) {
    if (!time) return FALSE;
    std::tm local{};
    if (!localtime_r(&moment, &local)) return FALSE;
    const long year = 1900L + local.tm_year;
    // These are the years GetDateFormat accepts, and they fit a WORD.
    if (year < 1 || year > 9999) return FALSE;
    time->wYear = static_cast<WORD>(year);
    time->wMonth = static_cast<WORD>(local.tm_mon + 1);
    time->wDay = static_cast<WORD>(local.tm_mday);
    time->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    time->wHour = static_cast<WORD>(local.tm_hour);
    time->wMinute = static_cast<WORD>(local.tm_min);
    // The C library may report second 60 for a leap second; it is folded into 59.
    time->wSecond = static_cast<WORD>(std::min(local.tm_sec, 59));
    time->wMilliseconds = 0;
    return TRUE;
}

void GetLocalTime(SYSTEMTIME* time) {
    if (!time) return;
    // On failure all fields become zero, and GetDateFormat refuses such a date because its month
    // is 0.
    if (!TimeToLocalSystemTime(std::time(nullptr), time)) *time = SYSTEMTIME{};
}

int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCSTR picture, LPSTR out, int size) {
    (void)locale;
    SYSTEMTIME now;
    if (!date) {
        GetLocalTime(&now);
        date = &now;
    }
    // Emptied before any check, so the failing returns below leave an empty text.
    if (out && size > 0) out[0] = '\0';
    // The month is tested before daysInMonth uses it as an index.
    if (date->wMonth < 1 || date->wMonth > 12 || date->wYear < 1 || date->wYear > 9999 || date->wDay < 1 ||
        date->wDay > daysInMonth(date->wYear, date->wMonth))
        return 0;
    // A picture overrides the flags, and without DATE_LONGDATE the short form is used.
    const std::string pattern = picture ? picture : (flags & DATE_LONGDATE) ? "d MMMM yyyy" : "yyyy-MM-dd";
    const std::string text = datesRender(*date, pattern);
    const int needed = static_cast<int>(text.size()) + 1;
    if (!out || size <= 0) return needed;
    if (size < needed) return 0;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return needed;
}
