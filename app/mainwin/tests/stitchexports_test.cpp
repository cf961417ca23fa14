// The Saurer pattern and ".10o" writers: the ".00o" companion's bytes, the
// designs its header cannot carry, and the writers reached through the main
// window's save road.
#include "brevin/PTGDxf.h"
#include "corrith/corrith.h"
#include "files/CondensedFile.h"
#include "firrow/StitchFile.h"
#include "hestor/PProfile.h"
#include "mainwin/MainWindow.h"
#include "mainwin/StitchExports.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include "yarrick/PStcDesign.h"
#include <gtest/gtest.h>

namespace {

PStcDesign designOf(const std::vector<PStitch>& stitches) {
    PStcDesign d;
    d.setStitches(stitches);
    return d;
}

// Five stitches from the origin with one colour change: 120 above, 40
// below, 30 left and 100 right of the start.
PStcDesign fiveStitches() {
    return designOf({PStitch(0, 0), PStitch(100, 50), PStitch(100, 50, PSF_ColorChange, 1), PStitch(-30, 120, 0, 1),
                     PStitch(20, -40, 0, 1)});
}

int16_t stitchexportsLe16(const std::string& b, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

}  // namespace

TEST(TenOExport, TheCompanionMatchesItsGoldenFile) {
    TempDir dir;
    const PStcDesign design = fiveStitches();
    ASSERT_EQ(exportTenO(design, PString("five.tvx"), PString(dir.file("five.10o")), PString("Standard")), 0);
    EXPECT_EQ(readFile(dir.file("five.00o")), readFile(std::string(BRIND_MAINWIN_TEST_DATA) + "/fivestitch.00o"));
    EXPECT_EQ(readFile(dir.file("five.10o")).size(), 92u + 5 * 6);
}

TEST(TenOExport, TheExtentsAreMeasuredFromTheFirstStitch) {
    struct Case {
        const char* name;
        std::vector<PStitch> stitches;
        int above, minusBelow, minusLeft, right;
    } cases[] = {
        {"start at the lower left", {PStitch(-5, -7), PStitch(40, 10), PStitch(0, 30)}, 37, 0, 0, 45},
        {"start at the upper right", {PStitch(40, 30), PStitch(-5, -7)}, 0, -37, -45, 0},
        {"start inside", {PStitch(0, 0), PStitch(-32768, 32767), PStitch(32767, -32767)}, 32767, -32767, -32768, 32767},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const PStcDesign design = designOf(c.stitches);
        ASSERT_EQ(exportTenO(design, PString("d"), PString(dir.file("d.10o")), PString()), 0) << c.name;
        const std::string b = readFile(dir.file("d.00o"));
        // No colour change: the 80-byte header and the 48 bytes after it.
        ASSERT_EQ(b.size(), 128u) << c.name;
        EXPECT_EQ(stitchexportsLe16(b, 63), c.above) << c.name;
        EXPECT_EQ(stitchexportsLe16(b, 65), c.minusBelow) << c.name;
        EXPECT_EQ(stitchexportsLe16(b, 67), c.minusLeft) << c.name;
        EXPECT_EQ(stitchexportsLe16(b, 69), c.right) << c.name;
        EXPECT_EQ(stitchexportsLe16(b, 75), static_cast<int>(c.stitches.size()) - 2) << c.name;
    }
}

TEST(TenOExport, ADesignTheHeaderCannotCarryWritesNeitherFile) {
    std::vector<PStitch> manyChanges(1, PStitch(0, 0));
    for (int i = 0; i < 256; ++i) manyChanges.emplace_back(static_cast<int16_t>(i), 0, PSF_ColorChange);
    std::vector<PStitch> mostChanges(manyChanges.begin(), manyChanges.end() - 1);
    struct Case {
        const char* name;
        std::vector<PStitch> stitches;
        int answer;
    } cases[] = {
        {"no stitch", {}, 1},
        {"one stitch", {PStitch(3, 4)}, 1},
        {"256 colour changes", manyChanges, 1},
        {"an extent beyond 16 bits", {PStitch(-32768, 0), PStitch(32767, 0)}, 1},
        {"an extent below 16 bits", {PStitch(0, 32767), PStitch(0, -32768)}, 1},
        {"two stitches", {PStitch(0, 0), PStitch(1, 1)}, 0},
        {"255 colour changes", mostChanges, 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const PStcDesign design = designOf(c.stitches);
        EXPECT_EQ(exportTenO(design, PString("d"), PString(dir.file("d.10o")), PString()), c.answer) << c.name;
        EXPECT_EQ(std::filesystem::exists(dir.file("d.10o")), c.answer == 0) << c.name;
        EXPECT_EQ(std::filesystem::exists(dir.file("d.00o")), c.answer == 0) << c.name;
    }
    // The largest header: 255 records after the 128 bytes.
    TempDir dir;
    const PStcDesign design = designOf(mostChanges);
    ASSERT_EQ(exportTenO(design, PString("d"), PString(dir.file("d.10o")), PString()), 0);
    const std::string b = readFile(dir.file("d.00o"));
    ASSERT_EQ(b.size(), 128u + 255 * 43);
    EXPECT_EQ(static_cast<uint8_t>(b[79]), 255);
    EXPECT_EQ(b.substr(128 + 254 * 43, 43), std::string(2, '\0') + std::string(30, ' ') + std::string(11, '\0'));
}

TEST(TenOExport, ACompanionThatCannotBeWrittenFailsAndKeepsTheRawFile) {
    TempDir dir;
    const PStcDesign design = fiveStitches();
    // A folder in the companion's place: the raw file is written, the
    // companion is not, and the answer says so.
    std::filesystem::create_directory(dir.file("five.00o"));
    EXPECT_EQ(exportTenO(design, PString("five"), PString(dir.file("five.10o")), PString()), 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("five.10o")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("five.00o")));
    // A target the converter cannot write: its answer, and no companion.
    EXPECT_EQ(exportTenO(design, PString("five"), PString(dir.file("none/five.10o")), PString()), 2);
    EXPECT_FALSE(std::filesystem::exists(dir.file("none")));
}

TEST(SaurerPattern, APatTargetAlsoGetsItsNeedlePositions) {
    TempDir dir;
    const PStcDesign design = fiveStitches();
    EXPECT_EQ(saveSaurerPattern(design, PString(dir.file("a.PAT"))), 0);
    EXPECT_EQ(saveSaurerPattern(design, PString(dir.file("b.t15"))), 0);
    EXPECT_EQ(readFile(dir.file("a.PAT")), readFile(dir.file("b.t15")));
    EXPECT_EQ(readFile(dir.file("a.snp")).size(), 12u + 5 * 6);
    EXPECT_FALSE(std::filesystem::exists(dir.file("b.snp")));
    EXPECT_EQ(saveSaurerPattern(design, PString(dir.file("none/c.pat"))), 1);
}

// Through the real main window: the extension picks the writer, a written
// file renames the window (a copy does not), a refused one leaves it be.
TEST(TenOExport, TheSaveRoadWritesByExtensionAndRenamesOnlyAfterAWrite) {
    apptest::StartedMainApp s;
    TempDir dir;
    PStitchFileData square;
    for (int i = 0; i < 12; ++i)
        square.stitches.emplace_back(static_cast<int16_t>(i * 10), static_cast<int16_t>(i % 3 * 20),
                                     i == 6 ? PSF_ColorChange : PSF_Normal);
    ASSERT_EQ(PStitchFile::write(dir.file("a.dst").c_str(), PDFF_DST, square), PStitchFile::Ok);
    MainWindow* main = s.app.getMainFrame();
    UnifiedWindow* w = main->openFileWithOwnFormat(dir.file("a.dst").c_str(), 0, 0);
    ASSERT_TRUE(w);
    const int stitches = w->getStcDesign().getStcNumber();
    ASSERT_GE(stitches, 12);
    const StitchOptions options = w->getUnifiedDesign()->getMachineFormat();
    const PString format = w->getUnifiedDesign()->getMachineFormatName();
    auto write = [&](const std::string& name, int code, int asCopy) {
        return main->writeDesignFile(w, PString(dir.file(name)), code, 1, asCopy, format, options, 0);
    };

    EXPECT_EQ(write("copy.10o", PDFF_MachineFile, 1), 0);
    EXPECT_EQ(w->getFileName().str(), dir.file("a.dst"));
    const std::string header = readFile(dir.file("copy.00o"));
    ASSERT_EQ(header.size(), 128u + 43 * w->getStcDesign().getNumColorChanges());
    EXPECT_EQ(stitchexportsLe16(header, 75), stitches - 2);
    EXPECT_EQ(readFile(dir.file("copy.10o")).size(), 92u + 6 * static_cast<size_t>(stitches));

    EXPECT_EQ(write("pattern.t15", PDFF_Saurer, 0), 0);
    EXPECT_EQ(w->getFileName().str(), dir.file("pattern.t15"));
    EXPECT_EQ(readFile(dir.file("pattern.t15")).size(), 12u + 6 * static_cast<size_t>(stitches));

    EXPECT_NE(write("none/x.pat", PDFF_Saurer, 0), 0);
    EXPECT_NE(write("none/x.10o", PDFF_MachineFile, 0), 0);
    EXPECT_EQ(w->getFileName().str(), dir.file("pattern.t15"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("none")));
}

// A ".dxf" name writes the shipped design's outlines as a drawing another
// reader takes; the window keeps its name, and a drawing that cannot be
// written is reported, the old file kept.
TEST(DxfExport, TheSaveRoadWritesADrawingAndTheWindowKeepsItsName) {
    apptest::StartedMainApp s;
    TempDir dir;
    MainWindow* main = s.app.getMainFrame();
    const std::string sample = std::string(brind_test_paths::samplesDir) + "/designs/shapes.tvx";
    UnifiedWindow* w = main->openFileWithOwnFormat(PString(sample), 0, 0);
    ASSERT_TRUE(w);
    const PString name = w->getFileName();
    const StitchOptions options = w->getUnifiedDesign()->getMachineFormat();
    const PString format = w->getUnifiedDesign()->getMachineFormatName();
    EXPECT_EQ(main->writeDesignFile(w, PString(dir.file("shapes.dxf")), PDFF_None, 1, 0, format, options, 0), 0);
    EXPECT_EQ(w->getFileName(), name);
    PTGDxf drawing;
    ASSERT_EQ(drawing.load(PString(dir.file("shapes.dxf"))), 0);
    PList<ColourInfo> colours;
    EXPECT_GE(drawing.getOutlinesPaths(colours).length(), w->getUnifiedDesign()->numSegs());

    EXPECT_NE(main->writeDesignFile(w, PString(dir.file("none/x.dxf")), PDFF_None, 1, 0, format, options, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("none")));
}

// A ".cnd" name is refused unless the profile offers condensed files: the
// save reports the failure and writes nothing, the window keeps its name.
TEST(CondensedSave, TheSaveRoadRefusesCondensedFilesThatTheProfileDoesNotOffer) {
    apptest::StartedMainApp s;
    TempDir dir;
    MainWindow* main = s.app.getMainFrame();
    ASSERT_FALSE(isCondensedSaveAsAllowed());
    const std::string sample = std::string(brind_test_paths::samplesDir) + "/designs/shapes.tvx";
    UnifiedWindow* w = main->openFileWithOwnFormat(PString(sample), 0, 0);
    ASSERT_TRUE(w);
    const PString name = w->getFileName();
    const StitchOptions options = w->getUnifiedDesign()->getMachineFormat();
    const PString format = w->getUnifiedDesign()->getMachineFormatName();
    EXPECT_NE(main->writeDesignFile(w, PString(dir.file("shapes.cnd")), PDFF_None, 1, 0, format, options, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("shapes.cnd")));
    EXPECT_EQ(w->getFileName(), name);
}

// With the profile's leave, a ".cnd" name asks for the export's options:
// Cancel writes nothing; Save writes the shipped design's records, its satin
// column as the fill between the column's rails, with nothing left out to
// be said; the window keeps its name.
TEST(CondensedSave, TheSaveRoadAsksForTheOptionsAndWritesTheRecords) {
    apptest::StartedMainApp s;
    TempDir dir;
    MainWindow* main = s.app.getMainFrame();
    PProfile* config = getConsoleApp()->getConfigProfile();
    ASSERT_TRUE(config);
    config->setString("User Context::Melco Condensed", "allowSaveAs", "1");
    const std::string sample = std::string(brind_test_paths::samplesDir) + "/designs/shapes.tvx";
    UnifiedWindow* w = main->openFileWithOwnFormat(PString(sample), 0, 0);
    ASSERT_TRUE(w);
    const PString name = w->getFileName();
    const StitchOptions options = w->getUnifiedDesign()->getMachineFormat();
    const PString format = w->getUnifiedDesign()->getMachineFormatName();
    const PString target(dir.file("shapes.cnd"));

    platform::automation::expectDialog("EXPORTCND", [](platform::automation::ModalDialog& d) { d.click(IDCANCEL); });
    EXPECT_EQ(main->writeDesignFile(w, target, PDFF_None, 1, 0, format, options, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(target.str()));

    platform::automation::expectDialog("EXPORTCND", [](platform::automation::ModalDialog& d) { d.click(IDOK); });
    EXPECT_EQ(main->writeDesignFile(w, target, PDFF_None, 1, 0, format, options, 0), 0);
    EXPECT_TRUE(platform::automation::unusedDialogScripts().empty());
    const std::string bytes = readFile(target.str());
    EXPECT_GT(bytes.size(), 0u);
    EXPECT_EQ(bytes.size() % 5, 0u);
    // The fill is a complex fill: a fill between rails (of rungs, or of two
    // sides) is the satin column's.
    int railFills = 0;
    for (size_t i = 0; i + 4 < bytes.size(); i += 5)
        railFills += bytes.compare(i, 5, std::string("\x87\x1A\x00\x07\x00", 5)) == 0 ||
                     bytes.compare(i, 5, std::string("\x87\x07\x15\x07\x04", 5)) == 0;
    EXPECT_EQ(railFills, 1);
    EXPECT_EQ(w->getFileName(), name);
    config->deleteKey("User Context::Melco Condensed", "allowSaveAs");
}
