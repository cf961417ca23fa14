// A transparent label paints its letters only: the parent's picture shows
// around and between them, and an empty label paints nothing at all.
#include "pellory/TranspStatText.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/controls.h"
#include "win32/gdi.h"
#include <gtest/gtest.h>

namespace automation = platform::automation;

namespace {

constexpr uint32_t kBackground = 0xC83232;  // what the parent paints

struct Form : CWnd {
    Form() {
        brush = CreateSolidBrush(RGB(0xC8, 0x32, 0x32));
        CreateEx(0, AfxRegisterWndClass(0, nullptr, brush), "form", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr,
                 nullptr);
    }
    ~Form() override {
        DestroyWindow();
        DeleteObject(brush);
    }
    HBRUSH brush = nullptr;
};

// Pixels of the label's area that are not the parent's colour.
int painted(HWND form, const RECT& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += automation::pixelAt(form, x, y) != kBackground ? 1 : 0;
    return n;
}

TEST(TransparentLabel, PaintsItsLettersOnlyOverTheFormsPicture) {
    for (const char* text : {" Design Search", ""}) {
        SCOPED_TRACE(text);
        Form form;
        CTranspStatText label;
        HWND h = CreateWindowEx(0, WC_STATIC, text, WS_CHILD | WS_VISIBLE, 10, 10, 150, 20, form.m_hWnd, nullptr,
                                nullptr, nullptr);
        ASSERT_TRUE(label.SubclassWindow(h));
        TempDir dir;
        ASSERT_TRUE(automation::renderWindowToPng(form.m_hWnd, (dir.path / "label.png").string()));
        const RECT area{10, 10, 160, 30};
        const int ink = painted(form.m_hWnd, area);
        if (*text) {
            EXPECT_GT(ink, 20);
            // Far more of the area is the form's than the letters'.
            EXPECT_LT(ink, 150 * 20 / 3);
            EXPECT_EQ(automation::pixelAt(form.m_hWnd, 11, 11), kBackground);  // before the first letter
        } else {
            EXPECT_EQ(ink, 0);
        }
    }
}

}  // namespace
