// A person at the test X server opens the bundled "shapes.tvx" and
// "compound.tvx" in the real program: both design windows show captions
// naming their designs, the one opened last lit as the active one; Ctrl+F6
// makes the other active; the Window menu's list switches back; Tile puts
// both in view; File > Close closes the active one only, and the program
// ends as it should. The menus are opened from the keyboard (Alt and the
// title's letter). Where the windows lie, and what their captions show, is
// read from the same program laid out in this process. Skipped without the
// test server, and when another test ran before it in its process.
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

uint32_t rgbOf(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

class DesignWindowsOnDisplay : public apptest::LaidOutWalk {
protected:
    void SetUp() override {
        apptest::LaidOutWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The walk's folder holds both samples as shipped; the same two
        // windows are laid out here, in the same order.
        for (const char* name : {"shapes.tvx", "compound.tvx"}) {
            UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat((work / name).c_str(), 0, 1);
            ASSERT_NE(w, nullptr) << name;
            laidOut.push_back(w);
        }
        platform::automation::pumpMessages();
    }
    // The caption band of a window laid out here, relative to the main
    // window's corner.
    RECT captionOf(UnifiedWindow* w) {
        RECT r, m;
        GetWindowRect(w->getHWND(), &r);
        GetWindowRect(here->app.getMainFrame()->getHWND(), &m);
        return RECT{r.left - m.left, r.top - m.top, r.right - m.left, r.top - m.top + GetSystemMetrics(SM_CYCAPTION)};
    }
    // The colour most of the band shows on the display: the caption's own.
    uint32_t bandColour(const std::vector<uint32_t>& shot, int width, const RECT& band) {
        std::map<uint32_t, int> count;
        for (int y = band.top; y < band.bottom; ++y)
            for (int x = std::max(0, static_cast<int>(band.left)); x < std::min(width, static_cast<int>(band.right));
                 ++x)
                ++count[shot[static_cast<size_t>(y * width + x)]];
        uint32_t most = 0;
        int seen = 0;
        for (const auto& [colour, n] : count)
            if (n > seen) {
                most = colour;
                seen = n;
            }
        return most;
    }
    // Whether the band shows one colour only: no caption, no name, there.
    bool uniform(const std::vector<uint32_t>& shot, int width, const RECT& band) {
        const uint32_t first = shot[static_cast<size_t>(band.top * width + band.left)];
        for (int y = band.top; y < band.bottom; ++y)
            for (int x = band.left; x < std::min(width, static_cast<int>(band.right)); ++x)
                if (shot[static_cast<size_t>(y * width + x)] != first) return false;
        return true;
    }
    // Whether the displayed caption band shows, pixel for pixel, the caption
    // of the window laid out here (its design's name in it).
    bool sameCaption(const std::vector<uint32_t>& shot, int width, UnifiedWindow* w) {
        const RECT band = captionOf(w);
        const int text = std::min(200, static_cast<int>(band.right - band.left));
        for (int y = 0; y < band.bottom - band.top; ++y)
            for (int x = 0; x < text; ++x)
                if (shot[static_cast<size_t>((band.top + y) * width + band.left + x)] !=
                    platform::automation::pixelAt(w->getHWND(), x, y - (band.bottom - band.top)))
                    return false;
        return true;
    }
    // Waits until the display shows the caption of the window laid out here
    // (its figures may come a little after its name); true when it did.
    bool captionShown(UnifiedWindow* w) {
        return XClient::waitFor(
            [&] {
                int width = 0, height = 0;
                const std::vector<uint32_t> shot = person->screenshot(main, width, height);
                return !shot.empty() && sameCaption(shot, width, w);
            },
            10000);
    }
    // Waits until the captions show the active window as `active`, lit, and
    // the other one greyed when `otherInView` (the active one, drawn over
    // it, may hide it); true when they did.
    bool activeShown(UnifiedWindow* active, bool otherInView = true) {
        return XClient::waitFor(
            [&] {
                int width = 0, height = 0;
                const std::vector<uint32_t> shot = person->screenshot(main, width, height);
                if (shot.empty()) return false;
                for (UnifiedWindow* w : laidOut)
                    if ((w == active || otherInView) &&
                        bandColour(shot, width, captionOf(w)) !=
                            rgbOf(GetSysColor(w == active ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW)))
                        return false;
                return true;
            },
            10000);
    }
    // Alt and the menu's letter, then the item's key; true once the program
    // has caught up.
    bool menu(uint32_t title, uint32_t item) {
        person->type(title, {keysym::kAlt});
        if (!shownWindow("", 10000)) return false;
        person->type(item);
        return person->caughtUp(main, 10000);
    }
    std::vector<UnifiedWindow*> laidOut;
};

TEST_F(DesignWindowsOnDisplay, BothCaptionsShowCtrlF6AndTheWindowMenuSwitchTileShowsBothAndCloseClosesOne) {
    ASSERT_TRUE(program->start({(work / "shapes.tvx").string(), (work / "compound.tvx").string()}));
    main = shownWindow(kMainTitle, 20000);
    ASSERT_NE(main, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << program->standardError();
    UnifiedWindow* shapes = laidOut[0];
    UnifiedWindow* compound = laidOut[1];

    // Both captions, the last opened lit.
    ASSERT_TRUE(activeShown(compound)) << program->standardError();
    EXPECT_TRUE(captionShown(compound)) << "compound.tvx's caption";
    here->app.getMainFrame()->activateChild(shapes);
    platform::automation::pumpMessages();

    // Ctrl+F6: the other one, once the program has settled with the
    // keyboard.
    ASSERT_TRUE(person->caughtUp(main, 10000));
    ASSERT_TRUE(person->waitForFocus(main, 10000));
    person->type(keysym::kF6, {keysym::kControl});
    // It lies over the other one, which opened one step below and right of it.
    ASSERT_TRUE(activeShown(shapes, false)) << "Ctrl+F6 made shapes.tvx active";
    EXPECT_TRUE(captionShown(shapes)) << "shapes.tvx's caption";

    // The Window menu's list: its second entry.
    ASSERT_TRUE(menu(keysym::kW, keysym::k1 + 1));
    ASSERT_TRUE(activeShown(compound)) << "the Window menu switched to compound.tvx";

    // Tile: side by side, each caption where the tiled windows laid out here
    // have theirs.
    ASSERT_TRUE(menu(keysym::kW, keysym::kT));
    here->app.getMainFrame()->activateChild(compound);
    here->app.getMainFrame()->tileChildren();
    platform::automation::pumpMessages();
    const RECT left = captionOf(shapes), right = captionOf(compound);
    EXPECT_TRUE(left.right <= right.left || right.right <= left.left) << "side by side";
    ASSERT_TRUE(activeShown(compound)) << "both in view after Tile";

    // File > Close: the active one goes, the other stays and becomes active.
    ASSERT_TRUE(menu(keysym::kF, keysym::kC));
    ASSERT_TRUE(XClient::waitFor(
        [&] {
            int w = 0, h = 0;
            const std::vector<uint32_t> now = person->screenshot(main, w, h);
            return !now.empty() && bandColour(now, w, captionOf(shapes)) == rgbOf(GetSysColor(COLOR_HIGHLIGHT)) &&
                   uniform(now, w, captionOf(compound));
        },
        10000))
        << "compound.tvx closed, shapes.tvx active: " << program->standardError();
    EXPECT_TRUE(program->isRunning());

    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
    EXPECT_FALSE(program->isRunning());
}

// A design window dragged by its caption follows the pointer inside the main
// window: its caption shows at the new place, none is left at the old one,
// and Ctrl+F6 then lights the other window.
TEST_F(DesignWindowsOnDisplay, ADesignWindowDraggedByItsCaptionMovesAndLeavesNoCaptionBehind) {
    ASSERT_TRUE(program->start({(work / "shapes.tvx").string(), (work / "compound.tvx").string()}));
    main = shownWindow(kMainTitle, 20000);
    ASSERT_NE(main, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << program->standardError();
    UnifiedWindow* shapes = laidOut[0];
    UnifiedWindow* compound = laidOut[1];
    ASSERT_TRUE(activeShown(compound)) << program->standardError();
    ASSERT_TRUE(captionShown(compound));

    const RECT was = captionOf(compound);
    const XClient::Rect g = person->geometry(main);
    const POINT grab{g.x + was.left + 150, g.y + (was.top + was.bottom) / 2};
    constexpr int kRight = 120, kDown = 90;
    person->press(grab.x, grab.y);
    person->moveTo(grab.x + kRight / 2, grab.y + kDown / 2);
    person->release(grab.x + kRight, grab.y + kDown);
    ASSERT_TRUE(person->caughtUp(main, 10000));

    // The same move here, where the caption's new place is read.
    RECT r;
    GetWindowRect(compound->getHWND(), &r);
    POINT at{r.left, r.top};
    ScreenToClient(GetParent(compound->getHWND()), &at);
    SetWindowPos(compound->getHWND(), nullptr, at.x + kRight, at.y + kDown, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    platform::automation::pumpMessages();
    EXPECT_TRUE(captionShown(compound)) << "compound.tvx's caption at its new place";
    // The part of the old band that the moved window no longer covers shows
    // no lit caption.
    const RECT left{was.left, was.top, was.left + kRight, was.bottom};
    EXPECT_TRUE(XClient::waitFor(
        [&] {
            int w = 0, h = 0;
            const std::vector<uint32_t> now = person->screenshot(main, w, h);
            return !now.empty() && bandColour(now, w, left) != rgbOf(GetSysColor(COLOR_HIGHLIGHT));
        },
        10000))
        << "the old caption was erased";

    ASSERT_TRUE(person->waitForFocus(main, 10000));
    person->type(keysym::kF6, {keysym::kControl});
    here->app.getMainFrame()->activateChild(shapes);
    platform::automation::pumpMessages();
    EXPECT_TRUE(activeShown(shapes, false)) << "Ctrl+F6 lit shapes.tvx after the move";

    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
    EXPECT_FALSE(program->isRunning());
}

}  // namespace
