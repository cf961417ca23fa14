// The backdrop through the real design window: the picture library's codes
// and their messages, a picture file loaded, the hoop placed from a DXF file,
// and the automatic hoop over a folder tree with nested folders and a link
// back into the tree.
#include "fosmere/PBackdrop.h"
#include "fosmere/PHoopInfo.h"
#include "imaging/Image.h"
#include "outlinewin/HoopChoice.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using apptest::StartedApp;
namespace fs = std::filesystem;

namespace {
// A DXF text is pairs of lines, a group code and then its value. This one holds a single CIRCLE
// centred on the origin with the radius under code 40, so r = 500 should read back as a round hoop
// of 1000 x 1000.
std::string circleDxf(double r) {
    return "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n0.0\n20\n0.0\n40\n" + std::to_string(r) +
           "\n0\nENDSEC\n0\nEOF\n";
}
// The four corners run round from the origin: (0, 0), (w, 0), (w, h), (0, h), with code 90 giving
// their count. The origin is a corner here and not the centre as in circleDxf, which matters when
// a hoop's offset is worked out.
std::string rectangleDxf(double w, double h) {
    auto v = [](double x, double y) { return "10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n"; };
    return "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n4\n" + v(0, 0) + v(w, 0) + v(w, h) + v(0, h) +
           "0\nENDSEC\n0\nEOF\n";
}
// The parent folders are made first because an output stream does not create them. Binary mode
// keeps the line ends as written, and the temporary stream closes the file at the end of the
// statement, so a reader called next finds the whole text.
void hoopWrite(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
// Answers an empty text while no box has been shown, since back() on an empty list is undefined.
// Otherwise it is the newest box, so it must be read before another one appears.
std::string lastMessage() {
    const auto& shown = platform::automation::shownMessageBoxes();
    return shown.empty() ? "" : shown.back().text;
}

// The window is opened through the application, so app has to stay declared before w: members are
// initialised in the order of their declaration.
struct Window {
    StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));
    // A design of stitches w x h stitch units.
    void design(int16_t width, int16_t height) {
        // Three stitches are enough for the extent: (0, 0) and (width, height) already span it.
        // design(400, 200) therefore gives the extent (0, 0) - (400, 200) that the hoop tests
        // count on. The update comes after the segment is in the design.
        w->getDesign()->addSegment(std::make_unique<PStitchSeg>(
            std::vector<PStitch>{PStitch(0, 0), PStitch(width, 0), PStitch(width, height)}));
        w->getUnifiedDesign()->updateStitchDesign();
    }
};
}  // namespace

// Negative codes answer 0 with a message, while 0 and the positive code 3 answer 1 in silence. -19
// and -4 share the general message.
TEST(Backdrop, TheLibrarysCodesAnswerAsTheirTableSays) {
    struct Case {
        int code, answer;
        const char* message;  // null: none shown
    } cases[] = {{-1, 0, "Not enough memory"},
                 {-2, 0, "File not found.\nPlease check the drive and filename."},
                 {-3, 0, "Corrupt image file"},
                 {-7, 0, "Format not supported"},
                 {-13, 0, "The image is not loaded."},
                 {-19, 0, "Unknown error"},
                 {-4, 0, "Unknown error"},  // a failure the table does not name is still a failure
                 {0, 1, nullptr},
                 {3, 1, nullptr}};
    Window f;
    for (const Case& c : cases) {
        // One window serves all cases and the list of shown boxes keeps growing, so each case
        // compares with the count before it. A silent case must add nothing, a failing one exactly
        // one box.
        const size_t before = platform::automation::shownMessageBoxes().size();
        if (c.message) platform::automation::expectMessageBox("", 0);
        // The scripted code stands in for the library's result, so it has to be set before each
        // load, and "any.png" need not exist.
        PBackdrop::scriptLoad(c.code);
        EXPECT_EQ(f.w->loadBackdropImage(PString("any.png")), c.answer) << c.code;
        EXPECT_EQ(platform::automation::shownMessageBoxes().size(), before + (c.message ? 1 : 0)) << c.code;
        if (c.message) {
            EXPECT_EQ(lastMessage(), c.message) << c.code;
        }
    }
}

// Code -18 is the odd one: it answers 0 like the failures but shows no box, because the user who
// cancelled already knows. As in the load test, the box is announced only for the cases that have
// a message, and the count proves the silence.
TEST(Backdrop, ScanningAnswersWithItsMessagesAndACancelSaysNothing) {
    struct Case {
        int code, answer;
        const char* message;
    } cases[] = {{0, 1, nullptr},
                 {-18, 0, nullptr},
                 {-17, 0, "Twain_32.dll cannot be found or it is not up to date."},
                 {-16, 0, "Cannot open the scanner."},
                 {-15, 0, "Scanner cannot be found."},
                 {-9, 0, "Unknown error"}};
    Window f;
    for (const Case& c : cases) {
        const size_t before = platform::automation::shownMessageBoxes().size();
        if (c.message) platform::automation::expectMessageBox("", 0);
        PBackdrop::scriptAcquire(c.code);
        EXPECT_EQ(f.w->acquireBackdropImage(), c.answer) << c.code;
        EXPECT_EQ(platform::automation::shownMessageBoxes().size(), before + (c.message ? 1 : 0)) << c.code;
        if (c.message) {
            EXPECT_EQ(lastMessage(), c.message) << c.code;
        }
    }
}

// No code is scripted here, so the answers come from real files: one that does not exist, one
// whose bytes are no picture despite its .png name, and one written by the imaging code itself.
TEST(Backdrop, APictureFileLoadsAndAMissingOrBrokenOneIsRefused) {
    Window f;
    TempDir dir;
    hoopWrite(dir.path / "broken.png", "not a picture");
    platform::automation::expectMessageBox("", 0);
    EXPECT_EQ(f.w->loadBackdropImage(PString(dir.file("missing.png"))), 0);
    EXPECT_EQ(lastMessage(), "File not found.\nPlease check the drive and filename.");
    platform::automation::expectMessageBox("", 0);
    EXPECT_EQ(f.w->loadBackdropImage(PString(dir.file("broken.png"))), 0);
    EXPECT_EQ(lastMessage(), "Corrupt image file");
    // Checked between the refusals and the good file, so that the valid image further down can
    // only come from small.pcx.
    EXPECT_FALSE(f.w->getBackdrop()->isImageValid());
    // A 2 x 1 PCX picture.
    imaging::Image picture;
    // One value per pixel, so a 2 x 1 picture needs exactly two. The width of 2 read back at the
    // end shows that the bitmap came from this file.
    picture.width = 2, picture.height = 1, picture.pixels = {0xFF0000, 0x0000FF};
    ASSERT_TRUE(imaging::savePcxFile(dir.file("small.pcx"), picture));
    EXPECT_EQ(f.w->loadBackdropImage(PString(dir.file("small.pcx"))), 1);
    EXPECT_TRUE(f.w->getBackdrop()->isImageValid());
    EXPECT_EQ(f.w->getBackdrop()->image()->bitmap().getWidth(), 2);
}

// Each case gives the text, whether it is accepted, and the shape and size expected. The cut text
// ends after 40 characters, just behind the "0.0" of the centre's x, so it has neither a radius
// nor an EOF. The overlong line and the empty text must be refused as well, without harm to the
// reader.
TEST(Hoops, TheReaderTakesRoundAndRectangularHoopsAndRefusesMalformedFiles) {
    struct Case {
        std::string text;
        int ok, circle;
        double w, h;
    } cases[] = {{circleDxf(500), 1, 1, 1000, 1000},
                 {rectangleDxf(1300, 1800), 1, 0, 1300, 1800},
                 {"0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n10\nzero\n20\n0\n40\n5\n0\nENDSEC\n0\nEOF\n", 0, 0, 0, 0},
                 {circleDxf(500).substr(0, 40), 0, 0, 0, 0},                    // cut short: no end of file
                 {"0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n", 0, 0, 0, 0},  // no figure
                 {std::string(5000, '9') + "\n", 0, 0, 0, 0},                   // an overlong line
                 {"", 0, 0, 0, 0}};
    for (const Case& c : cases) {
        PHoopInfo hoop;
        // The size goes along with the pointer, so the reader can't count on a terminating zero. A
        // new PHoopInfo for each case keeps one hoop's shape from showing up in the next, and a
        // refused text has no shape to compare.
        ASSERT_EQ(hoop.read(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size()), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(hoop.getIsCircle(), c.circle);
        EXPECT_DOUBLE_EQ(hoop.getDimensions().x, c.w);
        EXPECT_DOUBLE_EQ(hoop.getDimensions().y, c.h);
    }
}

TEST(Hoops, AHoopIsPlacedOverTheDesignAndOnlyADxfFileIsTaken) {
    Window f;
    f.design(400, 200);
    TempDir dir;
    // Both files hold the same valid rectangle, so only the name can explain the different
    // answers. The upper-case ending also shows that the letter case of ".dxf" does not matter.
    hoopWrite(dir.path / "h.DXF", rectangleDxf(1000, 800));
    hoopWrite(dir.path / "h.txt", rectangleDxf(1000, 800));
    EXPECT_EQ(f.w->loadHoopFrame(PString(dir.file("h.txt")), 0), 0);
    EXPECT_EQ(f.w->getBackdrop()->getHoop(), nullptr);
    ASSERT_EQ(f.w->loadHoopFrame(PString(dir.file("h.DXF")), 0), 1);
    PHoop* hoop = f.w->getBackdrop()->getHoop();
    ASSERT_NE(hoop, nullptr);
    EXPECT_TRUE(hoop->shown);
    EXPECT_FALSE(f.w->getBackdrop()->isAutoHooped());
    // Centred on the design's extent (0, 0) - (400, 200).
    EXPECT_DOUBLE_EQ(hoop->offset.x, (400 - 1000) * 0.5);
    // Both offsets come to -300. The rectangle starts at its own origin, so it covers -300 to 700
    // across and -300 to 500 down, and its centre (200, 100) is that of the design.
    EXPECT_DOUBLE_EQ(hoop->offset.y, (200 - 800) * 0.5);
}

namespace {
// A hoop folder: nested folders, a file that is no hoop and a link from deep
// inside back to the top.
struct HoopTree {
    TempDir dir;
    // The first letters of the names fix the order of the listing, and the numbers give the size.
    // The link is made last because the folder that holds it exists only after the files below
    // "deeper" are written. Following it would lead back to the top and list the same hoops again.
    HoopTree() {
        hoopWrite(dir.path / "a-round-100.dxf", circleDxf(100));  // 200 x 200
        hoopWrite(dir.path / "b-rect-500x400.dxf", rectangleDxf(500, 400));
        hoopWrite(dir.path / "notes.txt", "not a hoop");
        hoopWrite(dir.path / "big" / "c-rect-1000x1000.dxf", rectangleDxf(1000, 1000));
        hoopWrite(dir.path / "big" / "deeper" / "d-rect-450x260.dxf", rectangleDxf(450, 260));
        hoopWrite(dir.path / "big" / "deeper" / "broken.dxf", "0\nSECTION\n");
        fs::create_directory_symlink(dir.path, dir.path / "big" / "deeper" / "loop");
    }
};
}  // namespace

TEST(Hoops, TheListingWalksNestedFoldersOnceAndDoesNotFollowALinkBackOrPastItsDepth) {
    HoopTree tree;
    std::vector<std::string> files;
    ASSERT_EQ(listFilesRecursively(files, tree.dir.str(), ".dxf"), 1);
    std::vector<std::string> names;
    for (const std::string& f : files) names.push_back(fs::path(f).filename().string());
    // A folder's own files come first in name order, then those of its subfolders. broken.dxf is
    // listed because the walk goes by the ending alone; its content matters only when it is read
    // as a hoop. notes.txt is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"a-round-100.dxf", "b-rect-500x400.dxf", "c-rect-1000x1000.dxf",
                                               "broken.dxf", "d-rect-450x260.dxf"}));
    EXPECT_EQ(listFilesRecursively(files, tree.dir.file("nowhere"), ".dxf"), 0);
    // A chain of folders 34 deep, a hoop in each: the walk reads the chosen
    // folder and 32 levels below it, and ends.
    TempDir deep;
    // level-0 lies in the top folder and level-N lies N folders down. The loop writes levels 0 to
    // 33, which is 34 hoops.
    fs::path folder = deep.path;
    for (int level = 0; level <= 33; ++level) {
        hoopWrite(folder / ("level-" + std::to_string(level) + ".dxf"), circleDxf(50));
        folder /= "d";
    }
    files.clear();
    ASSERT_EQ(listFilesRecursively(files, deep.str(), ".dxf"), 1);
    // The top folder and 32 levels below it make 33 files, so level-33 is the one left out. The
    // vector was emptied before this walk because it had served the earlier ones.
    ASSERT_EQ(files.size(), 33u);
    EXPECT_EQ(fs::path(files.front()).filename().string(), "level-0.dxf");
    EXPECT_EQ(fs::path(files.back()).filename().string(), "level-32.dxf");
}

// By size the usable hoops are the round 200 x 200, then 450 x 260, 500 x 400 and 1000 x 1000. The
// workstation's folder is "big" but the dialog answers the top folder, so a choice from both
// levels shows that the answer was used. broken.dxf lies in the walked tree and must not stop the
// search.
TEST(Hoops, AutoHoopTakesTheSmallestThatHoldsTheDesignAndStepsBySize) {
    Window f;
    f.design(400, 200);
    HoopTree tree;
    f.app.workstation.setHoopPath(PString(tree.dir.file("big")));
    platform::automation::expectFolderDialog(tree.dir.str());
    f.w->autoHoop();
    const auto& dialogs = platform::automation::shownFileDialogs();
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().title, "Select a folder to choose a hoop from:");
    EXPECT_EQ(dialogs.back().flags, 5u);
    // The dialog opens on the workstation's hoop folder, selected and shown.
    EXPECT_EQ(dialogs.back().initialDir, tree.dir.file("big"));
    EXPECT_EQ(dialogs.back().selections, std::vector<std::string>{tree.dir.file("big")});
    PBackdrop* backdrop = f.w->getBackdrop();
    ASSERT_NE(backdrop->getHoop(), nullptr);
    // 450 x 260 is the nearest that is larger both ways; the round hoop of
    // radius 100 is smaller than half the diagonal.
    EXPECT_EQ(fs::path(backdrop->getHoop()->getHoopName().str()).filename(), "d-rect-450x260.dxf");
    EXPECT_TRUE(backdrop->isAutoHooped());
    // An argument of 1 steps to the next larger hoop and 0 to the next smaller one. From 450 x 260
    // two steps up reach 500 x 400 and 1000 x 1000. The third finds nothing, shows the message and
    // keeps the hoop, so the step down afterwards starts from 1000 x 1000.
    f.w->autoHoopStep(1);
    EXPECT_EQ(fs::path(backdrop->getHoop()->getHoopName().str()).filename(), "b-rect-500x400.dxf");
    f.w->autoHoopStep(1);
    EXPECT_EQ(fs::path(backdrop->getHoop()->getHoopName().str()).filename(), "c-rect-1000x1000.dxf");
    platform::automation::expectMessageBox("", 0);
    f.w->autoHoopStep(1);  // the largest: nothing larger
    EXPECT_EQ(lastMessage(), "An appropriate hoop was not found in the given directory.");
    EXPECT_EQ(fs::path(backdrop->getHoop()->getHoopName().str()).filename(), "c-rect-1000x1000.dxf");
    f.w->autoHoopStep(0);
    EXPECT_EQ(fs::path(backdrop->getHoop()->getHoopName().str()).filename(), "b-rect-500x400.dxf");
}

TEST(Hoops, AutoHoopWithoutAFittingHoopOrWithACancelledFolderLeavesTheHoop) {
    Window f;
    // The largest hoop of the tree is 1000 x 1000, so nothing can hold this design. The cancelled
    // dialog comes first and has no message announced for it; only the search that finds nothing
    // tells the user.
    f.design(3000, 3000);
    HoopTree tree;
    platform::automation::expectFileDialogCancel();
    f.w->autoHoop();
    EXPECT_EQ(f.w->getBackdrop()->getHoop(), nullptr);
    platform::automation::expectFolderDialog(tree.dir.str());
    platform::automation::expectMessageBox("", 0);
    f.w->autoHoop();
    EXPECT_EQ(lastMessage(), "An appropriate hoop was not found in the given directory.");
    EXPECT_EQ(f.w->getBackdrop()->getHoop(), nullptr);
}

TEST(Hoops, TheFolderAHoopWasChosenFromIsKeptWithTheDesignAndTheNextAutoHoopStartsThere) {
    Window f;
    f.design(400, 200);
    HoopTree tree;
    TempDir saved;
    // Two different folders are in play so that they can be told apart: the workstation's is
    // "big", the chosen one the top of the tree. The saved design goes to a third, outside the
    // tree that is searched.
    f.app.workstation.setHoopPath(PString(tree.dir.file("big")));
    platform::automation::expectFolderDialog(tree.dir.str());
    f.w->autoHoop();
    ASSERT_NE(f.w->getBackdrop()->getHoop(), nullptr);
    // The same window's next Auto Hoop opens where the hoop came from.
    platform::automation::expectFileDialogCancel();
    f.w->autoHoop();
    EXPECT_EQ(platform::automation::shownFileDialogs().back().initialDir, tree.dir.str());

    int format = 33;
    const PString path(saved.file("hooped.tvx"));
    // Saving and loading answer 0 on success, unlike loadHoopFrame and loadBackdropImage, which
    // answer 1.
    ASSERT_EQ(f.w->saveDesignFile(path, format, 0, 0, nullptr, "", StitchOptions(), 1, 0), 0);
    // A second window has no hoop of its own, so the folder and the automatic hoop it shows
    // afterwards must have come from the file.
    auto* back = f.app.openWindow<UnifiedWindow>(PString("Other.tvx"));
    ASSERT_EQ(back->loadFile(path), 0);
    PBackdrop* backdrop = back->getBackdrop();
    ASSERT_TRUE(backdrop->isAutoHooped());
    EXPECT_EQ(backdrop->getAutoHoopFolder().str(), tree.dir.str());
    // Opened again, the design steps through the same folder.
    back->autoHoopStep(1);
    // The design was saved with the 450 x 260 hoop, so one step up gives 500 x 400. This needs
    // both the current hoop and its folder to have survived the saving.
    EXPECT_EQ(fs::path(backdrop->getHoop()->getHoopName().str()).filename(), "b-rect-500x400.dxf");
    platform::automation::expectFileDialogCancel();
    back->autoHoop();
    EXPECT_EQ(platform::automation::shownFileDialogs().back().initialDir, tree.dir.str());
    // A design without a chosen hoop starts on the workstation's folder.
    auto* fresh = f.app.openWindow<UnifiedWindow>(PString("Fresh.tvx"));
    platform::automation::expectFileDialogCancel();
    fresh->autoHoop();
    EXPECT_EQ(platform::automation::shownFileDialogs().back().initialDir, tree.dir.file("big"));
}

TEST(Hoops, NamesOfWhatIsNoHoopFileAreSkippedAtOnceNeverWaitedOn) {
    // A hoop folder whose .dxf names lead to a FIFO, a device and a system
    // file, beside one hoop: Auto Hoop reads the hoop and passes the rest by.
    Window f;
    f.design(400, 200);
    TempDir dir;
    fs::create_directories(dir.path / "hoops");
    fs::create_directories(dir.path / "elsewhere");
    // Opening a FIFO to read normally waits until somebody opens it to write, and nobody does
    // here, so a plain open would hang the test. /dev/zero never ends, and /proc/self/pagemap
    // passes for a regular file, so a check of the file type alone would not turn it away.
    ASSERT_EQ(mkfifo(dir.file("elsewhere/fifo").c_str(), 0644), 0);
    fs::create_symlink(dir.path / "elsewhere" / "fifo", dir.path / "hoops" / "a-fifo.dxf");
    fs::create_symlink("/dev/zero", dir.path / "hoops" / "b-zero.dxf");
    fs::create_symlink("/proc/self/pagemap", dir.path / "hoops" / "c-pagemap.dxf");
    // The name sorts behind the three links, so the hoop is found only if each of them has been
    // passed by. At 450 x 260 it holds the 400 x 200 design.
    hoopWrite(dir.path / "hoops" / "d-rect-450x260.dxf", rectangleDxf(450, 260));
    platform::automation::expectFolderDialog(dir.file("hoops"));
    f.w->autoHoop();
    PBackdrop* backdrop = f.w->getBackdrop();
    ASSERT_NE(backdrop->getHoop(), nullptr);
    EXPECT_EQ(fs::path(backdrop->getHoop()->getHoopName().str()).filename(), "d-rect-450x260.dxf");
    // Named directly, each is refused and the hoop stays.
    for (const char* name : {"a-fifo.dxf", "b-zero.dxf", "c-pagemap.dxf"}) {
        EXPECT_EQ(f.w->loadHoopFrame(PString(dir.file(std::string("hoops/") + name)), 0), 0) << name;
        EXPECT_EQ(fs::path(backdrop->getHoop()->getHoopName().str()).filename(), "d-rect-450x260.dxf") << name;
    }
}
