// The shape tools: a drag (or a typed size) gives a box whose corners the
// modifier keys constrain; the ellipse, rectangle, polygon and spiral fill it
// with their vertices; the boring shapes carry their settings in a fixed
// order; the host makes one undoable segment of the right stitch type with
// those settings, and the rubber band erases itself.
#include "corvane/PCommandLog.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "designwin/VorPathUserConsole.h"
#include "dialogs/PDimensionDlg.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWinTool.h"
#include "outlinewin/NeedleBarSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/CreateSimplePathCommand.h"
#include "pathtools/PathSegEntryWrapper.h"
#include "pathtools/SimplePathEntryBoring.h"
#include "pathtools/SimplePathEntryFactories.h"
#include "pathtools/SimplePathEntryHelix.h"
#include "rastock/rastock.h"
#include "tamsic/GlobalLabels.h"
#include "testing/app/NeedleBar.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include "win32/automation.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using apptest::StartedApp;
namespace automation = platform::automation;

namespace {

// These tests follow a shape from the pointer to a segment in the design. The lower tests send
// events straight to a shape tool and read back its corners, triples or settings. The host tests
// go through PathSegEntryWrapper, which gets its shape from a factory and turns the finished
// groups into one command that is logged, undone and run again. Key states, dialogs and message
// boxes are scripted through the automation layer, and a script has to be in place before the
// event that needs it.
constexpr UINT kShapeMove = 0x601, kShapeDown = 0x602, kShapeUp = 0x603, kShapeRight = 0x604;

struct ShapeFixture {
    StartedApp app;
    UnifiedWindow* w = nullptr;
    explicit ShapeFixture() { w = app.openWindow<UnifiedWindow>(PString("Design")); }
    PathUserConsole* console() { return w->getPathUserConsole(); }
    PathUserWorkspace* workspace() { return w->getPathWorkspace(); }
    // Ctrl and Shift travel inside the event here. Alt has no parameter, so a test that needs it
    // sets the key state through the automation layer instead.
    int send(SimplePathEntryToolBase& shape, UINT code, DPoint p, int& done, int ctrl = 0, int shift = 0) {
        PLocatorEvent e(w->getCanvas(), code, p, 0, ctrl, shift, 0, 0, 0);
        return shape.processEvent(e, done);
    }
    int key(SimplePathEntryToolBase& shape, int vk, int& done) {
        PEvent e(w->getCanvas(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        return shape.processEvent(e, done);
    }
    // Press at a, drag to b, let go: done.
    int drag(SimplePathEntryToolBase& shape, DPoint a, DPoint b, int ctrl = 0, int shift = 0) {
        // The three events share one done value, which starts at 0, so the result tells whether
        // the drag as a whole finished the shape.
        int done = 0;
        send(shape, kShapeDown, a, done, ctrl, shift);
        send(shape, kShapeMove, b, done, ctrl, shift);
        send(shape, kShapeUp, b, done, ctrl, shift);
        return done;
    }
};

// Keeps the vertices in path order and drops the in and out arms, for tests that care about
// corners alone.
std::vector<DPoint> vertexPoints(SimplePathEntryShape& shape) {
    std::vector<SimplePathLocationTriple> t;
    shape.buildTriples(t);
    std::vector<DPoint> out;
    for (const auto& x : t) out.push_back(x.vertex);
    return out;
}

// Compares within 1e-6 on both axes. A NaN coordinate fails too, because no comparison with NaN
// holds.
void expectNear(const DPoint& got, const DPoint& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-6) << what;
    EXPECT_NEAR(got.y, want.y, 1e-6) << what;
}

TEST(ShapeEntry, ModifiersConstrainTheBox) {
    const DPoint anchor(100, 200);
    struct Case {
        const char* name;
        DPoint pointer;
        // A bit mask: 1 is Shift, 2 is Ctrl and 4 is Alt. Each case that includes 4 gives the
        // plain box, whatever the other bits say.
        int modifiers;
        DPoint first, second;
    } cases[] = {
        {"plain: corner to corner", {110, 205}, 0, {100, 200}, {110, 205}},
        {"Shift: a square towards the pointer", {90, 205}, 1, {100, 200}, {90, 210}},
        {"Ctrl: centred on the press", {110, 205}, 2, {90, 195}, {110, 205}},
        {"Ctrl+Shift: a centred square", {103, 192}, 3, {92, 192}, {108, 208}},
        {"Alt with Shift: plain", {110, 205}, 5, {100, 200}, {110, 205}},
        {"Alt with Ctrl: plain", {110, 205}, 6, {100, 200}, {110, 205}},
        {"Alt with both: plain", {110, 205}, 7, {100, 200}, {110, 205}},
    };
    for (const Case& c : cases) {
        DPoint a, b;
        // With Shift the longer side wins and the signs stay: from (100, 200) to (90, 205) the
        // offsets are -10 and 5, so the far corner is (90, 210). With Ctrl and Shift the offsets 3
        // and -8 give a half side of 8, and the corner with the smaller coordinates, (92, 192),
        // comes first although the pointer lies above the press.
        SimplePathEntryShape::cornersFor(anchor, c.pointer, c.modifiers, a, b);
        expectNear(a, c.first, c.name);
        expectNear(b, c.second, c.name);
    }
}

TEST(ShapeEntry, AnEllipseHasItsVerticesAtTheSidesMiddlesWithArmsOfAFifthOfTheBox) {
    ShapeFixture f;
    SimplePathEntryEllipse ellipse(f.workspace(), f.console());
    ellipse.setCorners(DPoint(0, 0), DPoint(100, 60));
    std::vector<SimplePathLocationTriple> t;
    ellipse.buildTriples(t);
    ASSERT_EQ(t.size(), 4u);
    // The path starts in the middle of the side at y = 0 and goes by way of x = 100, y = 60 and x
    // = 0. The arm checks below depend on this order.
    const DPoint vertices[] = {{50, 0}, {100, 30}, {50, 60}, {0, 30}};
    for (int i = 0; i < 4; ++i) {
        expectNear(t[i].vertex, vertices[i], "vertex");
        EXPECT_EQ(t[i].mode, 0);
    }
    // An arm is 0.27 of the box side it runs along: 0.27 * 100 = 27 for the two horizontal ones
    // and 0.27 * 60 = 16.2 for the two vertical ones. The signs follow the direction of travel, so
    // the third and fourth out arms point towards smaller x and y.
    EXPECT_NEAR(t[0].out.x - t[0].vertex.x, 27, 1e-9);
    EXPECT_NEAR(t[0].vertex.x - t[0].in.x, 27, 1e-9);
    EXPECT_NEAR(t[1].out.y - t[1].vertex.y, 16.2, 1e-9);
    EXPECT_NEAR(t[2].vertex.x - t[2].out.x, 27, 1e-9);
    EXPECT_NEAR(t[3].vertex.y - t[3].out.y, 16.2, 1e-9);
}

TEST(ShapeEntry, PolygonsFillTheBoxAndKeepTheirCountWithinThreeToThirty) {
    ShapeFixture f;
    SimplePathEntryPolygon polygon(f.workspace(), f.console());
    // A triangle is the starting shape, without any call to setSides. It is stretched to the box,
    // so its height is the full 100 and not the 86.6 of an equilateral triangle on the same base.
    polygon.setCorners(DPoint(0, 0), DPoint(100, 100));
    std::vector<DPoint> v = vertexPoints(polygon);
    ASSERT_EQ(v.size(), 3u);
    expectNear(v[0], {50, 0}, "the apex on the first corner's side");
    // The two base vertices may come in either order, so their distance is checked and not their
    // places.
    const bool baseOk = (std::fabs(v[1].y - 100) < 1e-6 && std::fabs(v[2].y - 100) < 1e-6 &&
                         std::fabs(std::fabs(v[1].x - v[2].x) - 100) < 1e-6);
    EXPECT_TRUE(baseOk) << "the base from (0, 100) to (100, 100)";

    int done = 0;
    // Key 8 is Backspace, which takes a side away, and key 13 is Enter, which adds one. The count
    // stops at both ends of its range rather than wrapping round.
    f.key(polygon, 8, done);
    EXPECT_EQ(polygon.getSides(), 3) << "Backspace at 3 changes nothing";
    f.key(polygon, 13, done);
    EXPECT_EQ(polygon.getSides(), 4);
    v = vertexPoints(polygon);
    ASSERT_EQ(v.size(), 4u);
    expectNear(v[0], {50, 0}, "the diamond starts at the top middle");
    // The first vertex is fixed by the check above, and the other three are looked up in any
    // order, so the direction round the diamond is left open.
    std::vector<DPoint> rest(v.begin() + 1, v.end());
    for (DPoint want : {DPoint(100, 50), DPoint(50, 100), DPoint(0, 50)}) {
        bool found = false;
        for (const DPoint& p : rest)
            found = found || (std::fabs(p.x - want.x) < 1e-6 && std::fabs(p.y - want.y) < 1e-6);
        EXPECT_TRUE(found) << want.x << ", " << want.y;
    }
    polygon.setSides(30);
    f.key(polygon, 13, done);
    EXPECT_EQ(polygon.getSides(), 30) << "Enter at 30 changes nothing";
    // None of the key presses finishes the shape; they change the side count and leave the entry
    // running.
    EXPECT_EQ(done, 0);
}

TEST(ShapeEntry, ASpiralIsOpenWithNineVerticesByDefaultAndFourEntersReach128) {
    ShapeFixture f;
    SimplePathEntryHelix helix(f.workspace(), f.console());
    // The sides are multiples of 100, so the start at 4/7 of the height falls on a round number:
    // 700 * 4 / 7 = 400.
    helix.setCorners(DPoint(0, 0), DPoint(400, 700));
    std::vector<SimplePathLocationTriple> t;
    helix.buildTriples(t);
    // There is one vertex more than there are quarters: 8 quarters make two turns and 9 vertices.
    // The path is open, so the last vertex does not coincide with the first.
    ASSERT_EQ(t.size(), 9u);
    EXPECT_EQ(helix.isClosedShape(), 0);
    EXPECT_NEAR(t[0].vertex.x, 200, 1e-6) << "halfway across";
    EXPECT_NEAR(t[0].vertex.y, 400, 1e-6) << "4/7 of the height from the least y";
    EXPECT_EQ(t.back().out, t.back().vertex) << "the last arm has no length";
    EXPECT_NEAR(t.back().vertex.y, t[0].vertex.y, 1e-6) << "the last vertex at the first's height";
    // The starting values lie far outside the box, so the first vertex replaces all four. The
    // vertices together have to touch each side of the box, not merely stay inside it.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& x : t) {
        minX = std::min(minX, x.vertex.x), maxX = std::max(maxX, x.vertex.x);
        minY = std::min(minY, x.vertex.y), maxY = std::max(maxY, x.vertex.y);
    }
    EXPECT_NEAR(minX, 0, 1e-6);
    EXPECT_NEAR(maxX, 400, 1e-6);
    EXPECT_NEAR(minY, 0, 1e-6);
    EXPECT_NEAR(maxY, 700, 1e-6);

    int done = 0;
    f.key(helix, 8, done);
    EXPECT_EQ(helix.getQuarters(), 8) << "Backspace at 8 changes nothing";
    // Enter doubles the quarters: 8, 16, 32, 64, 128. The fifth press finds the upper limit and
    // changes nothing, and the Backspace after it halves 128 to 64.
    for (int i = 0; i < 5; ++i) f.key(helix, 13, done);
    EXPECT_EQ(helix.getQuarters(), 128);
    f.key(helix, 8, done);
    EXPECT_EQ(helix.getQuarters(), 64);
}

TEST(ShapeEntry, AClickWithoutMovementMakesAZeroSizedShapeWithoutNaN) {
    ShapeFixture f;
    SimplePathEntryPolygon polygon(f.workspace(), f.console());
    SimplePathEntryHelix helix(f.workspace(), f.console());
    for (SimplePathEntryShape* shape : std::initializer_list<SimplePathEntryShape*>{&polygon, &helix}) {
        // Press, move and release fall on one point, so the box has no width or height. The drag
        // still finishes, and scaling by the empty box must not yield NaN.
        EXPECT_EQ(f.drag(*shape, DPoint(30, 40), DPoint(30, 40)), 1);
        std::vector<SimplePathLocationTriple> t;
        shape->buildTriples(t);
        ASSERT_FALSE(t.empty());
        for (const auto& x : t)
            for (const DPoint& p : {x.in, x.vertex, x.out}) expectNear(p, {30, 40}, "every point on the click");
        SimplePathCommandGroups groups;
        shape->createCommands(groups, f.w);
        ASSERT_EQ(groups.size(), 1u);
        // No command log or design takes the command here, so the test has to delete it itself.
        // One group was just asserted, and its first command is the one freed.
        delete groups.front().front().get();
    }
}

TEST(ShapeEntry, TabletMessagesDragAndARightClickDuringADragIsIgnored) {
    ShapeFixture f;
    SimplePathEntryRectangle rect(f.workspace(), f.console());
    int done = 0;
    EXPECT_EQ(f.send(rect, kShapeDown, DPoint(10, 10), done), 1);
    EXPECT_EQ(rect.isDragging(), 1);
    EXPECT_EQ(f.send(rect, kShapeMove, DPoint(50, 30), done), 1);
    EXPECT_EQ(f.send(rect, kShapeRight, DPoint(50, 30), done), 0) << "no size dialog mid-drag";
    EXPECT_EQ(done, 0);
    // Shift pressed mid-drag makes it square at once, without a move;
    // released, the box is free again.
    automation::setKeyDown(VK_SHIFT, true);
    // The key message carries no modifier flags, so the key state is set before it is sent. The
    // offsets from (10, 10) are 40 and 20, and the longer one gives the square's corner (50, 50).
    f.key(rect, VK_SHIFT, done);
    expectNear(rect.getSecondCorner(), {50, 50}, "Shift squares the box");
    automation::setKeyDown(VK_SHIFT, false);
    // Built by hand because the fixture's key helper sends key-down messages only.
    PEvent up(f.w->getCanvas(), WM_KEYUP, static_cast<WPARAM>(VK_SHIFT), 0);
    rect.processEvent(up, done);
    expectNear(rect.getSecondCorner(), {50, 30}, "released, the box follows the pointer");
    automation::setKeyDown(VK_SHIFT, true);
    f.key(rect, VK_SHIFT, done);
    // The release repeats Shift in its own flag, and the finished rectangle is still the square.
    // With the flag left at 0 the event would contradict the key state.
    EXPECT_EQ(f.send(rect, kShapeUp, DPoint(50, 30), done, 0, 1), 1);
    automation::setKeyDown(VK_SHIFT, false);
    EXPECT_EQ(done, 1);
    std::vector<DPoint> v = vertexPoints(rect);
    ASSERT_EQ(v.size(), 4u);
    // The rectangle's vertices begin at the corner of the press, so the opposite corner is at
    // index 2.
    expectNear(v[0], {10, 10}, "the first corner");
    expectNear(v[2], {50, 50}, "the opposite corner");
}

TEST(ShapeEntry, ARightClickTakesTypedSizesInMillimetres) {
    ShapeFixture f;
    f.app.user.getUnitPreferences()->setMetric();
    const double unit = f.w->getUnitFactor();
    struct Case {
        const char* name;
        int shift;
        const char *x, *y;
        int done;
        // The expected size counts ten units to the millimetre, times the window's unit factor: a
        // typed 20 becomes 200 * unit. In the failing case it is never compared.
        DPoint size;
    } cases[] = {
        {"20 by 10 mm", 0, "20", "10", 1, {200 * unit, 100 * unit}},
        {"Shift: a square of the X size", 1, "20", "10", 1, {200 * unit, 200 * unit}},
        {"a text without a number is 0", 0, "abc", "10", 1, {0, 100 * unit}},
        {"not finite: nothing", 0, "inf", "10", 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SimplePathEntryRectangle rect(f.workspace(), f.console());
        std::string caption;
        // The script is registered before the right click, because the dialog opens and closes
        // inside that call. Its lambda refers to the current case and to caption, and both outlive
        // the call.
        automation::expectDialog(PDimensionDlg::kTemplate, [&](automation::ModalDialog& d) {
            caption = d.caption();
            d.setText(PDimensionDlg::kXEdit, c.x);
            // With Shift the Y field is left untouched, so the expected height of 200 * unit can
            // come from the X size alone.
            if (!c.shift) d.setText(PDimensionDlg::kYEdit, c.y);
            d.click(IDOK);
        });
        int done = 0;
        // The click counts as handled even when the typed size is refused; done alone tells
        // whether a shape resulted. For the infinite size it stays 0.
        EXPECT_EQ(f.send(rect, kShapeRight, DPoint(5, 7), done, 0, c.shift), 1) << c.name;
        EXPECT_EQ(done, c.done) << c.name;
        EXPECT_EQ(caption, "Enter Size Parameters");
        // A refused size leaves no box to compare, so its corners are not looked at.
        if (!c.done) continue;
        expectNear(rect.getFirstCorner(), {5, 7}, c.name);
        expectNear(rect.getSecondCorner(), {5 + c.size.x, 7 + c.size.y}, c.name);
    }
}

TEST(ShapeEntry, TheRubberBandErasesItself) {
    ShapeFixture f;
    auto ellipse = std::make_unique<SimplePathEntryEllipse>(f.workspace(), f.console());
    auto polygon = std::make_unique<SimplePathEntryPolygon>(f.workspace(), f.console());
    auto helix = std::make_unique<SimplePathEntryHelix>(f.workspace(), f.console());
    auto rect = std::make_unique<SimplePathEntryRectangle>(f.workspace(), f.console());
    for (SimplePathEntryShape* shape :
         std::initializer_list<SimplePathEntryShape*>{ellipse.get(), polygon.get(), helix.get(), rect.get()}) {
        int done = 0;
        // The drag is left without a release, since the rubber band has to be showing while it is
        // painted.
        f.send(*shape, kShapeDown, DPoint(20, 20), done);
        f.send(*shape, kShapeMove, DPoint(180, 140), done);
        ASSERT_EQ(shape->isShown(), 1);
        RasterDevice device(200, 160, RGB(30, 60, 90));
        const std::vector<uint32_t> before = device.snapshot();
        // Painting twice must restore each pixel, which is how the band can be moved without
        // repainting what lies beneath it. The middle check keeps a shape that draws nothing from
        // passing.
        shape->paint(device);
        EXPECT_NE(device.snapshot(), before) << "the shape shows";
        shape->paint(device);
        EXPECT_EQ(device.snapshot(), before) << "and drawn again it is gone";
    }
}

TEST(ShapeEntry, EscapeInTheMiddleOfADragDropsTheShape) {
    ShapeFixture f;
    SimplePathEntryEllipse ellipse(f.workspace(), f.console());
    int done = 0;
    f.send(ellipse, kShapeDown, DPoint(20, 20), done);
    f.send(ellipse, kShapeMove, DPoint(120, 90), done);
    ASSERT_EQ(ellipse.isShown(), 1);
    EXPECT_EQ(f.key(ellipse, VK_ESCAPE, done), 1);
    EXPECT_EQ(ellipse.isDragging(), 0);
    EXPECT_EQ(ellipse.isShown(), 0) << "the rubber band is gone";
    // The button is still down when Escape is pressed, so its release arrives late and must not
    // finish a shape that was already dropped.
    f.send(ellipse, kShapeUp, DPoint(120, 90), done);
    EXPECT_EQ(done, 0) << "the release makes nothing";
    // The next drag starts anew.
    EXPECT_EQ(f.drag(ellipse, DPoint(0, 0), DPoint(10, 10)), 1);
}

// The base class opens the window before the ellipse member is built, and the ellipse needs that
// order because its constructor takes the window's workspace and console.
struct BoringFixture : ShapeFixture {
    SimplePathEntryBoringEllipse ellipse{workspace(), console()};
    PSetting* get(const PLabel& l) { return ellipse.settings().find(&l); }
};

TEST(ShapeEntry, TheBoringSettingsComeInTheOrderTheirChoicesAsk) {
    BoringFixture f;
    const std::vector<const PLabel*> locks = {&gLockStitchStart, &gLockStitchEnd, &gStartLockLength, &gStopLockLength};
    // The three bits of combo cover the eight combinations of lock, trim and run. Combo 5, for
    // example, has lock and run on and trim off.
    for (int combo = 0; combo < 8; ++combo) {
        const int lock = combo & 1 ? 2 : 0, trim = combo & 2 ? 1 : 0, run = combo & 4 ? 1 : 0;
        f.get(gConnectionLockStitch)->setSelectedInd(lock);
        f.get(gConnectionIsTrimAt)->setSelectedInd(trim);
        f.get(gConnectionIsConnectByRun)->setSelectedInd(run);
        PList<PSetting*> list;
        f.ellipse.getSettingList(list);
        // The length is 27 in each combination, because a dependent setting moves and never drops
        // out: 11 leading ones, 4 for locks, 4 fixed, the trim distance, the run choice, the run
        // length, the invisible one and 4 at the end.
        ASSERT_EQ(list.length(), 27) << combo;
        std::vector<const PLabel*> labels;
        for (int i = 0; i < list.length(); ++i) labels.push_back(list[i]->getLabel());
        std::vector<const PLabel*> want = {&gBoringDensity,         &gBoringColumnWidth,  &gBoringRunLength,
                                           &gBoringRunInset,        &gBoringRunRepeat,    &gBoringCutLength,
                                           &gBoringCutType,         &gBoringLineEndSpace, &gBoringEllipseCutLinePattern,
                                           &gBoringNumberOfRollups, &gBoringRollupOffset};
        if (lock) want.insert(want.end(), locks.begin(), locks.end());
        for (const PLabel* l :
             std::initializer_list<const PLabel*>{&gStartCmd, &gStopCmd, &gBoringPatternType, &gConnectionIsTrimAt})
            want.push_back(l);
        if (trim) want.push_back(&gConnectionTrimAtDistance);
        want.push_back(&gConnectionIsConnectByRun);
        if (run) want.push_back(&gConnectionMaxRunLength);
        // The invisible setting divides the list. Dependent settings come before it, next to their
        // choice, when that choice is on, and after it when the choice is off. In combo 5 the trim
        // distance is the one dependent setting that follows it.
        want.push_back(&gInvisibleSetting);
        if (!lock) want.insert(want.end(), locks.begin(), locks.end());
        if (!trim) want.push_back(&gConnectionTrimAtDistance);
        if (!run) want.push_back(&gConnectionMaxRunLength);
        for (const PLabel* l :
             std::initializer_list<const PLabel*>{&gConnectionLockStitch, &gConnectionIsLockAroundTrims,
                                                  &gConnectionIsLockAroundColourChanges, &gConnectionIsLockAroundStops})
            want.push_back(l);
        // The labels are compared by address, so both the identity and the place of each setting
        // count.
        EXPECT_EQ(labels, want) << "lock " << lock << " trim " << trim << " run " << run;
        PList<PSetting*> all;
        f.ellipse.getAllSettingList(all);
        // This list is one shorter than the 27 above and does not vary with the three choices.
        EXPECT_EQ(all.length(), 26);
    }
}

TEST(ShapeEntry, BoringShapesStartAsTheyShouldAndThePatternTypeReturnsAtActivation) {
    ShapeFixture f;
    SimplePathEntryBoringEllipse ellipse(f.workspace(), f.console());
    SimplePathEntryBoringPolygon triangle(f.workspace(), f.console());
    SimplePathEntryBoringRectangle square(f.workspace(), f.console());
    struct Case {
        // The cases hold references, so a change made through a case reaches the shape itself, and
        // the activation below works on the changed settings.
        BoringShapeSettings& settings;
        SimplePathEntryToolBase& shape;
        int patternType;
        const PLabel& cutLines;
        const char* cutLineText;
        const char* prompt;
    } cases[] = {
        {ellipse.settings(), ellipse, 0, gBoringEllipseCutLinePattern, "General 4 Cuts", "Auto Boring Ellipse"},
        {triangle.settings(), triangle, 1, gBoringTriangleCutLinePattern, "Triangle 6 Cuts", "Auto Boring Triangle"},
        {square.settings(), square, 2, gBoringSquareCutLinePattern, "Square 8 Cuts", "Auto Boring Square"},
    };
    for (Case& c : cases) {
        EXPECT_EQ(c.settings.find(&gBoringPatternType)->getSelectedInd(), c.patternType);
        EXPECT_EQ(c.settings.find(&c.cutLines)->getString().str(), std::string(c.cutLineText));
        EXPECT_EQ(c.settings.find(&gBoringCutType)->getString().str(), std::string("Every Other Point"));
        EXPECT_EQ(c.settings.find(&gBoringNumberOfRollups)->getString().str(), std::string("2X"));
        // The step modulo 3 picks a pattern type other than the shape's own: 0 becomes 1, 1
        // becomes 2 and 2 becomes 0. Without a real change, the check after activation would prove
        // nothing.
        c.settings.find(&gBoringPatternType)->setSelectedInd((c.patternType + 1) % 3);
        c.settings.find(&gBoringCutType)->setSelectedInd(1);
        EXPECT_EQ(c.shape.beforeActivation(), 1);
        EXPECT_STREQ(getStatusText(2), c.prompt);
        EXPECT_EQ(c.settings.find(&gBoringPatternType)->getSelectedInd(), c.patternType) << "back at activation";
        EXPECT_EQ(c.settings.find(&gBoringCutType)->getSelectedInd(), 1) << "the user's other choices stay";
        PSetting* repeat = c.settings.find(&gBoringRunRepeat);
        // A nonzero result means that the text was refused. The repeat count takes 10 but neither
        // 11 nor 0.
        EXPECT_NE(repeat->setString("11"), 0);
        EXPECT_NE(repeat->setString("0"), 0);
        EXPECT_EQ(repeat->setString("10"), 0);
    }
}

struct HostFixture : ShapeFixture {
    // The numbers are the stitch client types that the factories make. The wrapper is given the
    // same number as a separate argument, so the two have to agree in each test.
    GenericStitchClientFactory artwork{9};
    GenericStitchClientFactory boring{30};
    PCommandLog& log() { return *w->getCommandLog(); }
    int segments() { return w->getUnifiedDesign()->numSegs(); }
    // Drags a shape with the tool and logs the command it makes; false when
    // it made none.
    bool dragAndLog(PTool& tool, DPoint a, DPoint b) {
        int produce = 0;
        for (auto [code, p] : {std::pair{kShapeDown, a}, std::pair{kShapeMove, b}, std::pair{kShapeUp, b}}) {
            PLocatorEvent e(w->getCanvas(), code, p, 0, 0, 0, 0, 0, 0);
            tool.processEvent(e, produce);
        }
        // A tool that has not finished is not asked for a command. A finished tool may still give
        // null, and both cases count as nothing made.
        if (!produce) return false;
        PLocatorEvent e(w->getCanvas(), kShapeUp, b, 0, 0, 0, 0, 0, 0);
        PCommand* c = tool.makeCommand(e);
        if (!c) return false;
        app.logCommand(w->getCanvas(), c);
        return true;
    }
};

TEST(ShapeEntry, AWrapperTurnsADraggedEllipseIntoOneUndoableArtworkSegment) {
    HostFixture f;
    PathSegEntryWrapper tool(f.console(), f.workspace(), &f.artwork, &theEllipseEntryFactory(), nullptr, 9, 0);
    // Read before the drag. The segment's virtual needle is expected one above this number.
    const int needle = f.w->getCurrentNeedle();
    ASSERT_TRUE(f.dragAndLog(tool, DPoint(0, 0), DPoint(100, 60)));
    ASSERT_EQ(f.segments(), 1);
    auto* seg = dynamic_cast<PathSeg*>(f.w->getUnifiedDesign()->segment(0));
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->getStitchClientType(), 9);
    EXPECT_EQ(seg->getVirtualNeedle(), needle + 1);
    ASSERT_EQ(seg->getSimplePaths().length(), 1);
    EXPECT_EQ(seg->getSimplePaths()[0]->numTriples(), 4);
    EXPECT_EQ(seg->getSimplePaths()[0]->isClosedSimplePath(), 1);
    f.log().undo();
    EXPECT_EQ(f.segments(), 0);
    // Running the log after an undo carries out the undone command again, so the same segment
    // count has to return.
    f.log().execute();
    EXPECT_EQ(f.segments(), 1);
    EXPECT_EQ(hasActivePunchTool(), 0);
    EXPECT_EQ(tool.beforeActivation(), 1);
    EXPECT_EQ(hasActivePunchTool(), 0) << "a wrapper is never the active punch tool";
}

TEST(ShapeEntry, ActivatingAndLeavingAShapeToolRepaintsTheSelectionNotTheWindow) {
    HostFixture f;
    PathSegEntryWrapper tool(f.console(), f.workspace(), &f.artwork, &theEllipseEntryFactory(), nullptr, 9, 0);
    const float* view = f.w->getViewExtent();
    // Turns fractions of the visible area into design coordinates, so the shape lies in view
    // whatever the window's scale. From 0.4 to 0.5 on both axes it covers a hundredth of the view.
    auto at = [&](double fx, double fy) {
        return DPoint(view[0] + fx * (view[2] - view[0]), view[1] + fy * (view[3] - view[1]));
    };
    ASSERT_TRUE(f.dragAndLog(tool, at(0.4, 0.4), at(0.5, 0.5)));
    auto* seg = dynamic_cast<PathSeg*>(f.w->getUnifiedDesign()->segment(0));
    ASSERT_NE(seg, nullptr);
    f.w->setSelectionQuietly(new PSelection(seg), 0);
    const HWND canvas = f.w->getCanvas()->getHWND();
    RECT whole{};
    GetClientRect(canvas, &whole);
    for (int leaving : {0, 1}) {
        // Clears what earlier steps left to repaint, so that the update rectangle read below comes
        // from the one call in between.
        ValidateRect(canvas, nullptr);
        if (leaving)
            tool.afterActivation();
        else
            EXPECT_EQ(tool.beforeActivation(), 1);
        RECT pending{};
        // GetUpdateRect returns zero when nothing is waiting to be painted, so this also requires
        // that the call did invalidate something.
        ASSERT_TRUE(GetUpdateRect(canvas, &pending, FALSE)) << leaving;
        EXPECT_LT((pending.right - pending.left) * (pending.bottom - pending.top),
                  (whole.right - whole.left) * (whole.bottom - whole.top))
            << leaving << ": only the selection's area";
    }
    EXPECT_EQ(f.w->getStitchClientMarkerMode(), 0);
}

TEST(ShapeEntry, ABoringSegmentTakesTheSettingsTheUserSetInTheRibbon) {
    HostFixture f;
    PathSegEntryWrapper tool(f.console(), f.workspace(), &f.boring, &theBoringEllipseEntryFactory(), nullptr, 30, 0);
    tool.setToolType(30);
    PList<PSetting*> all;
    tool.getAllSettingList(all);
    // The registry is shared by the process and holds pointers to this tool's settings, so the
    // entry is removed again below while the tool still exists. The change to the width comes
    // after registration and reaches the same setting object.
    PathSegGlobals::theTTSettingListRegistry.registerSettingList(30, all);
    PSetting* width = PSetBag(all).findFirst(&gBoringColumnWidth);
    ASSERT_NE(width, nullptr);
    // Here 0 means that the text was accepted. The new segment must carry the value over.
    ASSERT_EQ(width->setString("5"), 0);
    ASSERT_TRUE(f.dragAndLog(tool, DPoint(0, 0), DPoint(80, 80)));
    PathSegGlobals::theTTSettingListRegistry.deRegisterSettingList(30);
    ASSERT_EQ(f.segments(), 1);
    auto* seg = dynamic_cast<PathSeg*>(f.w->getUnifiedDesign()->segment(0));
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->getStitchClientType(), 30);
    PList<PSetting*> got;
    seg->getAllSettingList(got);
    const PSetting* gotWidth = PSetBag(got).findFirst(&gBoringColumnWidth);
    ASSERT_NE(gotWidth, nullptr);
    // std::get throws if the setting holds something other than a double, so the check covers the
    // kind of value as well as the 5.
    EXPECT_EQ(std::get<double>(gotWidth->getValue()), 5.0);
}

TEST(ShapeEntry, ConversionOptionsPickTheirStitchTypesAndOthersArtwork) {
    // Options 16 and 99 get type 9, the same as option 12, while the other four options have types
    // of their own.
    const std::pair<int, int> cases[] = {{12, 9}, {13, 2}, {20, 5}, {32, 23}, {45, 32}, {16, 9}, {99, 9}};
    for (auto [option, type] : cases)
        EXPECT_EQ(PathSegEntryTool::stitchTypeForOption(PConversionOption(static_cast<uint16_t>(option), "", -1, 0)),
                  type)
            << option;
}

}  // namespace

namespace {

// A shape that delivers finished squares straight away, one group of one
// square each, side by side, each square with its own colour when given.
class SquaresShape : public SimplePathEntryToolBase {
public:
    SquaresShape(PathUserConsole* console, std::vector<COLORREF> colours) : console_(console), colours_(colours) {}
    // Any event finishes the shape at once, so the points of a drag have no influence on the
    // squares.
    int processEvent(PEvent&, int& done) override { return done = 1; }
    int paint(GDevice&) override { return 1; }
    // Makes one closed square per colour, 40 wide and 50 apart, so the x of its first vertex tells
    // which colour it belongs to. The groups hand the commands to the caller, and made_ keeps
    // plain pointers for the colour lookup that follows.
    void createCommands(SimplePathCommandGroups& groups, PWindowObject* window) override {
        made_.clear();
        for (size_t i = 0; i < colours_.size(); ++i) {
            const double x = 50.0 * static_cast<double>(i);
            std::vector<SimplePathLocationTriple> t;
            for (DPoint p : {DPoint(x, 0), DPoint(x + 40, 0), DPoint(x + 40, 40), DPoint(x, 40)})
                t.push_back({p, p, p});
            auto* c = new CreateSimplePathCommand(window, console_, t, 1);
            made_.push_back(c);
            groups.push_back(SimplePathCommandGroup{PHashablePointer<CreateSimplePathCommand>(c)});
        }
    }
    // Depends on createCommands having filled made_ in the order of colours_. A colour of 0 stands
    // for none and is left out of the map, so black cannot be asked for; with no colours at all
    // the result is 0.
    int getPathColours(std::map<PHashablePointer<CreateSimplePathCommand>, GColor>& colours) override {
        for (size_t i = 0; i < made_.size(); ++i)
            if (colours_[i]) colours[PHashablePointer<CreateSimplePathCommand>(made_[i])] = GColor(colours_[i]);
        return colours.empty() ? 0 : 1;
    }

private:
    PathUserConsole* console_;
    std::vector<COLORREF> colours_;
    std::vector<CreateSimplePathCommand*> made_;
};

struct SquaresFactory : SimplePathEntryFactoryBase {
    std::vector<COLORREF> colours;
    SimplePathEntryToolBase* create(PathUserConsole* console, PathUserWorkspace*, int) override {
        // The shape copies the colours when it is created, so a test sets them before it builds
        // the wrapper.
        return new SquaresShape(console, colours);
    }
};

// Colours far enough apart that no thread stands for another.
std::vector<COLORREF> distinctColours(int n) {
    std::vector<COLORREF> out;
    // Red takes eight steps of 30 and green moves on by 60 after each eight, so number 9 is
    // RGB(40, 70, 200). Up to the 16 colours used here, no two are alike.
    for (int i = 0; i < n; ++i) out.push_back(RGB(30 * (i % 8) + 10, 60 * (i / 8) + 10, 200));
    return out;
}

// Counts the threads the command adds to the palette when it runs.
struct ThreadRecorder {
    std::vector<COLORREF> added;
    class AddThread : public PCommand {
    public:
        // The command keeps a reference to the recorder's list, so it may be run or undone only
        // while the recorder exists.
        AddThread(PWindowObject* w, std::vector<COLORREF>& log, COLORREF c) : PCommand(w), log_(log), c_(c) {}
        int execute() override {
            log_.push_back(c_);
            return 1;
        }
        // Removes the newest entry, which is the right one only because commands are undone in the
        // reverse of the order they ran in.
        int undo() override {
            log_.pop_back();
            return 1;
        }
        int canUndo() override { return 1; }
        int canPreserveStcEdits() override { return 1; }
        int canLog() override { return 1; }
        int getStcEditWarningType() override { return 0; }

    private:
        std::vector<COLORREF>& log_;
        COLORREF c_;
    };
    TestNeedleBar bar;
    ThreadRecorder() {
        // The hook captures this recorder, so it must not outlive it; the destructor clears it
        // again. The command it makes only notes the colour and leaves the design's palette as it
        // was.
        needleBarSeams().makeAddThreadCmd = [this](DozWin* w, INeedleBar*, const ThreadProperty& t) {
            return new AddThread(w, added, t.colour);
        };
    }
    ~ThreadRecorder() { needleBarSeams().makeAddThreadCmd = nullptr; }
};

TEST(ShapeEntry, EveryGroupBecomesASegmentInOrderOnTheNeedleOfItsColour) {
    HostFixture f;
    ThreadRecorder threads;
    SquaresFactory squares;
    // The second square's colour repeats the first's, the third has none.
    squares.colours = {RGB(200, 0, 0), RGB(205, 5, 0), 0, RGB(0, 0, 200)};
    PathSegEntryWrapper tool(f.console(), f.workspace(), &f.artwork, &squares, nullptr, 9, 0);
    const int current = f.w->getCurrentNeedle();
    // The palette length fixes the numbers of new threads: the first gets this length + 1 and the
    // second this length + 2.
    const int before = f.w->getUnifiedDesign()->getPalette().length();
    ASSERT_TRUE(f.dragAndLog(tool, DPoint(0, 0), DPoint(1, 1)));
    ASSERT_EQ(f.segments(), 4);
    // The second colour differs from the first by 5 in red and green and still shares its thread.
    // The square without a colour goes to the current needle + 1, and the blue one takes the
    // second new thread.
    const int wantNeedles[] = {before + 1, before + 1, current + 1, before + 2};
    for (int i = 0; i < 4; ++i) {
        auto* seg = dynamic_cast<PathSeg*>(f.w->getUnifiedDesign()->segment(i));
        ASSERT_NE(seg, nullptr);
        EXPECT_NEAR(seg->getSimplePaths()[0]->getTriple(0).vertex.x, 50.0 * i, 1e-9) << "in the shape's order";
        EXPECT_EQ(seg->getVirtualNeedle(), wantNeedles[i]) << i;
    }
    EXPECT_EQ(threads.added, (std::vector<COLORREF>{RGB(200, 0, 0), RGB(0, 0, 200)}));
    f.log().undo();
    EXPECT_EQ(f.segments(), 0);
    // Threads and segments belong to one command, so a single undo removes both, and running it
    // again adds the two threads once more.
    EXPECT_TRUE(threads.added.empty());
    f.log().execute();
    EXPECT_EQ(f.segments(), 4);
    EXPECT_EQ(threads.added.size(), 2u);
}

TEST(ShapeEntry, ManyNewColoursAskFirstAndNoLeavesThePaletteAlone) {
    struct Case {
        // The question comes only when the new colours outnumber the threshold: 16 against 15 asks
        // and 15 against 15 does not. The thresholds -1 and -3 give the same answers as 15.
        int colours, threshold, answer;
        bool asks;
    } cases[] = {
        {16, 15, PMessageBox::Yes, true},  {15, 15, PMessageBox::Yes, false}, {16, -1, PMessageBox::Yes, true},
        {15, -3, PMessageBox::Yes, false}, {16, 15, PMessageBox::No, true},
    };
    for (const Case& c : cases) {
        HostFixture f;
        ThreadRecorder threads;
        f.app.workstation.setAskAddToPalette(1);
        f.app.workstation.setThreadNumberToAsk(c.threshold);
        SquaresFactory squares;
        squares.colours = distinctColours(c.colours);
        PathSegEntryWrapper tool(f.console(), f.workspace(), &f.artwork, &squares, nullptr, 9, 0);
        if (c.asks) automation::expectMessageBox("Add Threads to Palette", c.answer);
        // The list of shown boxes keeps growing over the cases, so the count is taken just before
        // the drag and the difference is compared.
        const size_t shown = automation::shownMessageBoxes().size();
        ASSERT_TRUE(f.dragAndLog(tool, DPoint(0, 0), DPoint(1, 1)));
        ASSERT_EQ(automation::shownMessageBoxes().size(), shown + (c.asks ? 1 : 0)) << c.colours << " " << c.threshold;
        if (c.asks) {
            EXPECT_EQ(automation::shownMessageBoxes().back().text,
                      "This file contains 16 colors.  Do you want to add these colors to the palette?");
        }
        const bool no = c.answer == PMessageBox::No;
        // After No the segments are still made; only the threads are left out.
        EXPECT_EQ(threads.added.size(), no ? 0u : static_cast<size_t>(c.colours));
        auto* last = dynamic_cast<PathSeg*>(f.w->getUnifiedDesign()->segment(c.colours - 1));
        ASSERT_NE(last, nullptr);
        const int palette = f.w->getUnifiedDesign()->getPalette().length();
        // The recorder adds nothing to the real palette, so its length is the same as before the
        // drag and the last of 16 colours sits at that length + 16. After No the last segment is
        // on the current needle + 1 instead.
        EXPECT_EQ(last->getVirtualNeedle(), no ? f.w->getCurrentNeedle() + 1 : palette + c.colours);
    }
}

// Makes clients for the first segments only.
struct FailingFactory : StitchClientFactory {
    GenericStitchClientFactory real{9};
    int left = 0;
    StitchClientBase* createClient(const StitchClientPath& path) override {
        // The count drops with each call, so with left = 2 the first two calls give clients and
        // the third gives null, as does each call after it.
        return left-- > 0 ? real.createClient(path) : nullptr;
    }
};

TEST(ShapeEntry, AGroupThatCannotBecomeASegmentDropsTheWholeEntry) {
    HostFixture f;
    ThreadRecorder threads;
    FailingFactory failing;
    // Two of the three groups could become segments. The failure of the last must take those two
    // with it, along with the threads planned for their colours.
    failing.left = 2;
    SquaresFactory squares;
    squares.colours = distinctColours(3);
    PathSegEntryWrapper tool(f.console(), f.workspace(), &failing, &squares, nullptr, 9, 0);
    EXPECT_FALSE(f.dragAndLog(tool, DPoint(0, 0), DPoint(1, 1)));
    EXPECT_EQ(f.segments(), 0);
    EXPECT_TRUE(threads.added.empty());
    EXPECT_EQ(f.log().moreUndos(), 0);
}

TEST(ShapeEntry, AltJoinsAnArtworkShapeToTheOneSelectedArtworkSegment) {
    for (int selected : {1, 2}) {
        HostFixture f;
        PathSegEntryWrapper tool(f.console(), f.workspace(), &f.artwork, &theRectangleEntryFactory(), nullptr, 9, 0);
        // The rectangles stand 200 apart and are 100 wide, so they do not touch. The third one,
        // drawn with Alt, lies clear of both at y = 300, so the joining cannot come from an
        // overlap.
        for (int i = 0; i < selected; ++i)
            ASSERT_TRUE(f.dragAndLog(tool, DPoint(200.0 * i, 0), DPoint(200.0 * i + 100, 100)));
        PList<GenericSegment*> chosen;
        for (int i = 0; i < selected; ++i) chosen.add(f.w->getUnifiedDesign()->segment(i));
        f.w->setSelection(new PSelection(chosen), 1);
        automation::setKeyDown(VK_MENU, true);
        const bool made = f.dragAndLog(tool, DPoint(0, 300), DPoint(100, 400));
        // Alt is released before the assertion, because a failing ASSERT_TRUE leaves the test at
        // once and the key would stay down for the tests that follow.
        automation::setKeyDown(VK_MENU, false);
        ASSERT_TRUE(made);
        if (selected == 2) {
            EXPECT_EQ(f.segments(), 3) << "two selected: nothing combines";
            continue;
        }
        ASSERT_EQ(f.segments(), 1) << "combined";
        auto* seg = dynamic_cast<PathSeg*>(f.w->getUnifiedDesign()->segment(0));
        EXPECT_EQ(seg->getSimplePaths().length(), 2);
        EXPECT_EQ(f.w->isAddToSelection(), 0);
        // Undo takes the added path out of the segment and keeps the segment itself, which came
        // from an earlier command.
        f.log().undo();
        ASSERT_EQ(f.segments(), 1);
        EXPECT_EQ(dynamic_cast<PathSeg*>(f.w->getUnifiedDesign()->segment(0))->getSimplePaths().length(), 1);
    }
}

}  // namespace
