// Segment > Auto through the real program's main window: Auto Breakup logs
// one undoable break-up of the selected satin outline on the active window,
// and nothing on a read-only design, without a window or where the menu
// item is grayed.
#include "corvane/PCommandLog.h"
#include "designwin/DesignWin.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MenuState.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

namespace {

struct AutoMenu {
    apptest::StartedMainApp s;

    MainWindow* main() { return s.app.getMainFrame(); }
    int command(int id) {
        PEvent e(main(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        int answer = main()->processEvent(e);
        platform::automation::pumpMessages();
        return answer;
    }
};

TEST(MainAutoCommands, AutoBreakupLogsTheBreakUpOfTheSelectedSatinOutline) {
    AutoMenu d;
    EXPECT_EQ(d.command(1023), 1);  // no window: nothing to do
    d.main()->newUntitledDesignWindow();
    auto* w = dynamic_cast<UnifiedWindow*>(d.main()->getActiveDesignWin());
    ASSERT_NE(w, nullptr);
    UnifiedDesign& design = *w->getUnifiedDesign();
    auto* square = new SimplePath;
    for (DPoint p : {DPoint(0, 0), DPoint(100, 0), DPoint(100, 100), DPoint(0, 100)}) square->addTriple({p, p, p, 1});
    square->setClosed(1);
    auto* seg = new PathSeg;
    seg->addSimplePath(design.adoptSimplePath(std::unique_ptr<SimplePath>(square)));
    auto* client =
        static_cast<GenericStitchClient*>(design.adoptStitchClient(std::make_unique<GenericStitchClient>(0)));
    seg->addStitchClient(client);
    w->insertSegment(seg, 0, 0);
    w->setSelection(new PSelection(seg), 1);

    w->setReadOnly(1);
    EXPECT_EQ(d.command(1023), 1);
    EXPECT_FALSE(w->getCommandLog()->moreUndos());
    w->setReadOnly(0);
    EXPECT_EQ(d.command(1023), 1);
    EXPECT_TRUE(w->getCommandLog()->moreUndos());
    EXPECT_FALSE(client->getTaggedLines().empty());
    d.command(143);
    EXPECT_TRUE(client->getTaggedLines().empty());
}

TEST(MainAutoCommands, ShiftZReachesTheBreakUpOnlyWhereTheMenuItemIsEnabled) {
    // Satin path (0) and fur (20) outlines break up; a run (8), a fill (1),
    // a mixed selection, no selection or a window in stitch mode is left
    // alone, as the grayed item's key sends nothing.
    struct Case {
        std::vector<int> types;
        bool stitchMode;
        bool logged;
    };
    for (const Case& c : {Case{{0}, false, true}, Case{{20}, false, true}, Case{{0, 20}, false, true},
                          Case{{8}, false, false}, Case{{1}, false, false}, Case{{0, 8}, false, false},
                          Case{{1, 0}, false, false}, Case{{}, false, false}, Case{{0}, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.types.size() << " segments, first "
                                          << (c.types.empty() ? -1 : c.types[0]) << ", stitch mode " << c.stitchMode);
        AutoMenu d;
        d.main()->newUntitledDesignWindow();
        auto* w = dynamic_cast<UnifiedWindow*>(d.main()->getActiveDesignWin());
        ASSERT_NE(w, nullptr);
        UnifiedDesign& design = *w->getUnifiedDesign();
        auto* selection = new PSelection;
        std::vector<GenericStitchClient*> clients;
        for (size_t i = 0; i < c.types.size(); ++i) {
            auto* square = new SimplePath;
            const double x = 200.0 * static_cast<double>(i);
            for (DPoint p : {DPoint(x, 0), DPoint(x + 100, 0), DPoint(x + 100, 100), DPoint(x, 100)})
                square->addTriple({p, p, p, 1});
            square->setClosed(1);
            auto* seg = new PathSeg;
            seg->addSimplePath(design.adoptSimplePath(std::unique_ptr<SimplePath>(square)));
            clients.push_back(static_cast<GenericStitchClient*>(
                design.adoptStitchClient(std::make_unique<GenericStitchClient>(c.types[i]))));
            seg->addStitchClient(clients.back());
            w->insertSegment(seg, static_cast<int>(i), 0);
            selection->add(seg);
        }
        w->setSelection(selection, 1);
        w->setStitchMode(c.stitchMode ? 1 : 0);
        // The Segment menu as the window system opens it shows the item
        // enabled exactly where the key breaks up.
        PEvent opening(d.main(), WM_INITMENUPOPUP,
                       reinterpret_cast<WPARAM>(d.main()->getMenu().getSubMenu(kSegmentPopup)), kSegmentPopup);
        d.main()->processEvent(opening);
        const UINT item = GetMenuState(d.main()->getMenu().getHMENU(), 1023, MF_BYCOMMAND);
        ASSERT_NE(item, 0xFFFFFFFFu);
        EXPECT_EQ((item & MF_GRAYED) == 0, c.logged);
        EXPECT_EQ(d.command(1023), 1);
        EXPECT_EQ(w->getCommandLog()->moreUndos() != 0, c.logged);
        for (GenericStitchClient* client : clients) EXPECT_EQ(client->getTaggedLines().empty(), !c.logged);
    }
}

}  // namespace
