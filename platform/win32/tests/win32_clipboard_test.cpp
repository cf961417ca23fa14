// The clipboard: one number per format name (shared with the window
// messages' names, from 0xC000), bytes kept per format exactly as given,
// the open/close protocol, and a second running program that shares the
// store but keeps its own counters.
#include "win32/clipboard.h"
#include "win32/windows.h"
#include <gtest/gtest.h>

namespace cb = platform::clipboard;

TEST(Win32Clipboard, FormatsAreNumberedOncePerNameFromC000) {
    const UINT outlines = RegisterClipboardFormatA("OUTLINECLIPBOARD");
    const UINT stitches = RegisterClipboardFormatA("STITCHCLIPBOARD");
    EXPECT_GE(outlines, 0xC000u);
    EXPECT_NE(outlines, stitches);
    EXPECT_EQ(RegisterClipboardFormatA("OUTLINECLIPBOARD"), outlines);
    EXPECT_EQ(RegisterClipboardFormatA("outlineclipboard"), outlines);
    // One table with the window messages' names.
    EXPECT_EQ(RegisterWindowMessage("STITCHCLIPBOARD"), stitches);
}

TEST(Win32Clipboard, BytesPerFormatOnlyWhileOpen) {
    const UINT own = RegisterClipboardFormatA("OWNFORMAT");
    std::string got;
    EXPECT_FALSE(cb::setData(CF_TEXT, "ab", 2));  // not open
    EXPECT_FALSE(cb::setData(CF_TEXT, std::string("ab")));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));  // one owner at a time
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(cb::setData(CF_TEXT, "ab", 2));
    EXPECT_TRUE(cb::setData(own, "\0\1\2", 3));
    EXPECT_TRUE(cb::setData(CF_ENHMETAFILE, "emf", 3));
    // Bytes handed over whole are kept as they came, and replace the old.
    const UINT handed = RegisterClipboardFormatA("HANDEDFORMAT");
    EXPECT_TRUE(cb::setData(handed, std::string("first")));
    EXPECT_TRUE(cb::setData(handed, std::string("\0second", 7)));
    EXPECT_FALSE(cb::setData(0, std::string("x")));
    EXPECT_TRUE(cb::getData(handed, got));
    EXPECT_EQ(got, std::string("\0second", 7));
    EXPECT_TRUE(cb::getData(own, got));
    EXPECT_EQ(got, std::string("\0\1\2", 3));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    // Text gets no terminator; every format keeps its own bytes.
    EXPECT_EQ(cb::contents(CF_TEXT), "ab");
    EXPECT_EQ(cb::contents(CF_ENHMETAFILE), "emf");
    EXPECT_TRUE(IsClipboardFormatAvailable(own));
    EXPECT_FALSE(cb::getData(own, got));  // closed
    EXPECT_TRUE(got.empty());

    cb::failNextOpen();
    EXPECT_FALSE(OpenClipboard(nullptr));
    ASSERT_TRUE(OpenClipboard(nullptr));
    cb::failNextEmpty();
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(EmptyClipboard());
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

// Bytes offered to be made later are made once, when first asked for, and
// never when the offer is emptied or replaced first.
TEST(Win32Clipboard, BytesOfferedLaterAreMadeOnceWhenAsked) {
    const UINT picture = RegisterClipboardFormatA("LATERFORMAT");
    int made = 0;
    auto render = [&made] {
        ++made;
        return std::string("\x89PNG\0", 5);
    };
    EXPECT_FALSE(cb::setDataLater(picture, render));  // not open
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    EXPECT_FALSE(cb::setDataLater(0, render));
    EXPECT_FALSE(cb::setDataLater(picture, nullptr));
    ASSERT_TRUE(cb::setDataLater(picture, render));
    EXPECT_TRUE(IsClipboardFormatAvailable(picture));
    EXPECT_EQ(made, 0) << "offered, not made";
    std::string got;
    EXPECT_TRUE(cb::getData(picture, got));
    EXPECT_EQ(got, std::string("\x89PNG\0", 5));
    EXPECT_TRUE(cb::getData(picture, got));
    EXPECT_EQ(cb::contents(picture), got);
    EXPECT_EQ(made, 1);

    // Replaced by bytes, or emptied, before anyone asks: never made.
    ASSERT_TRUE(cb::setDataLater(picture, render));
    ASSERT_TRUE(cb::setData(picture, "now", 3));
    EXPECT_EQ(cb::contents(picture), "now");
    ASSERT_TRUE(cb::setDataLater(picture, render));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(picture));
    EXPECT_FALSE(cb::getData(picture, got));
    CloseClipboard();
    EXPECT_EQ(made, 1);
}

TEST(Win32Clipboard, ASecondProgramSharesTheDataNotTheCounters) {
    const UINT own = RegisterClipboardFormatA("OWNFORMAT");
    cb::setCounter("records", 3);
    cb::setClient(1);
    EXPECT_EQ(cb::getCounter("records"), 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    cb::setData(own, "x", 1);
    CloseClipboard();
    cb::setCounter("records", 7);
    cb::setClient(0);
    EXPECT_TRUE(IsClipboardFormatAvailable(own));
    EXPECT_EQ(cb::getCounter("records"), 3);
}
