// What the unified window takes from beside it: the sequence view pane's
// requests reach it through the design, the pane is the window's and goes
// with it, a selection asked for while the envelope tool is current works
// on its envelope; and what it keeps for others: the user's unit modes,
// the stitch client an action left for the command handler, and the guides
// in the outline file's view state.
#include "core/platform.h"
#include "corrith/contexts.h"
#include "corvane/PTool.h"
#include "corvane/UpdateMsg.h"
#include "fosmere/OutlineInfo.h"
#include "mainwin/CSequenceView.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include <gtest/gtest.h>

using apptest::StartedApp;

namespace {

// Makes no commands. The envelope test needs just two distinct tools that can be current in turn.
class Tool : public PTool {
public:
    PCommand* makeCommand(PEvent&) override { return nullptr; }
};

PList<GenericSegment*> sequenceviewListOf(std::initializer_list<GenericSegment*> items) {
    PList<GenericSegment*> l;
    for (GenericSegment* s : items) l.add(s);
    return l;
}

// The program's sequence view, noting when its window goes.
class SequenceviewPane : public CSequenceView {
public:
    using CSequenceView::CSequenceView;
    // The call goes into the platform's record rather than a member, so that it can still be
    // counted when the pane itself is gone.
    void destroyWindow() override {
        platform::record("pane", "CSequenceView.destroyWindow");
        CSequenceView::destroyWindow();
    }
};

class BesideTheWindow : public ::testing::Test {
protected:
    // The state path is set before the window opens, so settings are read from and written to a
    // file in the test's own directory.
    void SetUp() override {
        app.state.setPath((dir.path / "qrdstate.ini").string().c_str());
        w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));
        for (int i = 0; i < 4; ++i) w->getDesign()->addSegment(std::make_unique<GenericSegment>());
    }
    GenericSegment* seg(int i) { return w->getDesign()->segment(i); }
    // Declared before the application and so destroyed after it: the directory with the state file
    // is still there while the application shuts down.
    TempDir dir;
    StartedApp app;
    UnifiedWindow* w = nullptr;
};

TEST_F(BesideTheWindow, ThePanesRequestsReachTheWindowAndThePaneGoesWithIt) {
    // Not deleted by the test. Once it has been handed over with setSequenceView, the window's
    // deleteWindow takes it down.
    auto* pane = new SequenceviewPane(w->getUnifiedDesign(), w);
    ASSERT_EQ(pane->create(w, "Sequence", WS_CHILD | WS_VISIBLE, RECT{0, 0, 150, 300}), 1);
    w->setSequenceView(pane);
    EXPECT_EQ(w->getSequenceView(), pane);
    char className[32] = {};
    GetClassName(pane->getHWND(), className, sizeof className);
    EXPECT_STREQ(className, "CSequenceView");
    // The create call asked for no more than a visible child, so the tool window style and the
    // caption come from the pane itself.
    EXPECT_TRUE(GetWindowLong(pane->getHWND(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(GetWindowLong(pane->getHWND(), GWL_STYLE) & WS_CAPTION);

    // The pane's Unlock All unlocks the design's segments.
    seg(1)->setLocked(1);
    pane->runCommand(CSequenceView::kUnlockAll);
    EXPECT_FALSE(seg(1)->isLocked());

    // Show All shows the hidden segments.
    w->setSelection(new PSelection(sequenceviewListOf({seg(3)})), 1);
    // Hiding works on the current selection, which is why segment 3 is selected first.
    w->hideSelectedSegments(0);
    EXPECT_EQ(w->hasHiddenSegments(), 1);
    pane->runCommand(CSequenceView::kShowAll);
    EXPECT_EQ(w->hasHiddenSegments(), 0);

    pane->runCommand(CSequenceView::kHideArtwork);
    EXPECT_EQ(w->getArtworkHidden(), 1);

    // Both setters write through to the state file's section at once. The default of -1 keeps a
    // missing entry apart from a stored 0.
    pane->setShowDetails(1);
    pane->setShowLayerIcons(0);
    EXPECT_EQ(app.state.getIntVal("Sequence View", "Show Details On", -1), 1);
    EXPECT_EQ(app.state.getIntVal("Sequence View", "Show Layer Icons On", -1), 0);

    // The handle is copied while the pane still exists, because the pane pointer must not be used
    // after deleteWindow.
    HWND paneWindow = pane->getHWND();
    w->deleteWindow();
    EXPECT_FALSE(IsWindow(paneWindow));
    EXPECT_EQ(platform::countCalls("pane", "CSequenceView.destroyWindow"), 1);
}

TEST_F(BesideTheWindow, ASelectionAskedForUnderTheEnvelopeToolUsesItsEnvelope) {
    Tool envelope, other;
    IToolRegistry* registry = getToolRegistry();
    ASSERT_NE(registry, nullptr);
    registry->setEnvelopeTool(&envelope);
    struct Case {
        PTool* current;
        int envelope;
    } cases[] = {{&envelope, 1}, {&other, 0}};
    // The envelope tool comes first, so the second pass also shows that a later selection under
    // another tool is an ordinary one again.
    for (const Case& c : cases) {
        PTool* t = c.current;
        app.setCurrentTool(t);
        PList<GenericSegment*> first = sequenceviewListOf({seg(0)});
        // The two forms of the request: one message carries a list of segments, the other a single
        // segment. Both go out through the design's notify and not by a call on the window.
        UnifiedUpdateMsg list(UUM_SelectionChanged, first), one(UUM_SelectSegment, seg(1));
        for (const UnifiedUpdateMsg* m : {&list, &one}) {
            w->getDesign()->notify(*m);
            ASSERT_NE(w->getSelection(1), nullptr);
            // getSelection(1) answers either kind of selection, while getSelection(0) holds back
            // one that works on the envelope. A null here next to a non-null answer above
            // therefore marks an envelope selection.
            EXPECT_EQ(w->getSelection(0) == nullptr, c.envelope == 1) << m->getMessageId();
        }
    }
    // Both tools are locals and die before the fixture's application does, so the application and
    // the registry have to let go of them here.
    PTool* none = nullptr;
    app.setCurrentTool(none);
    registry->setEnvelopeTool(nullptr);
}

TEST_F(BesideTheWindow, UnitModesFollowTheUsersPreferences) {
    PUnitPreferences* units = app.user.getUnitPreferences();
    struct Case {
        bool metric;
        void (PUnitPreferences::*density)();
        void (PUnitPreferences::*embroidery)();
        int length, densityMode, third;
    } cases[] = {
        {true, &PUnitPreferences::setDensityMillimetres, &PUnitPreferences::setEmbroideryMillimetres, 2, 5, 2},
        {false, &PUnitPreferences::setDensitySPI, &PUnitPreferences::setEmbroideryPoints, 4, 6, 3},
        {false, &PUnitPreferences::setDensityPoints, &PUnitPreferences::setEmbroideryInches, 4, 7, 4},
    };
    // The window was opened before any of these preferences were set, so its modes have to follow
    // later changes. In these rows the length mode is 2 for metric and 4 for imperial, whatever
    // the density and embroidery units are.
    for (const Case& c : cases) {
        if (c.metric)
            units->setMetric();
        else
            units->setImperial();
        (units->*c.density)();
        (units->*c.embroidery)();
        EXPECT_EQ(w->getLengthUnitMode(), c.length);
        EXPECT_EQ(w->getDensityUnitMode(), c.densityMode);
        EXPECT_EQ(w->getThirdUnitMode(), c.third);
    }
}

// An edit context that says when it goes.
struct Context : StitchClientEditContext {
    // The counter belongs to the test and is held by reference, so it has to outlive each context
    // that counts into it.
    explicit Context(int& gone) : gone_(gone) {}
    ~Context() override { ++gone_; }
    int& gone_;
};

TEST_F(BesideTheWindow, TheActiveStitchClientReplacesTheOneBefore) {
    int gone = 0;
    // The window takes the context over. Setting the second one deletes the first, which brings
    // gone to 1, and the test deletes neither.
    w->setActiveStitchClient(new Context(gone), PHashablePointer<StitchClientBase>(), 3);
    EXPECT_EQ(w->getActiveStitchClientIndex(), 3);
    auto* second = new Context(gone);
    w->setActiveStitchClient(second, PHashablePointer<StitchClientBase>(), 5);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(w->getStitchClientEditContext(), second);
    EXPECT_EQ(w->getActiveStitchClientIndex(), 5);
    // Closing the window deletes the second context and brings gone to 2. It has to happen inside
    // the test body, since gone is a local and the fixture's application outlives it.
    w->deleteWindow();
    EXPECT_EQ(gone, 2);
}

TEST_F(BesideTheWindow, TheGuidesTravelThroughTheOutlineFilesViewState) {
    // Added as 30 and then -5, yet -5 is read back first below: the window keeps its guides in
    // ascending order, not in the order of adding.
    for (double x : {30.0, -5.0}) w->addVerticalGuide(x);
    w->addHorizontalGuide(12.5);
    OutlineInfo info;
    w->fillOutlineInfo(info);
    ASSERT_EQ(info.vertGuides.length(), 2);
    EXPECT_EQ(info.vertGuides[0], -5.0);
    EXPECT_EQ(info.horzGuides.length(), 1);

    // Another window takes the file's guides in place of its own, sorted.
    auto* other = app.openWindow<UnifiedWindow>(PString("Other.tvx"));
    // A guide of the other window's own. It must be gone after the file's guides are applied, so
    // the single 12.5 at the end shows replacement and not appending.
    other->addHorizontalGuide(99);
    // Only the vertical list is refilled, out of order, so 40, 10, 25 must come back as 10, 25,
    // 40. The horizontal list still holds the 12.5 from the first window.
    info.vertGuides = PList<double>();
    for (double x : {40.0, 10.0, 25.0}) info.vertGuides.add(x);
    other->applyOutlineInfo(info);
    ASSERT_EQ(other->getVerticalGuides().length(), 3);
    EXPECT_EQ(other->getVerticalGuides()[0], 10.0);
    EXPECT_EQ(other->getVerticalGuides()[2], 40.0);
    ASSERT_EQ(other->getHorizontalGuides().length(), 1);
    EXPECT_EQ(other->getHorizontalGuides()[0], 12.5);
}

}  // namespace
