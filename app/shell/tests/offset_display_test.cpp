// A person at the test X server offsets the run of the bundled
// "shapes.tvx" in the real program: the outline strip selects the run,
// Offset on the Transformation tool bar opens the dialog, "Enclosed
// segment" and "Specify distance" are clicked, 2 is typed over the
// distance and OK closes it; a click on the canvas applies it. The design
// saved then holds, right after the run, an outline on both sides of it
// 2 mm from it; after Ctrl+Z it holds the three segments as opened.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "SelectionWalk.h"
#include "corvane/PDockableToolBar.h"
#include "corvane/PToolBar.h"
#include "dialogs/OffsetDialog.h"
#include "fosmere/GenericSegment.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/platform/Keysyms.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <vector>

using apptest::SegmentExtent;
namespace automation = platform::automation;

namespace {

constexpr int kOffsetCommand = 32771;
constexpr int kOffsetDisplayRunClient = 8;

class OffsetOnDisplay : public apptest::SelectionWalk {
protected:
    HWND transformationButton(int id) {
        for (PDockableToolBar* bar : here->app.getToolBars()) {
            PToolBar* inner = bar ? bar->getToolBar() : nullptr;
            for (int i = 0; inner && i < inner->numTools(); ++i)
                if (PCButton* b = inner->getButtonAtIndex(i); b && b->getId() == id) return b->getHWND();
        }
        return nullptr;
    }
};

TEST_F(OffsetOnDisplay, AnEnclosingOutlineTwoMillimetresFromTheRunFollowsItUntilUndo) {
    ASSERT_TRUE(layOut());
    const std::vector<SegmentExtent> original = apptest::segmentExtents(laidOut);
    ASSERT_EQ(original.size(), 3u);
    int run = -1;
    for (int i = 0; i < laidOut->getDesign()->numSegs(); ++i)
        if (auto* p = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(i));
            p && p->getStitchClientType() == kOffsetDisplayRunClient)
            run = i;
    ASSERT_GE(run, 0) << "the sample has a run";
    const double millimetre = 10.0 * laidOut->getUnitFactor();
    const HWND offsetButton = transformationButton(kOffsetCommand);
    ASSERT_NE(offsetButton, nullptr);
    POINT enclosedAt{}, specifyAt{}, distanceAt{}, okAt{};
    automation::expectDialog(OffsetDialog::kTemplate, [&](automation::ModalDialog& d) {
        enclosedAt = centreInDialog(d.hwnd(), d.item(OffsetDialog::kEnclosedSegment));
        specifyAt = centreInDialog(d.hwnd(), d.item(OffsetDialog::kSpecifyDistance));
        distanceAt = centreInDialog(d.hwnd(), d.item(OffsetDialog::kDistanceEdit));
        okAt = centreInDialog(d.hwnd(), d.item(IDOK));
        d.click(IDCANCEL);
    });
    {
        int specify = 0, corner = 0, type = 0, end = 0, copy = 1, area = 0, reduce = 1, repeats = 1;
        double distance = 0;
        OffsetDialog dialog(laidOut, OffsetDialog::Units(), &specify, &distance, &corner, &type, &end, &copy, &area,
                            &reduce, &repeats);
        dialog.execute();
    }

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    std::vector<uint32_t> now = settled();
    if (run == 0) {
        ASSERT_TRUE(stripClicks(laidOut, {{Strip::ToEnds, 1}}, now)) << "the run is selected";
    } else {
        ASSERT_TRUE(stripClicks(laidOut, {{Strip::ToEnds, 1}}, now));
        for (int i = 0; i < run; ++i) ASSERT_TRUE(stripClicks(laidOut, {{Strip::ByOne, 3}}, now));
    }
    const auto offsetAt = screenCentreOf(offsetButton);
    ASSERT_TRUE(offsetAt);
    clickOn(*offsetAt);
    const uint32_t dialog = shownWindow("Offset", 10000);
    ASSERT_TRUE(dialog) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000)) << "the dialog has the keyboard";
    const XClient::Rect g = person->geometry(dialog);
    for (const POINT& at : {enclosedAt, specifyAt, distanceAt}) {
        person->click(g.x + at.x, g.y + at.y);
        ASSERT_TRUE(person->caughtUp(dialog, 5000));
    }
    person->type(keysym::kEnd);
    for (int i = 0; i < 12; ++i) person->type(keysym::kBackSpace);
    person->type(keysym::kTwo);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    person->click(g.x + okAt.x, g.y + okAt.y);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Offset"); }, 5000)) << "OK closes the dialog";
    // A click on the canvas, clear of the shapes, applies the typed distance.
    SegmentExtent all = original[0];
    for (const SegmentExtent& e : original) all = apptest::unionOf(all, e);
    const POINT clear = onScreen(DPoint(all.lo.x - 10 * millimetre, all.lo.y - 10 * millimetre));
    person->moveTo(clear.x, clear.y);
    person->click(clear.x, clear.y);
    (void)settled();
    ASSERT_TRUE(saveAs(work / "offset.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    UnifiedWindow* saved = here->app.getMainFrame()->openFileWithOwnFormat((work / "offset.tvx").c_str(), 0, 1);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->getDesign()->numSegs(), 4) << "one offset segment";
    auto* source = dynamic_cast<PathSeg*>(saved->getDesign()->segment(run));
    auto* made = dynamic_cast<PathSeg*>(saved->getDesign()->segment(run + 1));
    ASSERT_NE(source, nullptr);
    ASSERT_NE(made, nullptr) << "the offset follows the run";
    ASSERT_EQ(made->getSimplePaths().length(), 2) << "one line on each side";
    const PBezierCurve line = source->getSimplePaths()[0]->getCurve();
    for (const auto& path : made->getSimplePaths()) {
        const std::vector<DPoint> pts = path->getCurve().getPolyline(0.1);
        ASSERT_GE(pts.size(), 2u);
        for (const DPoint& p : pts) {
            PBezierCurvePosition pos;
            DPoint n;
            EXPECT_GE(line.findNearestPoint(p, pos, n), 1.95 * millimetre);
        }
        for (const DPoint& p : {pts.front(), pts.back()}) {
            PBezierCurvePosition pos;
            DPoint n;
            EXPECT_NEAR(line.findNearestPoint(p, pos, n), 2 * millimetre, 0.05 * millimetre);
        }
    }
    EXPECT_EQ(extentsIn(work / "undone.tvx").size(), original.size()) << "one undo takes the offset";
}

}  // namespace
