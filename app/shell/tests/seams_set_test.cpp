// Every seam through which a lower layer reaches a higher one is set once
// the program has started: nothing the menus, tools or dialogs ask of a
// subsystem built above them silently does nothing. The settings sheet's
// refresh is set only while a sheet is open.
#include "designwin/PSite.h"
#include "designwin/StitchSeams.h"
#include "mainwin/MainSeams.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/NeedleBarSeams.h"
#include "outlinewin/OutlineSeams.h"
#include "printing/PrintingSeams.h"
#include "seltools/SelToolSeams.h"
#include "stitchsettings/SettingsSheetSeams.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include "win32/dialog.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace automation = platform::automation;

// A seam's name and whether it is set.
using SeamState = std::pair<std::string, bool>;
// The field is used both as text and as a member, so a failure prints the member's own name. The
// cast is needed because std::function converts to bool only explicitly.
#define SEAMS_SET_FIELD(seams, field) SeamState(#field, static_cast<bool>(seams.field))

// The seams of the struct that are not set.
std::vector<std::string> seamsUnset(const std::vector<SeamState>& fields) {
    // Names keep the order of the list they came from, which matters because callers compare whole
    // vectors: {a, set}, {b, unset}, {c, unset} gives {"b", "c"}.
    std::vector<std::string> unset;
    for (const auto& [name, set] : fields)
        if (!set) unset.push_back(name);
    return unset;
}

// Both tests use this list: one reads the states, the other only counts the entries. Each field
// must therefore stand here exactly once, including refreshOpenSettingsPages, which is expected to
// be unset after start-up.
std::vector<SeamState> outlineSeamFields() {
    const OutlineSeams& s = outlineSeams();
    // The needle bar is compared with nullptr by hand because it is the one plain pointer here;
    // the other 53 of the 54 entries are functions.
    return {SEAMS_SET_FIELD(s, setThread),
            SeamState("needleBar", s.needleBar != nullptr),
            SEAMS_SET_FIELD(s, saveDesignWindow),
            SEAMS_SET_FIELD(s, queueTask),
            SEAMS_SET_FIELD(s, saveDesignWindowAsTvx),
            SEAMS_SET_FIELD(s, makeSequenceView),
            SEAMS_SET_FIELD(s, activePunchTool),
            SEAMS_SET_FIELD(s, activeTextTool),
            SEAMS_SET_FIELD(s, abandonPunchEntry),
            SEAMS_SET_FIELD(s, makeSetMultiCmd),
            SEAMS_SET_FIELD(s, makeMoveGroupCmd),
            SEAMS_SET_FIELD(s, makeMoveSegmentsCmd),
            SEAMS_SET_FIELD(s, makeRemoveStrokeColourCmd),
            SEAMS_SET_FIELD(s, makeChangeBaseCurveTypeCmd),
            SEAMS_SET_FIELD(s, createResetStyle),
            SEAMS_SET_FIELD(s, refreshOpenSettingsPages),
            SEAMS_SET_FIELD(s, open3DView),
            SEAMS_SET_FIELD(s, runFilterDialog),
            SEAMS_SET_FIELD(s, makeConvertCmd),
            SEAMS_SET_FIELD(s, makePresetConvertCmd),
            SEAMS_SET_FIELD(s, makeVertexCmd),
            SEAMS_SET_FIELD(s, makeAverageAnchorsCmd),
            SEAMS_SET_FIELD(s, makePowerMoveTool),
            SEAMS_SET_FIELD(s, makeCircularCopyTool),
            SEAMS_SET_FIELD(s, makeDuplicateTool),
            SEAMS_SET_FIELD(s, makePowerCopyTool),
            SEAMS_SET_FIELD(s, makeSymbolSaveTool),
            SEAMS_SET_FIELD(s, runSaveSequinDialog),
            SEAMS_SET_FIELD(s, runConnectionEndDialog),
            SEAMS_SET_FIELD(s, runReflectDialog),
            SEAMS_SET_FIELD(s, makeMirrorTool),
            SEAMS_SET_FIELD(s, canOffsetSelection),
            SEAMS_SET_FIELD(s, makeOffsetTool),
            SEAMS_SET_FIELD(s, makeReduceNodesCmd),
            SEAMS_SET_FIELD(s, makeClipboardCmd),
            SEAMS_SET_FIELD(s, makeDeleteGroupCmd),
            SEAMS_SET_FIELD(s, runAutoCommand),
            SEAMS_SET_FIELD(s, runAutoSequence),
            SEAMS_SET_FIELD(s, runResizeDialog),
            SEAMS_SET_FIELD(s, makeCombineCmd),
            SEAMS_SET_FIELD(s, makeMultiBreakupCmd),
            SEAMS_SET_FIELD(s, makeSelectionCmd),
            SEAMS_SET_FIELD(s, makeRotateGroupCmd),
            SEAMS_SET_FIELD(s, runApplyEnvelopeDialog),
            SEAMS_SET_FIELD(s, makeApplyEnvelopeCmd),
            SEAMS_SET_FIELD(s, showSegmentSettingsSheet),
            SEAMS_SET_FIELD(s, makeSettingChangeCmd),
            SEAMS_SET_FIELD(s, runStitchClientListDialog),
            SEAMS_SET_FIELD(s, makeStitchClientListCmd),
            SEAMS_SET_FIELD(s, makeAutoBreakUpCmd),
            SEAMS_SET_FIELD(s, makeSetCmd),
            SEAMS_SET_FIELD(s, runModifyTextDialog),
            SEAMS_SET_FIELD(s, runApplyStyleDialog),
            SEAMS_SET_FIELD(s, runSelectionSettingsSheet)};
}

// This list is deliberately partial, so MainSeams has no size comparison in the second test;
// adding one would fail for the fields left out here.
std::vector<SeamState> mainSeamFields() {
    // The family and File menu seams go as their commands become the main
    // window's own; they are not asked for here.
    const MainSeams& s = mainSeams();
    return {SEAMS_SET_FIELD(s, chooseRecipe), SEAMS_SET_FIELD(s, loadEffectSet), SEAMS_SET_FIELD(s, reloadFonts),
            SEAMS_SET_FIELD(s, showSequenceView)};
}

// The six entries must match the whole of StitchSeams, since their number is multiplied into the
// size expected of the struct.
std::vector<SeamState> stitchSeamFields() {
    const StitchSeams& s = stitchSeams();
    return {SEAMS_SET_FIELD(s, deleteStitches), SEAMS_SET_FIELD(s, addStitches),
            SEAMS_SET_FIELD(s, layerCommand),   SEAMS_SET_FIELD(s, handlesLayerCommand),
            SEAMS_SET_FIELD(s, sequinCommand),  SEAMS_SET_FIELD(s, makeSplitAtStitchCmd)};
}

std::vector<SeamState> selToolSeamFields() {
    const SelToolSeams& s = selToolSeams();
    return {SEAMS_SET_FIELD(s, makeStitchSubTool), SEAMS_SET_FIELD(s, canGroupSegments),
            SEAMS_SET_FIELD(s, setActivePunchTool), SEAMS_SET_FIELD(s, setActiveTextTool)};
}

std::vector<SeamState> printingSeamFields() {
    const PrintingSeams& s = printingSeams();
    return {SEAMS_SET_FIELD(s, print3DView), SEAMS_SET_FIELD(s, queueTask), SEAMS_SET_FIELD(s, showPrintSettingsSheet),
            SEAMS_SET_FIELD(s, view3DSettings)};
}

// A single seam still comes back as a list, so that the loop over the structs and the size
// comparison can treat it like the others.
std::vector<SeamState> settingsSheetSeamFields() { return {SEAMS_SET_FIELD(settingsSheetSeams(), formatClipboardBag)}; }

std::vector<SeamState> needleBarSeamFields() {
    const NeedleBarSeams& s = needleBarSeams();
    return {SEAMS_SET_FIELD(s, makeAddThreadCmd),     SEAMS_SET_FIELD(s, makeReplaceThreadCmd),
            SEAMS_SET_FIELD(s, makeRemoveNeedlesCmd), SEAMS_SET_FIELD(s, makeChangePaletteCmd),
            SEAMS_SET_FIELD(s, runThreadChart),       SEAMS_SET_FIELD(s, runThreadProperties),
            SEAMS_SET_FIELD(s, runRenamePalette),     SEAMS_SET_FIELD(s, runEditPalette),
            SEAMS_SET_FIELD(s, runPlotterSettings)};
}

// Like the other lists, this holds the states at the moment of the call; setting a seam later does
// not change a list already built.
std::vector<SeamState> oleSeamFields() {
    return {SEAMS_SET_FIELD(oleSeams(), deleteObject), SEAMS_SET_FIELD(oleSeams(), hostsArtwork)};
}

// Every seam is a function but the needle bar, a pointer: a struct larger
// than its listed fields has one this test does not ask about yet.
size_t seamsBytes(size_t functions, size_t pointers = 0) {
    // One function type stands for all signatures, relying on std::function having the same size
    // whatever it wraps. With 32-byte functions and 8-byte pointers, the outline seams come to 53
    // * 32 + 8 = 1704 bytes.
    return functions * sizeof(std::function<void()>) + pointers * sizeof(void*);
}

TEST(SeamsSet, EverySeamIsSetOnceTheProgramHasStarted) {
    // The program must be started before any list is built below, and must live to the end of the
    // test because its main frame is passed to the settings sheet.
    apptest::StartedMainApp s;
    ASSERT_NE(s.app.getMainFrame(), nullptr);
    // The states are copied into this table now, before a sheet is opened; the checks on the sheet
    // further down have to ask outlineSeams() afresh.
    const std::pair<const char*, std::vector<SeamState>> all[] = {
        {"mainSeams", mainSeamFields()},           {"outlineSeams", outlineSeamFields()},
        {"stitchSeams", stitchSeamFields()},       {"selToolSeams", selToolSeamFields()},
        {"printingSeams", printingSeamFields()},   {"settingsSheetSeams", settingsSheetSeamFields()},
        {"needleBarSeams", needleBarSeamFields()}, {"oleSeams", oleSeamFields()},
    };
    for (const auto& [name, fields] : all) {
        // The comparisons below are shared by all the structs, so the trace tells which one a
        // failure belongs to.
        SCOPED_TRACE(name);
        const std::vector<std::string> unset = seamsUnset(fields);
        // The whole list is compared, so this fails if another outline seam is unset and also if
        // the refresh is already set with no sheet open. The name is a char pointer, hence the
        // conversion to a string before comparing.
        if (std::string(name) == "outlineSeams")
            EXPECT_EQ(unset, std::vector<std::string>{"refreshOpenSettingsPages"}) << "set only while a sheet is open";
        else
            EXPECT_EQ(unset, std::vector<std::string>{});
    }

    // While a settings sheet is open its pages can be refreshed; closed, not.
    bool refreshWhileOpen = false;
    // The handler is registered before the sheet is shown, as it has to act while the call that
    // shows it is still running. If it never runs, refreshWhileOpen stays false and the test
    // fails.
    automation::expectDialog("PStylePropertyDialog", [&](automation::ModalDialog& d) {
        refreshWhileOpen = static_cast<bool>(outlineSeams().refreshOpenSettingsPages);
        // Cancel ends the sheet without accepting it, so the call below can return and the closed
        // state can be checked.
        d.click(IDCANCEL);
    });
    // One stitch length setting is enough to give the sheet something to show.
    PSetBag settings;
    settings.add(new PSetting(&gStitchLength, 2.0));
    PList<PSetting*> output;
    // Calling an empty std::function throws, so the test stops here if the seam is unset.
    ASSERT_TRUE(outlineSeams().showSegmentSettingsSheet);
    outlineSeams().showSegmentSettingsSheet(s.app.getMainFrame(), settings.getSettings(), output, 1.0, 0, 0);
    // The caller releases whatever settings the sheet left in the output list, even though it was
    // cancelled.
    freeSettingList(output);
    EXPECT_TRUE(refreshWhileOpen);
    // Closing must clear the seam again, not merely leave it as it was while the sheet was open.
    EXPECT_FALSE(outlineSeams().refreshOpenSettingsPages);
}

// The program is not started here: only the lengths of the lists count, and those are the same
// whether the seams are set or not.
TEST(SeamsSet, TheCheckAsksAboutEveryFieldOfTheSeams) {
    // A seam added to one of these must be set at start-up and named above.
    EXPECT_EQ(sizeof(OutlineSeams), seamsBytes(outlineSeamFields().size() - 1, 1));
    // Six functions are listed, so the struct must be exactly six functions large; a seventh added
    // without a list entry makes it larger than expected.
    EXPECT_EQ(sizeof(StitchSeams), seamsBytes(stitchSeamFields().size()));
    EXPECT_EQ(sizeof(SelToolSeams), seamsBytes(selToolSeamFields().size()));
    EXPECT_EQ(sizeof(PrintingSeams), seamsBytes(printingSeamFields().size()));
    EXPECT_EQ(sizeof(SettingsSheetSeams), seamsBytes(settingsSheetSeamFields().size()));
    EXPECT_EQ(sizeof(NeedleBarSeams), seamsBytes(needleBarSeamFields().size()));
    EXPECT_EQ(sizeof(OleSeams), seamsBytes(oleSeamFields().size()));
}

}  // namespace

#undef SEAMS_SET_FIELD
