// The embroidery fonts the build ships beside the program: the program
// started on a font folder holding copies of them lists each as an
// embroidery font for lettering, and message 0x613 reads the folder again,
// from "Fonts" beside the program when the workstation names no folder.
#include "fosmere/EmbFonts.h"
#include "mainwin/MainWindow.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

fs::path shippedFonts() { return fs::path(BRINDLEMAR_EXE).parent_path() / "Fonts"; }

void reloadFonts(MainApp& app) {
    PEvent e(app.getMainFrame(), kMsgReloadFonts, 0, 0);
    app.getMainFrame()->processEvent(e);
}

TEST(ShippedFonts, TheHersheyFacesAreListedAsEmbroideryFontsAndReadAgainOn0x613) {
    TempDir fonts;
    fs::copy_file(shippedFonts() / "scripts.fon", fonts.path / "scripts.fon");
    apptest::StartedMainApp s("[Workstation Context]\r\nFontPath=" + fonts.path.string() + "\r\n");
    const PList<PString> names = gGTextFontData.getChoiceNames();
    EXPECT_TRUE(names.contains("Script"));
    EXPECT_TRUE(names.contains("Block")) << "the built-in font stays as a fallback";
    EXPECT_FALSE(names.contains("Gothic"));
    EXPECT_EQ(gGTextFontData.getFontType("Script"), 1);
    EXPECT_EQ(getEmbFontFileName("Script"), PString("scripts.fon"));
    ASSERT_NE(getEmbFontLetters("Script"), nullptr);
    EXPECT_EQ(getEmbFontLetters("Script")->count('a'), 1u);

    // A face added to the folder joins on 0x613.
    fs::copy_file(shippedFonts() / "gothiceng.fon", fonts.path / "gothiceng.fon");
    reloadFonts(s.app);
    EXPECT_TRUE(gGTextFontData.getChoiceNames().contains("Gothic"));
    EXPECT_EQ(getEmbFontFileName("Gothic"), PString("gothiceng.fon"));

    // Without a folder of the workstation's, "Fonts" beside the program.
    s.app.getWorkstationContext()->setFontPath("");
    const fs::path beside = s.folder.program().parent_path() / "Fonts";
    fs::create_directories(beside);
    fs::copy_file(shippedFonts() / "rowmans.fon", beside / "rowmans.fon");
    reloadFonts(s.app);
    EXPECT_TRUE(gGTextFontData.getChoiceNames().contains("Roman"));
    EXPECT_EQ(getEmbFontFileName("Roman"), PString("rowmans.fon"));
    EXPECT_EQ(getEmbFontFileName("Script"), PString()) << "the other folder's fonts are no longer read";
}

TEST(ShippedFonts, EveryShippedFaceIsAWholeFontOfTheLettersOfItsFace) {
    for (const char* file : {"futural.fon", "rowmans.fon", "scripts.fon", "gothiceng.fon"}) {
        TempDir fonts;
        fs::copy_file(shippedFonts() / file, fonts.path / file);
        Monogram::initmono(PString(fonts.path.string()), true);
        const PString name = MonoInfo::monoinfo(1).name;
        ASSERT_FALSE(name.isEmpty()) << file;
        auto letters = getEmbFontLetters(name);
        ASSERT_NE(letters, nullptr) << file;
        // The printable letters from the space to '~', each with an
        // advance; capitals stand one capital height tall.
        for (int key = ' '; key <= '~'; ++key) {
            ASSERT_EQ(letters->count(static_cast<uint16_t>(key)), 1u) << file << " " << char(key);
            EXPECT_GT(letters->at(static_cast<uint16_t>(key)).advance, 0) << file << " " << char(key);
        }
        double top = 0;
        for (const auto& stroke : letters->at('H').strokes)
            for (const DPoint& p : stroke) top = std::max(top, p.y);
        EXPECT_NEAR(top, 1.0, 0.15) << file;
    }
}

}  // namespace
