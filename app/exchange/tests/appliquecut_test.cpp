// The applique cut export: the dialog's filter and the stored file type
// (values out of range opening on the drawing), the name proposed beside
// the design, the cut lines of cut-run segments alone written as a plot
// that hp2xx reads or a drawing that ezdxf measures, and nothing to cut, a
// failed write or Cancel leaving the stored type and any old file alone.
#include "exchange/AppliqueCutExport.h"
#include "fosmere/PDesign.h"
#include "hestor/PProfile.h"
#include "jorlane/StitchClient.h"
#include "kestrow/PStringResManager.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/SquarePath.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// A stitch client that knows nothing but its type, which is enough to mark a segment as a cut line
// or not.
class CutTestClient : public StitchClientBase {
public:
    explicit CutTestClient(int type) : type_(type) {}
    int getClientType() const override { return type_; }

private:
    int type_;
};

// The export takes segments with a client of type 12 as cut lines and passes over those of type 8.
constexpr int kCutRunType = 12, kRunType = 8;

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string appliquecutSlurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a shell command and returns what it printed. Error output is included only when the command
// itself redirects it with 2>&1. The status is -1 if the pipe cannot be opened, otherwise what
// pclose returns, so 0 means that the command ran and succeeded.
std::string runCommand(const std::string& command, int& status) {
    FILE* p = popen(command.c_str(), "r");
    std::string answer;
    if (!p) {
        status = -1;
        return answer;
    }
    char buf[512];
    while (fgets(buf, sizeof buf, p)) answer += buf;
    status = pclose(p);
    return answer;
}

// dir stands before config because the profile's path is built from it; members are made in this
// order.
struct AppliqueCutFixture : ::testing::Test {
    FakeToolApp app;
    TempDir dir;
    PProfile config{PString(dir.file("qrdcfg.ini").c_str())};
    UnifiedDesign design;
    FakeDesignWin* window = nullptr;
    // The design's file name sets the name that the dialog should propose, and the three strings
    // are those looked for later in the filters and the message box.
    AppliqueCutFixture() {
        app.setConfigProfile(&config);
        window = app.openDesignWindow();
        window->setDesign(&design);
        window->setFileName(dir.file("shirt.tvx").c_str());
        getStringResManager()->setString(719, "Error saving the file.");
        getStringResManager()->setString(2670, "AutoDesk Drawing Interchange");
        getStringResManager()->setString(2671, "HP Graphics Language");
    }
    // A closed square of the side (tenths of a millimetre) at (x, y) with a
    // stitch client of the type.
    void addSquare(int type, double x, double y, double side) {
        // The design takes the path and the client first, and the segment gets what those calls
        // return; the finished segment is moved in last.
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(design.adoptSimplePath(closedSquarePath(x, y, side)));
        seg->addStitchClient(design.adoptStitchClient(std::make_unique<CutTestClient>(type)));
        design.addSegment(std::move(seg));
    }
};

TEST(AppliqueCutFileType, StoredIndexOutsideTheFourFiltersOpensOnTheDrawing) {
    TempDir dir;
    PProfile config{PString(dir.file("qrdcfg.ini").c_str())};
    // Values 0 to 4 are kept, while 5, 7, -1 and a missing entry all give 1.
    const struct {
        const char* stored;  // null: not stored
        int expect;
    } cases[] = {{nullptr, 1}, {"7", 1}, {"-1", 1}, {"5", 1}, {"0", 0}, {"1", 1}, {"3", 3}, {"4", 4}};
    for (const auto& c : cases) {
        // Clears the previous case's value, without which the "not stored" case could read a
        // leftover.
        config.deleteSection("Design Context");
        if (c.stored) config.setString("Design Context", "AppliqueCutFileType", c.stored);
        EXPECT_EQ(appliquecut::readFileType(&config), c.expect) << (c.stored ? c.stored : "missing");
    }
    EXPECT_EQ(appliquecut::readFileType(nullptr), 1);
}

TEST_F(AppliqueCutFixture, AnHpgPlotHoldsOnlyTheCutLinesAndKeepsItsType) {
    config.setString("Design Context", "AppliqueCutFileType", "7");
    // If this run were exported too, the plot would span from -500 to 230 across, 73 mm or 2920
    // units instead of 800.
    addSquare(kRunType, -500, -500, 100);
    addSquare(kCutRunType, 30, 40, 200);
    const std::string out = dir.file("shirt.hpg");
    // The answer has to be queued before the export, which opens the dialog and waits for it.
    // Filter 3 is the *.HPG one.
    platform::automation::expectFileDialog(out, 3);
    exportAppliqueCut(window);

    const auto& shown = platform::automation::shownFileDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].open);
    // The design's path without its ".tvx".
    EXPECT_EQ(shown[0].proposedName, dir.file("shirt"));
    EXPECT_EQ(shown[0].defaultExtension, ".dxf");
    EXPECT_EQ(shown[0].filterIndex, 1u) << "a stored 7 opens on the drawing";
    // Only these two flags are checked; others may be set freely.
    EXPECT_EQ(shown[0].flags & (OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST),
              DWORD(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST));
    const std::vector<std::string> filters{
        "AutoDesk Drawing Interchange (*.DXF)", "*.DXF", "HP Graphics Language (*.PLT)",  "*.PLT",
        "HP Graphics Language (*.HPG)",         "*.HPG", "HP Graphics Language (*.HPGL)", "*.HPGL"};
    EXPECT_EQ(shown[0].filters, filters);
    // The chosen filter replaces the stored 7; the default of -1 would show up if the entry were
    // gone.
    EXPECT_EQ(config.getIntVal("Design Context", "AppliqueCutFileType", -1), 3);

    // 20 mm a side, 40 plotter units a millimetre, from the origin; the run
    // far away is no cut line.
    int status = 0;
    const std::string answer = runCommand("hp2xx -m eps -f " + dir.file("plot.eps") + " " + out + " 2>&1", status);
    ASSERT_EQ(status, 0) << answer;
    // No ignored commands means that hp2xx understood the whole plot.
    EXPECT_NE(answer.find("HPGL command(s) ignored: 0"), std::string::npos) << answer;
    EXPECT_NE(answer.find("Coordinate range: (0, 0) ... (800, 800)"), std::string::npos) << answer;
}

// Two cut squares of different sizes show that the segments keep their distance from each other as
// well as their own size.
TEST_F(AppliqueCutFixture, TheDrawingMeasuresAsTheCutLines) {
    config.setString("Design Context", "AppliqueCutFileType", "2");
    addSquare(kCutRunType, 30, 40, 200);
    addSquare(kCutRunType, 330, 40, 100);
    const std::string out = dir.file("cut.dxf");
    platform::automation::expectFileDialog(out, 1);
    exportAppliqueCut(window);
    // A stored 2 is valid and is where the dialog opens, but the user picks 1, and that is what
    // gets stored.
    EXPECT_EQ(platform::automation::shownFileDialogs().at(0).filterIndex, 2u);
    EXPECT_EQ(config.getIntVal("Design Context", "AppliqueCutFileType", -1), 1);

    int status = 0;
    const std::string answer = runCommand(
        "/usr/bin/python3 -c 'import sys, ezdxf, ezdxf.bbox; d = ezdxf.readfile(sys.argv[1]); "
        "b = ezdxf.bbox.extents(d.modelspace()); print(len(d.modelspace()), round(b.size.x, 3), "
        "round(b.size.y, 3))' " +
            out + " 2>&1",
        status);
    ASSERT_EQ(status, 0) << answer;
    int entities = 0;
    double sx = 0, sy = 0;
    // Three numbers must be read, so a Python message in place of the measurements fails here.
    ASSERT_EQ(std::sscanf(answer.c_str(), "%d %lf %lf", &entities, &sx, &sy), 3) << answer;
    // One entity for each square.
    EXPECT_EQ(entities, 2);
    // Across, the squares reach from 30 to 330 + 100 = 430 tenths, which is 40 mm. Upwards the
    // larger one decides: 40 to 240 tenths, or 20 mm.
    EXPECT_NEAR(sx, 40.0, 0.1);  // 3 .. 43 mm
    EXPECT_NEAR(sy, 20.0, 0.1);
}

TEST_F(AppliqueCutFixture, NothingToCutAFailedWriteOrCancelKeepTheTypeAndTheOldFile) {
    // The stored 4 differs from the filter 2 picked below, so a type stored by mistake would be
    // noticed.
    config.setString("Design Context", "AppliqueCutFileType", "4");
    const std::string old = dir.file("old.plt");
    {
        std::ofstream f(old);
        f << "old plot";
    }
    // Only a run: nothing to cut.
    addSquare(kRunType, 0, 0, 100);
    platform::automation::expectFileDialog(old, 2);
    platform::automation::expectMessageBox("Error saving the file.", 0);
    exportAppliqueCut(window);
    EXPECT_EQ(appliquecutSlurp(old), "old plot");
    EXPECT_EQ(config.getIntVal("Design Context", "AppliqueCutFileType", -1), 4);

    // A folder that is not there.
    addSquare(kCutRunType, 0, 0, 100);
    // The design now has a cut line, so this failure comes from the folder "missing", which was
    // never created, and not from an empty export.
    platform::automation::expectFileDialog(dir.file("missing/cut.plt"), 2);
    platform::automation::expectMessageBox("Error saving the file.", 0);
    exportAppliqueCut(window);
    EXPECT_EQ(config.getIntVal("Design Context", "AppliqueCutFileType", -1), 4);

    platform::automation::expectFileDialogCancel();
    exportAppliqueCut(window);
    EXPECT_EQ(appliquecutSlurp(old), "old plot");
    EXPECT_EQ(config.getIntVal("Design Context", "AppliqueCutFileType", -1), 4);
    // One box for each of the two failures; Cancel adds none.
    EXPECT_EQ(platform::automation::shownMessageBoxes().size(), 2u);
}

}  // namespace
