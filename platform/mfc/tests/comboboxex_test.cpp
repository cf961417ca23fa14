// The extended combo box: each entry keeps its pictures and data as entries
// come and go, and the selection field draws the selected entry's picture
// before its text.
#include "mfc/CComboBoxEx.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/gdi.h"
#include <gtest/gtest.h>
#include <string>

namespace automation = platform::automation;

namespace {

// The host is visible so that the drawing test can render it together with the combo box.
struct ComboboxexHost : CWnd {
    ComboboxexHost() {
        CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr);
    }
};

// A strip of 20 x 20 pictures, one colour each.
HIMAGELIST swatches(std::initializer_list<COLORREF> colours) {
    const int n = static_cast<int>(colours.size());
    HBITMAP strip = CreateBitmap(20 * n, 20, 1, 32, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, strip);
    int i = 0;
    for (COLORREF c : colours) {
        // Picture i covers x from 20 * i up to 20 * (i + 1); the second one fills 20 to 40.
        RECT r{20 * i, 0, 20 * (i + 1), 20};
        HBRUSH b = CreateSolidBrush(c);
        FillRect(mem, &r, b);
        DeleteObject(b);
        ++i;
    }
    // The strip has to leave the device context before the image list uses it, because a bitmap
    // can be selected into only one context at a time.
    SelectObject(mem, old);
    DeleteDC(mem);
    HIMAGELIST list = ImageList_Create(20, 20, ILC_COLOR32, n, 1);
    // RGB(255, 0, 255) is the transparent colour, so a swatch of that colour would vanish. The
    // list copies the pixels, which is why the strip can be deleted next; the caller destroys the
    // list.
    ImageList_AddMasked(list, strip, RGB(255, 0, 255));
    DeleteObject(strip);
    return list;
}

int insert(CComboBoxEx& combo, const char* text, int image, LPARAM data, int at = -1) {
    COMBOBOXEXITEM item;
    // The mask names the fields that count; a field left out of it would be ignored. The default
    // position -1 appends the entry.
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_LPARAM;
    item.iItem = at;
    item.pszText = const_cast<char*>(text);
    item.iImage = item.iSelectedImage = image;
    item.lParam = data;
    return combo.InsertItem(&item);
}

std::pair<int, LPARAM> entry(const CComboBoxEx& combo, int index) {
    COMBOBOXEXITEM item;
    item.mask = CBEIF_IMAGE | CBEIF_LPARAM;
    item.iItem = index;
    // A failed lookup answers -9 for both values, which no test uses as a picture or data, so it
    // cannot be mistaken for an entry.
    return combo.GetItem(&item) ? std::pair<int, LPARAM>{item.iImage, item.lParam} : std::pair<int, LPARAM>{-9, -9};
}

TEST(ComboBoxEx, EntriesKeepTheirPicturesAndDataAsEntriesComeAndGo) {
    // The host is declared first so that the combo box, its child, is destroyed before it.
    ComboboxexHost host;
    CComboBoxEx combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_CHILD | WS_VISIBLE, RECT{10, 10, 150, 200}, &host, 5));
    EXPECT_EQ(insert(combo, "Color 1", 0, 100), 0);
    EXPECT_EQ(insert(combo, "Color 3", 2, 300), 1);
    // Inserting at 1 pushes "Color 3" to index 2, and its picture 2 and data 300 have to move with
    // it.
    EXPECT_EQ(insert(combo, "Color 2", 1, 200, 1), 1);
    EXPECT_EQ(entry(combo, 1), (std::pair<int, LPARAM>{1, 200}));
    EXPECT_EQ(entry(combo, 2), (std::pair<int, LPARAM>{2, 300}));
    // DeleteItem answers the number of entries left, here 2 of 3; an index outside the list gives
    // -1 below.
    EXPECT_EQ(combo.DeleteItem(0), 2);
    EXPECT_EQ(entry(combo, 0), (std::pair<int, LPARAM>{1, 200}));
    CString text;
    combo.GetLBText(0, text);
    EXPECT_STREQ(text.GetString(), "Color 2");
    EXPECT_EQ(combo.DeleteItem(5), -1);
    EXPECT_EQ(entry(combo, 5).first, -9);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    // Emptying the list must also drop the pictures and data, or entry 0 would still be found.
    EXPECT_EQ(entry(combo, 0).first, -9);
}

TEST(ComboBoxEx, TheFieldDrawsTheSelectedEntrysPictureBeforeItsText) {
    ComboboxexHost host;
    CComboBoxEx combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_CHILD | WS_VISIBLE, RECT{10, 10, 150, 200}, &host, 5));
    HIMAGELIST list = swatches({RGB(200, 0, 0), RGB(0, 0, 200)});
    EXPECT_EQ(combo.SetImageList(list), nullptr);
    insert(combo, "Color 1", 0, 0);
    insert(combo, "Color 2", 1, 0);
    // Selects the blue entry; the red one would be found if the field always drew the first
    // picture.
    combo.SetCurSel(1);
    TempDir dir;
    ASSERT_TRUE(automation::renderWindowToPng(host.m_hWnd, (dir.path / "combo.png").string()));
    RECT field;
    combo.GetWindowRect(&field);
    // GetWindowRect gives screen coordinates, while the pixels are read in the host's own.
    host.ScreenToClient(&field);
    const int midY = (field.top + field.bottom) / 2;
    // The blue swatch stands near the field's left edge.
    bool blue = false;
    // Thirty pixels leave room for a border before the 20-pixel swatch. The pixel value has red in
    // the high byte, so blue 200 reads as 0x0000C8, unlike a COLORREF.
    for (int x = field.left; x < field.left + 30; ++x)
        blue = blue || automation::pixelAt(host.m_hWnd, x, midY) == 0x0000C8;
    EXPECT_TRUE(blue);
    ImageList_Destroy(list);
}

}  // namespace
