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
#include "fosmere/LetteringSegments.h"
#include "fosmere/OutlineInfo.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/PPropertySheet.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/XClient.h"
#include "win32/automation.h"
#include "win32/propsheet.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kFontXkEscape = 0xff1b, kFontXkControl = 0xffe3, kFontXkZ = 0x7a, kFontXkReturn = 0xff0d;
// The Path Edit bar's select tool, the command that opens the settings of
// the selection, the Text page's font kinds and font.
constexpr int kFontSelectToolButton = 156, kFontSegmentSettings = 1007;
constexpr int kEmbroideryFonts = 1001, kTrueTypeFonts = 1002, kFontCombo = 1003;
constexpr const char* kFontSheetTitle = "Segment Settings";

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

class LetteringFontOnDisplay : public apptest::LaidOutWalk {};

TEST_F(LetteringFontOnDisplay, TheTextPageSetsLetteringInATrueTypeFontAndUndoPutsItsFontBack) {
    const fs::path file = work / "lettering.tvx";
    {
        UnifiedDesign made;
        SimplePath line;
        for (const DPoint& v : {DPoint(0, 0), DPoint(600, 0)}) line.addTriple(SimplePathVertexTriple(v, v, v));
        auto text = std::make_unique<PGTextSeg>(&made, "ANNA", line, -1, 0);
        PMeasureData height(&gHeightLabel, 20, 1, 500);
        PList<PSetting*> settings;
        settings.add(&height);
        text->setAllSettings(settings);
        made.addSegment(std::move(text));
        made.generateStitches();
        ASSERT_EQ(made.save(PString(file.string()), OutlineInfo(), PDFF_TVX), 0);
    }
    ASSERT_EQ(savedFont(file), PGTextSeg::kDefaultFont);

    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat(file.c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const HWND selectButton = toolButton(kFontSelectToolButton);
    ASSERT_NE(selectButton, nullptr);
    measureCanvasClient(laidOut->getCanvas());
    auto* lettering = dynamic_cast<PGTextSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_NE(lettering, nullptr);
    DPoint lo, hi;
    ASSERT_TRUE(lettering->getMinMax(lo, hi));
    // Half way up the first A's left leg, which its stitches run along: the
    // four letters take 19 steps of the font's grid, the leg rises two
    // steps across the letters' six.
    const DPoint onStroke(lo.x + (hi.x - lo.x) / 19, (lo.y + hi.y) / 2);

    // The same sheet laid out here: its first page, where the TrueType radio
    // button and OK lie. Cancelled, it changes nothing here.
    POINT radioAt{}, okAt{};
    std::string fontShown;
    bool embroideryChecked = false;
    laidOut->setSelection(new PSelection(lettering), 1);
    platform::automation::expectDialog("PStylePropertyDialog", [&](platform::automation::ModalDialog& d) {
        if (d.item(kTrueTypeFonts) && d.item(kFontCombo)) {
            radioAt = centreInDialog(d.hwnd(), d.item(kTrueTypeFonts));
            fontShown = d.text(kFontCombo);
            embroideryChecked = d.check(kEmbroideryFonts) == BST_CHECKED;
        }
        okAt = centreInDialog(d.hwnd(), d.item(IDOK));
        d.click(IDCANCEL);
    });
    PEvent command(frame, WM_COMMAND, static_cast<WPARAM>(kFontSegmentSettings), 0);
    ASSERT_EQ(frame->processEvent(command), 1);
    ASSERT_TRUE(platform::automation::unusedDialogScripts().empty()) << "the sheet opened here";
    ASSERT_EQ(fontShown, PGTextSeg::kDefaultFont) << "the Text page shows first, with the lettering's font";
    ASSERT_TRUE(embroideryChecked);

    ASSERT_TRUE(startOn(file));
    (void)settled();

    const auto select = screenCentreOf(selectButton);
    ASSERT_TRUE(select);
    clickOn(*select);
    (void)settled();
    clickOn(onScreen(laidOut, onStroke));
    (void)settled();

    const POINT inside = onScreen(laidOut, DPoint((lo.x + hi.x) / 2, (lo.y + hi.y) / 2));
    person->moveTo(inside.x, inside.y);
    (void)settled();
    person->click(inside.x, inside.y);
    person->click(inside.x, inside.y);
    person->moveTo(inside.x + 1, inside.y);
    const uint32_t sheet = shownWindow(kFontSheetTitle, 10000);
    ASSERT_NE(sheet, 0u) << "the sheet opens" << program->standardError();
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    const XClient::Rect g = person->geometry(sheet);

    // "TrueType fonts", then OK.
    person->click(g.x + radioAt.x, g.y + radioAt.y);
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    person->click(g.x + okAt.x, g.y + okAt.y);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown(kFontSheetTitle); }, 10000))
        << "OK closes the sheet" << program->standardError();
    // The question whether the stitches may be made again: yes.
    ASSERT_TRUE(XClient::waitFor([&] { return person->focusedWindow() && person->focusedWindow() != main; }, 10000))
        << "the program asks first" << program->standardError();
    person->type(kFontXkReturn);
    ASSERT_TRUE(person->waitForFocus(main, 10000));
    (void)settled();
    ASSERT_TRUE(saveAs(work / "truetype.tvx")) << program->standardError();

    person->type(kFontXkZ, {kFontXkControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "embroidery.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(kFontXkEscape);

    EXPECT_EQ(savedFont(work / "truetype.tvx"), "Monospace") << "the first TrueType font listed";
    EXPECT_EQ(savedFont(work / "embroidery.tvx"), PGTextSeg::kDefaultFont);
}

}  // namespace
