// The two sequin path tools on a real outline window: the Sequin tool lays
// sequins along the entered path and makes one sequin segment that keeps
// their counts; the Freeplace Sequin tool lets sequins be placed by hand on
// the finished path and makes a segment that keeps them.
#include "corvane/PCommandLog.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "designwin/VorPathUserConsole.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedApp.h"
#include "texttools/SemiAutoSequinTool.h"
#include "texttools/SequinTool.h"
#include <gtest/gtest.h>
#include <memory>
#include <set>

using apptest::StartedApp;

namespace {

// Sets up either tool with its settings registered under its type number, which is also how the
// helpers below find them. Events go straight to the tool. The tool is the last member and so is
// destroyed first, while the factory, whose address it was given, and the window are still there.
template <class Tool>
struct SequinToolFixture {
    StartedApp app;
    UnifiedWindow* w = nullptr;
    GenericStitchClientFactory factory{22};
    int type;
    std::unique_ptr<Tool> tool;
    explicit SequinToolFixture(int toolTypeNumber) : type(toolTypeNumber) {
        w = app.openWindow<UnifiedWindow>(PString("Design"));
        tool = std::make_unique<Tool>(static_cast<VorPathUserConsole*>(w->getPathUserConsole()), w->getPathWorkspace(),
                                      &factory, nullptr, 0);
        tool->setToolType(type);
        PList<PSetting*> settings;
        tool->getAllSettingList(settings);
        // The registry is handed pointers obtained from the tool, not settings made for the test,
        // so a value set through setNumber reaches the tool itself.
        PathSegGlobals::theTTSettingListRegistry.registerSettingList(type, settings);
    }
    // A destructor's body runs before the members are destroyed, so the registry lets go of the
    // setting pointers while the tool still exists.
    ~SequinToolFixture() { PathSegGlobals::theTTSettingListRegistry.deRegisterSettingList(type); }
    // Returns what processEvent returns and leaves done to the caller, who also has to reset it: a
    // value from an earlier event stays there if the tool doesn't write it.
    int send(UINT code, DPoint p, int& done) {
        PLocatorEvent e(w->getCanvas(), code, p, 0, 0, 0, 0, 0, 0);
        return tool->processEvent(e, done);
    }
    int key(int vk, int& done) {
        PEvent e(w->getCanvas(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        return tool->processEvent(e, done);
    }
    void click(DPoint p) {
        int done = 0;
        send(0x602, p, done);
        send(0x603, p, done);
    }
    // Labels are matched by address, not by text, so the caller must pass the same global label
    // object the setting was made with. An unregistered type or an unknown label gives null.
    PSetting* setting(const PLabel& label) {
        const PList<PSetting*>* list = PathSegGlobals::theTTSettingListRegistry.getSettingList(type);
        for (int i = 0; list && i < list->length(); ++i)
            if ((*list)[i]->getLabel() == &label) return (*list)[i];
        return nullptr;
    }
    // Gives -1 for a missing setting or one that holds no double, so a count check fails with a
    // readable value instead of throwing.
    double number(const PLabel& label) {
        PSetting* s = setting(label);
        const auto* v = s ? std::get_if<double>(&s->getValue()) : nullptr;
        return v ? *v : -1;
    }
    void setNumber(const PLabel& label, double v) {
        // A failed ASSERT leaves only this helper; the calling test goes on with the setting
        // unchanged.
        ASSERT_NE(setting(label), nullptr);
        setting(label)->setValue(PSetting(&label, PSetting::Value(v)));
    }
    int segments() { return w->getUnifiedDesign()->numSegs(); }
    PathSeg* seg(int i) { return dynamic_cast<PathSeg*>(w->getUnifiedDesign()->segment(i)); }
    // Adds up the finished paths and the one being entered. The lists can hold points that are no
    // sequins, so their lengths would not do as a count.
    int sequins() {
        int n = 0;
        for (const auto& v : tool->getFinishedSequins())
            for (const SequinPointData& d : v) n += d.isSequin();
        for (const SequinPointData& d : tool->getCurrentSequins()) n += d.isSequin();
        return n;
    }
};

TEST(SequinTool, ARightReleaseLaysTheSequinsAndLeavingMakesOneUndoableSegmentWithItsCount) {
    SequinToolFixture<SequinTool> f(22);
    const double unit = f.w->getUnitFactor();  // design units per tenth of a millimetre
    f.setNumber(gSequinSpacing, 5.0);
    // 100 mm along x: 21 sequins 5 mm apart.
    f.click(DPoint(0, 0));
    f.click(DPoint(1000 * unit, 0));
    int done = 0;
    f.send(WM_RBUTTONUP, DPoint(1000 * unit, 0), done);
    EXPECT_EQ(done, 1);
    // 100 mm at 5 mm spacing is 20 gaps, and a sequin at both ends makes 21. The number setting
    // must follow the count that was laid.
    EXPECT_EQ(f.sequins(), 21);
    EXPECT_EQ(f.number(gSequinNumber), 21);
    f.tool->cleanup(1);
    ASSERT_EQ(f.segments(), 1);
    EXPECT_EQ(f.seg(0)->getStitchClientType(), 22);
    // Read from the segment's own client and not from the tool, to show that the count went into
    // the design.
    const PSetting* count = f.seg(0)->getStitchClients()[0]->getSetting(gSequinNumber);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(std::get<double>(count->getValue()), 21);
    f.w->getCommandLog()->undo();
    EXPECT_EQ(f.segments(), 0);
}

TEST(SequinTool, AtAnchorsDropsOnTheAnchorsAndOnePointShowsNoSequins) {
    SequinToolFixture<SequinTool> f(22);
    ASSERT_NE(f.setting(gSequinFitToLineType), nullptr);
    f.setting(gSequinFitToLineType)->setSelectedInd(4);
    f.click(DPoint(0, 0));
    int done = 0;
    // Space on a single point lays nothing but still sets done to 2. The point stays in the path,
    // so the two clicks that follow make three anchors.
    f.key(' ', done);
    EXPECT_EQ(f.sequins(), 0) << "one point";
    EXPECT_EQ(done, 2);
    for (DPoint p : {DPoint(300, 0), DPoint(300, 300)}) f.click(p);
    f.key(' ', done);
    const auto& laid = f.tool->getCurrentSequins();
    ASSERT_EQ(laid.size(), 3u);
    EXPECT_EQ(laid.front().dropCode, SequinPointData::AnchorStart);
    EXPECT_EQ(laid.back().dropCode, SequinPointData::AnchorEnd);
    // The list has three entries and three sequins are counted, so the corner in the middle
    // carries one as well as the two ends.
    EXPECT_EQ(f.sequins(), 3);
}

// Drawing in XOR toggles each sequin: the change drawn over what was shown
// must leave exactly the new sequins, whichever moved, vanished or appeared.
TEST(SequinTool, TheChangeDrawnOverTheShownSequinsLeavesExactlyTheNewOnes) {
    SequinToolFixture<SequinTool> f(22);
    f.setNumber(gSequinSpacing, 10.0);
    const double unit = f.w->getUnitFactor();
    using Screen = std::multiset<std::pair<long, long>>;
    // Models an XOR screen: a sequin drawn where one is shown wipes it, otherwise it appears.
    // Positions are rounded to a thousandth of a unit so tiny differences in the arithmetic don't
    // count as moves. Erasing by iterator removes one copy; erasing by key would remove all
    // sequins at that spot.
    auto toggle = [](const std::vector<SequinPointData>& draws, Screen& screen) {
        for (const SequinPointData& d : draws) {
            if (!d.isSequin()) continue;
            const std::pair<long, long> key(std::lround(d.point.x * 1000), std::lround(d.point.y * 1000));
            if (auto it = screen.find(key); it != screen.end())
                screen.erase(it);
            else
                screen.insert(key);
        }
    };
    f.click(DPoint(0, 0));
    f.click(DPoint(500 * unit, 0));
    // Called directly, without ending the path, so its last point can still be replaced below.
    f.tool->generateSequins(0);
    // Taken by value, so that the old set survives the next generateSequins and can be compared
    // with the new one.
    std::vector<SequinPointData> shown = f.tool->getCurrentSequins();
    Screen screen;
    toggle(shown, screen);
    // 50 mm at 10 mm spacing: sequins at 0, 10, 20, 30, 40 and 50.
    ASSERT_EQ(screen.size(), 6u);
    // A longer path moves and adds sequins, a shorter one moves and drops them.
    for (double end : {730.0, 260.0}) {
        // Only the end point is replaced, so the path still starts at 0. The new lengths, 73 and
        // 26 mm, are no multiples of the 10 mm spacing.
        f.tool->getEngine()->removeLastPoint();
        f.click(DPoint(end * unit, 0));
        f.tool->generateSequins(0);
        const std::vector<SequinPointData> now = f.tool->getCurrentSequins();
        std::vector<SequinPointData> changed;
        // For the screen to come out right, a vanished sequin must be in the change an odd number
        // of times, to wipe it, and so must a new one, to draw it. One that stays put must be
        // absent or occur an even number of times.
        SequinEntryTool::collectChangedSequins(shown, now, changed);
        toggle(changed, screen);
        Screen expected;
        toggle(now, expected);
        EXPECT_EQ(screen, expected) << end;
        // Drawn twice, a change leaves the screen as it was.
        Screen twice = screen;
        toggle(changed, twice);
        toggle(changed, twice);
        EXPECT_EQ(twice, screen);
        // The next round has to start from what is on the screen now.
        shown = now;
    }
}

TEST(SemiAutoSequinTool, SequinsArePlacedByHandOnTheFinishedPathAndKeptByTheSegment) {
    SequinToolFixture<SemiAutoSequinTool> f(61);
    const double unit = f.w->getUnitFactor();
    f.setNumber(gSequinSize, 5.0);
    f.setNumber(gSequin2Size, 3.0);
    f.click(DPoint(0, 0));
    f.click(DPoint(1000 * unit, 0));
    int done = 0;
    f.send(WM_RBUTTONUP, DPoint(1000 * unit, 0), done);
    EXPECT_EQ(done, 0) << "a right release only finishes the path";
    // From state 1 on, a click places a sequin and no longer adds a point to the path.
    EXPECT_EQ(f.tool->getEntryState(), 1);
    EXPECT_EQ(f.sequins(), 0);
    f.tool->setSequinType(2);
    EXPECT_EQ(f.tool->getSequinTypeText(), PString("Sequin 1-2"));
    f.click(DPoint(200 * unit, 0));
    EXPECT_EQ(f.sequins(), 1);
    EXPECT_EQ(f.number(gSequinNumber), 1);
    EXPECT_EQ(f.number(gSequin2Number), 1) << "a stacked sequin counts for both";
    // Sequin 1 is 5 mm across: a centre just over 2.5 mm off is allowed,
    // nearer refused;
    // a click off the path adds nothing.
    f.tool->setSequinType(0);
    // The first sequin sits at 20 mm. This click at 22.4 mm is 2.4 mm from it, under the 2.5 mm
    // limit, and is refused; the next at 22.6 mm is 2.6 mm away and is taken. The last click lies
    // 30 mm off the path.
    f.click(DPoint(224 * unit, 0));
    EXPECT_EQ(f.sequins(), 1);
    f.click(DPoint(226 * unit, 0));
    EXPECT_EQ(f.sequins(), 2);
    f.click(DPoint(600 * unit, 300 * unit));
    EXPECT_EQ(f.sequins(), 2);
    f.key(' ', done);
    EXPECT_EQ(done, 2);
    f.tool->cleanup(1);
    ASSERT_EQ(f.segments(), 1);
    auto* client = dynamic_cast<GenericStitchClient*>(f.seg(0)->getStitchClients()[0].get());
    ASSERT_NE(client, nullptr);
    // Of the four clicks only the two accepted ones are kept, in the order they were placed and
    // each with the type that was set at the time: 2, then 0.
    ASSERT_EQ(client->getManualSequinPoints().size(), 2u);
    EXPECT_EQ(client->getManualSequinPoints()[0].kind, 2);
    EXPECT_EQ(client->getManualSequinPoints()[1].kind, 0);
    EXPECT_EQ(std::get<int>(client->getSetting(gSequinFitToLineType)->getValue()), 3) << "Manual";
    f.w->getCommandLog()->undo();
    EXPECT_EQ(f.segments(), 0);
}

TEST(SemiAutoSequinTool, OnePointWithAHandPlacedPointNearItGivesOneSequinOfThatType) {
    SequinToolFixture<SemiAutoSequinTool> f(61);
    f.tool->setSequinType(1);
    int done = 0;
    // Alt-free: the engine takes the point; a hand-placed point at it.
    f.click(DPoint(50, 50));
    // Placed one design unit beside the path's only point, with a second argument of 0.6 mm in
    // design units. After generateSequins the kept point lies exactly at (50, 50), not where it
    // was put, and the single sequin has type 1.
    EXPECT_TRUE(f.tool->placeSequinAt(DPoint(51, 50), 6 * f.w->getUnitFactor()));
    f.tool->generateSequins(0);
    ASSERT_EQ(f.tool->getCurrentSequins().size(), 1u);
    EXPECT_EQ(f.tool->getCurrentSequins()[0].dropCode, SequinPointData::SinglePoint);
    EXPECT_EQ(f.tool->getCurrentSequins()[0].kind, 1);
    ASSERT_EQ(f.tool->getHandPlacedPoints().size(), 1u);
    EXPECT_EQ(f.tool->getHandPlacedPoints()[0].point, DPoint(50, 50));
    (void)done;
}

}  // namespace
