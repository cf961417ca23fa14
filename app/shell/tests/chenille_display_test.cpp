// A person at the test X server draws a chenille outline of two closed
// paths with the Chenille bar's Chenille tool in the real program started
// on the bundled "shapes.tvx": four clicks and H, four more clicks and H,
// Space. The file written by File > Save As holds one new segment of stitch
// type 5 holding both paths, on the needle after the window's current one;
// Ctrl+Z takes it away again. Skipped without the test server, and when
// another test ran before it in its process.
#include "SelectionWalk.h"
#include "testing/platform/Keysyms.h"
#include "wendle/wendle.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int kChenilleButton = 333;

struct SavedSegment {
    int type = -1;
    int paths = 0;
    int needle = 0;
    std::vector<int> vertices;
};

class ChenilleOnDisplay : public apptest::SelectionWalk {
protected:
    std::vector<SavedSegment> segmentsIn(const std::filesystem::path& file) {
        std::vector<SavedSegment> out;
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
            SavedSegment s;
            s.needle = w->getDesign()->segment(i)->getVirtualNeedle();
            if (auto* seg = dynamic_cast<PathSeg*>(w->getDesign()->segment(i))) {
                s.type = seg->getStitchClientType();
                s.paths = seg->getSimplePaths().length();
                for (const auto& p : seg->getSimplePaths()) s.vertices.push_back(p.get() ? p->numTriples() : -1);
            }
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(ChenilleOnDisplay, TwoClosedPathsAndSpaceMakeOneChenilleSegmentThatUndoTakesAway) {
    ASSERT_TRUE(layOut());
    const std::vector<SavedSegment> before = segmentsIn(work / "shapes.tvx");
    const int current = laidOut->getCurrentNeedle();
    ASSERT_TRUE(startOn(work / "shapes.tvx")) << program->standardError();
    const auto chenille = screenCentreOf(toolButton(kChenilleButton));
    ASSERT_TRUE(chenille) << "the Chenille bar shows its Chenille tool";
    const std::vector<uint32_t> opened = settled();

    const float* view = laidOut->getViewExtent();
    auto at = [&](double fx, double fy) {
        return onScreen(DPoint(view[0] + fx * (view[2] - view[0]), view[1] + fy * (view[3] - view[1])));
    };
    clickOn(*chenille);
    (void)settled();
    // Two squares in the lower right of the view, away from the shapes.
    for (double left : {0.62, 0.82}) {
        for (auto [fx, fy] : {std::pair{0.0, 0.70}, {0.12, 0.70}, {0.12, 0.85}, {0.0, 0.85}}) {
            clickOn(at(left + fx, fy));
            (void)settled();
        }
        person->type(keysym::kH);
        (void)settled();
    }
    person->type(keysym::kSpace);
    ASSERT_TRUE(changesFrom(opened)) << program->standardError();
    person->type(keysym::kEscape);
    ASSERT_TRUE(saveAs(work / "chenille.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    const bool undoneShown = shows(opened);
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::vector<SavedSegment> drawn = segmentsIn(work / "chenille.tvx");
    ASSERT_EQ(drawn.size(), before.size() + 1) << "one new segment";
    const SavedSegment& made = drawn.back();
    EXPECT_EQ(made.type, 5);
    EXPECT_EQ(made.paths, 2) << "both paths in one segment";
    EXPECT_EQ(made.vertices, (std::vector<int>{4, 4}));
    EXPECT_EQ(made.needle, current + 1);
    EXPECT_EQ(segmentsIn(work / "undone.tvx").size(), before.size()) << "Ctrl+Z takes the segment away";
    EXPECT_TRUE(undoneShown) << "and the canvas is as it was";
}

}  // namespace
