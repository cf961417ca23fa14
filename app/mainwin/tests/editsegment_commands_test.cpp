// The Edit and Segment menus through the real program's main window: every
// id of their rows with no design window, a read-only one, and one in
// outline and in stitch mode (the answer, what is left of the status line,
// whether the window's log took a command), then what the commands do:
// delete, insert, group and ungroup, resequence, unlock, select, empty the
// selection, Escape and Generate All.
#include "corvane/PCommandLog.h"
#include "corvane/PTool.h"
#include "designwin/POleWin.h"
#include "designwin/PSite.h"
#include "dialogs/StitchLossDlg.h"
#include "fosmere/PSelection.h"
#include "kestrow/PMessageBox.h"
#include "mainwin/MainCommandTable.h"
#include "mainwin/MainWindow.h"
#include "ole/ole.h"
#include "ostrane/ostrane.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/PMeasureTool.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace au = platform::automation;

namespace {

constexpr int kEditSegUndo = 143, kEditSegDelete = 150, kEditSegUnlockAll = 153, kEditSegSelectAll = 155,
              kEditSegEmpty = 158, kEditSegInsertBefore = 168, kEditSegInsertAfter = 169, kEditSegGroup = 170,
              kEditSegUngroup = 171, kEditSegToEnd = 172, kEditSegByColor = 176, kEditSegConsecutively = 445,
              kEditSegGenerateAll = 179, kEditSegEscape = 413, kEditSegEntryExit = 166;
constexpr int kEditSegYesToAll = 1001, kEditSegNo = 7;

// A design window of the real program with three runs "a", "b", "c" side by
// side, "b" selected.
struct EditSegDesk {
    apptest::StartedMainApp s;
    UnifiedWindow* w = nullptr;

    MainWindow* main() { return s.app.getMainFrame(); }
    IToolApp* tools() { return dynamic_cast<IToolApp*>(&s.app); }
    IToolRegistry* registry() { return dynamic_cast<IToolRegistry*>(&s.app); }
    UnifiedDesign& design() { return *w->getUnifiedDesign(); }
    GenericSegment* seg(int i) { return design().segment(i); }

    UnifiedWindow* open(int runs = 3) {
        main()->newUntitledDesignWindow();
        w = dynamic_cast<UnifiedWindow*>(main()->getActiveDesignWin());
        for (int i = 0; w && i < runs; ++i) {
            auto seg = std::make_unique<PathSeg>();
            auto path = std::make_unique<SimplePath>();
            const double x = i * 300;
            for (DPoint v : {DPoint(x, 0), DPoint(x + 200, 0), DPoint(x + 200, 100), DPoint(x, 100)})
                path->addTriple(SimplePathVertexTriple(v));
            path->setClosed(1);
            seg->addSimplePath(design().adoptSimplePath(std::move(path)));
            seg->addStitchClient(design().adoptStitchClient(std::make_unique<GenericStitchClient>(8)));
            seg->setName(std::string(1, static_cast<char>('a' + i)).c_str());
            design().addSegment(std::move(seg));
        }
        if (w) {
            w->setInsertIndex(design().numSegs());
            if (runs > 1) select({1});
        }
        return w;
    }
    void select(std::initializer_list<int> indices) {
        auto* selection = new PSelection;
        for (int i : indices) selection->add(seg(i));
        w->setSelection(selection, 1);
    }
    std::string order() {
        std::string names;
        for (int i = 0; i < design().numSegs(); ++i) names += design().segment(i)->getName().str();
        return names;
    }
    std::string selected() {
        std::string names;
        PSelection* selection = w->getSelection(0);
        for (int i = 0; selection && i < selection->getNumSegments(); ++i)
            names += selection->getSegment(i)->getName().str();
        return names;
    }
    // The dispatcher's own answer, then what the command posted.
    int command(int id) {
        PEvent e(main(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        const int answer = main()->processCommandEvent(e);
        au::pumpMessages();
        return answer;
    }
    // "t" for each status section still showing what was put there.
    static void fillStatusLine() {
        for (int f = 0; f < 4; ++f) statusln("text", f);
    }
    static std::string statusLeft() {
        std::string left;
        for (int f = 0; f < 4; ++f) left += std::string(getStatusText(f)) == "text" ? 't' : '-';
        return left;
    }
};

enum class EditSegState { NoWindow, ReadOnly, Outline, Stitch };

// One id in the four states. Each expectation is three letters: the answer
// (0 or 1); the status line after it (c: sections 0 to 2 cleared, k: kept,
// w: all cleared, 0: section 0 cleared, ?: section 3 kept, the others
// what the command shows there); whether the window's log took a
// command (L yes, - no, ? not checked).
struct EditSegCase {
    int id;
    const char* none;
    const char* readOnly;
    const char* outline;
    const char* stitch;
};

const EditSegCase kEditSegCases[] = {
    {143, "1c-", "1c-", "1c-", "1c-"},   {144, "1c-", "1c-", "1c-", "1c-"},   {145, "1c-", "1c-", "1cL", "1c?"},
    {146, "1c-", "1c-", "1c-", "1c?"},   {147, "1c-", "1c-", "1c?", "1c?"},   {148, "1c-", "1c-", "1c-", "1c-"},
    {149, "1c-", "1c-", "1c-", "1c-"},   {150, "1c-", "1c-", "1cL", "1c-"},   {151, "1c-", "1c-", "1c-", "1c-"},
    {152, "1c-", "1c-", "1c-", "1c-"},   {153, "1c-", "1k-", "1k-", "1k-"},   {154, "1c-", "1c-", "1c-", "1c-"},
    {155, "1c-", "1c-", "1?-", "1?-"},   {156, "1c-", "1c-", "1c-", "1c-"},   {157, "1c-", "1c-", "1c-", "1c-"},
    {158, "1c-", "1c-", "1c-", "1c-"},   {159, "1c-", "1c-", "1c-", "1c-"},   {160, "1c-", "1c-", "1c-", "1c-"},
    {161, "1c-", "1c-", "1c-", "1c-"},   {433, "1c-", "1c-", "1c-", "1c-"},   {413, "1c-", "0c-", "0c-", "0c-"},
    {162, "1c-", "1c-", "1c-", "1c-"},   {163, "1c-", "1c-", "1c-", "1c-"},   {164, "1c-", "1c-", "1c-", "1c-"},
    {435, "1c-", "1c-", "1c-", "1c-"},   {165, "1c-", "1c-", "1c-", "1c-"},   {166, "1c-", "1c-", "1c-", "1c-"},
    {167, "1c-", "1c-", "1c-", "1c-"},   {168, "00-", "00-", "1c-", "1c-"},   {169, "00-", "00-", "1c-", "1c-"},
    {170, "1c-", "1c-", "1cL", "1cL"},   {171, "1c-", "1c-", "0w-", "0w-"},   {172, "1c-", "1c-", "1?L", "1?L"},
    {173, "1c-", "1c-", "1?L", "1?L"},   {174, "1c-", "1c-", "1?L", "1?L"},   {175, "1c-", "1c-", "1?L", "1?L"},
    {176, "1c-", "1c-", "1cL", "1cL"},   {445, "1c-", "1c-", "1c-", "1c-"},   {177, "1c-", "1c-", "1c-", "1c-"},
    {178, "1c-", "1c-", "1c-", "1c-"},   {1012, "1c-", "1c-", "1c-", "1c-"},  {179, "0k-", "0k-", "1k-", "1k-"},
    {1023, "1c-", "1c-", "1c-", "1c-"},  {32772, "1c-", "1c-", "1c?", "1c?"}, {32773, "1c-", "1c-", "1c-", "1c-"},
    {32796, "1c-", "1c-", "1c-", "1c-"}, {32799, "1c-", "1c-", "1c?", "1c?"},
};

TEST(MainEditSegmentRows, EveryIdInEveryStateAnswersAndLogsAsItsRowSays) {
    // Every id of the two families' rows has a case here, and every case a
    // row; Save Design to Font (412) opens its dialog over a design, which
    // its own tests drive.
    std::set<int> rowIds, caseIds;
    for (auto rows : {editCommandRows(), segmentCommandRows()})
        for (const MainCommandRow& row : rows)
            for (int id = row.first; id <= row.last; ++id)
                if (id != 412) rowIds.insert(id);
    for (const EditSegCase& c : kEditSegCases) caseIds.insert(c.id);
    EXPECT_EQ(rowIds, caseIds);
    for (int id = 143; id <= 179; ++id) EXPECT_NE(findMainCommandRow(id), nullptr) << id;

    const std::map<char, std::string> status = {{'c', "---t"}, {'k', "tttt"}, {'w', "----"}, {'0', "-ttt"}};
    for (EditSegState state :
         {EditSegState::NoWindow, EditSegState::ReadOnly, EditSegState::Outline, EditSegState::Stitch}) {
        EditSegDesk d;
        for (const EditSegCase& c : kEditSegCases) {
            const char* expected = state == EditSegState::NoWindow   ? c.none
                                   : state == EditSegState::ReadOnly ? c.readOnly
                                   : state == EditSegState::Outline  ? c.outline
                                                                     : c.stitch;
            SCOPED_TRACE(::testing::Message() << "id " << c.id << ", state " << static_cast<int>(state));
            if (state != EditSegState::NoWindow) {
                ASSERT_NE(d.open(), nullptr);
                d.w->setReadOnly(state == EditSegState::ReadOnly ? 1 : 0);
                d.w->setStitchMode(state == EditSegState::Stitch ? 1 : 0);
                const bool writable = state != EditSegState::ReadOnly;
                if (writable && c.id == kEditSegByColor) au::expectMessageBox("resequence the design by color", 2);
                // The options dialogs of Auto Sequence and Auto Connect,
                // cancelled.
                if (writable && (c.id == 32773 || c.id == 32796))
                    au::expectDialog(c.id == 32773 ? "#30200" : "#7007", [](au::ModalDialog& q) { q.end(IDCANCEL); });
            }
            EditSegDesk::fillStatusLine();
            EXPECT_EQ(d.command(c.id), expected[0] - '0');
            if (expected[1] == '?')
                EXPECT_EQ(EditSegDesk::statusLeft()[3], 't');
            else
                EXPECT_EQ(EditSegDesk::statusLeft(), status.at(expected[1]));
            if (d.w && expected[2] != '?') {
                EXPECT_EQ(d.w->getCommandLog()->moreUndos() != 0, expected[2] == 'L');
            }
            EXPECT_TRUE(au::unusedScripts().empty());
            EXPECT_TRUE(au::unusedDialogScripts().empty());
            // No tool stays current between the cases.
            PTool* none = nullptr;
            d.tools()->setCurrentTool(none);
        }
    }
}

TEST(MainEditSegmentCommands, DeleteTakesPickedVerticesUnderTheVertexToolAndSegmentsOtherwise) {
    EditSegDesk d;
    ASSERT_NE(d.open(), nullptr);
    auto* b = static_cast<PathSeg*>(d.seg(1));
    PTool* vertexTool = d.registry()->getVertexSelectTool();
    ASSERT_NE(vertexTool, nullptr);
    // Two vertices of "b" picked with the vertex tool current: those go, the
    // segments stay.
    SimplePath* path = b->getMemberSimplePaths()[0].get();
    d.w->getPathVertexSelection().setPathSeg(b);
    d.w->getPathVertexSelection().toggleVertex(PathSegVertex(0, path));
    d.w->getPathVertexSelection().toggleVertex(PathSegVertex(2, path));
    d.tools()->setCurrentTool(vertexTool);
    EXPECT_EQ(d.command(kEditSegDelete), 1);
    EXPECT_EQ(d.order(), "abc");
    EXPECT_EQ(path->getTripleList().size(), 2u);
    d.command(kEditSegUndo);
    EXPECT_EQ(path->getTripleList().size(), 4u);
    // Under another tool the selected segment goes, one undo back.
    PTool* none = nullptr;
    d.tools()->setCurrentTool(none);
    d.command(kEditSegDelete);
    EXPECT_EQ(d.order(), "ac");
    d.command(kEditSegUndo);
    EXPECT_EQ(d.order(), "abc");
    // While the current tool is in the middle of an interaction, nothing.
    PMeasureTool busy;
    PTool* t = &busy;
    d.tools()->setCurrentTool(t);
    busy.setToolBusy(1);
    d.command(kEditSegDelete);
    EXPECT_EQ(d.order(), "abc");
    busy.setToolBusy(0);
    d.tools()->setCurrentTool(none);
}

TEST(MainEditSegmentCommands, DeleteWithOnlyAnEmbeddedObjectSelectedDeletesTheObject) {
    EditSegDesk d;
    ASSERT_NE(d.open(), nullptr);
    auto* canvas = dynamic_cast<POleWin*>(d.w->getCanvas());
    ASSERT_NE(canvas, nullptr);
    platform::ole::DataSpec spec;
    IDataObject* data = platform::ole::makeDataObject(spec);
    ASSERT_TRUE(SUCCEEDED(canvas->dropData(data, DPoint(0, 0), DVASPECT_CONTENT)));
    data->Release();
    ASSERT_EQ(canvas->getSiteCount(), 1);
    canvas->selectSite(canvas->siteAt(0), 0);
    d.w->setSelection(nullptr, 1);
    d.command(kEditSegDelete);
    EXPECT_EQ(canvas->getSiteCount(), 0);
    EXPECT_EQ(d.order(), "abc");
}

TEST(MainEditSegmentCommands, InsertBeforeTwiceTurnsInsertModeOnAndOff) {
    EditSegDesk d;
    ASSERT_NE(d.open(), nullptr);
    d.command(kEditSegInsertBefore);
    EXPECT_EQ(d.w->getInsertMode(), 1);
    EXPECT_EQ(d.w->getInsertIndex(), 1) << "new segments go in before b";
    d.command(kEditSegInsertBefore);
    EXPECT_EQ(d.w->getInsertMode(), 0);
    EXPECT_EQ(d.w->getInsertIndex(), 3);
    d.command(kEditSegInsertAfter);
    EXPECT_EQ(d.w->getInsertMode(), 2);
    EXPECT_EQ(d.w->getInsertIndex(), 2);
    d.command(kEditSegInsertAfter);
    EXPECT_EQ(d.w->getInsertMode(), 0);
    // Without a selection the user is told to select a segment first.
    d.w->setSelection(nullptr, 1);
    au::expectMessageBox("You need to select a segment before you can use the Insert command.", 0);
    d.command(kEditSegInsertBefore);
    au::expectMessageBox("You need to select a segment before you can use the Insert command.", 0);
    d.command(kEditSegInsertAfter);
    EXPECT_EQ(d.w->getInsertMode(), 0);
    EXPECT_TRUE(au::unusedScripts().empty());
}

TEST(MainEditSegmentCommands, GroupAndUngroupGoByTheSegmentsKindsNotTheirNames) {
    EditSegDesk d;
    ASSERT_NE(d.open(), nullptr);
    d.select({0, 2});
    EXPECT_EQ(d.command(kEditSegGroup), 1);
    ASSERT_EQ(d.design().numSegs(), 2);
    GenericSegment* group = d.seg(0);
    ASSERT_TRUE(group->isGroupSeg());
    // A group in the selection cannot join another: the refusal says so,
    // with its two blanks, and nothing changes.
    d.select({0, 1});
    au::expectMessageBox("Cannot group text segments.  Try selecting text segments instead.", 0);
    EXPECT_EQ(d.command(kEditSegGroup), 0);
    EXPECT_EQ(d.design().numSegs(), 2);
    EXPECT_TRUE(au::unusedScripts().empty());
    // A segment that only carries a group's name is no group: Ungroup does
    // nothing.
    d.seg(1)->setName("Grouped segments");
    d.select({1});
    EXPECT_EQ(d.command(kEditSegUngroup), 0);
    EXPECT_EQ(d.design().numSegs(), 2);
    EXPECT_FALSE(d.seg(1)->isGroupSeg());
    // A group the user named is still a group.
    group->setName("Sleeve");
    d.select({0});
    EXPECT_EQ(d.command(kEditSegUngroup), 1);
    EXPECT_EQ(d.design().numSegs(), 3);
    d.command(kEditSegUndo);
    EXPECT_EQ(d.design().numSegs(), 2);
    EXPECT_TRUE(d.seg(0)->isGroupSeg());
    // Two selected segments are no single group either.
    d.select({0, 1});
    EXPECT_EQ(d.command(kEditSegUngroup), 0);
    EXPECT_EQ(d.design().numSegs(), 2);
}

TEST(MainEditSegmentCommands, ResequencingMovesTheSelectionAsOneUndoableStep) {
    EditSegDesk d;
    ASSERT_NE(d.open(), nullptr);
    const struct {
        int id;
        std::initializer_list<int> selected;
        const char* after;
    } cases[] = {
        {kEditSegToEnd, {1}, "acb"},
        {173, {1}, "bac"},
        {174, {1}, "acb"},
        {175, {1}, "bac"},
        {174, {2}, "abc"},
        {175, {0}, "abc"},
        {kEditSegConsecutively, {0, 2}, "acb"},
        {kEditSegConsecutively, {2}, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        d.select(c.selected);
        d.command(c.id);
        EXPECT_EQ(d.order(), c.after);
        d.command(kEditSegUndo);
        EXPECT_EQ(d.order(), "abc");
    }
    // By colour asks first; No changes nothing and logs nothing.
    d.seg(0)->setVirtualNeedle(3);
    d.seg(1)->setVirtualNeedle(2);
    d.seg(2)->setVirtualNeedle(1);
    const int undosBefore = d.w->getCommandLog()->moreUndos();
    au::expectMessageBox("Are you sure you want to resequence the design by color?", PMessageBox::No);
    d.command(kEditSegByColor);
    EXPECT_EQ(d.order(), "abc");
    EXPECT_EQ(d.w->getCommandLog()->moreUndos(), undosBefore);
    au::expectMessageBox("Are you sure you want to resequence the design by color?", PMessageBox::Yes);
    d.command(kEditSegByColor);
    EXPECT_EQ(d.order(), "cba");
    d.command(kEditSegUndo);
    EXPECT_EQ(d.order(), "abc");
    EXPECT_TRUE(au::unusedScripts().empty());
}

TEST(MainEditSegmentCommands, UnlockAllSelectAllAndEmptySelection) {
    EditSegDesk d;
    ASSERT_NE(d.open(), nullptr);
    d.seg(0)->setLocked(1);
    PList<GenericSegment*> hide;
    hide.add(d.seg(2));
    d.design().getFilterMap().setHiddenSegments(hide, 1);
    // Select All takes what is shown and not locked, with the select tool.
    PTool* lasso = d.registry()->getLassoSelectTool();
    d.tools()->setCurrentTool(lasso);
    d.command(kEditSegSelectAll);
    EXPECT_EQ(d.selected(), "b");
    EXPECT_EQ(d.tools()->getCurrentTool(), d.tools()->getDefaultTool());
    // Unlock All also on a read-only design, and without an undo step.
    d.w->setReadOnly(1);
    d.command(kEditSegUnlockAll);
    EXPECT_EQ(d.seg(0)->isLocked(), 0);
    EXPECT_FALSE(d.w->getCommandLog()->moreUndos());
    d.w->setReadOnly(0);
    // Every segment hidden: an empty selection, the select tool chosen all
    // the same.
    for (int i = 0; i < 2; ++i) hide.add(d.seg(i));
    d.design().getFilterMap().setHiddenSegments(hide, 1);
    d.tools()->setCurrentTool(lasso);
    d.command(kEditSegSelectAll);
    EXPECT_EQ(d.selected(), "");
    EXPECT_EQ(d.tools()->getCurrentTool(), d.tools()->getDefaultTool());
    d.design().getFilterMap().setHiddenSegments(hide, 0);
    // Shift+S keeps a copy of the selection and empties it.
    d.select({0, 1});
    d.command(kEditSegEmpty);
    EXPECT_EQ(d.selected(), "");
    ASSERT_NE(d.w->getSavedSelection(), nullptr);
    EXPECT_EQ(d.w->getSavedSelection()->getNumSegments(), 2);
}

// A tool that keeps its selection.
struct EditSegKeepingTool : PMeasureTool {
    int cancelDeselect() override { return 1; }
};

TEST(MainEditSegmentCommands, EmptySelectionLeavesWhatAToolKeeps) {
    EditSegDesk d;
    ASSERT_NE(d.open(), nullptr);
    EditSegKeepingTool keeping;
    PTool* t = &keeping;
    d.tools()->setCurrentTool(t);
    d.command(kEditSegEmpty);
    EXPECT_EQ(d.selected(), "b");
    d.command(kEditSegEscape);
    EXPECT_EQ(d.selected(), "b");
    PTool* none = nullptr;
    d.tools()->setCurrentTool(none);
    // Escape empties the selection and passes on to the design window.
    EditSegDesk::fillStatusLine();
    EXPECT_EQ(d.command(kEditSegEscape), 0);
    EXPECT_EQ(d.selected(), "");
}

TEST(MainEditSegmentCommands, EscapeWhileTheStitchesAreDrawnOnlyStopsTheDrawing) {
    EditSegDesk d;
    ASSERT_NE(d.open(), nullptr);
    d.w->regenerateStitches(0);
    d.select({1});
    d.w->startDrawTask(0);
    ASSERT_NE(d.w->getDrawTask(), nullptr);
    EXPECT_EQ(d.command(kEditSegEscape), 1);
    EXPECT_EQ(d.w->getDrawTask(), nullptr);
    EXPECT_EQ(d.selected(), "b");
    EXPECT_EQ(d.command(kEditSegEscape), 0);
    EXPECT_EQ(d.selected(), "");
}

TEST(MainEditSegmentCommands, GenerateAllAsksAboutLocksAndLostStitchEdits) {
    EditSegDesk d;
    ASSERT_NE(d.open(), nullptr);
    auto stitches = [&](int i) { return d.seg(i)->getStitches().size(); };
    d.seg(0)->setLocked(1);
    au::expectMessageBox("Some segments are locked and cannot be edited.", PMessageBox::No);
    EXPECT_EQ(d.command(kEditSegGenerateAll), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stitches(i), 0u) << i;
    EXPECT_EQ(d.seg(0)->isLocked(), 1);
    au::expectMessageBox("Some segments are locked and cannot be edited.", PMessageBox::Yes);
    d.command(kEditSegGenerateAll);
    EXPECT_EQ(d.seg(0)->isLocked(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_GT(stitches(i), 8u) << i;
    // Hand-edited stitches: No keeps them; "Yes to All Future Actions"
    // regenerates and stops the question.
    d.s.app.getWorkstationContext()->setPreserveStcEditsOnOutlineEdit(1);
    auto handEdit = [&] {
        d.seg(1)->setStitches({PStitch(1, 2, PSF_Normal, 0), PStitch(3, 4, PSF_Normal, 0)});
        d.seg(1)->markStitchesModified(1);
        d.design().updateStitchDesign();
    };
    handEdit();
    au::expectDialog(StitchLossDlg::kTemplate, [](au::ModalDialog& q) { q.click(kEditSegNo); });
    d.command(kEditSegGenerateAll);
    EXPECT_EQ(stitches(1), 2u);
    au::expectDialog(StitchLossDlg::kTemplate, [](au::ModalDialog& q) { q.click(kEditSegYesToAll); });
    d.command(kEditSegGenerateAll);
    EXPECT_GT(stitches(1), 8u);
    handEdit();
    d.command(kEditSegGenerateAll);
    EXPECT_GT(stitches(1), 8u) << "no question any more";
    EXPECT_TRUE(au::unusedDialogScripts().empty());
    EXPECT_TRUE(au::unusedScripts().empty());
}

TEST(MainEditSegmentCommands, EntryAndExitToolOfTheOneSelectedSegment) {
    EditSegDesk d;
    ASSERT_NE(d.open(), nullptr);
    // Two segments selected: the general entry and exit tool.
    d.select({0, 1});
    d.command(kEditSegEntryExit);
    EXPECT_EQ(d.tools()->getCurrentTool(), d.registry()->getEntryTool());
    PTool* none = nullptr;
    d.tools()->setCurrentTool(none);
}

}  // namespace
