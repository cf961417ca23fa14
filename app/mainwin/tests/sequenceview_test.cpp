// The sequence view: its tool bar's commands and their states, the design's
// updates passed on to both strips, its place and modes kept in the state
// profile, and the element dialogs its element commands run.
#include "corvane/PCommandLog.h"
#include "corvane/UpdateMsg.h"
#include "editcmds/tests/EditFixture.h"
#include "fosmere/PSelection.h"
#include "hestor/PProfile.h"
#include "mainwin/CListElementsDlg.h"
#include "mainwin/CNameElementDlg.h"
#include "mainwin/CSequenceView.h"
#include "outlinewin/OutlineSeams.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "threads/CElementFilmStripCtrl.h"
#include "threads/CLayerFilmStripCtrl.h"
#include "win32/automation.h"
#include "win32/clock.h"
#include "win32/controls.h"
#include <gtest/gtest.h>

namespace {

namespace au = platform::automation;
using edittest::EditFixture;

// Tests built on Pane start with a three-segment design and the sequence view already created
// beside it. The base class is constructed before the view and destroyed after it, so the design
// and its window outlive the view that points at them.
struct Pane : EditFixture {
    Pane() : EditFixture(3) {
        // The state path must be set before the view is created, so that stored places and modes
        // come from a fresh folder and not from an earlier test.
        app.state.setPath(dir.file("state.ini"));
        view = new CSequenceView(&design(), w);
        EXPECT_EQ(view->create(w, "Design", WS_VISIBLE, RECT{50, 50, 350, 650}), 1);
        view->refreshTabs();
    }
    // This body runs before dir and the fixture are destroyed, so the window closes while its
    // state file's folder and its design still exist. A test may have closed the window already,
    // so destroyWindow has to bear a second call.
    ~Pane() {
        view->destroyWindow();
        delete view;
    }
    TempDir dir;
    CSequenceView* view;
};

// The flags of the artwork messages the design tells.
struct ArtworkFlags : PObserver {
    std::vector<int> flags;
    void update(PSubject*, const PUpdateMessage& m) override {
        // The id is tested before the cast because a dynamic_cast to a reference throws when the
        // message is of another type.
        if (m.getMessageId() == UUM_ArtworkHidden) flags.push_back(dynamic_cast<const UnifiedUpdateMsg&>(m).getFlag());
    }
    PString getObserverName() override { return "ArtworkFlags"; }
};

// The pane beside a design of three segments, sewn with needles 1, 1 and 2,
// as it first opens: its tool bar, the two tabs and a layer row per needle.
TEST(SequenceView, ThePaneLooksAsReviewed) {
    EditFixture f(3);
    // The needles are set before the view exists, so its first rows are built from them. Pane
    // would have created the view too early for that.
    for (int i = 0; i < 3; ++i) f.seg(i)->setVirtualNeedle(i == 2 ? 2 : 1);
    TempDir dir;
    f.app.state.setPath(dir.file("state.ini"));
    auto* view = new CSequenceView(&f.design(), f.w);
    ASSERT_EQ(view->create(f.w, "Design", WS_VISIBLE, RECT{50, 50, 350, 650}), 1);
    view->refreshTabs();
    au::pumpMessages();
    const std::string png = dir.file("sequence-view.png");
    // The result is kept and asserted after the cleanup, because a failing ASSERT leaves the test
    // at once and would skip destroyWindow and delete.
    const bool rendered = au::renderWindowToPng(view->getHWND(), png);
    view->destroyWindow();
    delete view;
    ASSERT_TRUE(rendered);
    EXPECT_GOLDEN(png, "sequence-view");
}

TEST(SequenceView, HideArtworkFollowsTheDesignsAnswerNotTheClick) {
    Pane t;
    ArtworkFlags heard;
    t.design().attach(&heard);
    t.view->runCommand(CSequenceView::kHideArtwork);
    t.view->runCommand(CSequenceView::kHideArtwork);
    // Detaching here keeps the message sent by hand further down out of the flags, which then hold
    // the answers to the two clicks: 1, then 0. The observer is also destroyed before the design,
    // so it must not stay attached.
    t.design().detach(&heard);
    EXPECT_EQ(heard.flags, (std::vector<int>{1, 0}));
    // Starting at -1 makes the check fail if commandState leaves the value unset.
    int checked = -1;
    t.view->commandState(CSequenceView::kHideArtwork, &checked);
    EXPECT_EQ(checked, 0) << "hidden, then shown again";
    // Told by another, the check follows the message.
    t.design().notify(UnifiedUpdateMsg(UUM_ArtworkHidden, 1));
    t.view->commandState(CSequenceView::kHideArtwork, &checked);
    EXPECT_EQ(checked, 1);
}

TEST(SequenceView, UnlockAllUnlocksEverySegmentAndTellsTheSelectedOnes) {
    Pane t;
    t.seg(1)->setLocked(1);
    // Cleared after the setup so that the messages compared below come from the command alone.
    t.heard.messages.clear();
    t.view->runCommand(CSequenceView::kUnlockAll);
    EXPECT_EQ(t.seg(1)->isLocked(), 0);
    EXPECT_EQ(t.heard.of(UUM_SelectAndRefresh), (std::vector<std::string>{""}));
}

TEST(SequenceView, TheElementButtonsAreGreyOnTheSequencePage) {
    Pane t;
    // With segments selected, a grey button on the first page is due to the page and not to an
    // empty selection.
    t.select({0, 1});
    for (int id : {CSequenceView::kAddToElement, CSequenceView::kDeleteElement, CSequenceView::kRenameElement,
                   CSequenceView::kRemoveFromElement})
        EXPECT_EQ(t.view->commandState(id, nullptr), 0) << id;
    t.view->selectTab(1);
    EXPECT_EQ(t.view->commandState(CSequenceView::kAddToElement, nullptr), 1);
    // No element has been made yet, so Delete stays grey even on the element page.
    EXPECT_EQ(t.view->commandState(CSequenceView::kDeleteElement, nullptr), 0);
}

TEST(SequenceView, AddToElementNamesANewElementUndoably) {
    Pane t;
    t.select({0, 2});
    t.view->selectTab(1);
    // Each script is registered before the action that opens its dialog, since a modal dialog
    // keeps control until it ends. The name dialog's script is therefore set inside the outer one,
    // just before New is clicked.
    au::expectDialog("#12022", [](au::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Add to Element");
        EXPECT_EQ(IsWindowEnabled(d.item(IDOK)), FALSE);
        au::expectDialog("#12023", [](au::ModalDialog& name) {
            name.type(CNameElementDlg::kNameEdit, "Logo");
            name.click(IDOK);
        });
        d.click(CListElementsDlg::kNewButton);
    });
    t.view->runCommand(CSequenceView::kAddToElement);
    ASSERT_EQ(t.design().getElements().size(), 1u);
    CElementFilmStripCtrl* strip = t.view->getTabs().getElementStrip();
    CFilmStripData* row = strip->findElementRow(Element(PString("Logo")));
    ASSERT_NE(row, nullptr);
    // Counts the direct children of the element's row: segments 0 and 2 were selected, so 2 are
    // expected.
    int children = 0;
    for (CFilmStripData* c = row->getFirstChild(); c; c = c->getNext()) ++children;
    EXPECT_EQ(children, 2);
    // The row is looked up again after each step instead of through the earlier pointer, which
    // need not survive the undo.
    t.log().undo();
    EXPECT_EQ(strip->findElementRow(Element(PString("Logo"))), nullptr);
    t.log().execute();
    EXPECT_NE(strip->findElementRow(Element(PString("Logo"))), nullptr);

    // A name in use is refused and the dialog stays for another.
    au::expectDialog("#12022", [](au::ModalDialog& d) {
        au::expectDialog("#12023", [](au::ModalDialog& name) {
            name.type(CNameElementDlg::kNameEdit, "Logo");
            // The message box opens during the click on OK, so its answer has to be waiting
            // beforehand.
            au::expectMessageBox("already exists", IDOK);
            name.click(IDOK);
            EXPECT_FALSE(name.ended());
            name.setText(CNameElementDlg::kNameEdit, "");
            EXPECT_EQ(IsWindowEnabled(name.item(IDOK)), FALSE);
            name.end(IDCANCEL);
        });
        d.click(CListElementsDlg::kNewButton);
        EXPECT_FALSE(d.ended());
        d.end(IDCANCEL);
    });
    t.view->runCommand(CSequenceView::kAddToElement);
    EXPECT_EQ(t.design().getElements().size(), 1u);
}

// The pointer resting on each tool-bar button shows that button's name in
// a tip; on a narrow pane, where the bar wraps, the tips move with their
// buttons.
TEST(SequenceView, EachToolBarButtonIsNamedByItsTipWhereverTheBarPutsIt) {
    Pane t;
    HWND pane = t.view->getPaneWindow();
    ShowWindow(pane, SW_SHOWNA);
    ASSERT_NE(t.view->getToolTips(), nullptr);
    const std::vector<std::pair<int, const char*>> named{
        {CSequenceView::kExpandAll, "Expand All"},
        {CSequenceView::kCollapseAll, "Collapse All"},
        {CSequenceView::kHideArtwork, "Hide Artwork"},
        {CSequenceView::kUnlockAll, "Unlock All"},
        {CSequenceView::kShowAll, "Show All"},
        {CSequenceView::kShowDetails, "Show Details"},
        {CSequenceView::kShowLayerIcons, "Show Layer Icons"},
        {CSequenceView::kAddToElement, "Add Selection to Element"},
        {CSequenceView::kDeleteElement, "Delete Selected Element"},
        {CSequenceView::kRenameElement, "Rename Selected Element"},
        {CSequenceView::kRemoveFromElement, "Remove Selection from Element"}};
    // Posts a mouse move, lets the test clock run for the double-click time so that a waiting tip
    // can appear, then searches for a visible window titled with one of the names. A tip left over
    // from another button would be found too and fail the comparison.
    auto tipAfterResting = [&](CPoint p) -> std::string {
        PostMessage(pane, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
        au::pumpMessages();
        platform::clock::advance(GetDoubleClickTime());
        au::pumpMessages();
        for (const auto& [id, text] : named)
            if (HWND h = FindWindow(nullptr, text); h && IsWindowVisible(h)) return text;
        return "";
    };
    // The narrow width comes last because the wrapping check after the loop needs the pane still
    // 90 wide. Button places are asked for again at each width.
    for (int width : {300, 90}) {
        ::MoveWindow(pane, 50, 50, width, 600, TRUE);
        au::pumpMessages();
        for (const auto& [id, text] : named) {
            EXPECT_EQ(CSequenceView::toolTipTextId(id) != 0, true) << id;
            EXPECT_EQ(tipAfterResting(t.view->buttonRect(id).CenterPoint()), text) << width;
        }
        // Between two groups of buttons, no tip.
        const CRect collapse = t.view->buttonRect(CSequenceView::kCollapseAll);
        // The point is 2 pixels past the right edge of Collapse All. It is tried in the wide pane
        // alone, since wrapping can change what lies beside that button.
        if (width == 300) {
            EXPECT_EQ(tipAfterResting(CPoint(collapse.right + 2, collapse.CenterPoint().y)), "");
        }
    }
    EXPECT_GT(t.view->buttonRect(CSequenceView::kRemoveFromElement).top,
              t.view->buttonRect(CSequenceView::kExpandAll).top)
        << "the narrow bar wraps";
    // An id that belongs to none of the buttons has no tip text and answers 0.
    EXPECT_EQ(CSequenceView::toolTipTextId(32787), 0);
}

TEST(SequenceView, AResequencedDesignChangesNothingInTheStrips) {
    Pane t;
    CLayerFilmStripCtrl* strip = t.view->getTabs().getLayerStrip();
    CFilmStripData* before = strip->rowOf(t.seg(0));
    PList<GenericSegment*> all;
    all.add(t.seg(2));
    // The view is called directly with no subject, so it must handle this message without one.
    // Comparing row pointers, not contents, is meant to notice a strip that was rebuilt with equal
    // rows.
    t.view->update(nullptr, UnifiedUpdateMsg(UUM_SegmentsResequenced, all));
    EXPECT_EQ(strip->rowOf(t.seg(0)), before);
}

TEST(SequenceView, AClosedPaneKeepsItsPlaceAndModes) {
    Pane t;
    t.view->setShowDetails(0);
    t.view->setShowLayerIcons(1);
    t.view->destroyWindow();
    PProfile* p = getConsoleApp()->getStateProfile();
    ASSERT_NE(p, nullptr);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(p->getIntVal("Sequence View", "Show Details On", -1), 0);
    EXPECT_EQ(p->getIntVal("Sequence View", "Show Layer Icons On", -1), 1);
    // The pane was created from 50 to 350, which gives the width of 300.
    EXPECT_EQ(p->getIntVal("Sequence View", "Right", 0) - p->getIntVal("Sequence View", "Left", 0), 300);
    outlineSeams().makeSequenceView = [](UnifiedDesign* d, UnifiedWindow* w) -> ISequenceView* {
        return new CSequenceView(d, w);
    };
    // Reopened, the pane comes back where it was with its modes.
    ASSERT_EQ(t.w->dockSequenceView(1), 0);
    auto* again = dynamic_cast<CSequenceView*>(t.w->getSequenceView());
    ASSERT_NE(again, nullptr);
    RECT r{};
    GetWindowRect(again->getPaneWindow(), &r);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(again->getShowDetails(), 0);
    EXPECT_EQ(again->getShowLayerIcons(), 1);
    EXPECT_EQ(again->getCurrentTab(), 1);
    // Docked on its own page again it goes away; a stored place of no size,
    // or off the screen, gives the default place.
    EXPECT_EQ(t.w->dockSequenceView(1), -1);
    // The list copies r.left before the loop overwrites r. The first pass stores Left equal to
    // Right, a width of 0; the second stores 40000 to 40300, off the screen. Both must open at the
    // default 100 to 300.
    for (int left : {r.left, 40000}) {
        p->setIntVal("Sequence View", "Left", left);
        p->setIntVal("Sequence View", "Right", left == r.left ? r.left : left + 300);
        ASSERT_EQ(t.w->dockSequenceView(0), 0);
        GetWindowRect(t.w->getSequenceView()->getPaneWindow(), &r);
        EXPECT_EQ(r.left, 100) << left;
        EXPECT_EQ(r.right, 300) << left;
        EXPECT_EQ(t.w->dockSequenceView(0), -1);
    }
    // The seam is shared beyond this test, so the factory is taken out again.
    outlineSeams().makeSequenceView = nullptr;
}

}  // namespace
