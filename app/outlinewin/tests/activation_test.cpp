// The active design window holds what exists once for every window: the
// pattern tables serve its design, the needle bar shows its threads and
// gives them back when another window takes over, the current tool works in
// it and its sequence view pane shows only while it is active. The pane is
// docked, moved and taken away by side, and follows the stored switches.
#include "core/platform.h"
#include "corvane/PTool.h"
#include "corvane/UpdateMsg.h"
#include "designwin/DrawRibbon.h"
#include "designwin/PCanvas.h"
#include "hestor/PProfile.h"
#include "ivrane/ivrane.h"
#include "mainwin/CSequenceView.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"
#include "testing/app/NeedleBar.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using apptest::StartedApp;

namespace {

// A tool that says which window it works in and when it lets go.
class WindowTool : public PTool {
public:
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    void setActiveWindow(PWindowObject* w) override { windows.push_back(w); }
    void cleanup(int flag) override { cleanups.push_back(flag); }
    std::vector<PWindowObject*> windows;
    std::vector<int> cleanups;
};

ThreadPalette activationPaletteOf(int threads) {
    ThreadPalette p;
    for (int i = 0; i < threads; ++i) p.add(ThreadProperty(RGB(10 * i, 0, 0)));
    return p;
}

// The calls of one recorded operation, in order.
std::vector<std::string> argsOf(const std::string& library, const std::string& op) {
    std::vector<std::string> r;
    for (const platform::Call& c : platform::callLog())
        if (c.library == library && c.op == op) r.push_back(c.args);
    return r;
}

// The program's sequence view, noting what its window asks of it ("pane",
// "CSequenceView.<op>"; what it is told as "CSequenceView.update" with the
// code and the payload) and the rectangle it was made in.
class ActivationPane : public CSequenceView {
public:
    using CSequenceView::CSequenceView;
    int create(PWindowObject* parent, const PString& title, DWORD style, const RECT& r) override {
        platform::record("pane", "CSequenceView.create", [&] { return title.str(); });
        rect_ = r;
        return CSequenceView::create(parent, title, style, r);
    }
    void update(PSubject* subject, const PUpdateMessage& message) override {
        platform::record("pane", "CSequenceView.update", [&] {
            std::string args = std::to_string(message.getMessageId());
            if (auto* m = dynamic_cast<const UnifiedUpdateMsg*>(&message)) {
                if (message.getMessageId() == UUM_ArtworkHidden)
                    args += " " + std::to_string(m->getFlag());
                else
                    args += " " + std::to_string(m->getSegments().length());
            }
            return args;
        });
        CSequenceView::update(subject, message);
    }
    void setSide(int side) override {
        platform::record("pane", "CSequenceView.setSide", [&] { return std::to_string(side); });
        CSequenceView::setSide(side);
    }
    void setBackgroundColour(COLORREF colour) override {
        platform::record("pane", "CSequenceView.setBackgroundColour", [&] { return std::to_string(colour); });
        CSequenceView::setBackgroundColour(colour);
    }
    void refreshTabs() override {
        platform::record("pane", "CSequenceView.refreshTabs");
        CSequenceView::refreshTabs();
    }
    void setShowDetails(int on) override {
        platform::record("pane", "CSequenceView.setShowDetails", [&] { return std::to_string(on); });
        CSequenceView::setShowDetails(on);
    }
    void setShowLayerIcons(int on) override {
        platform::record("pane", "CSequenceView.setShowLayerIcons", [&] { return std::to_string(on); });
        CSequenceView::setShowLayerIcons(on);
    }
    const RECT& getCreatedRect() const { return rect_; }

private:
    RECT rect_{0, 0, 0, 0};
};

class Activation : public ::testing::Test {
protected:
    void SetUp() override {
        app.state.setPath((dir.path / "qrdstate.ini").string().c_str());
        outlineSeams().makeSequenceView = [this](UnifiedDesign* d, UnifiedWindow* w) -> ISequenceView* {
            ++made;
            return canMake ? new ActivationPane(d, w) : nullptr;
        };
    }
    UnifiedWindow* open(const char* name) { return app.openWindow<UnifiedWindow>(PString(name)); }
    static ActivationPane* pane(DozWin* w) { return dynamic_cast<ActivationPane*>(w->getSequenceView()); }
    TempDir dir;
    StartedApp app;
    TestNeedleBar bar;
    int made = 0;
    bool canMake = true;
};

TEST_F(Activation, DockingTwiceOnOneSideRemovesThePaneAnotherSideMovesIt) {
    UnifiedWindow* w = open("C:\\work\\Rose petals.tvx");
    ASSERT_EQ(w->getSequenceView(), nullptr);
    // The sides are the pane's pages: 0 the segment list, 1 the element list.
    EXPECT_EQ(w->dockSequenceView(0), 0);
    ActivationPane* first = pane(w);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(argsOf("pane", "CSequenceView.create"), std::vector<std::string>{"Rose petals"});
    EXPECT_TRUE(IsWindowVisible(first->getHWND()));
    EXPECT_EQ(first->getSide(), 0);

    EXPECT_EQ(w->dockSequenceView(1), 0);
    EXPECT_EQ(pane(w), first) << "moved, not made again";
    EXPECT_EQ(first->getSide(), 1);
    EXPECT_EQ(made, 1);

    HWND gone = first->getHWND();
    EXPECT_EQ(w->dockSequenceView(1), -1);
    EXPECT_EQ(w->getSequenceView(), nullptr);
    EXPECT_FALSE(IsWindow(gone));

    // A pane whose window was destroyed elsewhere is forgotten; the next
    // dock makes a new one.
    EXPECT_EQ(w->dockSequenceView(1), 0);
    DestroyWindow(pane(w)->getHWND());
    EXPECT_EQ(w->getSequenceView(), nullptr);
    EXPECT_EQ(w->showSequenceView(1), 0);
    EXPECT_EQ(w->dockSequenceView(1), 0);
    EXPECT_EQ(made, 3);
    ASSERT_NE(pane(w), nullptr);
    EXPECT_EQ(pane(w)->getSide(), 1);

    // A pane that cannot be made: nothing is docked.
    EXPECT_EQ(w->dockSequenceView(1), -1);
    canMake = false;
    EXPECT_EQ(w->dockSequenceView(0), -1);
    EXPECT_EQ(w->getSequenceView(), nullptr);
}

TEST_F(Activation, ANewPaneTakesTheStoredSwitchesAndIsToldTheWindowsState) {
    struct Case {
        const char* details;  // stored values, null: absent
        const char* icons;
        int wantDetails, wantIcons;
    } cases[] = {
        {nullptr, nullptr, 0, 0},
        {"1", "1", 1, 1},
        {"2", "0", 0, 0},  // only 1 is on
        {"1", "2", 1, 0},
    };
    UnifiedWindow* w = open("Design.tvx");
    for (int i = 0; i < 3; ++i) w->getDesign()->addSegment(std::make_unique<GenericSegment>());
    PList<GenericSegment*> two;
    two.add(w->getDesign()->segment(0));
    two.add(w->getDesign()->segment(2));
    w->setSelection(new PSelection(two), 1);
    w->setArtworkHidden(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.details ? c.details : "-") + "/" + (c.icons ? c.icons : "-"));
        app.state.deleteKey("Sequence View", "Show Details On");
        app.state.deleteKey("Sequence View", "Show Layer Icons On");
        if (c.details) app.state.setString("Sequence View", "Show Details On", c.details);
        if (c.icons) app.state.setString("Sequence View", "Show Layer Icons On", c.icons);
        platform::callLog().clear();
        ASSERT_EQ(w->dockSequenceView(0), 0);
        std::vector<std::string> order;
        for (const platform::Call& c2 : platform::callLog())
            if (c2.library == "pane" && c2.op.rfind("CSequenceView.", 0) == 0)
                order.push_back(c2.op + (c2.args.empty() ? "" : " " + c2.args));
        EXPECT_EQ(order,
                  (std::vector<std::string>{
                      "CSequenceView.create Design", "CSequenceView.setSide 0",
                      "CSequenceView.setBackgroundColour " + std::to_string(w->getCanvas()->getBackground()),
                      "CSequenceView.refreshTabs", "CSequenceView.setShowDetails " + std::to_string(c.wantDetails),
                      "CSequenceView.setShowLayerIcons " + std::to_string(c.wantIcons), "CSequenceView.update 256 2",
                      "CSequenceView.update 267 1"}));
        // Asked again, the pane shows its details once and then takes the
        // stored switch.
        platform::callLog().clear();
        w->initSequenceView();
        EXPECT_EQ(argsOf("pane", "CSequenceView.setShowDetails"),
                  (std::vector<std::string>{"1", std::to_string(c.wantDetails)}));
        EXPECT_EQ(argsOf("pane", "CSequenceView.update"), (std::vector<std::string>{"256 2", "267 1"}));
        EXPECT_EQ(w->dockSequenceView(0), -1);
    }
    // The stored rectangle, where present, places a new pane.
    app.state.setIntVal("Sequence View", "Left", 40);
    app.state.setIntVal("Sequence View", "Bottom", 640);
    ASSERT_EQ(w->dockSequenceView(1), 0);
    const RECT& r = pane(w)->getCreatedRect();
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{40, 100, 300, 640}));
}

TEST_F(Activation, TheSharedStateFollowsTheActiveWindowAndComesBack) {
    WindowTool tool;
    PTool* current = &tool;
    app.setCurrentTool(current);
    UnifiedWindow* a = open("A.tvx");
    // A window never deactivated shows its own threads, not an empty bar.
    EXPECT_EQ(bar.getPalette().length(), a->getDesign()->getPalette().length());
    EXPECT_GT(bar.getPalette().length(), 0);
    a->setDesignPalette(activationPaletteOf(5));
    a->selectVirtualNeedle(3);
    PList<int> areas;
    areas.add(3);
    areas.add(7);
    a->getDesign()->setSEITWorkareasID(areas);
    ASSERT_EQ(a->dockSequenceView(1), 0);
    HWND aPane = pane(a)->getHWND();

    platform::callLog().clear();
    UnifiedWindow* b = open("B.tvx");
    b->setDesignPalette(activationPaletteOf(2));
    // A let go: its needles kept, the bar on the default threads until B's
    // own, the tool cleaned up, its pane hidden, its player stopped.
    EXPECT_EQ(a->getNeedleBarState().palette.length(), 5);
    EXPECT_EQ(a->getNeedleBarState().currentNeedle, 3);
    EXPECT_EQ(a->getNeedleBarState().saved, 1);
    EXPECT_FALSE(IsWindowVisible(aPane));
    EXPECT_EQ(a->getDrawRibbon()->getPlayerState(), DrawRibbon::kStopped);
    EXPECT_EQ(tool.windows, (std::vector<PWindowObject*>{a, nullptr, b}));
    EXPECT_EQ(tool.cleanups, std::vector<int>{1});

    auto tablesServe = [](PDesign* d) {
        return gFillManager.getDesign() == d && gTileVecPatManager.getDesign() == d &&
               gProgrammedPatManager.getDesign() == d && gLockstitchManager.getDesign() == d &&
               gSequinShapeManager.getDesign() == d && gCustomConnectionEndManager.getDesign() == d &&
               gSequinPatternManager.getDesign() == d;
    };
    EXPECT_TRUE(tablesServe(b->getDesign()));

    platform::callLog().clear();
    app.frame()->activateChild(a);
    EXPECT_TRUE(tablesServe(a->getDesign()));
    EXPECT_EQ(gSegmentColorData.getSegmentColor(), 5);
    EXPECT_EQ(bar.getPalette().length(), 5);
    EXPECT_EQ(bar.getCurrentNeedle(), 3);
    EXPECT_EQ(a->getCurrentNeedle(), 3);
    EXPECT_EQ(b->getNeedleBarState().palette.length(), 2);
    EXPECT_TRUE(IsWindowVisible(aPane));
    EXPECT_EQ(argsOf("tamsic", "initFillPattern"), std::vector<std::string>{"design 0"});
    EXPECT_EQ(argsOf("tamsic", "initSequinPattern"), std::vector<std::string>{"design 0"});
    EXPECT_EQ(argsOf("tamsic", "initSEITWorkAreas"), std::vector<std::string>{"3,7, 1"});

    // Closing the active window hands activation to the other one; the
    // tables forget the closed design on the way.
    platform::callLog().clear();
    a->closeWindow();
    EXPECT_EQ(app.frame()->getActiveChild(), b);
    EXPECT_EQ(argsOf("tamsic", "initFillPattern"), (std::vector<std::string>{"none 1", "design 0"}));
    EXPECT_TRUE(tablesServe(b->getDesign()));
    EXPECT_EQ(bar.getPalette().length(), 2);
    EXPECT_EQ(tool.windows.back(), b);
    PTool* none = nullptr;
    app.setCurrentTool(none);
}

// A tool the window owns goes with the window; when it is still current the
// default tool takes over first, so the application never holds a freed
// tool and the owned one lets go while it still exists.
TEST_F(Activation, AClosedWindowsCurrentToolGivesWayToTheDefaultToolBeforeItIsDeleted) {
    struct OwnedTool : WindowTool {
        OwnedTool(std::vector<std::string>& events, StartedApp& tools) : events_(events), tools_(tools) {}
        ~OwnedTool() override {
            events_.push_back(tools_.getCurrentTool() == this ? "deleted while current" : "deleted");
        }
        void cleanup(int) override { events_.push_back("cleanup"); }
        std::vector<std::string>& events_;
        StartedApp& tools_;
    };
    std::vector<std::string> log;
    WindowTool fallback;
    app.setDefaultTool(&fallback);
    UnifiedWindow* w = open("A.tvx");
    auto* owned = new OwnedTool(log, app);
    w->setOwnedTool(owned);
    PTool* current = owned;
    app.setCurrentTool(current);
    ASSERT_EQ(app.getCurrentTool(), owned);
    log.clear();
    const auto ownedAt = reinterpret_cast<uintptr_t>(owned);
    w->closeWindow();
    EXPECT_EQ(app.getCurrentTool(), &fallback);
    EXPECT_EQ(log, (std::vector<std::string>{"cleanup", "deleted"}));
    // The hand-over made it the previous tool: the application no longer
    // names it, and a tool going back to the one before finds the default.
    EXPECT_EQ(app.getPreviousTool(), &fallback);
    EXPECT_NE(reinterpret_cast<uintptr_t>(app.getSequenceHead()), ownedAt);
    EXPECT_NE(reinterpret_cast<uintptr_t>(app.getPreviousSequenceHead()), ownedAt);
    PTool* none = nullptr;
    app.setCurrentTool(none);
    app.setDefaultTool(nullptr);
}

}  // namespace
