// The 3-D view's options and window: the picture paths the options make, a
// garment picture's companion profile, the thread width's bounds, which list
// shows at open, where a garment picture puts the design and what the view
// draws.
#include "imaging/Image.h"
#include "kestrow/GMemoryDevice.h"
#include "kestrow/PControl.h"
#include "kestrow/PEvent.h"
#include "outlinewin/UnifiedWindow.h"
#include "printing/PropertyTemplates.h"
#include "printing/View3DDialog.h"
#include "printing/View3DOptions.h"
#include "printing/View3DWin.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/scrollbar.h"
#include <fstream>
#include <gtest/gtest.h>

using apptest::StartedApp;
using namespace proptemplates;
namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(View3DOptions, PicturePathsJoinFolderNameAndExtension) {
    EXPECT_EQ(view3d::fabricPath(PString("C:\\Fabrics"), PString("Denim")), PString("C:\\Fabrics\\Denim.BMP"));
    EXPECT_EQ(view3d::fabricPath(PString("C:\\Fabrics\\"), PString("Denim")), PString("C:\\Fabrics\\Denim.BMP"));
    EXPECT_EQ(view3d::fabricPath(PString(), PString("Denim")), PString("\\Denim.BMP"));
    TempDir dir;
    const PString folder(dir.path);
    writeText(dir.path.string() + "/Shirt.JPEG", "x");
    EXPECT_EQ(view3d::garmentPath(folder, PString("Shirt")).str(), dir.path.string() + "\\Shirt.JPEG");
    writeText(dir.path.string() + "/Shirt.JPG", "x");
    EXPECT_EQ(view3d::garmentPath(folder, PString("Shirt")).str(), dir.path.string() + "\\Shirt.JPG");
}

TEST(View3DOptions, TheCompanionGivesRectangleAndScaleWithBadValuesTamed) {
    struct Case {
        const char* what;
        const char* text;
        float rect[4];
        double ppu;
    };
    const Case cases[] = {
        {"a rectangle and a scale",
         "[Design Rectangle]\nleft=100\nbottom=400\nright=300\ntop=200\n[Design Scale]\nx=400\ny=300\npixels=20\n"
         "physical=10\n",
         {100, 400, 300, 200},
         2.0},
        {"no physical length: no scale", "[Design Scale]\npixels=20\nphysical=0\n", {0, 0, 0, 0}, 0.0},
        {"values beyond the picture are clamped",
         "[Design Rectangle]\nleft=-5\nbottom=9000\nright=1e300\ntop=nan\n",
         {0, 600, 800, 0},
         0.0},
        {"not numbers", "[Design Rectangle]\nleft=abc\n[Design Scale]\npixels=inf\nphysical=1\n", {0, 0, 0, 0}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeText(dir.path.string() + "/Shirt.ini", c.text);
        View3DSettings s;
        view3d::readCompanion(PString(dir.path.string() + "/Shirt.JPG"), s, 800, 600);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(s.designRect[i], c.rect[i]) << i;
        EXPECT_DOUBLE_EQ(s.pixelsPerUnit, c.ppu);
    }
    View3DSettings none;
    view3d::readCompanion(PString("/no/such/Shirt.JPG"), none);
    EXPECT_EQ(none.pixelsPerUnit, 0.0);
}

TEST(View3DLayout, AGarmentPicturePlacesTheDesignOnItsRectangle) {
    View3DSettings s;
    s.garmentMode = 1;
    const float rect[4] = {100, 400, 300, 200};
    std::copy(rect, rect + 4, s.designRect);
    // Actual size off: the window is the picture plus frame, caption and band.
    View3DLayout l = layoutView3D(s, 800, 600, 400, 300, 800, 600, 4, 4, 20);
    EXPECT_EQ(l.windowWidth, 808);
    EXPECT_EQ(l.windowHeight, 600 + 8 + 20 + 35);
    EXPECT_EQ(l.pictureZoom, 1);
    EXPECT_EQ(l.fitOnResize, 0);
    // Actual size: the rectangle at least as large as the design at true size.
    s.actualSize = 1;
    l = layoutView3D(s, 800, 600, 400, 300, 800, 600, 4, 4, 20);
    EXPECT_EQ(l.pictureZoom, 2);
    EXPECT_EQ(l.windowWidth, 1608);
    // No rectangle, 2 picture pixels per design unit about (400, 300).
    s.actualSize = 0;
    std::fill(s.designRect, s.designRect + 4, 0.0f);
    s.pixelsPerUnit = 2;
    s.scaleCentreX = 400, s.scaleCentreY = 300;
    l = layoutView3D(s, 800, 600, 0, 0, 100, 50, 4, 4, 20);
    EXPECT_FLOAT_EQ(l.pictureRect[0], 300);
    EXPECT_FLOAT_EQ(l.pictureRect[2], 500);
    EXPECT_FLOAT_EQ(l.pictureRect[3], 250);
    EXPECT_FLOAT_EQ(l.pictureRect[1], 350);
    // Neither rectangle nor scale: the design fits the whole picture.
    s.pixelsPerUnit = 0;
    l = layoutView3D(s, 800, 600, 0, 0, 100, 50, 4, 4, 20);
    EXPECT_FLOAT_EQ(l.pictureRect[2], 800);
    EXPECT_FLOAT_EQ(l.pictureRect[1], 600);
    // A fabric at actual size: the design's screen size plus the frame.
    s.garmentMode = 0;
    s.actualSize = 1;
    l = layoutView3D(s, 0, 0, 400, 300, 100, 50, 4, 4, 20);
    EXPECT_EQ(l.windowWidth, 408);
    EXPECT_EQ(l.windowHeight, 300 + 8 + 20 + 35);
}

struct View3dFixture {
    StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));
    TempDir dir;
    View3DSettings settings;
    View3dFixture() {
        ThreadPalette p;
        p.add(ThreadProperty(RGB(200, 0, 0), "red", "R1", 2));
        w->getDesign()->setPalette(p);
        std::vector<PStitch> s;
        for (int i = 0; i < 40; ++i)
            s.push_back(PStitch(static_cast<int16_t>(i % 2 ? 200 : 0), static_cast<int16_t>(i * 5)));
        w->getDesign()->addSegment(std::make_unique<PStitchSeg>(s));
        w->getUnifiedDesign()->updateStitchDesign();
        settings.fabricFolder = PString(dir.path.string());
        settings.garmentFolder = PString(dir.path.string());
    }
};

TEST(View3DDialog, ThreadWidthOutsideItsBoundsIsIgnoredAndOnlyTheChosenListShows) {
    struct Case {
        const char* typed;
        double width;
    };
    for (const Case& c : {Case{"0.15", 0.8}, Case{"1.2", 0.8}, Case{"0.2", 0.2}, Case{"1.0", 1.0}, Case{"x", 0.8}}) {
        SCOPED_TRACE(c.typed);
        View3dFixture f;
        f.app.workstation.setView3dIsBgGarment(1);
        automation::expectDialog("#101", [&](ModalDialog& dlg) {
            EXPECT_FALSE(IsWindowVisible(dlg.item(IDC_FABRIC_LIST)));
            EXPECT_TRUE(IsWindowVisible(dlg.item(IDC_GARMENT_LIST)));
            EXPECT_EQ(dlg.text(IDC_THREAD_WIDTH), "0.80");
            dlg.setText(IDC_THREAD_WIDTH, c.typed);
            dlg.click(IDC_FABRIC);
            EXPECT_TRUE(IsWindowVisible(dlg.item(IDC_FABRIC_LIST)));
            EXPECT_FALSE(IsWindowVisible(dlg.item(IDC_GARMENT_LIST)));
            dlg.click(IDOK);
        });
        View3DDialog d(f.w, &f.settings);
        EXPECT_EQ(d.execute(), IDOK);
        EXPECT_DOUBLE_EQ(f.settings.threadWidth, c.width);
        EXPECT_EQ(f.settings.garmentMode, 0);
        EXPECT_EQ(f.app.workstation.getView3dIsBgGarment(), 0);
    }
}

TEST(View3DWin, CentresTheDesignOnTheGarmentRectangleAndDrawsItInThreadColours) {
    View3dFixture f;
    imaging::Image picture;
    picture.width = 800, picture.height = 600;
    picture.pixels.assign(800 * 600, 0x00FFFFFF);
    ASSERT_EQ(imaging::saveImageFile(f.dir.path.string() + "/Shirt.png", picture), imaging::SaveImageResult::Saved);
    f.settings.garmentMode = 1;
    f.settings.backgroundPath = PString(f.dir.path.string() + "/Shirt.png");
    const float rect[4] = {100, 400, 300, 200};
    std::copy(rect, rect + 4, f.settings.designRect);
    auto* view = new View3DWin(f.w, PString("3-D View:   Design"), &f.settings);
    ASSERT_TRUE(f.app.makeWindow(view));
    EXPECT_EQ(view->hasPicture(), 1);
    EXPECT_EQ(view->getLayout().pictureWidth, 800);
    EXPECT_TRUE(view->isRendered());
    // Without the print subsystem there is no Print.
    EXPECT_FALSE(IsWindowEnabled(view->getPrintButton()->getHWND()));
    // The design's centre sits on the rectangle's centre on screen.
    const double zoom = view->getLayout().pictureZoom;
    const DPoint pan = view->getPanOffset();
    const double scale = view->getScale();
    GRect client = view->getClientRect();
    const double pw = 800 * zoom, ph = 600 * zoom;
    const double left = client.left + std::max(0.0, (client.width() - pw) / 2);
    const double top = client.top + std::max(0.0, (client.height() - ph) / 2);
    EXPECT_NEAR(pan.x + 100 * scale, left + 200 * zoom, 1e-6);
    EXPECT_NEAR(pan.y + 97.5 * scale, top + 300 * zoom, 1e-6);
    // The stitches are in the picture in their thread's colour.
    const imaging::Image shown = view->getPicture()->getImage();
    int red = 0;
    for (uint32_t p : shown.pixels) {
        int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (r > 120 && g < 90 && b < 90) ++red;
    }
    EXPECT_GT(red, 50);
    view->closeWindow();
}

// At actual size a garment picture larger than the window scrolls under the
// window's bars, the design riding on its rectangle; dragging the design
// moves the rectangle; keys and a double-click leave the view as it is.
TEST(View3DWin, ScrollBarsMoveOverALargeGarmentAndDraggingMovesTheDesignsRectangle) {
    View3dFixture f;
    imaging::Image picture;
    picture.width = 800, picture.height = 600;
    picture.pixels.assign(800 * 600, 0x00FFFFFF);
    ASSERT_EQ(imaging::saveImageFile(f.dir.path.string() + "/Shirt.png", picture), imaging::SaveImageResult::Saved);
    f.settings.garmentMode = 1;
    f.settings.actualSize = 1;
    f.settings.backgroundPath = PString(f.dir.path.string() + "/Shirt.png");
    // A small rectangle: the design at true size makes the picture many
    // times larger than the screen.
    const float rect[4] = {100, 120, 120, 100};
    std::copy(rect, rect + 4, f.settings.designRect);
    auto* view = new View3DWin(f.w, PString("3-D View:   Design"), &f.settings);
    ASSERT_TRUE(f.app.makeWindow(view));
    const double zoom = view->getLayout().pictureZoom;
    ASSERT_GT(800 * zoom, 1000);
    MoveWindow(view->getHWND(), 0, 0, 600, 500, TRUE);
    EXPECT_EQ(view->isHScrollVisible(), 1);
    EXPECT_EQ(view->isVScrollVisible(), 1);
    GRect client = view->getClientRect();
    EXPECT_DOUBLE_EQ(view->pictureViewRect().left, client.left);

    // The design's centre on the rectangle's centre on screen, wherever the
    // picture is scrolled.
    auto designOnRectangle = [&] {
        const float* r = view->getLayout().pictureRect;
        const GRect v = view->pictureViewRect();
        // The rectangle is kept in single precision.
        EXPECT_NEAR(view->getPanOffset().x + 100 * view->getScale(), (r[0] + r[2]) / 2 * zoom + v.left, 1e-3);
        EXPECT_NEAR(view->getPanOffset().y + 97.5 * view->getScale(), (r[1] + r[3]) / 2 * zoom + v.top, 1e-3);
    };
    auto scroll = [&](UINT message, int code, int thumb = 0) {
        PEvent e(view, message, static_cast<WPARAM>(code | (thumb << 16)), 0);
        EXPECT_EQ(view->processEvent(e), 1);
    };
    scroll(WM_HSCROLL, SB_PAGERIGHT);
    const double across = 800 * zoom - client.width();
    EXPECT_NEAR(view->getScrollX(), across * 0.1, 1e-6);
    EXPECT_NEAR(view->pictureViewRect().left, client.left - view->getScrollX(), 1e-9);
    designOnRectangle();
    // The thumb scrolls once it is let go.
    scroll(WM_HSCROLL, SB_THUMBTRACK, 100);
    EXPECT_NEAR(view->getScrollX(), across * 0.1, 1e-6);
    scroll(WM_HSCROLL, SB_THUMBPOSITION, 100);
    EXPECT_NEAR(view->getScrollX(), across, 1e-6);
    EXPECT_NEAR(view->pictureViewRect().right, client.right, 1e-6);
    scroll(WM_VSCROLL, SB_BOTTOM);
    EXPECT_NEAR(view->getScrollY(), 600 * zoom - client.height(), 1e-6);
    designOnRectangle();

    // Keys and a double-click change nothing over a picture.
    const double scale = view->getScale();
    PEvent key(view, WM_KEYDOWN, VK_CONTROL, 0);
    EXPECT_EQ(view->processEvent(key), 1);
    EXPECT_EQ(view->getCurrentCursor(), PreviewWindow::HandCursor);
    PEvent twice(view, WM_LBUTTONDBLCLK, 0, (50 << 16) | 60);
    EXPECT_EQ(view->processEvent(twice), 1);
    EXPECT_EQ(view->getScale(), scale);

    // A drag of (40, 20) pixels moves the rectangle by as many picture
    // pixels over the zoom; a resize puts the scroll back and keeps the
    // design on the moved rectangle.
    const DPoint panBefore = view->getPanOffset();
    PEvent down(view, WM_LBUTTONDOWN, MK_LBUTTON, (300 << 16) | 300);
    view->mouseLDownEvent(down);
    // Half-way the design and its rectangle have moved half as far.
    PEvent move(view, WM_MOUSEMOVE, MK_LBUTTON, (310 << 16) | 320);
    EXPECT_EQ(view->processEvent(move), 1);
    EXPECT_NEAR(view->getLayout().pictureRect[0], 100 + 20 / zoom, 1e-3);
    EXPECT_NEAR(view->getPanOffset().x, panBefore.x + 20, 1e-9);
    PEvent up(view, WM_LBUTTONUP, 0, (320 << 16) | 340);
    view->mouseLUpEvent(up);
    EXPECT_FALSE(view->isPanning());
    EXPECT_NEAR(view->getLayout().pictureRect[0], 100 + 40 / zoom, 1e-3);
    EXPECT_NEAR(view->getLayout().pictureRect[1], 120 + 20 / zoom, 1e-3);
    // Moved once, not once more when let go.
    EXPECT_NEAR(view->getPanOffset().x, panBefore.x + 40, 1e-9);
    EXPECT_NEAR(view->getPanOffset().y, panBefore.y + 20, 1e-9);
    designOnRectangle();
    MoveWindow(view->getHWND(), 0, 0, 620, 520, TRUE);
    EXPECT_EQ(view->getScrollX(), 0);
    EXPECT_EQ(view->getScrollY(), 0);
    designOnRectangle();
    view->closeWindow();
}

TEST(View3DDialog, LooksAsReviewed) {
    View3dFixture f;
    f.app.workstation.setView3dIsBgGarment(0);
    f.app.workstation.setFabricPath(PString(f.dir.path.string() + "/"));
    // Two fabrics to choose from, each a plain colour.
    for (auto [name, colour] : {std::pair<const char*, uint32_t>{"Denim", 0x3050A0}, {"Linen", 0xE8DCC0}}) {
        imaging::Image picture;
        picture.width = picture.height = 32;
        picture.pixels.assign(32 * 32, colour);
        ASSERT_EQ(imaging::saveImageFile(f.dir.path.string() + "/" + name + ".BMP", picture),
                  imaging::SaveImageResult::Saved);
    }
    const std::string png = f.dir.file("dialog-view-3d.png");
    automation::expectDialog("#101", [&](ModalDialog& dlg) {
        ASSERT_TRUE(automation::renderWindowToPng(dlg.hwnd(), png));
        dlg.click(IDCANCEL);
    });
    View3DDialog d(f.w, &f.settings);
    EXPECT_EQ(d.execute(), IDCANCEL);
    EXPECT_GOLDEN(png, "dialog-view-3d");
}

}  // namespace
