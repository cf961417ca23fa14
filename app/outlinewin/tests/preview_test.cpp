// The preview windows: fitting, zoom by Ctrl-click, panning by the exact
// drag, fitting again, and the global view of a unified window that renders
// again only for segment changes and opens once.
#include "corvane/UpdateMsg.h"
#include "designwin/PCanvas.h"
#include "designwin/UnifiedPreviewWindow.h"
#include "kestrow/GMemoryDevice.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <string>

using apptest::StartedApp;

namespace {

// A preview of a 100 x 50 content on a 320 x 240 client area.
class FixedPreview : public PreviewWindow {
public:
    FixedPreview() : PreviewWindow(nullptr, "preview") {}
    GRect getContentExtent() override { return GRect(0, 0, 100, 50); }
    GRect getClientRect() override { return GRect(0, 0, 320, 240); }
    void update(PSubject*, const PUpdateMessage&) override {}
    PString getObserverName() override { return "FixedPreview"; }
};

PEvent previewMouse(UINT msg, int x, int y, WPARAM keys = 0) { return PEvent(nullptr, msg, keys, MAKELPARAM(x, y)); }

void previewExpectAt(const DPoint& p, const DPoint& q) {
    EXPECT_NEAR(p.x, q.x, 1e-9);
    EXPECT_NEAR(p.y, q.y, 1e-9);
}

int renders() { return platform::countCalls("preview", "renderOffscreen"); }

TEST(PreviewWindow, FitsZoomsByOneAndAHalfAndPansByTheDrag) {
    FixedPreview p;
    p.fitView();
    EXPECT_DOUBLE_EQ(p.getScale(), 3.1);  // the smaller of 310 / 100 and 230 / 50

    PEvent click = previewMouse(WM_LBUTTONUP, 5, 5, MK_CONTROL);
    for (int i = 0; i < 3; ++i) p.mouseLUpEvent(click);
    EXPECT_NEAR(p.getScale(), 3.1 * 3.375, 1e-9);
    EXPECT_EQ(p.getFitOnResize(), 0);
    PEvent out = previewMouse(WM_LBUTTONUP, 5, 5, MK_CONTROL | MK_SHIFT);
    for (int i = 0; i < 3; ++i) p.mouseLUpEvent(out);
    EXPECT_NEAR(p.getScale(), 3.1, 1e-9);

    // A drag moves the view by exactly its distance; less than a pixel moves
    // nothing.
    DPoint before = p.getPanOffset();
    GRect view = p.getViewWindow();
    PEvent down = previewMouse(WM_LBUTTONDOWN, 10, 10), up = previewMouse(WM_LBUTTONUP, 30, 25);
    p.mouseLDownEvent(down);
    EXPECT_EQ(p.isPanning(), 1);
    p.mouseLUpEvent(up);
    EXPECT_EQ(p.getPanOffset(), DPoint(before.x + 20, before.y + 15));
    EXPECT_NEAR(p.getViewWindow().left, view.left - 20 / p.getScale(), 1e-9);
    int count = renders();
    PEvent still = previewMouse(WM_LBUTTONUP, 10, 10);
    p.mouseLDownEvent(down);
    p.mouseLUpEvent(still);
    EXPECT_EQ(p.getPanOffset(), DPoint(before.x + 20, before.y + 15));
    EXPECT_EQ(renders(), count);

    // After a drag a resize keeps the view; a right-click fits again.
    PEvent resize(nullptr, WM_SIZE, 0, 0);
    p.resizeEvent(resize);
    previewExpectAt(p.getPanOffset(), DPoint(before.x + 20, before.y + 15));
    PEvent right = previewMouse(WM_RBUTTONUP, 1, 1);
    p.mouseRUpEvent(right);
    EXPECT_EQ(p.getFitOnResize(), 1);
    previewExpectAt(p.getPanOffset(), before);
}

TEST(PreviewWindow, TheGlobalViewOpensOnceAndRendersForSegmentChangesOnly) {
    StartedApp app;
    auto* w = app.openWindow<UnifiedWindow>(PString("/designs/Rose.tvx"));
    w->showGlobalView();
    auto* preview = dynamic_cast<UnifiedPreviewWindow*>(w->getPreviewWindow());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getTitle().str(), "Global View:   Rose");
    w->showGlobalView();
    EXPECT_EQ(w->getPreviewWindow(), preview);

    // An empty design still shows at least 640 x 480.
    GRect e = preview->getContentExtent();
    EXPECT_LE(e.left, 0);
    EXPECT_GE(e.right, 640);
    EXPECT_GE(e.bottom, 480);

    struct Case {
        int code;
        bool renders;
    } cases[] = {{256, false}, {257, false}, {258, true},  {260, true}, {263, false},
                 {264, false}, {265, true},  {267, false}, {271, true}, {278, false}};
    for (const Case& c : cases) {
        int before = renders();
        w->getDesign()->notify(UnifiedUpdateMsg(c.code));
        EXPECT_EQ(renders() - before, c.renders ? 1 : 0) << c.code;
    }

    // Closing it forgets the link; the design no longer reaches it.
    preview->closePreview();
    EXPECT_EQ(w->getPreviewWindow(), nullptr);
}

TEST(PreviewWindow, TheGlobalViewShowsTheStitchesOnTheCanvasBackground) {
    StartedApp app;
    auto* w = app.openWindow<UnifiedWindow>(PString("Rose.tvx"));
    // A red line across the middle of the smallest view.
    ThreadPalette palette;
    palette.add(ThreadProperty(RGB(255, 0, 0)));
    PStcDesign& stitches = w->getUnifiedDesign()->getStcDesign();
    stitches.setStcPalette(palette);
    stitches.add(PStitch(100, 240, PSF_Normal, 0));
    stitches.add(PStitch(540, 240, PSF_Normal, 0));
    w->showGlobalView();
    auto* preview = dynamic_cast<UnifiedPreviewWindow*>(w->getPreviewWindow());
    ASSERT_NE(preview, nullptr);
    const GMemoryDevice* picture = preview->getPicture();
    ASSERT_NE(picture, nullptr);
    RECT client = preview->getClientArea();
    EXPECT_EQ(picture->getWidth(), client.right - client.left);
    auto colourAt = [&](double x, double y) {
        GPoint p = picture->logicalToDevice(DPoint(x, y));
        return GetPixel(picture->getHDC(), p.x, p.y);
    };
    EXPECT_EQ(colourAt(320, 240), RGB(255, 0, 0));
    EXPECT_EQ(colourAt(320, 100), w->getCanvas()->getBackground());
    EXPECT_EQ(colourAt(50, 240), w->getCanvas()->getBackground());

    // The window shows the picture.
    TempDir dir;
    ASSERT_TRUE(platform::automation::renderWindowToPng(preview->getHWND(), (dir.path / "view.png").string()));
    GPoint middle = picture->logicalToDevice(DPoint(320, 240));
    EXPECT_EQ(platform::automation::pixelAt(preview->getHWND(), middle.x, middle.y), 0xFF0000u);
    preview->closePreview();
    EXPECT_EQ(w->getPreviewWindow(), nullptr);
}

}  // namespace
