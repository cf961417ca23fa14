// The segment navigator: steps that skip what cannot be landed on, the ends,
// group jumps by needle, highlighting a run into a selection, and the two
// refusals it reports.
#include "fosmere/PSelection.h"
#include "outlinewin/PSegNavigator.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <vector>

using platform::automation::expectMessageBox;
using platform::automation::shownMessageBoxes;

namespace {

// A unified window over segments with the given needles, the navigator on
// segment `at`.
struct Navigated {
    UnifiedWindow win{nullptr, "Design"};
    PSegNavigator* nav;
    Navigated(std::vector<int> needles, int at) {
        for (int n : needles) {
            auto s = std::make_unique<GenericSegment>();
            s->setVirtualNeedle(n);
            win.getDesign()->addSegment(std::move(s));
        }
        // Insert mode is turned off before the navigator is made and placed, so every test starts
        // from the same state.
        win.setInsertMode(0);
        nav = win.createSegmentNavigator();
        win.setNavigatorSegment(seg(at));
    }
    GenericSegment* seg(int i) { return win.getDesign()->segment(i); }
    // Gives the indices in the selection's own order, not sorted, so tests can check which segment
    // comes first. Without a selection the result is empty.
    std::vector<int> selected() {
        std::vector<int> r;
        if (PSelection* s = win.getSelection(1))
            for (int i = 0; i < s->getNumSegments(); ++i) r.push_back(s->getSegment(i)->getIndex());
        return r;
    }
};

TEST(SegmentNavigator, StepsLandOnlyWhereTheyMay) {
    // The answer is the index landed on, or -1 when there is no move. A step of 10 from segment 2
    // runs past the end and tries only segment 4; if that is locked, it does not fall back to 3.
    // In the skipping case 1 is hidden, 2 locked and 3 selected, so a step of 1 lands on 4.
    struct Case {
        const char* what;
        int at, step;
        bool forward;
        std::function<void(Navigated&)> prepare;
        int answer;
    } cases[] = {
        {"forward from the last", 4, 1, true, nullptr, -1},
        {"rewind from the first", 0, 1, false, nullptr, -1},
        {"10 units tries only the last", 2, 10, true, [](Navigated& n) { n.seg(4)->setLocked(1); }, -1},
        {"10 units to the last", 2, 10, true, nullptr, 4},
        {"skips hidden, locked and selected", 0, 1, true,
         [](Navigated& n) {
             n.seg(1)->setVisible(0);
             n.seg(2)->setLocked(1);
             PSelection* s = new PSelection(n.seg(3));
             s->add(n.seg(0));
             n.win.setSelectionQuietly(s, 0);
         },
         4},
        {"rewind by two", 4, 2, false, nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Navigated n({1, 1, 1, 1, 1}, c.at);
        if (c.prepare) c.prepare(n);
        int answer = c.forward ? n.nav->forward(nullptr, c.step, 0) : n.nav->rewind(nullptr, c.step, 0);
        EXPECT_EQ(answer, c.answer);
        if (answer >= 0) {
            EXPECT_EQ(n.selected(), std::vector<int>{answer});
            EXPECT_EQ(n.win.getNavigatorPosition(), answer);
            EXPECT_EQ(n.nav->isCurrentSegment(n.seg(answer)), 1);
        }
    }
}

TEST(SegmentNavigator, GroupJumpsFollowTheNeedles) {
    // With a single needle there is no change to stop at, so the jumps run to the last and the
    // first segment.
    Navigated one({3, 3, 3, 3}, 1);
    EXPECT_EQ(one.nav->nextGroup(nullptr, 1, 0), 3);
    EXPECT_EQ(one.nav->previousGroup(nullptr, 1, 0), 0);

    // Segment 1 has needle 1 and the next has 2, which makes it a boundary; segment 3 lies between
    // two others with needle 2 and is none. The jump from 0 therefore stops at 1. Asking for an
    // end again when already there gives -1.
    Navigated runs({1, 1, 2, 2, 2, 3}, 0);
    EXPECT_EQ(runs.nav->isGroupBoundary(1), 1);
    EXPECT_EQ(runs.nav->isGroupBoundary(3), 0);
    EXPECT_EQ(runs.nav->nextGroup(nullptr, 1, 0), 1);
    EXPECT_EQ(runs.nav->toEnd(nullptr, 0), 5);
    EXPECT_EQ(runs.nav->toEnd(nullptr, 0), -1);
    EXPECT_EQ(runs.nav->toStart(nullptr, 0), 0);
    EXPECT_EQ(runs.nav->toStart(nullptr, 0), -1);
}

TEST(SegmentNavigator, AHighlightedRunBecomesTheSelection) {
    apptest::StartedApp app;
    Navigated n({1, 1, 1, 1, 1}, 0);
    expectMessageBox("", 0);
    EXPECT_EQ(n.nav->selectHighlighted(nullptr, 0), 0);
    EXPECT_EQ(shownMessageBoxes().back().text, "No segments selected.");

    // Two steps of 1 from segment 0 stretch the range to 0 through 2. The selection made from it
    // lists the current segment 2 first, then 0 and 1.
    n.nav->highlight(nullptr, 1);
    n.nav->highlight(nullptr, 1);
    EXPECT_EQ(n.nav->getRangeStart(), 0);
    EXPECT_EQ(n.nav->getRangeEnd(), 2);
    EXPECT_EQ(n.nav->selectHighlighted(nullptr, 0), 1);
    EXPECT_EQ(n.selected(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(n.nav->isHighlighting(), 0);

    // Extending moves gather what they pass into the selection.
    Navigated e({1, 1, 1, 1}, 0);
    EXPECT_EQ(e.nav->forward(nullptr, 2, 1), 2);
    // Only the segment landed on is selected at this point; the marks hold 0, 1 and 2.
    EXPECT_EQ(e.selected(), std::vector<int>{2});
    EXPECT_EQ(e.nav->getMarks().getNumStcIndexes(), 3);

    // A run that adds nothing to the selection is refused.
    Navigated same({1, 1, 1}, 0);
    PSelection* all = new PSelection;
    for (int i = 0; i < 3; ++i) all->add(same.seg(i));
    same.win.setSelectionQuietly(all, 0);
    // An extending step lands on a segment that is already selected, where a plain one would skip
    // it.
    EXPECT_EQ(same.nav->forward(nullptr, 1, 1), 1);  // marks 0 and 1, both selected already
    expectMessageBox("", 0);
    EXPECT_EQ(same.nav->selectHighlighted(nullptr, 0), 0);
    EXPECT_EQ(shownMessageBoxes().back().text, "Segments are already selected, no new group is created.");
    // Compares the pointers: the refusal must leave the very same selection object in place, not
    // an equal one.
    EXPECT_EQ(same.win.getSelection(1), all);
}

}  // namespace
