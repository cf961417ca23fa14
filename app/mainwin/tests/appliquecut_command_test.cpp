// File > Export > Applique Cut... on the active design window writes its cut
// lines where the person chose, as the plot type chosen.
#include "firrow/StitchFile.h"
#include "fosmere/PDesign.h"
#include "hestor/PProfile.h"
#include "jorlane/StitchClient.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace au = platform::automation;

// Exports a square's cut lines through the main window's command and compares the plot with known
// coordinates. The four-stitch DST file only gives the main window something to open; the path to
// be cut is added to that window's design afterwards, in a segment that carries this client of
// type 12. The file dialog's answer is queued before the command is sent, since the dialog comes
// up while the command runs.
class CutRunClient : public StitchClientBase {
public:
    int getClientType() const override { return 12; }
};

TEST(AppliqueCutCommand, TheFileMenusItemWritesTheActiveDesignsCutLines) {
    apptest::StartedMainApp s;
    TempDir dir;
    au::setStrictModals(true);
    PStitchFileData square;
    for (int i = 0; i < 4; ++i) square.stitches.emplace_back(int16_t(i * 10), int16_t(0));
    ASSERT_EQ(PStitchFile::write(dir.file("shirt.dst").c_str(), PDFF_DST, square), PStitchFile::Ok);
    MainWindow* main = s.app.getMainFrame();
    UnifiedWindow* w = main->openFileWithOwnFormat(dir.file("shirt.dst").c_str(), 0, 0);
    ASSERT_NE(w, nullptr);
    std::vector<SimplePathVertexTriple> t;
    for (const DPoint& p : {DPoint(0, 0), DPoint(100, 0), DPoint(100, 100), DPoint(0, 100)}) t.emplace_back(p);
    auto seg = std::make_unique<PathSeg>();
    seg->addSimplePath(w->getUnifiedDesign()->adoptSimplePath(std::make_unique<SimplePath>(t, 1)));
    seg->addStitchClient(w->getUnifiedDesign()->adoptStitchClient(std::make_unique<CutRunClient>()));
    w->getUnifiedDesign()->addSegment(std::move(seg));

    au::expectFileDialog(dir.file("shirt.plt"), 2);
    PEvent e(main, WM_COMMAND, 122, 0);
    main->processEvent(e);
    au::pumpMessages();
    ASSERT_EQ(au::shownFileDialogs().size(), 1u);
    EXPECT_EQ(au::shownFileDialogs()[0].proposedName, dir.file("shirt"));
    std::ifstream plot(dir.file("shirt.plt"));
    std::string text((std::istreambuf_iterator<char>(plot)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the start, so whatever follows the
    // square in the plot is left open. Coordinates come out multiplied by four, 100 as 400, and
    // the final 0,0 returns to the first corner.
    EXPECT_EQ(text.rfind("IN;SP1;PU0,0;PD400,0,400,400,0,400,0,0;", 0), 0u) << text;
}

}  // namespace
