// The design window's autosave, caption and save transform options, as the
// main window's timer and the save dialog meet them.
#include "core/SafeFile.h"
#include "core/platform.h"
#include "designwin/PCanvas.h"
#include "designwin/POleWin.h"
#include "firrow/StitchFile.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/FileText.h"
#include "win32/menu.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using apptest::StartedApp;

namespace {

// Points the application's data folder at a temporary directory, so each test starts with no
// autosave and writes only there.
struct AutosaveApp : StartedApp {
    TempDir data;
    void getDataFolder(PString& folder) override { folder = PString(data.path.string()); }
};

struct AutosaveFixture {
    AutosaveApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("/work/rose.tvx"));
    std::string tvx() const { return app.data.file("autosave.tvx"); }
    std::string bak() const { return app.data.file("autosave.bak"); }
    // Replaces the design with one segment of n stitches, 10 units apart along x with y at 0, and
    // brings the stitch design up to date. It does not mark the canvas modified, so a test has to
    // do that itself before an autosave is due.
    void stitches(int n) {
        std::vector<PStitch> s;
        for (int i = 0; i < n; ++i) s.push_back(PStitch(static_cast<int16_t>(i * 10), 0));
        w->getDesign()->clearSegments();
        w->getDesign()->addSegment(std::make_unique<PStitchSeg>(s));
        w->getUnifiedDesign()->updateStitchDesign();
    }
    // Loads the file into a separate design and counts its stitches, which checks that the
    // autosave can be read back and not merely that it exists. A failed load is reported but does
    // not stop the test.
    int savedStitches(const std::string& path) {
        UnifiedDesign d;
        DozHeader h;
        EXPECT_EQ(d.load(PString(path), h), 0) << path;
        return d.getStcDesign().getStcNumber();
    }
};

// The stitch counts tell the generations apart: the first write leaves 3 in autosave.tvx and no
// backup, the second puts 5 there and moves the 3 to autosave.bak.
TEST(Autosave, AModifiedWindowIsWrittenAndThePreviousAutosaveKept) {
    AutosaveFixture f;
    f.stitches(3);
    f.w->autosave();
    EXPECT_FALSE(std::filesystem::exists(f.tvx())) << "an unmodified window writes nothing";
    f.w->getCanvas()->setModified(1);
    // The canvas is already modified here, so the busy flag alone holds the autosave back.
    f.w->setCommandBusy(1);
    f.w->autosave();
    EXPECT_FALSE(std::filesystem::exists(f.tvx())) << "nor while a command runs";
    f.w->setCommandBusy(0);
    f.w->autosave();
    EXPECT_EQ(f.savedStitches(f.tvx()), 3);
    EXPECT_FALSE(std::filesystem::exists(f.bak()));
    // No new setModified is needed, since the first autosave left the flag set.
    f.stitches(5);
    f.w->autosave();
    EXPECT_EQ(f.savedStitches(f.tvx()), 5);
    EXPECT_EQ(f.savedStitches(f.bak()), 3);
    // The window keeps its name and stays modified for the user.
    EXPECT_EQ(f.w->getFileName(), PString("/work/rose.tvx"));
    EXPECT_EQ(f.w->getCanvas()->isModified(), 1);
    EXPECT_EQ(apptest::statusLine().back(), "<clear 0>");
}

TEST(Autosave, AFailedWriteLeavesThePreviousAutosaveWholeAndSaysSo) {
    AutosaveFixture f;
    f.stitches(3);
    f.w->getCanvas()->setModified(1);
    f.w->autosave();
    // The bytes of the three-stitch autosave; after each failed attempt to write seven stitches
    // the file must still equal them.
    std::string before = readFile(f.tvx());
    f.stitches(7);
    // Fails the write at each of three stages in turn. Every round starts from the same intact
    // autosave, because the round before left it alone.
    for (auto step : {platform::files::WriteStep::TempFile, platform::files::WriteStep::Write,
                      platform::files::WriteStep::Rename}) {
        // The write after the copy of the previous autosave to the backup.
        platform::files::failNextWriteAt(step, 1);
        f.w->autosave();
        EXPECT_EQ(readFile(f.tvx()), before);
        // rfind with position 0 tests for a prefix, so whatever follows the message text is not
        // compared.
        EXPECT_EQ(apptest::statusLine().back().rfind("0:" + apptest::text(870), 0), 0u) << apptest::statusLine().back();
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.app.data.path), {}), 2)
        << "no temporary file is left beside the autosave and its backup";
}

// The figures come from the four stitches at x 0, 10, 20 and 30: S is 4, and the width of 30 units
// of 0.1 mm reads 3.0 mm. All lie on y 0, hence a height of 0.0 mm.
TEST(Caption, TheCaptionShowsTheFileItsFiguresAndItsMarks) {
    AutosaveFixture f;
    f.stitches(4);
    StitchOptions dst;
    f.w->getUnifiedDesign()->setMachineFormat("Tajima", dst);
    f.w->updateDesignInfo();
    EXPECT_EQ(f.w->getTitle().str(), "rose.tvx - Normal - Tajima (Density: 0.25 mm, C: 0, S: 4, W: 3.0 mm, H: 0.0 mm)");
    f.w->setSaveAsOnly(1);
    // An empty machine format is shown as a question mark.
    f.w->getUnifiedDesign()->setMachineFormat("", dst);
    f.w->updateDesignInfo();
    // The first 27 characters end with the opening bracket, which leaves the figures out of the
    // comparison.
    EXPECT_EQ(f.w->getTitle().str().substr(0, 27), "rose.tvx(db) - Normal - ? (");
    UnifiedWindow* viewOnly = f.app.openWindow<UnifiedWindow>(PString("a.tvx"), 1);
    viewOnly->updateDesignInfo();
    EXPECT_TRUE(viewOnly->getTitle().str().ends_with(")   [View Only]"));
}

TEST(Caption, ANewCaptionNamesTheDesignToItsObjectsAndRedrawsTheFramesMenu) {
    AutosaveFixture f;
    UnifiedWindow* w = f.app.openWindow<UnifiedWindow>(PString("/work/rose.tvx"));
    auto* canvas = dynamic_cast<POleWin*>(w->getCanvas());
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->getOleState(), POleWin::kOleReady);
    HWND frame = f.app.frame()->getHWND();
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_STRING, 1, "&Window");
    SetMenu(frame, bar);
    // The frame answers the refresh message with its menu handle, which confirms that the bar is
    // attached before redraws are counted.
    EXPECT_EQ(SendMessage(frame, WM_MDIREFRESHMENU, 0, 0), reinterpret_cast<LRESULT>(bar));
    // Drops the calls made while setting up, so the count covers only the renaming and the caption
    // update.
    platform::callLog().clear();
    w->setFileName(PString("/work/tulip.tvx"));
    w->updateDesignInfo();
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(canvas->getDocumentName())), L"tulip.tvx");
    EXPECT_EQ(platform::countCalls("win32", "DrawMenuBar"), 1);
    // A frame without a menu bar has nothing to redraw.
    SetMenu(frame, nullptr);
    platform::callLog().clear();
    w->updateDesignInfo();
    EXPECT_EQ(platform::countCalls("win32", "DrawMenuBar"), 0);
    // Windows destroys a menu along with the window it is attached to; this one was detached
    // above, so it has to be destroyed here.
    DestroyMenu(bar);
}

// A value counts only with its switch on and only if it differs from no change: 110 per cent needs
// scaleXOn, and scaleXOn at the default 100 does nothing. Mirroring and quick change count by
// themselves. Rotation is judged by size, so -1 counts and 1e-10 does not.
TEST(SaveOptions, OnlyOptionsThatChangeTheDesignCountAsATransform) {
    struct Case {
        const char* what;
        void (*set)(AdvancedSaveInfo&);
        int answer;
    } cases[] = {
        {"nothing", [](AdvancedSaveInfo&) {}, 0},
        {"rotation by almost nothing", [](AdvancedSaveInfo& s) { s.rotationOn = 1, s.rotationAngle = 1e-10; }, 0},
        {"rotation by a degree", [](AdvancedSaveInfo& s) { s.rotationOn = 1, s.rotationAngle = 1; }, 1},
        {"an angle without rotation", [](AdvancedSaveInfo& s) { s.rotationAngle = 45; }, 0},
        {"rotation back by a degree", [](AdvancedSaveInfo& s) { s.rotationOn = 1, s.rotationAngle = -1; }, 1},
        {"X scale of 100", [](AdvancedSaveInfo& s) { s.scaleXOn = 1; }, 0},
        {"X scale of 110", [](AdvancedSaveInfo& s) { s.scaleXOn = 1, s.scaleXPercent = 110; }, 1},
        {"110 without X scale", [](AdvancedSaveInfo& s) { s.scaleXPercent = 110; }, 0},
        {"Y scale of 100", [](AdvancedSaveInfo& s) { s.scaleYOn = 1; }, 0},
        {"Y scale of 90", [](AdvancedSaveInfo& s) { s.scaleYOn = 1, s.scaleYPercent = 90; }, 1},
        {"90 without Y scale", [](AdvancedSaveInfo& s) { s.scaleYPercent = 90; }, 0},
        {"mirror X alone", [](AdvancedSaveInfo& s) { s.mirrorX = 1; }, 1},
        {"mirror Y alone", [](AdvancedSaveInfo& s) { s.mirrorY = 1; }, 1},
        {"quick change", [](AdvancedSaveInfo& s) { s.quickChange = 1; }, 1},
        {"trace, map commands and a vertical move",
         [](AdvancedSaveInfo& s) { s.traceDesign = 1, s.mapCommands = 1, s.quickChangeVerticalMove = 5; }, 0},
    };
    UnifiedWindow w(nullptr, "x.tvx");
    for (const Case& c : cases) {
        // New options for every case, as the one window is shared and must not carry a switch over
        // from the case before.
        AdvancedSaveInfo info;
        c.set(info);
        w.setSaveTransformOptions(info);
        EXPECT_EQ(w.hasSaveTransform(), c.answer) << c.what;
    }
}

// The segment goes right by 100 and then up by 50, an uneven shape that tells the transforms
// apart. Rotated by 90 degrees, (100, 0) becomes (0, 100) and (100, 50) becomes (-50, 100), so the
// width and height swap to 50 and 100.
TEST(SaveOptions, AStitchFileIsWrittenWithTheChosenTransformAndTheWindowKeepsItsDesign) {
    AutosaveFixture f;
    f.w->getDesign()->addSegment(
        std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(100, 0), PStitch(100, 50)}));
    f.w->getUnifiedDesign()->updateStitchDesign();
    // A copy, not a reference, so that it can show any change a save makes to the window's own
    // stitches.
    const std::vector<PStitch> before = f.w->getUnifiedDesign()->getStcDesign().getStitches();
    struct Case {
        const char* what;
        void (*set)(AdvancedSaveInfo&);
        // Where the second and third stitches lie from the first in the
        // file, and the width and height of the written stitches.
        int secondX, secondY, thirdY, width, height;
    } cases[] = {
        {"no transform", [](AdvancedSaveInfo&) {}, 100, 0, 50, 100, 50},
        {"trace design alone changes nothing", [](AdvancedSaveInfo& s) { s.traceDesign = 1; }, 100, 0, 50, 100, 50},
        {"mirror X", [](AdvancedSaveInfo& s) { s.mirrorX = 1; }, -100, 0, 50, 100, 50},
        {"mirror Y", [](AdvancedSaveInfo& s) { s.mirrorY = 1; }, 100, 0, -50, 100, 50},
        {"X scaled to 200 per cent", [](AdvancedSaveInfo& s) { s.scaleXOn = 1, s.scaleXPercent = 200; }, 200, 0, 50,
         200, 50},
        {"rotated by 90 degrees", [](AdvancedSaveInfo& s) { s.rotationOn = 1, s.rotationAngle = 90; }, 0, 100, 100, 50,
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdvancedSaveInfo info;
        c.set(info);
        f.w->setSaveTransformOptions(info);
        const std::string path = f.app.data.file("out.dst");
        int format = PDFF_DST;
        ASSERT_EQ(f.w->saveDesignFile(PString(path), format, 1, 0, nullptr, PString(), StitchOptions(), 0, 0), 0);
        PStitchFileData data;
        ASSERT_EQ(PStitchFile::read(PString(path), PDFF_DST, data), PStitchFile::Ok);
        std::vector<PStitch> sewn;
        // Keeps only the normal stitches, so other records in the file do not upset the count of
        // three.
        for (const PStitch& s : data.stitches)
            if (s.flags == PSF_Normal) sewn.push_back(s);
        ASSERT_EQ(sewn.size(), 3u);
        // Positions are compared relative to the first stitch, so the place of the design's origin
        // in the file does not matter.
        EXPECT_EQ(sewn[1].x - sewn[0].x, c.secondX);
        EXPECT_EQ(sewn[1].y - sewn[0].y, c.secondY);
        EXPECT_EQ(sewn[2].y - sewn[0].y, c.thirdY);
        // Given a list, std::minmax returns values rather than references, so the bounds outlive
        // the temporary list.
        auto [minX, maxX] = std::minmax({sewn[0].x, sewn[1].x, sewn[2].x});
        auto [minY, maxY] = std::minmax({sewn[0].y, sewn[1].y, sewn[2].y});
        EXPECT_EQ(maxX - minX, c.width);
        EXPECT_EQ(maxY - minY, c.height);
        // Checked after every case: the next save must start from the untransformed design, or the
        // transforms would add up.
        EXPECT_EQ(f.w->getUnifiedDesign()->getStcDesign().getStitches(), before);
    }
}

}  // namespace
