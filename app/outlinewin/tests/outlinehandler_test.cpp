// The outline layer's command handler: the rows that only accept, the
// stitch-client menu's choices applied to the picked client, Steil Border,
// Modify Text, the settings sheet of Properties, and the group tools the
// window started, which live while current and are never freed while the
// application still names them.
#include "corvane/PMetaCmd.h"
#include "corvane/PTool.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "corvane/StitchClientBaseCommandSession.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/TestCommand.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A client of a type whose stop the test chooses to know or not.
class HandlerFillClient : public GenericStitchClient {
public:
    HandlerFillClient(int type, bool knowsStop) : GenericStitchClient(type), knowsStop_(knowsStop) {}
    // Answers 0 and fills in the point when the stop is known, and 1 with the point left alone
    // when it is not. Other queries go on to the generic client.
    int query(StitchClientQuery& q) const override {
        if (auto* stop = dynamic_cast<StitchClientQuery_GetStop*>(&q)) {
            if (!knowsStop_) return 1;
            stop->point = DPoint(100, 0);
            return 0;
        }
        return GenericStitchClient::query(q);
    }

private:
    bool knowsStop_;
};

// HandlerDesk registers this under SCT_Steil, so a Steil client made through the registry is a
// generic one whose entry point a test can read back.
class HandlerSteilFactory : public StitchClientFactory {
public:
    StitchClientBase* createClient(const StitchClientPath&) override { return new GenericStitchClient(SCT_Steil); }
};

// The pick session the stitch-client menu leaves: it records the commands
// asked of it and answers entry-point actions, which a generic client takes.
class HandlerSession : public StitchClientBaseCommandSession {
public:
    // The vector is held by reference, so a test's own list shows what was asked even after the
    // window has let go of the session.
    HandlerSession(std::vector<int>& asked, int actions) : asked_(asked), actions_(actions) {}
    void addCommandIds(StitchClientCommandList&) override {}
    void xorDraw(const StitchClientPath&, StitchClientDrawer&) override {}
    // Adds as many actions as the test chose, at different points: with 3 they lie at (0,0),
    // (10,0) and (20,0). With 0 the id is still recorded, but the list gains nothing.
    void createActions(IDesignWin&, const StitchClientCommandId& id, PList<StitchClientBaseAction*>& actions,
                       int&) override {
        asked_.push_back(id.getValue());
        for (int i = 0; i < actions_; ++i)
            actions.add(GenericStitchClientFactory::createSetEntryPointAction(DPoint(10 * i, 0)));
    }
    // Gives at most one action however large the chosen count is, so a case that expects three
    // children can only be met through createActions. A count of 0 gives null.
    void createAction(IDesignWin&, const StitchClientCommandId& id, StitchClientBaseAction*& action,
                      int& second) override {
        asked_.push_back(id.getValue());
        action = actions_ ? GenericStitchClientFactory::createSetEntryPointAction(DPoint(20, 0)) : nullptr;
        second = 0;
    }

private:
    std::vector<int>& asked_;
    int actions_;
};

// Counts the living tools through a reference: up in the constructor, down in the destructor. The
// counter must therefore outlive each tool that uses it, and tools on a test's stack count as well
// as those the window owns.
class HandlerCountedTool : public PTool {
public:
    explicit HandlerCountedTool(int& alive) : alive_(alive) { ++alive_; }
    ~HandlerCountedTool() override { --alive_; }
    PCommand* makeCommand(PEvent&) override { return nullptr; }

private:
    int& alive_;
};

// A started application with one open window, in which setting changes are recorded instead of
// made. The constructor and destructor change state outside the desk, the factory registry and the
// outline seams, so what is put in has to be taken out again before the members end.
struct HandlerDesk {
    apptest::StartedApp app;
    // Initialized from app, so app has to stay declared above it.
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Handler.tvx"));
    HandlerSteilFactory steil;
    std::vector<PCommand*> setCalls;
    // Filled together with setTargets and setStrings, one entry in each per setting change asked
    // for, so the same index in all three speaks of the same change.
    std::vector<int> setIndices;
    std::vector<PSetting*> setTargets;
    std::vector<std::string> setStrings;

    HandlerDesk() {
        // The registry gets the address of a member, which is why the destructor removes it while
        // steil still exists.
        PathSegGlobals::theSCTFactoryRegistry.registerFactory(SCT_Steil, &steil);
        // Stands in for the maker of setting commands. It notes the value and the target and
        // writes nothing to the target, so tests compare what was asked for, not the setting
        // afterwards. It captures this and must not stay installed after the desk.
        outlineSeams().makeSetCmd = [this](DozWin* window, const PSetting& value, PSetting* target) -> PCommand* {
            // The value is read as an index only when it holds an int and as a string only when it
            // holds a PString. Otherwise -1 or an empty string keeps the lists in step.
            setIndices.push_back(std::holds_alternative<int>(value.getValue()) ? value.getSelectedInd() : -1);
            setStrings.push_back(std::holds_alternative<PString>(value.getValue()) ? value.getString().str() : "");
            setTargets.push_back(target);
            return new TestCommand(window);
        };
    }
    // Runs before the members are destroyed, so the window and the factory still exist here.
    ~HandlerDesk() {
        StitchClientFactory* gone = nullptr;
        PathSegGlobals::theSCTFactoryRegistry.remove(SCT_Steil, gone);
        PTool* none = nullptr;
        app.setCurrentTool(none);
        // Tests install lambdas here that capture their own locals by reference. One left behind
        // would refer to ended variables when a later test runs a command.
        OutlineSeams& seams = outlineSeams();
        seams.makeSetCmd = nullptr;
        seams.makeStitchClientListCmd = nullptr;
        seams.runModifyTextDialog = nullptr;
        seams.runSelectionSettingsSheet = nullptr;
        seams.makeDuplicateTool = nullptr;
    }
    // A closed path segment with one client.
    PathSeg* path(std::unique_ptr<StitchClientBase> client) {
        // The design adopts the simple path and the client, and the segment is given what the
        // adopt calls return. The segment then moves into the design too, so the caller gets a
        // plain pointer that it must not delete.
        UnifiedDesign& d = *w->getUnifiedDesign();
        auto seg = std::make_unique<PathSeg>();
        // The last vertex repeats the first one, (0,0), which closes the triangle.
        seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
            SimplePathVertexTriple(DPoint(0, 0)), SimplePathVertexTriple(DPoint(100, 0)),
            SimplePathVertexTriple(DPoint(100, 100)), SimplePathVertexTriple(DPoint(0, 0))})));
        seg->addStitchClient(d.adoptStitchClient(std::move(client)));
        // Taken before the move below, after which seg is empty.
        PathSeg* s = seg.get();
        d.addSegment(std::move(seg));
        return s;
    }
    // The new selection is handed to the window and not deleted here. The segments are added in
    // the order given.
    void select(const std::vector<GenericSegment*>& segments) {
        auto* s = new PSelection();
        for (GenericSegment* g : segments) s->add(g);
        w->setSelection(s, 1);
    }
    // Sends the id as a WM_COMMAND event, the way a menu choice arrives, and returns the handler's
    // own answer.
    int command(int id) {
        PEvent e(w, WM_COMMAND, static_cast<WPARAM>(id), 0);
        return w->processCommandEvent(e);
    }
    PCommandLog& log() { return *w->getCommandLog(); }
    // Null when the log is empty and also when its last command is not a PMetaCmd, so tests assert
    // on it before reading the children.
    PMetaCmd* lastStep() {
        return log().length() ? dynamic_cast<PMetaCmd*>(log().getCommand(log().length() - 1)) : nullptr;
    }
};

// A fill is selected but no client is picked. Ids 1026, 1075 and 1096 come back in the next test
// with a pick, where they do log a step, so the pick alone makes that difference.
TEST(OutlineHandler, OtherWindowsItemsAndClientIdsWithoutAPickAnswer0AndChangeNothing) {
    HandlerDesk d;
    d.select({d.path(std::make_unique<GenericStitchClient>(SCT_ComplexFill))});
    // All the ids run on one desk, so the log has to be still empty after each of them, not just
    // at the end.
    for (int id : {32793, 32794, 32795, 32797, 32801, 32802, 32815, 1056, 1060, 1061, 1062, 1063, 1064, 1067, 1074,
                   1079, 1026, 1075, 1096}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(d.command(id), 0);
        EXPECT_EQ(d.log().length(), 0);
        EXPECT_EQ(d.w->isCommandBusy(), 0);
    }
    // Satin has nothing to do in the outline layer of a window without it.
    EXPECT_EQ(d.command(32799), 0);
}

TEST(OutlineHandler, AClientChoiceIsThePickedClientsActionInOneStepAndUsesThePick) {
    struct Case {
        int id;
        int asked;  // the client command the session is asked for
        int actions;
        // The number of commands expected inside the one logged step.
        size_t children;
        // The flags expected on each of those commands.
        int regenerate, clearPick;
    };
    // The 1096 row has the session offer three actions and expects all three in a single step.
    // 1077 and 1075 differ in the second flag: both regenerate, but just 1075 clears the point
    // selection.
    const Case cases[] = {
        {1026, StitchClientCommandId::SetEntry.getValue(), 1, 1, 0, 0},
        {1096, StitchClientCommandId::DeleteAllWaves.getValue(), 3, 3, 0, 0},
        {1077, StitchClientCommandId::AddRhinestone.getValue(), 1, 1, 1, 0},
        {1075, StitchClientCommandId::AddSequin1.getValue(), 1, 1, 1, 1},
        {1045, StitchClientCommandId::Null.getValue(), 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new desk for each case starts with an empty log, so the last step can only come from
        // this case.
        HandlerDesk d;
        PathSeg* seg = d.path(std::make_unique<GenericStitchClient>(SCT_Steil));
        std::vector<int> asked;
        d.w->setActiveStitchClient(new HandlerSession(asked, c.actions), seg->getClient(0), seg);
        EXPECT_EQ(d.command(c.id), 0);
        EXPECT_EQ(asked, std::vector<int>{c.asked});
        EXPECT_EQ(d.w->hasPendingStitchClientSession(), 0);
        PMetaCmd* step = d.lastStep();
        ASSERT_NE(step, nullptr);
        ASSERT_EQ(static_cast<size_t>(step->getCommandCount()), c.children);
        for (int i = 0; i < step->getCommandCount(); ++i) {
            auto* action = dynamic_cast<PathSegStitchClientActionCommand*>(step->getCommand(i));
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->isRegenerating(), c.regenerate);
            EXPECT_EQ(action->isClearingPointSelection(), c.clearPick);
        }
        // The pick is used: the same id again goes the conversion road.
        const int before = d.log().length();
        // The log length is compared with the one before, as the first choice has already left its
        // step there.
        EXPECT_EQ(d.command(c.id), 0);
        EXPECT_EQ(d.log().length(), before);
    }
}

TEST(OutlineHandler, AClientThatOffersNoActionLogsNothingAndPropertiesKeepsThePick) {
    HandlerDesk d;
    PathSeg* seg = d.path(std::make_unique<GenericStitchClient>(SCT_Steil));
    d.select({seg});
    std::vector<int> asked;
    int sheets = 0;
    outlineSeams().runSelectionSettingsSheet = [&](PWindowObject*, DozWin*, const PList<PSetting*>&) { ++sheets; };
    // With a count of 0 the session offers nothing by either road: createActions adds no action
    // and createAction gives null.
    d.w->setActiveStitchClient(new HandlerSession(asked, 0), seg->getClient(0), seg);
    // Properties is a row of its own: the pick waits for the next choice.
    EXPECT_EQ(d.command(1007), 0);
    EXPECT_EQ(d.w->hasPendingStitchClientSession(), 1);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(d.command(1025), 0);
    // The session was asked for Delete, so the empty log comes from its having no action, not from
    // the choice being passed over. The pick is used up all the same.
    EXPECT_EQ(asked, std::vector<int>{StitchClientCommandId::Delete.getValue()});
    EXPECT_EQ(d.w->hasPendingStitchClientSession(), 0);
    EXPECT_EQ(d.log().length(), 0);
}

TEST(OutlineHandler, SetToSequinMakesTheFitToLineManualFirstUnlessItIs) {
    // 3 is the index the handler is expected to set. Starting from 0 needs the change, and
    // starting from 3 does not.
    for (int fitBefore : {0, 3}) {
        SCOPED_TRACE(fitBefore);
        HandlerDesk d;
        PathSeg* seg = d.path(std::make_unique<GenericStitchClient>(SCT_Sequin));
        StitchClientBase* client = seg->getClient(0).get();
        PSetting initial(&gSequinFitToLineType, PSetting::Value(int(fitBefore)));
        PList<PSetting*> one;
        one.add(&initial);
        // Puts the starting index into the client's own setting. The assertion below makes sure it
        // arrived, as the case would otherwise prove nothing.
        client->setSettingList(one);
        PList<PSetting*> own;
        // The list holds pointers to the client's own settings, so the one found below can be
        // compared by address with the target the handler passes.
        client->getSettingList(own);
        PSetting* fit = nullptr;
        for (PSetting* s : own)
            if (s->getLabel() && *s->getLabel() == gSequinFitToLineType) fit = s;
        ASSERT_NE(fit, nullptr);
        ASSERT_EQ(fit->getSelectedInd(), fitBefore);
        std::vector<int> asked;
        d.w->setActiveStitchClient(new HandlerSession(asked, 1), seg->getClient(0), seg);
        EXPECT_EQ(d.command(1082), 0);
        PMetaCmd* step = d.lastStep();
        ASSERT_NE(step, nullptr);
        // Already manual: the step holds the action alone and no setting change was asked for.
        if (fitBefore == 3) {
            EXPECT_EQ(step->getCommandCount(), 1);
            EXPECT_TRUE(d.setIndices.empty());
            continue;
        }
        // The order matters: the setting change is child 0 and the action child 1, so the fit is
        // manual before the action is carried out.
        ASSERT_EQ(step->getCommandCount(), 2);
        EXPECT_NE(dynamic_cast<TestCommand*>(step->getCommand(0)), nullptr);
        EXPECT_NE(dynamic_cast<PathSegStitchClientActionCommand*>(step->getCommand(1)), nullptr);
        EXPECT_EQ(d.setIndices, std::vector<int>{3});
        EXPECT_EQ(d.setTargets, std::vector<PSetting*>{fit});
    }
}

TEST(OutlineHandler, SteilBorderAddsABorderAtEachFillsStopInOneStep) {
    HandlerDesk d;
    // What one call of the seam received, copied out during the call so that it can be checked
    // after the command has returned.
    struct Asked {
        PathSeg* segment;
        int length;
        int lastType;
        size_t added;
        DPoint entry;
    };
    std::vector<Asked> asked;
    // Takes the last client in the list as the new border. For a path with one fill the list is
    // then two long: the fill, and the border after it.
    outlineSeams().makeStitchClientListCmd =
        [&](DozWin* w, PathSeg* segment, const PList<PHashablePointer<StitchClientBase>>& list,
            const std::set<PHashablePointer<StitchClientBase>>& added,
            const std::set<PHashablePointer<StitchClientBase>>& deleted) -> PCommand* {
        auto* border = dynamic_cast<GenericStitchClient*>(list[list.length() - 1].get());
        asked.push_back({segment, list.length(), list[list.length() - 1]->getClientType(), added.size(),
                         border ? border->getEntryPoint() : DPoint(-1, -1)});
        // The fill must stay: nothing is reported as deleted, and the border is named as added.
        EXPECT_TRUE(deleted.empty());
        EXPECT_EQ(added.count(list[list.length() - 1]), 1u);
        return new TestCommand(w);
    };
    PathSeg* known = d.path(std::make_unique<HandlerFillClient>(SCT_ComplexFill, true));
    PathSeg* unknown = d.path(std::make_unique<HandlerFillClient>(SCT_ComplexFill, false));
    PathSeg* run = d.path(std::make_unique<GenericStitchClient>(SCT_Run));
    // Anything but one-fill path segments: nothing at all.
    d.select({known, run});
    // The command still answers 1, as accepted, although one segment that is not a fill stops the
    // work for the whole selection.
    EXPECT_EQ(d.command(32769), 1);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(d.log().length(), 0);
    d.select({known, unknown});
    EXPECT_EQ(d.command(32769), 1);
    // Both segments are fills here, but one answers 1 to the stop query. It is passed over without
    // stopping the other, so there is one call and, below, one child.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].segment, known);
    EXPECT_EQ(asked[0].length, 2);
    EXPECT_EQ(asked[0].lastType, SCT_Steil);
    EXPECT_EQ(asked[0].added, 1u);
    // The border enters where the fill stops: (100,0) is the point HandlerFillClient gives.
    EXPECT_EQ(asked[0].entry, DPoint(100, 0));
    PMetaCmd* step = d.lastStep();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->getCommandCount(), 1);
}

TEST(OutlineHandler, ModifyTextAsksInTheDialogOfTheTextsKindAndSetsWhatChanged) {
    using D = OutlineSeams::TextDialog;
    struct Case {
        const char* what;
        // Made late, because the segment's constructor takes the design of the desk that its case
        // will run on.
        std::function<std::unique_ptr<GenericSegment>(GenericSegDesign*)> make;
        D dialog;
        std::vector<std::string> offered;
    };
    // The first case captures this by reference, so it has to outlive the table. The last part of
    // the test uses it again.
    const SimplePath line(std::vector<SimplePathVertexTriple>{SimplePathVertexTriple(DPoint(0, 0)),
                                                              SimplePathVertexTriple(DPoint(300, 0))});
    // The monogram has two texts, "ABC" and "xy", but is expected to offer just the first, in the
    // one-line dialog.
    const Case cases[] = {
        {"a line",
         [&](GenericSegDesign* g) { return std::make_unique<PGTextSeg>(g, PString("Abc"), line, -1, 0); },
         D::OneLine,
         {"Abc"}},
        {"a circle",
         [](GenericSegDesign* g) {
             return std::make_unique<PGTextCSeg>(g, PString("Up"), PString("Down"), DPoint(0, 0), DPoint(0, 100), -1);
         },
         D::Circle,
         {"Up", "Down"}},
        {"a monogram in another font",
         [](GenericSegDesign* g) {
             return std::make_unique<PGText3Seg>(g, PString("ABC"), PString("xy"), DPoint(0, 0), DPoint(300, 0), -1);
         },
         D::OneLine,
         {"ABC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandlerDesk d;
        UnifiedDesign& design = *d.w->getUnifiedDesign();
        std::unique_ptr<GenericSegment> made = c.make(&design);
        GenericSegment* text = made.get();
        design.addSegment(std::move(made));
        d.select({text});
        std::vector<D> shown;
        std::vector<std::vector<std::string>> offered;
        // The dialog's answer: 1 accepts, and 2 stands for a cancel. The lambda captures it by
        // reference, so changing it below changes the next run.
        int answer = 2;
        outlineSeams().runModifyTextDialog = [&](DozWin*, D kind, PList<PString>& texts) {
            shown.push_back(kind);
            offered.emplace_back();
            for (const PString& t : texts) offered.back().push_back(t.str());
            // Written on the cancelled run too, so the empty log afterwards shows that the edited
            // texts were dropped.
            texts[0] = PString("New");
            return answer;
        };
        // Cancelled: nothing.
        EXPECT_EQ(d.command(32791), 1);
        EXPECT_EQ(d.log().length(), 0);
        answer = 1;
        EXPECT_EQ(d.command(32791), 1);
        // One entry from the cancelled run and one from the accepted run, which is why index 1 is
        // read below.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1], c.dialog);
        EXPECT_EQ(offered[1], c.offered);
        // Only the first text changed: one setting change, of the
        // segment's own text setting.
        EXPECT_EQ(d.setStrings, std::vector<std::string>{"New"});
        ASSERT_EQ(d.setTargets.size(), 1u);
        PList<PSetting*> held;
        text->getAllSettingList(held);
        // The find gives a position, so 0 or more means that the target is one of the segment's
        // own settings and not a copy.
        EXPECT_GE(held.find(d.setTargets[0]), 0);
        ASSERT_NE(d.lastStep(), nullptr);
        EXPECT_EQ(d.lastStep()->getCommandCount(), 1);
    }
    // Unchanged texts log nothing; two segments ask nothing.
    HandlerDesk d;
    UnifiedDesign& design = *d.w->getUnifiedDesign();
    auto made = std::make_unique<PGTextSeg>(&design, PString("Same"), line, -1, 0);
    GenericSegment* text = made.get();
    design.addSegment(std::move(made));
    int asked = 0;
    // Counts the call, then answers 1 by the comma operator. The texts stay as offered, so an
    // accepted dialog without changes is what gets tested.
    outlineSeams().runModifyTextDialog = [&](DozWin*, D, PList<PString>&) { return ++asked, 1; };
    d.select({text});
    EXPECT_EQ(d.command(32791), 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(d.log().length(), 0);
    d.select({text, d.path(std::make_unique<GenericStitchClient>(SCT_Run))});
    EXPECT_EQ(d.command(32791), 1);
    // Still 1 from the run before: with two segments selected the dialog is not opened.
    EXPECT_EQ(asked, 1);
}

// Modify Text of a multi-line lettering offers every line and sets each
// line that changed on that line's own text setting; a line the dialog no
// longer returns becomes empty.
TEST(OutlineHandler, ModifyTextOfSeveralLinesSetsEachChangedLineOnItsOwnSetting) {
    using D = OutlineSeams::TextDialog;
    HandlerDesk d;
    UnifiedDesign& design = *d.w->getUnifiedDesign();
    std::vector<PGTextMSeg::Line> lines(3);
    const char* was[] = {"One", "Two", "Three"};
    for (size_t i = 0; i < lines.size(); ++i) {
        // Each line lies 100 below the one before: y is 0, -100 and -200.
        const double y = -100.0 * static_cast<double>(i);
        lines[i].text = was[i];
        lines[i].curve = SimplePath(std::vector<SimplePathVertexTriple>{SimplePathVertexTriple(DPoint(0, y)),
                                                                        SimplePathVertexTriple(DPoint(300, y))});
    }
    auto made = std::make_unique<PGTextMSeg>(&design, lines, -1);
    GenericSegment* text = made.get();
    design.addSegment(std::move(made));
    d.select({text});
    std::vector<std::string> offered;
    // Starts as a kind other than the one expected, so the check below fails if the dialog is not
    // reached.
    D shown = D::OneLine;
    outlineSeams().runModifyTextDialog = [&](DozWin*, D kind, PList<PString>& texts) {
        shown = kind;
        for (const PString& t : texts) offered.push_back(t.str());
        // Gives back two lines for the three offered: the first as it was, the second changed, and
        // none for the third.
        texts.clear();
        texts.add(PString("One"));
        texts.add(PString("Deux"));
        return 1;
    };
    EXPECT_EQ(d.command(32791), 1);
    EXPECT_EQ(shown, D::Lines);
    EXPECT_EQ(offered, (std::vector<std::string>{"One", "Two", "Three"}));
    // The second and third lines changed, each on its own setting.
    EXPECT_EQ(d.setStrings, (std::vector<std::string>{"Deux", ""}));
    PList<PSetting*> held;
    text->getAllSettingList(held);
    std::vector<PSetting*> lineTexts;
    for (PSetting* s : held)
        if (s->getLabel() && *s->getLabel() == gTextLabel) lineTexts.push_back(s);
    ASSERT_EQ(lineTexts.size(), 3u);
    // The targets are compared by address and in order, so "Deux" must go to the second line's
    // setting and the empty text to the third's.
    EXPECT_EQ(d.setTargets, (std::vector<PSetting*>{lineTexts[1], lineTexts[2]}));
    ASSERT_NE(d.lastStep(), nullptr);
    EXPECT_EQ(d.lastStep()->getCommandCount(), 2);
}

TEST(OutlineHandler, PropertiesOfSeveralSegmentsOpensTheirSettingsSheet) {
    HandlerDesk d;
    PathSeg* a = d.path(std::make_unique<GenericStitchClient>(SCT_Run));
    PathSeg* b = d.path(std::make_unique<GenericStitchClient>(SCT_Steil));
    d.select({a, b});
    int sheets = 0;
    PList<PSetting*> expected;
    // The settings of both segments are gathered in one list, as the sheet should show them. Only
    // the number is compared, not the order.
    a->getAllSettingList(expected);
    b->getAllSettingList(expected);
    outlineSeams().runSelectionSettingsSheet = [&](PWindowObject*, DozWin* w, const PList<PSetting*>& shown) {
        ++sheets;
        EXPECT_EQ(w, d.w);
        EXPECT_EQ(shown.length(), expected.length());
    };
    EXPECT_EQ(d.command(1007), 0);
    EXPECT_EQ(sheets, 1);
    // A selection given that is not the window's becomes it.
    PSelection other(a);
    // The window's selection still holds both segments here, while the one given holds just the
    // first. The count of 1 below shows that the window has taken over the given one.
    EXPECT_EQ(d.w->showSelectionProperties(&other, d.w, 0), 1);
    EXPECT_EQ(sheets, 2);
    ASSERT_NE(d.w->getSelection(0), nullptr);
    EXPECT_EQ(d.w->getSelection(0)->getNumSegments(), 1);
}

TEST(OutlineHandler, AGroupToolLivesWhileCurrentAndWhileTheApplicationStillNamesIt) {
    HandlerDesk d;
    int alive = 0;
    // Puts a counted tool in place of the real one, so the counter shows when the window frees it.
    outlineSeams().makeDuplicateTool = [&](DozWin*, PSelection*) -> PTool* { return new HandlerCountedTool(alive); };
    d.select({d.path(std::make_unique<GenericStitchClient>(SCT_Run))});
    ASSERT_EQ(d.command(1000), 1);
    PTool* duplicate = d.app.getCurrentTool();
    // The same tool is both current in the application and owned by the window, which is the state
    // the rest of the test starts from.
    ASSERT_EQ(duplicate, d.w->getOwnedTool());
    // Current: it lives through other commands.
    d.command(32793);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(d.w->getOwnedTool(), duplicate);
    // Another tool over it returns to it when done: the application names it
    // as the tool before, and it stays.
    HandlerCountedTool over(alive);
    PTool* next = &over;
    d.app.setCurrentTool(next);
    ASSERT_EQ(d.app.getPreviousTool(), duplicate);
    d.command(32793);
    // The duplicate tool and the local one over it.
    EXPECT_EQ(alive, 2);
    // Named by no one any more: freed at the next command.
    HandlerCountedTool third(alive);
    next = &third;
    // Now the previous tool is the first local one, and the duplicate tool is named nowhere. It is
    // freed by the next command, not by this call.
    d.app.setCurrentTool(next);
    d.command(32793);
    EXPECT_EQ(alive, 2);  // the two local tools
    EXPECT_EQ(d.w->getOwnedTool(), nullptr);
    // The local tools end before the desk does: none may still be named then.
    PTool* none = nullptr;
    d.app.setCurrentTool(none);
    // Changing the current tool leaves the old one named as the previous tool, so clearing the
    // current one is not enough. Both locals are forgotten by address.
    d.app.forgetTool(&third);
    d.app.forgetTool(&over);
}

TEST(OutlineHandler, AToolReplacedWhileCurrentHandsOverFirstAndIsKeptWhileNamed) {
    HandlerDesk d;
    int alive = 0;
    HandlerCountedTool fallback(alive);
    PTool* def = &fallback;
    d.app.setDefaultTool(def);
    auto* first = new HandlerCountedTool(alive);
    // Given to the window directly, without a command. The window owns it from here and frees it
    // later, so the test does not delete it.
    d.w->setOwnedTool(first);
    PTool* current = first;
    d.app.setCurrentTool(current);
    ASSERT_EQ(d.app.getCurrentTool(), first);
    // The replaced tool ends first: the default tool takes over.
    d.w->setOwnedTool(new HandlerCountedTool(alive));
    EXPECT_EQ(d.app.getCurrentTool(), def);
    EXPECT_EQ(d.app.getPreviousTool(), first);
    // The fallback, the replaced tool and its replacement. The replaced one is still named as the
    // previous tool and so is not freed yet.
    EXPECT_EQ(alive, 3);
    // Once the application names it no more it goes.
    HandlerCountedTool other(alive);
    current = &other;
    // This moves the fallback into the place of the previous tool, so the first tool is no longer
    // named.
    d.app.setCurrentTool(current);
    d.command(32793);
    // The replaced one is freed, and so is the new one, never current.
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(d.w->getOwnedTool(), nullptr);
    PTool* none = nullptr;
    // Both local tools end before the desk does, so the application must stop using them as
    // current and default first.
    d.app.setCurrentTool(none);
    d.app.setDefaultTool(none);
}

TEST(OutlineHandler, AConnectionEndHoldsTheFirstSelectedSegmentsFirstPathOnly) {
    HandlerDesk d;
    PathSeg* a = d.path(std::make_unique<GenericStitchClient>(SCT_Run));
    PathSeg* b = d.path(std::make_unique<GenericStitchClient>(SCT_Run));
    // Both paths start at (0,0) when made. Moving b's by 500 lets the first vertex in the file
    // tell which segment was saved.
    b->getMemberSimplePaths()[0]->transform(P2DTrans::translation(500, 0));
    const SimplePath line(std::vector<SimplePathVertexTriple>{SimplePathVertexTriple(DPoint(0, 0)),
                                                              SimplePathVertexTriple(DPoint(300, 0))});
    auto made = std::make_unique<PGTextSeg>(d.w->getUnifiedDesign(), PString("Abc"), line, -1, 0);
    GenericSegment* other = made.get();
    d.w->getUnifiedDesign()->addSegment(std::move(made));
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "outlinehandler_ends";
    std::filesystem::create_directories(folder);
    const PString file((folder / "End.connectionEnd").string().c_str());
    // The folder has a fixed name, so a file left by an earlier run could otherwise be taken for
    // this run's.
    std::filesystem::remove(file.str());
    {
        PSelection both;
        // b is added first although a was put into the design first: the order of the selection
        // decides, not that of the design.
        both.add(b);
        both.add(a);
        EXPECT_EQ(d.w->saveConnectionEnd(file, &both, 0), 1);
        PCustomConnectionEnd end;
        // The two calls report in opposite ways: saving answers 1 when it succeeds, reading
        // answers 0.
        ASSERT_EQ(end.read(file), 0);
        EXPECT_EQ(end.getPath().getTripleList().front().vertex, DPoint(500, 0)) << "b's path, as it lies";
    }
    // Removed so that the check at the end shows the refused save wrote nothing.
    std::filesystem::remove(file.str());
    // A first segment without a path: nothing, though a path segment follows.
    PSelection notFirst;
    notFirst.add(other);
    notFirst.add(a);
    // Has to be set up before the save below, which reports its failure in a message box.
    platform::automation::expectMessageBox("error saving the connection end", 0);
    EXPECT_EQ(d.w->saveConnectionEnd(file, &notFirst, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(file.str()));
    std::filesystem::remove_all(folder);
}

}  // namespace
