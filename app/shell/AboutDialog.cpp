/*
 * Shows the program's About box: picture, name, version line, ten notices and an OK button. While
 * the program's static objects are set up, the dialog template is registered and the picture is
 * drawn in memory and registered as a bitmap, both under names that the constructor and the window
 * set-up use later. The set-up then wraps the controls, fills in the texts, measures them, sizes
 * and centres the window and stacks the controls from top to bottom. The measuring has to follow
 * the filling, and the height sum has to match the stacking.
 */
#include "shell/AboutDialog.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "dialogs/AppMessageBox.h"
#include "halvane/halvane.h"
#include "kestrow/PControl.h"
#include "kestrow/PStringResManager.h"
#include "win32/windows.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {
constexpr int kVersionString = 878;
constexpr DWORD kCentred = WS_VISIBLE | SS_CENTER;

// The positions here serve only until setupWindow moves the controls. The sizes do matter, because
// the layout is computed from them.
const DialogItem kAboutDialogItems[] = {
    {WC_STATIC, AboutDialog::kPicture, "", WS_VISIBLE | SS_BITMAP, 0, 7, 180, 113},
    {WC_STATIC, AboutDialog::kName, "", kCentred, 10, 125, 335, 8},
    {WC_STATIC, AboutDialog::kVersion, "", kCentred, 10, 135, 335, 8},
    {WC_STATIC, 2570, "Copyright (C) Tavik. All rights reserved.", kCentred, 10, 147, 335, 8},
    {WC_STATIC, 2571, "This program is protected by copyright law and international treaties.", kCentred, 10, 157, 335,
     8},
    {WC_STATIC, 2572, "Unauthorized reproduction or distribution of this program, or any portion of it,", kCentred, 10,
     167, 335, 8},
    {WC_STATIC, 2573, "may result in severe civil and criminal penalties.", kCentred, 10, 177, 335, 8},
    {WC_STATIC, 2574, "The licensed user may use this program on one workstation at a time.", kCentred, 10, 187, 335,
     8},
    {WC_STATIC, 2575, "Embroidery fonts and designs supplied with the program are licensed with it.", kCentred, 10, 197,
     335, 8},
    {WC_STATIC, 2580, "Stitch files it writes belong to the user who made them.", kCentred, 10, 207, 335, 8},
    {WC_STATIC, 2576, "Parts of this program are licensed from third parties.", kCentred, 10, 217, 335, 8},
    {WC_STATIC, 2577, "All trademarks are the property of their owners.", kCentred, 10, 227, 335, 8},
    {WC_STATIC, 2578, "Thank you for choosing an original product.", kCentred, 10, 237, 335, 8},
    {WC_BUTTON, AboutDialog::kOk, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 152, 255, 50, 14},
};
const DialogTemplate kAboutDialogAbout{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                       "About",
                                       "MS Sans Serif",
                                       9,
                                       0,
                                       0,
                                       355,
                                       281,
                                       kAboutDialogItems,
                                       static_cast<int>(sizeof kAboutDialogItems / sizeof kAboutDialogItems[0])};

// The product picture: an embroidery hoop on a soft ground, with a satin
// wave in two threads and a running stitch circling inside it.
constexpr int kAboutDialogPictureWidth = 360, kAboutDialogPictureHeight = 226;

// Returns the pixels row by row from the top, each as 0xRRGGBB. Ground and hoop are painted first,
// so that the stitches drawn afterwards lie over the fabric.
std::vector<uint32_t> drawProductPicture() {
    constexpr int w = kAboutDialogPictureWidth, h = kAboutDialogPictureHeight;
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    const double cx = w / 2.0, cy = h / 2.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The distance from the centre picks the material: fabric below 92, wood from 92 up to
            // 104 with two-pixel dark rims at either edge, and ground beyond.
            const double r = std::hypot(x - cx, y - cy);
            // The ground lightens towards the top; the hoop's wood has a
            // darker rim on both edges; the fabric inside is off-white.
            const int shade = 200 + (55 * (h - y)) / h;
            // In the top row the shade is 200 + 55 = 255, giving a colour of 235, 245, 255. In the
            // last row the added part rounds down to 0, giving 180, 190, 200.
            uint32_t c = (uint32_t(shade - 20) << 16) | (uint32_t(shade - 10) << 8) | uint32_t(shade);
            if (r < 92)
                c = 0xFAF7F0;
            else if (r < 104)
                c = (r < 94 || r > 102) ? 0x8A5A2B : 0xC8A165;
            p[static_cast<size_t>(y) * w + x] = c;
        }
    const auto plot = [&](double x, double y, uint32_t c) {
        const int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
        // The bounds test protects the index into the pixels. The limit of 91 keeps stitches one
        // pixel inside the fabric, so they cannot paint over the hoop's rim.
        if (ix >= 0 && iy >= 0 && ix < w && iy < h && std::hypot(ix - cx, iy - cy) < 91)
            p[static_cast<size_t>(iy) * w + ix] = c;
    };
    const auto line = [&](double x0, double y0, double x1, double y1, uint32_t c) {
        // One step per pixel along the longer axis leaves no gaps. The minimum of 1 avoids a
        // division by zero when both ends coincide. A satin stitch spans 1.5 by 18 pixels, so it
        // takes 18 steps.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))));
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            plot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c);
            // A second point one pixel lower makes the line two pixels thick.
            plot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + 1, c);
        }
    };
    // Satin: stitches across a band that waves through the hoop, each one
    // from one side of the band to the other.
    const struct {
        double offset;
        uint32_t colour;
    } waves[] = {{-18, 0xC0392B}, {18, 0x2E5C9A}};
    for (const auto& wave : waves)
        for (double x = cx - 85; x < cx + 85; x += 2.5) {
            const double mid = cy + wave.offset + 22 * std::sin((x - cx) / 28.0);
            line(x, mid - 9, x + 1.5, mid + 9, wave.colour);
        }
    // A running stitch: short dashes round a circle.
    for (int i = 0; i < 48; i += 2) {
        // The circle is cut into 48 parts of 7.5 degrees, and i moves on by 2, so 24 dashes
        // alternate with gaps of the same length.
        const double a0 = i * 3.14159265358979 / 24, a1 = (i + 1) * 3.14159265358979 / 24;
        line(cx + 80 * std::cos(a0), cy + 80 * std::sin(a0), cx + 80 * std::cos(a1), cy + 80 * std::sin(a1), 0x2E8B57);
    }
    return p;
}

// The template and the product picture are resources of the program.
const bool kResources = [] {
    platform::resources::addDialogTemplate("ABOUT", kAboutDialogAbout);
    // The bitmap record holds just a pointer to the pixels, so the vector is static and outlives
    // this lambda.
    static const std::vector<uint32_t> pixels = drawProductPicture();
    ResourceBitmap picture;
    picture.width = kAboutDialogPictureWidth;
    picture.height = kAboutDialogPictureHeight;
    picture.cellWidth = kAboutDialogPictureWidth;
    picture.pixels = pixels.data();
    platform::resources::addModuleResource(RT_BITMAP, "BMP_ABOUT", &picture, sizeof picture);
    return true;
}();

// Gives null for a null application and for one without the console interface, so callers test the
// result before using it.
IConsoleApp* aboutDialogConsoleOf(PAppInterface* app) { return dynamic_cast<IConsoleApp*>(app); }

GPoint sizeOf(const PControl* c) { return c->getClientSize(); }
}  // namespace

// The order here is the order on screen, which is why 2580 stands between 2575 and 2576. The last
// entry is placed apart from the other nine.
const int AboutDialog::kNoticeIds[10] = {2570, 2571, 2572, 2573, 2574, 2575, 2580, 2576, 2577, 2578};

// The base class is given the template by name, so the registration behind kResources must have
// run before a dialog is made.
AboutDialog::AboutDialog(PWindowObject* parent, PAppInterface* app) : PDialog(parent, "ABOUT", app) {
    (void)kResources;
}

// Joins the resource text, the console's version prefix and version, and the build number in
// brackets. Without a console that middle part is left out.
PString AboutDialog::versionLine(PAppInterface* app) {
    IConsoleApp* console = aboutDialogConsoleOf(app);
    PString line = getStringResManager()->get(kVersionString) + " ";
    if (console) line += console->getVersionPrefix() + console->getVersion();
    return line + " (A-" + std::to_string(cndtokwkDllBuild()) + ")";
}

int AboutDialog::setupWindow() {
    if (!PDialog::setupWindow() || isError()) return 1;
    IConsoleApp* console = aboutDialogConsoleOf(getApp());
    PString name = appTitle();
    // The high word is the height of the system font's characters in pixels, and eight vertical
    // dialog units make one such height. The gaps are thus 7 and 2 units: a height of 16 gives g =
    // 14 and s = 4.
    int b = HIWORD(static_cast<uint32_t>(GetDialogBaseUnits()));
    int g = (7 * b) / 8, s = (2 * b) / 8;

    // Every wrapper must find its control before anything moves.
    auto* picture = new PStatic(this, kPicture);
    auto* nameLine = new PStatic(this, kName);
    auto* version = new PStatic(this, kVersion);
    PStatic* notices[10];
    for (int i = 0; i < 10; ++i) notices[i] = new PStatic(this, kNoticeIds[i]);
    auto* ok = new PButton(this, kOk);
    bool complete = picture->getHWND() && nameLine->getHWND() && version->getHWND() && ok->getHWND();
    for (PStatic* n : notices) complete = complete && n->getHWND();
    if (!complete) {
        // Each path of this method returns 1, so a missing control shows in the error state and
        // the application's report, not in the result.
        setError(1);
        if (PAppInterface* app = getApp()) app->reportError(1);
        return 1;
    }

    // A picture that the control already has is kept. Without a console the bitmap is loaded with
    // a null module.
    if (!picture->getBitmap()) {
        HINSTANCE module = console ? console->getInstance() : nullptr;
        picture->setBitmap(LoadBitmap(module, "BMP_ABOUT"));
    }
    // Measured after the bitmap is set, because a static control with SS_BITMAP takes on the size
    // of its image.
    GPoint ps = sizeOf(picture);
    nameLine->setText(name);
    setCaption(name);
    int nh = sizeOf(nameLine).y;
    version->setText(versionLine(getApp()));
    GPoint oks = sizeOf(ok);

    // Adds up the same steps as the placing below, so change both together. With g = 14, s = 4,
    // text lines of 16, a picture of 226 and a button of 28, the sum is 587.5, cut to 587. The
    // button then ends at 545, and the remaining 42, three gaps, go to the caption and the lower
    // margin.
    double total = g + ps.y + g + nh + s;
    total += nh + 1.25 * g;
    total += 9.0 * (nh + s);
    total += nh + g;
    total += oks.y + 3.0 * g;
    int h = static_cast<int>(total);
    RECT wr;
    GetWindowRect(getHWND(), &wr);
    int width = wr.right - wr.left;
    size(width, h);

    int fw = GetSystemMetrics(SM_CXFULLSCREEN), fh = GetSystemMetrics(SM_CYFULLSCREEN);
    int x = fw / 2 - width / 2;
    int y = fh / 2 - h / 2;
    // A window taller than the screen is aligned to the bottom, which keeps OK in reach. With fh =
    // 500 and h = 587, centring would end it at 544; y = -87 ends it at 500.
    if (fh < h) y = fh - h;
    move(x, y);

    auto place = [&](PControl* c, int top) { c->move((width - sizeOf(c).x) / 2, top); };
    int top = g;
    place(picture, top);
    top += ps.y + g;
    place(nameLine, top);
    top += nh + s;
    place(version, top);
    top += static_cast<int>(sizeOf(version).y + 1.25 * g);
    // Nine notices are followed by the small gap; the tenth is placed after the loop because the
    // larger gap before the button follows it.
    for (int i = 0; i < 9; ++i) {
        place(notices[i], top);
        top += sizeOf(notices[i]).y + s;
    }
    place(notices[9], top);
    top += sizeOf(notices[9]).y + g;
    place(ok, top);
    ok->setFocus();
    return 1;
}

int AboutDialog::processNotificationEvent(PEvent& e) {
    // Code 0 is BN_CLICKED, so a click on OK shows the wait cursor before the event is passed on.
    // The recorded 32514 is the number of IDC_WAIT.
    if (e.getNotifyCode() == 0) {
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
        platform::record("kestrow", "setCursor", "32514");
    }
    return PRespond::processNotificationEvent(e);
}
