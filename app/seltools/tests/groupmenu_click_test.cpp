// A right click on the selection with the selection tool: the group menu,
// fitted to the selection, opens at the pointer, and the item chosen runs
// on the window; with "Generate stitches on right click" on (or without a
// design profile), no menu opens and the selection gets new stitches, with
// the envelope tool as with the selection tool.
#include "corvane/PCommand.h"
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "seltools/PEnvelopeTool.h"
#include "seltools/PSelOutline.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {
constexpr UINT kMsgPointerMove = 0x601, kRightDown = 0x604, kRightUp = 0x605;
constexpr int kCmdReduceNodes = 32806, kCmdCombine = 1021;

// Records that it ran and edits nothing, so undo has nothing to restore. Together with the entry
// written when it is made, the log shows both the making and the running of the command.
class ReduceNodesProbe : public PCommand {
public:
    ReduceNodesProbe(PWindowObject* window, std::vector<std::string>& log) : PCommand(window), log_(log) {}
    int execute() override {
        log_.push_back("execute");
        return 1;
    }
    int undo() override { return 1; }
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    int getStcEditWarningType() override { return 0; }

private:
    // A reference, so the command writes into the desk's own log, where the test reads it after
    // the click.
    std::vector<std::string>& log_;
};

// Member order matters. The tools come before the application and so outlive it, and the window
// and canvas initialisers each use the member before them.
struct RightClickDesk {
    PSelOutline tool;
    PEnvelopeTool envelope;
    PSelOutline* current = &tool;
    apptest::StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Right.tvx"));
    PCanvas* canvas = w->getCanvas();
    std::vector<std::string> log;
    DWORD clock = 10000;

    RightClickDesk() {
        MoveWindow(canvas->getHWND(), 0, 0, 400, 300, FALSE);
        w->setZoom(1.0, 0, 0);
        w->setShowDots(0, 0);
        use(tool);
        // Replaces the factory for the Reduce Nodes command. With one segment selected in this
        // window it logs "reduce 1 here"; a null selection would log -1 instead of being
        // dereferenced.
        outlineSeams().makeReduceNodesCmd = [this](DozWin* window, PSelection* selection) -> PCommand* {
            log.push_back("reduce " + std::to_string(selection ? selection->getNumSegments() : -1) +
                          (window == w ? " here" : " elsewhere"));
            return new ReduceNodesProbe(window, log);
        };
    }
    ~RightClickDesk() {
        // The lambda holds this desk's address, so it must be removed before the desk goes; a
        // later call would otherwise write to a dead log.
        outlineSeams().makeReduceNodesCmd = nullptr;
        PTool* none = nullptr;
        // Runs in the destructor body, while application and tools are both still alive, so the
        // application drops its pointer before either is destroyed.
        app.setCurrentTool(none);
    }
    // The tool the events go to becomes the application's current one (the
    // envelope tool makes the selection an envelope selection).
    void use(PSelOutline& t) {
        // Two pointers are kept in step: send() delivers events through current, while the
        // application keeps its own idea of the current tool.
        current = &t;
        PTool* asTool = &t;
        app.setCurrentTool(asTool);
    }
    // Builds a closed four-corner outline. The design adopts the path and takes the segment, so
    // the returned pointer does not own anything and is usable only while the design keeps the
    // segment.
    PathSeg* rect(double x0, double y0, double x1, double y1) {
        UnifiedDesign& d = *w->getUnifiedDesign();
        auto seg = std::make_unique<PathSeg>();
        auto path = std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
            SimplePathVertexTriple(DPoint(x0, y0)), SimplePathVertexTriple(DPoint(x1, y0)),
            SimplePathVertexTriple(DPoint(x1, y1)), SimplePathVertexTriple(DPoint(x0, y1))});
        path->setClosed(1);
        seg->addSimplePath(d.adoptSimplePath(std::move(path)));
        PathSeg* s = seg.get();
        w->getDesign()->addSegment(std::move(seg));
        return s;
    }
    void send(UINT code, DPoint p) {
        // Each event is 10 later than the one before, so the first click is sent at 10010, 10020
        // and 10030 and no two events share a time.
        clock += 10;
        PLocatorEvent e(canvas, code, p, clock, 0, 0, 0, 0, 0);
        e.setLocation(GPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))));
        // The tool's answer is dropped on purpose: these tests judge a click by the menus, the log
        // and the stitches it leaves behind.
        int produce = 0;
        current->processEvent(e, produce);
    }
    void rightClick(DPoint p) {
        // The pointer is moved to the spot first, so the tool has seen the position before the
        // button goes down.
        send(kMsgPointerMove, p);
        send(kRightDown, p);
        send(kRightUp, p);
        // Dispatches what the click left in the message queue, so callers can check the results as
        // soon as this returns.
        automation::pumpMessages();
    }
};

// Searches depth first and returns the first match. An entry that opens a submenu is never
// returned itself, even if its id matches, but its contents are searched. The result points into
// the list passed in, so it is valid only as long as that list; null means the id is nowhere in
// the tree.
const automation::TrackedMenuItem* findItem(const std::vector<automation::TrackedMenuItem>& items, UINT id) {
    for (const auto& item : items) {
        if (item.id == id && !item.popup) return &item;
        if (const auto* inner = findItem(item.submenu, id)) return inner;
    }
    return nullptr;
}

TEST(GroupMenuClick, ARightClickOnTheSelectionOpensTheMenuThereAndReduceNodesRunsOnTheWindow) {
    RightClickDesk d;
    // With the setting on, the click would stitch the selection and no menu would open.
    d.app.design.setGenStitch(0);
    PathSeg* a = d.rect(100, 100, 200, 150);
    d.w->setSelection(new PSelection(a), 1);

    // Must precede the click, because the menu opens and the item is chosen while rightClick is
    // still running.
    automation::expectPopupMenu(kCmdReduceNodes);
    d.rightClick(DPoint(150, 125));
    const automation::TrackedMenu* shown = automation::lastTrackedMenu();
    ASSERT_NE(shown, nullptr) << "a menu opened";
    // At the pointer, on the screen.
    POINT screen{0, 0};
    // Turns the client origin 0,0 into the canvas's place on the screen. Adding the device
    // position of the clicked point gives the expected menu corner.
    ClientToScreen(d.canvas->getHWND(), &screen);
    const DozWinGC gc(d.w);
    const GPoint device = gc.logicalToDevice(DPoint(150, 125));
    EXPECT_EQ(shown->x, screen.x + device.x);
    EXPECT_EQ(shown->y, screen.y + device.y);
    // Fitted to one outline: Reduce Nodes offered, Combine not.
    const auto* reduce = findItem(shown->items, kCmdReduceNodes);
    ASSERT_NE(reduce, nullptr);
    EXPECT_EQ(reduce->flags & MF_GRAYED, 0u);
    EXPECT_EQ(findItem(shown->items, kCmdCombine), nullptr);
    // The choice reached the window's command handler, which logged the
    // command made for its selection.
    EXPECT_EQ(d.log, (std::vector<std::string>{"reduce 1 here", "execute"}));
}

TEST(GroupMenuClick, WithTheEnvelopeToolARightClickOpensTheEnvelopeMenu) {
    RightClickDesk d;
    d.app.design.setGenStitch(0);
    PathSeg* a = d.rect(100, 100, 200, 150);
    d.w->setSelection(new PSelection(a), 1);
    // Follows setSelection, since it is the existing selection that the switch turns into an
    // envelope selection.
    d.use(d.envelope);
    automation::expectPopupMenu(0);
    d.rightClick(DPoint(150, 125));
    const automation::TrackedMenu* shown = automation::lastTrackedMenu();
    ASSERT_NE(shown, nullptr) << "a menu opened";
    const auto* apply = findItem(shown->items, 32775);
    const auto* reset = findItem(shown->items, 1024);
    ASSERT_NE(apply, nullptr);
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(apply->flags & MF_GRAYED, 0u);
    EXPECT_EQ(findItem(shown->items, kCmdReduceNodes), nullptr) << "not the group menu";
}

TEST(GroupMenuClick, WithGenerateOnRightClickOnOrNoSelectionNoMenuOpens) {
    RightClickDesk d;
    PathSeg* a = d.rect(100, 100, 200, 150);
    d.w->setSelection(new PSelection(a), 1);
    // Menus from earlier tests may already be recorded, so the test compares counts before and
    // after instead of expecting zero.
    const size_t before = automation::trackedMenus().size();
    d.app.design.setGenStitch(1);
    d.rightClick(DPoint(150, 125));
    EXPECT_EQ(automation::trackedMenus().size(), before);
    d.app.design.setGenStitch(0);
    // The second half turns the setting off again, so the missing selection is the only thing left
    // that can keep the menu from opening.
    d.w->setSelection(nullptr, 1);
    d.rightClick(DPoint(150, 125));
    EXPECT_EQ(automation::trackedMenus().size(), before);
    EXPECT_TRUE(d.log.empty());
}

}  // namespace

namespace {
TEST(GroupMenuClick, GenerateOnRightClickGivesTheSelectionStitchesInsteadOfAMenu) {
    // The selection outline and the envelope tool, whose selection is an
    // envelope selection; inside the box and outside it.
    struct Case {
        bool profile, envelope;
        DPoint at;
    } cases[] = {
        {true, false, {150, 125}}, {false, false, {150, 125}}, {true, true, {150, 125}},
        {false, true, {150, 125}}, {true, true, {150, 250}},
    };
    for (const Case& c : cases) {
        const bool profile = c.profile;
        SCOPED_TRACE(profile ? "the profile asks for it" : "without a design profile");
        SCOPED_TRACE(c.envelope ? "the envelope tool" : "the selection outline");
        SCOPED_TRACE(c.at.y);
        // A fresh desk for each case, so stitches made in one cannot satisfy the check in the
        // next.
        RightClickDesk d;
        UnifiedDesign& design = *d.w->getUnifiedDesign();
        PathSeg* a = d.rect(100, 100, 200, 150);
        PathSeg* b = d.rect(220, 100, 300, 150);
        // Both outlines get a client, so b could be stitched as well. That it stays empty then
        // shows that only the selection was processed.
        for (PathSeg* s : {a, b})
            s->addStitchClient(design.adoptStitchClient(std::make_unique<GenericStitchClient>(8)));
        d.w->setSelection(new PSelection(a), 1);
        if (c.envelope) {
            d.use(d.envelope);
            ASSERT_NE(d.w->getEnvelopeSelection(), nullptr);
        }
        // Set to 1 in all five cases; what varies is hasDesign. The last case clicks at y = 250,
        // well outside the box of 100 to 150, and still expects stitches.
        d.app.design.setGenStitch(1);
        d.app.hasDesign = profile;
        const size_t before = automation::trackedMenus().size();
        d.rightClick(c.at);
        EXPECT_EQ(automation::trackedMenus().size(), before) << "no menu";
        EXPECT_GT(a->getStitches().size(), 4u) << "the selected outline was stitched";
        EXPECT_TRUE(b->getStitches().empty()) << "the other one was not";
        EXPECT_TRUE(d.log.empty());
    }
}
}  // namespace

namespace {
// A right click on a bead of the selected fill opens the stitch-client menu
// of the bead's line, and the command chosen there acts on the fill through
// the window's command handler: "Set angle to 90" turns the fill angle, one
// undoable step.
TEST(GroupMenuClick, ARightClickOnAFillsAngleBeadOpensItsMenuWhoseChoiceSetsTheAngle) {
    constexpr int kSetAngle090 = 1037;
    RightClickDesk d;
    d.app.design.setGenStitch(0);
    UnifiedDesign& design = *d.w->getUnifiedDesign();
    PathSeg* fill = d.rect(100, 100, 300, 250);
    std::unique_ptr<StitchClientPath> path = fill->getStitchClientPath();
    auto* client = static_cast<GenericStitchClient*>(
        design.adoptStitchClient(std::unique_ptr<StitchClientBase>(new GenericStitchClient(1))));
    StitchClientPathPosition top, bottom;
    // Both points lie on the outline, on the edges y = 250 and y = 100, and a result of 0 means a
    // position was found. The line between them runs 100 across for 150 up, so it does not start
    // at 90 degrees and the command has something to change.
    ASSERT_EQ(path->getNearestPosition(DPoint(150, 250), top), 0);
    ASSERT_EQ(path->getNearestPosition(DPoint(250, 100), bottom), 0);
    client->setFillLine(StitchClientGenericPoint(bottom), StitchClientGenericPoint(top));
    fill->addStitchClient(client);
    const double before = client->getFillAngle();
    d.w->setSelection(new PSelection(fill), 1);

    automation::expectPopupMenu(kSetAngle090);
    // Clicks exactly on the upper end of the fill line. A click elsewhere in the selection brings
    // up the group menu, as the first test shows.
    d.rightClick(DPoint(150, 250));
    const automation::TrackedMenu* shown = automation::lastTrackedMenu();
    ASSERT_NE(shown, nullptr) << "a menu opened on the bead";
    const auto* item = findItem(shown->items, kSetAngle090);
    ASSERT_NE(item, nullptr) << "the line's menu";
    EXPECT_EQ(findItem(shown->items, kCmdReduceNodes), nullptr) << "not the group menu";
    // This angle is in radians, so 90 degrees reads as half of pi.
    EXPECT_NEAR(client->getFillAngle(), M_PI / 2, 1e-9) << "the choice reached the fill";
    ASSERT_TRUE(d.w->getCommandLog()->moreUndos());
    d.w->getCommandLog()->undo();
    // Exact equality, unlike the tolerance above: undo has to give back the very value read before
    // the click.
    EXPECT_EQ(client->getFillAngle(), before) << "one undoable step";
}
}  // namespace
