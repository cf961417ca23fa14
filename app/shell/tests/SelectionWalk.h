// What the walks of the selection tools share: the real program started on
// "shapes.tvx" at the test X server, the Path Edit bar's buttons and the
// design's points placed on the screen through the same program laid out in
// the test's process, the segments' extents as the program saved them, and
// what the program wrote to its status line (read from the calls it logs).
#pragma once
#include "corvane/PDockableToolBar.h"
#include "corvane/PToolBar.h"
#include "designwin/PCanvas.h"
#include "fosmere/GenericSegment.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/XClient.h"
#include "win32/menu.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace apptest {

struct SegmentExtent {
    DPoint lo, hi;
};
inline std::vector<SegmentExtent> segmentExtents(UnifiedWindow* w) {
    std::vector<SegmentExtent> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
        SegmentExtent e;
        w->getDesign()->segment(i)->getMinMax(e.lo, e.hi);
        out.push_back(e);
    }
    return out;
}
inline bool encloses(const SegmentExtent& outer, const SegmentExtent& inner) {
    return outer.lo.x <= inner.lo.x && outer.lo.y <= inner.lo.y && outer.hi.x >= inner.hi.x && outer.hi.y >= inner.hi.y;
}
inline bool holds(const SegmentExtent& e, const DPoint& p) {
    return p.x >= e.lo.x && p.x <= e.hi.x && p.y >= e.lo.y && p.y <= e.hi.y;
}
inline SegmentExtent unionOf(const SegmentExtent& a, const SegmentExtent& b) {
    return {DPoint(std::min(a.lo.x, b.lo.x), std::min(a.lo.y, b.lo.y)),
            DPoint(std::max(a.hi.x, b.hi.x), std::max(a.hi.y, b.hi.y))};
}

// The row's place among the rows the keyboard moves over in a menu
// (separators are passed by): the pop-up titled so, or the command; -1 when
// absent.
inline int keyboardRow(HMENU menu, const std::string& popupTitle, int command) {
    int row = 0;
    for (int pos = 0; pos < GetMenuItemCount(menu); ++pos) {
        if (GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION) & MF_SEPARATOR) continue;
        char text[64] = {};
        GetMenuString(menu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
        if (GetSubMenu(menu, pos) ? popupTitle == text : static_cast<int>(GetMenuItemID(menu, pos)) == command)
            return row;
        ++row;
    }
    return -1;
}

// The keys that reach a command in a pop-up of the bar's menu at the index,
// the menu opened by a press on the bar's first title: Right to the menu,
// Down to the pop-up that holds the command, counted from the row the menu's
// anchor command is reached at (anchorDowns presses; down from no row
// reaches row 0), Right into the pop-up (its first row chosen), Down to the
// command and Return. Empty when no pop-up of the menu holds the command.
inline std::vector<uint32_t> popupCommandKeys(HMENU bar, int menu, int anchor, int anchorDowns, int command) {
    HMENU items = GetSubMenu(bar, menu);
    const int anchorRow = items ? keyboardRow(items, "", anchor) : -1;
    for (int pos = 0; anchorRow >= 0 && pos < GetMenuItemCount(items); ++pos) {
        HMENU sub = GetSubMenu(items, pos);
        const int inner = sub ? keyboardRow(sub, "", command) : -1;
        if (inner < 0) continue;
        char title[64] = {};
        GetMenuString(items, static_cast<UINT>(pos), title, sizeof title, MF_BYPOSITION);
        const int row = keyboardRow(items, title, -1);
        std::vector<uint32_t> keys(static_cast<size_t>(menu), keysym::kRight);
        keys.insert(keys.end(), static_cast<size_t>(row - anchorRow + anchorDowns), keysym::kDown);
        keys.push_back(keysym::kRight);
        keys.insert(keys.end(), static_cast<size_t>(inner), keysym::kDown);
        keys.push_back(keysym::kReturn);
        return keys;
    }
    return {};
}

class SelectionWalk : public LaidOutWalk {
protected:
    // The Path Edit bar's select and lasso tools.
    static constexpr int kSelectToolButton = 156, kLassoToolButton = 157;

    void SetUp() override {
        LaidOutWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        calls = work / "calls.log";
        program->setEnv("PLATFORM_CALL_LOG", calls.string());
    }

    // Opens the design (of the work folder) laid out here and measures the
    // client area of its canvas, where onScreen places design points.
    bool layOut(const char* design = "shapes.tvx") {
        MainWindow* frame = here->app.getMainFrame();
        laidOut = frame->openFileWithOwnFormat((work / design).c_str(), 0, 1);
        PCanvas* canvas = laidOut ? laidOut->getCanvas() : nullptr;
        if (!canvas) return false;
        measureCanvasClient(canvas);
        return true;
    }
    // Where a design point lies on the screen: the canvas maps the view's
    // left and top to its client origin, one pixel per zoom scale, y upwards.
    POINT onScreen(const DPoint& p) const {
        const XClient::Rect g = person->geometry(main);
        const POINT c = onCanvas(p);
        return POINT{g.x + canvasArea.left + c.x, g.y + canvasArea.top + c.y};
    }
    // The same point in the canvas pictures shown() takes.
    POINT onCanvas(const DPoint& p) const {
        const float* view = laidOut->getViewExtent();
        const double scale = laidOut->getZoomScale();
        return POINT{static_cast<int>(std::lround((p.x - view[0]) / scale)),
                     static_cast<int>(std::lround((view[1] - p.y) / scale))};
    }
    void clickOn(const POINT& p, int button = 1) {
        person->moveTo(p.x, p.y);
        person->click(p.x, p.y, button);
    }
    // The select tool's click at the design point selects what lies there;
    // the canvas it shows then, empty when nothing changed.
    std::vector<uint32_t> selectAt(const DPoint& p) {
        const std::vector<uint32_t> before = settled();
        const HWND selectButton = toolButton(kSelectToolButton);
        const auto select = selectButton ? screenCentreOf(selectButton) : std::nullopt;
        if (!select) return {};
        clickOn(*select);
        if (!clickUntilShownChanges(onScreen(p), before)) return {};
        return settled();
    }
    // A press at one design point, the pointer moved to the other in a few
    // steps and let go there; then the canvas settles.
    void drag(const DPoint& from, const DPoint& to) {
        const POINT a = onScreen(from), b = onScreen(to);
        person->moveTo(a.x, a.y);
        (void)settled();
        person->press(a.x, a.y);
        for (int step = 1; step <= 4; ++step)
            person->moveTo(a.x + step * (b.x - a.x) / 4, a.y + step * (b.y - a.y) / 4);
        person->release(b.x, b.y);
        (void)settled();
    }
    std::vector<SegmentExtent> extentsIn(const std::filesystem::path& file) {
        return segmentExtents(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1));
    }

    // The texts the program has put on its status line so far, as
    // "field:text".
    std::vector<std::string> statusTexts() const {
        std::vector<std::string> out;
        std::ifstream in(calls);
        for (std::string line; std::getline(in, line);) {
            // pid, library, op, arguments, tab-separated.
            const size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
            if (c == std::string::npos) continue;
            if (line.compare(a + 1, b - a - 1, "ostrane") == 0 && line.compare(b + 1, c - b - 1, "statusln") == 0)
                out.push_back(line.substr(c + 1));
        }
        return out;
    }
    // Whether the status line shows a text beginning so (in the field)
    // before the time is up.
    bool statusSays(const std::string& start, int timeoutMs = 4000) const {
        return XClient::waitFor(
            [&] {
                for (const std::string& s : statusTexts())
                    if (s.rfind(start, 0) == 0) return true;
                return false;
            },
            timeoutMs);
    }

    UnifiedWindow* laidOut = nullptr;
    std::filesystem::path calls;
};

}  // namespace apptest
