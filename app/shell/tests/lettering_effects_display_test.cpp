// A person at the test X server turns a line of lettering onto an arc in the
// real program: started on a design holding the lettering, the person takes
// the Path Edit select tool, selects the lettering with a click on it, presses twice
// inside the selection's box to open its "Segment Settings", goes to the
// "Text Effects" page, picks the next base-curve type ("Arc") and presses
// OK. Saved as a design file and read back, the lettering lies on an arc;
// after Ctrl+Z, saved again, on its line. Where the sheet's tab, combo box
// and OK button lie is read from the same program laid out in this process,
// whose sheet the display shows. Skipped without the test server, and when
// another test ran before it in its process.
#include "designwin/PCanvas.h"
#include "testing/app/SegmentSheetWalk.h"
#include "testing/platform/Keysyms.h"
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The Text Effects page's base-curve type.
constexpr int kEffectsBaseCurveCombo = 1055;
constexpr const char* kEffectsPageTitle = "Text Effects";

// The kind of the first lettering of the design saved at path and the
// base-curve type it asks for; {-2, -2} when there is none.
std::pair<int, int> savedLettering(const fs::path& path) {
    UnifiedDesign design;
    DozHeader header;
    if (design.load(PString(path.string()), header) != 0) return {-2, -2};
    for (int i = 0; i < design.numSegs(); ++i)
        if (auto* text = dynamic_cast<PGTextSeg*>(design.segment(i)))
            return {text->getTextType(), text->getChangeBaseCurveType()};
    return {-2, -2};
}

class LetteringEffectsOnDisplay : public apptest::SegmentSheetWalk {
protected:
    UnifiedWindow* laidOut = nullptr;
};

TEST_F(LetteringEffectsOnDisplay, TheTextEffectsPageTurnsLetteringOntoAnArcAndUndoPutsItOnItsLine) {
    // The design: a line of lettering, made as the lettering tool makes it.
    const fs::path file = work / "lettering.tvx";
    ASSERT_TRUE(saveLettering(file));
    ASSERT_EQ(savedLettering(file), std::make_pair(0, 0));

    laidOut = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    PCanvas* canvas = laidOut->getCanvas();
    ASSERT_NE(canvas, nullptr);
    measureCanvasClient(canvas);
    auto* lettering = dynamic_cast<PGTextSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_NE(lettering, nullptr);
    DPoint lo, hi;
    ASSERT_TRUE(lettering->getMinMax(lo, hi));
    const DPoint onStroke = onLetteringStroke(lo, hi);

    // The same sheet laid out here: where its Text Effects tab, base-curve
    // combo box and OK button lie. Cancelled, it changes nothing here.
    std::optional<POINT> tabAt;
    POINT comboAt{}, okAt{};
    std::string comboShows;
    ASSERT_TRUE(runSheetHere(laidOut, lettering, [&](platform::automation::ModalDialog& d) {
        tabAt = tabInSheet(d.hwnd(), kEffectsPageTitle);
        SendMessage(d.hwnd(), PSM_SETCURSEL, 1, 0);
        if (tabAt && pageTitleOf(d.hwnd()) == kEffectsPageTitle && d.item(kEffectsBaseCurveCombo)) {
            comboShows = std::to_string(d.selection(kEffectsBaseCurveCombo));
            comboAt = centreInDialog(d.hwnd(), d.item(kEffectsBaseCurveCombo));
        }
        okAt = centreInDialog(d.hwnd(), d.item(IDOK));
        d.click(IDCANCEL);
    }));
    ASSERT_TRUE(tabAt) << "the sheet has a Text Effects tab";
    ASSERT_EQ(comboShows, "0") << "its base-curve type: the lettering lies on a line";

    ASSERT_TRUE(startOn(file));
    (void)settled();

    // The select tool, a click on the first stroke of the first letter: the
    // lettering is selected; two presses inside its box open its settings.
    uint32_t sheet = 0;
    XClient::Rect g;
    ASSERT_TRUE(openSheetOnDisplay(laidOut, onStroke, lo, hi, nullptr, sheet, g));

    // The Text Effects tab; the base-curve combo box, one entry down (Arc),
    // its list closed; OK.
    person->click(g.x + tabAt->x, g.y + tabAt->y);
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    person->click(g.x + comboAt.x, g.y + comboAt.y);
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    person->type(keysym::kDown);
    person->type(keysym::kF4);
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    person->click(g.x + okAt.x, g.y + okAt.y);
    ASSERT_TRUE(acceptedThenUndone("OK closes the sheet", work / "arc.tvx", work / "line.tvx"));

    EXPECT_EQ(savedLettering(work / "arc.tvx"), std::make_pair(1, 1)) << "an arc text that asks for an arc";
    EXPECT_EQ(savedLettering(work / "line.tvx"), std::make_pair(0, 0)) << "the line of lettering again";
}

}  // namespace
