// A person at the test X server breaks the filled square of the real program
// started on the bundled "shapes.tvx" up automatically: the outline strip's
// move to the start, then "Move by 1" forward twice, selects the fill;
// Shift+Z breaks it up, and the design saved then holds the fill with the
// lines across it its break-up gave, where the opened file had none. The
// places of the buttons are read from the same program laid out in this
// process. Skipped without the test server.
#include "designwin/PCanvas.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/XClient.h"
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kBreakXkEscape = 0xff1b, kBreakXkShift = 0xffe1, kBreakXkZ = 0x7a;

class AutoBreakOnDisplay : public apptest::LaidOutWalk {
protected:
    // The fill's lines across it in the file; -1 when it holds no fill.
    int fillLinesIn(const fs::path& file) {
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        if (!w || w->getDesign()->numSegs() != 3) return -1;
        auto* fill = dynamic_cast<PathSeg*>(w->getDesign()->segment(2));
        auto* client = fill ? dynamic_cast<GenericStitchClient*>(fill->getClient(0).get()) : nullptr;
        return client ? static_cast<int>(client->getTaggedLines().size()) : -1;
    }
};

TEST_F(AutoBreakOnDisplay, ShiftZBreaksTheSelectedFillUp) {
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    ASSERT_NE(laidOut->getDozRibbon(), nullptr);
    const HWND toEnds = laidOut->getDozRibbon()->getMoveToEndsButton()->getHWND();
    const HWND byOne = laidOut->getDozRibbon()->getMoveBy1Button()->getHWND();
    measureCanvas(laidOut->getCanvas());
    const int before = fillLinesIn(work / "shapes.tvx");
    ASSERT_EQ(before, 0);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();  // the window drawn whole, not half way

    // To the start (the run), then two forward: the fill.
    const auto start = screenCentreOf(toEnds), next = screenCentreOf(byOne);
    ASSERT_TRUE(start && next);
    person->click(start->x, start->y);
    ASSERT_TRUE(changesFrom(opened)) << "the run is selected" << program->standardError();
    const std::vector<uint32_t> run = settled();
    person->click(next->x, next->y, 3);
    ASSERT_TRUE(changesFrom(run)) << "the column is selected" << program->standardError();
    const std::vector<uint32_t> column = settled();
    person->click(next->x, next->y, 3);
    ASSERT_TRUE(changesFrom(column)) << "the fill is selected" << program->standardError();
    (void)settled();

    person->type(kBreakXkZ, {kBreakXkShift});
    ASSERT_TRUE(saveAs(work / "broken.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(kBreakXkEscape);

    EXPECT_GT(fillLinesIn(work / "broken.tvx"), 0);
}

}  // namespace
