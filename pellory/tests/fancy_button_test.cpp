// The forms' bitmap button: it grows to its bitmap, draws it centred over
// the form's background with the magenta pixels left out, moves it when
// pressed and greys it at the corner when disabled.
#include "pellory/CFancyButton.h"
#include "pellory/PelloryDLLApp.h"
#include "pellory/Resources.h"
#include "pellory/ResultPageHelpers.h"
#include "win32/controls.h"
#include "win32/gdi.h"
#include "win32/resource.h"
#include <gtest/gtest.h>
#include <vector>

namespace fancybutton {

// These are 0xRRGGBB values, the layout of the 32-bit bitmap pixels. A COLORREF keeps red in its
// low byte, so a colour must go through rgb() before it is compared with GetPixel: kRed, 0xC00000,
// becomes 0x0000C0.
constexpr uint32_t kMagenta = 0xFF00FF, kRed = 0xC00000, kGreen = 0x00A000;
constexpr UINT kTestBitmap = 9001;

COLORREF rgb(uint32_t c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

class FancyButton : public ::testing::Test {
protected:
    // The parent must exist before the child button is made on it, and the bitmap resource is
    // registered before a test asks for it by number.
    void SetUp() override {
        pellory::onLibraryLoad();
        // 40 x 20: a red 10 x 10 block at the top-left, magenta elsewhere.
        pixels.assign(40 * 20, kMagenta);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) pixels[static_cast<size_t>(y * 40 + x)] = kRed;
        ResourceBitmap b;
        b.width = 40;
        b.height = 20;
        // The resource points into the fixture's own vector, which lives until the test is over.
        b.pixels = pixels.data();
        platform::resources::addTestResource(RT_BITMAP, MAKEINTRESOURCE(static_cast<int>(kTestBitmap)), &b, sizeof b);
        parent = CreateWindowEx(0, "#32770", "form", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                                nullptr);
        // The button starts at 30 x 30, narrower but taller than the 40 x 20 bitmap, so growth can
        // be checked in each direction separately. Its place at (50, 40) matters to the background
        // tests.
        HWND h = CreateWindowEx(0, WC_BUTTON, "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 50, 40, 30, 30, parent,
                                reinterpret_cast<HMENU>(static_cast<uintptr_t>(1001)), nullptr, nullptr);
        button.SubclassWindow(h);
    }
    void TearDown() override {
        button.DestroyWindow();
        DestroyWindow(parent);
    }
    // The button drawn in the state into a picture of its size.
    std::vector<COLORREF> drawn(UINT state) {
        // The canvas takes the button's current size and is filled white first, so a pixel that
        // DrawItem leaves alone reads back as white.
        const SIZE s = button.ButtonSize();
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP canvas = CreateBitmap(s.cx, s.cy, 1, 32, nullptr);
        HGDIOBJ old = SelectObject(dc, canvas);
        RECT all{0, 0, s.cx, s.cy};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &all, white);
        DeleteObject(white);
        // The structure is filled by hand and passed straight to DrawItem, so the state under test
        // is exactly the one given here and no window message is needed.
        DRAWITEMSTRUCT di{ODT_BUTTON, 1001, 0, ODA_DRAWENTIRE, state, button.GetSafeHwnd(), dc, all, 0};
        button.DrawItem(&di);
        std::vector<COLORREF> out;
        for (int y = 0; y < s.cy; ++y)
            for (int x = 0; x < s.cx; ++x) out.push_back(GetPixel(dc, x, y));
        // GDI cannot delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(canvas);
        DeleteDC(dc);
        return out;
    }
    // Pixels were read row by row: in a button 43 wide, (1, 5) is entry 5 * 43 + 1 = 216. The
    // width is the button's present one, so the picture must have been drawn at that size.
    COLORREF at(const std::vector<COLORREF>& p, int x, int y) {
        return p[static_cast<size_t>(y * button.ButtonSize().cx + x)];
    }
    std::vector<uint32_t> pixels;
    HWND parent = nullptr;
    CFancyButton button;
};

TEST_F(FancyButton, GrowsToItsBitmapAndNeverShrinks) {
    // Makes the DLL's module state current until the end of the scope, as MFC looks up resources
    // through it.
    AFX_MANAGE_STATE(PelloryModuleState())
    button.SetBitmap(kTestBitmap);
    ASSERT_NE(button.Bitmap(), nullptr);
    // The width becomes 40 + 3 = 43, while the height stays at 30 because the bitmap is only 20
    // high.
    EXPECT_EQ(button.ButtonSize().cx, 43);
    EXPECT_EQ(button.ButtonSize().cy, 30);
    RECT r;
    GetWindowRect(button.GetSafeHwnd(), &r);
    EXPECT_EQ(r.right - r.left, 43);
    EXPECT_EQ(r.bottom - r.top, 30);
    // Number 0 takes the bitmap away again.
    button.SetBitmap(0);
    EXPECT_EQ(button.Bitmap(), nullptr);
    button.SetBitmap(kTestBitmap + 1);  // no such bitmap
    EXPECT_EQ(button.Bitmap(), nullptr);
    EXPECT_EQ(at(drawn(0), 1, 5), RGB(255, 255, 255)) << "without a bitmap nothing is drawn";
}

TEST_F(FancyButton, DrawsTheBitmapCentredOverTheBackgroundAndShiftsItWhenPressed) {
    AFX_MANAGE_STATE(PelloryModuleState())
    // A green background under the whole form.
    std::vector<uint32_t> green(300 * 200, kGreen);
    HBITMAP background = CreateBitmap(300, 200, 1, 32, green.data());
    button.Setup(kTestBitmap, nullptr, nullptr, rgb(kMagenta));
    // (43 - 40) / 2 = 1, (30 - 20) / 2 = 5.
    auto up = drawn(0);
    // The red block lands on x 1 to 10 and y 5 to 14. This check and the next take its opposite
    // corners, so a shift by one pixel would show.
    EXPECT_EQ(at(up, 1, 5), rgb(kRed));
    EXPECT_EQ(at(up, 10, 14), rgb(kRed));
    EXPECT_EQ(at(up, 20, 10), GetSysColor(COLOR_BTNFACE)) << "magenta shows the button face";
    auto down = drawn(ODS_SELECTED);
    // Pressing moves the bitmap by (2, 2): the block now covers x 3 to 12 and y 7 to 16, and its
    // former corner is uncovered.
    EXPECT_EQ(at(down, 1, 5), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(at(down, 3, 7), rgb(kRed));
    EXPECT_EQ(at(down, 12, 16), rgb(kRed));
    button.CaptureBackground(background);
    EXPECT_EQ(at(drawn(0), 20, 10), rgb(kGreen)) << "magenta shows the captured background";
    // The last pixel lies outside the bitmap, which ends at x 40 and y 24, so the background must
    // fill the margin too.
    EXPECT_EQ(at(drawn(0), 42, 29), rgb(kGreen));
    DeleteObject(background);
}

// A background smaller than the form (the sample's is 64 x 48) leaves the
// button's place uncovered: the button shows the dialog's colour there, as
// around it, never black.
TEST_F(FancyButton, WhereTheBackgroundDoesNotReachTheButtonShowsTheDialogsColour) {
    AFX_MANAGE_STATE(PelloryModuleState())
    std::vector<uint32_t> green(64 * 48, kGreen);
    HBITMAP background = CreateBitmap(64, 48, 1, 32, green.data());
    button.Setup(kTestBitmap, background, nullptr, rgb(kMagenta));
    // The button spans (50, 40) to (93, 70): only its top-left corner lies
    // on the picture.
    const auto up = drawn(0);
    // In the form's coordinates this is (62, 42), still inside 64 x 48 and above the bitmap's
    // first row. The next point, (20, 10), is (70, 50) and beyond the picture.
    EXPECT_EQ(at(up, 12, 2), rgb(kGreen));
    EXPECT_EQ(at(up, 20, 10), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(at(up, 42, 29), GetSysColor(COLOR_3DFACE));
    DeleteObject(background);
}

// The view's background is stretched over the whole view: the picture
// control covers it and shows the stretched copy, which the view owns.
TEST_F(FancyButton, TheBackgroundIsStretchedOverTheView) {
    AFX_MANAGE_STATE(PelloryModuleState())
    std::vector<uint32_t> two(64 * 48, kGreen);
    // Columns 32 to 63 turn red, so the two halves show whether the picture was stretched or
    // merely placed.
    for (int y = 0; y < 48; ++y)
        for (int x = 32; x < 64; ++x) two[static_cast<size_t>(y * 64 + x)] = kRed;
    HBITMAP background = CreateBitmap(64, 48, 1, 32, two.data());
    HWND picture = CreateWindowEx(0, WC_STATIC, "", WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0, 10, 10, parent,
                                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(77)), nullptr, nullptr);
    HBITMAP scaled = nullptr;
    // The last argument receives the stretched copy, and the same variable goes into the second
    // call below.
    pellory::pages::ShowStretchedBackground(parent, 77, background, 640, 480, scaled);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessage(picture, STM_GETIMAGE, IMAGE_BITMAP, 0)), scaled);
    const RECT r = pellory::pages::ControlRect(parent, 77);
    EXPECT_EQ(r.right - r.left, 640);
    EXPECT_EQ(r.bottom - r.top, 480);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, scaled);
    // The points map back to the source by a tenth: (5, 470) comes from column 0, row 47, and x
    // 630 from column 63. An unstretched 64 x 48 copy would not reach them.
    EXPECT_EQ(GetPixel(dc, 5, 470), rgb(kGreen));
    EXPECT_EQ(GetPixel(dc, 630, 5), rgb(kRed));
    EXPECT_EQ(GetPixel(dc, 630, 470), rgb(kRed));
    // The copy has to leave the DC before the next call replaces it.
    SelectObject(dc, old);
    DeleteDC(dc);
    // A new size replaces the copy.
    pellory::pages::ShowStretchedBackground(parent, 77, background, 800, 600, scaled);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessage(picture, STM_GETIMAGE, IMAGE_BITMAP, 0)), scaled);
    EXPECT_EQ(pellory::pages::ControlRect(parent, 77).right, 800);
    // The control lets go of the copy before the test deletes it.
    SendMessage(picture, STM_SETIMAGE, IMAGE_BITMAP, 0);
    DeleteObject(scaled);
    DeleteObject(background);
}

TEST_F(FancyButton, ADisabledButtonGreysItsBitmapAtTheCorner) {
    AFX_MANAGE_STATE(PelloryModuleState())
    button.Setup(kTestBitmap, nullptr, nullptr, rgb(kMagenta));
    auto off = drawn(ODS_DISABLED);
    // When disabled, the bitmap starts at (0, 0) instead of (1, 5), so the greyed block covers 0
    // to 9 both ways.
    EXPECT_EQ(at(off, 0, 0), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(at(off, 9, 9), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(at(off, 25, 15), RGB(255, 255, 255)) << "no background is drawn";
    // A focus change alone draws nothing.
    const SIZE s = button.ButtonSize();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateBitmap(s.cx, s.cy, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, canvas);
    // A marker colour is set where an enabled button would draw red, so a full drawing would
    // overwrite it.
    SetPixel(dc, 1, 5, RGB(1, 2, 3));
    // The action is ODA_FOCUS, which is why drawn() cannot serve here: it asks for the entire
    // button each time.
    DRAWITEMSTRUCT di{ODT_BUTTON, 1001, 0, ODA_FOCUS, 0, button.GetSafeHwnd(), dc, RECT{0, 0, s.cx, s.cy}, 0};
    button.DrawItem(&di);
    EXPECT_EQ(GetPixel(dc, 1, 5), RGB(1, 2, 3));
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
}

TEST_F(FancyButton, TheFormsPicturesLoadFromTheViewersResources) {
    AFX_MANAGE_STATE(PelloryModuleState())
    for (UINT id : {IDB_BROWSE_LIT, IDB_FAVORITES_UNLIT, IDB_INCH_UNITS, IDB_MM_UNITS, IDB_HELP, IDB_WEB, IDB_PRINT,
                    IDB_REMOVE, IDB_BROWSE_UNLIT, IDB_FAVORITES_LIT}) {
        // One button takes the pictures in turn, and the number in the message tells which one
        // failed to load.
        button.SetBitmap(id);
        EXPECT_NE(button.Bitmap(), nullptr) << id;
    }
}

}  // namespace fancybutton
