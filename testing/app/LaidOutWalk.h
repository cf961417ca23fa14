// A walk through the real program started on a copy of the bundled
// "shapes.tvx" (or "compound.tvx"), driven at the test X server, with the places of its buttons
// read from the same program laid out in the test's own process: the
// program's pixels on the display are those of the one laid out here.
// Skipped without the test server.
// Needs BRINDLEMAR_EXE and BRIND_SAMPLES_DIR from the test's build.
#pragma once
#include "corvane/PDockableToolBar.h"
#include "corvane/PToolBar.h"
#include "designwin/PCanvas.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/RealProgram.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include "win32/automation.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

class LaidOutWalk : public ::testing::Test {
protected:
    static constexpr const char* kMainTitle = "Tavik Brindlemar";

    void SetUp() override {
        if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
        // The bars' places are read from the program laid out here, and a
        // test before this one in the process (one that saved from a program
        // of its own here) can leave them laid out otherwise than the started
        // program lays them out. The test running counts itself.
        const auto* unit = ::testing::UnitTest::GetInstance();
        if (unit->successful_test_count() + unit->failed_test_count() > 1)
            GTEST_SKIP() << "runs only as the first test of its process";
        // The shipped thread charts, in both programs' data folders alike.
        const std::filesystem::path charts = withShippedCharts
                                                 ? std::filesystem::path(BRIND_SAMPLES_DIR) / "data" / "ThreadCharts"
                                                 : std::filesystem::path();
        here = std::make_unique<StartedMainApp>(config, charts);
        platform::automation::setStrictModals(true);
        // Shown as the program shows itself, so that its bars are laid out.
        here->app.getMainFrame()->show(SW_SHOW);
        person = std::make_unique<XClient>();
        ASSERT_TRUE(person->ok());
        program = std::make_unique<RealProgram>(BRINDLEMAR_EXE, config);
        program->setEnv("DISPLAY", XClient::testDisplay());
        if (!charts.empty())
            std::filesystem::copy(charts, program->folder().data() / "ThreadCharts",
                                  std::filesystem::copy_options::recursive);
        work = program->folder().root() / "work";
        std::filesystem::create_directories(work);
        for (const char* sample : {"shapes.tvx", "compound.tvx", "edits.tvx", "traced.tvx"})
            std::filesystem::copy_file(std::filesystem::path(BRIND_SAMPLES_DIR) / "designs" / sample, work / sample);
    }

    // Where the canvas laid out here lies in the main window: the pictures
    // the walk takes are of that part.
    void measureCanvas(PCanvas* canvas) {
        if (!canvas) return;
        RECT r, m;
        GetWindowRect(canvas->getHWND(), &r);
        GetWindowRect(here->app.getMainFrame()->getHWND(), &m);
        canvasArea = RECT{r.left - m.left, r.top - m.top, r.right - m.left, r.bottom - m.top};
    }
    // The same for the canvas's client area alone, where design points lie.
    void measureCanvasClient(PCanvas* canvas) {
        if (!canvas) return;
        RECT client, m;
        GetClientRect(canvas->getHWND(), &client);
        POINT origin{0, 0};
        ClientToScreen(canvas->getHWND(), &origin);
        GetWindowRect(here->app.getMainFrame()->getHWND(), &m);
        canvasArea = RECT{origin.x - m.left, origin.y - m.top, origin.x - m.left + client.right,
                          origin.y - m.top + client.bottom};
    }
    // Starts the program on the file; true once its main window shows and
    // has the keyboard.
    ::testing::AssertionResult startOn(const std::filesystem::path& file) {
        if (!program->start({file.string()})) return ::testing::AssertionFailure() << "the program did not start";
        main = shownWindow(kMainTitle, 20000);
        if (!main) return ::testing::AssertionFailure() << "no main window: " << program->standardError();
        if (!person->waitForFocus(main, 10000))
            return ::testing::AssertionFailure()
                   << "the main window never had the keyboard: " << program->standardError();
        return ::testing::AssertionSuccess();
    }

    // The started program's shown top-level window titled so; 0 when none
    // appears before the time is up. Found by the program's process, never a
    // window an earlier program of the same name left on the server.
    uint32_t shownWindow(const std::string& title, int timeoutMs) {
        return person->findWindowOf(program->pid(), title, timeoutMs);
    }

    // Where the centre of a window of the program laid out here lies on the
    // screen.
    std::optional<POINT> screenCentreOf(HWND hwnd) {
        if (!hwnd) return std::nullopt;
        RECT r, mainRect;
        GetWindowRect(hwnd, &r);
        GetWindowRect(here->app.getMainFrame()->getHWND(), &mainRect);
        XClient::Rect g = person->geometry(main);
        return POINT{g.x + (r.left - mainRect.left) + (r.right - r.left) / 2,
                     g.y + (r.top - mainRect.top) + (r.bottom - r.top) / 2};
    }
    // The button of the command on the tool bars laid out here; null when
    // no bar has it.
    HWND toolButton(int id) {
        for (PDockableToolBar* bar : here->app.getToolBars()) {
            PToolBar* inner = bar ? bar->getToolBar() : nullptr;
            for (int i = 0; inner && i < inner->numTools(); ++i)
                if (PCButton* b = inner->getButtonAtIndex(i); b && b->getId() == id) return b->getHWND();
        }
        return nullptr;
    }
    // Where a design point of the window laid out here lies on the screen:
    // the canvas maps the view's left and top to its client origin, one
    // pixel per zoom scale, y upwards.
    POINT onScreen(UnifiedWindow* laidOut, const DPoint& p) {
        const float* view = laidOut->getViewExtent();
        const double scale = laidOut->getZoomScale();
        const XClient::Rect g = person->geometry(main);
        return POINT{g.x + canvasArea.left + static_cast<int>(std::lround((p.x - view[0]) / scale)),
                     g.y + canvasArea.top + static_cast<int>(std::lround((view[1] - p.y) / scale))};
    }
    void clickOn(const POINT& p) {
        person->moveTo(p.x, p.y);
        person->click(p.x, p.y);
    }
    // Clicks the point until the canvas shows other than `before`, at most
    // three times, slower than a double click: a click the program was slow
    // to see may only have woken its window. True once the canvas changed.
    bool clickUntilShownChanges(const POINT& at, const std::vector<uint32_t>& before) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            LaidOutWalk::clickOn(at);
            if (XClient::waitFor([&] { return shown() != before; }, 4000)) return true;
        }
        return false;
    }
    // The outline strip's moves through the segments: to the ends (the left
    // button goes to the first, the right to the last) and by one (the left
    // button goes back, the right forward).
    enum class Strip { ToEnds, ByOne };
    // Clicks the strip of the window laid out here, button by button, each
    // time until the canvas shows the selection changed and the program
    // has caught up (a press while it still holds the pointer would go to
    // the button before); `now` is the canvas before and after.
    ::testing::AssertionResult stripClicks(UnifiedWindow* laidOut, std::initializer_list<std::pair<Strip, int>> clicks,
                                           std::vector<uint32_t>& now) {
        DozRibbon* strip = laidOut ? laidOut->getDozRibbon() : nullptr;
        if (!strip || !strip->getMoveToEndsButton() || !strip->getMoveBy1Button())
            return ::testing::AssertionFailure() << "no outline strip";
        const auto toEnds = screenCentreOf(strip->getMoveToEndsButton()->getHWND());
        const auto byOne = screenCentreOf(strip->getMoveBy1Button()->getHWND());
        if (!toEnds || !byOne) return ::testing::AssertionFailure() << "the strip's buttons are not shown";
        int n = 0;
        for (const auto& [which, button] : clicks) {
            const POINT at = which == Strip::ToEnds ? *toEnds : *byOne;
            person->moveTo(at.x, at.y);
            person->click(at.x, at.y, button);
            if (!changesFrom(now))
                return ::testing::AssertionFailure()
                       << "click " << n << " selected nothing new: " << program->standardError();
            now = settled();
            ++n;
        }
        return ::testing::AssertionSuccess();
    }
    static constexpr const char* kFiltersCaption = "Filters";
    // The outline strip's filter button of the window laid out here opens
    // the Filters dialog; 0 when it does not (a click the program was slow
    // to see is given again).
    uint32_t openFilters(UnifiedWindow* laidOut) {
        const auto at = screenCentreOf(laidOut->getDozRibbon()->getDozFilterButton()->getHWND());
        if (!at) return 0;
        uint32_t dialog = 0;
        for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
            LaidOutWalk::clickOn(*at);
            dialog = shownWindow(kFiltersCaption, 4000);
        }
        if (dialog && !person->waitForFocus(dialog, 5000)) return 0;
        return dialog;
    }
    // Clicks a place of a shown window, given from its top-left corner.
    void clickIn(uint32_t window, const POINT& at) {
        const XClient::Rect g = person->geometry(window);
        person->click(g.x + at.x, g.y + at.y);
    }
    // The centre of the control, from the dialog's top-left corner.
    static POINT centreInDialog(HWND dialog, HWND control) {
        RECT s, c;
        GetWindowRect(dialog, &s);
        GetWindowRect(control, &c);
        return POINT{(c.left + c.right) / 2 - s.left, (c.top + c.bottom) / 2 - s.top};
    }
    // What the canvas of the design window shows (the status line and the
    // strips may say other things meanwhile); the whole window before the
    // canvas's place is known.
    std::vector<uint32_t> shown() {
        // Only the part of the window on the screen can be read: under a
        // window manager the frame's title may push the bottom of a window
        // as tall as the screen off it.
        const XClient::Rect g = person->geometry(main), screen = person->screenArea();
        XClient::Rect seen{std::max(0, -g.x), std::max(0, -g.y), 0, 0};
        seen.width = std::min(g.x + g.width, screen.width) - std::max(g.x, 0);
        seen.height = std::min(g.y + g.height, screen.height) - std::max(g.y, 0);
        if (canvasArea.right > canvasArea.left) {
            // Only the canvas's part is asked of the server: the walks ask
            // again and again while they wait, and the whole window is most
            // of their time.
            const int left = std::max(seen.x, static_cast<int>(canvasArea.left));
            const int right = std::min(seen.x + seen.width, static_cast<int>(canvasArea.right));
            const int top = std::max(seen.y, static_cast<int>(canvasArea.top));
            const int bottom = std::min(seen.y + seen.height, static_cast<int>(canvasArea.bottom));
            if (right <= left) return {};
            if (bottom <= top) return {};
            seen = XClient::Rect{left, top, right - left, bottom - top};
        }
        std::vector<uint32_t> all = person->screenshot(main, seen);
        if (all.size() != static_cast<size_t>(seen.width) * static_cast<size_t>(std::max(0, seen.height))) return {};
        return all;
    }
    bool changesFrom(const std::vector<uint32_t>& before) {
        return XClient::waitFor([&] { return shown() != before; }, 10000);
    }
    // Whether the canvas shows the picture once the program has caught up
    // (a part the display shows late, as after a window above it closed,
    // is waited for a little).
    bool shows(const std::vector<uint32_t>& picture) {
        return XClient::waitFor([&] { return settled() == picture; }, 3000);
    }
    // What the canvas shows once the program has handled everything it was
    // sent so far and shown the result (it answered a ping).
    std::vector<uint32_t> settled() {
        EXPECT_TRUE(person->caughtUp(main, 10000)) << "the program keeps up";
        return shown();
    }
    // File > Save As into the file; true when it was written and the main
    // window has the keyboard again.
    bool saveAs(const std::filesystem::path& file) {
        // A program still busy with the last gesture (stitches made again
        // on a loaded machine) opens its menu only once it is done.
        if (!person->caughtUp(main, 20000)) return false;
        const XClient::Rect g = person->geometry(main);
        person->click(g.x + 15, g.y + 9);
        if (!shownWindow("", 10000)) return false;
        person->type(keysym::kA);
        if (!XClient::waitFor([&] { return person->focusedWindow() && person->focusedWindow() != main; }, 5000))
            return false;
        if (!person->typeText(file.string())) return false;
        person->type(keysym::kReturn);
        return XClient::waitFor([&] { return std::filesystem::exists(file); }, 10000) &&
               person->waitForFocus(main, 5000);
    }

    // The configuration profile's text both programs start with (none when
    // empty); a walk that needs its own sets it before SetUp.
    std::string config;
    // Whether both programs start with the shipped thread charts, as the
    // installer lays them down (the thread bar then shows a chart); set
    // before SetUp.
    bool withShippedCharts = false;

    // The design, changed, saved with File > Save As as `changed`; after
    // Ctrl+Z saved as `undone`; the program closed (a question it asks on
    // the way is escaped).
    ::testing::AssertionResult savedThenUndone(const std::filesystem::path& changed,
                                               const std::filesystem::path& undone) {
        if (!saveAs(changed)) return ::testing::AssertionFailure() << program->standardError();
        person->type(keysym::kZ, {keysym::kControl});
        (void)settled();
        if (!saveAs(undone)) return ::testing::AssertionFailure() << program->standardError();
        person->close(main);
        if (program->wait(10000) != 0) person->type(keysym::kEscape);
        return ::testing::AssertionSuccess();
    }

    RECT canvasArea{0, 0, 0, 0};  // relative to the main window
    std::unique_ptr<StartedMainApp> here;
    std::unique_ptr<XClient> person;
    std::unique_ptr<RealProgram> program;
    std::filesystem::path work;
    uint32_t main = 0;
};

}  // namespace apptest
