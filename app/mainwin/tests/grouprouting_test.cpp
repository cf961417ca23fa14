// The group menu's commands in the real program: each id the outline window
// takes makes the program's own command over a small design, the command
// changes the design and one undo gives the design back as it was.
#include "corvane/PCommandLog.h"
#include "corvane/PTool.h"
#include "dialogs/RotateDlg.h"
#include "editcmds/ApplyEnvelopeCmd.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PListBox.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "seltools/ResizeDlg.h"
#include "shell/Registrations.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

// Numbers of the stitch client types, cast to StitchClientType when a segment's client is created.
constexpr int kComplexFill = 1, kSteil = 2, kGrouproutingRun = 8, kArtwork = 9, kSequin = 22;
// The fill pattern choice that carries wave lines.
constexpr int kWavePattern = 3;
// Long enough for a run to be stitched.
constexpr double kSide = 200;

// One started program with an untitled outline window, plus helpers that put segments in its
// design, select them and send it commands. The helpers return raw pointers to segments the design
// owns.
struct RoutingDesk {
    apptest::StartedMainApp started;
    UnifiedWindow* w = nullptr;

    RoutingDesk() {
        // Stitch types are registered before the window exists, so they are known by the time the
        // helpers create clients.
        registerStitchTypes();
        started.app.getMainFrame()->newUntitledDesignWindow();
        // The cast leaves w null when the active window is not an outline window. That is why each
        // test asserts w before it calls a helper, as the helpers use it unchecked.
        w = dynamic_cast<UnifiedWindow*>(started.app.getMainFrame()->getActiveDesignWin());
    }
    UnifiedDesign& design() { return *w->getUnifiedDesign(); }
    // A path segment of a real client of the type over a square
    // (closed) or its first three corners (open), x along.
    PathSeg* path(int type, double x = 0, bool closed = true) {
        std::vector<SimplePathVertexTriple> corners;
        for (DPoint p : {DPoint(x, 0), DPoint(x + kSide, 0), DPoint(x + kSide, kSide), DPoint(x, kSide)})
            corners.emplace_back(p);
        // With x 0 the corners are (0, 0), (200, 0), (200, 200) and (0, 200). An open path loses
        // the last one, which leaves an L of two sides.
        if (!closed) corners.pop_back();
        auto seg = std::make_unique<PathSeg>();
        // The path must be in the segment before the next statement, which creates the client from
        // the segment's stitch client path.
        seg->addSimplePath(design().adoptSimplePath(std::make_unique<SimplePath>(corners, closed ? 1 : 0)));
        seg->addStitchClient(design().adoptStitchClient(std::unique_ptr<StitchClientBase>(
            PathSegGlobals::createStitchClient(StitchClientType(type), *seg->getStitchClientPath()))));
        PathSeg* p = seg.get();
        design().addSegment(std::move(seg));
        return p;
    }
    GenericSegment* stitches() {
        std::vector<PStitch> run;
        // Six stitches, x from 0 to 20 in steps of 4 while y alternates between 0 and 1, so the
        // line is not quite straight.
        for (int16_t k = 0; k < 6; ++k) run.emplace_back(static_cast<int16_t>(4 * k), static_cast<int16_t>(k % 2));
        auto seg = std::make_unique<PStitchSeg>(run);
        GenericSegment* g = seg.get();
        design().addSegment(std::move(seg));
        // The stitch design is brought up to date after the segment is added, so that a command
        // finds these stitches there.
        design().updateStitchDesign();
        return g;
    }
    void select(const std::vector<GenericSegment*>& segments) {
        // The selection is made on the heap and handed to the window as a raw pointer; nothing
        // here deletes it. Segments go in the order of the list.
        auto* s = new PSelection;
        for (GenericSegment* g : segments) s->add(g);
        w->setSelection(s, 1);
    }
    int command(int id) {
        PEvent e(w, WM_COMMAND, static_cast<WPARAM>(id), 0);
        // The command handler is called directly, so a modal dialog runs inside this call and must
        // have been announced before. Messages posted meanwhile are pumped before the caller looks
        // at the design, but the answer is the one given before that.
        const int answer = w->processCommandEvent(e);
        automation::pumpMessages();
        return answer;
    }
};

// What the design is: per segment its kind, client type, outline and fill
// colour presence, or its stitches.
std::string snapshot(UnifiedDesign& d) {
    // Two designs with equal text count as the same in these tests. A change the text does not
    // hold, such as stitches moved without a change in their number, is not noticed.
    std::string out;
    for (int i = 0; i < d.numSegs(); ++i) {
        GenericSegment* g = d.segment(i);
        if (auto* p = dynamic_cast<PathSeg*>(g)) {
            out += "P" + std::to_string(p->getStitchClientType());
            // Vertices are rounded to whole units, so that a turn and its undo, which may leave
            // 199.9999 for 200, still compare equal.
            for (const auto& sub : p->getSimplePaths())
                for (const auto& t : sub->getTripleList())
                    out +=
                        " " + std::to_string(std::lround(t.vertex.x)) + "," + std::to_string(std::lround(t.vertex.y));
            for (const auto& c : p->getStitchClients())
                if (auto* generic = dynamic_cast<GenericStitchClient*>(c.get()))
                    out += " fill" + std::to_string(generic->getColours().present[1]);
        } else if (auto* s = dynamic_cast<PStitchSeg*>(g)) {
            out += "S" + std::to_string(s->getStitches().size());
        } else {
            out += "G";
        }
        out += "; ";
    }
    return out;
}

TEST(GroupMenuRouting, EachRoutedCommandChangesTheDesignAndUndoGivesItBack) {
    // One row of the table: a menu id, a name for failure messages, a builder for the design and,
    // where the command asks something, the dialog's answer.
    struct Case {
        int id;
        const char* what;
        // Builds the design and selects what the command works on.
        std::function<void(RoutingDesk&)> build;
        // Answers the dialog the command opens; none when null.
        std::function<void()> dialog;
    };
    const Case cases[] = {
        {1003, "Rotate a quarter turn", [](RoutingDesk& d) { d.select({d.path(kSteil, 0, false)}); },
         [] {
             // The handler is only registered here. It runs later, when the command opens the
             // dialog and waits in it.
             automation::expectDialog("#7008", [](automation::ModalDialog& dlg) {
                 dlg.type(RotateDlg::kAngle, "90");
                 dlg.click(IDOK);
             });
         }},
        {1004, "Resize to twice the width", [](RoutingDesk& d) { d.select({d.path(kGrouproutingRun, 0, false)}); },
         [] {
             automation::expectDialog(ResizeDlg::kTemplate, [](automation::ModalDialog& dlg) {
                 dlg.type(ResizeDlg::kWidthPercent, "200");
                 dlg.click(IDOK);
             });
         }},
        {32775, "Apply Envelope: the arch",
         [](RoutingDesk& d) {
             // The second run starts at x 400 while the first ends at 200, so the envelope spans
             // two separate segments with a gap of 200 between them.
             d.select({d.path(kGrouproutingRun, 0, false), d.path(kGrouproutingRun, 2 * kSide, false)});
         },
         [] {
             // Entry 1 of the picture list is chosen by message instead of by a click.
             // LB_SETCURSEL moves the selection without sending the dialog a change notification.
             automation::expectDialog("APPLYENVELOPEDLG", [](automation::ModalDialog& dlg) {
                 ::SendMessage(dlg.item(ApplyEnvelopeDlg::kPictureList), LB_SETCURSEL, 1, 0);
                 dlg.click(IDOK);
             });
         }},
        {32800, "Remove Fill Colour",
         [](RoutingDesk& d) {
             PathSeg* art = d.path(kArtwork);
             auto* client = dynamic_cast<GenericStitchClient*>(art->getStitchClients()[0].get());
             StitchClientQuery_GetColours::Result c;
             // Both the colour and its flag are set, so the snapshot taken before the command
             // shows a fill that the command can remove.
             c.colour[1] = 0x7, c.present[1] = 1;
             if (client) client->setColours(c);
             d.select({art});
         },
         nullptr},
        {1065, "Wave Combine: the artwork line becomes the fill's wave line",
         [](RoutingDesk& d) {
             PathSeg* fill = d.path(kComplexFill);
             auto* client = dynamic_cast<GenericStitchClient*>(fill->getStitchClients()[0].get());
             // A fatal check inside a lambda leaves only the lambda. The loop below would go on
             // with nothing selected and stop at the check for a logged command.
             ASSERT_NE(client, nullptr);
             // The fill is switched to the wave pattern first, so that it is a fill that can take
             // a wave line from the artwork.
             PListData pattern(&gFillPatternType, &gFillPatternTypeData, kWavePattern);
             PList<PSetting*> list;
             list.add(&pattern);
             client->setSettingList(list);
             // The fill is already in the design when the open artwork line is added, so it comes
             // first both there and in the selection.
             d.select({fill, d.path(kArtwork, 0, false)});
         },
         nullptr},
        {1048, "Steil to Satin", [](RoutingDesk& d) { d.select({d.path(kSteil, 0, false)}); }, nullptr},
        {1044, "Stitch to Outline", [](RoutingDesk& d) { d.select({d.stitches()}); }, nullptr},
        {32813, "Sequin to Artwork", [](RoutingDesk& d) { d.select({d.path(kSequin, 0, false)}); }, nullptr},
        {32810, "Stitches to Artwork", [](RoutingDesk& d) { d.select({d.stitches()}); }, nullptr},
        {32812, "Outline to Stitch Segments",
         [](RoutingDesk& d) {
             PathSeg* run = d.path(kGrouproutingRun, 0, false);
             // The run gets its four stitches by hand, and the stitch design is updated
             // afterwards, so the command has actual stitches to turn into segments.
             run->setStitches({PStitch(0, 0), PStitch(100, 0), PStitch(200, 0), PStitch(200, 100)});
             d.design().updateStitchDesign();
             d.select({run});
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new program and design for each row, so the command log starts empty and no segment of
        // an earlier row is left.
        RoutingDesk d;
        ASSERT_NE(d.w, nullptr);
        c.build(d);
        const std::string before = snapshot(d.design());
        // Announced between the first snapshot and the command, because the command does not
        // return until its dialog is closed.
        if (c.dialog) c.dialog();
        d.command(c.id);
        // Fatal, since there would be nothing to undo below. It ends the whole test, so the rows
        // after a failing one do not run.
        ASSERT_TRUE(d.w->getCommandLog()->moreUndos()) << "a command was logged";
        // Checked before the undo: without it a command that logs a step but alters nothing would
        // pass the comparison after the undo.
        EXPECT_NE(snapshot(d.design()), before);
        d.w->getCommandLog()->undo();
        EXPECT_EQ(snapshot(d.design()), before);
    }
}

TEST(GroupMenuRouting, ApplyEnvelopeTakesOnlyPathSegmentsAndMakesTheEnvelopeToolCurrent) {
    RoutingDesk d;
    ASSERT_NE(d.w, nullptr);
    IToolRegistry* registry = getToolRegistry();
    ASSERT_TRUE(registry && registry->getEnvelopeTool());
    // A stitch segment in the selection: no dialog, nothing logged.
    d.select({d.path(kGrouproutingRun, 0, false), d.stitches()});
    // No dialog is announced for this call. The handler's answer is 0 here, when cancelled and
    // when applied, so only the log tells the outcomes apart.
    EXPECT_EQ(d.command(32775), 0);
    EXPECT_FALSE(d.w->getCommandLog()->moreUndos());
    // Cancelled: nothing either.
    d.select({d.design().segment(0)});
    automation::expectDialog("APPLYENVELOPEDLG", [](automation::ModalDialog& dlg) { dlg.click(IDCANCEL); });
    EXPECT_EQ(d.command(32775), 0);
    EXPECT_FALSE(d.w->getCommandLog()->moreUndos());
    automation::expectDialog("APPLYENVELOPEDLG", [](automation::ModalDialog& dlg) { dlg.click(IDOK); });
    EXPECT_EQ(d.command(32775), 0);
    // Exactly one entry after three calls: the refused and the cancelled one added none.
    EXPECT_EQ(d.w->getCommandLog()->length(), 1);
    // Compared by address, so the current tool must be the registry's own envelope tool and not
    // another of its kind.
    EXPECT_EQ(getToolApp()->getCurrentTool(), registry->getEnvelopeTool());
}

TEST(GroupMenuRouting, CtrlTAndCtrlROpenTheActiveWindowsDialogsOverItsSelection) {
    RoutingDesk d;
    ASSERT_NE(d.w, nullptr);
    MainWindow* main = d.started.app.getMainFrame();
    // Sends the id to the main window instead of the outline window, so these checks also cover
    // the way from one to the other. The answer is 1 whether or not a dialog opened.
    auto viaMain = [&](int id) {
        PEvent e(main, WM_COMMAND, static_cast<WPARAM>(id), 0);
        const int answer = main->processEvent(e);
        automation::pumpMessages();
        return answer;
    };
    // Nothing selected: no dialog, nothing logged, still handled.
    d.path(kGrouproutingRun, 0, false);
    EXPECT_EQ(viaMain(1003), 1);
    EXPECT_EQ(viaMain(1004), 1);
    EXPECT_FALSE(d.w->getCommandLog()->moreUndos());

    d.select({d.design().segment(0)});
    // Taken before the turn, so the two undos at the end must bring back the design as it was
    // before both changes.
    const std::string before = snapshot(d.design());
    automation::expectDialog("#7008", [](automation::ModalDialog& dlg) {
        dlg.type(RotateDlg::kAngle, "180");
        dlg.click(IDOK);
    });
    EXPECT_EQ(viaMain(1003), 1);
    EXPECT_EQ(d.w->getCommandLog()->length(), 1);
    EXPECT_NE(snapshot(d.design()), before);
    automation::expectDialog(ResizeDlg::kTemplate, [](automation::ModalDialog& dlg) {
        EXPECT_EQ(dlg.caption(), "Enter Resize Parameters");
        dlg.type(ResizeDlg::kHeightPercent, "50");
        dlg.click(IDOK);
    });
    EXPECT_EQ(viaMain(1004), 1);
    EXPECT_EQ(d.w->getCommandLog()->length(), 2);
    // Cancelled, the turn logs nothing and still answers 1.
    automation::expectDialog("#7008", [](automation::ModalDialog& dlg) { dlg.click(IDCANCEL); });
    EXPECT_EQ(viaMain(1003), 1);
    EXPECT_EQ(d.w->getCommandLog()->length(), 2);
    // Two undos for two logged steps, the resize first and then the turn. The cancelled dialog
    // left nothing on top of them.
    d.w->getCommandLog()->undo();
    d.w->getCommandLog()->undo();
    EXPECT_EQ(snapshot(d.design()), before);
}

}  // namespace

namespace {

// Remove Text Edits from the main window's dispatcher: the active outline
// window takes the edits off its selected lettering in one undoable step.
TEST(GroupMenuRouting, RemoveTextEditsReachesTheOutlineWindowFromTheMainWindow) {
    RoutingDesk d;
    ASSERT_NE(d.w, nullptr);
    SimplePath line;
    // The baseline of the text has two points, (0, 0) and (200, 0).
    for (double x : {0.0, 200.0}) line.addTriple(SimplePathVertexTriple(DPoint(x, 0)));
    auto text = std::make_unique<PGTextSeg>(&d.design(), "AB", line, -1, 0);
    // Kept because the unique_ptr is moved into the design below, while the test still reads the
    // text's edits afterwards.
    PGTextSeg* t = text.get();
    PGTextBase::CharacterEditData edits;
    // A single kerning is enough to tell edited from unedited text, and the rest of the edit data
    // stays at its defaults.
    edits.kernings.add(2.5);
    t->setCharacterEditData(edits, 0, 0, 3, "Block");
    d.design().addSegment(std::move(text));
    // A plain run is selected along with the lettering, so the command must work on a mixed
    // selection and take the edits off the text.
    d.select({t, d.path(kGrouproutingRun, 400, false)});
    PEvent e(d.started.app.getMainFrame(), WM_COMMAND, static_cast<WPARAM>(32792), 0);
    d.started.app.getMainFrame()->processCommandEvent(e);
    automation::pumpMessages();
    ASSERT_TRUE(d.w->getCommandLog()->moreUndos()) << "a command was logged";
    PGTextBase::CharacterEditData now;
    t->getCharacterEditData(now);
    EXPECT_TRUE(now.kernings.isEmpty());
    d.w->getCommandLog()->undo();
    // The same variable is filled again after the undo, and the comparison covers the whole edit
    // data, not just the kernings.
    t->getCharacterEditData(now);
    EXPECT_EQ(now, edits);
}

}  // namespace
