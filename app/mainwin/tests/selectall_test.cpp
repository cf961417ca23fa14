// Edit > Select All (Ctrl+A) through the real program's main window: every
// segment of the active outline window that is shown and not locked becomes
// the selection, with the select tool current; a read-only design or no
// window is left as it is.
#include "corvane/PTool.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

namespace {

constexpr int kSelectAllCommand = 155;

struct SelectAllMenu {
    apptest::StartedMainApp s;
    MainWindow* main() { return s.app.getMainFrame(); }
    int command(int id) {
        PEvent e(main(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        int answer = main()->processEvent(e);
        platform::automation::pumpMessages();
        return answer;
    }
};

PathSeg* squareAt(UnifiedWindow& w, double x, int index) {
    UnifiedDesign& design = *w.getUnifiedDesign();
    auto* square = new SimplePath;
    for (DPoint p : {DPoint(x, 0), DPoint(x + 100, 0), DPoint(x + 100, 100), DPoint(x, 100)})
        square->addTriple({p, p, p, 1});
    square->setClosed(1);
    auto* seg = new PathSeg;
    seg->addSimplePath(design.adoptSimplePath(std::unique_ptr<SimplePath>(square)));
    seg->addStitchClient(design.adoptStitchClient(std::make_unique<GenericStitchClient>(8)));
    w.insertSegment(seg, index, 0);
    return seg;
}

std::vector<GenericSegment*> selectallSelected(UnifiedWindow& w) {
    PSelection* s = w.getSelection(0);
    std::vector<GenericSegment*> out;
    for (int i = 0; s && i < s->getNumSegments(); ++i) out.push_back(s->getSegment(i));
    return out;
}

TEST(MainSelectAll, SelectsEveryShownUnlockedSegmentWithTheSelectToolCurrent) {
    SelectAllMenu d;
    EXPECT_EQ(d.command(kSelectAllCommand), 1);  // no window: nothing to do
    d.main()->newUntitledDesignWindow();
    auto* w = dynamic_cast<UnifiedWindow*>(d.main()->getActiveDesignWin());
    ASSERT_NE(w, nullptr);
    PathSeg* a = squareAt(*w, 0, 0);
    PathSeg* locked = squareAt(*w, 200, 1);
    PathSeg* hidden = squareAt(*w, 400, 2);
    PathSeg* b = squareAt(*w, 600, 3);
    locked->setLocked(1);
    PList<GenericSegment*> hide;
    hide.add(hidden);
    w->getUnifiedDesign()->getFilterMap().setHiddenSegments(hide, 1);

    w->setReadOnly(1);
    EXPECT_EQ(d.command(kSelectAllCommand), 1);
    EXPECT_TRUE(selectallSelected(*w).empty()) << "a read-only design keeps its selection";
    w->setReadOnly(0);
    // The lasso current before: Select All makes the select tool (the
    // default tool) current.
    auto* tools = dynamic_cast<IToolApp*>(d.main()->getApp());
    auto* registry = dynamic_cast<IToolRegistry*>(d.main()->getApp());
    ASSERT_TRUE(tools && registry && registry->getLassoSelectTool() && tools->getDefaultTool());
    PTool* lasso = registry->getLassoSelectTool();
    tools->setCurrentTool(lasso);
    EXPECT_EQ(d.command(kSelectAllCommand), 1);
    EXPECT_EQ(selectallSelected(*w), (std::vector<GenericSegment*>{a, b}));
    EXPECT_EQ(tools->getCurrentTool(), tools->getDefaultTool()) << "the select tool is current";
}

}  // namespace
