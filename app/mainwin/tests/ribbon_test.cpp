// The main window's settings ribbon in the started program: it lies along
// the frame's top (or hides as the workstation settings say), an edit on it
// becomes one undoable setting command (nothing when nothing differs), a
// colour change over a stroke-coloured segment takes the stroke colour off
// in the same step, its "-->" sheet logs what the person changed there, a
// tool change empties it, and a read-only design disables every view.
#include "core/platform.h"
#include "corrith/corrith.h"
#include "corvane/PCommandLog.h"
#include "corvane/PDockableToolBar.h"
#include "corvane/PMetaCmd.h"
#include "designwin/PCanvas.h"
#include "editcmds/ColourRemovalCmds.h"
#include "editcmds/PSetCmd.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "mainwin/Ribbon.h"
#include "mainwin/SettingChange.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "progsettings/PSetMultiCmd.h"
#include "rastock/rastock.h"
#include "stitchsettings/SettingsSheet.h"
#include "testing/app/OneEditPage.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <memory>

namespace automation = platform::automation;

namespace {

// A design window of the started program with two selected segments, each
// with a client holding a stitch length and a segment colour; the first
// client carries a stroke colour when asked.
struct RibbonDesign {
    apptest::StartedMainApp s;
    std::vector<std::unique_ptr<GenericStitchClient>> clients;  // outlive the window's segments
    DozWin* window = nullptr;

    // firstLength sets the first segment's length alone; the second segment's is 2.0 in each test,
    // and both start with segment colour 0. A test passes a firstLength other than 2.0 when it
    // needs the two segments to disagree.
    explicit RibbonDesign(double firstLength = 2.0, bool stroke = false, const std::string& config = {}) : s(config) {
        // The log's question about stitch edits is not these tests' business.
        s.app.getWorkstationContext()->setPreserveStcEditsOnOutlineEdit(0);
        window = s.app.getMainFrame()->newUntitledDesignWindow();
        PList<GenericSegment*> all;
        for (int i = 0; i < 2; ++i) {
            auto client = std::make_unique<GenericStitchClient>(SCT_Run);
            PSetting length(&gStitchLength, i == 0 ? firstLength : 2.0), colour(&gSegmentColor, 0);
            PList<PSetting*> list;
            list.add(&length);
            list.add(&colour);
            client->setSettingList(list);
            if (stroke && i == 0) {
                // Entry 0 of the colours is the stroke and present[0] says whether there is one.
                // The colour-change test reads the same flag back through a query.
                StitchClientQuery_GetColours::Result colours;
                colours.colour[0] = 0x0000ff;  // the stroke colour
                colours.present[0] = 1;
                client->setColours(colours);
            }
            auto* seg = new PathSeg;
            // The segment gets the bare pointer while the unique_ptr still owns the client. Moving
            // the unique_ptr into the vector below leaves the client at the same address, so the
            // segment's pointer stays good.
            seg->addStitchClient(client.get());
            window->insertSegment(seg, i, 0);
            all.add(seg);
            clients.push_back(std::move(client));
        }
        // Both segments are selected when the constructor ends; a test that wants another
        // selection replaces this one.
        window->setSelection(new PSelection(all), 1);
    }
    // Null if the main window's ribbon is of another class; the tests that call this use the
    // result unchecked.
    Ribbon* ribbon() { return dynamic_cast<Ribbon*>(s.app.getMainFrame()->getRibbon()); }
    // Gathers the settings the clients themselves hold for the label, first client first, rather
    // than copies, so an edit over these targets shows up in length() and in the clients' own
    // getSetting. Call it again after a client is given a new setting list.
    PList<PSetting*> targets(const PLabel& label) {
        PList<PSetting*> r;
        for (auto& c : clients) r.add(const_cast<PSetting*>(c->getSetting(label)));
        return r;
    }
    PCommandLog& commandLog() { return *window->getCanvas()->getCommandLog(); }
    // std::get throws if the setting holds something other than a double, so this suits the stitch
    // length and not the colour, which is read as an int.
    double length(int i) {
        return std::get<double>(clients[static_cast<size_t>(i)]->getSetting(gStitchLength)->getValue());
    }
};

TEST(MainRibbon, LiesAlongTheTopOneRowHighUnlessTheWorkstationHidesIt) {
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        apptest::StartedMainApp s(hide ? "[Workstation Context]\r\nHideRibbon=1\r\n" : "");
        MainWindow* main = s.app.getMainFrame();
        auto* ribbon = dynamic_cast<Ribbon*>(main->getRibbon());
        ASSERT_NE(ribbon, nullptr);
        RECT r{};
        GetWindowRect(ribbon->getHWND(), &r);
        EXPECT_EQ(r.bottom - r.top, 35);
        EXPECT_EQ(ribbon->getRowHeight(), 35);
        EXPECT_EQ(ribbon->getMargin(), 3);
        EXPECT_EQ(ribbon->getGap(), 3);
        // The style bit is the ribbon's own state. IsWindowVisible would also depend on the parent
        // being shown, and this test does not show the main window.
        EXPECT_EQ((GetWindowLong(ribbon->getHWND(), GWL_STYLE) & WS_VISIBLE) != 0, !hide);
        // The design windows and the docked bars lie below the ribbon.
        EXPECT_EQ(main->getDockPort(1).getRect().top, hide ? 0 : 35);
        // At least 35 and not exactly 35, because bars docked along the top can push the design
        // windows further down.
        EXPECT_GE(main->getTOffset(), hide ? 0 : 35);
    }
}

TEST(MainRibbon, HiddenAndShownAgainWhileTheProgramRunsTheBarsFollowItsRow) {
    apptest::StartedMainApp s;
    MainWindow* main = s.app.getMainFrame();
    auto* ribbon = dynamic_cast<Ribbon*>(main->getRibbon());
    ASSERT_NE(ribbon, nullptr);
    PProfileWorkstationContext* ws = s.app.getWorkstationContext();
    ASSERT_NE(ws, nullptr);
    // Shown, as the program shows itself: the ports lay out shown bars only.
    main->show(SW_SHOW);
    // A bar docked along the top: its top follows the ribbon's row.
    HWND topBar = nullptr;
    // Takes the first bar docked at side 1, the same number as the dock port measured below; empty
    // entries in the list are passed over.
    for (PDockableToolBar* bar : s.app.getToolBars())
        if (bar && bar->isDocked() && bar->getDockState().side == 1) {
            topBar = bar->getHWND();
            break;
        }
    ASSERT_NE(topBar, nullptr);
    // Measured from the main window's top edge, so where the window stands on the screen does not
    // matter. Caption and menu are included, which is why the loop compares against shownTop and
    // not against 0 or 35.
    auto barTop = [&] {
        RECT r{}, c{};
        GetWindowRect(topBar, &r);
        GetWindowRect(main->getHWND(), &c);
        return static_cast<int>(r.top - c.top);
    };
    const int shownTop = barTop();
    // Hiding and showing twice catches a shift that adds up: the bar must be at shownTop - 35 both
    // times it is hidden and back at exactly shownTop both times it is shown.
    for (int hide : {1, 0, 1, 0}) {
        SCOPED_TRACE(hide);
        // Setting the option is all that happens here: no message is pumped and no layout asked
        // for, so the bars must have moved by the time the call returns.
        ws->setHideRibbon(hide);
        EXPECT_EQ((GetWindowLong(ribbon->getHWND(), GWL_STYLE) & WS_VISIBLE) != 0, hide == 0);
        EXPECT_EQ(main->getDockPort(1).getRect().top, hide ? 0 : 35);
        EXPECT_EQ(barTop(), hide ? shownTop - 35 : shownTop);
        EXPECT_GE(main->getTOffset(), hide ? 0 : 35);
        EXPECT_EQ(main->getTOffset(), main->getDockPort(1).getRect().bottom) << "the windows lie below the bars";
    }
}

TEST(MainRibbon, AnEditLogsOneSettingCommandOverEveryTargetOrNothing) {
    struct Case {
        const char* what;
        double first;  // the first segment's length (the second's is 2)
        double edited;
        int logged;
    };
    // In the second case the lengths are 3 and 2 and the edit is 3: the first segment already
    // agrees, but the second does not, so one command covers both. Undo must then give back 3 and
    // 2, not one common value.
    const Case cases[] = {
        {"equal to every segment: nothing", 2.0, 2.0, 0},
        {"equal to one of them: a command over both", 3.0, 3.0, 1},
        {"different from both", 2.0, 4.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RibbonDesign t(c.first);
        PSetting value(&gStitchLength, c.edited);
        // The answer is 0 whether or not something was logged, so the length of the log is what
        // tells the cases apart.
        EXPECT_EQ(t.ribbon()->updateSettings(&value, t.targets(gStitchLength)), 0);
        ASSERT_EQ(t.commandLog().length(), c.logged);
        if (!c.logged) continue;
        // The cast fails if the setting command comes wrapped in a PMetaCmd, as it does when a
        // stroke colour has to go too.
        auto* command = dynamic_cast<PSetCmd*>(t.commandLog().getCommand(0));
        ASSERT_NE(command, nullptr) << "the setting command alone";
        EXPECT_EQ(command->getTargets().length(), 2);
        EXPECT_EQ(t.length(0), c.edited);
        EXPECT_EQ(t.length(1), c.edited);
        t.commandLog().undo();
        EXPECT_EQ(t.length(0), c.first);
        EXPECT_EQ(t.length(1), 2.0);
    }
}

TEST(MainRibbon, AColourChangeOverAStrokeColouredSegmentTakesTheStrokeOffInTheSameStep) {
    for (bool stroke : {false, true}) {
        SCOPED_TRACE(stroke);
        RibbonDesign t(2.0, stroke);
        // Colour 2 differs from the 0 both clients start with, so a command is due with or without
        // a stroke.
        PSetting colour(&gSegmentColor, 2);
        ASSERT_EQ(t.ribbon()->updateSettings(&colour, t.targets(gSegmentColor)), 0);
        ASSERT_EQ(t.commandLog().length(), 1);
        PCommand* logged = t.commandLog().getCommand(0);
        if (!stroke) {
            EXPECT_NE(dynamic_cast<PSetCmd*>(logged), nullptr);
            continue;
        }
        auto* both = dynamic_cast<PMetaCmd*>(logged);
        ASSERT_NE(both, nullptr);
        // The setting change and the stroke's removal, held as one log entry so that a single undo
        // brings both back.
        EXPECT_EQ(both->getCommandCount(), 2);
        // Asks the client afresh on each call; the query fills in the result it was constructed
        // with.
        auto stroked = [&] {
            StitchClientQuery_GetColours::Result colours;
            StitchClientQuery_GetColours query(colours);
            t.clients[0]->query(query);
            return colours.present[0];
        };
        EXPECT_EQ(stroked(), 0) << "the stroke went with the colour change";
        t.commandLog().undo();
        EXPECT_EQ(stroked(), 1);
        EXPECT_EQ(std::get<int>(t.clients[0]->getSetting(gSegmentColor)->getValue()), 0);
        // After an undo, execute() on the log is the redo.
        t.commandLog().execute();
        EXPECT_EQ(stroked(), 0);
    }
}

TEST(MainRibbon, UnderTheSelectionToolASelectionShowsItsSettings) {
    RibbonDesign t;
    // Switched on before the selection is made, since the ribbon is expected to fill as the
    // selection changes.
    setSelectToolActive(1);
    GenericSegment* first = t.window->getDesign()->segment(0);
    // Replaces the selection of both segments that the constructor made. One segment's client
    // holds two settings, hence the 2 below.
    t.window->setSelection(new PSelection(first), 1);
    // The stitch length and the segment colour.
    EXPECT_EQ(t.ribbon()->length(), 2) << "the selected segment's settings";
    t.window->setSelection(nullptr, 1);
    EXPECT_EQ(t.ribbon()->length(), 0) << "nothing selected, nothing shown";
    // The switch takes no window or program, so it is not tied to this test's design and has to be
    // put back by hand.
    setSelectToolActive(0);
}

// Selected lettering shows the settings it holds; a height typed on the
// ribbon makes it taller in one undoable step.
TEST(MainRibbon, SelectedLetteringShowsItsSettingsAndAHeightEditResizesIt) {
    RibbonDesign t;
    setSelectToolActive(1);
    SimplePath base;
    for (double x : {0.0, 400.0}) base.addTriple(SimplePathVertexTriple(DPoint(x, 0)));
    // Made outside any design, the window's design takes it.
    auto* text = new PGTextSeg(nullptr, "AB", base, -1, 0);
    // Index 2 puts the lettering after the two path segments; a negative answer would mean it was
    // not inserted.
    ASSERT_GE(t.window->insertSegment(text, 2, 0), 0);
    ASSERT_EQ(t.window->getDesign()->getSegmentIndex(text), 2);
    t.window->setSelection(new PSelection(text), 1);
    PList<PSetting*> held;
    text->getAllSettingList(held);
    ASSERT_GT(held.length(), 0);
    // The vectors compare addresses and order, not values: a ribbon showing equal copies would
    // fail here.
    std::vector<PSetting*> shown, own;
    for (PSetting* s : t.ribbon()->getSettingBag()) shown.push_back(s);
    for (PSetting* s : held) own.push_back(s);
    EXPECT_EQ(shown, own) << "the lettering's own settings, to edit in place";
    PSetting* height = nullptr;
    for (PSetting* s : held)
        if (*s->getLabel() == gHeightLabel) height = s;
    ASSERT_NE(height, nullptr);
    EXPECT_GT(t.ribbon()->length(), 0) << "views for those the ribbon shows";
    DPoint min, max;
    text->getMinMax(min, max);
    // The height of the lettering's bounds before the edit, the measure for both checks below:
    // about twice this after the edit and about this again after undo, each within 1% of it.
    const double tall = max.y - min.y;
    PList<PSetting*> targets;
    targets.add(height);
    // Twice the default works as a doubling because the lettering starts at the default height,
    // which the check after undo confirms.
    PSetting value(&gHeightLabel, 2 * PGTextSeg::kDefaultHeight);
    ASSERT_EQ(t.ribbon()->updateSettings(&value, targets), 0);
    ASSERT_EQ(t.commandLog().length(), 1);
    EXPECT_DOUBLE_EQ(text->getTextHeight(), 2 * PGTextSeg::kDefaultHeight);
    text->getMinMax(min, max);
    EXPECT_NEAR(max.y - min.y, 2 * tall, tall * 0.01);
    t.commandLog().undo();
    EXPECT_DOUBLE_EQ(text->getTextHeight(), PGTextSeg::kDefaultHeight);
    text->getMinMax(min, max);
    EXPECT_NEAR(max.y - min.y, tall, tall * 0.01);
    setSelectToolActive(0);
}

TEST(MainRibbon, AThreadPickedOnTheRibbonSewsTheSegmentsWithItAndUndoWithTheirOwn) {
    for (bool stroke : {false, true}) {
        SCOPED_TRACE(stroke ? "with the stroke colour's removal" : "the setting command alone");
        RibbonDesign t(2.0, stroke);
        // The fixture keeps the window as a DozWin; the design whose segments carry needles and
        // stitches is reached through UnifiedWindow.
        UnifiedDesign& design = *dynamic_cast<UnifiedWindow*>(t.window)->getUnifiedDesign();
        // Needles 1 and 2, each segment with two stitches in its thread.
        for (int i : {0, 1}) {
            ThreadSetting thread(&gSegmentColor, ThreadIdentifier{i + 1});
            PList<PSetting*> list;
            list.add(&thread);
            t.clients[static_cast<size_t>(i)]->setSettingList(list);
            // Virtual needles count from 1 and stitch colours from 0, so segment 0 has needle 1
            // with stitches of colour 0, and segment 1 has needle 2 with colour 1.
            design.segment(i)->setVirtualNeedle(i + 1);
            design.segment(i)->setStitches(
                {PStitch(0, 0, PSF_Normal, uint8_t(i)), PStitch(9, 0, PSF_Normal, uint8_t(i))});
        }
        // The segment's needle first, then each stitch's colour. Before the edit this gives {1, 0,
        // 0} and {2, 1, 1}; after picking thread 3 both give {3, 2, 2}.
        auto needleOf = [&](int i) {
            std::vector<int> r{design.segment(i)->getVirtualNeedle()};
            for (const PStitch& p : design.segment(i)->getStitches()) r.push_back(p.getColor());
            return r;
        };
        ThreadSetting picked(&gSegmentColor, ThreadIdentifier{3});
        // The targets are fetched here, after the clients were given their thread settings, so the
        // pointers are to what the clients hold now.
        ASSERT_EQ(t.ribbon()->updateSettings(&picked, t.targets(gSegmentColor)), 0);
        ASSERT_EQ(t.commandLog().length(), 1);
        for (int i : {0, 1}) EXPECT_EQ(needleOf(i), (std::vector<int>{3, 2, 2})) << i;
        t.commandLog().undo();
        EXPECT_EQ(needleOf(0), (std::vector<int>{1, 0, 0}));
        EXPECT_EQ(needleOf(1), (std::vector<int>{2, 1, 1}));
        t.commandLog().execute();
        for (int i : {0, 1}) EXPECT_EQ(needleOf(i), (std::vector<int>{3, 2, 2})) << "redo " << i;
    }
}

TEST(MainRibbon, TheSheetLogsWhatThePersonChangedThereAndNothingWhenCancelled) {
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        RibbonDesign t;
        Ribbon* ribbon = t.ribbon();
        PList<PSetting*> shown = t.targets(gStitchLength);
        ASSERT_EQ(ribbon->add(shown, t.window), 0);
        // Puts a page with one stitch length edit in place of the first settings page, so the
        // script below has a known control to type into.
        settingsPageMakers()[0].factory = [](PWindowObject* parent, const SettingsPageArgs&) -> PSPage* {
            return new apptest::OneEditPage(parent, &gStitchLength);
        };
        // The script has to be in place before forward() opens the sheet, as the dialog is modal
        // and is worked from inside that call.
        automation::expectDialog("PStylePropertyDialog", [&](automation::ModalDialog& d) {
            d.focus(apptest::OneEditPage::kEdit);
            d.setText(apptest::OneEditPage::kEdit, "5");
            // Takes the focus off the edit before the button is clicked, as a person's click
            // would. The cancelled run types and moves just the same, so the button alone makes
            // the difference.
            d.focus(IDOK);
            d.click(cancel ? IDCANCEL : IDOK);
        });
        ribbon->forward();
        ASSERT_EQ(t.commandLog().length(), cancel ? 0 : 1);
        // The ribbon was handed pointers to settings the clients own; this drops them before the
        // clients go, and stands before the continue so that the cancelled run does it too.
        ribbon->clear();
        if (cancel) continue;
        auto* step = dynamic_cast<PMetaCmd*>(t.commandLog().getCommand(0));
        ASSERT_NE(step, nullptr);
        // The sheet's step is a PMetaCmd even with a single command in it, unlike an edit on the
        // ribbon itself, which logs a bare PSetCmd.
        EXPECT_EQ(step->getCommandCount(), 1) << "no base-curve change";
        EXPECT_EQ(t.length(0), 5.0);
        EXPECT_EQ(t.length(1), 5.0);
    }
}

TEST(MainRibbon, BuildsTheChangeOfTheDifferingCandidatesOverAllTheirTargets) {
    RibbonDesign t(3.0);
    // Against targets with lengths 3 and 2 and colour 0 twice: length 3 differs from one target,
    // colour 0 from none, and no target has a spacing. curve is kept for the loop at the end.
    PSetting length(&gStitchLength, 3.0), colour(&gSegmentColor, 0), unknown(&gSpacing, 1.0),
        curve(&gGTextBaseCurveType, 1);
    const PList<PSetting*> present = t.targets(gStitchLength);
    PList<PSetting*> all = present;
    for (PSetting* s : t.targets(gSegmentColor)) all.add(s);
    const PSetBag current(all);
    int baseCurve = 0;
    PList<PSetting*> candidates;
    candidates.add(&colour);
    candidates.add(&unknown);
    EXPECT_EQ(buildSettingChangeCommand(t.window, candidates, current, &baseCurve), nullptr)
        << "equal to every target, or a label no target has";
    candidates.add(&length);
    // The caller owns the command that comes back. These are inspected and dropped without being
    // run or logged, so the clients keep their values throughout.
    std::unique_ptr<PCommand> change(buildSettingChangeCommand(t.window, candidates, current, &baseCurve));
    auto* multi = dynamic_cast<PSetMultiCmd*>(change.get());
    ASSERT_NE(multi, nullptr);
    // Of the three candidates just the length is left: the colour equals both targets and the
    // spacing has none.
    EXPECT_EQ(multi->getValues().length(), 1);
    EXPECT_EQ(multi->getTargets().length(), 2) << "also the target that holds the value";
    EXPECT_EQ(baseCurve, 0);
    // Set even where equal, as after a reset.
    std::unique_ptr<PCommand> again(buildSettingChangeCommand(t.window, candidates, current, &baseCurve, false));
    ASSERT_NE(dynamic_cast<PSetMultiCmd*>(again.get()), nullptr);
    // With the comparison off, the colour comes in beside the length. The spacing still stays out,
    // because it has no target to be set on.
    EXPECT_EQ(dynamic_cast<PSetMultiCmd*>(again.get())->getValues().length(), 2);

    // A base-curve kind that differs from lettering's is reported, so that
    // the sheet's step changes the lettering's base curves too; an equal one
    // is not.
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        PSetting letteringCurve(&gGTextBaseCurveType, kind);
        PList<PSetting*> withCurve = all;
        withCurve.add(&letteringCurve);
        PList<PSetting*> asked;
        asked.add(&curve);
        // Needed on each pass: the first one, kind 0 against the asked 1, leaves 1 here, and the
        // second expects 0.
        baseCurve = 0;
        std::unique_ptr<PCommand> curveChange(
            buildSettingChangeCommand(t.window, asked, PSetBag(withCurve), &baseCurve));
        EXPECT_EQ(baseCurve, kind == 0 ? 1 : 0);
        EXPECT_EQ(curveChange != nullptr, kind == 0);
    }
}

TEST(MainRibbon, AReadOnlyDesignDisablesEveryViewAndAToolChangeEmptiesTheRibbon) {
    apptest::StartedMainApp s;
    MainWindow* main = s.app.getMainFrame();
    // The design comes from a sample file because the test needs a window that is read-only; the
    // check below makes sure it opened that way.
    UnifiedWindow* window =
        main->openFileWithOwnFormat(PString(std::string(BRIND_SAMPLES_DIR) + "/designs/shapes.tvx"), 1, 1);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isReadOnly());
    Ribbon* ribbon = dynamic_cast<Ribbon*>(main->getRibbon());
    PSetting length(&gStitchLength, 2.0), spacing(&gSpacing, 1.0);
    PList<PSetting*> shown;
    shown.add(&length);
    shown.add(&spacing);
    ASSERT_EQ(ribbon->add(shown, window), 0);
    // Without this an empty ribbon would pass the loop below with nothing checked.
    ASSERT_GE(ribbon->length(), 2);
    for (PWindow* view : ribbon->getViews()) {
        // The list of views can have empty places, which have no window to ask.
        if (view) {
            EXPECT_FALSE(IsWindowEnabled(view->getHWND()));
        }
    }
    // Another tool current: the ribbon forgets the settings it showed.
    PTool* other = s.app.getCurrentTool() ? nullptr : s.app.getDefaultTool();
    ASSERT_TRUE(other || s.app.getCurrentTool());
    s.app.setCurrentTool(other);
    EXPECT_EQ(ribbon->getSettingBag().length(), 0) << "the tool change emptied it";
}

}  // namespace
