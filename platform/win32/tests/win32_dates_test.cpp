// Date texts: the same on every machine, sized before they are written, and
// nothing for a date that is not on the calendar.
#include "win32/dates.h"
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Dates go in as year, month and day, and GetDateFormat's text comes back for comparison. A result
// of zero becomes a marker text, so refused dates sit in the same table as formatted ones. The
// later tests call GetDateFormat directly for its length, a short buffer and a null date.
SYSTEMTIME date(int y, int m, int d) {
    SYSTEMTIME t;
    t.wYear = static_cast<WORD>(y);
    t.wMonth = static_cast<WORD>(m);
    t.wDay = static_cast<WORD>(d);
    return t;
}

std::string formatted(const SYSTEMTIME& t, DWORD flags, const char* picture = nullptr) {
    char buf[64];
    const int n = GetDateFormat(LOCALE_USER_DEFAULT, flags, &t, picture, buf, sizeof buf);
    return n > 0 ? std::string(buf) : std::string("<none>");
}

TEST(Dates, FormsAndPictures) {
    struct Case {
        SYSTEMTIME t;
        DWORD flags;
        const char* picture;
        const char* text;
    } cases[] = {
        {date(2026, 3, 7), DATE_SHORTDATE, nullptr, "2026-03-07"},
        {date(2026, 3, 7), DATE_LONGDATE, nullptr, "7 March 2026"},
        {date(2024, 2, 29), DATE_SHORTDATE, nullptr, "2024-02-29"},
        {date(2026, 12, 16), 0, "dddd, d MMM yy", "Wednesday, 16 Dec 26"},
        {date(2000, 1, 2), 0, "ddd dd/MM/y", "Sun 02/01/0"},
        {date(2026, 3, 7), 0, "'day' d 'of' M", "day 7 of 3"},
        {date(2026, 3, 7), 0, "'unclosed", "unclosed"},
        // Not on the calendar: nothing.
        {date(2026, 2, 29), DATE_SHORTDATE, nullptr, "<none>"},
        {date(2026, 13, 1), DATE_SHORTDATE, nullptr, "<none>"},
        {date(2026, 0, 1), DATE_SHORTDATE, nullptr, "<none>"},
        {date(2026, 4, 31), DATE_SHORTDATE, nullptr, "<none>"},
        {date(0, 1, 1), DATE_SHORTDATE, nullptr, "<none>"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatted(c.t, c.flags, c.picture), c.text) << c.text;
}

TEST(Dates, TheLengthComesFirstAndATooSmallBufferGetsNothing) {
    const SYSTEMTIME t = date(2026, 3, 7);
    // The 11 counts the terminating null: ten characters of 2026-03-07 and one more.
    EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, nullptr, 0), 11);
    char exact[11];
    EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, exact, sizeof exact), 11);
    EXPECT_STREQ(exact, "2026-03-07");
    char small[10];
    // Ten bytes are one short of the 11 needed. The filling makes the empty string below prove
    // that the call wrote a terminator.
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, small, sizeof small), 0);
    EXPECT_STREQ(small, "");
}

TEST(Dates, ALocalTimeIsACalendarDate) {
    SYSTEMTIME t;
    ASSERT_TRUE(TimeToLocalSystemTime(86400 * 365, &t));
    // 365 days after the start of 1970 in UTC is midnight on 1 January 1971, still 31 December
    // 1970 in zones west of it.
    EXPECT_TRUE(t.wYear == 1970 || t.wYear == 1971);
    GetLocalTime(&t);
    char buf[16];
    // A null date stands for today. Only the year is compared, so midnight between the two calls
    // matters just at a year's end.
    EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, buf, sizeof buf), 11);
    EXPECT_EQ(std::string(buf).substr(0, 4), std::to_string(t.wYear));
}

}  // namespace
