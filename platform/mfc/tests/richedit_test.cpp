// The rich edit control reads the RTF it is given into runs of one look and
// draws them as formatted text, never as the RTF source.
#include "mfc/AfxRichEdit.h"
#include "win32/automation.h"
#include "win32/windows.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::richtext::parseRtf;
using RtfRun = platform::richtext::Run;

// Checks the RTF parser by itself, then the control that draws its result. Here the runs are
// joined into one string, with "|" for a line break, so that words and breaks compare in one step,
// while the look is checked run by run. The drawing is judged from pixels: the rows holding ink
// are measured and renders are compared with each other, so no exact font size is assumed.
std::string shown(const std::vector<RtfRun>& runs) {
    std::string r;
    for (const RtfRun& run : runs) r += run.lineBreak ? "|" : run.text;
    return r;
}

TEST(RichText, RunsCarryTheLookOfTheirWordsAndTablesShowNothing) {
    const std::vector<RtfRun> runs = parseRtf(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Sans;}}{\\colortbl ;\\red200\\green0\\blue0;}"
        "{\\*\\generator x;}\\pard\\b\\fs17 Bold\\b0  plain\\par "
        "\\cf1\\i red\\i0\\cf0  {\\ul under} \\'e9\\{\\}\\\\\\tab end\\par}");
    // One space after a control word belongs to the word, so the two after \b0 leave one. \'e9
    // becomes a single byte and \tab four spaces.
    EXPECT_EQ(shown(runs), "Bold plain|red under \xe9{}\\    end|");
    ASSERT_GE(runs.size(), 4u);
    EXPECT_TRUE(runs[0].bold);
    // \fs counts half points, so 17 is 8.5 points.
    EXPECT_EQ(runs[0].halfPoints, 17);
    EXPECT_EQ(runs[0].text, "Bold");
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[1].text, " plain");
    EXPECT_TRUE(runs[2].lineBreak);
    EXPECT_EQ(runs[3].text, "red");
    EXPECT_TRUE(runs[3].italic);
    // The colour table opens with an empty entry 0, which makes the red entry number 1.
    EXPECT_EQ(runs[3].colour, RGB(200, 0, 0));
    EXPECT_EQ(runs[4].colour, 0u) << "colour 0 is the automatic colour";
    EXPECT_TRUE(runs[5].underline);
    EXPECT_FALSE(runs[6].underline) << "the group's end takes the look back";
}

TEST(RichText, DamagedOrPlainTextsGiveWhatTheyHold) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"plain\r\nlines", "plain|lines"},
        {"{\\rtf1 unclosed {group", "unclosed group"},
        {"{\\rtf1 extra}}} closes} x", "extra closes x"},
        {"{\\rtf1 \\cf99 colour past the table}", "colour past the table"},
        {"{\\rtf1 \\fs99999999999999 big}", "big"},
        {"{\\rtf1 bad \\'zz hex and end \\", "bad zz hex and end "},
    };
    // Surplus or absent braces, unknown colours and numbers too large for an int must not cost any
    // text, and "\r\n" gives one break, not two.
    for (const auto& c : cases) EXPECT_EQ(shown(parseRtf(c.text)), c.shown) << c.text;
    std::string deep = "{\\rtf1 ";
    // The groups are never closed, so the parser has to cope with both the depth and the sudden
    // end.
    for (int i = 0; i < 10000; ++i) deep += "{\\b ";
    deep += "x";
    EXPECT_EQ(shown(parseRtf(deep)), "x") << "deep nesting is bounded";
}

// Rows of the control's picture holding any pixel darker than light grey, and
// whether any pixel is mostly red.
struct Ink {
    // Both stay -1 when nothing is drawn.
    int top = -1, bottom = -1;
    bool red = false;
};
Ink inkOf(HWND h, int width, int height) {
    Ink ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The pixel holds red in its high byte, the reverse of a COLORREF, so the channels are
            // taken apart by hand.
            const uint32_t p = platform::automation::pixelAt(h, x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // White sums to 765 and is no ink; pure red at 220 sums to 220 and is.
            if (r + g + b < 600) {
                if (ink.top < 0) ink.top = y;
                ink.bottom = y;
            }
            if (r > 150 && g < 90 && b < 90) ink.red = true;
        }
    return ink;
}

TEST(RichEdit, TheControlDrawsTheFormattedTextNotItsSource) {
    ASSERT_TRUE(AfxInitRichEdit());
    HWND top =
        CreateWindowEx(0, "RICHEDIT", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 60, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(top);
    auto render = [&](const char* rtf) {
        SetWindowText(top, rtf);
        // Paints now, and the pump then handles what is still queued, so the pixels read belong to
        // this text and not to the one before.
        UpdateWindow(top);
        platform::automation::pumpMessages();
        return inkOf(top, 300, 60);
    };
    const Ink small = render("{\\rtf1{\\colortbl ;\\red220\\green0\\blue0;}\\fs16 Sorry\\par}");
    const Ink large = render("{\\rtf1{\\colortbl ;\\red220\\green0\\blue0;}\\fs40 Sorry\\par}");
    // The colour table is in all three texts, so \cf1 alone accounts for the red.
    const Ink red = render("{\\rtf1{\\colortbl ;\\red220\\green0\\blue0;}\\cf1\\fs40 Sorry\\par}");
    ASSERT_GE(small.top, 0) << "the text is drawn";
    EXPECT_GT(large.bottom - large.top, small.bottom - small.top) << "\\fs sets the size";
    EXPECT_FALSE(large.red);
    EXPECT_TRUE(red.red) << "\\cf takes its colour from the table";
    // Two paragraphs take two lines.
    const Ink two = render("{\\rtf1\\fs16 One\\par Two\\par}");
    // If one line covers 10 rows, two must cover more than 15, which a single line of that size
    // would not.
    EXPECT_GT(two.bottom - two.top, (small.bottom - small.top) * 3 / 2);
    DestroyWindow(top);
}

}  // namespace
