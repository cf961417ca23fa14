// The backdrop kept with the design, through the real design window: a
// design file saved with its picture and hoop opens again with both where
// they were, a changed picture is written to the file the user names (in
// the kind its name asks for), and a picture whose file has gone opens the
// rest of the design with the library's message.
#include "designwin/PCanvas.h"
#include "fosmere/PBackdrop.h"
#include "imaging/Image.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using apptest::StartedApp;
namespace automation = platform::automation;
namespace fs = std::filesystem;

namespace {
constexpr int kYes = 2;
const char* const kSaveQuestion = "The image is modified";

imaging::Image checkerboard() {
    imaging::Image picture;
    picture.width = 6;
    picture.height = 4;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) picture.pixels.push_back((x + y) % 2 ? 0x2040C0u : 0xF0E0A0u);
    return picture;
}

// A design window with one stitch segment, a picture read from
// fabric.pcx and a round hoop read from hoop.dxf, both in a folder of the
// test's own; the picture moved, lightened and hidden, the hoop chosen by
// hand and shown.
struct Window {
    StartedApp app;
    TempDir dir;
    UnifiedWindow* w = open("Design.tvx");
    PBackdrop* backdrop = w->getBackdrop();
    std::string image = dir.file("fabric.pcx");
    std::string hoop = dir.file("hoop.dxf");
    const GRect placed{-30, 50, 90, -10};
    Window() {
        imaging::savePcxFile(image, checkerboard());
        std::ofstream(hoop)
            << "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n0.0\n20\n0.0\n40\n75.0\n0\nENDSEC\n0\nEOF\n";
        w->getDesign()->addSegment(
            std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(40, 0), PStitch(40, 30)}));
        w->getUnifiedDesign()->updateStitchDesign();
        EXPECT_EQ(w->loadBackdropImage(PString(image)), 1);
        EXPECT_EQ(w->loadHoopFrame(PString(hoop), 0), 1);
        backdrop->setScaledMinMax(placed);
        backdrop->setLight(1);
        backdrop->setVisible(0);
        app.workstation.setArtworkPath(PString(dir.str()));
    }
    UnifiedWindow* open(const char* name) { return app.openWindow<UnifiedWindow>(PString(name)); }
    int save(const std::string& name, int saveImages) {
        int format = UnifiedWindow::ownFileFormat(PString(name));
        return w->saveDesignFile(PString(dir.file(name)), format, 0, 0, nullptr, "", StitchOptions(), saveImages, 0);
    }
    // A new window with the saved design opened in it.
    UnifiedWindow* reopen(const std::string& name) {
        UnifiedWindow* back = open("Other.tvx");
        EXPECT_EQ(back->loadFile(PString(dir.file(name))), 0);
        return back;
    }
};

void expectSameHoop(const PBackdrop& back, const PBackdrop& before) {
    ASSERT_NE(back.getHoop(), nullptr);
    const PHoop& a = *back.getHoop();
    const PHoop& b = *before.getHoop();
    EXPECT_EQ(a.getHoopName(), b.getHoopName());
    EXPECT_EQ(a.info.getIsCircle(), 1);
    EXPECT_DOUBLE_EQ(a.info.getRadius(), b.info.getRadius());
    DPoint lo, hi, blo, bhi;
    a.getVectorsExtents(lo, hi);
    b.getVectorsExtents(blo, bhi);
    EXPECT_EQ(lo, blo);
    EXPECT_EQ(hi, bhi);
    EXPECT_DOUBLE_EQ(a.scale, b.scale);
    EXPECT_EQ(a.offset, b.offset);
    EXPECT_EQ(a.shown, 1);
    EXPECT_EQ(back.isAutoHooped(), before.isAutoHooped());
}
}  // namespace

TEST(BackdropFiles, ADesignOpensAgainWithItsPictureAndHoopWhereTheyWere) {
    struct Case {
        const char* name;
        int saveImages;
    } cases[] = {{"kept.tvx", 1}, {"kept.tvx", 0}, {"kept.tvo", 0}, {"kept.ped", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.saveImages ? " images in the file" : ""));
        Window f;
        f.backdrop->setAutoHooped(1);
        // A picture as its file holds it is saved without a question.
        ASSERT_EQ(f.save(c.name, c.saveImages), 0);
        EXPECT_TRUE(automation::shownFileDialogs().empty());
        UnifiedWindow* back = f.reopen(c.name);
        PBackdrop& b = *back->getBackdrop();
        ASSERT_TRUE(b.isLoaded());
        EXPECT_EQ(b.filename(0).str(), f.image);
        EXPECT_EQ(b.picture().pixels, checkerboard().pixels);
        EXPECT_FALSE(b.isModified());
        const GRect r = b.getScaledMinMax();
        EXPECT_EQ(r.left, f.placed.left);
        EXPECT_EQ(r.top, f.placed.top);
        EXPECT_EQ(r.right, f.placed.right);
        EXPECT_EQ(r.bottom, f.placed.bottom);
        EXPECT_EQ(b.isLight(), 1);
        EXPECT_EQ(b.isVisible(), 0);
        expectSameHoop(b, *f.backdrop);
        EXPECT_EQ(back->getDesign()->numSegs(), 1);
    }
}

TEST(BackdropFiles, AnEmptyBackdropOpensEmptyAndAHoopAloneComesBack) {
    Window f;
    UnifiedWindow* plain = f.open("Plain.tvx");
    int format = 33;
    ASSERT_EQ(plain->saveDesignFile(PString(f.dir.file("plain.tvx")), format, 0, 0, nullptr, "", StitchOptions(), 1, 0),
              0);
    // Opened in a window that shows a backdrop, the design brings its own:
    // none.
    ASSERT_EQ(f.w->loadFile(PString(f.dir.file("plain.tvx"))), 0);
    EXPECT_FALSE(f.backdrop->isLoaded());
    EXPECT_EQ(f.backdrop->getHoop(), nullptr);

    UnifiedWindow* hooped = f.open("Hooped.tvx");
    ASSERT_EQ(hooped->loadHoopFrame(PString(f.hoop), 1), 1);
    ASSERT_EQ(
        hooped->saveDesignFile(PString(f.dir.file("hooped.tvx")), format, 0, 0, nullptr, "", StitchOptions(), 1, 0), 0);
    UnifiedWindow* back = f.reopen("hooped.tvx");
    EXPECT_FALSE(back->getBackdrop()->isLoaded());
    expectSameHoop(*back->getBackdrop(), *hooped->getBackdrop());
}

TEST(BackdropFiles, AChangedPictureIsWrittenToTheFileTheUserNames) {
    struct Case {
        const char* chosen;
        const char* design;
    } cases[] = {{"named.png", "d.tvo"}, {"named.bmp", "d.tvx"}, {"named.pcx", "d.tvo"},
                 {"named.tga", "d.tvx"}, {"NAMED.JPG", "d.tvo"}, {"named", "d.tvo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        Window f;
        f.backdrop->setModified(1);  // as an edit of the picture leaves it
        const std::string original = readFile(f.image);
        automation::expectMessageBox(kSaveQuestion, kYes);
        const std::string chosen = f.dir.file(c.chosen);
        automation::expectFileDialog(chosen);
        ASSERT_EQ(f.save(c.design, 0), 0);
        EXPECT_EQ(readFile(f.image), original) << "the picture's own file is untouched";
        imaging::Image written;
        ASSERT_TRUE(imaging::loadImageFile(chosen, written));
        EXPECT_EQ(written.width, 6);
        EXPECT_EQ(written.height, 4);
        if (!std::string(c.chosen).ends_with(".JPG")) {
            EXPECT_EQ(written.pixels, checkerboard().pixels);
        }
        EXPECT_FALSE(f.backdrop->isModified());
        // The design names the written picture and opens with it.
        PBackdrop& b = *f.reopen(c.design)->getBackdrop();
        EXPECT_EQ(b.filename(0).str(), chosen);
        EXPECT_TRUE(b.isLoaded());
    }
}

TEST(BackdropFiles, APictureNamedForAKindThatIsNotWrittenStopsTheSave) {
    Window f;
    f.backdrop->setModified(1);
    automation::expectMessageBox(kSaveQuestion, kYes);
    const std::string chosen = f.dir.file("named.tif");
    automation::expectFileDialog(chosen);
    automation::expectMessageBox("Error saving " + chosen, 1);
    const std::string design = f.dir.file("d.tvo");
    EXPECT_EQ(f.w->saveOutline(PString(design), 0, 0, 0, 0), UnifiedDesign::kImageNotSaved);
    EXPECT_FALSE(fs::exists(chosen));
    EXPECT_FALSE(fs::exists(design));
    EXPECT_TRUE(f.backdrop->isModified()) << "the picture is still to be saved";
    EXPECT_EQ(f.w->getFileName(), PString("Design.tvx"));
}

TEST(BackdropFiles, APictureWhoseFileHasGoneOpensTheRestWithTheLibrarysMessage) {
    for (const char* name : {"gone.tvx", "gone.tvo"}) {
        SCOPED_TRACE(name);
        Window f;
        ASSERT_EQ(f.save(name, 1 - std::string(name).ends_with(".tvo")), 0);
        fs::remove(f.image);
        automation::expectMessageBox("File not found.\nPlease check the drive and filename.", 1);
        UnifiedWindow* back = f.reopen(name);
        EXPECT_EQ(back->getDesign()->numSegs(), 1);
        EXPECT_FALSE(back->getBackdrop()->isLoaded());
        expectSameHoop(*back->getBackdrop(), *f.backdrop);
        // A machine file opened next in that window is not told about it
        // again (an unexpected message would fail the test).
        ASSERT_EQ(f.save("stitches.dst", 0), 0);
        ASSERT_EQ(back->loadFile(PString(f.dir.file("stitches.dst"))), 0);
    }
}
