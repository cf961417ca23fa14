// The colour pop-up: its fixed table, the colour under the pointer told to
// the parent, a choice, a cancel by a press outside or Escape putting the
// opening colour back, and the custom entry through the colour dialog.
#include "mfc/CColourPopup.h"
#include "win32/automation.h"
#include "win32/windows.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace automation = platform::automation;

namespace {

// A window that keeps the pop-up's messages (message, colour).
class Listener : public CWnd {
public:
    // The window has no parent and is never shown; it only has to exist as a target for the
    // pop-up's messages.
    Listener() { CreateEx(0, AfxRegisterWndClass(0), "listener", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr); }
    std::vector<std::pair<UINT, COLORREF>> heard;

protected:
    LRESULT onChange(WPARAM c, LPARAM) { return keep(CColourPopup::kSelChange, c); }
    LRESULT onOk(WPARAM c, LPARAM) { return keep(CColourPopup::kSelEndOk, c); }
    LRESULT onCancel(WPARAM c, LPARAM) { return keep(CColourPopup::kSelEndCancel, c); }
    // Messages are kept in order of arrival, so tests can check both the sequence and the last
    // answer. The colour travels in the WPARAM.
    LRESULT keep(UINT m, WPARAM c) {
        heard.emplace_back(m, static_cast<COLORREF>(c));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Listener, CWnd)
ON_MESSAGE(CColourPopup::kSelChange, onChange)
ON_MESSAGE(CColourPopup::kSelEndOk, onOk)
ON_MESSAGE(CColourPopup::kSelEndCancel, onCancel)
END_MESSAGE_MAP()

LPARAM colourpopupAt(const RECT& r) { return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

struct Popup : ::testing::Test {
    // The handle is kept apart from the object so that closed() can ask the window system after
    // the pop-up has gone, without touching the pointer. Each call overwrites hwnd, so an earlier
    // pop-up should be closed first.
    CColourPopup* open(COLORREF colour, const char* custom = nullptr, const char* def = nullptr) {
        auto* p = new CColourPopup(CPoint(40, 50), colour, &parent, def, custom);
        hwnd = p->GetSafeHwnd();
        return p;
    }
    bool closed() const { return !IsWindow(hwnd); }
    Listener parent;
    HWND hwnd = nullptr;
};

// Valid indexes run from 0 to 39. Both neighbours, -1 and 40, answer 0xFFFFFFFF and an empty name.
// Names are compared exactly, including the trailing space of "Pale green ".
TEST(ColourTable, FortyNamedColoursInOrderAndNothingOutside) {
    struct Case {
        int index;
        COLORREF colour;
        const char* name;
    } cases[] = {
        {0, RGB(0, 0, 0), "Black"},
        {1, RGB(165, 42, 0), "Brown"},
        {16, RGB(255, 0, 0), "Red"},
        {35, RGB(152, 251, 152), "Pale green "},
        {39, RGB(255, 255, 255), "White"},
        {-1, 0xFFFFFFFF, ""},
        {40, 0xFFFFFFFF, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(CColourPopup::colourAt(c.index), c.colour);
        EXPECT_STREQ(CColourPopup::colourNameAt(c.index), c.name);
    }
}

TEST_F(Popup, TellsTheColourUnderThePointerOnceAndTheChoiceAsItCloses) {
    CColourPopup* p = open(CColourPopup::colourAt(0));
    ASSERT_EQ(FindWindow(CColourPopup::kClassName, nullptr), hwnd);
    SendMessage(hwnd, WM_MOUSEMOVE, 0, colourpopupAt(p->cellRect(16)));
    // Adding 1 to the packed point moves x by one pixel, which stays in cell 16, so no second
    // change may be told.
    SendMessage(hwnd, WM_MOUSEMOVE, 0, colourpopupAt(p->cellRect(16)) + 1);  // the same cell again
    SendMessage(hwnd, WM_MOUSEMOVE, 0, colourpopupAt(p->cellRect(13)));
    // Releasing the button over cell 13 chooses it. The full list is compared below, so an extra
    // or repeated message also fails the test.
    SendMessage(hwnd, WM_LBUTTONUP, 0, colourpopupAt(p->cellRect(13)));
    EXPECT_TRUE(closed());
    std::vector<std::pair<UINT, COLORREF>> expected = {
        {CColourPopup::kSelChange, RGB(255, 0, 0)},
        {CColourPopup::kSelChange, RGB(0, 0, 255)},
        {CColourPopup::kSelEndOk, RGB(0, 0, 255)},
    };
    EXPECT_EQ(parent.heard, expected);
}

TEST_F(Popup, APressOutsideOrEscapeCancelsWithTheOpeningColour) {
    const COLORREF opening = RGB(1, 2, 3);
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "press outside");
        // The listener lives through both rounds, so it is emptied to make the count of two hold
        // for each.
        parent.heard.clear();
        CColourPopup* p = open(opening);
        // A colour other than the opening one is told first, so the cancel has something to put
        // back.
        SendMessage(hwnd, WM_MOUSEMOVE, 0, colourpopupAt(p->cellRect(5)));
        // The point (-20, -20) lies above and left of the window, so the pop-up has to read the
        // packed coordinates as signed 16-bit values.
        if (escape)
            SendMessage(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
        else
            SendMessage(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(-20, -20));
        EXPECT_TRUE(closed());
        ASSERT_EQ(parent.heard.size(), 2u);
        EXPECT_EQ(parent.heard.back(), std::make_pair(UINT{CColourPopup::kSelEndCancel}, opening));
    }
}

TEST_F(Popup, TheDefaultEntryOnlyWithItsTextAndChoosesTheDefaultMarker) {
    CColourPopup* without = open(0, "More Colors...");
    // Without a default text the entry takes no space; a right edge of 0 shows the empty
    // rectangle.
    EXPECT_EQ(without->defaultRect().right, 0);
    // Closes the first pop-up while hwnd still names it, before the next open() replaces the
    // handle.
    SendMessage(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    CColourPopup* with = open(0, "More Colors...", "Automatic");
    EXPECT_LT(with->defaultRect().bottom, with->cellRect(0).top);
    SendMessage(hwnd, WM_LBUTTONUP, 0, colourpopupAt(with->defaultRect()));
    // The default entry answers a marker, not a colour from the table, so the parent can tell the
    // two apart.
    EXPECT_EQ(parent.heard.back(), std::make_pair(UINT{CColourPopup::kSelEndOk}, CColourPopup::kDefaultColour));
}

TEST_F(Popup, TheCustomEntryTakesTheColourDialogsAnswer) {
    struct Case {
        bool ok;
        UINT message;
        COLORREF colour;
    } cases[] = {{true, CColourPopup::kSelEndOk, RGB(10, 20, 30)}, {false, CColourPopup::kSelEndCancel, RGB(7, 7, 7)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ok);
        // The handler is set before the click because the colour dialog is modal: SendMessage
        // returns only when the dialog has ended.
        automation::expectDialog("ChooseColor", [&](automation::ModalDialog& d) {
            // The red field opens with 7 from the pop-up's colour. Fields 706, 707 and 708 then
            // take red, green and blue.
            EXPECT_EQ(d.text(706), "7");
            d.setText(706, "10");
            d.setText(707, "20");
            d.setText(708, "30");
            // The fields are filled in both cases, so the cancelled one shows that typed values
            // are dropped and RGB(7, 7, 7) comes back.
            d.click(c.ok ? IDOK : IDCANCEL);
        });
        CColourPopup* p = open(RGB(7, 7, 7), "More Colors...");
        SendMessage(hwnd, WM_LBUTTONUP, 0, colourpopupAt(p->customRect()));
        EXPECT_TRUE(closed());
        EXPECT_EQ(parent.heard.back(), std::make_pair(c.message, c.colour));
    }
}

TEST_F(Popup, ArrowKeysMoveThroughTheGridAndReturnChooses) {
    // The opening colour sets the cell the keys start from. Down adds a row of eight, 9 to 17, and
    // Right adds one.
    open(CColourPopup::colourAt(9));
    SendMessage(hwnd, WM_KEYDOWN, VK_DOWN, 0);   // 17
    SendMessage(hwnd, WM_KEYDOWN, VK_RIGHT, 0);  // 18
    SendMessage(hwnd, WM_KEYDOWN, VK_RETURN, 0);
    // Stops the test here if nothing was heard, since back() on an empty vector is undefined.
    ASSERT_FALSE(parent.heard.empty());
    EXPECT_EQ(parent.heard.back(), std::make_pair(UINT{CColourPopup::kSelEndOk}, CColourPopup::colourAt(18)));
}

}  // namespace
