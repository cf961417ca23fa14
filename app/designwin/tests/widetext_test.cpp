// Wide text: always terminated, formatted with a bound, compared with and
// without case.
#include "designwin/PWideText.h"
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(PWideText, BuildsFormatsAndCompares) {
    struct Case {
        const char* what;
        PWideText text;
        const wchar_t* expected;
    };
    PWideText formatted;
    // The %x conversion writes lower-case hex digits without a prefix, so 0xBEEF must come out as
    // "beef".
    formatted.format(L"%x", 0xBEEF);
    PWideText joined(L"Tavik ");
    joined += PWideText(PString("Brindlemar"));
    const std::wstring longest(1023, L'y');
    PWideText cut;
    // The 2000 characters go past what format keeps; the row "cut after 1023" expects exactly 1023
    // of them.
    cut.format(L"%ls", std::wstring(2000, L'y').c_str());
    // The code page row holds where byte E9 maps to U+00E9, as in Windows-1252. The "sized" row
    // shows that reserving room leaves the text empty.
    const Case cases[] = {
        {"empty", PWideText(), L""},
        {"from wide", PWideText(L"abc"), L"abc"},
        {"first n", PWideText(L"abcdef", 3), L"abc"},
        {"sized", PWideText(16, 8), L""},
        {"from the code page", PWideText(PString("caf\xe9")), L"caf\u00e9"},
        {"identifier", formatted, L"beef"},
        {"joined", joined, L"Tavik Brindlemar"},
        {"cut after 1023", cut, longest.c_str()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(c.text)), std::wstring(c.expected)) << c.what;
        EXPECT_EQ(c.text.length(), static_cast<int>(std::wstring(c.expected).size())) << c.what;
    }
    EXPECT_TRUE(PWideText(L"ABC") == PWideText(L"abc"));
    EXPECT_FALSE(PWideText(L"ABC").isIdentical(PWideText(L"abc")));
    EXPECT_TRUE(PWideText(L"abc") != PWideText(L"abcd"));  // the shorter's terminator takes part
    // This order needs case to be ignored: by character code 'a' (97) comes after 'A' (65) and the
    // result would be false.
    EXPECT_TRUE(PWideText(L"abc") < PWideText(L"ABD"));
    EXPECT_TRUE(PWideText(L"b") > PWideText(L"A"));
    PWideText grown;
    grown[3] = L'x';  // writing past the end grows it; the text stays terminated
    EXPECT_EQ(grown.length(), 0);
    EXPECT_TRUE(grown.isEmpty());
    PWideText copy = joined;
    copy.clear();
    // 6 characters of "Tavik " and 10 of "Brindlemar" make 16; clearing the copy must leave them
    // alone.
    EXPECT_EQ(joined.length(), 16);
}

}  // namespace
