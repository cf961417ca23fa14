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
#include "dialogs/CCommandDlg.h"
#include "mainwin/MainWindow.h"
#include "mfc/CWnd.h"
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

// The stitches as a design file read back holds them.
std::vector<PStitch> stitchesOf(apptest::StartedMainApp& app, const fs::path& file) {
    UnifiedWindow* read = app.app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
    return read ? read->getStcDesign().getStitches() : std::vector<PStitch>{};
}

TEST_F(StitchCommandOnDisplay, AColourChangeMadeNormalInTheDialogIsOneUndoableStep) {
    UnifiedWindow* laidOut = here->app.getMainFrame()->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const std::vector<PStitch> sample = laidOut->getStcDesign().getStitches();
    measureCanvas(laidOut->getCanvas());
    DozRibbon* strip = laidOut->getDozRibbon();
    ASSERT_TRUE(strip && strip->getMoveByCommandButton());
    const auto byCommand = screenCentreOf(strip->getMoveByCommandButton()->getHWND());
    ASSERT_TRUE(byCommand);
    // Where the dialog laid out here has "Change", "No Command/Normal" and OK.
    POINT changeAt{}, normalAt{}, okAt{};
    {
        CCommandDlg d(laidOut->getStcDesign().getFirst(), CWnd::FromHandle(laidOut->getHWND()));
        d.Create(static_cast<UINT>(CCommandDlg::IDD), nullptr);
        changeAt = centreInDialog(d.m_hWnd, GetDlgItem(d.m_hWnd, CCommandDlg::IDC_CHANGE));
        normalAt = centreInDialog(d.m_hWnd, GetDlgItem(d.m_hWnd, CCommandDlg::IDC_FIRST_COMMAND));
        okAt = centreInDialog(d.m_hWnd, GetDlgItem(d.m_hWnd, IDOK));
        d.DestroyWindow();
    }

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> before = settled();
    person->moveTo(byCommand->x, byCommand->y);
    person->click(byCommand->x, byCommand->y, 3);
    ASSERT_TRUE(changesFrom(before)) << "the strip marks the command: " << program->standardError();
    (void)settled();
    person->moveTo(byCommand->x + 200, byCommand->y + 200);

    const uint32_t dialog = openCommandDialog();
    ASSERT_NE(dialog, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    clickIn(dialog, changeAt);
    clickIn(dialog, normalAt);
    clickIn(dialog, okAt);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Command"); }, 5000)) << "OK closes the dialog";
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << program->standardError();
    ASSERT_TRUE(savedThenUndone(work / "normal.tvx", work / "undone.tvx"));

    // The first command is the colour change into the second segment: made
    // a normal stitch, the segment takes the first one's thread and the
    // design has one colour change fewer.
    auto colourChanges = [](const std::vector<PStitch>& stitches) {
        std::vector<size_t> at;
        for (size_t i = 0; i < stitches.size(); ++i)
            if (stitches[i].isColorChange()) at.push_back(i);
        return at;
    };
    const std::vector<size_t> changes = colourChanges(sample);
    ASSERT_GE(changes.size(), 2u) << "the sample changes thread twice";
    const size_t first = changes[0];
    ASSERT_GT(first, 0u);
    const std::vector<PStitch> normal = stitchesOf(*here, work / "normal.tvx");
    EXPECT_EQ(colourChanges(normal).size(), changes.size() - 1) << program->standardError();
    ASSERT_GT(normal.size(), changes[1] - 1);
    for (size_t i = first; i + 1 < changes[1]; ++i) EXPECT_EQ(normal[i].getColor(), sample[first - 1].getColor()) << i;
    EXPECT_EQ(stitchesOf(*here, work / "undone.tvx"), sample) << "Ctrl+Z gives the sample's stitches back";
}

}  // namespace
