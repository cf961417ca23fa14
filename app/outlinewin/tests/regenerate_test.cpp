// Regenerating stitches in the design window: Generate Selection gives the
// selected segments new stitches and leaves every other segment as it was,
// asks first when hand edits of the selection's stitches would be lost, and
// the scopes of the window's regeneration.
#include "dialogs/StitchLossDlg.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/PMessageBox.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {
// Checks which segments get new stitches, and which questions come first, when generating a
// selection, generating everything and regenerating by scope. RegenDesk opens a window with three
// segments without stitches; a test then sets flags, hand edits or a selection, scripts the
// dialogs it expects and runs the command. The scripts must be in place beforehand, because the
// answer is needed while the command is still running. Results are read mostly from stitch counts:
// 0 for a segment not generated, 2 for one with hand-placed stitches, more for a regenerated one.
constexpr int kRegenerateYes = 6, kRegenerateNo = 7, kYesToAll = 1001;
constexpr int kCmdGenerateSelection = 1012;

// Three runs side by side in a design window, as a design opened with
// outlines only: no stitches yet, none marked out of date.
struct RegenDesk {
    // The order of these three members matters: they are initialised from top to bottom, the
    // window from the application and the design from the window.
    apptest::StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Regen.tvx"));
    UnifiedDesign& design = *w->getUnifiedDesign();

    RegenDesk() {
        for (int i = 0; i < 3; ++i) {
            auto seg = std::make_unique<PathSeg>();
            auto path = std::make_unique<SimplePath>();
            // Each outline is 200 wide and starts 300 after the last, at 0, 300 and 600, which
            // leaves gaps of 100.
            const double x = i * 300;
            for (DPoint v : {DPoint(x, 0), DPoint(x + 200, 0), DPoint(x + 200, 100), DPoint(x, 100)})
                path->addTriple(SimplePathVertexTriple(v));
            path->setClosed(1);
            // The design takes over the path, and the segment is given what adoptSimplePath
            // returns. The stitch client below goes the same way.
            seg->addSimplePath(design.adoptSimplePath(std::move(path)));
            seg->addStitchClient(design.adoptStitchClient(std::make_unique<GenericStitchClient>(8)));
            seg->setVirtualNeedle(i + 1);
            design.addSegment(std::move(seg));
            // Cleared once the segment is in the design, so a test that needs one out of date must
            // mark it itself.
            design.segment(i)->setOutOfDate(0);
        }
    }
    GenericSegment* seg(int i) { return design.segment(i); }
    size_t stitches(int i) { return seg(i)->getStitches().size(); }
    void select(std::initializer_list<int> indices) {
        auto* s = new PSelection;
        for (int i : indices) s->add(seg(i));
        w->setSelection(s, 1);
    }
    // Stitches the user placed by hand on the segment.
    void handEdit(int i) {
        // Exactly two stitches, fewer than any generated run has here, so the count alone tells
        // kept edits from new stitches.
        seg(i)->setStitches({PStitch(1, 2, PSF_Normal, 0), PStitch(3, 4, PSF_Normal, 0)});
        // The stitches alone do not make an edit; the tests read this flag to see whether the
        // edits still count as such.
        seg(i)->markStitchesModified(1);
        design.updateStitchDesign();
    }
    // Goes through the window's command handling, whereas restitchSelection is called directly in
    // the tests about the question. The answer is 1 even when nothing is selected.
    int generateSelection() {
        PEvent e(w, WM_COMMAND, kCmdGenerateSelection, 0);
        return w->processCommandEvent(e);
    }
};

TEST(GenerateSelection, OnlyTheSelectedSegmentsGetStitchesAndLaterHandEditsStay) {
    RegenDesk d;
    // This edit lies outside the selection, so it must neither be lost nor cause a question.
    d.handEdit(2);
    d.select({1});
    EXPECT_EQ(d.generateSelection(), 1);
    EXPECT_EQ(d.stitches(0), 0u) << "the segment before is not touched";
    EXPECT_GT(d.stitches(1), 8u) << "the selected run has its stitches";
    EXPECT_EQ(d.seg(1)->isOutOfDate(), 0);
    ASSERT_EQ(d.stitches(2), 2u) << "the segment after keeps its hand-placed stitches";
    EXPECT_EQ(d.seg(2)->getStitches()[0].x, 1);
    EXPECT_EQ(d.seg(2)->isStitchesModified(), 1);
    // The window's stitch list holds them, and the window is idle again.
    EXPECT_GE(static_cast<size_t>(d.design.getStcDesign().getStcNumber()), d.stitches(1) + d.stitches(2));
    EXPECT_EQ(d.w->isCommandBusy(), 0);
    EXPECT_TRUE(automation::shownMessageBoxes().empty()) << "no stitch of the selection was edited";
}

TEST(GenerateAll, EverySegmentGetsStitchesOnceLockedOnesAreUnlockedAndEditsMayGo) {
    const struct {
        const char* what;
        bool locked;
        int unlockAnswer;  // -1: no question expected
        bool edited;
        int lossAnswer;  // -1: no question expected
        bool regenerated;
    } cases[] = {
        {"a design as opened", false, -1, false, -1, true},
        {"locked segments: No leaves everything", true, PMessageBox::No, false, -1, false},
        {"locked segments: Yes unlocks them first", true, PMessageBox::Yes, false, -1, true},
        {"edited stitches: No keeps them", false, -1, true, kRegenerateNo, false},
        {"edited stitches: Yes makes them anew", false, -1, true, kRegenerateYes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RegenDesk d;
        // With this switch off, edits are replaced without a question, so the cases with a loss
        // answer need it on.
        d.app.workstation.setPreserveStcEditsOnOutlineEdit(1);
        if (c.locked) d.seg(1)->setLocked(1);
        if (c.edited) d.handEdit(0);
        if (c.unlockAnswer >= 0)
            automation::expectMessageBox("Some segments are locked and cannot be edited.", c.unlockAnswer);
        if (c.lossAnswer >= 0)
            automation::expectDialog(StitchLossDlg::kTemplate,
                                     [&](automation::ModalDialog& q) { q.click(c.lossAnswer); });
        // Answers 1 also when the user says No; only the read-only window below gives 0.
        EXPECT_EQ(d.w->generateAll(), 1);
        for (int i = 0; i < 3; ++i) {
            if (c.regenerated) {
                EXPECT_GT(d.stitches(i), 8u) << i;
            } else {
                // Covers both kinds of untouched segment: 2 stitches where there was a hand edit,
                // 0 elsewhere.
                EXPECT_LE(d.stitches(i), 2u) << i;
            }
        }
        // The lock remains only where the user declined; a Yes removes it for good and not just
        // during the run.
        EXPECT_EQ(d.seg(1)->isLocked(), c.locked && !c.regenerated ? 1 : 0);
        // A script left over means that an expected question was never asked.
        EXPECT_TRUE(automation::unusedDialogScripts().empty());
    }
    // A read-only window generates nothing.
    RegenDesk d;
    d.w->setReadOnly(1);
    EXPECT_EQ(d.w->generateAll(), 0);
    EXPECT_EQ(d.stitches(0), 0u);
}

TEST(GenerateSelection, WithoutASelectionNothingIsGeneratedEvenInStitchMode) {
    RegenDesk d;
    // Marked out of date so that falling back to such segments, as scope 1 does without a
    // selection, would show up as stitches.
    for (int i = 0; i < 3; ++i) d.seg(i)->setOutOfDate(1);
    EXPECT_EQ(d.generateSelection(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.stitches(i), 0u) << i;
    // The window takes the command itself, also while the stitch layer
    // has the events.
    d.w->setStitchMode(1);
    d.select({0, 2});
    EXPECT_EQ(d.generateSelection(), 1);
    EXPECT_GT(d.stitches(0), 0u);
    EXPECT_EQ(d.stitches(1), 0u);
    EXPECT_GT(d.stitches(2), 0u);
}

TEST(GenerateSelection, HandEditsOfTheSelectionAreLostOnlyAfterTheUserSaysSo) {
    // Only Yes to All changes the switch, from 1 to 0. With the switch already off, the edits are
    // replaced without a question.
    const struct {
        const char* what;
        int warn;    // the workstation's "preserve stitch edits" switch
        int answer;  // -1: no question expected
        bool regenerated;
        int warnAfter;
    } cases[] = {
        {"No keeps the edits", 1, kRegenerateNo, false, 1},
        {"Yes regenerates and asks again next time", 1, kRegenerateYes, true, 1},
        {"Yes to All regenerates and stops asking", 1, kYesToAll, true, 0},
        {"with the switch off nothing is asked", 0, -1, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RegenDesk d;
        d.app.workstation.setPreserveStcEditsOnOutlineEdit(c.warn);
        d.handEdit(1);
        d.select({1});
        int asked = 0;
        if (c.answer >= 0)
            automation::expectDialog(StitchLossDlg::kTemplate, [&](automation::ModalDialog& q) {
                ++asked;
                EXPECT_EQ(q.caption(), d.app.getApplicationName().str());
                EXPECT_NE(q.text(StitchLossDlg::kMessage)
                              .find("stitch changes made to one or more of these segments will be lost"),
                          std::string::npos);
                q.click(c.answer);
            });
        d.w->restitchSelection();
        EXPECT_EQ(asked, c.answer >= 0 ? 1 : 0);
        if (c.regenerated) {
            // More than the two placed by hand, so they were really replaced; the modified flag
            // must go with them.
            EXPECT_GT(d.stitches(1), 2u);
            EXPECT_EQ(d.seg(1)->isStitchesModified(), 0);
        } else {
            EXPECT_EQ(d.stitches(1), 2u);
            EXPECT_EQ(d.seg(1)->isStitchesModified(), 1);
        }
        EXPECT_EQ(d.app.workstation.getPreserveStcEditsOnOutlineEdit(), c.warnAfter);
        EXPECT_EQ(d.w->isCommandBusy(), 0);
    }
}

TEST(GenerateSelection, AnEditedConnectionIntoTheSelectionAlsoAsks) {
    RegenDesk d;
    // The segment has no edited stitches of its own; only the connection leading to it is marked.
    // The count of 0 below shows that the question came up, since without the No it would have
    // been generated.
    d.design.markConnectionStitchesModified(d.seg(1), 1);
    d.select({1});
    automation::expectDialog(StitchLossDlg::kTemplate, [](auto& q) { q.click(kRegenerateNo); });
    d.w->restitchSelection();
    EXPECT_EQ(d.stitches(1), 0u);
}

TEST(Regeneration, ScopesOfTheWindowsRegeneration) {
    {
        SCOPED_TRACE("scope 0: every segment, hand edits included");
        RegenDesk d;
        d.handEdit(0);
        d.w->regenerateStitches(0);
        // Segment 0 started with two stitches, so a limit of 2 proves that its hand edits were
        // replaced as well.
        for (int i = 0; i < 3; ++i) EXPECT_GT(d.stitches(i), 2u) << i;
    }
    {
        SCOPED_TRACE("scope 1 without a selection: the segments out of date");
        RegenDesk d;
        d.handEdit(0);
        d.seg(2)->setOutOfDate(1);
        d.w->regenerateStitches(1);
        // A hand edit does not put a segment out of date, so segment 0 keeps its two stitches and
        // segment 1, unmarked, stays empty.
        EXPECT_EQ(d.stitches(0), 2u);
        EXPECT_EQ(d.stitches(1), 0u);
        EXPECT_GT(d.stitches(2), 0u);
    }
    {
        SCOPED_TRACE("a request runs at once, also while stitches are hidden");
        RegenDesk d;
        d.w->setShowStitches(0, 0);
        d.w->requestRegeneration(0);
        EXPECT_GT(d.stitches(1), 0u);
        // Nothing is left waiting once the call returns, so the stitches can be checked without
        // running a message loop.
        EXPECT_EQ(d.w->isRegenerationPending(), 0);
    }
}

}  // namespace
