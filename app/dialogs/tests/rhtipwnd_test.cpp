// The drag tip keeps the size its sample text gave it, whatever text it
// shows later, and shows at most one tip at a time.
#include "dialogs/CRHTipWnd.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The tip is tested through its real window: the helpers read its rectangle and text from Windows,
// not from the object. createTip makes and sizes the window from a sample, setTipText then changes
// just the text, and removeTip destroys the window so that a new sample can set a new size.
RECT tipRect(const CRHTipWnd& tip) {
    RECT r{};
    ::GetWindowRect(tip.GetSafeHwnd(), &r);
    return r;
}

std::string tipText(const CRHTipWnd& tip) {
    // The buffer starts zeroed, so a failed read gives an empty string instead of stray bytes.
    // Longer texts are cut to 255 characters.
    char buf[256] = {};
    ::GetWindowText(tip.GetSafeHwnd(), buf, sizeof buf);
    return buf;
}

TEST(ScrollTipWindow, LaterTextsShowInTheSizeOfTheSample) {
    apptest::StartedApp app;
    ::SetCursorPos(400, 300);
    CRHTipWnd tip;
    tip.createTip("0.00 mm");
    ASSERT_TRUE(::IsWindowVisible(tip.GetSafeHwnd()));
    const RECT first = tipRect(tip);
    // A missing window would leave the rectangle all zero, and the size comparisons below would
    // then pass without testing anything.
    EXPECT_GT(first.right - first.left, 0);
    // Shown above and left of the pointer.
    EXPECT_LT(first.left, 400);
    EXPECT_LT(first.top, 300);

    struct Case {
        const char* format;
        // 12345678.25 has an exact binary form, so its two printed decimals are certain.
        double value;
        const char* shown;
    } cases[] = {
        {"%.2f mm", 12345678.25, "12345678.25 mm"},  // far longer than the sample
        {"%.0f", 3, "3"},                            // shorter
    };
    for (const Case& c : cases) {
        tip.setTipText(c.format, c.value);
        EXPECT_EQ(tipText(tip), c.shown);
        const RECT now = tipRect(tip);
        EXPECT_EQ(now.right - now.left, first.right - first.left) << c.shown;
        EXPECT_EQ(now.bottom - now.top, first.bottom - first.top) << c.shown;
    }
    tip.removeTip();
}

TEST(ScrollTipWindow, ASecondCreateChangesNothingAndRemovingAllowsANewTip) {
    apptest::StartedApp app;
    CRHTipWnd tip;
    tip.createTip("Size 00.0");
    // The handle is kept because the tip object gives it up on removal, and the test still has to
    // ask Windows whether that window is gone.
    HWND shown = tip.GetSafeHwnd();
    const RECT first = tipRect(tip);
    tip.createTip("a much longer sample than the first one");
    EXPECT_EQ(tip.GetSafeHwnd(), shown);
    EXPECT_EQ(tipRect(tip).right - tipRect(tip).left, first.right - first.left);
    EXPECT_EQ(tipText(tip), "Size 00.0");

    tip.removeTip();
    EXPECT_FALSE(tip.isActive());
    EXPECT_FALSE(::IsWindow(shown));
    tip.createTip("a much longer sample than the first one");
    EXPECT_TRUE(tip.isActive());
    EXPECT_TRUE(::IsWindowVisible(tip.GetSafeHwnd()));
    // The same long sample now gives a wider tip. This also shows that the equal widths above came
    // from the ignored second call and not from two samples of the same size.
    EXPECT_GT(tipRect(tip).right - tipRect(tip).left, first.right - first.left);
    tip.removeTip();
}

}  // namespace
