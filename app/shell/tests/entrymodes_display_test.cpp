// A person at the test X server draws with the Path Artwork bar's Pen Tool
// in the real program started on the bundled "shapes.tvx", in each entry
// mode the keys choose: A for arcs (three clicks, then two that go on from
// the last point), R for a circle of three clicks, F for a freehand stroke
// and U for the self-smoothing curve of plain and Ctrl clicks. Each outline
// is finished with Space, saved with File > Save As and read back: its
// vertices and curves lie where the clicks put them, and Ctrl+Z takes the
// outline away again; the arc walk also tries a mode switch half way through
// an arc, which a box refuses. Two more walks press Esc and close the design
// window in the middle of an entry. Skipped without the test server, and when another
// test ran before it in its process.
#include "SelectionWalk.h"
#include "fosmere/GenericSegment.h"
#include "testing/platform/Keysyms.h"
#include "wendle/wendle.h"
#include <chrono>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

constexpr int kEntryModesPenButton = 339;

struct EnteredOutline {
    int stitchType = -1;
    int closed = 0;
    std::vector<SimplePathVertexTriple> triples;
};

// The point of a cubic curve at t.
DPoint entryModesBezierAt(const DPoint& a, const DPoint& b, const DPoint& c, const DPoint& d, double t) {
    const double s = 1 - t;
    return DPoint(s * s * s * a.x + 3 * s * s * t * b.x + 3 * s * t * t * c.x + t * t * t * d.x,
                  s * s * s * a.y + 3 * s * s * t * b.y + 3 * s * t * t * c.y + t * t * t * d.y);
}

// Points along the outline's curves from vertex `from` to vertex `to`
// (indices of triples; the closing curve when `to` wraps to 0).
std::vector<DPoint> entryModesCurvePoints(const EnteredOutline& o, size_t from, size_t to) {
    std::vector<DPoint> out;
    const size_t n = o.triples.size();
    for (size_t i = from; i < to && n > 0; ++i) {
        const SimplePathVertexTriple &p = o.triples[i % n], &q = o.triples[(i + 1) % n];
        for (int k = 0; k <= 20; ++k) out.push_back(entryModesBezierAt(p.vertex, p.out, q.in, q.vertex, k / 20.0));
    }
    return out;
}

double entryModesDistance(const DPoint& a, const DPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The centre of the circle through three points; false when they lie on a
// line.
bool entryModesCentre(const DPoint& a, const DPoint& b, const DPoint& c, DPoint& centre) {
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) < 1e-12) return false;
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    centre = DPoint((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                    (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d);
    return true;
}

// How far the points stray from the circle at most.
double entryModesOffCircle(const std::vector<DPoint>& points, const DPoint& centre, double radius) {
    double worst = 0;
    for (const DPoint& p : points) worst = std::max(worst, std::fabs(entryModesDistance(p, centre) - radius));
    return worst;
}

// How near the points come to the point.
double entryModesNearest(const std::vector<DPoint>& points, const DPoint& to) {
    double best = 1e300;
    for (const DPoint& p : points) best = std::min(best, entryModesDistance(p, to));
    return best;
}

class EntryModesOnDisplay : public apptest::SelectionWalk {
protected:
    std::vector<EnteredOutline> outlinesIn(const std::filesystem::path& file) {
        std::vector<EnteredOutline> out;
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
            EnteredOutline o;
            auto* seg = dynamic_cast<PathSeg*>(w->getDesign()->segment(i));
            if (seg && !seg->getSimplePaths().isEmpty() && seg->getSimplePaths()[0]) {
                o.stitchType = seg->getStitchClientType();
                o.closed = seg->getSimplePaths()[0]->isClosedSimplePath();
                o.triples = seg->getSimplePaths()[0]->getTripleList();
            }
            out.push_back(o);
        }
        return out;
    }
    // The design as shipped, the program started on it and the Pen Tool
    // chosen, the pointer resting on the canvas.
    ::testing::AssertionResult penOnShapes() {
        if (!layOut()) return ::testing::AssertionFailure() << "shapes.tvx did not lay out";
        shipped = outlinesIn(work / "shapes.tvx");
        if (auto started = startOn(work / "shapes.tvx"); !started) return started;
        const HWND penButton = toolButton(kEntryModesPenButton);
        const auto pen = penButton ? screenCentreOf(penButton) : std::nullopt;
        if (!pen) return ::testing::AssertionFailure() << "the Path Artwork bar shows no Pen Tool";
        opened = settled();
        clickOn(*pen);
        (void)settled();
        const POINT rest = onScreen(at(0.80, 0.80));
        person->moveTo(rest.x, rest.y);
        (void)settled();
        return ::testing::AssertionSuccess();
    }
    // A point of the view, in fractions of its width and height from its
    // top-left corner.
    DPoint at(double fx, double fy) const {
        const float* view = laidOut->getViewExtent();
        return DPoint(view[0] + fx * (view[2] - view[0]), view[1] + fy * (view[3] - view[1]));
    }
    // The design point the program reads where a click at the point lands.
    DPoint clicked(const DPoint& p) const {
        const float* view = laidOut->getViewExtent();
        const double scale = laidOut->getZoomScale();
        const POINT c = onCanvas(p);
        return DPoint(view[0] + c.x * scale, view[1] - c.y * scale);
    }
    void clickAndSettle(const DPoint& p, const std::vector<uint32_t>& modifiers = {}) {
        const POINT s = onScreen(p);
        person->moveTo(s.x, s.y);
        person->click(s.x, s.y, 1, modifiers);
        (void)settled();
    }
    // The message boxes the program showed, as "caption: text".
    std::vector<std::string> boxesShown() const {
        std::vector<std::string> out;
        std::ifstream in(calls);
        for (std::string line; std::getline(in, line);) {
            const size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
            if (c != std::string::npos && line.compare(a + 1, c - a - 1, "win32\tmessageBoxShown") == 0)
                out.push_back(line.substr(c + 1));
        }
        return out;
    }
    // Whether a box saying the text shows and takes the keyboard; Return
    // answers it and the main window has the keyboard back.
    ::testing::AssertionResult boxSaysThenReturn(const std::string& text) {
        const bool said = XClient::waitFor(
            [&] {
                for (const std::string& b : boxesShown())
                    if (b.size() >= text.size() && b.compare(b.size() - text.size(), text.size(), text) == 0)
                        return true;
                return false;
            },
            5000);
        if (!said) return ::testing::AssertionFailure() << "no box said \"" << text << "\"";
        if (!XClient::waitFor([&] { return person->focusedWindow() && person->focusedWindow() != main; }, 5000))
            return ::testing::AssertionFailure() << "the box never had the keyboard";
        person->type(keysym::kReturn);
        if (!person->waitForFocus(main, 5000)) return ::testing::AssertionFailure() << "the box stayed";
        return ::testing::AssertionSuccess();
    }
    // The outline drawn: Space finishes it, Esc ends the selection, and the
    // design is saved as `drawn`; then Ctrl+Z and it is saved as `undone`.
    // The saved new outline; its absence fails the walk.
    std::optional<EnteredOutline> finishedSavedAndUndone() {
        person->type(keysym::kSpace);
        EXPECT_TRUE(changesFrom(opened)) << program->standardError();
        person->type(keysym::kEscape);
        EXPECT_TRUE(saveAs(work / "drawn.tvx")) << program->standardError();
        person->type(keysym::kZ, {keysym::kControl});
        undoneShown = shows(opened);
        EXPECT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
        person->close(main);
        if (program->wait(10000) != 0) person->type(keysym::kEscape);

        const std::vector<EnteredOutline> drawn = outlinesIn(work / "drawn.tvx");
        EXPECT_EQ(drawn.size(), shipped.size() + 1) << "one new outline";
        EXPECT_EQ(outlinesIn(work / "undone.tvx").size(), shipped.size()) << "Ctrl+Z takes it away";
        EXPECT_TRUE(undoneShown) << "and the canvas is as it was";
        if (drawn.size() != shipped.size() + 1) return std::nullopt;
        EXPECT_EQ(drawn.back().stitchType, 9) << "an artwork outline";
        return drawn.back();
    }

    std::vector<EnteredOutline> shipped;
    std::vector<uint32_t> opened;
    bool undoneShown = false;
};

// A: three clicks make an arc through them; a mode switch in the middle is
// refused with a box that says how many points are still wanted. Two more
// clicks make a second arc on from the first one's end, where the two meet
// in a cusp.
TEST_F(EntryModesOnDisplay, ArcsOfThreeAndTwoClicksMeetInACuspAndUndoTakesThemAway) {
    ASSERT_TRUE(penOnShapes()) << program->standardError();
    const double pixel = laidOut->getZoomScale();
    const DPoint p0 = at(0.55, 0.85), p1 = at(0.65, 0.70), p2 = at(0.75, 0.85), q1 = at(0.85, 0.95),
                 q2 = at(0.92, 0.80);
    person->type(keysym::kA);
    (void)settled();
    clickAndSettle(p0);
    person->type(keysym::kB);
    ASSERT_TRUE(boxSaysThenReturn("Enter two more points to finish the arc")) << program->standardError();
    clickAndSettle(p1);
    person->type(keysym::kB);
    ASSERT_TRUE(boxSaysThenReturn("Enter one more point to finish the arc")) << program->standardError();
    clickAndSettle(p2);
    clickAndSettle(q1);
    clickAndSettle(q2);
    const auto made = finishedSavedAndUndone();
    ASSERT_TRUE(made);
    const EnteredOutline& o = *made;
    EXPECT_EQ(o.closed, 0);
    ASSERT_GE(o.triples.size(), 3u);
    EXPECT_LT(entryModesDistance(o.triples.front().vertex, clicked(p0)), 1.5 * pixel);
    EXPECT_LT(entryModesDistance(o.triples.back().vertex, clicked(q2)), 1.5 * pixel);
    // The joint: the vertex at the third click, a cusp.
    size_t joint = 0;
    for (size_t i = 1; i + 1 < o.triples.size(); ++i)
        if (entryModesDistance(o.triples[i].vertex, clicked(p2)) < 1.5 * pixel) joint = i;
    ASSERT_GT(joint, 0u) << "a vertex where the first arc ends";
    EXPECT_EQ(o.triples[joint].mode, 1) << "the arcs meet in a cusp";
    // Each arc runs on the circle through its three points and passes its
    // middle one.
    DPoint c1, c2;
    ASSERT_TRUE(entryModesCentre(o.triples.front().vertex, clicked(p1), o.triples[joint].vertex, c1));
    ASSERT_TRUE(entryModesCentre(o.triples[joint].vertex, clicked(q1), o.triples.back().vertex, c2));
    const auto first = entryModesCurvePoints(o, 0, joint),
               second = entryModesCurvePoints(o, joint, o.triples.size() - 1);
    EXPECT_LT(entryModesOffCircle(first, c1, entryModesDistance(c1, o.triples.front().vertex)), 2 * pixel);
    EXPECT_LT(entryModesOffCircle(second, c2, entryModesDistance(c2, o.triples.back().vertex)), 2 * pixel);
    EXPECT_LT(entryModesNearest(first, clicked(p1)), 2 * pixel);
    EXPECT_LT(entryModesNearest(second, clicked(q1)), 2 * pixel);
}

// R: three clicks make a closed circle through them, here in the order that
// the program puts right first (the second and third click lie farthest
// apart).
TEST_F(EntryModesOnDisplay, ACircleOfThreeClicksClosesThroughThemAndUndoTakesItAway) {
    ASSERT_TRUE(penOnShapes()) << program->standardError();
    const double pixel = laidOut->getZoomScale();
    const DPoint a = at(0.75, 0.65), b = at(0.62, 0.85), c = at(0.88, 0.85);
    person->type(keysym::kR);
    (void)settled();
    for (const DPoint& p : {a, b, c}) clickAndSettle(p);
    const auto made = finishedSavedAndUndone();
    ASSERT_TRUE(made);
    const EnteredOutline& o = *made;
    EXPECT_EQ(o.closed, 1);
    ASSERT_GE(o.triples.size(), 3u);
    DPoint centre;
    ASSERT_TRUE(entryModesCentre(clicked(a), clicked(b), clicked(c), centre));
    const double radius = entryModesDistance(centre, clicked(a));
    const auto round = entryModesCurvePoints(o, 0, o.triples.size());
    EXPECT_LT(entryModesOffCircle(round, centre, radius), 2 * pixel);
    for (const DPoint& p : {a, b, c}) EXPECT_LT(entryModesNearest(round, clicked(p)), 2 * pixel);
}

// F: a stroke dragged along a quarter circle becomes a few smooth curves
// that follow it.
TEST_F(EntryModesOnDisplay, AFreehandStrokeIsFittedAlongThePointerAndUndoTakesItAway) {
    ASSERT_TRUE(penOnShapes()) << program->standardError();
    const double pixel = laidOut->getZoomScale();
    const DPoint centre = at(0.60, 0.95);
    const double radius = 0.25 * (laidOut->getViewExtent()[2] - laidOut->getViewExtent()[0]);
    person->type(keysym::kF);
    (void)settled();
    constexpr int kSteps = 40;
    std::vector<POINT> stroke;
    for (int i = 0; i <= kSteps; ++i) {
        const double angle = M_PI / 2 * i / kSteps;
        stroke.push_back(onScreen(DPoint(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle))));
    }
    person->moveTo(stroke.front().x, stroke.front().y);
    person->press(stroke.front().x, stroke.front().y);
    for (const POINT& s : stroke) person->moveTo(s.x, s.y);
    person->release(stroke.back().x, stroke.back().y);
    (void)settled();
    const auto made = finishedSavedAndUndone();
    ASSERT_TRUE(made);
    const EnteredOutline& o = *made;
    EXPECT_EQ(o.closed, 0);
    ASSERT_GE(o.triples.size(), 2u);
    EXPECT_LT(o.triples.size(), stroke.size()) << "the samples fitted, not kept";
    const auto along = entryModesCurvePoints(o, 0, o.triples.size() - 1);
    EXPECT_LT(entryModesOffCircle(along, centre, radius), 3 * pixel);
    EXPECT_LT(entryModesDistance(o.triples.front().vertex, centre + DPoint(radius, 0)), 3 * pixel);
    EXPECT_LT(entryModesDistance(o.triples.back().vertex, centre + DPoint(0, radius)), 3 * pixel);
    for (const SimplePathVertexTriple& t : o.triples) EXPECT_EQ(t.mode, 0) << "smooth throughout";
}

// U: plain clicks make corners without handles, a Ctrl click a smooth
// vertex whose handles lie along the bisector of its two chords; a click on
// the last point adds nothing; H closes the outline.
TEST_F(EntryModesOnDisplay, EnhancedCurveClicksMakeCornersAndASmoothVertexAndUndoTakesItAway) {
    ASSERT_TRUE(penOnShapes()) << program->standardError();
    const double pixel = laidOut->getZoomScale();
    const DPoint a = at(0.60, 0.90), b = at(0.60, 0.70), c = at(0.75, 0.60), d = at(0.90, 0.70), e = at(0.90, 0.90);
    person->type(keysym::kU);
    (void)settled();
    clickAndSettle(a);
    clickAndSettle(b);
    clickAndSettle(c, {keysym::kControl});
    clickAndSettle(d);
    // Slower than a double click: a second click on the point just entered.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    clickAndSettle(d);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    clickAndSettle(e);
    person->type(keysym::kH);
    (void)settled();
    const auto made = finishedSavedAndUndone();
    ASSERT_TRUE(made);
    const EnteredOutline& o = *made;
    EXPECT_EQ(o.closed, 1);
    ASSERT_EQ(o.triples.size(), 5u) << "one vertex a click, the repeated click none";
    const DPoint want[] = {clicked(a), clicked(b), clicked(c), clicked(d), clicked(e)};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(entryModesDistance(o.triples[i].vertex, want[i]), 1.5 * pixel);
        if (i == 2) continue;
        EXPECT_EQ(o.triples[i].mode, 1) << "a plain click: a corner";
    }
    const SimplePathVertexTriple& smooth = o.triples[2];
    EXPECT_EQ(smooth.mode, 0) << "the Ctrl click: smooth";
    // Along the bisector of the chords to B and to D, on either side.
    const DPoint v = smooth.vertex, toB = o.triples[1].vertex - v, toD = o.triples[3].vertex - v;
    const double lb = std::hypot(toB.x, toB.y), ld = std::hypot(toD.x, toD.y);
    const DPoint back(toB.x / lb - toD.x / ld, toB.y / lb - toD.y / ld);  // towards B, away from D
    const DPoint in = smooth.in - v, out = smooth.out - v;
    ASSERT_GT(std::hypot(in.x, in.y), pixel) << "the smooth vertex has handles";
    ASSERT_GT(std::hypot(out.x, out.y), pixel);
    EXPECT_NEAR((in.x * back.y - in.y * back.x) / std::hypot(in.x, in.y) / std::hypot(back.x, back.y), 0, 1e-6);
    EXPECT_NEAR((out.x * back.y - out.y * back.x) / std::hypot(out.x, out.y) / std::hypot(back.x, back.y), 0, 1e-6);
    EXPECT_GT(in.x * back.x + in.y * back.y, 0) << "the in-handle towards B";
    EXPECT_LT(out.x * back.x + out.y * back.y, 0) << "the out-handle towards D";
    // The corners before and after keep their handles on their vertices
    // where they meet a straight side.
    EXPECT_LT(entryModesDistance(o.triples[0].out, o.triples[0].vertex), 1e-6);
    EXPECT_LT(entryModesDistance(o.triples[4].in, o.triples[4].vertex), 1e-6);
}

// Esc in the middle of an entry ends it, keeping what was clicked: the
// three points so far become an outline of their own, and the next clicks
// start another one, which Ctrl+Z then takes away alone.
TEST_F(EntryModesOnDisplay, EscInTheMiddleOfAnEntryKeepsItAsAnOutlineAndTheNextClicksStartAnother) {
    ASSERT_TRUE(penOnShapes()) << program->standardError();
    const double pixel = laidOut->getZoomScale();
    const DPoint first[] = {at(0.60, 0.90), at(0.70, 0.70), at(0.80, 0.90)};
    const DPoint second[] = {at(0.65, 0.60), at(0.85, 0.60)};
    person->type(keysym::kU);
    (void)settled();
    for (const DPoint& p : first) clickAndSettle(p);
    person->type(keysym::kEscape);
    (void)settled();
    for (const DPoint& p : second) clickAndSettle(p);
    person->type(keysym::kSpace);
    ASSERT_TRUE(changesFrom(opened)) << program->standardError();
    person->type(keysym::kEscape);
    ASSERT_TRUE(saveAs(work / "drawn.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const auto drawn = outlinesIn(work / "drawn.tvx");
    ASSERT_EQ(drawn.size(), shipped.size() + 2) << "the entry Esc ended, and the one after it";
    const EnteredOutline &ended = drawn[shipped.size()], &next = drawn[shipped.size() + 1];
    ASSERT_EQ(ended.triples.size(), 3u);
    ASSERT_EQ(next.triples.size(), 2u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_LT(entryModesDistance(ended.triples[i].vertex, clicked(first[i])), 1.5 * pixel);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_LT(entryModesDistance(next.triples[i].vertex, clicked(second[i])), 1.5 * pixel);
    EXPECT_EQ(ended.stitchType, 9);
    EXPECT_EQ(next.stitchType, 9);
    const auto undone = outlinesIn(work / "undone.tvx");
    ASSERT_EQ(undone.size(), shipped.size() + 1) << "Ctrl+Z takes the last outline only";
    EXPECT_EQ(undone.back().triples.size(), 3u);
}

// A design window closed in the middle of an entry: File > Close asks
// whether to save the changed design, and Cancel keeps the window with its
// entry, which Space then finishes. Closed with No, the window goes, and
// its entry with it: a path closed with H and waiting for Space, and one
// half entered. The same design opened again takes a new outline of
// exactly its own clicks, and the program then ends cleanly in the middle
// of yet another entry.
TEST_F(EntryModesOnDisplay, ClosingTheWindowInTheMiddleOfAnEntryAsksKeepsOnCancelAndEndsTheEntryOnNo) {
    ASSERT_TRUE(penOnShapes()) << program->standardError();
    const auto pen = screenCentreOf(toolButton(kEntryModesPenButton));
    ASSERT_TRUE(pen);
    // The Pen Tool chosen again (a finished outline hands over to the
    // select tool), in Bezier mode.
    auto choosePen = [&] {
        clickOn(*pen);
        (void)settled();
        const POINT rest = onScreen(at(0.80, 0.80));
        person->moveTo(rest.x, rest.y);
        (void)settled();
        person->type(keysym::kB);
        (void)settled();
    };
    // File > Close; true once the save prompt shows with the keyboard.
    auto closeDesignWindow = [&] {
        const size_t boxes = boxesShown().size();
        person->type(keysym::kF, {keysym::kAlt});
        if (!shownWindow("", 10000)) return false;
        person->type(keysym::kC);
        return XClient::waitFor([&] { return boxesShown().size() > boxes; }, 5000) &&
               XClient::waitFor([&] { return person->focusedWindow() && person->focusedWindow() != main; }, 5000) &&
               person->caughtUp(main, 5000);
    };
    auto outline = [&](std::initializer_list<DPoint> points) {
        choosePen();
        for (const DPoint& p : points) clickAndSettle(p);
        person->type(keysym::kSpace);
        (void)settled();
    };
    // An outline of three clicks, finished: the design has changed.
    outline({at(0.60, 0.70), at(0.70, 0.60), at(0.80, 0.70)});
    ASSERT_TRUE(changesFrom(opened)) << program->standardError();
    // Two clicks of the next one, then File > Close and Cancel.
    choosePen();
    for (const DPoint& p : {at(0.60, 0.90), at(0.90, 0.90)}) clickAndSettle(p);
    const std::vector<uint32_t> entering = settled();
    ASSERT_TRUE(closeDesignWindow()) << "the save prompt: " << program->standardError();
    person->type(keysym::kEscape);
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << program->standardError();
    EXPECT_TRUE(shows(entering)) << "Cancel keeps the window as it was";
    person->type(keysym::kSpace);
    (void)settled();
    person->type(keysym::kEscape);
    ASSERT_TRUE(saveAs(work / "kept.tvx")) << program->standardError();

    // A third outline, then a closed path waiting for Space and one half
    // entered; File > Close and No.
    outline({at(0.60, 0.80), at(0.90, 0.80)});
    choosePen();
    for (const DPoint& p : {at(0.55, 0.55), at(0.65, 0.55), at(0.65, 0.65), at(0.55, 0.65)}) clickAndSettle(p);
    person->type(keysym::kH);
    (void)settled();
    for (const DPoint& p : {at(0.65, 0.95), at(0.85, 0.95)}) clickAndSettle(p);
    const std::vector<uint32_t> closing = settled();
    ASSERT_TRUE(closeDesignWindow()) << "the save prompt again: " << program->standardError();
    // No: the button after Yes.
    const uint32_t prompt = person->focusedWindow();
    person->type(keysym::kTab);
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return person->focusedWindow() != prompt; }, 5000)) << "No answers";
    ASSERT_TRUE(XClient::waitFor([&] { return shown() != closing; }, 10000)) << "the window went";
    EXPECT_TRUE(program->isRunning());

    // The shipped design again, with three clicks of the Pen Tool.
    ASSERT_TRUE(person->caughtUp(main, 20000));
    const XClient::Rect g = person->geometry(main);
    person->click(g.x + 15, g.y + 9);
    ASSERT_TRUE(shownWindow("", 5000));
    person->type(keysym::kO);
    ASSERT_TRUE(XClient::waitFor([&] { return person->focusedWindow() && person->focusedWindow() != main; }, 5000));
    ASSERT_TRUE(person->typeText((work / "shapes.tvx").string()));
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << program->standardError();
    ASSERT_TRUE(shows(opened)) << "the design shows again as shipped" << program->standardError();
    outline({at(0.60, 0.70), at(0.70, 0.60), at(0.80, 0.70)});
    person->type(keysym::kEscape);
    ASSERT_TRUE(saveAs(work / "again.tvx")) << program->standardError();
    // And closing the program in the middle of an entry: No ends it cleanly.
    outline({at(0.60, 0.80), at(0.90, 0.80)});
    choosePen();
    for (const DPoint& p : {at(0.60, 0.90), at(0.90, 0.90)}) clickAndSettle(p);
    person->close(main);
    ASSERT_TRUE(XClient::waitFor([&] { return person->focusedWindow() && person->focusedWindow() != main; }, 5000))
        << "the save prompt at the end: " << program->standardError();
    person->type(keysym::kTab);
    person->type(keysym::kReturn);
    EXPECT_EQ(program->wait(), 0) << program->standardError();

    const auto kept = outlinesIn(work / "kept.tvx");
    ASSERT_EQ(kept.size(), shipped.size() + 2) << "the outline, and the entry Cancel kept";
    EXPECT_EQ(kept[shipped.size()].triples.size(), 3u);
    EXPECT_EQ(kept[shipped.size() + 1].triples.size(), 2u);
    const auto again = outlinesIn(work / "again.tvx");
    ASSERT_EQ(again.size(), shipped.size() + 1) << "the design as shipped, and one new outline";
    EXPECT_EQ(again.back().triples.size(), 3u) << "nothing of the entry the closed window had";
    EXPECT_EQ(again.back().closed, 0);
}

}  // namespace
