// The design window's autosave, caption and save transform options, as the
// main window's timer and the save dialog meet them.
#include "core/SafeFile.h"
#include "designwin/PCanvas.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/FileText.h"
#include <filesystem>
#include <gtest/gtest.h>

using apptest::StartedApp;

namespace {

struct App : StartedApp {
    TempDir data;
    void getDataFolder(PString& folder) override { folder = PString(data.path.string()); }
};

struct Fixture {
    App app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("/work/rose.tvx"));
    std::string tvx() const { return app.data.file("autosave.tvx"); }
    std::string bak() const { return app.data.file("autosave.bak"); }
    void stitches(int n) {
        std::vector<PStitch> s;
        for (int i = 0; i < n; ++i) s.push_back(PStitch(static_cast<int16_t>(i * 10), 0));
        w->getDesign()->clearSegments();
        w->getDesign()->addSegment(std::make_unique<PStitchSeg>(s));
        w->getUnifiedDesign()->updateStitchDesign();
    }
    int savedStitches(const std::string& path) {
        UnifiedDesign d;
        DozHeader h;
        EXPECT_EQ(d.load(PString(path), h), 0) << path;
        return d.getStcDesign().getStcNumber();
    }
};

TEST(Autosave, AModifiedWindowIsWrittenAndThePreviousAutosaveKept) {
    Fixture f;
    f.stitches(3);
    f.w->autosave();
    EXPECT_FALSE(std::filesystem::exists(f.tvx())) << "an unmodified window writes nothing";
    f.w->getCanvas()->setModified(1);
    f.w->setCommandBusy(1);
    f.w->autosave();
    EXPECT_FALSE(std::filesystem::exists(f.tvx())) << "nor while a command runs";
    f.w->setCommandBusy(0);
    f.w->autosave();
    EXPECT_EQ(f.savedStitches(f.tvx()), 3);
    EXPECT_FALSE(std::filesystem::exists(f.bak()));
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
    Fixture f;
    f.stitches(3);
    f.w->getCanvas()->setModified(1);
    f.w->autosave();
    std::string before = readFile(f.tvx());
    f.stitches(7);
    for (auto step : {platform::files::WriteStep::TempFile, platform::files::WriteStep::Write,
                      platform::files::WriteStep::Rename}) {
        platform::files::failNextWriteAt(step);
        f.w->autosave();
        EXPECT_EQ(readFile(f.tvx()), before);
        EXPECT_EQ(apptest::statusLine().back(), "0:" + apptest::text(870));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.app.data.path), {}), 2)
        << "no temporary file is left beside the autosave and its backup";
}

TEST(Caption, TheCaptionShowsTheFileItsFiguresAndItsMarks) {
    Fixture f;
    f.stitches(4);
    StitchOptions dst;
    f.w->getUnifiedDesign()->setMachineFormat("Tajima", dst);
    f.w->updateDesignInfo();
    EXPECT_EQ(f.w->getTitle().str(),
              "rose.tvx - Normal - Tajima (Density: 0.25 mm, C: 0, S: 4, W: 30.0 mm, H: 0.0 mm)");
    f.w->setFromCatalog(1);
    f.w->getUnifiedDesign()->setMachineFormat("", dst);
    f.w->updateDesignInfo();
    EXPECT_EQ(f.w->getTitle().str().substr(0, 27), "rose.tvx(db) - Normal - ? (");
    UnifiedWindow* viewOnly = f.app.openWindow<UnifiedWindow>(PString("a.tvx"), 1);
    viewOnly->updateDesignInfo();
    EXPECT_TRUE(viewOnly->getTitle().str().ends_with(")   [View Only]"));
}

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
        {"X scale of 100", [](AdvancedSaveInfo& s) { s.scaleXOn = 1; }, 0},
        {"Y scale of 90", [](AdvancedSaveInfo& s) { s.scaleYOn = 1, s.scaleYPercent = 90; }, 1},
        {"90 without Y scale", [](AdvancedSaveInfo& s) { s.scaleYPercent = 90; }, 0},
        {"mirror Y alone", [](AdvancedSaveInfo& s) { s.mirrorY = 1; }, 1},
        {"quick change", [](AdvancedSaveInfo& s) { s.quickChange = 1; }, 1},
        {"trace, map commands and a vertical move",
         [](AdvancedSaveInfo& s) { s.traceDesign = 1, s.mapCommands = 1, s.quickChangeVerticalMove = 5; }, 0},
    };
    UnifiedWindow w(nullptr, "x.tvx");
    for (const Case& c : cases) {
        AdvancedSaveInfo info;
        c.set(info);
        w.setSaveTransformOptions(info);
        EXPECT_EQ(w.hasSaveTransform(), c.answer) << c.what;
    }
}

}  // namespace
