// Foreign machine files opened through the main window: a Proel design, a
// Saurer pattern and a condensed file each open in a window that stands for
// the source file, saves only through Save As, and leaves no temporary
// file; a file that does not convert opens nothing and says so.
#include "fosmere/PDesign.h"
#include "halvane/halvane.h"
#include "hestor/PTemporaryFileManager.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "quenby/quenby.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace au = platform::automation;

void foreignimportWriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Temporary files of the imports left in the private folder.
int leftovers() {
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(PTemporaryFileManager::getTempFolder().str(), ec))
        if (e.path().filename().string().rfind("qrd", 0) == 0) ++n;
    return n;
}

struct Imports {
    apptest::StartedMainApp s;
    TempDir dir;
    Imports() { au::setStrictModals(true); }
    MainWindow* main() { return s.app.getMainFrame(); }
    UnifiedWindow* open(const std::string& name) { return main()->openFileWithOwnFormat(dir.file(name).c_str(), 0, 0); }
};

TEST(ForeignImport, AProelDesignOpensStandingForItsFile) {
    Imports r;
    std::vector<uint8_t> data(512, 0);
    data[51] = 0xFF;
    for (uint8_t b : {10, 20, 0x01, 5, 0, 0x00, 16, 2, 0x80, 5, 5, 0x01}) data.push_back(b);
    foreignimportWriteBytes(r.dir.file("logo.pum"), data);
    const int before = leftovers();
    UnifiedWindow* w = r.open("logo.pum");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getFileName().str(), r.dir.file("logo.pum"));
    EXPECT_TRUE(w->isSaveAsOnly());
    const auto& stitches = w->getUnifiedDesign()->getStcDesign().getStitches();
    ASSERT_EQ(stitches.size(), 4u);
    EXPECT_EQ(stitches[1].xval(), 15);
    EXPECT_EQ(stitches[2].getFlags(), PSF_ColorChange);
    EXPECT_EQ(stitches[3].getColor(), 1);
    EXPECT_EQ(leftovers(), before);
    EXPECT_EQ(r.main()->getMDIChildren().length(), 1);
}

TEST(ForeignImport, ASaurerPatternOpensWithItsStitches) {
    Imports r;
    PXArray<PStitch> pattern;
    for (int i = 0; i < 5; ++i) pattern.add(PStitch(static_cast<int16_t>(i * 10), 7, PSF_Normal, 1));
    ASSERT_NE(CSaurerFile::Save(r.dir.file("lace.pat").c_str(), pattern), 0);
    UnifiedWindow* w = r.open("lace.pat");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getFileName().str(), r.dir.file("lace.pat"));
    EXPECT_TRUE(w->isSaveAsOnly());
    const auto& stitches = w->getUnifiedDesign()->getStcDesign().getStitches();
    ASSERT_EQ(stitches.size(), 5u);
    EXPECT_EQ(stitches[4].xval(), 40);
    EXPECT_EQ(stitches[4].yval(), 7);
}

TEST(ForeignImport, FilesThatDoNotConvertOpenNothingAndSaySo) {
    Imports r;
    foreignimportWriteBytes(r.dir.file("short.pum"), std::vector<uint8_t>(514, 0));
    foreignimportWriteBytes(r.dir.file("bad.pat"), std::vector<uint8_t>{'n', 'o', 'p', 'e'});
    for (const char* name : {"short.pum", "bad.pat"}) {
        au::expectMessageBox("Cannot read source file", 0);
        EXPECT_EQ(r.open(name), nullptr) << name;
    }
    EXPECT_EQ(r.main()->getMDIChildren().length(), 0);
}

TEST(ForeignImport, ACondensedFileOpensThroughTheConverter) {
    Imports r;
    foreignimportWriteBytes(r.dir.file("run.cnd"), std::vector<uint8_t>{0x87, 0x2D, 0, 0, 0});
    UnifiedWindow* w =
        r.main()->openFileOfType(r.dir.file("run.cnd").c_str(), 0, PDFF_Condensed, PString(), StitchOptions(), 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getFileName().str(), r.dir.file("run.cnd"));
    EXPECT_TRUE(w->isSaveAsOnly());
    halvane::setCndtokwkAnswer(2);
    au::expectMessageBox("Cannot read source file", 0);
    EXPECT_EQ(r.main()->openFileOfType(r.dir.file("run.cnd").c_str(), 0, PDFF_Condensed, PString(), StitchOptions(), 1),
              nullptr);
    halvane::setCndtokwkAnswer(0);
}

}  // namespace
