// The conversion menu of the selection: the group menu's "Convert ... to"
// pop-up and the ribbon's menu, the targets the whole selection reaches,
// the design's presets as sub-menus, and what choosing an item converts.
#include "corvane/PCommand.h"
#include "corvane/PCommandLog.h"
#include "corvane/PMetaCmd.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/SegConvert.h"
#include "kestrow/PMenu.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "win32/menu.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Reports a chosen client type, so that a test can make a path of any kind without building its
// real stitching.
class TypedClient : public StitchClientBase {
public:
    explicit TypedClient(int type) : type_(type) {}
    int getClientType() const override { return type_; }

private:
    int type_;
};

constexpr int kConversionmenuRun = 8, kConversionmenuSteil = 2, kComplexFill = 1;
// Presets are filed under tool types, not client types. The numbers agree for steil and complex
// fill, but they are passed to different calls.
constexpr int kSteilToolType = 2, kComplexFillToolType = 1;

// A window and the helpers to fill it. Conversions chosen from a menu become Probes that write a
// line to the log, so a test reads which code and preset were used without a real conversion. The
// app comes before the window because opening the window goes through it.
struct ConvertDesk {
    apptest::StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Convert.tvx"));
    std::vector<std::unique_ptr<TypedClient>> clients;
    std::vector<std::string> log;

    ConvertDesk() {
        // The line holds the code in hex and the preset's name in quotes. Without a preset the
        // name is empty, so Steil alone reads "9f0e with ''".
        outlineSeams().makePresetConvertCmd = [this](UnifiedWindow* win, uint16_t code,
                                                     PHandle<PFEffect> preset) -> PCommand* {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%x", code);
            return new Probe(win, log, std::string(hex) + " with '" + preset->getName().str() + "'");
        };
    }
    ~ConvertDesk() {
        // The seam captures this desk and the effects sit in a store shared by all desks; both are
        // cleared so that the next test starts without them.
        outlineSeams().makePresetConvertCmd = nullptr;
        PFEffect::clearEffects();
    }

    // Builds a three-vertex path whose kind comes from its client. The design adopts the simple
    // path; the client stays in the desk's list because the segment is handed a bare pointer.
    GenericSegment* path(int clientType) {
        UnifiedDesign& d = *w->getUnifiedDesign();
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
            SimplePathVertexTriple(DPoint(0, 0)), SimplePathVertexTriple(DPoint(50, 40)),
            SimplePathVertexTriple(DPoint(90, 0))})));
        clients.push_back(std::make_unique<TypedClient>(clientType));
        seg->addStitchClient(clients.back().get());
        return add(std::move(seg));
    }
    GenericSegment* text() {
        return add(std::make_unique<PGTextSeg>(
            w->getDesign(), PString("A"),
            SimplePath(std::vector<SimplePathVertexTriple>{SimplePathVertexTriple(DPoint(0, 0)),
                                                           SimplePathVertexTriple(DPoint(100, 0))}),
            0, 0));
    }
    GenericSegment* add(std::unique_ptr<GenericSegment> seg) {
        // The pointer is taken before the move, since seg is empty afterwards. It serves for
        // selecting while the design holds the segment.
        GenericSegment* s = seg.get();
        w->getDesign()->addSegment(std::move(seg));
        return s;
    }
    void select(const std::vector<GenericSegment*>& segments) {
        auto* s = new PSelection();
        for (GenericSegment* g : segments) s->add(g);
        w->setSelection(s, 1);
    }
    // A preset of the design for the tool types.
    void assignPreset(const char* name, std::vector<int> toolTypes) {
        PFEffect preset;
        preset.setName(name);
        PList<int> types;
        for (int t : toolTypes) types.add(t);
        preset.setStitchTypes(types);
        PFEffect::storeEffect(preset);
        PList<PString> names = w->getUnifiedDesign()->getAssignedEffects();
        names.add(PString(name));
        w->getUnifiedDesign()->setAssignedEffects(names);
    }
    // Sends the id the way a menu choice arrives, as WM_COMMAND. The result is 1 when the window
    // took the command and 0 when the id means nothing to it.
    int choose(int id) {
        PEvent e(w, WM_COMMAND, static_cast<WPARAM>(id), 0);
        return w->processCommandEvent(e);
    }

    // A command that just logs its text when executed. It agrees to being logged and undone, so
    // the window's command log can treat it like a real conversion.
    class Probe : public PCommand {
    public:
        Probe(PWindowObject* window, std::vector<std::string>& log, std::string what)
            : PCommand(window), log_(log), what_(std::move(what)) {}
        int execute() override {
            log_.push_back(what_);
            return 1;
        }
        int undo() override { return 1; }
        int canUndo() override { return 1; }
        int canPreserveStcEdits() override { return 1; }
        int canLog() override { return 1; }
        int getStcEditWarningType() override { return 0; }

    private:
        std::vector<std::string>& log_;
        std::string what_;
    };
};

// A menu's rows: "text=id" for an item, "text>[...]" for a pop-up, "-" for
// a separator.
std::string conversionmenuRows(HMENU menu) {
    std::string out;
    for (int pos = 0; pos < GetMenuItemCount(menu); ++pos) {
        if (!out.empty()) out += ", ";
        char text[80] = {};
        GetMenuString(menu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
        // Asked before the separator flag: for a pop-up GetMenuState returns the number of its
        // items in the high byte, so one of eight items would look like MF_SEPARATOR (0x800).
        if (HMENU sub = GetSubMenu(menu, pos)) {
            out += std::string(text) + ">[" + conversionmenuRows(sub) + "]";
            continue;
        }
        if (GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION) & MF_SEPARATOR) {
            out += "-";
            continue;
        }
        char id[16];
        // Ids are printed in hex, to be compared with the conversion codes as the tests write
        // them.
        std::snprintf(id, sizeof id, "%x", GetMenuItemID(menu, pos));
        out += std::string(text) + "=" + id;
    }
    return out;
}

TEST(ConversionMenu, OffersTheTargetsEverySelectedSegmentReachesSortedByName) {
    struct Case {
        const char* what;
        std::vector<int> kinds;  // client type of a path; -1 a stitch segment, -2 lettering
        int answer;
        const char* title;
        const char* shown;
    };
    // Rows list what all the segments share. A run offers Steil, but adding a steil removes it,
    // and adding a fill removes Complex Fill too. The same target keeps its low byte under another
    // source: Artwork is 9f0c for outlines and a70c for stitches.
    const Case cases[] = {
        {"a run",
         {kConversionmenuRun},
         1,
         "Outline",
         "Artwork=9f0c, Complex Fill=9f12, Laser Cut=9f22, Laser Fill=9f21, Satin Path=9f11, Sequin=9f16, "
         "Sequin Fill=9f20, Steil=9f0e, Stitch Segments=9f26"},
        // The run goes to a steil, the steil to a run: neither is common.
        {"a run and a steil",
         {kConversionmenuRun, kConversionmenuSteil},
         1,
         "Outline",
         "Artwork=9f0c, Complex Fill=9f12, Laser Cut=9f22, Laser Fill=9f21, Satin Path=9f11, Sequin=9f16, "
         "Sequin Fill=9f20, Stitch Segments=9f26"},
        {"a run, a steil and a fill",
         {kConversionmenuRun, kConversionmenuSteil, kComplexFill},
         1,
         "Outline",
         "Artwork=9f0c, Laser Cut=9f22, Laser Fill=9f21, Satin Path=9f11, Sequin=9f16, Sequin Fill=9f20, "
         "Stitch Segments=9f26"},
        {"a stitch segment",
         {-1},
         1,
         "Stitches",
         "Artwork=a70c, Artwork (split)=a72b, Laser Cut (split)=a72c, "
         "Sequin (split)=a72e"},
        // The list's head is the last segment's own kind.
        {"a run and a stitch segment", {kConversionmenuRun, -1}, 1, "Stitches", "Artwork=a70c"},
        {"lettering and a run", {-2, kConversionmenuRun}, 1, "Outline", "Stitch Segments=9f26"},
        {"lettering", {-2}, 1, "Lettering", "Stitch Segments=8926, Text to Segments=8908"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A desk for each case, so that segments of an earlier row cannot remain in the design or
        // the selection.
        ConvertDesk d;
        std::vector<GenericSegment*> selected;
        for (int k : c.kinds)
            selected.push_back(k == -1 ? d.add(std::make_unique<PStitchSeg>()) : k == -2 ? d.text() : d.path(k));
        d.select(selected);
        PMenu menu;
        PString title;
        EXPECT_EQ(d.w->buildConversionMenu(menu, title, 0), c.answer);
        EXPECT_EQ(title.str(), c.title);
        EXPECT_EQ(conversionmenuRows(menu.getHMENU()), c.shown);
    }
}

TEST(ConversionMenu, NothingInCommonOrNothingSelectedGivesNoMenuAndTheGroupMenuNoPopup) {
    ConvertDesk d;
    GenericSegment* text = d.text();
    GenericSegment* stitches = d.add(std::make_unique<PStitchSeg>());
    PMenu menu;
    PString title;
    // Goes first, so that the empty answer does not depend on a menu built before it.
    d.w->setSelection(nullptr, 1);
    EXPECT_EQ(d.w->buildConversionMenu(menu, title, 0), 0);
    // Lettering reaches stitch segments and its own segments, stitches
    // artwork: nothing in common.
    d.select({text, stitches});
    EXPECT_EQ(d.w->buildConversionMenu(menu, title, 0), 0);
    // A return of 0 also has to leave the caller's menu without items.
    EXPECT_EQ(menu.getMenuItemCount(), 0);
    // The same selection seen through the group menu: with no common target the pop-up must be
    // left out, not shown empty.
    d.w->showGroupMenu(text);
    HMENU group = GetSubMenu(d.w->getPopupMenu().getHMENU(), 0);
    for (int pos = 0; pos < GetMenuItemCount(group); ++pos) {
        char name[80] = {};
        GetMenuString(group, static_cast<UINT>(pos), name, sizeof name, MF_BYPOSITION);
        // rfind with position 0 tests the beginning of the text alone, so this covers each
        // "Convert ... to" title.
        EXPECT_NE(std::string(name).rfind("Convert", 0), 0u) << name;
        EXPECT_NE(GetMenuItemID(group, pos), 32767u) << "the placeholder goes";
    }
}

TEST(ConversionMenu, TheGroupMenuShowsItWhereThePlaceholderStoodAndItsItemsConvert) {
    ConvertDesk d;
    GenericSegment* run = d.path(kConversionmenuRun);
    d.select({run});
    d.w->showGroupMenu(run);
    HMENU group = GetSubMenu(d.w->getPopupMenu().getHMENU(), 0);
    ASSERT_NE(group, nullptr);
    // After Save (and its separator), before Process; every item enabled.
    std::vector<std::string> popups;
    HMENU conversions = nullptr;
    for (int pos = 0; pos < GetMenuItemCount(group); ++pos) {
        char name[80] = {};
        GetMenuString(group, static_cast<UINT>(pos), name, sizeof name, MF_BYPOSITION);
        if (HMENU sub = GetSubMenu(group, pos)) {
            popups.push_back(name);
            // The title names the kind of the selection, so a run is looked for under "Convert
            // Outline to".
            if (std::string(name) == "Convert Outline to") conversions = sub;
        }
    }
    // Comparing the whole list in order fixes the place as well: a pop-up put at the end would
    // fail although its items work.
    EXPECT_EQ(popups, (std::vector<std::string>{"Transform", "Shape", "Auto", "&Insert", "Save", "Convert Outline to",
                                                "Process"}));
    ASSERT_NE(conversions, nullptr);
    // The nine targets a single run has in the table of the first test; the loop below relies on
    // the count.
    ASSERT_EQ(GetMenuItemCount(conversions), 9);
    for (int pos = 0; pos < GetMenuItemCount(conversions); ++pos)
        EXPECT_EQ(GetMenuState(conversions, static_cast<UINT>(pos), MF_BYPOSITION) & MF_GRAYED, 0u) << pos;

    // Choosing Steil converts the run to a steil, logged and undoable.
    const uint16_t toSteil = conversionCode(kConvOutline, 14);
    EXPECT_EQ(d.choose(toSteil), 1);
    EXPECT_EQ(d.log, std::vector<std::string>{"9f0e with ''"});
    // Taking the command is not enough: it must also have entered the command log, or the user
    // could not undo the conversion.
    EXPECT_TRUE(d.w->getCommandLog()->moreUndos());
}

TEST(ConversionMenu, TargetsWithPresetsBecomeSubMenusAndTheirItemsConvertWithThem) {
    ConvertDesk d;
    d.assignPreset("Bold steil", {kSteilToolType});
    d.assignPreset("Dense fill", {kComplexFillToolType});
    // Filed under both tool types, so it has to show up in both sub-menus, with an id of its own
    // in each.
    d.assignPreset("Any", {kSteilToolType, kComplexFillToolType});
    d.select({d.path(kConversionmenuRun)});
    PMenu menu;
    PString title;
    ASSERT_EQ(d.w->buildConversionMenu(menu, title, 0), 1);
    // Preset items are numbered one by one as they are added, below every
    // conversion code.
    EXPECT_EQ(conversionmenuRows(menu.getHMENU()),
              "Artwork=9f0c, Complex Fill>[Dense fill=6c00, Any=6c01, No Preset=6c02, Add a New Preset...=6c03], "
              "Laser Cut=9f22, Laser Fill=9f21, Satin Path=9f11, Sequin=9f16, Sequin Fill=9f20, "
              "Steil>[Bold steil=6c04, Any=6c05, No Preset=6c06, Add a New Preset...=6c07], Stitch Segments=9f26");

    struct Choice {
        int id;
        int answer;
        std::vector<std::string> logged;
    };
    // Complex Fill uses up 6c00 to 6c03 with two presets and two closing items, so Steil begins at
    // 6c04 and its second preset is 6c05. The last number given out is 6c07, which makes 6c08 the
    // first that belongs to nobody.
    const Choice choices[] = {
        {0x6C05, 1, {"9f0e with 'Any'"}},  // the second preset of Steil
        {0x6C04, 1, {"9f0e with 'Bold steil'"}},
        {0x6C06, 1, {"9f0e with ''"}},  // No Preset
        {0x6C01, 1, {"9f12 with 'Any'"}},
        {0x6C07, 1, {}},                // the new preset is asked for, nothing converts
        {0x9F0E, 1, {"9f0e with ''"}},  // the target itself, by its code
        {0x6C08, 0, {}},                // never an item
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.id);
        // Emptied before each choice, so that a choice converting nothing shows as an empty log.
        d.log.clear();
        EXPECT_EQ(d.choose(c.id), c.answer);
        EXPECT_EQ(d.log, c.logged);
    }
    // Another menu built (for lettering, without presets) forgets them.
    d.select({d.text()});
    ASSERT_EQ(d.w->buildConversionMenu(menu, title, 0), 1);
    d.log.clear();
    // The id was valid a moment ago. Had the old table been kept, lettering would now be converted
    // with a steil preset.
    EXPECT_EQ(d.choose(0x6C05), 0);
    EXPECT_TRUE(d.log.empty());
}

// Every command id of a menu, at every level.
void conversionmenuIds(HMENU menu, std::set<int>& out) {
    for (int pos = 0; pos < GetMenuItemCount(menu); ++pos) {
        // Pop-ups are entered and not recorded, since they have no command id. Asking for the
        // sub-menu first also keeps its item count from being read as the separator flag.
        if (HMENU sub = GetSubMenu(menu, pos))
            conversionmenuIds(sub, out);
        else if (!(GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION) & MF_SEPARATOR))
            out.insert(static_cast<int>(GetMenuItemID(menu, pos)));
    }
}

// The pop-up of the menu with that text.
HMENU conversionmenuPopup(HMENU menu, const std::string& text) {
    for (int pos = 0; pos < GetMenuItemCount(menu); ++pos) {
        char name[80] = {};
        GetMenuString(menu, static_cast<UINT>(pos), name, sizeof name, MF_BYPOSITION);
        // A plain item of that text gives null just like a missing one, because GetSubMenu finds
        // no pop-up there. The full-menu test uses this to see that Steil has become a plain item.
        if (text == name) return GetSubMenu(menu, pos);
    }
    return nullptr;
}

TEST(ConversionMenu, ThreeHundredPresetsTakeIdsOfTheirOwnAndEachConvertsWithItsPreset) {
    ConvertDesk d;
    // More than one byte can number, so ids built from an 8-bit index would repeat.
    constexpr int kPresets = 300;
    auto name = [](int k) {
        char text[16];
        // Three digits keep the names equally long and distinct, so a wrong preset shows up in the
        // log by its number.
        std::snprintf(text, sizeof text, "Steil %03d", k);
        return std::string(text);
    };
    for (int k = 0; k < kPresets; ++k) d.assignPreset(name(k).c_str(), {kSteilToolType});
    d.select({d.path(kConversionmenuRun)});
    PMenu menu;
    PString title;
    ASSERT_EQ(d.w->buildConversionMenu(menu, title, 0), 1);
    HMENU steil = conversionmenuPopup(menu.getHMENU(), "Steil");
    ASSERT_NE(steil, nullptr);
    // The two extra rows are No Preset and Add a New Preset..., in that order.
    ASSERT_EQ(GetMenuItemCount(steil), kPresets + 2);

    // Ids a choice of the group menu or a conversion code also takes.
    std::set<int> taken;
    PMenu group;
    ASSERT_TRUE(group.loadMenu(nullptr, "GROUPMENU"));
    conversionmenuIds(group.getHMENU(), taken);
    std::set<int> seen;
    for (int pos = 0; pos < kPresets + 2; ++pos) {
        const int id = static_cast<int>(GetMenuItemID(steil, pos));
        SCOPED_TRACE(id);
        // insert reports false for an id already seen, which would mean two rows that cannot be
        // told apart.
        EXPECT_TRUE(seen.insert(id).second) << "one id per item";
        EXPECT_EQ(taken.count(id), 0u) << "a group menu command";
        const auto code = static_cast<uint16_t>(id);
        // A conversion code has bit 15 set, and both its source and its target are known to the
        // table.
        const bool conversion = (id & 0x8000) && gSegConvert.getOption(conversionSourceId(code)).isValid() &&
                                gSegConvert.getOption(conversionTargetId(code)).isValid();
        EXPECT_FALSE(conversion) << "a conversion code";
        EXPECT_EQ(id & 0x8000, 0) << "every id with bit 15 may be a conversion code";
    }
    for (int pos = 0; pos < kPresets; ++pos) {
        SCOPED_TRACE(pos);
        d.log.clear();
        // The id is read back from the menu instead of computed, so this follows the way of a real
        // click from row to preset.
        EXPECT_EQ(d.choose(static_cast<int>(GetMenuItemID(steil, pos))), 1);
        EXPECT_EQ(d.log, std::vector<std::string>{"9f0e with '" + name(pos) + "'"});
    }
    d.log.clear();
    // Position 300 is the first row after the presets.
    EXPECT_EQ(d.choose(static_cast<int>(GetMenuItemID(steil, kPresets))), 1);
    EXPECT_EQ(d.log, std::vector<std::string>{"9f0e with ''"}) << "No Preset";
}

TEST(ConversionMenu, AFullMenuOffersNoMorePresetsButKeepsEachSubMenusLastItems) {
    ConvertDesk d;
    // More presets than preset ids: both sub-menus cannot take them all.
    constexpr int kPresets = 1100;
    for (int k = 0; k < kPresets; ++k)
        d.assignPreset(("P" + std::to_string(k)).c_str(), {kSteilToolType, kComplexFillToolType});
    d.select({d.path(kConversionmenuRun)});
    PMenu menu;
    PString title;
    ASSERT_EQ(d.w->buildConversionMenu(menu, title, 0), 1);
    std::set<int> ids;
    conversionmenuIds(menu.getHMENU(), ids);
    HMENU fill = conversionmenuPopup(menu.getHMENU(), "Complex Fill");
    ASSERT_NE(fill, nullptr);
    const int count = GetMenuItemCount(fill);
    ASSERT_GT(count, 2);
    // Fewer rows than presets plus two shows that the list was cut; more than two shows that some
    // presets still got in.
    ASSERT_LT(count, kPresets + 2);
    char text[80] = {};
    // Counted from the end, because the number of presets that fit is not fixed by this test.
    GetMenuString(fill, static_cast<UINT>(count - 2), text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "No Preset");
    // No Preset of a cut-short sub-menu converts without a preset, Add a
    // New Preset... converts nothing.
    d.log.clear();
    EXPECT_EQ(d.choose(static_cast<int>(GetMenuItemID(fill, count - 2))), 1);
    EXPECT_EQ(d.log, std::vector<std::string>{"9f12 with ''"});
    d.log.clear();
    EXPECT_EQ(d.choose(static_cast<int>(GetMenuItemID(fill, count - 1))), 1);
    EXPECT_TRUE(d.log.empty());
    // Steil, after the full block, is a plain item converting by its code.
    EXPECT_EQ(conversionmenuPopup(menu.getHMENU(), "Steil"), nullptr);
    EXPECT_EQ(ids.count(0x9F0E), 1u);
    for (int id : ids) {
        // Ids without bit 15 are the numbered ones and must stay inside the block; those with it
        // are conversion codes.
        if (!(id & 0x8000)) {
            EXPECT_TRUE(id >= 0x6C00 && id <= 0x6FFF) << id;
        }
    }
}

TEST(ConversionMenu, AnotherOperationsCompositeTakesTheConversionUnrun) {
    ConvertDesk d;
    d.select({d.path(kConversionmenuRun)});
    PMetaCmd composite(d.w);
    // With a composite passed in, the conversion is added to it and left for the caller to run.
    // Both the desk's log and the window's command log stay empty until then.
    EXPECT_EQ(d.w->runEffectCommand(0x9F11, 0, &composite), 1);
    EXPECT_TRUE(d.log.empty()) << "not run";
    EXPECT_FALSE(d.w->getCommandLog()->moreUndos()) << "not logged";
    // Running the composite runs the stored conversion, which shows that the command was kept and
    // not dropped.
    composite.execute();
    EXPECT_EQ(d.log, std::vector<std::string>{"9f11 with ''"});
    // Ids that name no conversion of the table are not this menu's.
    for (int id : {0x8000, 0x9F01, 0xE103, 32810, 32767}) EXPECT_FALSE(DozWin::isConversionCommand(id)) << id;
    // The same refusal when the command is run directly: 0 tells the caller that the id was not
    // handled.
    EXPECT_EQ(d.w->runEffectCommand(0x9F01, 1, nullptr), 0);
}

TEST(ConversionMenu, TheRibbonsMenuAddsTheProcessItemsWithoutTheOutlineProcessor) {
    ConvertDesk d;
    GenericSegment* stitches = d.add(std::make_unique<PStitchSeg>());
    d.select({stitches});
    PMenu menu;
    PString title;
    // The last argument asks for the ribbon's form, which puts the process items after a separator
    // behind the conversions.
    ASSERT_EQ(d.w->buildConversionMenu(menu, title, 1), 1);
    const std::string shown = conversionmenuRows(menu.getHMENU());
    // Tests the start of the text only, so process items further on may change without breaking
    // it.
    EXPECT_EQ(shown.rfind("Artwork=a70c, Artwork (split)=a72b, Laser Cut (split)=a72c, Sequin (split)=a72e, -, "
                          "Stitches to Artwork=802a, ",
                          0),
              0u)
        << shown;
    EXPECT_EQ(shown.find("Outline Processor"), std::string::npos) << shown;
    // The id is in hex here too, as conversionmenuRows prints it.
    EXPECT_NE(shown.find("Stitch to &Outline=414"), std::string::npos) << shown;
}

TEST(ConversionMenu, SortingKeepsTheFirstAndOrdersTheRestByNameStably) {
    PList<PConversionOption*> list;
    const char* names[] = {"Satin", "Run", "Fill", "Applique", "Fill"};
    // Numbering the options in list order makes the two called Fill distinguishable after sorting.
    uint16_t id = 1;
    for (const char* n : names) list.add(new PConversionOption(id++, n, -1, 0));
    sortConversionOptions(list);
    std::string out;
    for (PConversionOption* o : list) out += o->getName().str() + std::to_string(o->getId()) + " ";
    // Satin stays first although it is last by name. Fill3 before Fill5 shows that equal names
    // keep their order.
    EXPECT_EQ(out, "Satin1 Applique4 Fill3 Fill5 Run2 ");
    // The list holds bare pointers made with new above, so the test deletes them itself.
    for (PConversionOption* o : list) delete o;
}

}  // namespace
