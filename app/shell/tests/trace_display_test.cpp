// A person at the test X server traces the backdrop of the bundled
// "traced.tvx" (a red ring on white) in the real program: the Sequin bar's
// Sequin Fill tool, Q or the outline strip's Autotrace toggle for outline
// tracing (said on the status line), a click in the red, Space. File > Save As writes one new segment of two closed
// paths lying on the ring's two circles, on the red thread's needle; Ctrl+Z
// takes it away again. With the workstation's trace setting leaving holes
// out, the click traces the outer circle alone. Skipped without the test server, and when another test
// ran before it in its process.
#include "SelectionWalk.h"
#include "althrom/ThreadPalette.h"
#include "fosmere/PBackdrop.h"
#include "outlinewin/DozRibbon.h"
#include "testing/platform/Keysyms.h"
#include "wendle/wendle.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int kSequinFillButton = 329;
// The ring's radii in design units (one a picture pixel), about the origin.
constexpr double kInnerRadius = 36, kOuterRadius = 90;

class TraceOnDisplay : public apptest::SelectionWalk {
protected:
    struct Saved {
        int segments = 0;
        std::vector<std::vector<SimplePathVertexTriple>> lastPaths;
        std::vector<int> closed;
        int lastNeedle = 0;
        int redNeedle = 0;
    };
    Saved savedIn(const std::filesystem::path& file) {
        Saved s;
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        if (!w) return s;
        s.segments = w->getDesign()->numSegs();
        if (ThreadPalette* palette = w->getThreadPalette()) s.redNeedle = palette->matchColor(RGB(220, 30, 30), 0) + 1;
        auto* seg = s.segments ? dynamic_cast<PathSeg*>(w->getDesign()->segment(s.segments - 1)) : nullptr;
        if (!seg) return s;
        s.lastNeedle = seg->getVirtualNeedle();
        for (int i = 0; i < seg->getSimplePaths().length(); ++i) {
            s.lastPaths.push_back(seg->getSimplePaths()[i]->getTripleList());
            s.closed.push_back(seg->getSimplePaths()[i]->isClosedSimplePath());
        }
        return s;
    }

    // The walk, with tracing turned on by the given action while the
    // pointer rests on the red.
    // wantPaths: 2, the ring's two circles; 1, its outer circle alone (the
    // workstation leaving holes out).
    void traceTheRing(const std::function<void(const POINT& inRed)>& turnOn, size_t wantPaths = 2) {
        ASSERT_TRUE(layOut("traced.tvx"));
        ASSERT_TRUE(laidOut->getBackdrop() && laidOut->getBackdrop()->isLoaded()) << "the sample shows its backdrop";
        const Saved before = savedIn(work / "traced.tvx");
        ASSERT_GT(before.redNeedle, 0) << "the sample's palette has the red thread";
        ASSERT_TRUE(startOn(work / "traced.tvx")) << program->standardError();
        const HWND fillButton = toolButton(kSequinFillButton);
        const auto fill = fillButton ? screenCentreOf(fillButton) : std::nullopt;
        ASSERT_TRUE(fill) << "the Sequin bar shows the Sequin Fill tool";
        const std::vector<uint32_t> opened = settled();

        clickOn(*fill);
        (void)settled();
        // Halfway across the red, right of the centre.
        const POINT inRed = onScreen(DPoint((kInnerRadius + kOuterRadius) / 2, 0));
        person->moveTo(inRed.x, inRed.y);
        (void)settled();
        turnOn(inRed);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(statusSays("2:Autotrace outlines")) << "the status line says tracing is on";
        clickOn(inRed);
        ASSERT_TRUE(changesFrom(opened)) << "the traced outlines show" << program->standardError();
        person->type(keysym::kSpace);
        (void)settled();
        person->type(keysym::kEscape);
        ASSERT_TRUE(saveAs(work / "traced-out.tvx")) << program->standardError();
        person->type(keysym::kZ, {keysym::kControl});
        (void)settled();
        ASSERT_TRUE(saveAs(work / "traced-undone.tvx")) << program->standardError();
        person->close(main);
        if (program->wait(10000) != 0) person->type(keysym::kEscape);

        const Saved traced = savedIn(work / "traced-out.tvx");
        ASSERT_EQ(traced.segments, before.segments + 1) << "one new segment";
        EXPECT_EQ(traced.lastNeedle, before.redNeedle) << "on the red thread";
        ASSERT_EQ(traced.lastPaths.size(), wantPaths) << "the ring's outer circle, and its hole unless left out";
        std::vector<double> radii;
        for (size_t i = 0; i < traced.lastPaths.size(); ++i) {
            EXPECT_EQ(traced.closed[i], 1);
            double lo = 1e9, hi = 0;
            for (const SimplePathVertexTriple& t : traced.lastPaths[i]) {
                const double r = std::hypot(t.vertex.x, t.vertex.y);
                lo = std::min(lo, r);
                hi = std::max(hi, r);
            }
            radii.push_back(lo);
            radii.push_back(hi);
        }
        std::sort(radii.begin(), radii.end());
        if (wantPaths == 1) radii.insert(radii.begin(), {kInnerRadius, kInnerRadius});
        // Every vertex within 2 picture pixels of its circle.
        EXPECT_NEAR(radii[0], kInnerRadius, 2.0);
        EXPECT_NEAR(radii[1], kInnerRadius, 2.0);
        EXPECT_NEAR(radii[2], kOuterRadius, 2.0);
        EXPECT_NEAR(radii[3], kOuterRadius, 2.0);
        EXPECT_EQ(savedIn(work / "traced-undone.tvx").segments, before.segments) << "Ctrl+Z takes the segment away";
    }
};

TEST_F(TraceOnDisplay, AClickInTheRedRingTracesItsTwoCirclesIntoOneSegmentOnTheRedNeedle) {
    traceTheRing([&](const POINT&) { person->type(keysym::kQ); });
}

TEST_F(TraceOnDisplay, TheOutlineStripsAutotraceToggleTurnsTracingOnAsQDoes) {
    traceTheRing([&](const POINT& inRed) {
        AutotraceCheck* toggle = laidOut->getDozRibbon() ? laidOut->getDozRibbon()->getAutotraceCheck() : nullptr;
        ASSERT_NE(toggle, nullptr) << "the outline strip shows the Autotrace toggle";
        const auto at = screenCentreOf(toggle->getHWND());
        ASSERT_TRUE(at);
        clickOn(*at);
        (void)settled();
        // Back over the red for the click that traces.
        person->moveTo(inRed.x, inRed.y);
    });
}

// The workstation's "TraceAllContours=0" leaves the hole out: the click
// traces the outer circle alone.
class TraceWithoutHolesOnDisplay : public TraceOnDisplay {
protected:
    TraceWithoutHolesOnDisplay() { config = "[Workstation Context]\r\nTraceAllContours=0\r\n"; }
};

TEST_F(TraceWithoutHolesOnDisplay, TheWorkstationsTraceSettingLeavesTheRingsHoleOut) {
    traceTheRing([&](const POINT&) { person->type(keysym::kQ); }, 1);
}

}  // namespace
