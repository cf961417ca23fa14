// A person at the test X server lays sequins by hand in the real program
// started on the bundled "shapes.tvx": the Sequin bar's Freeplace Sequin
// tool draws a path of two clicks, a right click finishes it, Alt+3 picks
// "Sequin 1-2", two clicks on the path place two stacked sequins and Space
// makes the segment. Edit Sequins then drags the first sequin along the
// path. File > Save As writes the sequin segment, read back with both
// sequins of kind 1-2, their counts and the dragged one where it was let
// go; Ctrl+Z puts it back, saved and read back again.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "SelectionWalk.h"
#include "fosmere/GenericSegment.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include "testing/platform/Keysyms.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int kSequinPathButton = 327, kFreeplaceSequinButton = 328, kEditSequinsButton = 330;
constexpr uint32_t kSequinWalkThree = 0x33;

struct SavedSequins {
    int segments = 0;
    int stitchType = -1;
    std::vector<int> kinds;
    std::vector<DPoint> centres, laidCentres;
    int drops = 0;
    double count1 = -1, count2 = -1;
};

class SequinToolsOnDisplay : public apptest::SelectionWalk {
protected:
    SavedSequins sequinsIn(const std::filesystem::path& file) {
        SavedSequins out;
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        if (!w) return out;
        out.segments = w->getDesign()->numSegs();
        auto* seg = dynamic_cast<PathSeg*>(w->getDesign()->segment(out.segments - 1));
        if (!seg || seg->getStitchClients().isEmpty()) return out;
        out.stitchType = seg->getStitchClientType();
        auto* client = dynamic_cast<GenericStitchClient*>(seg->getStitchClients()[0].get());
        std::unique_ptr<StitchClientPath> path = seg->getStitchClientPath();
        if (!client || !path) return out;
        for (const SequinPoint& s : client->getManualSequinPoints()) {
            DPoint p;
            if (path->locatePosition(s.point.getPos(), p) != 0) continue;
            out.kinds.push_back(s.kind);
            out.centres.push_back(p);
        }
        for (const SequinPoint& s : client->getSequinPoints()) {
            DPoint p;
            if (path->locatePosition(s.point.getPos(), p) == 0) out.laidCentres.push_back(p);
        }
        for (const PStitch& s : seg->getStitches()) out.drops += s.flags == PSF_DropSequin ? 1 : 0;
        auto number = [&](const PLabel& label) {
            const PSetting* s = client->getSetting(label);
            const auto* v = s ? std::get_if<double>(&s->getValue()) : nullptr;
            return v ? *v : -1.0;
        };
        out.count1 = number(gSequinNumber);
        out.count2 = number(gSequin2Number);
        return out;
    }
    bool pressButton(int id) {
        const HWND b = toolButton(id);
        const auto centre = b ? screenCentreOf(b) : std::nullopt;
        if (!centre) return false;
        clickOn(*centre);
        (void)settled();
        return true;
    }
    // The walk's start: the shipped shapes.tvx laid out here and opened in
    // the program; `shipped` is its number of segments.
    ::testing::AssertionResult openShapes(int& shipped) {
        if (!layOut()) return ::testing::AssertionFailure() << "the sample did not lay out";
        shipped = sequinsIn(work / "shapes.tvx").segments;
        if (!startOn(work / "shapes.tvx")) return ::testing::AssertionFailure() << program->standardError();
        return ::testing::AssertionSuccess();
    }
    // The design point at the fractions of the laid-out view's width and height.
    DPoint at(double fx, double fy) const {
        const float* view = laidOut->getViewExtent();
        return DPoint(view[0] + fx * (view[2] - view[0]), view[1] + fy * (view[3] - view[1]));
    }
    void clickAt(const DPoint& p, int button = 1) {
        clickOn(onScreen(p), button);
        (void)settled();
    }
};

TEST_F(SequinToolsOnDisplay, FreeplaceSequinsAreLaidByHandDraggedWithEditSequinsAndTheDragUndone) {
    int shipped = 0;
    ASSERT_TRUE(openShapes(shipped));
    const double pixel = laidOut->getZoomScale();
    const std::vector<uint32_t> opened = settled();

    // The path along empty canvas, finished by a right click.
    ASSERT_TRUE(pressButton(kFreeplaceSequinButton)) << "no bar shows Freeplace Sequin";
    const DPoint start = at(0.55, 0.70), end = at(0.92, 0.70);
    clickAt(start);
    clickAt(end);
    clickAt(end, 3);
    person->type(kSequinWalkThree, {keysym::kAlt});
    (void)settled();
    const DPoint first = at(0.62, 0.70), second = at(0.82, 0.70);
    clickAt(first);
    EXPECT_TRUE(statusSays("3:Sequin 1-2")) << "Alt+3 names the sequin placed";
    clickAt(second);
    person->type(keysym::kSpace);
    ASSERT_TRUE(changesFrom(opened)) << program->standardError();
    (void)settled();

    // Edit Sequins: the first sequin dragged along the path.
    ASSERT_TRUE(pressButton(kEditSequinsButton)) << "no bar shows Edit Sequins";
    const DPoint dropped = at(0.70, 0.70);
    drag(first, dropped);
    ASSERT_TRUE(saveAs(work / "sequins.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const double tol = 2 * pixel;
    const SavedSequins laid = sequinsIn(work / "sequins.tvx");
    ASSERT_EQ(laid.segments, shipped + 1) << "one sequin segment";
    EXPECT_EQ(laid.stitchType, 22);
    ASSERT_EQ(laid.kinds.size(), 2u);
    EXPECT_EQ(laid.kinds, (std::vector<int>{2, 2})) << "both Sequin 1-2";
    EXPECT_EQ(laid.count1, 2) << "a stacked sequin counts for both";
    EXPECT_EQ(laid.count2, 2);
    EXPECT_NEAR(laid.centres[0].x, dropped.x, tol) << "the dragged sequin where it was let go";
    EXPECT_NEAR(laid.centres[0].y, dropped.y, tol);
    EXPECT_NEAR(laid.centres[1].x, second.x, tol) << "the other stays";
    const SavedSequins undone = sequinsIn(work / "undone.tvx");
    ASSERT_EQ(undone.segments, shipped + 1) << "Ctrl+Z takes back only the drag";
    ASSERT_EQ(undone.centres.size(), 2u);
    EXPECT_NEAR(undone.centres[0].x, first.x, tol) << "the sequin back where it was placed";
    EXPECT_NEAR(undone.centres[1].x, second.x, tol);
}

TEST_F(SequinToolsOnDisplay, ASequinPathLaysItsSequinsAlongThePathAndSewsThemSavedAndUndone) {
    int shipped = 0;
    ASSERT_TRUE(openShapes(shipped));
    const double pixel = laidOut->getZoomScale();
    const std::vector<uint32_t> opened = settled();

    // Two clicks along empty canvas, Space makes the segment.
    ASSERT_TRUE(pressButton(kSequinPathButton)) << "no bar shows Sequin";
    const DPoint start = at(0.55, 0.70), end = at(0.92, 0.70);
    clickAt(start);
    clickAt(end);
    person->type(keysym::kSpace);
    ASSERT_TRUE(changesFrom(opened)) << program->standardError();
    (void)settled();
    // Generate All sews it.
    person->type(keysym::kG, {keysym::kShift});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "path.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const double tol = 2 * pixel;
    const SavedSequins laid = sequinsIn(work / "path.tvx");
    ASSERT_EQ(laid.segments, shipped + 1) << "one sequin segment";
    EXPECT_EQ(laid.stitchType, 22);
    EXPECT_TRUE(laid.centres.empty()) << "none placed by hand";
    // Spread evenly from one end of the path to the other.
    ASSERT_GE(laid.laidCentres.size(), 3u) << "a sequin path lays its sequins";
    EXPECT_NEAR(laid.laidCentres.front().x, start.x, tol);
    EXPECT_NEAR(laid.laidCentres.back().x, end.x, tol);
    const double step = laid.laidCentres[1].x - laid.laidCentres[0].x;
    for (size_t i = 0; i < laid.laidCentres.size(); ++i) {
        EXPECT_NEAR(laid.laidCentres[i].y, start.y, tol) << i;
        EXPECT_NEAR(laid.laidCentres[i].x, start.x + double(i) * step, tol) << i;
    }
    EXPECT_EQ(laid.count1, double(laid.laidCentres.size())) << "the count the tool wrote";
    EXPECT_EQ(laid.drops, int(laid.laidCentres.size())) << "one drop stitch a sequin";
    EXPECT_EQ(sequinsIn(work / "undone.tvx").segments, shipped) << "Ctrl+Z takes the segment back";
}

}  // namespace
