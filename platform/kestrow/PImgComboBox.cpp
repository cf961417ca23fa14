/*
 * A combo box that draws its own items, each a picture followed by text. The control holds private
 * copies of its pictures in images_, all of one size, and an item's data is the index of its
 * picture there. Adding a string stores that index, and drawItem looks it up again at paint time.
 * Work on the pictures and repaint requests go to the window's thread once there is a window.
 */
#include "kestrow/PImgComboBox.h"
#include "kestrow/GContext.h"
#include <algorithm>

namespace {
// Without CBS_HASSTRINGS an owner-drawn combo box stores no text for its items. Both flags fit the
// 16 bits the constructor narrows the style to.
DWORD ownerDrawStyle(int keepStrings) { return CBS_OWNERDRAWFIXED | (keepStrings ? CBS_HASSTRINGS : 0u); }

// Copies the picture to the device, leaving out pixels of the transparent colour.
void drawTransparent(HDC dc, HBITMAP picture, int x, int y, COLORREF transparent) {
    BITMAP bm{};
    if (!picture || !GetObject(picture, sizeof bm, &bm)) return;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, picture);
    for (int j = 0; j < bm.bmHeight; ++j)
        for (int i = 0; i < bm.bmWidth; ++i) {
            COLORREF c = GetPixel(mem, i, j);
            if (c != transparent) SetPixel(dc, x + i, y + j, c);
        }
    SelectObject(mem, old);
    DeleteDC(mem);
}

// A copy of a bitmap.
HBITMAP copyOf(HBITMAP picture, int w, int h) {
    // When this fails the null handle is what the caller gets, and addImageOnOwnThread turns it
    // into -1.
    HBITMAP copy = CreateBitmap(w, h, 1, 32, nullptr);
    HDC src = CreateCompatibleDC(nullptr), dst = CreateCompatibleDC(nullptr);
    HGDIOBJ o1 = SelectObject(src, picture), o2 = SelectObject(dst, copy);
    BitBlt(dst, 0, 0, w, h, src, 0, 0, SRCCOPY);
    SelectObject(src, o1);
    SelectObject(dst, o2);
    DeleteDC(src);
    DeleteDC(dst);
    return copy;
}
}  // namespace

PImgComboBox::PImgComboBox(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style, int kind,
                           int keepStrings, PAppInterface* app)
    : PComboBox(parent, id, x, y, w, h, static_cast<uint16_t>(style | ownerDrawStyle(keepStrings)), kind, app) {}

// Passes the style on as given; the owner-draw flags are not added here.
PImgComboBox::PImgComboBox(PWindowObject* parent, int id, uint16_t style, PAppInterface* app)
    : PComboBox(parent, id, style, app) {}

PImgComboBox::~PImgComboBox() {
    for (HBITMAP b : images_) DeleteObject(b);
}

// The first picture sets the size for the rest: after one of 16 by 16, one of 24 by 24 is refused
// with -1. The picture is copied, so the caller still owns the one passed in.
int PImgComboBox::addImageOnOwnThread(HBITMAP picture) {
    BITMAP bm{};
    if (!picture || !GetObject(picture, sizeof bm, &bm)) return -1;
    if (!images_.empty() && (bm.bmWidth != imageSize_.x || bm.bmHeight != imageSize_.y)) return -1;
    HBITMAP copy = copyOf(picture, bm.bmWidth, bm.bmHeight);
    if (!copy) return -1;
    if (images_.empty()) imageSize_ = GPoint(bm.bmWidth, bm.bmHeight);
    images_.push_back(copy);
    return static_cast<int>(images_.size()) - 1;
}

int PImgComboBox::AddImage(HBITMAP picture) {
    if (!getHWND()) return addImageOnOwnThread(picture);
    int r = -1;
    // The lambda writes to a local of this call, so the result depends on it having run before
    // callOnWindowThread returns.
    platform::threads::callOnWindowThread(getHWND(), [&] { r = addImageOnOwnThread(picture); });
    return r;
}

int PImgComboBox::GetImageCount() const {
    if (!getHWND()) return static_cast<int>(images_.size());
    int n = 0;
    platform::threads::callOnWindowThread(getHWND(), [&] { n = static_cast<int>(images_.size()); });
    return n;
}

// The index is not checked against the pictures held; drawItem shows an item with an unknown index
// without a picture.
int PImgComboBox::SetItemImage(int item, int image) {
    int r = setItemData(item, image);
    if (r >= 0) invalidate();
    return r;
}

int PImgComboBox::GetItemImage(int item) const { return static_cast<int>(getItemData(item)); }

int PImgComboBox::LoadImages(int resourceId) {
    HBITMAP strip = LoadBitmap(nullptr, MAKEINTRESOURCE(resourceId));
    BITMAP bm{};
    if (!strip || !GetObject(strip, sizeof bm, &bm)) return 0;
    // Cells take the size of the pictures already held, or else are squares as high as the strip.
    // With no pictures yet, a strip of 70 by 16 gives four cells and leaves the last 6 columns
    // unused.
    int w = imageSize_.x > 0 ? imageSize_.x : bm.bmHeight, h = imageSize_.y > 0 ? imageSize_.y : bm.bmHeight;
    int added = 0;
    HDC src = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(src, strip);
    for (int x = 0; w > 0 && x + w <= bm.bmWidth; x += w) {
        HBITMAP cell = CreateBitmap(w, h, 1, 32, nullptr);
        HDC dst = CreateCompatibleDC(nullptr);
        HGDIOBJ o = SelectObject(dst, cell);
        BitBlt(dst, 0, 0, w, h, src, x, 0, SRCCOPY);
        SelectObject(dst, o);
        DeleteDC(dst);
        if (AddImage(cell) >= 0) ++added;
        // AddImage made its own copy, so the cell goes whether it was accepted or not.
        DeleteObject(cell);
    }
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(strip);
    return added;
}

int PImgComboBox::InternalAddString(const PString& text, int image) {
    // The base class is named on purpose: this class's own addString comes back here through
    // AddString and would recurse without end.
    int i = PComboBox::addString(text);
    if (i >= 0) setItemData(i, image);
    return i;
}

int PImgComboBox::InternalInsertString(int position, const PString& text, int image) {
    int i = PComboBox::addString(text, position);
    if (i >= 0) setItemData(i, image);
    return i;
}

int PImgComboBox::AddString(const PString& text, int image) {
    if (!hasStrings()) return -1;
    return InternalAddString(text, image);
}

int PImgComboBox::InsertString(int position, const PString& text, int image) {
    if (!hasStrings()) return -1;
    return InternalInsertString(position, text, image);
}

int PImgComboBox::AddString(const PString& text, const PString& pictureName) {
    HBITMAP picture = LoadBitmap(nullptr, pictureName.c_str());
    // A picture that is missing or of the wrong size does not stop the item from being added; it
    // gets -1 and shows its text alone.
    int image = picture ? AddImage(picture) : -1;
    if (picture) DeleteObject(picture);
    return InternalAddString(text, image);
}

// Text added without a picture index gets picture 0; for an item without a picture, pass -1 to
// AddString.
int PImgComboBox::addString(const PString& text) { return AddString(text, 0); }
int PImgComboBox::addString(const PString& text, int position) { return InsertString(position, text, 0); }

int PImgComboBox::cellHeight() const {
    GContext gc(getParent());
    GDevice& dev = gc;
    // The same choice of font as in drawItem, so the height measured fits the text drawn.
    HGDIOBJ old = SelectObject(dev.getHDC(), getFont() ? getFont() : GetStockObject(DEFAULT_GUI_FONT));
    int h = dev.getCellDimensions().y;
    SelectObject(dev.getHDC(), old);
    return h;
}

// A negative index stands for the selection field, which is sized by the text alone. With a cell
// height of 13 and pictures 16 high, that field gets 15 and a list item gets 21, the larger of 15
// and 21.
int PImgComboBox::CalcItemHeight(int index) {
    int text = cellHeight() + 2;
    if (index < 0 || !hasStrings()) return text;
    return std::max(text, imageSize_.y + 5);
}

int PImgComboBox::measureItem(MEASUREITEMSTRUCT& mi) {
    // The system gives the selection field as -1 in an unsigned itemID, hence the comparison
    // before the cast.
    mi.itemHeight =
        static_cast<UINT>(CalcItemHeight(mi.itemID == static_cast<UINT>(-1) ? -1 : static_cast<int>(mi.itemID)));
    return 1;
}

int PImgComboBox::drawItem(DRAWITEMSTRUCT& di) {
    HDC dc = di.hDC;
    RECT r = di.rcItem;
    bool selected = di.itemState & ODS_SELECTED;
    HBRUSH b = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    FillRect(dc, &r, b);
    DeleteObject(b);
    int item = static_cast<int>(di.itemID);
    // An empty combo box can ask for item -1, which gets its background and nothing else.
    if (item < 0) return 1;
    int image = static_cast<int>(di.itemData);
    int x = r.left + 2;
    // The picture is centred in the height: 16 in a row of 21 starts 2 below the top. Text then
    // begins at 22 from the left (2 + 16 + 4), or at 2 when there is no picture.
    if (image >= 0 && image < static_cast<int>(images_.size())) {
        drawTransparent(dc, images_[static_cast<size_t>(image)], x, r.top + (r.bottom - r.top - imageSize_.y) / 2,
                        transparent_);
        x += imageSize_.x + 4;
    }
    if (hasStrings()) {
        PString text = getString(item);
        RECT tr{x, r.top, r.right, r.bottom};
        // Keeps the text from painting its own background over the highlight filled in above.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        HGDIOBJ old = SelectObject(dc, getFont() ? getFont() : GetStockObject(DEFAULT_GUI_FONT));
        DrawText(dc, text.c_str(), text.length(), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old);
    }
    return 1;
}

void PImgComboBox::invalidate() {
    HWND h = getHWND();
    // No erasing is asked for, since drawItem fills the whole item rectangle itself.
    if (h) platform::threads::callOnWindowThread(h, [h] { InvalidateRect(h, nullptr, FALSE); });
}
