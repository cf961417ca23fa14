// The colour button: its size fitted to the arrow, its painting (swatch,
// the default marker, a disabled button's arrow and text), and the pop-up it
// opens: the colour under the pointer shown at once, a choice kept, a cancel
// putting the colour back, and the parent told each step.
#include "core/platform.h"
#include "dialogs/CColourPicker.h"
#include "mfc/CColourPopup.h"
#include "win32/windows.h"
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

// The button's control id. It comes back as the third value of what the parent hears, which shows
// which control spoke.
constexpr int kId = 30066;

// The button's parent: keeps what the button tells it (message, colour, id).
class Parent : public CWnd {
public:
    // A real window made through the framework: the button needs it as parent, and its message map
    // passes the button's messages on to the handlers below.
    Parent() { CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr); }
    struct Heard {
        UINT message;
        COLORREF colour;
        int id;
        // Comparing all three fields lets a test check a whole list at once, including the order
        // and the absence of extra messages.
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    std::vector<UINT> messages() const {
        std::vector<UINT> m;
        for (const Heard& h : heard) m.push_back(h.message);
        return m;
    }

protected:
    // The button sends its colour in the first parameter and its control id in the second. The
    // message number is passed in by hand because a message map handler does not receive it.
    LRESULT keep(UINT m, WPARAM c, LPARAM id) {
        heard.push_back({m, static_cast<COLORREF>(c), static_cast<int>(id)});
        return 0;
    }
    LRESULT on2025(WPARAM c, LPARAM id) { return keep(2025, c, id); }
    LRESULT on2026(WPARAM c, LPARAM id) { return keep(2026, c, id); }
    LRESULT on2027(WPARAM c, LPARAM id) { return keep(2027, c, id); }
    LRESULT on2028(WPARAM c, LPARAM id) { return keep(2028, c, id); }
    LRESULT on2029(WPARAM c, LPARAM id) { return keep(2029, c, id); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Parent, CWnd)
ON_MESSAGE(2025, on2025)
ON_MESSAGE(2026, on2026)
ON_MESSAGE(2027, on2027)
ON_MESSAGE(2028, on2028)
ON_MESSAGE(2029, on2029)
END_MESSAGE_MAP()

HWND openPopup() { return FindWindow(CColourPopup::kClassName, nullptr); }

LPARAM cellOf(HWND popup, int index) {
    // The lookup finds the C++ object already attached to the window and gives null if there is
    // none, so the pop-up must be open when this is called.
    auto* p = static_cast<CColourPopup*>(CWnd::FromHandlePermanent(popup));
    RECT r = p->cellRect(index);
    // The middle of the cell, packed as mouse messages carry it: x in the low word and y in the
    // high word, relative to the pop-up's client area.
    return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The button painted into a picture of its size; the pixels are read back.
class Painted {
public:
    Painted(CColourPicker& button, UINT state) {
        RECT r;
        button.GetClientRect(&r);
        screen_ = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen_);
        bitmap_ = CreateCompatibleBitmap(screen_, r.right, r.bottom);
        // The bitmap that was selected before is kept, since ours has to be taken out of the
        // context again before it can be deleted.
        old_ = SelectObject(dc_, bitmap_);
        DRAWITEMSTRUCT di{ODT_BUTTON, static_cast<UINT>(kId), 0, ODA_DRAWENTIRE, state, button.GetSafeHwnd(), dc_, r,
                          0};
        // The drawing is called directly instead of waiting for a paint message, so a test chooses
        // the state itself and reads exactly one painting.
        button.DrawItem(&di);
    }
    ~Painted() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
        ReleaseDC(nullptr, screen_);
    }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
    // The distinct colours inside the rectangle, with its right and bottom edges left out as usual
    // for a RECT. It tells whether a colour occurs at all, not where.
    std::set<COLORREF> colours(const RECT& r) const {
        std::set<COLORREF> s;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) s.insert(at(x, y));
        return s;
    }

private:
    HDC screen_, dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

struct Picker : ::testing::Test {
    // A button of the width given, made on the parent (or without one).
    void make(int width, bool withParent = true) {
        // The height of 30 asked for here does not last: the button sets its own, 21 with the
        // metrics of the first test.
        RECT r{10, 10, 10 + width, 40};
        if (withParent)
            button.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, r, &parent, kId);
        else
            button.CreateEx(0, WC_BUTTON, "", WS_POPUP | WS_VISIBLE | BS_PUSHBUTTON, r, nullptr, 0);
    }
    Parent parent;
    // Declared after the parent and so destroyed before it. The fixture is new for each test, so
    // the parent's list starts empty.
    CColourPicker button;
};

TEST_F(Picker, FitsItsArrowWideningANarrowButtonAndSettingTheHeight) {
    // Edges of 2 and thumbs of 17 pixels: the arrow is 17 square, the least
    // width 2 * 2 + 2 * 17 = 38 and the height 17 + 2 * 2 = 21.
    struct Case {
        int width, expected;
    } cases[] = {{20, 38}, {38, 38}, {60, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CColourPicker b;
        RECT r{10, 10, 10 + c.width, 50};
        ASSERT_TRUE(b.Create("", WS_CHILD | BS_PUSHBUTTON, r, &parent, kId));
        // A plain push button was asked for. The control makes itself owner-drawn, without which
        // its own painting would not be called.
        EXPECT_EQ(b.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
        RECT now;
        b.GetClientRect(&now);
        EXPECT_EQ(now.right, c.expected);
        EXPECT_EQ(now.bottom, 21);
        RECT arrow = b.getArrowRect();
        // The arrow keeps to the inside of the right edge: for a width of 60 it runs from 41 to
        // 58, and from 2 to 19 in height.
        EXPECT_EQ(arrow.right, c.expected - 2);
        EXPECT_EQ(arrow.right - arrow.left, 17);
        EXPECT_EQ(arrow.top, 2);
        EXPECT_EQ(arrow.bottom, 19);
        b.DestroyWindow();
    }
}

TEST_F(Picker, StartsWithTheButtonFaceAndMoreColours) {
    CColourPicker b;
    EXPECT_EQ(b.getColour(), GetSysColor(COLOR_BTNFACE));
    // A null text is taken as an empty one. No window has been created at this point, so colour
    // and text work without one.
    b.setCustomText(nullptr);
    EXPECT_EQ(b.getCustomText(), "");
}

TEST_F(Picker, PaintsTheSwatchAndTheDefaultMarkerAsTheButtonFace) {
    make(60);
    struct Case {
        COLORREF colour, painted;
    } cases[] = {{RGB(200, 10, 10), RGB(200, 10, 10)}, {CColourPicker::kDefaultColour, GetSysColor(COLOR_BTNFACE)}};
    for (const Case& c : cases) {
        button.setColour(c.colour);
        Painted p(button, 0);
        // The point lies well inside the swatch, which for a width of 60 runs from 2 to 41 across
        // and from 2 to 19 down.
        EXPECT_EQ(p.at(10, 10), c.painted);
    }
}

TEST_F(Picker, ADisabledButtonDrawsItsArrowInactiveAndItsTextEmbossed) {
    make(80);
    button.SetWindowText("WWW");
    button.setColour(RGB(200, 10, 10));
    RECT swatch{2, 2, 80 - 2 - 17, 19};
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        // Emptied before each painting, so the count and the last call below belong to this
        // painting alone.
        platform::callLog().clear();
        Painted p(button, disabled ? static_cast<UINT>(ODS_DISABLED) : 0u);
        ASSERT_EQ(platform::countCalls("win32", "DrawFrameControl"), 1);
        // The state is parsed from the third character of the logged arguments, which relies on
        // the arrow being the last call in the log.
        UINT state = static_cast<UINT>(std::stoul(platform::callLog().back().args.substr(2)));
        EXPECT_EQ((state & DFCS_INACTIVE) != 0, disabled);
        std::set<COLORREF> colours = p.colours(swatch);
        // The swatch's own colour is none of the three looked for, so they come from the text:
        // highlight and shadow when embossed, black when enabled.
        EXPECT_EQ(colours.count(GetSysColor(COLOR_BTNHIGHLIGHT)) > 0, disabled);
        EXPECT_EQ(colours.count(GetSysColor(COLOR_BTNSHADOW)) > 0, disabled);
        EXPECT_EQ(colours.count(RGB(0, 0, 0)) > 0, !disabled);
    }
}

TEST_F(Picker, ShowsTheColourUnderThePointerAndKeepsTheChoice) {
    make(60);
    button.setColour(RGB(1, 1, 1));
    SendMessage(button.GetSafeHwnd(), BM_CLICK, 0, 0);  // the framework parent reflects the click
    HWND popup = openPopup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(button.isActive());
    RECT b, p;
    button.GetWindowRect(&b);
    GetWindowRect(popup, &p);
    EXPECT_EQ(p.left, b.left);
    EXPECT_EQ(p.top, b.bottom);
    // Moving over a cell already changes the button's colour, before anything is chosen; cell 16
    // is the red one.
    SendMessage(popup, WM_MOUSEMOVE, 0, cellOf(popup, 16));
    EXPECT_EQ(button.getColour(), RGB(255, 0, 0));
    SendMessage(popup, WM_LBUTTONUP, 0, cellOf(popup, 16));
    EXPECT_FALSE(button.isActive());
    EXPECT_EQ(button.getColour(), RGB(255, 0, 0));
    // The opening message still carries the old colour. The preview is told once, and releasing
    // over the same cell adds no second 2025; then come the closing, 2027, and the choice, 2028.
    std::vector<Parent::Heard> expected = {{2026, RGB(1, 1, 1), kId},
                                           {2025, RGB(255, 0, 0), kId},
                                           {2027, RGB(255, 0, 0), kId},
                                           {2028, RGB(255, 0, 0), kId}};
    EXPECT_EQ(parent.heard, expected);
}

TEST_F(Picker, ACancelPutsBackTheColourItHadBefore) {
    make(60);
    button.setColour(RGB(1, 1, 1));
    // The call returns while the pop-up is still open, so the test can go on sending it messages.
    button.showColourPopup();
    HWND popup = openPopup();
    SendMessage(popup, WM_MOUSEMOVE, 0, cellOf(popup, 13));
    EXPECT_EQ(button.getColour(), RGB(0, 0, 255));
    SendMessage(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(button.getColour(), RGB(1, 1, 1));
    // A cancel ends with 2029 where a choice ends with 2028, both after 2027. Putting the old
    // colour back sends no further 2025.
    EXPECT_EQ(parent.messages(), (std::vector<UINT>{2026, 2025, 2027, 2029}));
    EXPECT_FALSE(openPopup());
}

TEST_F(Picker, WithoutAParentItStillChangesColourButTellsNobody) {
    make(60, false);
    button.showColourPopup();
    HWND popup = openPopup();
    ASSERT_TRUE(popup);
    // Released without a move before it: the button-up alone picks the cell under it, here the
    // yellow one.
    SendMessage(popup, WM_LBUTTONUP, 0, cellOf(popup, 26));
    EXPECT_EQ(button.getColour(), RGB(255, 255, 0));
    EXPECT_TRUE(parent.heard.empty());
}

}  // namespace
