// The arc, circle and monogram lettering tools on a real outline window:
// each asks for its text only when none is set, sets one segment in one
// command, empties the text afterwards and uses no event between its
// finishing press and its clean-up. The arc's height is the offset dragged
// off the arc (none keeps the setting's), three points on one line set the
// lettering on that line; the circle's inner circle is the nearer one and a
// release at the centre keeps the radius drag going; the monogram without a
// drawn line goes onto the window's stored line, which then moves on by a
// monogram and a quarter, and only when the monogram was made.
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "kestrow/PEvent.h"
#include "kestrow/PInputEvent.h"
#include "ostrane/ostrane.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "texttools/MixSingleLinePromptDialog.h"
#include "texttools/P3Letter.h"
#include "texttools/PArc.h"
#include "texttools/PCircle.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace automation = platform::automation;

namespace {

constexpr UINT kArccircleArcMove = 0x601, kArccircleArcDown = 0x602, kArccircleArcUp = 0x603;
constexpr int kArcEscape = 27;

template <class T>
struct LetteringRig {
    apptest::StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design"));
    std::unique_ptr<T> tool = std::make_unique<T>();
    LetteringRig() {
        PTool* current = tool.get();
        app.activateTool(current);
    }
    ~LetteringRig() {
        PTool* none = nullptr;
        app.setCurrentTool(none);
        tool.reset();
    }
    int send(UINT code, const DPoint& at, int* used = nullptr) {
        PLocatorEvent e(w->getCanvas(), code, at, 0, 0, 0, 0, 0, 0);
        int done = 0;
        const int u = tool->processEvent(e, done);
        if (used) *used = u;
        return done;
    }
    int escape() {
        PEvent e(w->getCanvas(), WM_CHAR, static_cast<WPARAM>(kArcEscape), 0);
        int done = 0;
        tool->processEvent(e, done);
        return done;
    }
    // Escape as the program hands it to a busy tool: the key press.
    int escapeKey() {
        PEvent e(w->getCanvas(), WM_KEYDOWN, static_cast<WPARAM>(VK_ESCAPE), 0);
        int done = 0;
        tool->processEvent(e, done);
        return done;
    }
    PCommand* take() {
        PEvent e;
        return tool->makeCommand(e);
    }
    // The command logged; the segment it made (null: none).
    template <class S>
    S* logged() {
        PCommand* c = take();
        if (!c) return nullptr;
        const int before = w->getUnifiedDesign()->numSegs();
        app.logCommand(w->getCanvas(), c);
        if (w->getUnifiedDesign()->numSegs() != before + 1) return nullptr;
        return dynamic_cast<S*>(w->getUnifiedDesign()->segment(before));
    }
    void text(const char* t) { tool->findSetting(gTextLabel)->setString(t); }
    double heightMm() { return std::get<double>(tool->findSetting(gHeightLabel)->getValue()); }
    void setHeightMm(double mm) { tool->findSetting(gHeightLabel)->setValue(PSetting(&gHeightLabel, mm)); }
};

// ---- the arc ----

// A base line from (0,0) to (200,0), bent through (100, 50) (a circle of
// radius 125 about (100,-75)) and finished at the pointer.
int arcGesture(LetteringRig<PArc>& r, const DPoint& finish) {
    r.send(kArccircleArcDown, {0, 0});
    r.send(kArccircleArcMove, {200, 0});
    r.send(kArccircleArcUp, {200, 0});
    r.send(kArccircleArcMove, {100, 50});
    r.send(kArccircleArcDown, {100, 50});
    r.send(kArccircleArcMove, finish);
    return r.send(kArccircleArcDown, finish);
}

TEST(ArcText, ASetTextMakesTheArcWithoutADialogAndTheOffsetItsHeight) {
    const struct {
        DPoint finish;
        double mm;  // the height afterwards (the setting held 7 mm)
    } cases[] = {
        {{100, 50}, 7.0},  // on the arc: no offset, the setting's height
        {{100, 70}, 2.0},  // 20 units off the arc at 0.1 mm per unit
    };
    for (const auto& c : cases) {
        LetteringRig<PArc> r;
        r.setHeightMm(7.0);
        r.text("ARC");
        EXPECT_EQ(arcGesture(r, c.finish), 1);
        EXPECT_NEAR(r.heightMm(), c.mm, 1e-9);
        auto* seg = r.logged<PGTextASeg>();
        ASSERT_NE(seg, nullptr);
        EXPECT_EQ(seg->getText().str(), "ARC");
        EXPECT_NEAR(seg->getCentre().x, 100, 1e-9);
        EXPECT_NEAR(seg->getCentre().y, -75, 1e-9);
        EXPECT_EQ(r.tool->findSetting(gTextLabel)->getString().str(), "");
        // After the finishing press nothing is used until the clean-up.
        int used = -1;
        r.send(kArccircleArcDown, {400, 400}, &used);
        EXPECT_EQ(used, 0);
        EXPECT_EQ(r.take(), nullptr);
    }
}

TEST(ArcText, ThreePointsOnALineSetTheLetteringOnThatLine) {
    LetteringRig<PArc> r;
    r.text("FLAT");
    r.send(kArccircleArcDown, {0, 0});
    r.send(kArccircleArcMove, {200, 0});
    r.send(kArccircleArcUp, {200, 0});
    r.send(kArccircleArcMove, {100, 0});
    r.send(kArccircleArcDown, {100, 0});
    EXPECT_EQ(r.tool->getTextArc()->getArcRadius(), -1);
    EXPECT_EQ(r.send(kArccircleArcDown, {100, 0}), 1);
    auto* seg = r.logged<PGTextSeg>();
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->getTextType(), 0) << "straight lettering, no arc about an undefined centre";
    ASSERT_EQ(seg->getBaseCurveRef().numTriples(), 2);
    EXPECT_EQ(seg->getBaseCurveRef().getTriple(0).vertex, DPoint(0, 0));
    EXPECT_EQ(seg->getBaseCurveRef().getTriple(1).vertex, DPoint(200, 0));
}

TEST(ArcText, NoTextInThePromptMakesNothing) {
    LetteringRig<PArc> r;
    automation::expectDialog(MixSingleLinePromptDialog::kTemplate,
                             [](automation::ModalDialog& d) { d.click(IDCANCEL); });
    EXPECT_EQ(arcGesture(r, {100, 60}), 1);
    EXPECT_EQ(r.take(), nullptr);
    EXPECT_EQ(r.w->getUnifiedDesign()->numSegs(), 0);
}

// ---- the circle ----

TEST(CircleText, AReleaseAtTheCentreKeepsTheRadiusDragAndTheNearerCircleIsTheInnerOne) {
    const struct {
        DPoint height;
        DPoint inner;
        double mm;
    } cases[] = {
        {{0, 60}, {0, 60}, 4.0},    // inside the radius circle
        {{0, 140}, {0, 100}, 4.0},  // outside: the radius circle is inner
    };
    for (const auto& c : cases) {
        LetteringRig<PCircle> r;
        r.text("TOP");
        r.send(kArccircleArcDown, {0, 0});
        r.send(kArccircleArcUp, {0, 0});
        EXPECT_EQ(r.tool->getStage(), 1) << "released at the centre: still the radius";
        r.send(kArccircleArcMove, {0, 100});
        r.send(kArccircleArcUp, {0, 100});
        EXPECT_EQ(r.tool->getStage(), 2);
        int used = -1;
        r.send(kArccircleArcDown, c.height, &used);
        EXPECT_EQ(used, 1) << "a press in the height step is taken and ignored";
        r.send(kArccircleArcMove, c.height);
        EXPECT_EQ(r.send(kArccircleArcUp, c.height), 1);
        auto* seg = r.logged<PGTextCSeg>();
        ASSERT_NE(seg, nullptr);
        DPoint tc, tr, bc, br;
        seg->getCentreAndRefPoints(tc, tr, bc, br);
        EXPECT_EQ(tc, DPoint(0, 0));
        EXPECT_EQ(tr, c.inner);
        EXPECT_EQ(seg->getText().str(), "TOP");
        EXPECT_EQ(seg->getBottomText().str(), "") << "one text set: no dialog, the other empty";
        EXPECT_DOUBLE_EQ(r.heightMm(), c.mm);
        EXPECT_EQ(r.tool->findSetting(gTextLabel)->getString().str(), "");
    }
}

TEST(CircleText, TheDialogAsksForBothTextsAndCancelledEndsWithNoSegment) {
    for (bool cancel : {false, true}) {
        LetteringRig<PCircle> r;
        automation::expectDialog(PCircleDialog::kTemplate, [=](automation::ModalDialog& d) {
            EXPECT_EQ(d.caption(), "Circle baseline text");
            if (cancel) {
                d.click(IDCANCEL);
                return;
            }
            d.type(PCircleDialog::kUpper, "TOP");
            d.type(PCircleDialog::kLower, "BOTTOM");
            d.click(IDOK);
        });
        r.send(kArccircleArcDown, {0, 0});
        r.send(kArccircleArcMove, {0, 100});
        r.send(kArccircleArcUp, {0, 100});
        r.send(kArccircleArcMove, {0, 80});
        EXPECT_EQ(r.send(kArccircleArcUp, {0, 80}), 1);
        auto* seg = r.logged<PGTextCSeg>();
        if (cancel) {
            EXPECT_EQ(seg, nullptr);
            continue;
        }
        ASSERT_NE(seg, nullptr);
        EXPECT_EQ(seg->getText().str(), "TOP");
        EXPECT_EQ(seg->getBottomText().str(), "BOTTOM");
        EXPECT_EQ(r.tool->getBottomTextSetting()->getString().str(), "");
    }
}

TEST(CircleText, TheSettingsHoldTheBottomTextSecondAndTheStatusAnAngleWithoutRadiusAtTheCentre) {
    LetteringRig<PCircle> r;
    EXPECT_EQ(*r.tool->getMainSettings()[1]->getLabel(), gBottomTextLabel);
    r.send(kArccircleArcDown, {10, 10});
    r.send(kArccircleArcMove, {10, 10});
    const std::string shown = getStatusText(2);
    EXPECT_NE(shown.find("Angle:"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Radius:"), std::string::npos) << shown;
}

// ---- the monogram ----

TEST(Monogram, WithoutALineItGoesOntoTheStoredLineWhichMovesOnByAMonogramAndAQuarter) {
    LetteringRig<P3Letter> r;
    r.setHeightMm(4.0);  // 40 units
    for (int i = 0; i < 2; ++i) {
        r.text("JKL");

        EXPECT_EQ(i == 0 ? r.escape() : r.escapeKey(), 1);
        auto* seg = r.logged<PGText3Seg>();
        ASSERT_NE(seg, nullptr);
        const double y = 100 + i * 50;  // 1.25 x 40 units on
        EXPECT_EQ(seg->getBaseCurveRef().getTriple(0).vertex, DPoint(100, y));
        EXPECT_EQ(seg->getBaseCurveRef().getTriple(1).vertex, DPoint(600, y));
        r.tool->cleanup(1);
    }
}

TEST(Monogram, EscapeInTheDragGivesAThreeHundredUnitLineAndAPressTheDraggedHeight) {
    {
        LetteringRig<P3Letter> r;
        r.text("ABC");
        r.send(kArccircleArcDown, {500, 300});
        r.send(kArccircleArcUp, {500, 300});
        EXPECT_EQ(r.escape(), 1);
        auto* seg = r.logged<PGText3Seg>();
        ASSERT_NE(seg, nullptr);
        EXPECT_EQ(seg->getBaseCurveRef().getTriple(0).vertex, DPoint(350, 300));
        EXPECT_EQ(seg->getBaseCurveRef().getTriple(1).vertex, DPoint(650, 300));
    }
    LetteringRig<P3Letter> r;
    r.text("ABC");
    r.send(kArccircleArcDown, {0, 0});
    r.send(kArccircleArcMove, {300, 0});
    r.send(kArccircleArcUp, {300, 0});
    r.send(kArccircleArcMove, {150, 60});
    EXPECT_EQ(r.send(kArccircleArcDown, {150, 60}), 1);
    EXPECT_DOUBLE_EQ(r.heightMm(), 6.0);
    auto* seg = r.logged<PGText3Seg>();
    ASSERT_NE(seg, nullptr);
    EXPECT_DOUBLE_EQ(seg->getTextHeight(), 6.0);
    EXPECT_EQ(seg->getBaseCurveRef().getTriple(1).vertex, DPoint(300, 0));
}

TEST(Monogram, TheDialogAsksForTextAndDecorationsAndARefusedMonogramLeavesTheStoredLine) {
    LetteringRig<P3Letter> r;
    automation::expectDialog(P3LetterDialog::kTemplate, [](automation::ModalDialog& d) {
        EXPECT_EQ(d.text(P3LetterDialog::kDecorations), "");
        d.type(P3LetterDialog::kText, "XYZ");
        d.type(P3LetterDialog::kDecorations, "--");
        d.click(IDOK);
    });
    EXPECT_EQ(r.escape(), 1);
    auto* seg = r.logged<PGText3Seg>();
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->getText().str(), "XYZ");
    EXPECT_EQ(seg->getDecorations().str(), "--");
    r.tool->cleanup(1);
    // A height the lettering cannot sew: no monogram, the line stays.
    DPoint a, b;
    r.w->getTextBaseline(a, b);
    r.setHeightMm(9000);
    r.text("NO");
    EXPECT_EQ(r.escape(), 1);
    EXPECT_EQ(r.take(), nullptr);
    DPoint a2, b2;
    r.w->getTextBaseline(a2, b2);
    EXPECT_EQ(a2, a);
    EXPECT_EQ(b2, b);
    // The list: no position, no base-curve type, decorations second,
    // compression last.
    const PList<PSetting*>& list = r.tool->getMainSettings();
    EXPECT_EQ(r.tool->findSetting(gGTextPosition), nullptr);
    EXPECT_EQ(r.tool->findSetting(gGTextBaseCurveType), nullptr);
    EXPECT_EQ(*list[1]->getLabel(), g3LetterDecorationsLabel);
    EXPECT_EQ(*list[list.length() - 1]->getLabel(), g3LetterCompress);
}

}  // namespace
