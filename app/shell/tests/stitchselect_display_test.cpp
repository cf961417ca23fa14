// A person at the test X server edits single stitches in the real program
// started on the bundled "ring.dst": M chooses Stitch Select, a stitch
// pressed and dragged twenty pixels to the right lands under the pointer,
// and Ctrl+Z gives the sample's stitches back. What the window held after
// each step is read from design files written by File > Save As and opened
// again; the stitch's place on the screen comes from the same program laid
// out in this process. Skipped without the test server.
#include "fosmere/PStcSelection.h"
#include "ivrane/ivrane.h"
#include "outlinewin/UnifiedWindow.h"
#include "stitchedit/ProgrammedPatternWrite.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/XClient.h"
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The Stitch Edit bar's Lasso Stitch Select button.
constexpr int kLassoStitchButton = 161;

class StitchSelectOnDisplay : public apptest::LaidOutWalk {
protected:
    std::vector<PStitch> stitchesIn(const fs::path& file) {
        UnifiedWindow* read = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        return read ? read->getStcDesign().getStitches() : std::vector<PStitch>{};
    }
    // The bundled ring.dst copied to the work folder and laid out here, with
    // its lone stitch (lonelyStitch, nothing else within 14 pixels): k is -1
    // without one, laidOut null when the design does not open.
    struct LoneStitch {
        UnifiedWindow* laidOut = nullptr;
        std::vector<PStitch> sample;
        double pixel = 0;
        int k = -1;
        DPoint at;
    };
    LoneStitch layOutTheRingAtALoneStitch() {
        LoneStitch lone;
        fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "ring.dst", work / "ring.dst");
        lone.laidOut = here->app.getMainFrame()->openFileWithOwnFormat((work / "ring.dst").c_str(), 0, 1);
        if (!lone.laidOut) return lone;
        measureCanvasClient(lone.laidOut->getCanvas());
        lone.sample = lone.laidOut->getStcDesign().getStitches();
        lone.pixel = lone.laidOut->getZoomScale();
        lone.k = lonelyStitch(lone.laidOut, 14 * lone.pixel);
        if (lone.k >= 0)
            lone.at = DPoint(lone.sample[static_cast<size_t>(lone.k)].x, lone.sample[static_cast<size_t>(lone.k)].y);
        return lone;
    }
    // A normal stitch between normal ones, on the canvas, with no other
    // stitch within `apart` design units: a press on it can only mean it.
    int lonelyStitch(UnifiedWindow* w, double apart, double right = 0.5) {
        const auto s = w->getStcDesign().stitches();
        const float* view = w->getViewExtent();
        const double scale = w->getZoomScale();
        const double width = (canvasArea.right - canvasArea.left) * scale;
        const double height = (canvasArea.bottom - canvasArea.top) * scale;
        for (size_t k = s.size() / 3; k + 1 < s.size(); ++k) {
            if (!s[k - 1].isNormal() || !s[k].isNormal() || !s[k + 1].isNormal() || s[k].isBegin()) continue;
            // Well inside the canvas, with room for the drag to the right.
            if (s[k].x < view[0] + width / 4 || s[k].x > view[0] + width * right) continue;
            if (s[k].y > view[1] - height / 4 || s[k].y < view[1] - 3 * height / 4) continue;
            bool alone = true;
            for (size_t i = 0; i < s.size() && alone; ++i)
                if (i != k && s[i].distance(s[k]) < apart) alone = false;
            if (alone) return static_cast<int>(k);
        }
        return -1;
    }
};

TEST_F(StitchSelectOnDisplay, AStitchDraggedTwentyPixelsLandsUnderThePointerAndUndoGivesTheSampleBack) {
    const LoneStitch lone = layOutTheRingAtALoneStitch();
    ASSERT_NE(lone.laidOut, nullptr);
    ASSERT_GE(lone.k, 0) << "the ring has a stitch that stands apart";
    UnifiedWindow* laidOut = lone.laidOut;
    const std::vector<PStitch>& sample = lone.sample;
    const double pixel = lone.pixel;
    const int k = lone.k;
    const DPoint at = lone.at;

    ASSERT_TRUE(startOn(work / "ring.dst"));
    // M: Stitch Select. The pointer starts away from the stitch.
    person->type(keysym::kM);
    const POINT from = onScreen(laidOut, at);
    person->moveTo(from.x - 40, from.y - 40);
    (void)settled();
    person->moveTo(from.x, from.y);
    (void)settled();
    person->press(from.x, from.y);
    for (int step = 1; step <= 4; ++step) person->moveTo(from.x + 5 * step, from.y);
    person->release(from.x + 20, from.y);
    (void)settled();
    ASSERT_TRUE(savedThenUndone(work / "moved.tvx", work / "undone.tvx"));

    const std::vector<PStitch> moved = stitchesIn(work / "moved.tvx");
    ASSERT_EQ(moved.size(), sample.size()) << program->standardError();
    EXPECT_NE(moved[static_cast<size_t>(k)], sample[static_cast<size_t>(k)]) << "the stitch moved";
    EXPECT_LE(std::abs(moved[static_cast<size_t>(k)].x - (at.x + 20 * pixel)), pixel) << "under the pointer";
    EXPECT_LE(std::abs(moved[static_cast<size_t>(k)].y - at.y), pixel);
    EXPECT_EQ(moved[static_cast<size_t>(k) - 1], sample[static_cast<size_t>(k) - 1]);
    EXPECT_EQ(moved[static_cast<size_t>(k) + 1], sample[static_cast<size_t>(k) + 1]);
    EXPECT_EQ(stitchesIn(work / "undone.tvx"), sample) << "Ctrl+Z gives the sample's stitches back";
}

// In the bundled "ring.dst": M chooses Stitch Select, the right button on
// a stitch makes it current and shows the stitch menu, Insert Stitch >
// After by its letters, three clicks and the right button (the profile's
// right-click mode 0 completes there): three stitches come after it in click
// order, each within a pixel of its click, and Ctrl+Z gives the sample back.
TEST_F(StitchSelectOnDisplay, ThreeStitchesInsertedAfterARightClickedStitchComeInClickOrder) {
    const LoneStitch lone = layOutTheRingAtALoneStitch();
    ASSERT_NE(lone.laidOut, nullptr);
    ASSERT_GE(lone.k, 0) << "the ring has a stitch that stands apart";
    UnifiedWindow* laidOut = lone.laidOut;
    const std::vector<PStitch>& sample = lone.sample;
    const double pixel = lone.pixel;
    const int k = lone.k;
    const DPoint at = lone.at;

    ASSERT_TRUE(startOn(work / "ring.dst"));
    person->type(keysym::kM);
    const POINT c = onScreen(laidOut, at);
    person->moveTo(c.x - 40, c.y - 40);
    (void)settled();
    person->moveTo(c.x, c.y);
    (void)settled();
    person->click(c.x, c.y, 3);
    ASSERT_TRUE(shownWindow("", 10000)) << "the stitch menu opened";
    person->type(keysym::kI);
    person->type(keysym::kA);
    (void)settled();
    const POINT clicks[] = {{c.x + 30, c.y}, {c.x + 30, c.y + 30}, {c.x, c.y + 30}};
    for (const POINT& p : clicks) {
        person->moveTo(p.x, p.y);
        person->click(p.x, p.y);
    }
    (void)settled();
    person->click(clicks[2].x, clicks[2].y, 3);
    (void)settled();
    ASSERT_TRUE(savedThenUndone(work / "inserted.tvx", work / "undone.tvx"));

    const std::vector<PStitch> inserted = stitchesIn(work / "inserted.tvx");
    ASSERT_EQ(inserted.size(), sample.size() + 3) << program->standardError();
    const DPoint offsets[] = {{30, 0}, {30, -30}, {0, -30}};  // y grows upwards in the design
    for (int i = 0; i < 3; ++i) {
        const PStitch& s = inserted[static_cast<size_t>(k + 1 + i)];
        EXPECT_LE(std::abs(s.x - (at.x + offsets[i].x * pixel)), pixel + 1) << i;
        EXPECT_LE(std::abs(s.y - (at.y + offsets[i].y * pixel)), pixel + 1) << i;
    }
    EXPECT_EQ(inserted[static_cast<size_t>(k)], sample[static_cast<size_t>(k)]);
    EXPECT_EQ(inserted[static_cast<size_t>(k) + 4], sample[static_cast<size_t>(k) + 1]);
    EXPECT_EQ(stitchesIn(work / "undone.tvx"), sample) << "Ctrl+Z gives the sample's stitches back";
}

// In the bundled "shapes.tvx": Lasso Stitch Select round the stitches near
// a lonely one, a click on it
// with Stitch Select (where the lasso hands over), and Alt+Right three
// times: every stitch inside moves three units right, one command a key,
// and three Ctrl+Z give the sample back.
TEST_F(StitchSelectOnDisplay, LassoedStitchesNudgedThreeTimesMoveThreeUnitsAndUndoGivesTheSampleBack) {
    // A machine file opens view-only: the lasso works on a design file.
    UnifiedWindow* laidOut = here->app.getMainFrame()->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const HWND lassoButton = toolButton(kLassoStitchButton);
    const auto lasso = lassoButton ? screenCentreOf(lassoButton) : std::nullopt;
    ASSERT_TRUE(lasso) << "the Stitch Edit bar shows Lasso Stitch Select";
    measureCanvasClient(laidOut->getCanvas());
    const std::vector<PStitch> sample = laidOut->getStcDesign().getStitches();
    const double pixel = laidOut->getZoomScale();
    const int k = lonelyStitch(laidOut, 8 * pixel, 0.75);
    ASSERT_GE(k, 0);
    const DPoint at(sample[static_cast<size_t>(k)].x, sample[static_cast<size_t>(k)].y);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    clickOn(*lasso);
    (void)settled();
    const POINT c = onScreen(laidOut, at);
    constexpr int half = 30;
    for (const POINT& v : {POINT{c.x - half, c.y - half}, POINT{c.x + half, c.y - half}, POINT{c.x + half, c.y + half},
                           POINT{c.x - half, c.y + half}}) {
        person->moveTo(v.x, v.y);
        person->click(v.x, v.y);
    }
    person->click(c.x - half, c.y + half, 3);
    (void)settled();
    // Stitch Select has the pointer again: a click on the lassoed stitch
    // makes it current without moving anything.
    person->moveTo(c.x, c.y);
    (void)settled();
    person->click(c.x, c.y);
    (void)settled();
    for (int i = 0; i < 3; ++i) {
        person->type(keysym::kRight, {keysym::kAlt});
        (void)settled();
    }
    ASSERT_TRUE(saveAs(work / "nudged.tvx")) << program->standardError();
    for (int i = 0; i < 3; ++i) {
        person->type(keysym::kZ, {keysym::kControl});
        (void)settled();
    }
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::vector<PStitch> nudged = stitchesIn(work / "nudged.tvx");
    ASSERT_EQ(nudged.size(), sample.size()) << program->standardError();
    int moved = 0;
    const double reach = (half + 1) * pixel;
    for (size_t i = 0; i < sample.size(); ++i) {
        if (nudged[i] == sample[i]) continue;
        ++moved;
        EXPECT_EQ(nudged[i].x, sample[i].x + 3) << i;
        EXPECT_EQ(nudged[i].y, sample[i].y) << i;
        EXPECT_LE(std::abs(sample[i].x - at.x), reach) << i << " lies inside the lasso";
        EXPECT_LE(std::abs(sample[i].y - at.y), reach) << i << " lies inside the lasso";
    }
    EXPECT_GE(moved, 1) << program->standardError();
    EXPECT_EQ(nudged[static_cast<size_t>(k)].x, sample[static_cast<size_t>(k)].x + 3) << "the clicked stitch moved";
    EXPECT_EQ(stitchesIn(work / "undone.tvx"), sample) << "three Ctrl+Z give the sample's stitches back";
}

// In "shapes.tvx": stitches lassoed round a lonely one, the right button
// on it (a selected stitch: the menu offers the group), Rotate Group, and
// the pointer turned from the right of the group's centre to above it and
// clicked: every lassoed stitch turns a quarter about the centre of their
// box, and Ctrl+Z gives the sample back.
TEST_F(StitchSelectOnDisplay, RotateGroupFromTheStitchMenuTurnsTheLassoedStitchesAQuarter) {
    UnifiedWindow* laidOut = here->app.getMainFrame()->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const HWND lassoButton = toolButton(kLassoStitchButton);
    const auto lasso = lassoButton ? screenCentreOf(lassoButton) : std::nullopt;
    ASSERT_TRUE(lasso);
    measureCanvasClient(laidOut->getCanvas());
    const std::vector<PStitch> sample = laidOut->getStcDesign().getStitches();
    const double pixel = laidOut->getZoomScale();
    const int k = lonelyStitch(laidOut, 8 * pixel, 0.75);
    ASSERT_GE(k, 0);
    const DPoint at(sample[static_cast<size_t>(k)].x, sample[static_cast<size_t>(k)].y);
    // What the lasso holds: a square whose edges no stitch lies on, so that
    // the walk does not depend on rounding.
    int half = 0;
    std::vector<size_t> inside;
    for (int tried = 30; tried >= 12 && !half; --tried) {
        bool clear = true;
        inside.clear();
        for (size_t i = 0; i < sample.size() && clear; ++i) {
            const double dx = std::abs(sample[i].x - at.x) / pixel, dy = std::abs(sample[i].y - at.y) / pixel;
            if ((std::abs(dx - tried) < 1 && dy < tried + 1) || (std::abs(dy - tried) < 1 && dx < tried + 1))
                clear = false;
            else if (dx < tried && dy < tried && !sample[i].isEndRewind())
                inside.push_back(i);
        }
        if (clear) half = tried;
    }
    ASSERT_GT(half, 0) << "a square round the stitch with no stitch on its edge";
    ASSERT_FALSE(inside.empty());
    DPoint lo(sample[inside[0]].x, sample[inside[0]].y), hi = lo;
    for (size_t i : inside) {
        lo.x = std::min<double>(lo.x, sample[i].x), lo.y = std::min<double>(lo.y, sample[i].y);
        hi.x = std::max<double>(hi.x, sample[i].x), hi.y = std::max<double>(hi.y, sample[i].y);
    }
    const DPoint centre((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    clickOn(*lasso);
    (void)settled();
    const POINT c = onScreen(laidOut, at);
    for (const POINT& v : {POINT{c.x - half, c.y - half}, POINT{c.x + half, c.y - half}, POINT{c.x + half, c.y + half},
                           POINT{c.x - half, c.y + half}}) {
        person->moveTo(v.x, v.y);
        person->click(v.x, v.y);
    }
    person->click(c.x - half, c.y + half, 3);
    (void)settled();
    person->moveTo(c.x, c.y);
    (void)settled();
    person->click(c.x, c.y, 3);
    ASSERT_TRUE(shownWindow("", 10000)) << "the stitch menu opened";
    // Resize Group, then Rotate Group: the group's first rows.
    person->type(keysym::kDown);
    person->type(keysym::kDown);
    person->type(keysym::kReturn);
    (void)settled();
    const POINT middle = onScreen(laidOut, centre);
    person->moveTo(middle.x + 100, middle.y);
    (void)settled();
    person->moveTo(middle.x + 70, middle.y - 70);
    person->moveTo(middle.x, middle.y - 100);
    (void)settled();
    person->click(middle.x, middle.y - 100);
    (void)settled();
    ASSERT_TRUE(savedThenUndone(work / "turned.tvx", work / "undone.tvx"));

    const std::vector<PStitch> turned = stitchesIn(work / "turned.tvx");
    ASSERT_EQ(turned.size(), sample.size()) << program->standardError();
    int turnedAway = 0;
    for (size_t i : inside) {
        const double r = DPoint(sample[i].x, sample[i].y).distance(centre);
        if (r > 3 && !(turned[i] == sample[i])) ++turnedAway;
        const double slack = 1 + r * 0.03;  // a degree and a half of the pointer's rounding
        EXPECT_NEAR(turned[i].x, centre.x - (sample[i].y - centre.y), slack) << i;
        EXPECT_NEAR(turned[i].y, centre.y + (sample[i].x - centre.x), slack) << i;
    }
    EXPECT_GE(turnedAway, 1) << "stitches away from the centre turned";
    EXPECT_EQ(stitchesIn(work / "undone.tvx"), sample) << "Ctrl+Z gives the sample's stitches back";
}

// In "shapes.tvx": a run of stitches lassoed, the right button on one of
// them, Save as Programmed Fill pattern, a name typed into the save dialog:
// the pattern file reads back as the motif of those stitches. The menu
// again and Escape in the dialog write nothing; the design is unchanged.
TEST_F(StitchSelectOnDisplay, LassoedStitchesSavedAsAProgrammedFillPatternReadBackAsTheirMotif) {
    UnifiedWindow* laidOut = here->app.getMainFrame()->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const HWND lassoButton = toolButton(kLassoStitchButton);
    const auto lasso = lassoButton ? screenCentreOf(lassoButton) : std::nullopt;
    ASSERT_TRUE(lasso);
    measureCanvasClient(laidOut->getCanvas());
    const std::vector<PStitch> sample = laidOut->getStcDesign().getStitches();
    const double pixel = laidOut->getZoomScale();
    const int k = lonelyStitch(laidOut, 8 * pixel, 0.75);
    ASSERT_GE(k, 0);
    const DPoint at(sample[static_cast<size_t>(k)].x, sample[static_cast<size_t>(k)].y);
    // A square round the stitch with no stitch on its edge, holding a run
    // of stitches without gaps (the saves want one).
    int half = 0;
    std::vector<size_t> inside;
    for (int tried = 30; tried >= 6 && !half; --tried) {
        bool clear = true;
        inside.clear();
        for (size_t i = 0; i < sample.size() && clear; ++i) {
            const double dx = std::abs(sample[i].x - at.x) / pixel, dy = std::abs(sample[i].y - at.y) / pixel;
            if ((std::abs(dx - tried) < 1 && dy < tried + 1) || (std::abs(dy - tried) < 1 && dx < tried + 1))
                clear = false;
            else if (dx < tried && dy < tried && !sample[i].isEndRewind())
                inside.push_back(i);
        }
        const bool run = !inside.empty() && inside.back() - inside.front() + 1 == inside.size();
        if (clear && run) half = tried;
    }
    ASSERT_GT(half, 0) << "a square round a run of stitches";
    PStcSelection chosen(laidOut->getStcDesign());
    for (size_t i : inside) chosen.add(laidOut->getStcDesign().getStitchNode(static_cast<int>(i)));
    const fs::path pattern = work / "motif.pfl";
    PProgrammedPattern expected;
    ASSERT_TRUE(stitchedit::programmedPatternFromStitches(PString(pattern.string()), &chosen, expected));

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    clickOn(*lasso);
    (void)settled();
    const POINT c = onScreen(laidOut, at);
    for (const POINT& v : {POINT{c.x - half, c.y - half}, POINT{c.x + half, c.y - half}, POINT{c.x + half, c.y + half},
                           POINT{c.x - half, c.y + half}}) {
        person->moveTo(v.x, v.y);
        person->click(v.x, v.y);
    }
    person->click(c.x - half, c.y + half, 3);
    (void)settled();
    // The group's rows, then the two saves: the eighth row.
    auto saveFromMenu = [&]() -> uint32_t {
        person->moveTo(c.x, c.y);
        (void)settled();
        person->click(c.x, c.y, 3);
        if (!shownWindow("", 10000)) return 0;
        for (int i = 0; i < 8; ++i) person->type(keysym::kDown);
        person->type(keysym::kReturn);
        const uint32_t dialog = shownWindow("Save Programmed Fill pattern", 10000);
        return dialog && person->waitForFocus(dialog, 5000) ? dialog : 0;
    };
    ASSERT_NE(saveFromMenu(), 0u) << "the save dialog opens: " << program->standardError();
    ASSERT_TRUE(person->typeText(pattern.string()));
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return fs::exists(pattern); }, 10000)) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    PProgrammedPattern back;
    ASSERT_EQ(back.read(PString(pattern.string())), 0);
    EXPECT_EQ(back, expected) << "the file holds the motif of the lassoed stitches";
    // Again, escaped: nothing more is written.
    fs::remove(pattern);
    ASSERT_NE(saveFromMenu(), 0u) << program->standardError();
    person->type(keysym::kEscape);
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << program->standardError();
    ASSERT_TRUE(saveAs(work / "after.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    EXPECT_FALSE(fs::exists(pattern)) << "Escape writes no pattern";
    EXPECT_EQ(stitchesIn(work / "after.tvx"), sample) << "the design is unchanged";
}

}  // namespace
