// The group context menu as a right click shows it over a selection: which
// items are there and which are greyed.
#include "corvane/PCommand.h"
#include "corvane/PCommandLog.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "jorlane/StitchClient.h"
#include "kestrow/PMenu.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "win32/menu.h"
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class GroupmenuKindClient : public StitchClientBase {
public:
    explicit GroupmenuKindClient(int type, int filled = 0) : type_(type), filled_(filled) {}
    int getClientType() const override { return type_; }
    // An artwork outline tells its colours; filled ones a fill colour.
    int query(StitchClientQuery& q) const override {
        auto* colours = dynamic_cast<StitchClientQuery_GetColours*>(&q);
        if (!colours || type_ != 9) return 1;
        colours->result.present[0] = 1;
        colours->result.present[1] = filled_;
        colours->result.colour[1] = filled_ ? 0x00FF00u : 0u;
        return 0;
    }

private:
    int type_;
    int filled_;
};

// What the menu shows of an item: 'e' enabled, 'g' greyed, '-' absent.
using Shown = std::map<int, char>;

void collect(HMENU menu, Shown& out, std::vector<std::string>& popups, int depth) {
    for (int pos = 0; pos < GetMenuItemCount(menu); ++pos) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION);
        if (HMENU sub = GetSubMenu(menu, pos)) {
            char text[64] = {};
            GetMenuString(menu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
            if (depth == 1) popups.push_back(text);
            collect(sub, out, popups, depth + 1);
            continue;
        }
        if (state & MF_SEPARATOR) continue;
        out[static_cast<int>(GetMenuItemID(menu, pos))] = (state & (MF_GRAYED | MF_DISABLED)) ? 'g' : 'e';
    }
}

struct GroupMenuDesk {
    apptest::StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Group.tvx"));
    std::vector<std::unique_ptr<GroupmenuKindClient>> clients;

    // A path segment of one client of the type with that many sub-paths.
    // Moved right by dx; filled: an artwork outline with a fill colour.
    GenericSegment* path(int clientType, int subPaths = 1, double dx = 0, int filled = 0) {
        UnifiedDesign& d = *w->getUnifiedDesign();
        auto seg = std::make_unique<PathSeg>();
        for (int i = 0; i < subPaths; ++i)
            seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
                SimplePathVertexTriple(DPoint(100 * i + dx, 0)), SimplePathVertexTriple(DPoint(100 * i + 50 + dx, 40)),
                SimplePathVertexTriple(DPoint(100 * i + 90 + dx, 0))})));
        clients.push_back(std::make_unique<GroupmenuKindClient>(clientType, filled));
        seg->addStitchClient(clients.back().get());
        return add(std::move(seg));
    }
    GenericSegment* add(std::unique_ptr<GenericSegment> seg) {
        GenericSegment* s = seg.get();
        w->getDesign()->addSegment(std::move(seg));
        return s;
    }
    // The menu a right click on the selection of these segments shows.
    Shown menuFor(const std::vector<GenericSegment*>& selected, std::vector<std::string>* popups = nullptr) {
        auto* s = new PSelection();
        for (GenericSegment* g : selected) s->add(g);
        w->setSelection(s, 1);
        w->showGroupMenu(selected.empty() ? nullptr : selected[0]);
        Shown out;
        std::vector<std::string> names;
        if (w->getPopupMenu().isValid()) collect(w->getPopupMenu().getHMENU(), out, names, 0);
        if (popups) *popups = names;
        return out;
    }
};

constexpr int kArtwork = 9, kGroupmenuRun = 8, kSatinPath = 0, kGroupmenuSteil = 2;

// The items a table row looks at, in this order.
const int kWatched[] = {
    1021,   // Combine
    1022,   // Breakup
    32806,  // Reduce Nodes
    1023,   // Auto Breakup
    32772,  // Start/Stop
    32796,  // Connect Shapes
    1011,   // Cut
    1009,   // Paste (nothing copied yet)
    32776,  // Move...
    1002,   // Power Edit
    32771,  // Offset
    32797,  // Shape Artwork
    1048,   // Steil to Satin
    32810,  // Stitches to Artwork
    1058,   // Symbol
    1007,   // Properties
    1003,   // Rotate
    1004,   // Resize
    32775,  // Apply Envelope
    32800,  // Remove Fill Colour
    1013,   // Insert Before
    1044,   // Stitch to Outline
    32812,  // Outline to Stitch Segments
    32770,  // Align (greyed for fewer than two segments)
    1005,   // Reflect
};

std::string row(const Shown& shown) {
    std::string out;
    for (int id : kWatched) {
        auto it = shown.find(id);
        out += it == shown.end() ? '-' : it->second;
    }
    return out;
}

TEST(GroupMenu, ItemsAndTheirStatesFollowTheSelection) {
    struct Case {
        const char* what;
        std::vector<int> types;  // client type of a one-path segment; -1 a stitch segment, -2 a group,
                                 // 100 + type: that type with three sub-paths
        const char* shown;
    };
    // Combine, Breakup, Reduce, AutoBreak, Start/Stop, Connect, Cut, Paste,
    // Move, PowerEdit, Offset, ShapeArt, Steil>Satin, Stc>Art, Symbol, Props,
    // Rotate, Resize, Envelope, RemoveFill, InsertBefore, Stc>Outline,
    // Outline>StcSegs, Align, Reflect. Remove Fill Colour is greyed for shapes
    // that tell no fill colour.
    const Case cases[] = {
        {"a compound run", {100 + kGroupmenuRun}, "-ee--gegeee---eeeeegegege"},
        {"two runs", {kGroupmenuRun, kGroupmenuRun}, "ege-eeegeee---eeeeegegeee"},
        {"one satin path", {kSatinPath}, "-gee-gegeee---eeeeegegege"},
        {"two artwork outlines", {kArtwork, kArtwork}, "ege-eeegeeee--eeeeegegeee"},
        {"a run with artwork", {kGroupmenuRun, kArtwork}, "ege-eeegeee---eeeeegegeee"},
        {"a steil", {kGroupmenuSteil}, "-ge--gegeee-e-eeeeegegege"},
        {"a stitch segment", {-1}, "------egee---e-eee--eg-ge"},
        {"a group", {-2}, "------egee----eeee--eg-ge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupMenuDesk d;
        std::vector<GenericSegment*> selected;
        for (int t : c.types) {
            if (t == -1)
                selected.push_back(d.add(std::make_unique<PStitchSeg>()));
            else if (t == -2)
                selected.push_back(d.add(std::make_unique<PGroupSeg>()));
            else
                selected.push_back(d.path(t % 100, t >= 100 ? 3 : 1));
        }
        EXPECT_EQ(row(d.menuFor(selected)), c.shown);
    }
}

TEST(GroupMenu, TheConversionPopupTakesThePlaceholdersPlace) {
    GroupMenuDesk d;
    std::vector<std::string> popups;
    const Shown shown = d.menuFor({d.path(kGroupmenuRun, 3), d.path(kGroupmenuRun, 2)}, &popups);
    // The conversion placeholder never shows: the conversion pop-up stands
    // in its place. Empty pop-ups go.
    EXPECT_EQ(shown.count(32767), 0u);
    EXPECT_EQ(popups, (std::vector<std::string>{"Transform", "Shape", "Auto", "&Insert", "Save", "Convert Outline to",
                                                "Process"}));
}

TEST(GroupMenu, SatinAndTheColourItemsAreGreyedByWhatTheArtworkHolds) {
    struct Case {
        const char* what;
        double secondDx;  // the second outline moved right by
        int firstFilled, secondFilled;
        // Satin, Remove Overlapped Artwork, Remove Fill Colour: 'e', 'g' or '-'.
        const char* shown;
    };
    const Case cases[] = {
        {"two outlines that cross", 45, 1, 1, "gee"}, {"two outlines apart", 200, 1, 1, "eee"},
        {"one filled, one not", 200, 1, 0, "egg"},    {"the first without fill", 200, 0, 1, "egg"},
        {"neither filled", 200, 0, 0, "egg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupMenuDesk d;
        const Shown shown =
            d.menuFor({d.path(kArtwork, 1, 0, c.firstFilled), d.path(kArtwork, 1, c.secondDx, c.secondFilled)});
        std::string row;
        for (int id : {32799, 32802, 32800}) {
            auto it = shown.find(id);
            row += it == shown.end() ? '-' : it->second;
        }
        EXPECT_EQ(row, c.shown);
    }
    // One outline: Satin greyed.
    GroupMenuDesk d;
    EXPECT_EQ(d.menuFor({d.path(kArtwork, 1, 0, 1)}).at(32799), 'g');
}

TEST(GroupMenu, AGroupSelectedTakesTheShapePopupAwayWhole) {
    GroupMenuDesk d;
    std::vector<std::string> popups;
    d.menuFor({d.add(std::make_unique<PGroupSeg>())}, &popups);
    EXPECT_EQ(std::count(popups.begin(), popups.end(), "Shape"), 0) << "Combine to Connect Shapes all removed";
    EXPECT_EQ(std::count(popups.begin(), popups.end(), "Transform"), 1);
}

TEST(GroupMenu, TheInsertModeIsCheckedOnlyWhileInsertingInside) {
    GroupMenuDesk d;
    GenericSegment* first = d.path(kGroupmenuRun);
    d.path(kGroupmenuRun);
    // The insert index at the end of the design: neither is checked.
    d.w->setInsertMode(0);
    ASSERT_FALSE(d.w->isInsertingInside());
    d.menuFor({first});
    EXPECT_EQ(d.w->getPopupMenu().isChecked(1013), 0);
    EXPECT_EQ(d.w->getPopupMenu().isChecked(1070), 0);
    d.w->setInsertMode(1);
    ASSERT_TRUE(d.w->isInsertingInside());
    d.menuFor({first});
    EXPECT_EQ(d.w->getPopupMenu().isChecked(1013), 1);
    EXPECT_EQ(d.w->getPopupMenu().isChecked(1070), 0);
    d.w->setInsertMode(2);
    d.menuFor({first});
    EXPECT_EQ(d.w->getPopupMenu().isChecked(1013), 0);
    EXPECT_EQ(d.w->getPopupMenu().isChecked(1070), 1);
}

TEST(GroupMenu, TheEnvelopeMenuIsForPathsAndLetteringAndLetteringAppliesNoEnvelope) {
    struct Case {
        const char* what;
        std::vector<int> kinds;  // 0 a path, 1 lettering, 2 a stitch segment
        int prepared;
        const char* shown;  // Apply Envelope, Reset Handles
    };
    const Case cases[] = {
        {"nothing selected", {}, 0, "--"},
        {"a path", {0}, 1, "ee"},
        {"two paths", {0, 0}, 1, "ee"},
        {"a path and lettering", {0, 1}, 1, "-e"},
        {"a path and a stitch segment", {0, 2}, 0, "--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupMenuDesk d;
        auto* selection = new PSelection();
        for (int kind : c.kinds) {
            if (kind == 0)
                selection->add(d.path(kGroupmenuRun));
            else if (kind == 1)
                selection->add(d.add(std::make_unique<PGTextSeg>(
                    d.w->getDesign(), PString("A"),
                    SimplePath(std::vector<SimplePathVertexTriple>{SimplePathVertexTriple(DPoint(0, 0)),
                                                                   SimplePathVertexTriple(DPoint(100, 0))}),
                    0, 0)));
            else
                selection->add(d.add(std::make_unique<PStitchSeg>()));
        }
        d.w->setSelection(selection, 1);
        EXPECT_EQ(d.w->prepareEnvelopeMenu(), c.prepared);
        Shown out;
        std::vector<std::string> names;
        if (c.prepared && d.w->getPopupMenu().isValid()) collect(d.w->getPopupMenu().getHMENU(), out, names, 0);
        std::string shown;
        for (int id : {32775, 1024}) shown += out.count(id) ? out[id] : '-';
        EXPECT_EQ(shown, c.shown);
    }
}

// Steil Border goes round fills alone, each of one client; Offset is
// greyed by the first path segment whose outline gives its clients no path
// (the first segment that decides ends the scan).
TEST(GroupMenu, SteilBorderIsForLoneFillsAndOffsetGreysOnAnOutlineWithoutPaths) {
    constexpr int kFill = 1;
    struct Case {
        const char* what;
        std::vector<int> types;  // client type of a one-path segment; 100 + type: no path; -1 a stitch
                                 // segment; 200 + type: a second client of that type added
        const char* shown;       // Steil Border, Offset
    };
    const Case cases[] = {
        {"a fill", {kFill}, "ee"},
        {"two fills", {kFill, kFill}, "ee"},
        {"a run", {kGroupmenuRun}, "-e"},
        {"a fill and a run", {kFill, kGroupmenuRun}, "-e"},
        {"a fill with a second client", {200 + kFill}, "-e"},
        {"a run without a path", {100 + kGroupmenuRun}, "-g"},
        {"a run, then one without a path", {kGroupmenuRun, 100 + kGroupmenuRun}, "-g"},
        {"one without a path, then a stitch segment", {100 + kGroupmenuRun, -1}, "-g"},
        {"a stitch segment, then one without a path", {-1, 100 + kGroupmenuRun}, "--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupMenuDesk d;
        std::vector<GenericSegment*> selected;
        for (int t : c.types) {
            if (t == -1) {
                selected.push_back(d.add(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0)})));
                continue;
            }
            selected.push_back(d.path(t % 100, t >= 100 && t < 200 ? 0 : 1));
            if (t >= 200) {
                d.clients.push_back(std::make_unique<GroupmenuKindClient>(t % 100));
                static_cast<PathSeg*>(selected.back())->addStitchClient(d.clients.back().get());
            }
        }
        const Shown shown = d.menuFor(selected);
        std::string got;
        for (int id : {32769, 32771}) {
            auto it = shown.find(id);
            got += it == shown.end() ? '-' : it->second;
        }
        EXPECT_EQ(got, c.shown);
    }
}

TEST(GroupMenu, WithoutASelectionNothingIsPrepared) {
    GroupMenuDesk d;
    d.w->setSelection(nullptr, 1);
    d.w->showGroupMenu(nullptr);
    EXPECT_FALSE(d.w->getPopupMenu().isValid());
    EXPECT_EQ(d.w->trackPopupMenu(GPoint(10, 10)), 0);
}

// A command that says when it runs.
class ProbeCmd : public PCommand {
public:
    ProbeCmd(PWindowObject* window, std::vector<std::string>& log, std::string name)
        : PCommand(window), log_(log), name_(std::move(name)) {}
    int execute() override {
        log_.push_back(name_ + " runs");
        return 1;
    }
    int undo() override { return 1; }
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    int getStcEditWarningType() override { return 0; }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(GroupMenu, ItsCommandsReachWhatTheProgramMakesOfThem) {
    GroupMenuDesk d;
    GenericSegment* run = d.path(kGroupmenuRun);
    std::vector<std::string> log;
    outlineSeams().makeClipboardCmd = [&](DozWin* w, int id) -> PCommand* {
        return new ProbeCmd(w, log, "clipboard " + std::to_string(id));
    };
    outlineSeams().makeDeleteGroupCmd = [&](DozWin* w, PSelection* s) -> PCommand* {
        return new ProbeCmd(w, log, "delete " + std::to_string(s ? s->getNumSegments() : -1));
    };
    outlineSeams().runAutoCommand = [&](DozWin*, int id) {
        log.push_back("auto " + std::to_string(id));
        return 1;
    };
    auto command = [&](int id) {
        PEvent e(d.w, WM_COMMAND, static_cast<WPARAM>(id), 0);
        return d.w->processCommandEvent(e);
    };
    // Without a selection Delete has nothing to take.
    EXPECT_EQ(command(1006), 1);
    d.w->setSelection(new PSelection(run), 1);
    for (int id : {1011, 1010, 1009, 1006, 1023, 32772, 32796}) command(id);
    EXPECT_EQ(log, (std::vector<std::string>{"clipboard 1011 runs", "clipboard 1010 runs", "clipboard 1009 runs",
                                             "delete 1 runs", "auto 1023", "auto 32772", "auto 32796"}));
    outlineSeams().makeClipboardCmd = nullptr;
    outlineSeams().makeDeleteGroupCmd = nullptr;
    outlineSeams().runAutoCommand = nullptr;
    // Unset, nothing runs.
    log.clear();
    for (int id : {1011, 1006, 1023}) command(id);
    EXPECT_TRUE(log.empty());
}

TEST(GroupMenu, TheCommandsMadeOverTheSelectionAnswerAsTheirRowsSay) {
    struct Case {
        int id;
        bool selected;
        int answer;
        const char* logged;  // what the seams were asked for; "" nothing
    };
    // Remove Fill Colour and Steil to Satin answer 0 though they log;
    // Sequin to Artwork and the fixed conversions take whatever is
    // selected when they run, and need no selection here.
    const Case cases[] = {
        {32800, true, 0, "select 32800 of 1 runs"},
        {32800, false, 0, ""},
        {1048, true, 0, "select 1048 of 1 runs"},
        {1065, true, 1, "select 1065 of 1 runs"},
        {1065, false, 1, ""},
        {1044, true, 1, "select 1044 of 1 runs"},
        {1024, true, 1, "select 1024 of 1 runs"},
        {1024, false, 1, ""},
        {32813, true, 1, "select 32813 of 1 runs"},
        {32813, false, 1, "select 32813 of 0 runs"},
        {32810, true, 1, "convert a70c runs"},
        {32811, false, 1, "convert a72b runs"},
        {32819, true, 1, "convert a72c runs"},
        {32820, true, 1, "convert a72e runs"},
        {32814, true, 1, "convert 8908 runs"},
        // A path's first conversion option is the outline (31).
        {32812, true, 1, "convert 9f26 runs"},
        {32812, false, 0, ""},
        {1003, false, 0, ""},
        {1004, false, 0, ""},
        {32775, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        GroupMenuDesk d;
        GenericSegment* run = d.path(kGroupmenuRun);
        std::vector<std::string> log;
        outlineSeams().makeSelectionCmd = [&](DozWin* w, int id, PSelection* s) -> PCommand* {
            return new ProbeCmd(w, log,
                                "select " + std::to_string(id) + " of " + std::to_string(s ? s->getNumSegments() : 0));
        };
        outlineSeams().makeConvertCmd = [&](UnifiedWindow* w, uint16_t code) -> PCommand* {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%x", code);
            return new ProbeCmd(w, log, std::string("convert ") + hex);
        };
        d.w->setSelection(c.selected ? new PSelection(run) : nullptr, 1);
        PEvent e(d.w, WM_COMMAND, static_cast<WPARAM>(c.id), 0);
        EXPECT_EQ(d.w->processCommandEvent(e), c.answer);
        EXPECT_EQ(log, *c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
        EXPECT_EQ(d.w->getCommandLog()->moreUndos() != 0, *c.logged != 0);
        outlineSeams().makeSelectionCmd = nullptr;
        outlineSeams().makeConvertCmd = nullptr;
    }
}

TEST(GroupMenu, InsertBeforeAndAfterSetTheModeOrSwitchItOffWhileInsertingInside) {
    GroupMenuDesk d;
    GenericSegment* first = d.path(kGroupmenuRun);
    d.path(kGroupmenuRun);
    d.w->setSelection(new PSelection(first), 1);
    auto command = [&](int id) {
        PEvent e(d.w, WM_COMMAND, static_cast<WPARAM>(id), 0);
        return d.w->processCommandEvent(e);
    };
    d.w->setInsertMode(0);
    EXPECT_EQ(command(1070), 1);
    EXPECT_EQ(d.w->getInsertMode(), 2);
    ASSERT_TRUE(d.w->isInsertingInside());
    // Before, chosen while inserting inside, switches insert mode off.
    EXPECT_EQ(command(1013), 1);
    EXPECT_EQ(d.w->getInsertMode(), 0);
    EXPECT_EQ(command(1013), 1);
    EXPECT_EQ(d.w->getInsertMode(), 1);
}

}  // namespace
