// The Edit Sequins tool on sequin segments that the Freeplace Sequin tool
// made in a real outline window: clicks, Shift ranges and Ctrl flips of the
// sequin selection, drags that end in one undoable command, drops that are
// refused, and the rubber band.
#include "corvane/PCommandLog.h"
#include "corvane/PMetaCmd.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "designwin/VorPathUserConsole.h"
#include "dialogs/StitchLossDlg.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/SequinSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedApp.h"
#include "texttools/EditSequinsTool.h"
#include "texttools/SemiAutoSequinTool.h"
#include "win32/automation.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

using apptest::StartedApp;

namespace {

struct EditSequinsFixture {
    StartedApp app;
    UnifiedWindow* w = nullptr;
    GenericStitchClientFactory factory{22};
    double unit = 1;  // design units per tenth of a millimetre
    EditSequinsTool tool{0, 0};
    // The entry tools own the setting lists registered for them.
    std::vector<std::unique_ptr<SemiAutoSequinTool>> entries;

    // unitsPerTenth: the design's units per tenth of a millimetre.
    explicit EditSequinsFixture(double unitsPerTenth = 1) {
        w = app.openWindow<UnifiedWindow>(PString("Design"));
        if (unitsPerTenth != 1) w->getUnifiedDesign()->setUnitFactor(unitsPerTenth);
        unit = w->getUnitFactor();
    }
    ~EditSequinsFixture() { PathSegGlobals::theTTSettingListRegistry.deRegisterSettingList(61); }

    // A freeplace sequin segment along y from x 0 to 1000 tenths, with a
    // sequin 1 (5 mm across) at each x given (tenths of a millimetre).
    PathSeg* makeSegment(double y, const std::vector<double>& xs) {
        entries.push_back(std::make_unique<SemiAutoSequinTool>(
            static_cast<VorPathUserConsole*>(w->getPathUserConsole()), w->getPathWorkspace(), &factory, nullptr, 0));
        SemiAutoSequinTool& entry = *entries.back();
        entry.setToolType(61);
        PList<PSetting*> settings;
        entry.getAllSettingList(settings);
        PathSegGlobals::theTTSettingListRegistry.deRegisterSettingList(61);
        PathSegGlobals::theTTSettingListRegistry.registerSettingList(61, settings);
        int done = 0;
        auto send = [&](UINT code, DPoint p) {
            PLocatorEvent e(w->getCanvas(), code, p, 0, 0, 0, 0, 0, 0);
            entry.processEvent(e, done);
        };
        for (DPoint p : {DPoint(0, y * unit), DPoint(1000 * unit, y * unit)}) {
            send(0x602, p);
            send(0x603, p);
        }
        send(WM_RBUTTONUP, DPoint(1000 * unit, y * unit));
        for (double x : xs) EXPECT_TRUE(entry.placeSequinAt(DPoint(x * unit, y * unit), pixels(6))) << x;
        entry.cleanup(1);
        return dynamic_cast<PathSeg*>(w->getUnifiedDesign()->segment(w->getUnifiedDesign()->numSegs() - 1));
    }
    double pixels(double n) { return DozWinGC(w).lengthDeviceToLogical(n); }
    // Tenths of a millimetre to a design point.
    DPoint at(double x, double y) const { return DPoint(x * unit, y * unit); }
    int send(UINT code, DPoint p, int ctrl = 0, int shift = 0) {
        int done = 0;
        PLocatorEvent e(w->getCanvas(), code, p, 0, ctrl, shift, 0, 0, 0);
        // As the canvas hands them on: the location is the design point.
        e.setLocation(GPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))));
        tool.processEvent(e, done);
        return done;
    }
    void click(DPoint p, int ctrl = 0, int shift = 0) {
        send(0x602, p, ctrl, shift);
        send(0x603, p, ctrl, shift);
    }
    // Press, move and release; the done flag of the release.
    int drag(DPoint a, DPoint b) {
        send(0x602, a);
        send(0x601, b);
        return send(0x603, b);
    }
    std::set<int> selected() {
        const auto& s = w->getStitchClientPointSelection().getIndices();
        return std::set<int>(s.begin(), s.end());
    }
    PCommand* take() {
        PEvent e;
        return tool.makeCommand(e);
    }
    static GenericStitchClient* client(PathSeg* s) {
        return dynamic_cast<GenericStitchClient*>(s->getStitchClients()[0].get());
    }
    // The centre of sequin i of the segment, in tenths of a millimetre.
    DPoint centre(PathSeg* s, int i) const {
        std::unique_ptr<StitchClientPath> path = s->getStitchClientPath();
        DPoint p;
        path->locatePosition(client(s)->getManualSequinPoints()[size_t(i)].point.getPos(), p);
        return DPoint(p.x / unit, p.y / unit);
    }
};

const std::vector<double> kTenSequins = {50, 150, 250, 350, 450, 550, 650, 750, 850, 950};

TEST(EditSequinsTool, ShiftExtendsFromTheAnchorAndCtrlFlipsOnlyWithinTheEditedSegment) {
    EditSequinsFixture f;
    PathSeg* a = f.makeSegment(0, kTenSequins);
    PathSeg* b = f.makeSegment(300, {100, 500});
    ASSERT_EQ(f.client(a)->getManualSequinPoints().size(), 10u);
    f.click(f.at(350, 0));
    EXPECT_EQ(f.selected(), (std::set<int>{3}));
    f.click(f.at(750, 0), 0, 1);
    EXPECT_EQ(f.selected(), (std::set<int>{3, 4, 5, 6, 7})) << "Shift from 3 to 7";
    EXPECT_EQ(f.tool.getAnchorIndex(), 7);
    // A click on a selected sequin keeps the selection (so that a drag
    // moves all of it); a click on empty canvas empties it.
    f.click(f.at(550, 0));
    EXPECT_EQ(f.selected(), (std::set<int>{3, 4, 5, 6, 7}));
    f.click(f.at(500, 150));
    EXPECT_TRUE(f.selected().empty());
    // 5 then 9 and 3 by Ctrl, then Ctrl+Shift from 3 to 7 flips 4 to 7.
    f.click(f.at(550, 0));
    f.click(f.at(950, 0), 1);
    f.click(f.at(350, 0), 1);
    EXPECT_EQ(f.selected(), (std::set<int>{3, 5, 9}));
    f.click(f.at(750, 0), 1, 1);
    EXPECT_EQ(f.selected(), (std::set<int>{3, 4, 6, 7, 9}));
    EXPECT_EQ(f.tool.getAnchorIndex(), 7);
    // Ctrl on a selected sequin takes it out and starts no drag.
    f.click(f.at(650, 0), 1);
    EXPECT_EQ(f.selected(), (std::set<int>{3, 4, 7, 9}));
    EXPECT_EQ(f.tool.getState(), EditSequinsTool::Idle);
    // Ctrl or Shift on another segment's sequin changes nothing.
    for (int shift : {0, 1}) {
        f.click(f.at(500, 300), 1 - shift, shift);
        EXPECT_EQ(f.selected(), (std::set<int>{3, 4, 7, 9})) << shift;
        EXPECT_EQ(f.w->getStitchClientPointSelection().getSegment(), a);
    }
    // A plain click there starts a selection in that segment.
    f.click(f.at(500, 300));
    EXPECT_EQ(f.selected(), (std::set<int>{1}));
    EXPECT_EQ(f.w->getStitchClientPointSelection().getSegment(), b);
    EXPECT_EQ(f.take(), nullptr) << "clicks make no command";
}

TEST(EditSequinsTool, ShiftRightAfterActivationDoesNothing) {
    EditSequinsFixture f;
    f.makeSegment(0, kTenSequins);
    f.click(f.at(350, 0));
    f.tool.afterActivation();
    f.w->getStitchClientPointSelection().add(3);
    f.click(f.at(750, 0), 0, 1);
    EXPECT_EQ(f.selected(), (std::set<int>{3})) << "no anchor yet";
}

TEST(EditSequinsTool, ADragMovesTheSequinAlongItsPathInOneUndoableCommand) {
    EditSequinsFixture f;
    PathSeg* a = f.makeSegment(0, kTenSequins);
    // Already "Manual": the command is the drag's alone.
    EXPECT_EQ(f.drag(f.at(350, 0), f.at(400, 0)), 1);
    PCommand* c = f.take();
    ASSERT_NE(c, nullptr);
    auto* meta = dynamic_cast<PMetaCmd*>(c);
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->getCommandCount(), 1);
    f.app.logCommand(f.w->getCanvas(), c);
    EXPECT_NEAR(f.centre(a, 3).x, 400, 0.5);
    f.w->getCommandLog()->undo();
    EXPECT_NEAR(f.centre(a, 3).x, 350, 0.5);
    f.w->getCommandLog()->execute();
    EXPECT_NEAR(f.centre(a, 3).x, 400, 0.5);
}

TEST(EditSequinsTool, SeveralSelectedSequinsMoveTogether) {
    EditSequinsFixture f;
    PathSeg* a = f.makeSegment(0, kTenSequins);
    f.click(f.at(350, 0));
    f.click(f.at(550, 0), 1);
    ASSERT_EQ(f.selected(), (std::set<int>{3, 5}));
    EXPECT_EQ(f.drag(f.at(350, 0), f.at(390, 0)), 1);
    PCommand* c = f.take();
    ASSERT_NE(c, nullptr);
    f.app.logCommand(f.w->getCanvas(), c);
    EXPECT_NEAR(f.centre(a, 3).x, 390, 0.5);
    EXPECT_NEAR(f.centre(a, 5).x, 590, 0.5);
    EXPECT_NEAR(f.centre(a, 4).x, 450, 0.5) << "an unselected sequin stays";
}

// The sequin sizes are millimetres, whatever the design's unit: the radius
// a drop keeps from other sequins is converted to design units.
void checkRefusedDrops(double unitsPerTenth) {
    EditSequinsFixture f(unitsPerTenth);
    ASSERT_EQ(f.unit, unitsPerTenth);
    PathSeg* a = f.makeSegment(0, kTenSequins);
    ASSERT_EQ(f.client(a)->getManualSequinPoints().size(), 10u);
    struct Case {
        double to;
        const char* why;
    } cases[] = {
        {350 + f.pixels(4) / f.unit, "within 5 pixels"},
        {440, "onto sequin 4 (centre 10 from it, radius 25)"},
        {426, "just inside sequin 4's radius"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.drag(f.at(350, 0), f.at(c.to, 0)), 0) << c.why;
        EXPECT_EQ(f.take(), nullptr) << c.why;
        EXPECT_NEAR(f.centre(a, 3).x, 350, 0.5) << c.why;
        EXPECT_EQ(f.tool.getState(), EditSequinsTool::Idle);
    }
    // Just outside the radius is allowed; the command is the caller's.
    EXPECT_EQ(f.drag(f.at(350, 0), f.at(424, 0)), 1);
    const std::unique_ptr<PCommand> accepted(f.take());
    EXPECT_NE(accepted, nullptr);
}

TEST(EditSequinsTool, AShortDragOrADropOntoAnotherSequinMakesNoCommand) { checkRefusedDrops(1); }

TEST(EditSequinsTool, ADropKeepsTheSequinRadiusInADesignOfTwoUnitsATenth) { checkRefusedDrops(2); }

TEST(EditSequinsTool, AnotherFitToLineIsSetToManualFirstInTheSameCommand) {
    EditSequinsFixture f;
    PathSeg* a = f.makeSegment(0, kTenSequins);
    PList<PSetting*> list;
    f.client(a)->getSettingList(list);
    PSetting* fit = nullptr;
    for (int i = 0; i < list.length(); ++i)
        if (list[i]->getLabel() == &gSequinFitToLineType) fit = list[i];
    ASSERT_NE(fit, nullptr);
    fit->setValue(PSetting(&gSequinFitToLineType, PSetting::Value(0)));
    // Leaving "Offset" gives up the segment's own stitches: the person is
    // asked, and agrees.
    platform::automation::expectDialog(StitchLossDlg::kTemplate, [](auto& q) { q.click(IDYES); });
    EXPECT_EQ(f.drag(f.at(350, 0), f.at(400, 0)), 1);
    PCommand* c = f.take();
    auto* meta = dynamic_cast<PMetaCmd*>(c);
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->getCommandCount(), 2);
    f.app.logCommand(f.w->getCanvas(), c);
    EXPECT_EQ(std::get<int>(f.client(a)->getSetting(gSequinFitToLineType)->getValue()), 3);
    f.w->getCommandLog()->undo();
    EXPECT_EQ(std::get<int>(f.client(a)->getSetting(gSequinFitToLineType)->getValue()), 0);
}

TEST(EditSequinsTool, TheRubberBandTakesTheSegmentWithMoreSequinsInside) {
    EditSequinsFixture f;
    PathSeg* a = f.makeSegment(0, kTenSequins);
    PathSeg* b = f.makeSegment(300, {200, 250, 300, 800});
    auto* both = new PSelection;
    both->add(a);
    both->add(b);
    f.w->setSelectionQuietly(both, 1);
    // x 120 to 330 holds a's 150 and 250 and b's 200, 250 and 300.
    EXPECT_EQ(f.drag(f.at(120, -50), f.at(330, 350)), 0);
    EXPECT_EQ(f.w->getStitchClientPointSelection().getSegment(), b);
    EXPECT_EQ(f.selected(), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(f.take(), nullptr);
    // Over a alone.
    f.drag(f.at(120, -50), f.at(480, 50));
    EXPECT_EQ(f.w->getStitchClientPointSelection().getSegment(), a);
    EXPECT_EQ(f.selected(), (std::set<int>{1, 2, 3, 4}));
    // A band of no sequins, and a click on empty space, leave none.
    f.drag(f.at(120, 100), f.at(480, 200));
    EXPECT_TRUE(f.selected().empty());
}

TEST(EditSequinsTool, KeysAndIdleReleasesEndTheToolWithoutACommand) {
    EditSequinsFixture f;
    f.makeSegment(0, kTenSequins);
    struct Case {
        int rightClickMode;
        UINT release;
        int done;
    } cases[] = {{0, 0x605, 1}, {1, 0x605, 0}, {1, 0x608, 1}, {0, 0x608, 0}};
    for (const Case& c : cases) {
        f.tool.setRightClickMode(c.rightClickMode);
        EXPECT_EQ(f.send(c.release, f.at(500, 500)), c.done) << c.rightClickMode << " " << c.release;
    }
    auto key = [&](int vk) {
        int done = 0;
        PEvent e(f.w->getCanvas(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        f.tool.processEvent(e, done);
        return done;
    };
    f.tool.setRightClickMode(0);
    EXPECT_EQ(key(' '), 1);
    EXPECT_EQ(key(VK_RETURN), 0);
    f.tool.setRightClickMode(1);
    EXPECT_EQ(key(VK_RETURN), 1);
    EXPECT_EQ(f.take(), nullptr);
}

}  // namespace
