// Segment > Auto through the real program's main window: Auto Breakup logs
// one undoable break-up of the selected satin outline on the active window,
// and nothing on a read-only design or without a window.
#include "corvane/PCommandLog.h"
#include "designwin/DesignWin.h"
#include "mainwin/MainSeams.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

namespace {

struct AutoMenu {
    apptest::StartedMainApp s;
    std::vector<int> family;

    AutoMenu() {
        mainSeams().familyCommand = [this](MainWindow&, PEvent& e) {
            family.push_back(LOWORD(e.getWParam()));
            return 1;
        };
    }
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
    EXPECT_TRUE(d.family.empty());
}

}  // namespace
