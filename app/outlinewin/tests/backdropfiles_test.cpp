// The backdrop kept with the design, through the real design window: a
// design file saved with its picture and hoop opens again with both where
// they were, a changed picture is written to the file the user names (in
// the kind its name asks for) or kept inside the design file when the save
// says so, a picture whose file has gone opens the rest of the design with
// the library's message and stays named, and names kept relative to the
// design file are taken from its folder.
#include "designwin/PCanvas.h"
#include "fosmere/OutlineInfo.h"
#include "fosmere/PBackdrop.h"
#include "imaging/Image.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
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
constexpr int kBackdropfilesYes = 2;
const char* const kBackdropfilesSaveQuestion = "The image is modified";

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
// The application with a data folder of its own, for the autosave.
struct BackdropfilesApp : StartedApp {
    TempDir data;
    void getDataFolder(PString& folder) override { folder = PString(data.path.string()); }
};

struct BackdropfilesWindow {
    BackdropfilesApp app;
    TempDir dir;
    UnifiedWindow* w = open("Design.tvx");
    PBackdrop* backdrop = w->getBackdrop();
    std::string image = dir.file("fabric.pcx");
    std::string hoop = dir.file("hoop.dxf");
    const GRect placed{-30, 50, 90, -10};
    BackdropfilesWindow() {
        // The outline save writes the stitch segment as a manual client.
        rastock::registerAllClientCoders();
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
    int save(const std::string& name, int saveImages) { return saveFrom(w, name, saveImages); }
    int saveFrom(UnifiedWindow* window, const std::string& name, int saveImages) {
        int format = UnifiedWindow::ownFileFormat(PString(name));
        return window->saveDesignFile(PString(dir.file(name)), format, 0, 0, nullptr, "", StitchOptions(), saveImages,
                                      0);
    }
    // A new window with the saved design opened in it.
    UnifiedWindow* reopen(const std::string& name) {
        UnifiedWindow* back = open("Other.tvx");
        EXPECT_EQ(back->loadFile(PString(dir.file(name))), 0);
        return back;
    }
};

// The window's picture as it was saved: its file, pixels, place and shown
// states, not modified.
void expectPictureAsSaved(const PBackdrop& b, const BackdropfilesWindow& f) {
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
}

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
        BackdropfilesWindow f;
        f.backdrop->setAutoHooped(1);
        // A picture as its file holds it is saved without a question.
        ASSERT_EQ(f.save(c.name, c.saveImages), 0);
        EXPECT_TRUE(automation::shownFileDialogs().empty());
        UnifiedWindow* back = f.reopen(c.name);
        PBackdrop& b = *back->getBackdrop();
        expectPictureAsSaved(b, f);
        expectSameHoop(b, *f.backdrop);
        EXPECT_EQ(back->getDesign()->numSegs(), 1);
    }
}

TEST(BackdropFiles, AnEmptyBackdropOpensEmptyAndAHoopAloneComesBack) {
    BackdropfilesWindow f;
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
        BackdropfilesWindow f;
        f.backdrop->setModified(1);  // as an edit of the picture leaves it
        const std::string original = readFile(f.image);
        automation::expectMessageBox(kBackdropfilesSaveQuestion, kBackdropfilesYes);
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
    BackdropfilesWindow f;
    f.backdrop->setModified(1);
    automation::expectMessageBox(kBackdropfilesSaveQuestion, kBackdropfilesYes);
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

TEST(BackdropFiles, APictureWhoseFileHasGoneOpensTheRestAndIsStillNamedWhenSavedAgain) {
    for (const char* name : {"gone.tvx", "gone.tvo"}) {
        SCOPED_TRACE(name);
        BackdropfilesWindow f;
        ASSERT_EQ(f.save(name, 0), 0);
        const std::string kept = readFile(f.image);
        fs::remove(f.image);
        automation::expectMessageBox("File not found.\nPlease check the drive and filename.", 1);
        UnifiedWindow* back = f.reopen(name);
        EXPECT_EQ(back->getDesign()->numSegs(), 1);
        EXPECT_FALSE(back->getBackdrop()->isLoaded());
        expectSameHoop(*back->getBackdrop(), *f.backdrop);
        // Saved again without it, the design goes on naming the picture, where
        // it lies and how it is shown; no question about a picture it does
        // not hold.
        const std::string again = std::string("again") + fs::path(name).extension().string();
        ASSERT_EQ(f.saveFrom(back, again, 0), 0);
        // Once the file is there again, so is the picture.
        std::ofstream(f.image, std::ios::binary) << kept;
        UnifiedWindow* third = f.reopen(again);
        PBackdrop& b = *third->getBackdrop();
        expectPictureAsSaved(b, f);
        // A machine file opened next in that window is not told about it
        // again (an unexpected message would fail the test).
        ASSERT_EQ(f.save("stitches.dst", 0), 0);
        ASSERT_EQ(back->loadFile(PString(f.dir.file("stitches.dst"))), 0);
    }
}

namespace {
imaging::Image backdropfilesEdited() {
    imaging::Image picture = checkerboard();
    for (uint32_t& px : picture.pixels) px ^= 0x00FF00u;
    return picture;
}
}  // namespace

TEST(BackdropFiles, AChangedPictureIsKeptInsideTheDesignFileWhenTheSaveSaysSo) {
    BackdropfilesWindow f;
    // As an edit of the picture leaves it.
    ASSERT_EQ(f.backdrop->setPicture(backdropfilesEdited(), PString(f.image)), 0);
    f.backdrop->setModified(1);
    const std::string original = readFile(f.image);
    // No question: the picture goes inside the design file.
    ASSERT_EQ(f.save("inside.tvx", 1), 0);
    EXPECT_TRUE(automation::shownFileDialogs().empty());
    EXPECT_EQ(readFile(f.image), original) << "the picture's own file is untouched";
    EXPECT_FALSE(f.backdrop->isModified()) << "saved, inside the design";
    EXPECT_EQ(f.w->canClose(), 1) << "closing asks nothing";

    // Opened again, the edited picture is there, under its name, with no
    // message and nothing to ask.
    UnifiedWindow* back = f.reopen("inside.tvx");
    PBackdrop& b = *back->getBackdrop();
    ASSERT_TRUE(b.isLoaded());
    EXPECT_EQ(b.picture().pixels, backdropfilesEdited().pixels);
    EXPECT_EQ(b.filename(0).str(), f.image);
    EXPECT_FALSE(b.isModified());
    EXPECT_EQ(back->canClose(), 1);
    ASSERT_EQ(f.saveFrom(back, "inside-again.tvx", 1), 0);

    // Saved as a file that only names it, the picture is written first to
    // the file the user names: its own file holds another.
    automation::expectMessageBox(kBackdropfilesSaveQuestion, kBackdropfilesYes);
    const std::string chosen = f.dir.file("edited.png");
    automation::expectFileDialog(chosen);
    ASSERT_EQ(f.saveFrom(back, "named.tvo", 0), 0);
    imaging::Image written;
    ASSERT_TRUE(imaging::loadImageFile(chosen, written));
    EXPECT_EQ(written.pixels, backdropfilesEdited().pixels);
    EXPECT_EQ(f.reopen("named.tvo")->getBackdrop()->picture().pixels, backdropfilesEdited().pixels);
}

TEST(BackdropFiles, TheAutosaveKeepsAChangedPictureInsideWhateverTheDesignChose) {
    for (int inside : {1, 0}) {
        SCOPED_TRACE(inside ? "inside" : "named only");
        BackdropfilesWindow f;
        f.w->getUnifiedDesign()->setSaveImagesInTvx(inside);
        ASSERT_EQ(f.backdrop->setPicture(backdropfilesEdited(), PString(f.image)), 0);
        f.backdrop->setModified(1);
        f.w->getCanvas()->setModified(1);
        // No question (an unexpected message box would fail the test).
        f.w->autosave();
        const std::string autosave = f.app.data.file("autosave.tvx");
        ASSERT_TRUE(fs::exists(autosave));
        // The window's picture is still to be saved for the user.
        EXPECT_TRUE(f.backdrop->isModified());
        fs::remove(f.image);
        UnifiedWindow* back = f.open("Recovered.tvx");
        ASSERT_EQ(back->loadFile(PString(autosave)), 0);
        ASSERT_TRUE(back->getBackdrop()->isLoaded());
        EXPECT_EQ(back->getBackdrop()->picture().pixels, backdropfilesEdited().pixels);
    }
}

TEST(BackdropFiles, APictureTooLargeToKeepInsideIsRefusedWithItsNameAndTheOldFileStays) {
    BackdropfilesWindow f;
    ASSERT_EQ(f.save("big.tvx", 1), 0);
    const std::string before = readFile(f.dir.file("big.tvx"));
    imaging::Image huge;
    // Three bytes a pixel: past the largest design file of 64 MB.
    huge.width = huge.height = 4800;
    huge.pixels.assign(size_t(4800) * 4800, 0x808080u);
    const std::string hugeName = f.dir.file("huge.png");
    ASSERT_EQ(f.backdrop->setPicture(huge, PString(hugeName)), 0);
    f.backdrop->setModified(1);
    f.w->getCanvas()->setModified(1);
    automation::expectMessageBox("The picture " + hugeName + " is too large to be kept inside the design file.", 1);
    EXPECT_EQ(f.save("big.tvx", 1), UnifiedDesign::kTooLarge);
    EXPECT_EQ(readFile(f.dir.file("big.tvx")), before);
    EXPECT_TRUE(f.backdrop->isModified());
    EXPECT_EQ(f.w->getCanvas()->isModified(), 1);
    // The autosave fails as quietly as any other (no message box).
    f.w->autosave();
}

TEST(BackdropFiles, NamesKeptRelativeAreTakenFromTheDesignFilesFolder) {
    BackdropfilesWindow f;
    fs::create_directories(f.dir.file("pics"));
    fs::rename(f.image, f.dir.file("pics/fabric.pcx"));
    fs::create_directories(f.dir.file("hoops"));
    fs::rename(f.hoop, f.dir.file("hoops/hoop.dxf"));
    // A design file made in another place names them relative to itself.
    PBackdrop made;
    ASSERT_EQ(made.setPicture(checkerboard(), PString("pics/fabric.pcx")), 0);
    ASSERT_EQ(made.loadFrame(PString(f.dir.file("hoops/hoop.dxf"))), 0);
    made.getHoop()->path = PString("hoops\\hoop.dxf");
    UnifiedDesign design;
    design.setBackdrop(&made);
    ASSERT_EQ(design.save(PString(f.dir.file("relative.tvx")), OutlineInfo(), PDFF_TVX), 0);
    ASSERT_NE(fs::current_path(), f.dir.path);
    UnifiedWindow* back = f.reopen("relative.tvx");
    PBackdrop& b = *back->getBackdrop();
    ASSERT_TRUE(b.isLoaded());
    EXPECT_EQ(b.picture().pixels, checkerboard().pixels);
    EXPECT_EQ(b.filename(0).str(), f.dir.file("pics/fabric.pcx"));
    ASSERT_NE(b.getHoop(), nullptr);
    EXPECT_EQ(b.getHoop()->getHoopName().str(), f.dir.file("hoops\\hoop.dxf"));
}
