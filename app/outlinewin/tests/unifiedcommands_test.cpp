// The unified window's own commands and operations: which commands it keeps
// in either mode and what they answer, closing while the player runs, the
// Insert key, automatic satin, the caption room above the canvas and the
// caption of its messages.
#include "corvane/PCommandLog.h"
#include "corvane/PMetaCmd.h"
#include "designwin/PCanvas.h"
#include "designwin/StitchSeams.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/RotateDlg.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedDrawTask.h"
#include "outlinewin/UnifiedWindow.h"
#include "shell/Registrations.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/TestCommand.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using apptest::StartedApp;
using platform::automation::expectMessageBox;
using platform::automation::shownMessageBoxes;

namespace {

// A command that writes its name into a shared journal when it runs and
// when it is undone.
class JournalCommand : public TestCommand {
public:
    JournalCommand(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    int execute() override {
        journal_.push_back(name_);
        return 1;
    }
    int undo() override {
        journal_.push_back("undo " + name_);
        return 1;
    }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

struct UnifiedCommandsFixture {
    StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));
    std::vector<std::string> journal;
    // The seams as the test found them, put back at its end.
    OutlineSeams keptOutlineSeams = outlineSeams();
    StitchSeams keptStitchSeams = stitchSeams();
    ~UnifiedCommandsFixture() {
        outlineSeams() = keptOutlineSeams;
        stitchSeams() = keptStitchSeams;
    }
    int command(int id, LPARAM lParam = 0) {
        PEvent e(w, WM_COMMAND, static_cast<WPARAM>(id), lParam);
        return w->processCommandEvent(e);
    }
    // A path segment of the client type over the closed square [lo, hi]^2.
    PathSeg* addSquare(double lo, double hi, int clientType = 9) {
        UnifiedDesign& d = *w->getUnifiedDesign();
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
            SimplePathVertexTriple(DPoint(lo, lo)), SimplePathVertexTriple(DPoint(hi, lo)),
            SimplePathVertexTriple(DPoint(hi, hi)), SimplePathVertexTriple(DPoint(lo, hi)),
            SimplePathVertexTriple(DPoint(lo, lo))})));
        seg->addStitchClient(d.adoptStitchClient(std::unique_ptr<StitchClientBase>(
            PathSegGlobals::createStitchClient(StitchClientType(clientType), *seg->getStitchClientPath()))));
        PathSeg* p = seg.get();
        d.addSegment(std::move(seg));
        return p;
    }
    void select(std::initializer_list<GenericSegment*> segs) {
        PList<GenericSegment*> l;
        for (GenericSegment* s : segs) l.add(s);
        w->setSelection(new PSelection(l), 1);
    }
    PCommandLog& log() { return *w->getCommandLog(); }
};

TEST(UnifiedWindowCommands, DisplaySwitchesActButAnswerZeroInEitherMode) {
    UnifiedCommandsFixture f;
    for (int mode : {0, 1}) {
        f.w->setStitchMode(mode);
        // Bead entry 4 starts off (the one hidden kind); each command flips
        // its own entry.
        const struct {
            int id, entry;
        } beads[] = {{1050, 0}, {1051, 1}, {1052, 2}, {1053, 3}, {1054, 4}, {32809, 8}, {32804, 9}, {32818, 11}};
        for (const auto& b : beads) {
            const int before = f.w->getBeadDisplay().get(b.entry);
            EXPECT_EQ(f.command(b.id), 0) << b.id;
            EXPECT_EQ(f.w->getBeadDisplay().get(b.entry), before ? 0 : 1) << b.id;
        }
        const int dots = f.w->isOutlineDotsOn(), stitchDots = f.w->isStitchDotsOn();
        EXPECT_EQ(f.command(1071), 0);
        EXPECT_EQ(f.command(1072), 0);
        EXPECT_EQ(f.w->isOutlineDotsOn(), dots ? 0 : 1);
        EXPECT_EQ(f.w->isStitchDotsOn(), stitchDots ? 0 : 1);
    }
}

TEST(UnifiedWindowCommands, SaveAsProgrammedFillIsTheWindowsOwnInEitherMode) {
    UnifiedCommandsFixture f;
    std::vector<int> asked;
    stitchSeams().layerCommand = [&](PchWin* w, int id, long) {
        EXPECT_EQ(w, f.w);
        asked.push_back(id);
        return 1;
    };
    for (int mode : {0, 1}) {
        f.w->setStitchMode(mode);
        EXPECT_EQ(f.command(238), 1) << mode;
    }
    EXPECT_EQ(asked, (std::vector<int>{238, 238}));
    // Outside stitch mode the stitch layer's other commands are not asked.
    f.w->setStitchMode(0);
    f.command(707);
    EXPECT_EQ(asked.size(), 2u);
}

// The player runs while the window is asked to close: a refused save prompt
// leaves it running; an agreed one stops it, and the stopped task ends at
// its next turn without reporting to the window.
TEST(UnifiedWindowCommands, ClosingStopsThePlayerOnlyAfterTheSavePromptAgreed) {
    for (const int answer : {1 /* Cancel */, 3 /* No */}) {
        UnifiedCommandsFixture f;
        std::vector<std::unique_ptr<PTask>> queue;
        outlineSeams().queueTask = [&](PTask* t) {
            queue.emplace_back(t);
            return 1;
        };
        std::vector<PStitch> s;
        for (int i = 0; i < 500; ++i) s.emplace_back(static_cast<int16_t>(i), 0);
        f.w->getDesign()->addSegment(std::make_unique<PStitchSeg>(s));
        f.w->getUnifiedDesign()->updateStitchDesign();
        f.app.logCommand(f.w->getCanvas(), new TestCommand(f.w->getCanvas()));
        f.w->startDrawTask(1);
        UnifiedDrawTask* task = f.w->getDrawTask();
        ASSERT_NE(task, nullptr);
        task->setSpeed(60);
        expectMessageBox("Outline file has been modified", answer);
        const int closes = f.w->canClose();
        EXPECT_EQ(closes, answer == 3 ? 1 : 0);
        EXPECT_EQ(f.w->getDrawTask(), closes ? nullptr : task);
        ASSERT_EQ(queue.size(), 1u);
        EXPECT_EQ(queue.front()->step(50) != 0, closes != 0) << answer;
    }
}

TEST(UnifiedWindowCommands, TheInsertKeyTogglesInsertModeOrAsksForASelection) {
    UnifiedCommandsFixture f;
    GenericSegment* a = f.addSquare(0, 10);
    f.addSquare(20, 30);
    f.w->setInsertMode(0);  // new segments go after the two
    // No selection: the person is told, nothing changes.
    expectMessageBox("You need to select a segment before you can use the Insert command.", 0);
    EXPECT_EQ(f.w->toggleInsertMode(), 1);
    ASSERT_FALSE(shownMessageBoxes().empty());
    EXPECT_EQ(shownMessageBoxes().back().caption, "Tavik Brindlemar");
    EXPECT_EQ(f.w->isInsertingInside(), 0);
    // With a selection insert mode goes on before it, then off again.
    f.select({a});
    EXPECT_EQ(f.w->toggleInsertMode(), 1);
    EXPECT_EQ(f.w->getInsertMode(), 1);
    EXPECT_EQ(f.w->isInsertingInside(), 1);
    EXPECT_EQ(f.w->toggleInsertMode(), 1);
    EXPECT_EQ(f.w->isInsertingInside(), 0);
}

TEST(UnifiedWindowCommands, MessagesCarryTheProgramsNameOrError) {
    {
        StartedApp app;
        expectMessageBox("", 0);
        showAppMessageBox(nullptr, "first", 0);
        ASSERT_FALSE(shownMessageBoxes().empty());
        EXPECT_EQ(shownMessageBoxes().back().caption, "Tavik Brindlemar");
    }
    // With no application at all the caption says so.
    expectMessageBox("", 0);
    showAppMessageBox(nullptr, "second", 0);
    ASSERT_FALSE(shownMessageBoxes().empty());
    EXPECT_EQ(shownMessageBoxes().back().text, "second");
    EXPECT_EQ(shownMessageBoxes().back().caption, "Error");
}

TEST(UnifiedWindowCommands, TheCaptionRoomFollowsTheButtonSize) {
    for (const bool large : {true, false}) {
        StartedApp app;
        if (large)
            app.workstation.getButtonSize()->setLarge();
        else
            app.workstation.getButtonSize()->setSmall();
        UnifiedWindow w(app.frame(), "Design.tvx");
        EXPECT_EQ(w.getTOffset(), large ? 34 : 25);
    }
    // Without a workstation the room is left as it was.
    StartedApp app;
    app.hasWorkstation = false;
    UnifiedWindow w(app.frame(), "Design.tvx");
    EXPECT_EQ(w.getTOffset(), 0);
}

// Automatic satin: the two outlines combined, converted from artwork to a
// fill and broken up, one undoable step; any other selection logs nothing.
TEST(UnifiedWindowCommands, AutoSatinIsOneStepOnTwoNestedOutlinesOnly) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> squares;
        int clientOfSecond;
        int answer;
    } cases[] = {
        {"two nested outlines", {{0, 100}, {20, 80}}, 9, 1},
        {"crossing outlines", {{0, 100}, {50, 150}}, 9, 0},
        {"three outlines", {{0, 100}, {20, 80}, {40, 60}}, 9, 0},
        {"one of them no artwork", {{0, 100}, {20, 80}}, 8, 0},
        {"one outline", {{0, 100}}, 9, 0},
    };
    registerArtworkStitchType();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnifiedCommandsFixture f;
        std::vector<std::string>& journal = f.journal;
        std::vector<uint16_t> codes;
        outlineSeams().makeCombineCmd = [&](DozWin*, int kind) -> PCommand* {
            return new JournalCommand(journal, "combine " + std::to_string(kind));
        };
        outlineSeams().makeConvertCmd = [&](UnifiedWindow*, uint16_t code) -> PCommand* {
            codes.push_back(code);
            return new JournalCommand(journal, "convert");
        };
        outlineSeams().makeAutoBreakUpCmd = [&](DozWin*, int option, int deferred) -> PCommand* {
            return new JournalCommand(journal, "break up " + std::to_string(option) + " " + std::to_string(deferred));
        };
        PList<GenericSegment*> chosen;
        int k = 0;
        for (auto [lo, hi] : c.squares) chosen.add(f.addSquare(lo, hi, k++ == 1 ? c.clientOfSecond : 9));
        f.w->setSelection(new PSelection(chosen), 1);
        const int before = f.log().length();
        EXPECT_EQ(f.w->autoSatin(), c.answer);
        if (!c.answer) {
            EXPECT_EQ(f.log().length(), before);
            EXPECT_TRUE(journal.empty());
            continue;
        }
        EXPECT_EQ(f.log().length(), before + 1);
        EXPECT_EQ(codes, (std::vector<uint16_t>{0x9F11}));
        EXPECT_EQ(journal, (std::vector<std::string>{"combine 1", "convert", "break up 0 1"}));
        journal.clear();
        f.log().undo();
        EXPECT_EQ(journal, (std::vector<std::string>{"undo break up 0 1", "undo convert", "undo combine 1"}));
    }
}

// Rotate: the typed degrees turn into radians by the program's own factor
// (not the exact quarter pi for 45), about the middle of the selection's
// box, as one command.
TEST(UnifiedWindowCommands, RotateTurnsByTheTypedDegreesAboutTheSelectionsMiddle) {
    struct Case {
        const char* text;
        double radians;
    } cases[] = {{"45", 0.7853981635}, {"90", 1.570796327}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UnifiedCommandsFixture f;
        f.select({f.addSquare(0, 10), f.addSquare(20, 40)});
        std::vector<std::pair<double, DPoint>> made;
        outlineSeams().makeRotateGroupCmd = [&](DozWin*, double radians, const DPoint& centre) -> PCommand* {
            made.emplace_back(radians, centre);
            return new TestCommand(f.w->getCanvas());
        };
        platform::automation::expectDialog("#7008", [&](platform::automation::ModalDialog& d) {
            EXPECT_EQ(d.text(RotateDlg::kAngle), "0");
            d.type(RotateDlg::kAngle, c.text);
            d.click(IDOK);
        });
        const int before = f.log().length();
        EXPECT_EQ(f.w->rotateSelection(), 1);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_NEAR(made[0].first, c.radians, 1e-12);
        EXPECT_EQ(made[0].second.x, 20);
        EXPECT_EQ(made[0].second.y, 20);
        EXPECT_EQ(f.log().length(), before + 1);
    }
}

}  // namespace
