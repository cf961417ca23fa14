// Calendar dates as the suite formats them. The suite's date texts come out
// the same on every machine: a short date is the ISO form (2026-03-07), a
// long date names the month in English (7 March 2026), whatever locale the
// user runs under, so worksheets and reports compare across workstations.
#pragma once
#include "win32/locale.h"
#include "win32/wintypes.h"
#include <ctime>

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;  // 1-12
    WORD wDayOfWeek = 0;
    WORD wDay = 0;  // 1-31
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

enum : DWORD { DATE_SHORTDATE = 0x1, DATE_LONGDATE = 0x2 };

// The local time now.
void GetLocalTime(SYSTEMTIME* time);
// The local calendar time of a moment; FALSE when the moment has no local
// time (beyond the C library's range).
BOOL TimeToLocalSystemTime(std::time_t moment, SYSTEMTIME* time);

// Formats the date of 'date' (the local date now when null). 'picture' (may
// be null: then the flags choose the short or the long form) uses d, dd, ddd,
// dddd, M, MM, MMM, MMMM, y, yy, yyyy; text between single quotes stands as
// it is. With 'out' null or 'size' 0 the answer is the length the text needs
// including its terminating zero; otherwise the text is written and its
// length with the zero answered, or 0 when it does not fit (out then holds
// an empty text) or the date is not a calendar date (month outside 1-12, day
// outside the month).
int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCSTR picture, LPSTR out, int size);
#define GetDateFormatA GetDateFormat
