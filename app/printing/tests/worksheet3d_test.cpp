// The worksheet's 3-D picture: the band limit read from the workstation's
// profile, the band plan, and the picture drawn band by band, one buffer at
// a time, equal to the picture drawn in one piece.
#include "designwin/View3DSettings.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "hestor/PProfile.h"
#include "imaging/Image.h"
#include "printing/CPrintStatusDlg.h"
#include "printing/PchDraw3DCallback.h"
#include "printing/PrintStcDesign.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/platform/TempDir.h"
#include "trevasse/DrawBuffer.h"
#include <climits>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

const COLORREF kWorksheet3dRed = RGB(200, 0, 0), kWorksheet3dBlue = RGB(0, 0, 200);

// The program's application with a configuration profile of its own.
struct ConfiguredApp : apptest::StartedApp {
    TempDir dir;
    PProfile config{PString(dir.file("qrdcfg.ini"))};
    PProfile* getConfigProfile() override { return &config; }
    void setLimit(int kilobytes) { config.setIntVal("Workstation Context", "PrintMaxBuffer", kilobytes); }
};

// A red zigzag over the whole design, a colour change, and a blue zigzag
// across it: lines at every slope that cross every band boundary.
struct Worksheet3dDesign {
    UnifiedDesign design;
    Worksheet3dDesign() {
        ThreadPalette p;
        p.add(ThreadProperty(kWorksheet3dRed, "red", "1", 2));
        p.add(ThreadProperty(kWorksheet3dBlue, "blue", "2", 2));
        design.setPalette(p);
        std::vector<PStitch> s;
        for (int i = 0; i <= 40; ++i)
            s.emplace_back(static_cast<int16_t>(i * 10), static_cast<int16_t>(i % 2 ? 600 : 0), PSF_Normal, 0);
        s.emplace_back(400, 0, PSF_ColorChange, 1);
        for (int i = 0; i <= 12; ++i)
            s.emplace_back(static_cast<int16_t>(i % 2 ? 0 : 400), static_cast<int16_t>(i * 50), PSF_Normal, 1);
        design.addSegment(std::make_unique<PStitchSeg>(s));
        design.updateStitchDesign();
    }
};

PrintWorksheetOptions threeDOptions() {
    PrintWorksheetOptions o;
    o.getPrintFont = "Arial/10";
    o.isPrint3D = o.isPrintAsStc = 1;
    o.isHideCrosshairs = 1;
    return o;
}

constexpr int kPageWidth = 300;

struct Band {
    int width, top, bottom;
};

// The bands put on the device, in order; fails the test unless every band's
// drawer was made after the previous band was put on the page.
std::vector<Band> bandsDrawn() {
    std::vector<Band> bands;
    int built = 0;
    for (const platform::Call& c : platform::callLog()) {
        if (c.library == "ulmarex" && c.op == "Draw3D::Build") {
            ++built;
            EXPECT_EQ(built, static_cast<int>(bands.size()) + 1) << "a band was made before the last one was drawn";
        } else if (c.library == "kestrow" && c.op == "GDevice::stretchImage") {
            int w = 0, h = 0, l = 0, t = 0, r = 0, b = 0;
            if (std::sscanf(c.args.c_str(), "%dx%d to %d,%d,%d,%d", &w, &h, &l, &t, &r, &b) == 6)
                bands.push_back(Band{w, t, b});
        }
    }
    EXPECT_EQ(built, static_cast<int>(bands.size()));
    return bands;
}

struct Page {
    std::vector<uint32_t> pixels;
    std::vector<Band> bands;
    int units = 0;
};

// The worksheet's page 1 on a 300 x 400 device at two units a millimetre.
Page drawPage(UnifiedDesign& design, const View3DSettings* settings = nullptr, PBackdrop* backdrop = nullptr,
              int threeD = 1, CPrintStatusDlg* status = nullptr) {
    constexpr int kW = kPageWidth, kH = 400;
    RasterDevice device(kW, kH);
    PrintWorksheetOptions options = threeDOptions();
    options.isPrint3D = threeD;
    options.isPrintImages = backdrop ? 1 : 0;
    PrintStcDesign sheet(design, DPoint(150, 200), DPoint(0, 0), options, nullptr, nullptr, nullptr, 1.0, backdrop);
    if (settings) sheet.setView3DSettings(settings);
    sheet.setStatusDialog(status);
    int pages = 0;
    const int mode = sheet.paginate(pages);
    Page page;
    page.units = sheet.measurePage(device, mode, 0, 2.0, DPoint(0, 0), DPoint(kW, kH));
    platform::callLog().clear();
    sheet.printPage(device, mode, 0, 2.0, DPoint(0, 0), DPoint(kW, kH), 0);
    page.pixels = device.snapshot();
    if (threeD) page.bands = bandsDrawn();
    return page;
}

// The thread pixels of a that b has in no pixel of the 3 x 3 around it.
int pixelsWithoutNeighbour(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width) {
    const int height = static_cast<int>(a.size()) / width;
    int lonely = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = a[static_cast<size_t>(y) * width + x];
            if (c == 0xFFFFFF || c == b[static_cast<size_t>(y) * width + x]) continue;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int u = x + dx, v = y + dy;
                    found = u >= 0 && v >= 0 && u < width && v < height && b[static_cast<size_t>(v) * width + u] == c;
                }
            lonely += !found;
        }
    return lonely;
}

int countColour(const std::vector<uint32_t>& pixels, COLORREF c) {
    const uint32_t want = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    int n = 0;
    for (uint32_t p : pixels) n += (p & 0xFFFFFF) == want;
    return n;
}

TEST(Worksheet3D, BandLimitFromTheProfile) {
    EXPECT_EQ(getPrintMaxBuffer(), 8388608) << "no application";
    ConfiguredApp app;
    EXPECT_EQ(getPrintMaxBuffer(), 8388608) << "absent";
    const struct {
        int kilobytes;
        int bytes;
    } cases[] = {
        {4096, 4194304},          {1, 1024}, {0, 1024}, {-7, 1024}, {2097151, 2147482624}, {2097152, 2147482624},
        {INT_MAX - 1, 2147482624}};
    for (const auto& c : cases) {
        app.setLimit(c.kilobytes);
        EXPECT_EQ(getPrintMaxBuffer(), c.bytes) << c.kilobytes;
    }
}

TEST(Worksheet3D, BandPlan) {
    // pixel width and height, device rows a design unit, limit in bytes.
    const struct {
        int width, height;
        double rowsPerUnit;
        int limit, rows;
    } cases[] = {
        {3000, 4000, 0.1, 8388608, 699},           // 4 bytes a pixel: 2097152 pixels a band
        {3000, 4000, 0.1, 3000 * 4000 * 4, 4000},  // exactly the limit: one band
        {3000, 4000, 0.1, 3000 * 4000 * 4 - 1, 3999},
        {600, 1000, 1.0, 1024, 10},               // less than a row: a millimetre
        {600, 1000, 0.05, 1024, 1},               // less than a row and a millimetre under a row
        {100, 100000, 0.001, 2147482624, 16384},  // a buffer's largest side
        {50, 20, 1.0, 8388608, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowsPer3DBand(c.width, c.height, c.rowsPerUnit, c.limit), c.rows)
            << c.width << "x" << c.height << " at " << c.limit;

    ConfiguredApp app;
    Worksheet3dDesign d;
    PrintStcDesign sheet(d.design, DPoint(210, 297), DPoint(0, 0), threeDOptions(), nullptr, nullptr, nullptr, 1.0,
                         nullptr);
    const RECT page{0, 0, 3000, 4000};
    EXPECT_EQ(sheet.count3DBands(page, 0, 40000), 6) << "the profile's absent limit, 8192 KB";
    app.setLimit(8192);
    EXPECT_EQ(sheet.count3DBands(page, 0, 40000), 6);
    app.setLimit(3000 * 4000 * 4 / 1024 + 1);
    EXPECT_EQ(sheet.count3DBands(page, 0, 40000), 1);
    app.setLimit(0);
    EXPECT_EQ(sheet.count3DBands(page, 0, 40000), 4000) << "1 KB: bands of a millimetre, one row";
    EXPECT_EQ(sheet.count3DBands(page, 0, 4000), 400) << "1 KB: bands of a millimetre, 10 rows";
}

TEST(Worksheet3D, BandedPictureEqualsThePictureInOnePiece) {
    ConfiguredApp app;
    Worksheet3dDesign d;
    app.setLimit(1 << 20);
    const Page whole = drawPage(d.design);
    ASSERT_EQ(whole.bands.size(), 1u);
    EXPECT_EQ(whole.units, 1);
    const int width = whole.bands[0].width, top = whole.bands[0].top, bottom = whole.bands[0].bottom;
    ASSERT_GT(width, 100);
    // Both threads are drawn, in their colours.
    const int red = countColour(whole.pixels, kWorksheet3dRed), blue = countColour(whole.pixels, kWorksheet3dBlue);
    EXPECT_GT(red, 500);
    EXPECT_GT(blue, 300);

    // Limits in KB: below one row of the picture (a row takes 4 x width
    // bytes), a few rows, and most of the picture.
    for (int kb : {1, 3, 16, 64}) {
        app.setLimit(kb);
        const Page banded = drawPage(d.design);
        ASSERT_GT(banded.bands.size(), 1u) << kb;
        EXPECT_EQ(banded.units, static_cast<int>(banded.bands.size())) << kb;
        // The bands cover the picture's rows exactly once, top to bottom,
        // each within the limit unless a millimetre is more.
        const int mm = rowsPer3DBand(width, bottom - top, (bottom - top) / 600.0, 1);
        int next = top;
        for (const Band& b : banded.bands) {
            EXPECT_EQ(b.width, width);
            EXPECT_EQ(b.top, next) << kb;
            const int rows = b.bottom - b.top;
            EXPECT_TRUE(static_cast<long long>(rows) * width * 4 <= kb * 1024LL || rows <= mm)
                << kb << ": " << rows << " rows";
            next = b.bottom;
        }
        EXPECT_EQ(next, bottom) << kb;
        // Where the rasteriser clips a line at a band's edge it may put the
        // line a pixel off: the thread pixels of either picture have one of
        // their colour within a pixel in the other, but for a few where two
        // threads cross.
        EXPECT_LE(pixelsWithoutNeighbour(whole.pixels, banded.pixels, kPageWidth), (red + blue) / 1000) << kb;
        EXPECT_LE(pixelsWithoutNeighbour(banded.pixels, whole.pixels, kPageWidth), (red + blue) / 1000) << kb;
        int differing = 0;
        for (size_t i = 0; i < whole.pixels.size(); ++i) differing += whole.pixels[i] != banded.pixels[i];
        EXPECT_LE(differing, (red + blue) / 10) << kb << " KB in " << banded.bands.size() << " bands";
    }
}

TEST(Worksheet3D, BackdropPictureUnderTheStitchesFlatAndIn3D) {
    ConfiguredApp app;
    Worksheet3dDesign d;
    // A green picture under the left half of the design.
    PBackdrop backdrop;
    ASSERT_EQ(backdrop.setPicture(imaging::Image{2, 2, std::vector<uint32_t>(4, 0xFF00A000u)}, PString("g.png")), 0);
    backdrop.setScaledMinMax(GRect(0, 600, 200, 0));
    app.setLimit(1 << 20);
    const Page flat = drawPage(d.design, nullptr, &backdrop, 0);
    const Page whole = drawPage(d.design, nullptr, &backdrop);
    app.setLimit(3);
    const Page banded = drawPage(d.design, nullptr, &backdrop);
    ASSERT_GT(banded.bands.size(), 1u);
    for (const Page* page : {&flat, &whole, &banded}) {
        // About half the picture's area is green, the rest of it white or
        // thread; the green lies in its left half only.
        int left = 0, right = 0;
        for (size_t i = 0; i < page->pixels.size(); ++i)
            if (page->pixels[i] == 0x00A000u) ++(static_cast<int>(i % kPageWidth) < kPageWidth / 2 ? left : right);
        EXPECT_GT(left, 10000);
        EXPECT_EQ(right, 0);
        EXPECT_GT(countColour(page->pixels, kWorksheet3dRed), 500) << "the stitches over the picture";
    }
    EXPECT_LE(pixelsWithoutNeighbour(whole.pixels, banded.pixels, kPageWidth), 20);
    EXPECT_LE(pixelsWithoutNeighbour(banded.pixels, whole.pixels, kPageWidth), 20);
}

// The print status window, whose Cancel a person presses as soon as the
// picture's first 'after' bands are on the page.
struct CancelAfterBands : CPrintStatusDlg {
    int after;
    explicit CancelAfterBands(int bands) : after(bands) {}
    void pressCancelOnceDrawn() {
        if (!isPrintCancelled() && platform::countCalls("kestrow", "GDevice::stretchImage") >= after)
            ::SendMessage(GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    }
    int stepStitches(int n) override {
        pressCancelOnceDrawn();
        return CPrintStatusDlg::stepStitches(n);
    }
    int stepUnits(int n) override {
        pressCancelOnceDrawn();
        return CPrintStatusDlg::stepUnits(n);
    }
    int isCancelled() override {
        pressCancelOnceDrawn();
        return CPrintStatusDlg::isCancelled();
    }
};

// The threads in the device rows from 'top' to 'bottom'.
int threadPixelsInRows(const std::vector<uint32_t>& pixels, int top, int bottom) {
    const std::vector<uint32_t> rows(pixels.begin() + static_cast<long>(top) * kPageWidth,
                                     pixels.begin() + static_cast<long>(bottom) * kPageWidth);
    return countColour(rows, kWorksheet3dRed) + countColour(rows, kWorksheet3dBlue);
}

// Cancel while the picture is drawn in bands stops it after the band being
// drawn: the bands before it are whole on the page, nothing below them.
TEST(Worksheet3D, CancelStopsThePictureAfterTheCurrentBand) {
    ConfiguredApp app;
    Worksheet3dDesign d;
    app.setLimit(3);
    const Page all = drawPage(d.design);
    ASSERT_GE(all.bands.size(), 4u);
    const int bottom = all.bands.back().bottom;
    for (int after : {1, 3}) {
        CancelAfterBands status(after);
        const Page cut = drawPage(d.design, nullptr, nullptr, 1, &status);
        EXPECT_TRUE(isPrintCancelled());
        ASSERT_EQ(cut.bands.size(), static_cast<size_t>(after));
        const int end = cut.bands.back().bottom;
        EXPECT_EQ(end, all.bands[static_cast<size_t>(after - 1)].bottom);
        const int top = all.bands.front().top;
        EXPECT_EQ(threadPixelsInRows(cut.pixels, top, end), threadPixelsInRows(all.pixels, top, end)) << after;
        EXPECT_GT(threadPixelsInRows(all.pixels, end, bottom), 100) << after;
        EXPECT_EQ(threadPixelsInRows(cut.pixels, end, bottom), 0) << after;
    }
}

TEST(Worksheet3D, ShadingOfThe3DViewAndPaperThreads) {
    ConfiguredApp app;
    Worksheet3dDesign d;
    View3DSettings settings;
    settings.shadeAngle1 = 0.25, settings.shadeAngle2 = 0.5, settings.shadeFactor = 0.75;
    drawPage(d.design, &settings);
    ASSERT_EQ(platform::countCalls("ulmarex", "Draw3D::Build"), 1);
    for (const platform::Call& c : platform::callLog())
        if (c.op == "Draw3D::Build") {
            EXPECT_NE(c.args.find("thickness 5.000000"), std::string::npos) << c.args;
            EXPECT_NE(c.args.find("shade 0.250000,0.500000,0.750000"), std::string::npos) << c.args;
        }
}

TEST(Worksheet3D, FlushPutsTheBufferOnTheDeviceAreaWhateverItsArgument) {
    apptest::StartedApp app;
    ThreadPalette palette;
    palette.add(ThreadProperty(kWorksheet3dRed, "red", "1", 2));
    std::vector<std::vector<uint32_t>> pictures;
    for (int argument : {0, 7}) {
        RasterDevice device(60, 40, RGB(0, 255, 0));
        device.setDeviceArea(RECT{10, 5, 50, 25});
        std::unique_ptr<DrawBuffer, void (*)(DrawBuffer*)> buffer(DrawBuffer::Build(40, 20), DrawBuffer::Destroy);
        buffer->fill(255, 255, 255, 255);
        PchDraw3DCallback callback(device, 0, 1, 0.5, palette, 0, 0, 400, 200, buffer.get());
        const PStitch a(0, 10, PSF_Normal, 0), b(390, 200, PSF_Normal, 0), jump(0, 100, PSF_Jump, 0);
        callback.setColor(0);
        callback.draw(&a, &b, 0);
        callback.draw(&b, &jump, 1);
        callback.flush(argument);
        pictures.push_back(device.snapshot());
        // White within the area, the device's own green around it, and the
        // diagonal from the bottom left towards the top right in red (the
        // far edges of the window lie just past the buffer).
        EXPECT_EQ(device.pixel(30, 3), RGB(0, 255, 0));
        EXPECT_EQ(device.pixel(12, 7), RGB(255, 255, 255));
        EXPECT_EQ(device.pixel(10, 24), kWorksheet3dRed);
        EXPECT_GE(countColour(device.snapshot(), kWorksheet3dRed), 38) << "a line across the 40 columns";
        EXPECT_EQ(device.countNot(RGB(0, 255, 0)), 40 * 20);
    }
    EXPECT_EQ(pictures[0], pictures[1]);
}

}  // namespace
