// A person at the test X server opens the machine command dialog of a
// stitch in the real program started on the bundled "shapes.tvx": the
// outline strip's "Move to previous/next command" forward (its right
// button) puts the window in stitch mode at the design's first command;
// the menu key (Ctrl+E) shows the stitch menu, whose "&Command..." opens
// the "Command" dialog for that stitch. Escape closes it and leaves the
// design as it was; the menu key and "&Command..." open it again. Saved as
// a design file, the design is unchanged. The strip's place is read from
// the same program laid out in this process. Skipped without the test
// server.
#include "mainwin/MainWindow.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/XClient.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kStcCmdXkEscape = 0xff1b, kStcCmdXkControl = 0xffe3, kStcCmdXkE = 0x65, kStcCmdXkC = 0x63;

class StitchCommandOnDisplay : public apptest::LaidOutWalk {
protected:
    // Ctrl+E, then "&Command..." by its letter: the dialog, or 0.
    uint32_t openCommandDialog() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            person->type(kStcCmdXkE, {kStcCmdXkControl});
            if (!person->findWindow("", 4000)) continue;
            person->type(kStcCmdXkC);
            if (uint32_t dialog = shownWindow("Command", 8000)) return dialog;
            person->type(kStcCmdXkEscape);
        }
        return 0;
    }
};

TEST_F(StitchCommandOnDisplay, TheStitchMenuOpensTheCommandDialogOfTheCurrentStitch) {
    UnifiedWindow* laidOut = here->app.getMainFrame()->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const int segments = laidOut->getDesign()->numSegs();
    const int stitches = laidOut->getStcDesign().getStcNumber();
    measureCanvas(laidOut->getCanvas());
    DozRibbon* strip = laidOut->getDozRibbon();
    ASSERT_TRUE(strip && strip->getMoveByCommandButton());
    const auto byCommand = screenCentreOf(strip->getMoveByCommandButton()->getHWND());
    ASSERT_TRUE(byCommand);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> before = settled();
    // Forward to the first command: the window goes to stitch mode there.
    person->moveTo(byCommand->x, byCommand->y);
    person->click(byCommand->x, byCommand->y, 3);
    ASSERT_TRUE(changesFrom(before)) << "the strip marks the command: " << program->standardError();
    (void)settled();
    // Away from the strip, so that no tip covers the menu.
    person->moveTo(byCommand->x + 200, byCommand->y + 200);

    uint32_t dialog = openCommandDialog();
    ASSERT_NE(dialog, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    person->type(kStcCmdXkEscape);
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << program->standardError();

    // Again, from the same stitch.
    dialog = openCommandDialog();
    ASSERT_NE(dialog, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    person->type(kStcCmdXkEscape);
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << program->standardError();

    ASSERT_TRUE(saveAs(work / "after.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(kStcCmdXkEscape);

    UnifiedWindow* read = here->app.getMainFrame()->openFileWithOwnFormat((work / "after.tvx").c_str(), 0, 1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getDesign()->numSegs(), segments);
    EXPECT_EQ(read->getStcDesign().getStcNumber(), stitches);
}

}  // namespace
