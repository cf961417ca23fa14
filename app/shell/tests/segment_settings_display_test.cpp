// A person at the test X server opens the settings of a segment of the real
// program started on the bundled "shapes.tvx" as shipped (its run has its
// stitch length) by pressing twice on it: with
// the Path Edit select tool a click on the run selects it, a double press
// inside its box opens the "Segment Settings" sheet on its run page; the
// person types a new stitch length and presses OK. Saved as a design file
// and read back, the run has the new length; after Ctrl+Z, saved again, it
// has its old one. Where the sheet's fields lie, and what the new length
// comes to, are read from the same program laid out in this process, whose
// sheet the display shows. Skipped without the test server, and when
// another test ran before it in its process.
#include "designwin/PCanvas.h"
#include "rastock/rastock.h"
#include "stitchsettings/PSPage.h"
#include "testing/app/SegmentSheetWalk.h"
#include "testing/platform/Keysyms.h"
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The run page's stitch length field.
constexpr int kSheetStitchLength = 1053;

// The stitch length of the design's first segment, the run; -1 when it has none.
double runStitchLength(UnifiedWindow* w) {
    auto* run = w && w->getDesign()->numSegs() > 0 ? dynamic_cast<PathSeg*>(w->getDesign()->segment(0)) : nullptr;
    auto* client =
        run && run->getNumClients() > 0 ? dynamic_cast<GenericStitchClient*>(run->getClient(0).get()) : nullptr;
    const PSetting* length = client ? client->getSetting(gStitchLength) : nullptr;
    return length && std::holds_alternative<double>(length->getValue()) ? std::get<double>(length->getValue()) : -1;
}

class SegmentSettingsOnDisplay : public apptest::SegmentSheetWalk {
protected:
    // How the person accepts the sheet once the new length is typed.
    enum class Accept { ClickOk, PressReturn };
    // How the person opens the sheet on the selected run.
    enum class Open { DoublePress, AltEnter };
    void walk(Accept accept, Open open = Open::DoublePress);
    UnifiedWindow* laidOut = nullptr;
};

TEST_F(SegmentSettingsOnDisplay, ADoublePressOnTheRunOpensItsSheetAndOKAndUndoChangeItsStitchLength) {
    walk(Accept::ClickOk);
}

// Return in the field just typed in is OK, and the sheet takes what was
// typed there though the field never lost the keyboard.
TEST_F(SegmentSettingsOnDisplay, ReturnInTheTypedLengthIsOKAndTheRunTakesTheLength) { walk(Accept::PressReturn); }

// Alt+Enter, the Properties key, opens the selected run's sheet as the
// double press does.
TEST_F(SegmentSettingsOnDisplay, AltEnterOnTheSelectedRunOpensItsSheet) { walk(Accept::ClickOk, Open::AltEnter); }

void SegmentSettingsOnDisplay::walk(Accept accept, Open open) {
    MainWindow* frame = here->app.getMainFrame();
    laidOut = frame->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    PCanvas* canvas = laidOut->getCanvas();
    ASSERT_NE(canvas, nullptr);
    measureCanvasClient(canvas);
    auto* run = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(run && !run->getSimplePaths().isEmpty() && run->getSimplePaths()[0]);
    const DPoint onRun = run->getSimplePaths()[0]->getTripleList().front().vertex;
    DPoint runLo, runHi;
    ASSERT_TRUE(run->getMinMax(runLo, runHi));
    const double before = runStitchLength(laidOut);
    ASSERT_GT(before, 0) << "the run has a stitch length";

    // The same sheet laid out here: where its OK button lies, on
    // the page it opens on, and what the typed length comes to.
    const std::string typed = std::abs(before - 2.2) < 1e-9 ? "2.6" : "2.2";
    POINT okAt{};
    std::string firstPage;
    ASSERT_TRUE(runSheetHere(
        laidOut, run,
        [&](platform::automation::ModalDialog& d) {
            firstPage = pageTitleOf(d.hwnd());
            ASSERT_NE(d.item(kSheetStitchLength), nullptr);
            okAt = centreInDialog(d.hwnd(), d.item(IDOK));
            d.focus(kSheetStitchLength);
            d.setText(kSheetStitchLength, typed);
            d.focus(IDOK);
            d.click(IDOK);
        },
        // The program asks before the run's stitches are made again; the
        // person says yes.
        true));
    ASSERT_EQ(firstPage, "Run") << "the sheet opens on the run page";
    const double after = runStitchLength(laidOut);
    ASSERT_GT(after, 0);
    ASSERT_NE(after, before);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();

    // The select tool, a click on the run: its box shows. Two presses
    // inside the box (off its handles, which lie on the box's edges, as the
    // run's first vertex does) open its settings at the next event.
    uint32_t sheet = 0;
    XClient::Rect g;
    ASSERT_TRUE(openSheetOnDisplay(laidOut, onRun, runLo, runHi, &opened, sheet, g, open == Open::AltEnter));
    // Alt+L, the caption's marked letter, takes the person to the length
    // with its text selected; what is typed replaces it.
    person->type(keysym::kL, {keysym::kAlt});
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    ASSERT_TRUE(person->typeText(typed));
    if (accept == Accept::PressReturn)
        person->type(keysym::kReturn);
    else
        person->click(g.x + okAt.x, g.y + okAt.y);
    ASSERT_TRUE(acceptedThenUndone("OK closes the sheet", work / "changed.tvx", work / "undone.tvx"));

    EXPECT_DOUBLE_EQ(runStitchLength(frame->openFileWithOwnFormat((work / "changed.tvx").c_str(), 0, 1)), after);
    EXPECT_DOUBLE_EQ(runStitchLength(frame->openFileWithOwnFormat((work / "undone.tvx").c_str(), 0, 1)), before);
}

}  // namespace
