// A person at the test X server opens the settings of a segment of the real
// program started on the bundled "shapes.tvx" (its run given a stitch length
// and saved) by pressing twice on it: with
// the Path Edit select tool a click on the run selects it, a double press
// inside its box opens the "Segment Settings" sheet on its run page; the
// person types a new stitch length and presses OK. Saved as a design file
// and read back, the run has the new length; after Ctrl+Z, saved again, it
// has its old one. Where the sheet's fields lie, and what the new length
// comes to, are read from the same program laid out in this process, whose
// sheet the display shows. Skipped without the test server, and when
// another test ran before it in its process.
#include "corvane/PDockableToolBar.h"
#include "corvane/PToolBar.h"
#include "designwin/PCanvas.h"
#include "dialogs/StitchLossDlg.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "kestrow/PPropertySheet.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "stitchsettings/PSPage.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/XClient.h"
#include "win32/automation.h"
#include "win32/propsheet.h"
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kSheetXkEscape = 0xff1b, kSheetXkControl = 0xffe3, kSheetXkZ = 0x7a, kSheetXkL = 0x6c,
                   kSheetXkAlt = 0xffe9, kSheetXkReturn = 0xff0d;
// The Path Edit bar's select tool, the command that opens the settings of
// the selection, the run page's stitch length field.
constexpr int kSheetSelectToolButton = 156, kSheetSegmentSettings = 1007, kSheetStitchLength = 1053;
constexpr const char* kSheetTitle = "Segment Settings";

// The stitch length of the design's first segment, the run; -1 when it has none.
double runStitchLength(UnifiedWindow* w) {
    auto* run = w && w->getDesign()->numSegs() > 0 ? dynamic_cast<PathSeg*>(w->getDesign()->segment(0)) : nullptr;
    auto* client =
        run && run->getNumClients() > 0 ? dynamic_cast<GenericStitchClient*>(run->getClient(0).get()) : nullptr;
    const PSetting* length = client ? client->getSetting(gStitchLength) : nullptr;
    return length && std::holds_alternative<double>(length->getValue()) ? std::get<double>(length->getValue()) : -1;
}

class SegmentSettingsOnDisplay : public apptest::LaidOutWalk {
protected:
    // How the person accepts the sheet once the new length is typed.
    enum class Accept { ClickOk, PressReturn };
    void walk(Accept accept);
    UnifiedWindow* laidOut = nullptr;
};

TEST_F(SegmentSettingsOnDisplay, ADoublePressOnTheRunOpensItsSheetAndOKAndUndoChangeItsStitchLength) {
    walk(Accept::ClickOk);
}

// Return in the field just typed in is OK, and the sheet takes what was
// typed there though the field never lost the keyboard.
TEST_F(SegmentSettingsOnDisplay, ReturnInTheTypedLengthIsOKAndTheRunTakesTheLength) { walk(Accept::PressReturn); }

void SegmentSettingsOnDisplay::walk(Accept accept) {
    MainWindow* frame = here->app.getMainFrame();
    laidOut = frame->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const HWND selectButton = toolButton(kSheetSelectToolButton);
    ASSERT_NE(selectButton, nullptr);
    PCanvas* canvas = laidOut->getCanvas();
    ASSERT_NE(canvas, nullptr);
    measureCanvasClient(canvas);
    auto* run = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(run && !run->getSimplePaths().isEmpty() && run->getSimplePaths()[0]);
    const DPoint onRun = run->getSimplePaths()[0]->getTripleList().front().vertex;
    DPoint runLo, runHi;
    ASSERT_TRUE(run->getMinMax(runLo, runHi));
    // The sample's run holds no settings of its own: it is given a stitch
    // length and saved, and the program is started on that design.
    auto* runClient = run->getNumClients() > 0 ? dynamic_cast<GenericStitchClient*>(run->getClient(0).get()) : nullptr;
    ASSERT_NE(runClient, nullptr);
    PSetBag given;
    given.add(new PSetting(&gStitchLength, 2.0));
    runClient->setSettingList(given.getSettings());
    ASSERT_EQ(laidOut->save(PString((work / "run.tvx").string())), 0);
    const double before = runStitchLength(laidOut);
    ASSERT_GT(before, 0) << "the run has a stitch length";

    // The same sheet laid out here: where its OK button lies, on
    // the page it opens on, and what the typed length comes to.
    const std::string typed = std::abs(before - 2.2) < 1e-9 ? "2.6" : "2.2";
    POINT okAt{};
    std::string firstPage;
    laidOut->setSelection(new PSelection(run), 1);
    platform::automation::expectDialog("PStylePropertyDialog", [&](platform::automation::ModalDialog& d) {
        auto page = reinterpret_cast<HWND>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
        auto* shown = dynamic_cast<PPropertySheet*>(PWindowObject::getWinPtr(page));
        firstPage = shown ? shown->getPageTitle().str() : "";
        ASSERT_NE(d.item(kSheetStitchLength), nullptr);
        okAt = centreInDialog(d.hwnd(), d.item(IDOK));
        d.focus(kSheetStitchLength);
        d.setText(kSheetStitchLength, typed);
        d.focus(IDOK);
        d.click(IDOK);
    });
    // The program asks before the run's stitches are made again; the person says yes.
    platform::automation::expectDialog(StitchLossDlg::kTemplate, [](auto& q) { q.click(IDYES); });
    PEvent command(frame, WM_COMMAND, static_cast<WPARAM>(kSheetSegmentSettings), 0);
    ASSERT_EQ(frame->processEvent(command), 1);
    ASSERT_TRUE(platform::automation::unusedDialogScripts().empty()) << "the sheet opened here";
    ASSERT_EQ(firstPage, "Run") << "the sheet opens on the run page";
    const double after = runStitchLength(laidOut);
    ASSERT_GT(after, 0);
    ASSERT_NE(after, before);

    ASSERT_TRUE(startOn(work / "run.tvx"));
    const std::vector<uint32_t> opened = settled();

    // The select tool, a click on the run: its box shows.
    const auto select = screenCentreOf(selectButton);
    ASSERT_TRUE(select);
    clickOn(*select);
    const POINT at = onScreen(laidOut, onRun);
    ASSERT_TRUE(clickUntilShownChanges(at, opened)) << "the run is selected" << program->standardError();
    (void)settled();

    // Two presses inside the box (off its handles, which lie on the box's
    // edges, as the run's first vertex does) open its settings at the next
    // event.
    const POINT inside = onScreen(laidOut, DPoint((runLo.x + runHi.x) / 2, (runLo.y + runHi.y) / 2));
    person->moveTo(inside.x, inside.y);
    (void)settled();
    person->click(inside.x, inside.y);
    person->click(inside.x, inside.y);
    person->moveTo(inside.x + 1, inside.y);
    const uint32_t sheet = shownWindow(kSheetTitle, 10000);
    ASSERT_NE(sheet, 0u) << "the sheet opens" << program->standardError();
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    const XClient::Rect g = person->geometry(sheet);
    // Alt+L, the caption's marked letter, takes the person to the length
    // with its text selected; what is typed replaces it.
    person->type(kSheetXkL, {kSheetXkAlt});
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    ASSERT_TRUE(person->typeText(typed));
    if (accept == Accept::PressReturn)
        person->type(kSheetXkReturn);
    else
        person->click(g.x + okAt.x, g.y + okAt.y);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown(kSheetTitle); }, 10000))
        << "OK closes the sheet" << program->standardError();
    // The question whether the stitches may be made again: yes.
    ASSERT_TRUE(XClient::waitFor([&] { return person->focusedWindow() && person->focusedWindow() != main; }, 10000))
        << "the program asks first" << program->standardError();
    person->type(kSheetXkReturn);
    ASSERT_TRUE(person->waitForFocus(main, 10000));
    (void)settled();
    ASSERT_TRUE(saveAs(work / "changed.tvx")) << program->standardError();

    person->type(kSheetXkZ, {kSheetXkControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(kSheetXkEscape);

    EXPECT_DOUBLE_EQ(runStitchLength(frame->openFileWithOwnFormat((work / "changed.tvx").c_str(), 0, 1)), after);
    EXPECT_DOUBLE_EQ(runStitchLength(frame->openFileWithOwnFormat((work / "undone.tvx").c_str(), 0, 1)), before);
}

}  // namespace
