// Choosing a stitch type and editing a path segment's list of them: the
// selector reports the chosen row's type by position; the chooser offers the
// registered types but the cross-stitch and star ones and starts a new
// client from its type's registered settings; "Edit Stitch Types" greys what
// cannot be done, keeps its list edits however it closes, hands settings
// edits back (undone, in order) only on "Done" and rolls them back otherwise;
// the group menu's Properties... on one path segment runs it and logs one
// step that undo takes back whole.
#include "corvane/PCommandLog.h"
#include "corvane/PMetaCmd.h"
#include "designwin/PCanvas.h"
#include "editcmds/PSetCmd.h"
#include "editcmds/PathSegStitchClientListCmd.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/PathSegStitchClientFactoryDialog.h"
#include "pathtools/StitchClientListDialogDialog.h"
#include "pathtools/StitchClientTypeSelectorDialogDialog.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace automation = platform::automation;
using Selector = StitchClientTypeSelectorDialogDialog;
using ListDialog = StitchClientListDialogDialog;

std::vector<std::string> rows(HWND list) {
    std::vector<std::string> r;
    const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char buf[128] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        r.emplace_back(buf);
    }
    return r;
}

void stitchtypesPick(automation::ModalDialog& d, int list, int row) {
    SendMessage(d.item(list), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

bool stitchtypesGreyed(automation::ModalDialog& d, int id) { return !IsWindowEnabled(d.item(id)); }

// A client that counts its own destruction, so that a test sees it freed.
int gClientsFreed = 0;
struct CountedClient : GenericStitchClient {
    explicit CountedClient(int type) : GenericStitchClient(type) {}
    ~CountedClient() override { ++gClientsFreed; }
};

// A counted client of the type with the fill pattern at its first choice.
CountedClient* makeClient(int type) {
    auto* c = new CountedClient(type);
    PListData pattern(&gFillPatternType, &gFillPatternTypeData, 0);
    PList<PSetting*> own;
    own.add(&pattern);
    c->setSettingList(own);
    return c;
}

struct TestFactory : StitchClientFactory {
    int type;
    explicit TestFactory(int t) : type(t) {}
    StitchClientBase* createClient(const StitchClientPath&) override { return makeClient(type); }
};

int patternOf(const StitchClientBase* c) {
    const PSetting* s = c ? c->getSetting(gFillPatternType) : nullptr;
    return s ? s->getSelectedInd() : -1;
}

TEST(StitchTypeSelector, RowsFollowTheEntriesAndThePositionDecides) {
    apptest::StartedApp app;
    // (entries, row selected before the button, button) -> chosen flag, type
    struct Case {
        const char* what;
        Selector::Entries entries;
        int row;
        int button;
        int flag;
        StitchClientType type;
    };
    const Selector::Entries twins{{SCT_Run, PString("Run")}, {SCT_Steil, PString("Run")}, {SCT_Tatami, PString("A")}};
    const Case cases[] = {
        {"second of two equal names", twins, 1, IDOK, 1, SCT_Steil},
        {"first of two equal names", twins, 0, IDOK, 1, SCT_Run},
        {"not alphabetical, last row", twins, 2, IDOK, 1, SCT_Tatami},
        {"OK with no row keeps the type", twins, -1, IDOK, 0, SCT_Moss},
        {"Cancel after a row", twins, 1, IDCANCEL, 0, SCT_Moss},
        {"empty list", {}, -1, IDOK, 0, SCT_Moss},
    };
    for (const Case& c : cases) {
        int flag = 7;
        StitchClientType type = SCT_Moss;
        std::vector<std::string> shown;
        automation::expectDialog(Selector::kTemplate, [&](automation::ModalDialog& d) {
            shown = rows(d.item(Selector::kList));
            // A double click only selects: the dialog stays open.
            if (c.row >= 0) {
                stitchtypesPick(d, Selector::kList, c.row);
                SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(Selector::kList, LBN_DBLCLK),
                            reinterpret_cast<LPARAM>(d.item(Selector::kList)));
                EXPECT_FALSE(d.ended()) << c.what;
            }
            d.click(c.button);
        });
        Selector dialog(app.frame(), c.entries, flag, type);
        EXPECT_EQ(flag, 0) << c.what;
        dialog.execute();
        std::vector<std::string> expected;
        for (const auto& e : c.entries) expected.emplace_back(e.second.c_str());
        EXPECT_EQ(shown, expected) << c.what;
        EXPECT_EQ(flag, c.flag) << c.what;
        EXPECT_EQ(type, c.type) << c.what;
    }
}

struct ChooserFixture {
    apptest::StartedApp app;
    std::vector<std::unique_ptr<TestFactory>> factories;
    PListData registered{&gFillPatternType, &gFillPatternTypeData, 3};
    ChooserFixture() {
        // Registered in this order, with the cross-stitch and star types among them.
        const std::pair<StitchClientType, const char*> types[] = {
            {SCT_Run, "Run"},
            {SCT_CrossStitch, "Cross-stitch"},
            {SCT_Tatami, "Satin Path"},
            {SCT_Star, "Star"},
            {SCT_CrossStitchFill, "Cross-stitch Fill"},
            {SCT_ComplexFill, "Complex Fill"},
            {SCT_EnhancedStar, "Radial Fill"},
            {SCT_Steil, "Steil"},
        };
        for (const auto& [type, name] : types) {
            factories.push_back(std::make_unique<TestFactory>(type));
            PathSegGlobals::theSCTFactoryRegistry.registerFactory(type, factories.back().get());
            PathSegStitchClientTypes::registerClient(type, 0, PString(name), 1);
        }
        // Tatami's settings are those of tool type 4.
        PList<PSetting*> list;
        list.add(&registered);
        PathSegGlobals::theTTSettingListRegistry.registerSettingList(4, list);
    }
    // Runs the chooser; the script picks the row (-1 none) and presses.
    StitchClientBase* choose(int row, int button, std::vector<std::string>* shown = nullptr,
                             std::string* caption = nullptr) {
        automation::expectDialog(Selector::kTemplate, [&](automation::ModalDialog& d) {
            if (shown) *shown = rows(d.item(Selector::kList));
            if (caption) *caption = d.caption();
            if (row >= 0) stitchtypesPick(d, Selector::kList, row);
            d.click(button);
        });
        PathSeg segment;
        SimplePath path;
        path.addTriple(SimplePathVertexTriple(DPoint(0, 0)));
        path.addTriple(SimplePathVertexTriple(DPoint(100, 0)));
        segment.addSimplePath(&path);
        std::unique_ptr<StitchClientPath> clientPath = segment.getStitchClientPath();
        EXPECT_TRUE(clientPath);
        StitchClientBase* client = nullptr;
        PathSegStitchClientFactoryDialog chooser(app.frame());
        if (clientPath) chooser.chooseClient(*clientPath, client);
        return client;
    }
};

TEST(StitchTypeChooser, OffersTheRegisteredTypesButCrossStitchAndStars) {
    ChooserFixture f;
    std::vector<std::string> shown;
    std::string caption;
    std::unique_ptr<StitchClientBase> run(f.choose(-1, IDCANCEL, &shown, &caption));
    EXPECT_EQ(run, nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"Run", "Satin Path", "Complex Fill", "Steil"}));
    EXPECT_EQ(caption, "Choose Stitch Type");
}

TEST(StitchTypeChooser, MakesTheChosenTypeWithItsRegisteredSettings) {
    ChooserFixture f;
    // (row, button) -> type made (-1: none), its fill pattern
    struct Case {
        int row, button, type, pattern;
    };
    const Case cases[] = {
        {1, IDOK, SCT_Tatami, 3},  // tool type 4's registered value
        {3, IDOK, SCT_Steil, 0},   // no registered settings: the client's own
        {-1, IDOK, -1, -1},        // OK with no row
        {1, IDCANCEL, -1, -1},     // Cancel
    };
    for (const Case& c : cases) {
        std::unique_ptr<StitchClientBase> made(f.choose(c.row, c.button));
        EXPECT_EQ(made ? made->getClientType() : -1, c.type) << c.row;
        EXPECT_EQ(patternOf(made.get()), c.pattern) << c.row;
    }
    // A factory that cannot make its client makes nothing.
    struct Failing : StitchClientFactory {
        StitchClientBase* createClient(const StitchClientPath&) override { return nullptr; }
    } failing;
    PathSegGlobals::theSCTFactoryRegistry.registerFactory(SCT_Steil, &failing);
    EXPECT_EQ(std::unique_ptr<StitchClientBase>(f.choose(3, IDOK)), nullptr);
}

// An outline window with one satin path of the given clients, the real
// list dialog, chooser and list command behind the outline seams, and a
// settings sheet that sets the fill pattern of what it shows to the next
// value of 'sheetValues'.
struct ListFixture : ChooserFixture {
    UnifiedWindow* w = nullptr;
    PathSeg* segment = nullptr;
    std::vector<int> sheetValues;
    ListFixture(std::initializer_list<int> types) {
        // No question about hand-edited stitches in between.
        app.workstation.setPreserveStcEditsOnOutlineEdit(0);
        w = app.openWindow<UnifiedWindow>(PString("Design"));
        auto seg = std::make_unique<PathSeg>();
        for (double y : {0.0, 40.0}) {
            auto path = std::make_unique<SimplePath>();
            for (DPoint p : {DPoint(0, y), DPoint(200, y)}) path->addTriple(SimplePathVertexTriple(p));
            seg->addSimplePath(design().adoptSimplePath(std::move(path)));
        }
        for (int type : types)
            seg->addStitchClient(design().adoptStitchClient(std::unique_ptr<StitchClientBase>(makeClient(type))));
        segment = seg.get();
        design().addSegment(std::move(seg));
        auto* s = new PSelection;
        s->add(segment);
        w->setSelectionQuietly(s, 1);
        OutlineSeams& seams = outlineSeams();
        seams.showSegmentSettingsSheet = [this](PWindowObject*, const PList<PSetting*>&, PList<PSetting*>& out, double,
                                                int, int) {
            if (sheetValues.empty()) return 2;
            out.add(new PListData(&gFillPatternType, &gFillPatternTypeData, sheetValues.front()));
            sheetValues.erase(sheetValues.begin());
            return 0;
        };
        seams.makeSettingChangeCmd = [](DozWin* window, const PList<PSetting*>& values,
                                        const PList<PSetting*>& current) -> PCommand* {
            return new PSetCmd(window, *values[0], current);
        };
        seams.runStitchClientListDialog = [](PWindowObject* parent, DozWin* window, const StitchClientPath* path,
                                             int maxCount, StitchClientHandleList& list, StitchClientHandleSet& added,
                                             StitchClientHandleSet& deleted, PCommand*& result) {
            PathSegStitchClientFactoryDialog chooser(parent);
            return runStitchClientListDialog(parent, window, path, maxCount, &chooser, &list, &added, &deleted,
                                             &result);
        };
        seams.makeStitchClientListCmd = [](DozWin* window, PathSeg* target, const StitchClientHandleList& list,
                                           const StitchClientHandleSet& added,
                                           const StitchClientHandleSet& deleted) -> PCommand* {
            return new PathSegStitchClientListCmd(window, target, list, added, deleted);
        };
    }
    UnifiedDesign& design() { return *w->getUnifiedDesign(); }
    std::vector<int> types() const {
        std::vector<int> t;
        for (const auto& c : segment->getStitchClients()) t.push_back(c ? c->getClientType() : -1);
        return t;
    }
    struct Run {
        StitchClientHandleList list;
        StitchClientHandleSet added, deleted;
        PCommand* result = nullptr;
        int answer = -1;
    };
    // Runs the dialog on a working copy of the segment's list with the
    // maximum; the script works it; unended, the close box ends it.
    // 'choices' are the chooser's answers (offered rows) for its "Add".
    std::unique_ptr<Run> run(int maxCount,
                             const std::function<void(Run&, ListDialog&, automation::ModalDialog&)>& script,
                             std::initializer_list<int> choices = {}) {
        auto r = std::make_unique<Run>();
        r->list = segment->getStitchClients();
        Run* state = r.get();
        automation::expectDialog(ListDialog::kTemplate, [&](automation::ModalDialog& d) {
            auto* dialog = dynamic_cast<ListDialog*>(PWindowObject::getWinPtr(d.hwnd()));
            ASSERT_NE(dialog, nullptr);
            script(*state, *dialog, d);
            if (!d.ended()) SendMessage(d.hwnd(), WM_CLOSE, 0, 0);
        });
        for (int row : choices) willChoose(row);
        auto path = segment->getStitchClientPath();
        PathSegStitchClientFactoryDialog chooser(w);
        r->answer = runStitchClientListDialog(w, w, path.get(), maxCount, &chooser, &r->list, &r->added, &r->deleted,
                                              &r->result);
        return r;
    }
    // Queues the chooser's answer: the offered row, OK.
    void willChoose(int row) {
        automation::expectDialog(Selector::kTemplate, [row](automation::ModalDialog& d) {
            stitchtypesPick(d, Selector::kList, row);
            d.click(IDOK);
        });
    }
};

std::vector<int> typesOf(const StitchClientHandleList& list) {
    std::vector<int> t;
    for (const auto& c : list) t.push_back(c ? c->getClientType() : -1);
    return t;
}

TEST(StitchTypeList, GreysWhatCannotBeDone) {
    // (types, maximum) -> Move earlier/later and Delete greyed, Add greyed
    struct Case {
        std::initializer_list<int> types;
        int max;
        bool moves, add;
    };
    const Case cases[] = {
        {{SCT_Tatami}, 0x4000, true, false},
        {{SCT_Tatami, SCT_Run}, 0x4000, false, false},
        {{SCT_Tatami, SCT_Run}, 2, false, true},
    };
    for (const Case& c : cases) {
        ListFixture f(c.types);
        std::vector<std::string> shown;
        auto r = f.run(c.max, [&](ListFixture::Run&, ListDialog& dialog, automation::ModalDialog& d) {
            shown = rows(d.item(ListDialog::kList));
            EXPECT_EQ(stitchtypesGreyed(d, ListDialog::kEarlier), c.moves);
            EXPECT_EQ(stitchtypesGreyed(d, ListDialog::kLater), c.moves);
            EXPECT_EQ(stitchtypesGreyed(d, ListDialog::kDelete), c.moves);
            EXPECT_EQ(stitchtypesGreyed(d, ListDialog::kAdd), c.add);
            EXPECT_FALSE(stitchtypesGreyed(d, ListDialog::kProperties));
            EXPECT_EQ(dialog.selectedRow(), 0);
            // Refused anyway: a segment keeps one type; no room for more.
            if (c.moves) dialog.deleteClient();
            if (c.add) dialog.addClient();
        });
        EXPECT_EQ(typesOf(r->list), std::vector<int>(c.types));
        EXPECT_EQ(shown.size(), c.types.size());
        EXPECT_EQ(shown[0], "Satin Path");
    }
}

TEST(StitchTypeList, MovesAddsAndDeletesInTheWorkingList) {
    // A script of (button, row selected before it) -> the list after, the
    // row selected after.
    struct Step {
        int button, row;
        std::vector<int> after;
        int selected;
    };
    const std::vector<Step> steps = {
        {ListDialog::kEarlier, 0, {SCT_Tatami, SCT_Run, SCT_Steil}, 0},  // first row stays
        {ListDialog::kLater, 2, {SCT_Tatami, SCT_Run, SCT_Steil}, 2},    // last row stays
        {ListDialog::kLater, 0, {SCT_Run, SCT_Tatami, SCT_Steil}, 1},
        {ListDialog::kEarlier, 2, {SCT_Run, SCT_Steil, SCT_Tatami}, 1},
        {ListDialog::kAdd, 0, {SCT_Run, SCT_Steil, SCT_Tatami, SCT_ComplexFill}, 3},  // the new row selected
        {ListDialog::kDelete, 1, {SCT_Run, SCT_Tatami, SCT_ComplexFill}, 1},
    };
    ListFixture f({SCT_Tatami, SCT_Run, SCT_Steil});
    const StitchClientBase* steil = f.segment->getStitchClients()[2].get();
    auto r = f.run(0x4000,
                   [&](ListFixture::Run& run, ListDialog& dialog, automation::ModalDialog& d) {
                       for (const Step& s : steps) {
                           stitchtypesPick(d, ListDialog::kList, s.row);
                           d.click(s.button);
                           EXPECT_EQ(typesOf(run.list), s.after) << s.button << " " << s.row;
                           EXPECT_EQ(dialog.selectedRow(), s.selected) << s.button << " " << s.row;
                           EXPECT_EQ(rows(d.item(ListDialog::kList)).size(), s.after.size());
                       }
                   },
                   {2});  // "Complex Fill"
    EXPECT_EQ(r->answer, 0);
    EXPECT_EQ(r->added.size(), 1u);
    EXPECT_EQ(r->deleted,
              StitchClientHandleSet{PHashablePointer<StitchClientBase>(const_cast<StitchClientBase*>(steil))});
    // The close box keeps the list edits; the segment itself is untouched.
    EXPECT_EQ(typesOf(r->list), steps.back().after);
    EXPECT_EQ(f.types(), (std::vector<int>{SCT_Tatami, SCT_Run, SCT_Steil}));
    // The kept new client lives with the design, not with the dialog.
    EXPECT_EQ(r->list[2]->getClientType(), SCT_ComplexFill);
    delete r->result;
}

TEST(StitchTypeList, AClientAddedAndDeletedInOneRunIsFreed) {
    ListFixture f({SCT_Tatami});
    const int freedBefore = gClientsFreed;
    auto r = f.run(0x4000,
                   [&](ListFixture::Run& run, ListDialog&, automation::ModalDialog& d) {
                       d.click(ListDialog::kAdd);
                       EXPECT_EQ(run.added.size(), 1u);
                       stitchtypesPick(d, ListDialog::kList, 1);
                       d.click(ListDialog::kDelete);
                       d.click(IDOK);
                   },
                   {0});  // "Run"
    EXPECT_TRUE(r->added.empty());
    EXPECT_TRUE(r->deleted.empty());
    EXPECT_EQ(typesOf(r->list), std::vector<int>{SCT_Tatami});
    EXPECT_EQ(gClientsFreed, freedBefore + 1);
    delete r->result;
}

TEST(StitchTypeList, SettingsEditsComeBackOnDoneAndRollBackOtherwise) {
    // Two edits of one setting (0 -> 2 -> 4), then Done or the close box.
    for (const bool done : {true, false}) {
        ListFixture f({SCT_Tatami, SCT_Run});
        StitchClientBase* satin = f.segment->getStitchClients()[0].get();
        f.sheetValues = {2, 4};
        auto r = f.run(0x4000, [&](ListFixture::Run&, ListDialog&, automation::ModalDialog& d) {
            stitchtypesPick(d, ListDialog::kList, 0);
            d.click(ListDialog::kProperties);
            EXPECT_EQ(patternOf(satin), 2);  // shown at once
            d.click(ListDialog::kProperties);
            EXPECT_EQ(patternOf(satin), 4);
            if (done) d.click(IDOK);
        });
        // Either way the setting is back at its first value.
        EXPECT_EQ(patternOf(satin), 0) << done;
        if (!done) {
            EXPECT_EQ(r->result, nullptr);
            continue;
        }
        auto* composite = dynamic_cast<PMetaCmd*>(r->result);
        ASSERT_NE(composite, nullptr);
        EXPECT_EQ(composite->getCommandCount(), 2);
        composite->execute();
        EXPECT_EQ(patternOf(satin), 4);
        composite->undo();
        EXPECT_EQ(patternOf(satin), 0);
        delete composite;
    }
}

TEST(StitchTypeList, DoneWithNothingEditedHandsBackAnEmptyComposite) {
    ListFixture f({SCT_Tatami});
    auto r = f.run(0x4000, [&](ListFixture::Run&, ListDialog&, automation::ModalDialog& d) { d.click(IDOK); });
    auto* composite = dynamic_cast<PMetaCmd*>(r->result);
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(composite->getCommandCount(), 0);
    delete composite;
}

// The group menu's "Properties..." on the outline window.
void properties(UnifiedWindow& w) {
    PEvent e(&w, WM_COMMAND, 1007, 0);
    w.processCommandEvent(e);
}

TEST(StitchTypeList, PropertiesOnOnePathSegmentLogsOneStepThatUndoTakesBack) {
    ListFixture f({SCT_Tatami});
    f.segment->setFreshArtwork(1);
    f.sheetValues = {2};
    automation::expectDialog(ListDialog::kTemplate, [&](automation::ModalDialog& d) {
        stitchtypesPick(d, ListDialog::kList, 0);
        d.click(ListDialog::kProperties);
        d.click(ListDialog::kAdd);
        d.click(IDOK);
    });
    f.willChoose(0);  // "Run"
    StitchClientBase* satin = f.segment->getStitchClients()[0].get();
    PCommandLog* log = f.w->getCommandLog();
    const int before = log->length();
    properties(*f.w);
    EXPECT_TRUE(automation::unusedDialogScripts().empty());
    EXPECT_EQ(log->length(), before + 1);
    EXPECT_EQ(f.types(), (std::vector<int>{SCT_Tatami, SCT_Run}));
    EXPECT_EQ(patternOf(satin), 2);
    // Another segment selected meanwhile; undo selects this one alone.
    f.w->setSelectionQuietly(new PSelection, 1);
    log->undo();
    EXPECT_EQ(f.types(), std::vector<int>{SCT_Tatami});
    EXPECT_EQ(patternOf(satin), 0);
    EXPECT_TRUE(f.segment->isFreshArtwork());
    PSelection* selection = f.w->getSelection(0);
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->getNumSegments(), 1);
    EXPECT_EQ(selection->getSegments()[0], f.segment);
    log->execute();
    EXPECT_EQ(f.types(), (std::vector<int>{SCT_Tatami, SCT_Run}));
    EXPECT_EQ(patternOf(satin), 2);
}

TEST(StitchTypeList, PropertiesLeavesOtherSelectionsToTheSettingsSheet) {
    // A lone cross-stitch type, two segments, a view-only window: no list
    // dialog (strict modals would fail on one), nothing logged.
    enum Kind { kLoneCrossStitch, kTwoSegments, kViewOnly };
    for (const Kind kind : {kLoneCrossStitch, kTwoSegments, kViewOnly}) {
        ListFixture f({kind == kLoneCrossStitch ? SCT_CrossStitch : SCT_Tatami});
        if (kind == kViewOnly) f.w->setReadOnly(1);
        if (kind == kTwoSegments) {
            auto second = std::make_unique<PathSeg>();
            auto path = std::make_unique<SimplePath>();
            for (DPoint p : {DPoint(0, 100), DPoint(200, 100)}) path->addTriple(SimplePathVertexTriple(p));
            second->addSimplePath(f.design().adoptSimplePath(std::move(path)));
            PathSeg* two = second.get();
            f.design().addSegment(std::move(second));
            auto* s = new PSelection;
            s->add(f.segment);
            s->add(two);
            f.w->setSelectionQuietly(s, 1);
        }
        PCommandLog* log = f.w->getCommandLog();
        const int before = log->length();
        properties(*f.w);
        EXPECT_EQ(log->length(), before);
    }
}
}  // namespace
