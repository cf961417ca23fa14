// The lettering's pick sessions and commands: base points (moved, or the
// text box set up by a click), box handles, base-curve vertices, edit points
// of arc lettering, each an undoable command through the window's log.
#include "corvane/PBaseCurvePickSession.h"
#include "corvane/PBasePointPickSession.h"
#include "corvane/PPickSessionFactory.h"
#include "corvane/Seg2PickInput.h"
#include "corvane/SelBaseCurveCmd.h"
#include "corvane/SelBasePointCmd.h"
#include "fosmere/PSelection.h"
#include "session_fixture.h"

using namespace sessiontest;

namespace {

// Puts one lettering with a known base curve and base points into the design, and offers helpers
// to press on it and to count stitch regenerations.
class Lettering : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        auto owned = std::make_unique<PGTextBase>();
        // The design takes ownership below, so this plain pointer remains the tests' way to reach
        // the lettering.
        text = owned.get();
        SimplePath curve;
        for (double x : {0.0, 50.0, 100.0}) curve.addTriple(SimplePathVertexTriple(DPoint(x, 0)));
        text->setBaseCurve(curve);
        // Three points lie on the base curve and the last one 10 above it, which gives the text
        // box a height. The point at (50, 0) coincides with the curve's middle vertex, so the bead
        // flag decides which of the two a press there picks.
        text->setBasePoints({DPoint(10, 0), DPoint(30, 0), DPoint(50, 0), DPoint(70, 10)});
        design.addSegment(std::move(owned));
    }
    // The tolerance is fixed at 1, and flag 9 is the one that allows base points to be picked.
    std::unique_ptr<Seg2PickSession> press(double x, double y, int shift = 0, int control = 0, int vertices = 1,
                                           int flag9 = 1) {
        BeadArray beads;
        beads.set(9, flag9);
        Seg2PickInput in(0, vertices, 1, DPoint(x, y), 1.0, shift, control, beads);
        return std::unique_ptr<Seg2PickSession>(factory.createPickSession(in, text));
    }
    // Counts in a call log shared by the whole test, so tests clear that log just before the drag
    // they want to measure.
    int regenerations() { return platform::countCalls("fosmere", "generateStitchesCascade"); }
    PPickSessionFactory factory;
    PGTextBase* text = nullptr;
};

TEST_F(Lettering, APressOnABasePointPicksItsModeCtrlWinningOverShift) {
    struct Row {
        int shift, control, mode;
    };
    // Shift alone gives mode 1, and Ctrl gives mode 2 with or without Shift.
    for (Row r : {Row{0, 0, 0}, Row{1, 0, 1}, Row{0, 1, 2}, Row{1, 1, 2}}) {
        auto s = press(30, 1, r.shift, r.control);
        auto* point = dynamic_cast<PBasePointPickSession*>(s.get());
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->getMode(), r.mode);
    }
    // Without the lettering bead flag base points are not picked; the base
    // curve's vertex is, and only when vertices are asked for.
    auto vertex = press(50, 1, 0, 0, 1, 0);
    ASSERT_NE(vertex, nullptr);
    EXPECT_STREQ(vertex->getId(), "pbasecurvepicksession_id");
    EXPECT_EQ(press(50, 1, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(press(50, 40), nullptr);
}

TEST_F(Lettering, AClickWithoutADragSetsUpTheBoxAndItsUndoTurnsItOff) {
    auto s = press(30, 0);
    ASSERT_NE(s, nullptr);
    const PGTextBase before = *text;
    // The move of 0.5 is too short to count as a drag, yet a command is still produced: the one
    // that turns the box on.
    ASSERT_TRUE(drag(*s, {move(30.5, 0)}));  // within three tolerances
    EXPECT_EQ(text->isBoxOn(), 1);
    EXPECT_EQ(text->getBasePoints(), before.getBasePoints());
    window->log()->undo();
    EXPECT_EQ(text->isBoxOn(), 0);
    // Neither setting up the box nor undoing it touches the stitches.
    EXPECT_EQ(regenerations(), 0);
    EXPECT_TRUE(text->sameState(before));
}

TEST_F(Lettering, ABasePointDragMovesItByModeAndUndoesExactly) {
    struct Row {
        const char* name;
        int shift, control;
        std::vector<DPoint> after;
    };
    // The drag goes from (30, 0) to (36, 4), a shift of (6, 4). Shift drops the 4. Ctrl adds the
    // full shift to the points after the dragged one, so (70, 10) becomes (76, 14), while (10, 0)
    // before it stays.
    const Row rows[] = {
        {"free", 0, 0, {DPoint(10, 0), DPoint(36, 4), DPoint(50, 0), DPoint(70, 10)}},
        {"Shift keeps to the base", 1, 0, {DPoint(10, 0), DPoint(36, 0), DPoint(50, 0), DPoint(70, 10)}},
        {"Ctrl takes the later points along", 0, 1, {DPoint(10, 0), DPoint(36, 4), DPoint(56, 4), DPoint(76, 14)}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        window->log()->clearLog();
        const PGTextBase before = *text;
        auto s = press(30, 0, r.shift, r.control);
        ASSERT_NE(s, nullptr);
        // Cleared after the press, so that the count below covers the drag alone.
        platform::callLog().clear();
        ASSERT_TRUE(drag(*s, {move(33, 2), move(36, 4)}));
        // Two moves past the limit still lead to a single query.
        EXPECT_EQ(dynamic_cast<PBasePointPickSession&>(*s).queryCount(), 1);
        EXPECT_EQ(text->getBasePoints(), r.after);
        EXPECT_EQ(regenerations(), 1);
        const PGTextBase after = *text;
        window->log()->undo();
        EXPECT_TRUE(text->sameState(before));
        window->log()->execute();
        EXPECT_TRUE(text->sameState(after));
        // Leaves the lettering as it was, since the next row starts from the same object.
        window->log()->undo();
    }
}

TEST_F(Lettering, NoQueryRunsBeforeTheDragLeavesThreeTolerances) {
    auto s = press(30, 0);
    auto& point = dynamic_cast<PBasePointPickSession&>(*s);
    // 2.9 from the press is still inside the limit, while exactly 3 counts as a drag. Further
    // moves do not ask again.
    s->pickerMoved(move(32.9, 0));  // tolerance 3: the threshold is 3
    EXPECT_EQ(point.queryCount(), 0);
    EXPECT_EQ(point.isMoved(), 0);
    s->pickerMoved(move(33, 0));
    EXPECT_EQ(point.queryCount(), 1);
    s->pickerMoved(move(34, 0));
    EXPECT_EQ(point.queryCount(), 1);
}

TEST_F(Lettering, BoxHandleMovesLeaveTheBoxNeutralAfterEveryExecuteAndUndo) {
    // Set the box up by a click, then drag its top-right handle.
    ASSERT_TRUE(drag(*press(30, 0), {}));
    ASSERT_EQ(text->isBoxOn(), 1);
    const PGTextBase boxed = *text;
    // The box stands 5 clear of the points: its far handle is (75, 15),
    // the opposite one (5, -5); dragged to (145, 15) it doubles the width.
    auto s = press(75, 15);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(drag(*s, {move(100, 20), move(145, 15)}));
    EXPECT_EQ(dynamic_cast<SelBasePointCmd*>(window->log()->getCommand(1))->isBoxPointMove(), 1);
    // Scale, offset and slant must be back at their neutral values after each step, so that an
    // edit lives in the base points and is not applied a second time.
    auto neutral = [&] {
        PGTextBase::BoxEditData data;
        text->getBoxEditData(data);
        EXPECT_EQ(data.scale, (std::pair<double, double>(1.0, 1.0)));
        EXPECT_EQ(data.offset, 0.0);
        EXPECT_EQ(data.slant, 0.0);
    };
    neutral();
    // The box is stretched about its left side at 5, from a width of 70 to 140. The point at x =
    // 70 is 65 from that side and goes to 5 + 130 = 135; the height does not change.
    EXPECT_NEAR(text->getBasePoints()[3].x, 135, 1e-9);
    EXPECT_NEAR(text->getBasePoints()[3].y, 10, 1e-9);
    window->log()->undo();
    neutral();
    // Compared with a tolerance, because scaling there and back passes through rounding.
    for (size_t i = 0; i < boxed.getBasePoints().size(); ++i)
        EXPECT_POINT(text->getBasePoints()[i], boxed.getBasePoints()[i]);
    window->log()->execute();
    neutral();
    EXPECT_NEAR(text->getBasePoints()[3].x, 135, 1e-9);
}

TEST_F(Lettering, ALetteringOutsideTheDesignIsNotRegenerated) {
    // A copy that is never added to the design. It can be picked and moved like the original, but
    // must not start a regeneration.
    PGTextBase loose(*text);
    auto s = std::unique_ptr<Seg2PickSession>(
        factory.createPickSession(Seg2PickInput(0, 1, 1, DPoint(30, 0), 1.0, 0, 0, BeadArray::all(1)), &loose));
    ASSERT_NE(s, nullptr);
    platform::callLog().clear();
    ASSERT_TRUE(drag(*s, {move(40, 0)}));
    EXPECT_EQ(loose.getBasePoints()[1], DPoint(40, 0));
    EXPECT_EQ(regenerations(), 0);
}

TEST_F(Lettering, BaseCurveDragsAndOperationsUndoAndRedoExactly) {
    const PGTextBase before = *text;
    auto s = press(50, 1, 0, 0, 1, 0);
    EXPECT_FALSE(drag(*s, {move(51, 1)}));  // within three tolerances
    s = press(50, 1, 0, 0, 1, 0);
    ASSERT_TRUE(drag(*s, {move(50, 20)}));
    // The press was 1 above the vertex and that distance is kept, so a pointer at 20 puts the
    // vertex at 19.
    EXPECT_EQ(text->getBaseCurveRef().getTriple(1).vertex, DPoint(50, 19));
    window->log()->undo();
    EXPECT_TRUE(text->sameState(before));

    // The operation form keeps what it changed: undo and redo work too.
    PCommand* command = new SelBaseCurveCmd(
        window, text, SimplePathOperationFactory::createDeleteVertexOperation(*text->getBaseCurve(), 0),
        text->isVerticalText());
    window->log()->add(command);
    EXPECT_EQ(text->getBaseCurveRef().numTriples(), 2);
    const PGTextBase after = *text;
    window->log()->undo();
    EXPECT_TRUE(text->sameState(before));
    window->log()->execute();
    EXPECT_TRUE(text->sameState(after));
    window->log()->clearLog();
}

TEST_F(Lettering, AnExtraBoxFormPicksThroughACombinedCopy) {
    text->setExtraBoxForm(PHandle<PBoxForm>(new PBoxForm(DPoint(0, 0), DPoint(1, 1))));
    text->getExtraBoxForm()->moverel(5, 0);
    const DPoint probe(20, 0);
    // Taken before the press, so the comparison below shows that picking leaves the lettering's
    // own form unchanged.
    const DPoint own = text->getXForm()->xform(probe);
    auto s = press(50, 1, 0, 0, 1, 0);
    auto* curve = dynamic_cast<PBaseCurvePickSession*>(s.get());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(text->getXForm()->xform(probe), own);
    // The extra form's shift of 5 must appear in the session's form, which is a separate object.
    EXPECT_NE(curve->getForm()->xform(probe), own);
}

TEST_F(Lettering, ArcEditPointsReshapeTheCurveAndASelectionIsRepaintedAlone) {
    text->setArcOrCircle(1);
    window->setSelection(new PSelection(text), 1);
    const PGTextBase before = *text;
    auto s = press(100, 1);  // the last curve vertex: an edit point
    ASSERT_NE(s, nullptr);
    platform::callLog().clear();
    ASSERT_TRUE(drag(*s, {move(100, 30)}));
    // Here the vertex goes to the pointer itself: the press at (100, 1) was 1 off, yet the result
    // is 30 and not 29, unlike the base curve drag above.
    EXPECT_EQ(text->getBaseCurveRef().getTriple(2).vertex, DPoint(100, 30));
    // With the lettering selected, the selection box is redrawn once and the whole window is not
    // repainted.
    EXPECT_EQ(platform::countCalls("fake", "redrawSelectionBox"), 1);
    EXPECT_EQ(platform::countCalls("kestrow", "repaint"), 0);
    window->log()->undo();
    EXPECT_TRUE(text->sameState(before));
}

TEST_F(Lettering, ConvertedDesignsWarnAndHandEditedStitchesAreNotKept) {
    // The command is never run. It is asked again after each change, so the answers must come from
    // the current state of the design and the lettering, not from values stored at construction.
    SelBasePointCmd command(window, text, text->getBaseCurve(), 1, DVector(40, 0), DVector(), {0, 0.0}, 0, 0);
    EXPECT_EQ(command.getStcEditWarningType(), 0);
    EXPECT_EQ(command.canPreserveStcEdits(), 1);
    design.setSTOFlag(1);
    EXPECT_EQ(command.getStcEditWarningType(), 2);
    text->markStitchesModified(1);
    EXPECT_EQ(command.canPreserveStcEdits(), 0);
}

}  // namespace
