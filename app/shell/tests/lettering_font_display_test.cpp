// A person at the test X server sets a line of lettering in another font in
// the real program: started on a design holding the lettering, the person
// takes the Path Edit select tool, selects the lettering with a click on it,
// presses twice inside the selection's box to open its "Segment Settings",
// where the Text page shows first with the lettering's embroidery font,
// presses "TrueType fonts" and OK. Saved as a design file and read back, the
// lettering is set in the first TrueType font listed; after Ctrl+Z, saved
// again, in its embroidery font. Where the radio button and the OK button
// lie is read from the same program laid out in this process, whose sheet
// the display shows. Skipped without the test server, and when another test
// ran before it in its process.
#include "designwin/PCanvas.h"
#include "tamsic/tamsic.h"
#include "testing/app/SegmentSheetWalk.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// The Text page's font kinds and font.
constexpr int kEmbroideryFonts = 1001, kTrueTypeFonts = 1002, kFontCombo = 1003;

// The font of the first lettering of the design saved at path; empty when
// there is none.
std::string savedFont(const fs::path& path) {
    UnifiedDesign design;
    DozHeader header;
    if (design.load(PString(path.string()), header) != 0) return {};
    for (int i = 0; i < design.numSegs(); ++i)
        if (auto* text = dynamic_cast<PGTextSeg*>(design.segment(i))) return text->getFontName().str();
    return {};
}

class LetteringFontOnDisplay : public apptest::SegmentSheetWalk {};

TEST_F(LetteringFontOnDisplay, TheTextPageSetsLetteringInATrueTypeFontAndUndoPutsItsFontBack) {
    const fs::path file = work / "lettering.tvx";
    ASSERT_TRUE(saveLettering(file));
    ASSERT_EQ(savedFont(file), PGTextSeg::kDefaultFont);

    UnifiedWindow* laidOut = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    measureCanvasClient(laidOut->getCanvas());
    auto* lettering = dynamic_cast<PGTextSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_NE(lettering, nullptr);
    DPoint lo, hi;
    ASSERT_TRUE(lettering->getMinMax(lo, hi));
    const DPoint onStroke = onLetteringStroke(lo, hi);

    // The same sheet laid out here: its first page, where the TrueType radio
    // button and OK lie. Cancelled, it changes nothing here.
    POINT radioAt{}, okAt{};
    std::string fontShown;
    bool embroideryChecked = false;
    ASSERT_TRUE(runSheetHere(laidOut, lettering, [&](platform::automation::ModalDialog& d) {
        if (d.item(kTrueTypeFonts) && d.item(kFontCombo)) {
            radioAt = centreInDialog(d.hwnd(), d.item(kTrueTypeFonts));
            fontShown = d.text(kFontCombo);
            embroideryChecked = d.check(kEmbroideryFonts) == BST_CHECKED;
        }
        okAt = centreInDialog(d.hwnd(), d.item(IDOK));
        d.click(IDCANCEL);
    }));
    ASSERT_EQ(fontShown, PGTextSeg::kDefaultFont) << "the Text page shows first, with the lettering's font";
    ASSERT_TRUE(embroideryChecked);

    ASSERT_TRUE(startOn(file));
    (void)settled();
    uint32_t sheet = 0;
    XClient::Rect g;
    ASSERT_TRUE(openSheetOnDisplay(laidOut, onStroke, lo, hi, nullptr, sheet, g));

    // "TrueType fonts", then OK.
    person->click(g.x + radioAt.x, g.y + radioAt.y);
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    person->click(g.x + okAt.x, g.y + okAt.y);
    ASSERT_TRUE(acceptedThenUndone("OK closes the sheet", work / "truetype.tvx", work / "embroidery.tvx"));

    // The first of the system's TrueType families, as the program lists them.
    initPGTextFontData(gGTextFontData, 0);
    std::string first;
    const PList<PString> names = gGTextFontData.getChoiceNames();
    for (int i = 0; i < names.length() && first.empty(); ++i)
        if (gGTextFontData.getFontType(names[i]) == 0) first = names[i].str();
    EXPECT_EQ(savedFont(work / "truetype.tvx"), first) << "the first TrueType font listed";
    EXPECT_EQ(savedFont(work / "embroidery.tvx"), PGTextSeg::kDefaultFont);
}

}  // namespace
