// The frame's own events: a change of the system colours handed on to the
// global view, and the backdrop image's colours realised when the window is
// activated or the screen's palette changes (not again for the canvas's own
// change, and not without an image).
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "fosmere/PBackdrop.h"
#include "testing/app/StartedApp.h"
#include <gtest/gtest.h>

using apptest::StartedApp;
using apptest::TestDesignWin;

namespace {

// A child window that keeps the system-colour news it gets.
class ColourListener : public PWindow {
public:
    explicit ColourListener(PWindowObject* parent) : PWindow(parent, "listener") {}
    int processEvent(PEvent& e) override {
        if (e.getMessage() == WM_SYSCOLORCHANGE) heard.push_back(e.getWParam());
        return PWindow::processEvent(e);
    }
    std::vector<WPARAM> heard;
};

TEST(FrameEvents, ASystemColourChangeReachesTheGlobalView) {
    StartedApp app;
    auto* w = app.openWindow<TestDesignWin>(false);
    ColourListener view(w);
    w->setPreviewWindow(&view);
    SendMessage(w->getHWND(), WM_SYSCOLORCHANGE, 7, 0);
    EXPECT_EQ(view.heard, std::vector<WPARAM>{7});
    w->setPreviewWindow(nullptr);
}

TEST(FrameEvents, TheBackdropsColoursAreRealisedOnActivationAndPaletteNews) {
    StartedApp app;
    auto* w = app.openWindow<TestDesignWin>(false);
    HWND frame = w->getHWND(), canvas = w->getCanvas()->getHWND();
    struct Case {
        const char* what;
        UINT message;
        WPARAM wp;
        LPARAM lp;
        LRESULT answer;
        const char* realised;  // setPalette's record, null for none
    } cases[] = {
        {"this window activated", WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(frame), 1, "3 1"},
        {"another window activated", WM_MDIACTIVATE, 0, 0, 0, nullptr},
        {"a new palette asked for", WM_QUERYNEWPALETTE, 0, 0, 1, "3 1"},
        {"another window changed the palette", WM_PALETTECHANGED, 0, 0, 1, "3 0"},
        {"the canvas changed it itself", WM_PALETTECHANGED, reinterpret_cast<WPARAM>(canvas), 0, 0, nullptr},
    };
    for (bool image : {false, true}) {
        if (image)
            w->getBackdrop()->setImage(std::make_unique<GImage>(
                GBitmap(4, 4, 0), std::vector<GColor>{GColor(1, 2, 3), GColor(4, 5, 6), GColor(7, 8, 9)}));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            platform::callLog().clear();
            PEvent e(w, c.message, c.wp, c.lp);
            EXPECT_EQ(w->processEvent(e), image ? c.answer : 0);
            bool realised = image && c.realised;
            EXPECT_EQ(platform::countCalls("kestrow", "setPalette"), realised ? 1 : 0);
            if (realised) {
                EXPECT_EQ(platform::countCalls("kestrow", "setPalette", c.realised), 1);
            }
        }
    }
}

}  // namespace
