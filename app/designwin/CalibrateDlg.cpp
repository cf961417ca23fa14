/*
 * Turns ruler measurements of an on-screen picture into a stored display scale. OnInitDialog
 * derives the picture's nominal size in millimetres from the screen resolution and multiplies it
 * by the stored scale to fill the two edits. Typing in one edit recomputes the other from the
 * picture's proportions. OnOK then compares the readings with the nominal size to get the new
 * scale, and with the size first shown to get the zoom change for open windows. Three flags keep
 * the program's own writes to the edits from being handled as typing.
 */
#include "designwin/CalibrateDlg.h"
#include "besko/PQuantity.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "designwin/DesignWin.h"
#include "fosmere/PDesign.h"
#include "kestrow/PWindowObject.h"
#include "win32/dialog.h"
#include "win32/gdi.h"
#include "win32/resource.h"
#include <cmath>
#include <cstring>

namespace {
constexpr double kTolerance = 1e-9;
constexpr int kMaxText = 1023;

const DialogItem kCalibrateDlgItems[] = {
    {WC_STATIC, CalibrateDlg::kPicture, "", WS_VISIBLE | SS_BITMAP, 7, 7, 117, 100},
    {WC_STATIC, CalibrateDlg::kInstruction,
     "To calibrate the screen, measure the dimensions of the above image with a ruler and enter the measured values "
     "below.",
     WS_VISIBLE | SS_LEFT, 7, 112, 225, 24},
    {WC_STATIC, -1, "Width:", WS_VISIBLE | SS_LEFT, 7, 144, 40, 8},
    {WC_EDIT, CalibrateDlg::kWidth, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 142, 70, 12},
    {WC_STATIC, -1, "Height:", WS_VISIBLE | SS_LEFT, 7, 162, 40, 8},
    {WC_EDIT, CalibrateDlg::kHeight, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 160, 70, 12},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 127, 193, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 182, 193, 50, 14},
};
const DialogTemplate kCalibrateDlgTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                           "",
                                           "MS Sans Serif",
                                           8,
                                           0,
                                           0,
                                           239,
                                           214,
                                           kCalibrateDlgItems,
                                           static_cast<int>(sizeof kCalibrateDlgItems / sizeof kCalibrateDlgItems[0])};

// "BMP_CALIBRATE": a white card with a black frame and a 10-pixel grid of
// grey lines, crossed by its diagonals, so that a ruler finds its edges.
struct CalibratePicture {
    uint32_t pixels[CalibrateDlg::kPictureWidth * CalibrateDlg::kPictureHeight];
    CalibratePicture() {
        const int w = CalibrateDlg::kPictureWidth, h = CalibrateDlg::kPictureHeight;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t c = 0x00FFFFFF;
                if (x % 10 == 0 || y % 10 == 0) c = 0x00C0C0C0;
                // On a diagonal x * h equals y * w, and a difference below w means less than one
                // pixel vertically. With 175 by 150, (70, 60) gives 0 and is drawn, while (70, 61)
                // gives 175 and is not.
                if (std::abs(x * h - y * w) < w || std::abs(x * h - (h - 1 - y) * w) < w) c = 0x00802000;
                // Tested last so that the frame covers the grid and the diagonals where they meet
                // the edge.
                if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) c = 0;
                pixels[y * w + x] = c;
            }
        ResourceBitmap bitmap;
        bitmap.width = w;
        bitmap.height = h;
        bitmap.cellWidth = w;
        bitmap.pixels = pixels;
        platform::resources::addModuleResource(RT_BITMAP, "BMP_CALIBRATE", &bitmap, sizeof bitmap);
    }
};

// This must stay below the template it registers: objects at namespace scope in one file are
// initialised in the order of their definition.
const bool kCalibrateDlgResources = [] {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(CalibrateDlg::IDD), kCalibrateDlgTemplate);
    // Static because the registered bitmap refers to the pixel array by pointer, so the array has
    // to outlive this initialiser.
    static CalibratePicture picture;
    return true;
}();

// Cut down to 0.01 mm.
double cut(double mm) { return std::floor(mm * 100) / 100; }

PProfileWorkstationContext* calibrateDlgWorkstation() {
    IConsoleApp* console = getConsoleApp();
    return console ? console->getWorkstationContext() : nullptr;
}
}  // namespace

BEGIN_MESSAGE_MAP(CalibrateDlg, CDialog)
ON_EN_CHANGE(CalibrateDlg::kWidth, OnWidthChange)
ON_EN_CHANGE(CalibrateDlg::kHeight, OnHeightChange)
ON_EN_KILLFOCUS(CalibrateDlg::kWidth, OnWidthKillFocus)
ON_EN_KILLFOCUS(CalibrateDlg::kHeight, OnHeightKillFocus)
END_MESSAGE_MAP()

CalibrateDlg::CalibrateDlg(PFrame* owner, const CString& caption)
    : CDialog(static_cast<UINT>(IDD), owner ? CWnd::FromHandle(owner->getHWND()) : nullptr),
      owner_(owner),
      caption_(caption) {
    (void)kCalibrateDlgResources;
}

// If the console, the user context or the unit preferences are absent, the answer is metric.
bool CalibrateDlg::metric() const {
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
    return !units || units->isMetric();
}

double CalibrateDlg::readLength(int id) const {
    char buf[kMaxText + 1] = "";
    GetDlgItemText(m_hWnd, id, buf, sizeof buf);
    const PString text(buf);
    // Each reading in the unit shown: a bare number typed beside inches is
    // inches, beside millimetres millimetres.
    return metric() ? PMillimeter(text).getValue() : PMillimeter(PInch(text)).getValue();
}

void CalibrateDlg::showLength(int id, double mm) {
    // Inches get a third decimal because the unit is larger: 0.001 inch is about 0.025 mm, near
    // the 0.01 mm step of the metric text.
    const PString text = metric() ? PMillimeter(mm).getString(0, 2) : PInch(mm / 25.4).getString(0, 3);
    SetDlgItemText(m_hWnd, id, text.c_str());
}

// Writing an edit raises its change notification, so callers set initialising_ around this call;
// otherwise writing the height would recompute the width.
void CalibrateDlg::showShown() {
    showLength(kHeight, shownHeight_);
    showLength(kWidth, shownWidth_);
}

BOOL CalibrateDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    width_.SubclassDlgItem(kWidth, this);
    height_.SubclassDlgItem(kHeight, this);
    initialising_ = true;
    ::SetWindowText(m_hWnd, caption_.GetString());
    HWND picture = ::GetDlgItem(m_hWnd, kPicture);
    if (picture && !::SendMessage(picture, STM_GETIMAGE, IMAGE_BITMAP, 0)) {
        HBITMAP bitmap = ::LoadBitmap(nullptr, "BMP_CALIBRATE");
        ::SendMessage(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    }
    // The picture shows at its own size, centred across the dialog.
    RECT client{}, at{};
    ::GetClientRect(m_hWnd, &client);
    if (picture) {
        ::GetWindowRect(picture, &at);
        // MoveWindow takes a child's position in its parent's client coordinates, so the screen
        // position is converted first. Only x is recomputed; the top stays where the template put
        // it.
        POINT corner{at.left, at.top};
        ::ScreenToClient(m_hWnd, &corner);
        ::MoveWindow(picture, (client.right - client.left) / 2 - kPictureWidth / 2, corner.y, kPictureWidth,
                     kPictureHeight, TRUE);
    }
    HDC dc = ::GetDC(m_hWnd);
    const double ppi = (::GetDeviceCaps(dc, LOGPIXELSX) + ::GetDeviceCaps(dc, LOGPIXELSY)) / 2.0;
    ::ReleaseDC(m_hWnd, dc);
    // At 96 pixels per inch a pixel is 25.4 / 96 = 0.2646 mm. A resolution of zero falls back to
    // 0.1 mm rather than dividing by it.
    const double mmPerPixel = std::fabs(ppi) < kTolerance ? 0.1 : 25.4 / ppi;
    RECT pictureClient{};
    if (picture) ::GetClientRect(picture, &pictureClient);
    // A client height of 150 pixels at 96 per inch is 39.6875 mm, cut to 39.68; a width of 175
    // pixels gives 46.30.
    pictureHeight_ = cut((pictureClient.bottom - pictureClient.top) * mmPerPixel);
    pictureWidth_ = cut((pictureClient.right - pictureClient.left) * mmPerPixel);
    PProfileWorkstationContext* ws = calibrateDlgWorkstation();
    double scale = ws ? ws->getTrueSizeScale() : 1.0;
    // A stored scale that is zero or no number reads as 1.
    if (!std::isfinite(scale) || std::fabs(scale) < kTolerance) scale = 1.0;
    baseHeight_ = cut(pictureHeight_);
    baseWidth_ = cut(pictureWidth_);
    // The base sizes leave the stored scale out and the shown sizes include it. Both stay fixed
    // while the user types, since OnOK needs them as references.
    shownHeight_ = baseHeight_ * scale;
    shownWidth_ = baseWidth_ * scale;
    showShown();
    initialising_ = false;
    return TRUE;
}

void CalibrateDlg::OnWidthChange() {
    // writingWidth_ is set while OnHeightChange fills this edit; without it the two handlers would
    // set each other off and overwrite what the user is typing. The size test protects the
    // division below.
    if (initialising_ || writingWidth_ || baseWidth_ < kTolerance) return;
    writingHeight_ = true;
    // With a base of 46.30 by 39.68, typing 50 as the width gives 50 / 46.30 * 39.68 = 42.851,
    // shown as 42.85.
    showLength(kHeight, cut(readLength(kWidth) / baseWidth_ * baseHeight_));
    writingHeight_ = false;
}

void CalibrateDlg::OnHeightChange() {
    if (initialising_ || writingHeight_ || baseHeight_ < kTolerance) return;
    writingWidth_ = true;
    showLength(kWidth, cut(readLength(kHeight) / baseHeight_ * baseWidth_));
    writingWidth_ = false;
}

void CalibrateDlg::leaveEdit(int id, double shown) {
    if (std::fabs(shown) < kTolerance) return;
    char buf[kMaxText + 1] = "";
    GetDlgItemText(m_hWnd, id, buf, sizeof buf);
    const double mm = readLength(id);
    // An empty, zero or non-finite reading puts both edits back to the sizes first shown. A
    // negative one stays in the edit here and is refused by OnOK.
    if (buf[0] == '\0' || std::fabs(mm) < kTolerance || !std::isfinite(mm)) {
        initialising_ = true;
        showShown();
        initialising_ = false;
    }
}

void CalibrateDlg::OnWidthKillFocus() { leaveEdit(kWidth, shownWidth_); }
void CalibrateDlg::OnHeightKillFocus() { leaveEdit(kHeight, shownHeight_); }

void CalibrateDlg::OnOK() {
    const double height = readLength(kHeight), width = readLength(kWidth);
    auto usable = [](double v) { return std::isfinite(v) && v > kTolerance; };
    // A measure that is no positive length, or a picture the program
    // believes has no size, makes no correction: the dialog stays open.
    if (!usable(height) || !usable(width) || !usable(shownHeight_) || !usable(shownWidth_) || !usable(baseHeight_) ||
        !usable(baseWidth_)) {
        initialising_ = true;
        showShown();
        initialising_ = false;
        return;
    }
    // The correction is relative to the sizes shown at opening, the scale to the base sizes. If
    // the stored scale was 1.1 and the readings are 1.2 times the base, the scale is 1.2 and the
    // correction 1.2 / 1.1 = 1.09. Averaging the two directions evens out reading errors.
    const double correction = (height / shownHeight_ + width / shownWidth_) / 2;
    const double scale = (height / baseHeight_ + width / baseWidth_) / 2;
    if (!usable(correction) || !usable(scale)) return;
    if (owner_) {
        for (PChildFrame* child : owner_->getMDIChildren()) {
            auto* window = dynamic_cast<DesignWin*>(child);
            if (!window) continue;
            // The window's present zoom is multiplied, so it takes the relative correction; using
            // the full scale would apply the earlier calibration again.
            const double zoom = window->getZoomScale() * correction;
            PDesign* design = window->getDesign();
            DPoint lo, hi;
            // Only a design that reports its extent keeps the position of its current view; an
            // absent or failing one is zoomed at 0, 0.
            if (design && design->getEntireMinMax(lo, hi) == 0) {
                const float* view = window->getViewExtent();
                window->setZoom(zoom, view[0], view[3]);
            } else {
                window->setZoom(zoom, 0, 0);
            }
            window->repaint(1);
        }
    }
    // Without a workstation context the open windows are still rescaled, but no scale is stored
    // for later.
    if (PProfileWorkstationContext* ws = calibrateDlgWorkstation()) ws->setTrueSizeScale(scale);
    CDialog::OnOK();
}
