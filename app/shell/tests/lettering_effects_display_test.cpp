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
#include "corvane/PDockableToolBar.h"
#include "corvane/PToolBar.h"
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
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kEffectsXkEscape = 0xff1b, kEffectsXkControl = 0xffe3, kEffectsXkZ = 0x7a, kEffectsXkDown = 0xff54,
                   kEffectsXkF4 = 0xffc1, kEffectsXkReturn = 0xff0d;
// The Path Edit bar's select tool, the command that opens the settings of
// the selection, the Text Effects page's base-curve type.
constexpr int kEffectsSelectToolButton = 156, kEffectsSegmentSettings = 1007, kEffectsBaseCurveCombo = 1055;
constexpr const char* kEffectsSheetTitle = "Segment Settings";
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

std::string pageTitleOf(HWND sheet) {
    auto page = reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    auto* shown = dynamic_cast<PPropertySheet*>(PWindowObject::getWinPtr(page));
    return shown ? shown->getPageTitle().str() : "";
}

class LetteringEffectsOnDisplay : public apptest::LaidOutWalk {
protected:
    // The middle of the tab titled so, from the sheet's top-left corner: the
    // places along the sheet's top where a press shows that page. The sheet
    // is left on its first page.
    static std::optional<POINT> tabInSheet(HWND sheet, const std::string& title) {
        RECT client, window;
        GetClientRect(sheet, &client);
        GetWindowRect(sheet, &window);
        POINT origin{0, 0};
        ClientToScreen(sheet, &origin);
        const std::string first = pageTitleOf(sheet);
        LONG sx = 0, sy = 0, n = 0;
        for (int y = 0; y < std::min<LONG>(client.bottom, 60); y += 2)
            for (int x = 0; x < client.right; x += 3) {
                SendMessage(sheet, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
                SendMessage(sheet, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
                const std::string now = pageTitleOf(sheet);
                if (now == title) sx += x, sy += y, ++n;
                if (now != first) SendMessage(sheet, PSM_SETCURSEL, 0, 0);
            }
        SendMessage(sheet, PSM_SETCURSEL, 0, 0);
        if (!n) return std::nullopt;
        return POINT{sx / n + origin.x - window.left, sy / n + origin.y - window.top};
    }

    UnifiedWindow* laidOut = nullptr;
};

TEST_F(LetteringEffectsOnDisplay, TheTextEffectsPageTurnsLetteringOntoAnArcAndUndoPutsItOnItsLine) {
    // The design: a line of lettering, made as the lettering tool makes it.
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
    ASSERT_EQ(savedLettering(file), std::make_pair(0, 0));

    MainWindow* frame = here->app.getMainFrame();
    laidOut = frame->openFileWithOwnFormat(file.c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const HWND selectButton = toolButton(kEffectsSelectToolButton);
    ASSERT_NE(selectButton, nullptr);
    PCanvas* canvas = laidOut->getCanvas();
    ASSERT_NE(canvas, nullptr);
    measureCanvasClient(canvas);
    auto* lettering = dynamic_cast<PGTextSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_NE(lettering, nullptr);
    DPoint lo, hi;
    ASSERT_TRUE(lettering->getMinMax(lo, hi));
    // Half way up the first A's left leg, which its stitches run along: the
    // four letters take 19 steps of the font's grid, the leg rises two
    // steps across the letters' six.
    const DPoint onStroke(lo.x + (hi.x - lo.x) / 19, (lo.y + hi.y) / 2);

    // The same sheet laid out here: where its Text Effects tab, base-curve
    // combo box and OK button lie. Cancelled, it changes nothing here.
    std::optional<POINT> tabAt;
    POINT comboAt{}, okAt{};
    std::string comboShows;
    laidOut->setSelection(new PSelection(lettering), 1);
    platform::automation::expectDialog("PStylePropertyDialog", [&](platform::automation::ModalDialog& d) {
        tabAt = tabInSheet(d.hwnd(), kEffectsPageTitle);
        SendMessage(d.hwnd(), PSM_SETCURSEL, 1, 0);
        if (tabAt && pageTitleOf(d.hwnd()) == kEffectsPageTitle && d.item(kEffectsBaseCurveCombo)) {
            comboShows = std::to_string(d.selection(kEffectsBaseCurveCombo));
            comboAt = centreInDialog(d.hwnd(), d.item(kEffectsBaseCurveCombo));
        }
        okAt = centreInDialog(d.hwnd(), d.item(IDOK));
        d.click(IDCANCEL);
    });
    PEvent command(frame, WM_COMMAND, static_cast<WPARAM>(kEffectsSegmentSettings), 0);
    ASSERT_EQ(frame->processEvent(command), 1);
    ASSERT_TRUE(platform::automation::unusedDialogScripts().empty()) << "the sheet opened here";
    ASSERT_TRUE(tabAt) << "the sheet has a Text Effects tab";
    ASSERT_EQ(comboShows, "0") << "its base-curve type: the lettering lies on a line";

    ASSERT_TRUE(startOn(file));
    (void)settled();

    // The select tool, a click on the first stroke of the first letter: the
    // lettering is selected.
    const auto select = screenCentreOf(selectButton);
    ASSERT_TRUE(select);
    clickOn(*select);
    (void)settled();
    clickOn(onScreen(laidOut, onStroke));
    (void)settled();

    // Two presses inside the box open its settings.
    const POINT inside = onScreen(laidOut, DPoint((lo.x + hi.x) / 2, (lo.y + hi.y) / 2));
    person->moveTo(inside.x, inside.y);
    (void)settled();
    person->click(inside.x, inside.y);
    person->click(inside.x, inside.y);
    person->moveTo(inside.x + 1, inside.y);
    const uint32_t sheet = shownWindow(kEffectsSheetTitle, 10000);
    ASSERT_NE(sheet, 0u) << "the sheet opens" << program->standardError();
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    const XClient::Rect g = person->geometry(sheet);

    // The Text Effects tab; the base-curve combo box, one entry down (Arc),
    // its list closed; OK.
    person->click(g.x + tabAt->x, g.y + tabAt->y);
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    person->click(g.x + comboAt.x, g.y + comboAt.y);
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    person->type(kEffectsXkDown);
    person->type(kEffectsXkF4);
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    person->click(g.x + okAt.x, g.y + okAt.y);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown(kEffectsSheetTitle); }, 10000))
        << "OK closes the sheet" << program->standardError();
    // The question whether the stitches may be made again: yes.
    ASSERT_TRUE(XClient::waitFor([&] { return person->focusedWindow() && person->focusedWindow() != main; }, 10000))
        << "the program asks first" << program->standardError();
    person->type(kEffectsXkReturn);
    ASSERT_TRUE(person->waitForFocus(main, 10000));
    (void)settled();
    ASSERT_TRUE(saveAs(work / "arc.tvx")) << program->standardError();

    person->type(kEffectsXkZ, {kEffectsXkControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "line.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(kEffectsXkEscape);

    EXPECT_EQ(savedLettering(work / "arc.tvx"), std::make_pair(1, 1)) << "an arc text that asks for an arc";
    EXPECT_EQ(savedLettering(work / "line.tvx"), std::make_pair(0, 0)) << "the line of lettering again";
}

}  // namespace
