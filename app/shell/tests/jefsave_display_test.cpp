// A person at the test X server saves the shipped shapes design as a JEF
// stitch file by typing its name into Save As, opens that file again with
// File > Open, and saves the window it opened in as a design file: the JEF
// holds the design's stitches, and the design saved from it holds them in
// the one stitch segment a stitch file opens as. Skipped without the test
// server, and when another test ran before it in its process.
#include "firrow/StitchFile.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

int normalStitches(const std::vector<PStitch>& stitches) {
    int n = 0;
    for (const PStitch& s : stitches) n += s.flags == PSF_Normal;
    return n;
}

class JefSaveWalk : public apptest::LaidOutWalk {
protected:
    // File > Open with the path typed; true once the main window has the
    // keyboard again. A person who sees no dialog presses Escape and tries
    // again.
    bool openByMenu(const std::filesystem::path& file) {
        if (!person->caughtUp(main, 20000)) return false;
        const XClient::Rect g = person->geometry(main);
        for (int attempt = 0; attempt < 3; ++attempt) {
            person->click(g.x + 15, g.y + 9);
            if (!shownWindow("", 5000)) continue;
            person->type(keysym::kO);
            if (XClient::waitFor([&] { return person->focusedWindow() && person->focusedWindow() != main; }, 5000)) {
                if (!person->typeText(file.string())) return false;
                person->type(keysym::kReturn);
                return person->waitForFocus(main, 10000);
            }
            person->type(keysym::kEscape);
        }
        return false;
    }
};

TEST_F(JefSaveWalk, SaveAsJefOpenItAndSaveItAsADesign) {
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    ASSERT_TRUE(saveAs(work / "shapes.jef")) << program->standardError();
    ASSERT_TRUE(openByMenu(work / "shapes.jef")) << program->standardError();
    ASSERT_TRUE(saveAs(work / "back.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    PStitchFileData jef;
    ASSERT_EQ(PStitchFile::read((work / "shapes.jef").c_str(), PDFF_JEF, jef), PStitchFile::Ok);
    UnifiedWindow* shipped = here->app.getMainFrame()->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_TRUE(shipped);
    const int sewn = normalStitches(shipped->getUnifiedDesign()->getStcDesign().getStitches());
    EXPECT_GT(sewn, 0);
    EXPECT_EQ(normalStitches(jef.stitches), sewn);
    // The window saved second was the one File > Open made of the JEF.
    UnifiedWindow* back = here->app.getMainFrame()->openFileWithOwnFormat((work / "back.tvx").c_str(), 0, 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getUnifiedDesign()->numSegs(), 1);
    EXPECT_EQ(normalStitches(back->getUnifiedDesign()->getStcDesign().getStitches()), sewn);
}

}  // namespace
