// A person at the test X server merges one bundled design into another in
// the real program started on "shapes.tvx": the File bar's Merge Design
// asks for the file, the bundled "ring.dst" is typed in, a rectangle of its
// size follows the pointer and a click places it there. What the window
// holds is read back from File > Save As: every stitch of the ring, centred
// on the click; Ctrl+Z gives the sample's stitches and canvas back. Skipped
// without the test server.
#include "firrow/PDiskFileFormat.h"
#include "firrow/StitchFile.h"
#include "firrow/StitchOptions.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The File bar's Merge Design button.
constexpr int kMergeWalkButton = 103;

class MergeOnDisplay : public apptest::LaidOutWalk {
protected:
    std::vector<PStitch> stitchesIn(const fs::path& file) {
        UnifiedWindow* read = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        return read ? read->getStcDesign().getStitches() : std::vector<PStitch>{};
    }
    // The path typed into the dialog that has the keyboard, then Return;
    // true once the main window has the keyboard again.
    bool chooseInDialog(const fs::path& file) {
        uint32_t dialog = 0;
        if (!XClient::waitFor(
                [&] {
                    dialog = person->focusedWindow();
                    return dialog && dialog != main;
                },
                10000) ||
            !person->caughtUp(dialog, 5000))
            return false;
        if (!person->typeText(file.string())) return false;
        person->type(keysym::kReturn);
        return person->waitForFocus(main, 10000);
    }
};

TEST_F(MergeOnDisplay, ARingMergedWithTheFileBarLandsCentredOnTheClickAndUndoTakesItOut) {
    fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "ring.dst", work / "ring.dst");
    UnifiedWindow* laidOut = here->app.getMainFrame()->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const HWND mergeButton = toolButton(kMergeWalkButton);
    const auto merge = mergeButton ? screenCentreOf(mergeButton) : std::nullopt;
    ASSERT_TRUE(merge) << "the File bar shows Merge Design";
    measureCanvasClient(laidOut->getCanvas());
    const std::vector<PStitch> sample = laidOut->getStcDesign().getStitches();
    const double pixel = laidOut->getZoomScale();
    // Stitch units per design unit.
    const double k = 1.0 / laidOut->getUnifiedDesign()->getStitchFactor();

    // The ring's stitches as its file gives them, in stitch units.
    PStitchFileData ring;
    ASSERT_EQ(PStitchFile::read(PString((work / "ring.dst").string()), PDFF_DST, ring, StitchOptions()),
              PStitchFile::Ok);
    std::set<std::pair<int, int>> ringPoints;
    int lo[2] = {INT_MAX, INT_MAX}, hi[2] = {INT_MIN, INT_MIN};
    for (const PStitch& s : ring.stitches) {
        lo[0] = std::min<int>(lo[0], s.x), hi[0] = std::max<int>(hi[0], s.x);
        lo[1] = std::min<int>(lo[1], s.y), hi[1] = std::max<int>(hi[1], s.y);
        if (s.isNormal()) ringPoints.emplace(s.x, s.y);
    }
    ASSERT_GT(ringPoints.size(), 10u);

    // The click: the middle of the canvas.
    const float* view = laidOut->getViewExtent();
    const double width = (canvasArea.right - canvasArea.left) * pixel;
    const double height = (canvasArea.bottom - canvasArea.top) * pixel;
    const DPoint at(view[0] + width / 2, view[1] - height / 2);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> before = settled();
    clickOn(*merge);
    ASSERT_TRUE(chooseInDialog(work / "ring.dst")) << program->standardError();
    const POINT p = onScreen(laidOut, at);
    person->moveTo(p.x - 30, p.y - 30);
    (void)settled();
    person->moveTo(p.x, p.y);
    (void)settled();
    person->click(p.x, p.y);
    (void)settled();
    ASSERT_TRUE(saveAs(work / "merged.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    const bool canvasBack = shows(before);
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::vector<PStitch> merged = stitchesIn(work / "merged.tvx");
    ASSERT_GT(merged.size(), sample.size()) << program->standardError();
    std::set<std::pair<int, int>> mergedPoints;
    for (const PStitch& s : merged)
        if (s.isNormal()) mergedPoints.emplace(s.x, s.y);
    // Every stitch of the ring is there, moved by one offset: the one that
    // takes its first stitch onto a merged one and all the others too.
    const std::pair<int, int> first = *ringPoints.begin();
    std::vector<std::pair<int, int>> offsets;
    for (const auto& m : mergedPoints) {
        const int ox = m.first - first.first, oy = m.second - first.second;
        if (std::all_of(ringPoints.begin(), ringPoints.end(), [&](const std::pair<int, int>& q) {
                return mergedPoints.count({q.first + ox, q.second + oy}) != 0;
            }))
            offsets.emplace_back(ox, oy);
    }
    ASSERT_FALSE(offsets.empty()) << "every stitch of the ring is in the saved design";
    // The ring's box centred on the click, within the few pixels the click
    // and the file's begin and end stitches can make.
    const double cx = at.x * k - (lo[0] + hi[0]) / 2.0, cy = at.y * k - (lo[1] + hi[1]) / 2.0;
    const double tolerance = 4 * pixel * k + 1;
    EXPECT_TRUE(std::any_of(offsets.begin(), offsets.end(),
                            [&](const std::pair<int, int>& o) {
                                return std::abs(o.first - cx) <= tolerance && std::abs(o.second - cy) <= tolerance;
                            }))
        << "centred on the click: offset " << offsets[0].first << ", " << offsets[0].second << " for " << cx << ", "
        << cy;
    EXPECT_EQ(stitchesIn(work / "undone.tvx"), sample) << "Ctrl+Z takes the merged ring out";
    EXPECT_TRUE(canvasBack) << "the canvas shows the sample as it did";
}

}  // namespace
