// The main window's key, machine and context commands through the real
// program's main window: which ids have a row, how each leaves the status
// line with no window, a read-only one and one in outline and in stitch
// mode, the machine commands at the current stitch, the sequin keys with
// their run markers, and the keys that work at the pointer.
#include "corvane/PCommandLog.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PTool.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "designwin/PCanvas.h"
#include "fosmere/DesignRecords.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PSelection.h"
#include "fosmere/PStcSelection.h"
#include "mainwin/MainCommandTable.h"
#include "mainwin/MainWindow.h"
#include "mainwin/SequinCommands.h"
#include "ostrane/ostrane.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/UnifiedWindow.h"
#include "progsettings/PSetMultiCmd.h"
#include "rastock/ClientActions.h"
#include "rastock/rastock.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedMainApp.h"
#include "texttools/SemiAutoSequinTool.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

struct KeyFixture {
    apptest::StartedMainApp s;
    UnifiedWindow* w = nullptr;
    IToolApp* tools = nullptr;

    KeyFixture() { tools = dynamic_cast<IToolApp*>(&s.app); }
    ~KeyFixture() {
        PTool* none = nullptr;
        tools->setCurrentTool(none);
        main()->stopNudgeTimer();
    }
    MainWindow* main() { return s.app.getMainFrame(); }
    // A window whose design is one stitch segment of the flags given, the
    // stitches 10 apart along x, in stitch mode at the current stitch.
    UnifiedWindow* stitchWindow(const std::vector<int>& flags, int current) {
        w = dynamic_cast<UnifiedWindow*>(main()->newUntitledDesignWindow());
        std::vector<PStitch> st;
        for (size_t i = 0; i < flags.size(); ++i)
            st.emplace_back(static_cast<int16_t>(10 * i), 0, static_cast<uint8_t>(flags[i]));
        w->getUnifiedDesign()->addSegment(std::make_unique<PStitchSeg>(st));
        w->getUnifiedDesign()->updateStitchDesign();
        w->setStitchMode(1);
        w->setCurrentStitch(current);
        return w;
    }
    void stitchSelectCurrent() {
        PTool* t = getToolRegistry()->getStitchSelectTool();
        ASSERT_NE(t, nullptr);
        tools->setCurrentTool(t);
    }
    int command(int id) {
        PEvent e(main(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        const int answer = main()->processEvent(e);
        platform::automation::pumpMessages();
        return answer;
    }
    std::vector<int> flags() {
        std::vector<int> out;
        for (const PStitch& stitch : w->getStcDesign().stitches()) out.push_back(stitch.getFlags());
        return out;
    }
    int logged() { return w->getCommandLog()->length(); }
};

void fillStatusLine() {
    for (int f = 0; f < 4; ++f) statusln("text", f);
}

// What a command left of the status line: "h" sections 0 to 2 cleared (the
// handled exit), "n" the whole line (not handled), "0" section 0 only, "k"
// all kept.
std::string statusLeft() {
    const bool s0 = *getStatusText(0) == 0, s1 = *getStatusText(1) == 0, s3 = *getStatusText(3) == 0;
    if (s3) return "n";
    if (s1) return "h";
    return s0 ? "0" : "k";
}

bool inFamilies(const MainCommandRow* row) {
    for (auto rows : {keyCommandRows(), machineCommandRows(), contextCommandRows()})
        if (row >= rows.data() && row < rows.data() + rows.size()) return true;
    return false;
}

// Every id of the keys, the stitch command buttons and the context menus
// that the dispatcher takes has its row here; the ids it passes on, and the
// Segment menu's and Edit's ones among them, have none here.
TEST(KeyCommandRows, EveryIdTheDispatcherTakesHasItsRow) {
    std::set<int> taken;
    for (int id = 367; id <= 380; ++id) taken.insert(id);
    for (int id : {382, 383, 384, 385, 386, 390, 391, 392, 396}) taken.insert(id);
    for (int id = 397; id <= 403; ++id) taken.insert(id);
    for (int id = 405; id <= 411; ++id) taken.insert(id);
    for (int id = 440; id <= 443; ++id) taken.insert(id);
    for (int id = 701; id <= 743; ++id)
        if (id < 714 || (id > 716 && id < 720) || id > 723) taken.insert(id);
    for (int id : {1000, 1001, 1002, 1003, 1004, 1005, 1007, 1043, 1086, 1088, 1089, 1093}) taken.insert(id);
    for (int id = 1014; id <= 1022; ++id) taken.insert(id);
    for (int id : {32769, 32770, 32771, 32774, 32775, 32776, 32789, 32792, 32800, 32803, 32806}) taken.insert(id);
    std::vector<int> wrong;
    for (auto range : {std::pair{367, 443}, std::pair{701, 743}, std::pair{1000, 1093}, std::pair{32769, 32806}})
        for (int id = range.first; id <= range.second; ++id)
            if (inFamilies(findMainCommandRow(id)) != (taken.count(id) == 1)) wrong.push_back(id);
    EXPECT_EQ(wrong, std::vector<int>{});
    // Escape and Save Design to Font are the Edit and automatic commands'.
    EXPECT_FALSE(inFamilies(findMainCommandRow(412)));
    EXPECT_FALSE(inFamilies(findMainCommandRow(413)));
}

TEST(KeyCommandDispatch, AnswersAndStatusLineWithoutAWindowReadOnlyInOutlineAndInStitchMode) {
    KeyFixture f;
    struct Case {
        const char* state;  // "none", "read-only", "outline", "stitch"
        int id;
        int answer;
        const char* status;
    } cases[] = {
        // No window: the handled exit, or section 0 alone where the command
        // should still reach a design window; 440 and 701 find nothing to do.
        {"none", 367, 1, "h"},
        {"none", 371, 1, "h"},
        {"none", 374, 1, "h"},
        {"none", 378, 1, "h"},
        {"none", 382, 0, "0"},
        {"none", 384, 0, "0"},
        {"none", 386, 1, "h"},
        {"none", 390, 1, "h"},
        {"none", 396, 0, "0"},
        {"none", 440, 0, "n"},
        {"none", 701, 0, "n"},
        {"none", 1000, 1, "h"},
        {"none", 1003, 1, "h"},
        {"none", 1007, 0, "0"},
        {"none", 32770, 1, "h"},
        {"none", 32774, 1, "h"},
        // Read-only: nothing changes, every command handled.
        {"read-only", 374, 1, "h"},
        {"read-only", 378, 1, "h"},
        {"read-only", 390, 1, "h"},
        {"read-only", 704, 1, "h"},
        {"read-only", 1000, 1, "h"},
        {"read-only", 1007, 1, "h"},
        {"read-only", 32769, 1, "h"},
        // Outline mode, nothing selected.
        {"outline", 378, 1, "h"},
        {"outline", 704, 1, "h"},
        {"outline", 1003, 1, "h"},
        {"outline", 1007, 0, "0"},
        {"outline", 396, 1, "h"},
        {"outline", 440, 0, "n"},
        // Stitch mode at the current stitch; a navigator key that moves
        // nothing leaves the status line as it was.
        {"stitch", 704, 1, "h"},
        {"stitch", 378, 1, "k"},
        {"stitch", 373, 1, "k"},
    };
    std::string state;
    int before = 0;
    for (const Case& c : cases) {
        if (state != c.state) {
            state = c.state;
            if (state != "none") {
                f.stitchWindow({0, 0, 0, 0}, 1);
                f.w->setReadOnly(state == "read-only");
                f.w->setStitchMode(state == "stitch");
            }
        }
        SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.id));
        if (f.w) before = f.logged();
        fillStatusLine();
        EXPECT_EQ(f.command(c.id), c.answer);
        EXPECT_EQ(statusLeft(), c.status);
        // Only the stitch command at a stitch shown changes the design.
        if (f.w) {
            EXPECT_EQ(f.logged(), before + (state == "stitch" && c.id == 704 ? 1 : 0));
        }
        f.main()->stopNudgeTimer();
    }
}

// A stitch command button puts its command on the current stitch as one
// undoable step; with the window showing outlines it does nothing.
TEST(KeyCommandMachine, TheButtonsCommandGoesOnTheCurrentStitchOnlyInStitchMode) {
    KeyFixture f;
    f.stitchWindow({0, 0, 0, 0}, 2);
    f.w->setStitchMode(0);
    EXPECT_EQ(f.command(707), 1);
    EXPECT_EQ(f.flags(), (std::vector<int>{0, 0, 0, 0}));
    f.w->setStitchMode(1);
    EXPECT_EQ(f.command(707), 1);
    EXPECT_EQ(f.flags(), (std::vector<int>{0, 0, PSF_Trim, 0}));
    f.w->getCommandLog()->undo();
    EXPECT_EQ(f.flags(), (std::vector<int>{0, 0, 0, 0}));
}

// The sequin run around a stitch of a stitch segment: a jump or the other
// end's marker bounds it; a drop sequin, or a marker of its own end, means
// it is marked already.
TEST(SequinRuns, StartAndEndOfTheRunAroundAStitch) {
    constexpr int N = PSF_Normal, J = PSF_Jump, S = PSF_SequinStart, E = PSF_SequinEnd, D = PSF_DropSequin;
    struct Case {
        std::vector<int> flags;
        int at;
        int start;  // -1: none
        int end;
    } cases[] = {
        {{N, N, N, N, N}, 2, 0, 4},  {{N, J, N, N, J, N}, 2, 2, 3}, {{N, E, N, N, S, N}, 3, 2, 3},
        {{N, D, N, N, N}, 3, -1, 4}, {{N, S, N, N, N}, 3, -1, 4},   {{N, N, N, D, N}, 1, 0, -1},
        {{N, N, N, E, N}, 1, 0, -1}, {{N, N, N}, 0, 0, 2},          {{N, N, N}, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.flags) + " at " + std::to_string(c.at));
        UnifiedDesign design;
        std::vector<PStitch> st;
        for (size_t i = 0; i < c.flags.size(); ++i)
            st.emplace_back(static_cast<int16_t>(10 * i), 0, static_cast<uint8_t>(c.flags[i]));
        design.addSegment(std::make_unique<PStitchSeg>(st));
        design.updateStitchDesign();
        const PStcNode* node = design.getStcDesign().getStitchNode(c.at);
        int start = -7, end = -7;
        EXPECT_EQ(findSequinRunStart(design, node, start), c.start >= 0 ? 1 : 0);
        if (c.start >= 0) {
            EXPECT_EQ(start, c.start);
        }
        EXPECT_EQ(findSequinRunEnd(design, node, end), c.end >= 0 ? 1 : 0);
        if (c.end >= 0) {
            EXPECT_EQ(end, c.end);
        }
    }
    // A stitch of no segment's own (or none) has no run.
    UnifiedDesign empty;
    int i = 0;
    EXPECT_EQ(findSequinRunStart(empty, nullptr, i), 0);
    EXPECT_EQ(findSequinRunEnd(empty, nullptr, i), 0);
}

// Alt+2 on a stitch segment whose run before the current stitch has a drop
// sequin: the device's command and the run's end marker, no start marker,
// all one undoable step.
TEST(SequinKeys, AfterADropSequinTheDeviceChangesWithoutAStartMarker) {
    constexpr int N = PSF_Normal, D = PSF_DropSequin, J = PSF_Jump;
    KeyFixture f;
    f.stitchWindow({N, D, N, N, N, J, N}, 3);
    f.stitchSelectCurrent();
    const int before = f.logged();
    EXPECT_EQ(f.command(441), 1);
    EXPECT_EQ(f.logged(), before + 1);
    EXPECT_EQ(f.flags(), (std::vector<int>{N, D, N, D, N, PSF_SequinEnd, J, N}));
    const PStitch& set = f.w->getStcDesign().stitches()[3];
    EXPECT_EQ(set.variant, 1) << "the second device";
    // The sequin the stitch had (none here: the plain record's shape stays).
    EXPECT_EQ(f.w->getStcDesign().stitches()[5].x, 40) << "the end marker copies the run's last stitch";
    f.w->getCommandLog()->undo();
    EXPECT_EQ(f.flags(), (std::vector<int>{N, D, N, N, N, J, N}));
}

// A stitch segment that carries the second device's sequin settings: the
// key takes the sequin from them and sets them again in the same step.
class SequinKeysSettingsSeg : public PStitchSeg {
public:
    explicit SequinKeysSettingsSeg(const std::vector<PStitch>& stitches)
        : PStitchSeg(stitches), size_(&gStitchSequin2Size, 3.0), hole_(&gStitchSequin2HoleSize, 1.0) {}
    void getAllSettingList(PList<PSetting*>& list) override {
        list.add(&size_);
        list.add(&hole_);
    }

private:
    PSetting size_, hole_;
};

// Alt+2 on such a segment after a drop sequin: the machine command with the
// settings' sequin, the end marker and the settings change, no start marker,
// one step.
TEST(SequinKeys, AltTwoOnAStitchSegmentWithSettingsChangesThemInTheSameStep) {
    constexpr int N = PSF_Normal, D = PSF_DropSequin, J = PSF_Jump;
    KeyFixture f;
    f.w = dynamic_cast<UnifiedWindow*>(f.main()->newUntitledDesignWindow());
    ASSERT_NE(f.w, nullptr);
    std::vector<PStitch> st;
    const int flags[] = {N, D, N, N, N, J, N};
    for (int i = 0; i < 7; ++i) st.emplace_back(static_cast<int16_t>(10 * i), 0, static_cast<uint8_t>(flags[i]));
    f.w->getUnifiedDesign()->addSegment(std::make_unique<SequinKeysSettingsSeg>(st));
    f.w->getUnifiedDesign()->updateStitchDesign();
    f.w->setStitchMode(1);
    f.w->setCurrentStitch(3);
    f.stitchSelectCurrent();
    const int before = f.logged();
    EXPECT_EQ(f.command(441), 1);
    ASSERT_EQ(f.logged(), before + 1);
    auto* step = dynamic_cast<PMetaCmd*>(f.w->getCommandLog()->getCommand(f.w->getCommandLog()->length() - 1));
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->getCommandCount(), 3) << "command, end marker, settings";
    EXPECT_NE(dynamic_cast<PSetMultiCmd*>(step->getCommand(2)), nullptr) << "the settings change comes last";
    EXPECT_EQ(f.flags(), (std::vector<int>{N, D, N, D, N, PSF_SequinEnd, J, N})) << "no start marker";
    const PStitch& set = f.w->getStcDesign().stitches()[3];
    EXPECT_EQ(set.getSequinXRadius(), 15) << "3 mm from the settings, in half tenths";
    EXPECT_EQ(set.getSequinHoleRadius(), 5);
}

// Without a drop sequin before it, the run gets its start marker too.
TEST(SequinKeys, ARunAfterAJumpGetsBothMarkers) {
    constexpr int N = PSF_Normal, D = PSF_DropSequin, J = PSF_Jump;
    KeyFixture g;
    g.stitchWindow({N, J, N, N, N}, 3);
    g.stitchSelectCurrent();
    EXPECT_EQ(g.command(440), 1);
    EXPECT_EQ(g.flags(), (std::vector<int>{N, J, PSF_SequinStart, N, D, N, PSF_SequinEnd}));
    EXPECT_EQ(g.w->getStcDesign().stitches()[4].variant, 0);
    // Alt+3 and Alt+4 do nothing on a stitch segment.
    const int logged = g.logged();
    EXPECT_EQ(g.command(442), 0);
    EXPECT_EQ(g.logged(), logged);
}

// With a stitch selection the markers come from its first and last
// stitches in stitch order, whatever the order they were selected in.
TEST(SequinKeys, WithAStitchSelectionTheMarkersBoundItsFirstAndLastStitch) {
    constexpr int N = PSF_Normal, J = PSF_Jump, D = PSF_DropSequin;
    KeyFixture f;
    f.stitchWindow({N, J, N, N, N, N, J, N}, 3);
    f.stitchSelectCurrent();
    auto* selection = new PStcSelection(f.w->getStcDesign());
    for (int i : {4, 3}) selection->add(f.w->getStcDesign().getStitchNode(i));
    f.w->setStcSelection(selection);
    EXPECT_EQ(f.command(440), 1);
    EXPECT_EQ(f.flags(), (std::vector<int>{N, J, PSF_SequinStart, N, D, D, N, PSF_SequinEnd, J, N}));
}

// With the freeplace sequin tool the keys choose the sequin it places; with
// another tool (not Stitch Select) they do nothing.
TEST(SequinKeys, TheFreeplaceToolTakesTheKeysSequinMode) {
    KeyFixture f;
    auto* freeplace = dynamic_cast<SemiAutoSequinTool*>(getToolRegistry()->getFreeplaceSequinTool());
    ASSERT_NE(freeplace, nullptr) << "the sequin bar registers the freeplace tool";
    PTool* t = freeplace;
    f.tools->setCurrentTool(t);
    ASSERT_EQ(f.tools->getCurrentTool(), freeplace);
    EXPECT_EQ(f.command(442), 1);
    EXPECT_EQ(freeplace->getSequinTypeText(), PString("Sequin 1-2"));
    EXPECT_STREQ(getStatusText(3), "Sequin 1-2");
    EXPECT_EQ(f.command(443), 1);
    EXPECT_EQ(freeplace->getSequinTypeText(), PString("Sequin 2-1"));
}

// On a freeplace-sequin segment under Stitch Select, Alt+1 to Alt+4 add a
// sequin of the key's kind where the current stitch lies on the path, one
// undoable client action; a stitch off the path adds nothing.
TEST(SequinKeys, OnAFreeplaceSegmentTheKeyAddsItsSequinWhereTheStitchLiesOnThePath) {
    struct Case {
        int id;
        int stitch;                // the current stitch
        int kind;                  // -1: nothing logged
        bool sequinThere = false;  // a sequin lies at the stitch already: the pick's to handle
    } cases[] = {{440, 1, 0}, {441, 1, 1}, {442, 2, 2}, {443, 1, 3}, {441, 3, -1}, {440, 1, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SCOPED_TRACE(c.stitch);
        KeyFixture f;
        f.w = dynamic_cast<UnifiedWindow*>(f.main()->newUntitledDesignWindow());
        ASSERT_NE(f.w, nullptr);
        UnifiedDesign& d = *f.w->getUnifiedDesign();
        // An open line from (0, 0) to (1000, 0) whose stitches are sewn on
        // it, but for the last, far off it.
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
            SimplePathVertexTriple(DPoint(0, 0)), SimplePathVertexTriple(DPoint(1000, 0))})));
        seg->addStitchClient(d.adoptStitchClient(std::make_unique<GenericStitchClient>(SCT_Sequin)));
        seg->setStitches(std::vector<PStitch>{PStitch(0, 0), PStitch(300, 0), PStitch(700, 2), PStitch(500, 900)});
        PathSeg* path = seg.get();
        if (c.sequinThere) {
            StitchClientPathPosition at;
            ASSERT_EQ(path->getStitchClientPath()->getNearestPosition(DPoint(300, 0), at), 0);
            auto* client = static_cast<GenericStitchClient*>(path->getClient(0).get());
            SequinPoint sequin;
            sequin.point = StitchClientGenericPoint(at);
            client->setSequinPoints({sequin});
            client->setManualSequinPoints({sequin});
        }
        d.addSegment(std::move(seg));
        d.updateStitchDesign();
        f.w->setStitchMode(1);
        f.w->setCurrentStitch(c.stitch);
        ASSERT_EQ(f.w->getCurrentStitchNode() ? d.findSegment(f.w->getCurrentStitchNode()) : -1, 0);
        f.stitchSelectCurrent();
        const int before = f.logged();
        EXPECT_EQ(f.command(c.id), c.kind >= 0 ? 1 : 0);
        if (c.kind < 0) {
            EXPECT_EQ(f.logged(), before);
            continue;
        }
        ASSERT_EQ(f.logged(), before + 1);
        auto* step = dynamic_cast<PathSegStitchClientActionCommand*>(
            f.w->getCommandLog()->getCommand(f.w->getCommandLog()->length() - 1));
        ASSERT_NE(step, nullptr) << "one client action on the segment";
        auto* action = dynamic_cast<NamedClientAction*>(step->getAction());
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->getClass(), ClientActionClass::SequinStitchClient_AddSequinAction);
        EXPECT_EQ(action->getInts(), std::vector<int>{c.kind});
        // The segment's stitch there lies at x 300 or 700 (2 off the line).
        ASSERT_EQ(action->getPositions().size(), 1u);
        DPoint at;
        ASSERT_EQ(path->getStitchClientPath()->locatePosition(action->getPositions()[0], at), 0);
        EXPECT_NEAR(at.x, c.stitch == 1 ? 300 : 700, 1e-6) << "where the stitch lies on the path";
        EXPECT_NEAR(at.y, 0, 1e-6);
    }
}

// Alt+Enter (Properties) opens the settings sheet of the selection, but
// none when the selection holds a quick lettering, which takes its
// settings from its name list.
TEST(PropertiesKey, AQuickLetteringInTheSelectionOpensNoSheet) {
    for (bool quick : {false, true}) {
        SCOPED_TRACE(quick);
        KeyFixture f;
        f.w = dynamic_cast<UnifiedWindow*>(f.main()->newUntitledDesignWindow());
        ASSERT_NE(f.w, nullptr);
        UnifiedDesign& d = *f.w->getUnifiedDesign();
        SimplePath line(std::vector<SimplePathVertexTriple>{SimplePathVertexTriple(DPoint(0, 0)),
                                                            SimplePathVertexTriple(DPoint(500, 0))});
        auto text = std::make_unique<PGTextSeg>(&d, PString("Ann"), line, 0, 0);
        text->setFromQuickText(quick ? 1 : 0);
        GenericSegment* seg = text.get();
        d.addSegment(std::move(text));
        d.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(10, 0)}));
        auto* both = new PSelection(seg);
        both->add(d.segment(1));
        f.w->setSelection(both, 1);
        const size_t shown = platform::automation::shownDialogs().size();
        bool sheet = false;
        if (!quick)
            platform::automation::expectDialog("PropertySheet", [&](platform::automation::ModalDialog& m) {
                sheet = true;
                m.end(IDCANCEL);
            });
        const int logged = f.logged();
        EXPECT_EQ(f.command(1007), 1);
        EXPECT_EQ(sheet, !quick);
        EXPECT_EQ(platform::automation::shownDialogs().size(), shown + (quick ? 0u : 1u));
        EXPECT_EQ(f.logged(), logged) << "nothing changed";
    }
}

// Ctrl+J puts a vertical and a horizontal guideline through the pointer on
// the canvas; with the pointer off the canvas it adds none and answers 0.
TEST(PointerKeys, GuidelinesAtThePointerOnlyOnTheCanvas) {
    KeyFixture f;
    f.stitchWindow({0, 0}, 0);
    f.w->setStitchMode(0);
    HWND canvas = f.w->getCanvas()->getHWND();
    RECT r{};
    GetClientRect(canvas, &r);
    ASSERT_GT(r.right, 20);
    POINT corner{0, 0};
    ClientToScreen(canvas, &corner);
    SetCursorPos(corner.x - 5, corner.y - 5);
    EXPECT_EQ(f.command(382), 0);
    EXPECT_EQ(f.w->hasGuidelines(), 0);
    SetCursorPos(corner.x + r.right / 2, corner.y + r.bottom / 2);
    EXPECT_EQ(f.command(382), 1);
    EXPECT_EQ(f.w->getVerticalGuides().length(), 1);
    EXPECT_EQ(f.w->getHorizontalGuides().length(), 1);
}

// Alt+Right in outline mode makes the nudge tool current; the next other
// command gives the tool before it back.
TEST(NudgeKeys, TheNextOtherCommandEndsTheOutlineNudge) {
    KeyFixture f;
    f.stitchWindow({0, 0}, 0);
    f.w->setStitchMode(0);
    PTool* before = f.tools->getDefaultTool();
    ASSERT_NE(before, nullptr);
    f.tools->setCurrentTool(before);
    EXPECT_EQ(f.command(369), 1);
    PTool* nudge = getToolRegistry()->getNudgeTool();
    ASSERT_NE(nudge, nullptr);
    EXPECT_EQ(f.tools->getCurrentTool(), nudge);
    EXPECT_NE(f.main()->getNudgeTimerId(), 0u);
    f.command(1003);
    EXPECT_EQ(f.tools->getCurrentTool(), before);
}

}  // namespace
