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
#include "testing/platform/Keysyms.h"
#include "testing/platform/XClient.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>

namespace fs = std::filesystem;

namespace {

// Where the drop added after the stitch "Move by 1" reaches lands.
constexpr long kStitchByOneDropAt = 2;

class StitchCommandOnDisplay : public apptest::LaidOutWalk {
protected:
    // Ctrl+E, then "&Command..." by its letter: the dialog, or 0.
    uint32_t openCommandDialog() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            person->type(keysym::kE, {keysym::kControl});
            if (!person->findWindow("", 4000)) continue;
            person->type(keysym::kC);
            if (uint32_t dialog = shownWindow("Command", 8000)) return dialog;
            person->type(keysym::kEscape);
        }
        return 0;
    }
    // Where the dialog laid out here has the controls, inside the dialog.
    static std::vector<POINT> dialogPoints(UnifiedWindow* laidOut, std::initializer_list<int> ids) {
        CCommandDlg d(laidOut->getStcDesign().getFirst(), CWnd::FromHandle(laidOut->getHWND()));
        d.Create(static_cast<UINT>(CCommandDlg::IDD), nullptr);
        std::vector<POINT> points;
        for (int id : ids) points.push_back(centreInDialog(d.m_hWnd, GetDlgItem(d.m_hWnd, id)));
        d.DestroyWindow();
        return points;
    }
    // How the window reaches its stitch: the strip's "Move to previous/next
    // command" forward, which puts it in stitch mode at the first command;
    // or M (Stitch Select, stitch mode) and the strip's "Move by 1" forward.
    enum class Road { FirstCommand, StitchSelectByOne };
    // The sample laid out here gives the stitches and where the dialog's
    // controls stand; then the program starts on it and goes by the road to
    // its stitch, and the dialog opens there and the controls are clicked in
    // order.
    ::testing::AssertionResult clickedInDialogAtFirstCommand(std::initializer_list<int> ids,
                                                             std::vector<PStitch>& sample,
                                                             Road road = Road::FirstCommand) {
        UnifiedWindow* laidOut = here->app.getMainFrame()->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
        if (!laidOut) return ::testing::AssertionFailure() << "the sample opens here";
        sample = laidOut->getStcDesign().getStitches();
        measureCanvas(laidOut->getCanvas());
        DozRibbon* strip = laidOut->getDozRibbon();
        if (!strip || !strip->getMoveByCommandButton() || !strip->getMoveBy1Button())
            return ::testing::AssertionFailure() << "no strip";
        const auto byCommand = screenCentreOf(
            (road == Road::FirstCommand ? strip->getMoveByCommandButton() : strip->getMoveBy1Button())->getHWND());
        if (!byCommand) return ::testing::AssertionFailure() << "the strip's button is not shown";
        const std::vector<POINT> clicks = dialogPoints(laidOut, ids);

        if (!startOn(work / "shapes.tvx")) return ::testing::AssertionFailure() << "the program starts";
        if (road == Road::StitchSelectByOne) {
            person->type(keysym::kM);
            (void)settled();
        }
        const std::vector<uint32_t> before = settled();
        person->moveTo(byCommand->x, byCommand->y);
        person->click(byCommand->x, byCommand->y, 3);
        if (!changesFrom(before))
            return ::testing::AssertionFailure() << "the strip marks the command: " << program->standardError();
        (void)settled();
        person->moveTo(byCommand->x + 200, byCommand->y + 200);

        const uint32_t dialog = openCommandDialog();
        if (!dialog || !person->waitForFocus(dialog, 5000))
            return ::testing::AssertionFailure() << "the dialog opens: " << program->standardError();
        for (const POINT& p : clicks) clickIn(dialog, p);
        if (!XClient::waitFor([&] { return !person->isShown("Command"); }, 5000))
            return ::testing::AssertionFailure() << "OK closes the dialog";
        if (!person->waitForFocus(main, 5000)) return ::testing::AssertionFailure() << program->standardError();
        return ::testing::AssertionSuccess();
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
    person->type(keysym::kEscape);
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << program->standardError();

    // Again, from the same stitch.
    dialog = openCommandDialog();
    ASSERT_NE(dialog, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    person->type(keysym::kEscape);
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << program->standardError();

    ASSERT_TRUE(saveAs(work / "after.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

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
    std::vector<PStitch> sample;
    ASSERT_TRUE(clickedInDialogAtFirstCommand({CCommandDlg::IDC_CHANGE, CCommandDlg::IDC_FIRST_COMMAND, IDOK}, sample));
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

// "Add" with "Drop Sequin 2" at the first command puts a stitch dropping
// the second head's sequin after it; Ctrl+Z takes it out again.
TEST_F(StitchCommandOnDisplay, ADropSequinAddedInTheDialogIsOneUndoableStep) {
    std::vector<PStitch> sample;
    ASSERT_TRUE(clickedInDialogAtFirstCommand({CCommandDlg::IDC_ADD, CCommandDlg::IDC_DROP_SEQUIN_2, IDOK}, sample));
    ASSERT_TRUE(savedThenUndone(work / "sequin.tvx", work / "undone.tvx"));

    const std::vector<PStitch> added = stitchesOf(*here, work / "sequin.tvx");
    ASSERT_EQ(added.size(), sample.size() + 1) << program->standardError();
    const auto drop = std::find_if(added.begin(), added.end(), [](const PStitch& s) { return s.getFlags() == 20; });
    ASSERT_NE(drop, added.end());
    EXPECT_EQ(drop->variant, 1) << "the second head's sequin";
    EXPECT_EQ(stitchesOf(*here, work / "undone.tvx"), sample) << "Ctrl+Z gives the sample's stitches back";
}

// M chooses Stitch Select, which puts the window in stitch mode; the
// strip's "Move by 1" forward steps one stitch on; Ctrl+E > "&Command..."
// opens the dialog of that stitch: "Add" with "Drop Sequin 2" puts the drop
// right after it, and Ctrl+Z takes it out again.
TEST_F(StitchCommandOnDisplay, AfterStitchSelectAndMoveByOneTheDialogAddsAfterThatStitch) {
    std::vector<PStitch> sample;
    ASSERT_TRUE(clickedInDialogAtFirstCommand({CCommandDlg::IDC_ADD, CCommandDlg::IDC_DROP_SEQUIN_2, IDOK}, sample,
                                              Road::StitchSelectByOne));
    ASSERT_TRUE(savedThenUndone(work / "sequin.tvx", work / "undone.tvx"));

    const std::vector<PStitch> added = stitchesOf(*here, work / "sequin.tvx");
    ASSERT_EQ(added.size(), sample.size() + 1) << program->standardError();
    const auto drop = std::find_if(added.begin(), added.end(), [](const PStitch& s) { return s.getFlags() == 20; });
    ASSERT_NE(drop, added.end());
    EXPECT_EQ(drop - added.begin(), kStitchByOneDropAt) << "right after the stitch one on from the start";
    EXPECT_EQ(drop->variant, 1) << "the second head's sequin";
    EXPECT_EQ(stitchesOf(*here, work / "undone.tvx"), sample) << "Ctrl+Z gives the sample's stitches back";
}

}  // namespace
