/*
 * Draws the dialog's three pictures in memory and registers them and the template by name during
 * static initialisation, so they exist before a dialog asks for them. setupWindow then attaches
 * control objects to the template's items and checks the first choice, and transfer turns the
 * checked button into a code from 1 to 3 in the caller's short. Control ids and picture names tie
 * these steps together, so the item table and the code using them must agree.
 */
#include "outlinewin/AvrgDialog.h"
#include "win32/dialog.h"
#include "win32/resource.h"
#include <array>
#include <cstdint>

namespace {
constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
// SS_BITMAP makes a static control take its text as the name of a bitmap resource, so the texts in
// the table must equal the names registered below.
constexpr DWORD kPicture = WS_VISIBLE | SS_BITMAP;
// Checked is 0, so a state has to be compared with kChecked, not tested for truth.
constexpr int kChecked = 0, kClear = 2;  // the window library's check states
using A = AvrgDialog;

// WS_GROUP on the first choice and again on OK bounds the radio group within which Windows clears
// the other buttons on a click. The pictures are centred on their buttons: 19 + 24 / 2 and 26 + 10
// / 2 are both 31.
const DialogItem kAvrgDialogItems[] = {
    {WC_BUTTON, A::kAverageGroup, "Average", WS_VISIBLE | BS_GROUPBOX, 7, 7, 130, 92},
    {WC_STATIC, -1, "VERT", kPicture, 14, 19, 24, 24},
    {WC_BUTTON, A::kAlignVertically, "Align Vertically", kRadio | WS_GROUP, 44, 26, 88, 10},
    {WC_STATIC, -1, "HORZ", kPicture, 14, 45, 24, 24},
    {WC_BUTTON, A::kAlignHorizontally, "Align Horizontally", kRadio, 44, 52, 88, 10},
    {WC_STATIC, -1, "POINT", kPicture, 14, 71, 24, 24},
    {WC_BUTTON, A::kAlignToPoint, "Align to Point", kRadio, 44, 78, 88, 10},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON | WS_GROUP, 145, 7, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 145, 25, 50, 14},
};
const DialogTemplate kTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               "Average Anchors",
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               202,
                               106,
                               kAvrgDialogItems,
                               static_cast<int>(sizeof kAvrgDialogItems / sizeof kAvrgDialogItems[0])};

// The pictures beside the choices, 32 x 32: three anchors pulled by arrows
// onto a line across (vertically), onto a line down (horizontally), or one
// anchor with four arrows closing on it (to the point).
constexpr int kSize = 32;
using Picture = std::array<uint32_t, kSize * kSize>;
constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0xA0A0A0, kDark = 0x404040, kBlue = 0x2050C0;

void avrgDialogPut(Picture& p, int x, int y, uint32_t colour) {
    // Pixels run row by row: (6, 16) is index 16 * 32 + 6 = 518. Without the x test, an x of 32
    // would land in the next row.
    if (x >= 0 && x < kSize && y >= 0 && y < kSize) p[static_cast<size_t>(y * kSize + x)] = colour;
}

void anchor(Picture& p, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) avrgDialogPut(p, x + dx, y + dy, kDark);
}

// An arrow from (x0, y0) to its head at (x1, y1) along a row, a column or a
// diagonal.
void arrow(Picture& p, int x0, int y0, int x1, int y1) {
    // The steps are -1, 0 or 1, so the end must lie exactly on a row, column or 45 degree diagonal
    // from the start; otherwise the loop below steps past it and does not stop there.
    const int sx = x1 > x0 ? 1 : x1 < x0 ? -1 : 0, sy = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
    for (int x = x0, y = y0;; x += sx, y += sy) {
        avrgDialogPut(p, x, y, kBlue);
        if (x == x1 && y == y1) break;
    }
    // The head's two barbs point back either side of the shaft.
    for (int d = 1; d <= 2; ++d) {
        if (sx == 0 || sy == 0) {
            // A head at (6, 12) pointing down has sx 0 and sy 1, which puts the barbs at (7, 11),
            // (5, 11), (8, 10) and (4, 10).
            avrgDialogPut(p, x1 - sx * d + sy * d, y1 - sy * d + sx * d, kBlue);
            avrgDialogPut(p, x1 - sx * d - sy * d, y1 - sy * d - sx * d, kBlue);
        } else {
            avrgDialogPut(p, x1 - sx * d, y1, kBlue);
            avrgDialogPut(p, x1, y1 - sy * d, kBlue);
        }
    }
}

// Anchors pulled onto the middle row; transposed for the middle column.
Picture linePicture(bool across) {
    Picture p;
    p.fill(kWhite);
    auto at = [&](int x, int y, auto draw) { across ? draw(x, y) : draw(y, x); };
    // The dotted line goes first so that the anchors cover it.
    for (int i = 1; i < kSize - 1; i += 2) at(i, 16, [&](int x, int y) { avrgDialogPut(p, x, y, kGrey); });
    at(6, 16, [&](int x, int y) { anchor(p, x, y); });
    at(16, 16, [&](int x, int y) { anchor(p, x, y); });
    at(26, 16, [&](int x, int y) { anchor(p, x, y); });
    if (across) {
        arrow(p, 6, 4, 6, 12);
        arrow(p, 26, 28, 26, 20);
    } else {
        // These are the arrows above with x and y swapped by hand, as they do not go through at; a
        // change to one pair needs the same change to the other.
        arrow(p, 4, 6, 12, 6);
        arrow(p, 28, 26, 20, 26);
    }
    return p;
}

Picture pointPicture() {
    Picture p;
    p.fill(kWhite);
    anchor(p, 16, 16);
    arrow(p, 3, 3, 12, 12);
    arrow(p, 28, 3, 20, 11);
    arrow(p, 3, 28, 11, 20);
    arrow(p, 28, 28, 20, 20);
    return p;
}

void avrgDialogAddPicture(LPCSTR name, const Picture& pixels) {
    ResourceBitmap b;
    b.width = b.height = b.cellWidth = kSize;
    // The bitmap holds a pointer to the pixels, so the picture passed in has to outlive its use as
    // a resource; the caller's pictures are static for that reason.
    b.pixels = pixels.data();
    platform::resources::addModuleResource(RT_BITMAP, name, &b, sizeof b);
}

const bool kAvrgDialogResources = [] {
    platform::resources::addDialogTemplate(AvrgDialog::kTemplate, kTemplate);
    static const Picture vertically = linePicture(true), horizontally = linePicture(false), toPoint = pointPicture();
    avrgDialogAddPicture("VERT", vertically);
    avrgDialogAddPicture("HORZ", horizontally);
    avrgDialogAddPicture("POINT", toPoint);
    return true;
}();
}  // namespace

// Inside the class kTemplate means the resource name, not the template structure of the same name
// above. Naming the flag merely marks it as used; its initialiser has done the registering.
AvrgDialog::AvrgDialog(PWindowObject* parent, PAppInterface* app) : PDialog(parent, kTemplate, app) {
    (void)kAvrgDialogResources;
}

AvrgDialog::~AvrgDialog() {
    result_ = nullptr;
    group_ = nullptr;
    vertically_ = horizontally_ = toPoint_ = nullptr;
    ok_ = cancel_ = nullptr;
}

void AvrgDialog::setResult(short* result) { result_ = result; }

int AvrgDialog::setupWindow() {
    int ok = PDialog::setupWindow();
    // On an error the control pointers stay null, which transfer allows for.
    if (isError()) return ok;
    group_ = new PGroupBox(this, kAverageGroup);
    vertically_ = new PRadioButton(this, kAlignVertically, group_);
    horizontally_ = new PRadioButton(this, kAlignHorizontally, group_);
    toPoint_ = new PRadioButton(this, kAlignToPoint, group_);
    ok_ = new PButton(this, IDOK);
    cancel_ = new PButton(this, IDCANCEL);
    vertically_->setCheck(kChecked);
    horizontally_->setCheck(kClear);
    toPoint_->setCheck(kClear);
    return ok;
}

void AvrgDialog::transfer(int direction) {
    if (direction != 1 || !result_) return;
    // The order fixes the codes, index plus one: "Align to Point" at index 2 gives 3.
    const PRadioButton* choices[] = {vertically_, horizontally_, toPoint_};
    for (short code = 1; code <= 3; ++code)
        if (const PRadioButton* choice = choices[code - 1]; choice && choice->getCheck() == kChecked) {
            *result_ = code;
            return;
        }
}
