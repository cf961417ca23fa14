// The design window's grid and display settings as the state profile keeps
// them: defaults, values out of range, setters that store when asked, the
// Draw Ribbon's settings and the snap steps.
#include "designwin/DesignWin.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include <gtest/gtest.h>

using apptest::StartedApp;
using apptest::TestDesignWin;

namespace {

// Each test starts with its own temporary folder and application. The state profile is pointed at
// a file in that folder before a window opens, since windows read their settings on opening. The
// folder is declared before the application and so outlives it.
class DesignWinSettings : public ::testing::Test {
protected:
    void SetUp() override { app.state.setPath((dir.path / "state.ini").string().c_str()); }
    TempDir dir;
    StartedApp app;
};

TEST_F(DesignWinSettings, AProfileWithoutTheSectionsGivesTheDefaults) {
    auto* w = app.openWindow<TestDesignWin>(false);
    EXPECT_EQ(w->getXDensity(), 1);
    EXPECT_EQ(w->getYDensity(), 1);
    EXPECT_EQ(w->getGridStyle(), 0);
    EXPECT_EQ(w->isGridOn() + w->isSnapOn() + w->isSnapToCenter(), 0);
    EXPECT_EQ(w->getXSubdivisions(), 1);
    EXPECT_EQ(w->getYSubdivisions(), 1);
    EXPECT_EQ(w->getGridMainColor(), GColor(204, 204, 204));
    EXPECT_EQ(w->getGridSubdividerColor(), GColor(229, 229, 229));
    EXPECT_EQ(w->isTrimOn(), 1);
    EXPECT_EQ(w->is3DViewOn() + w->isSequinGravityOn(), 0);
    EXPECT_EQ(w->getDrawMode() + w->isGrayAfterActive() + w->getStopOptions() + w->isStopAtPlayback(), 0);
}

TEST_F(DesignWinSettings, ValuesOutOfRangeReadAsTheDefaults) {
    auto* w = app.openWindow<TestDesignWin>(false);
    struct Case {
        double per100, density;
    } cases[] = {{0, 1}, {-5, 1}, {1e6, 1}, {999999, 9999.99}, {250, 2.5}};
    // The profile holds a hundred times the density, so 250 reads as 2.5. Zero, negative values
    // and 1000000 fall back to 1, while 999999 is still accepted as 9999.99.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.per100);
        app.state.setDoubleVal("Grid Setting", "X DensityPer100", c.per100);
        app.state.setDoubleVal("Grid Setting", "Y DensityPer100", c.per100);
        w->loadViewSettings();
        EXPECT_DOUBLE_EQ(w->getXDensity(), c.density);
        EXPECT_DOUBLE_EQ(w->getYDensity(), c.density);
    }
    // Style 3 comes straight after 2 on the same window, so a bad value has to bring back 0 and
    // not leave the earlier style standing.
    for (int style : {-1, 0, 1, 2, 3}) {
        app.state.setIntVal("Grid Setting", "Grid Style", style);
        w->loadViewSettings();
        EXPECT_EQ(w->getGridStyle(), style == 1 || style == 2 ? style : 0) << style;
    }
    app.state.setString("Grid Setting", "Main Color", "10, 20, 30");
    w->loadViewSettings();
    EXPECT_EQ(w->getGridMainColor(), GColor(10, 20, 30));

    // A draw mode out of range is put right in the profile as well.
    app.state.setIntVal("Draw Ribbon", "Draw Mode", 7);
    // The draw mode is read while a window opens, so the stored 7 needs a new window to be
    // noticed.
    auto* second = app.openWindow<TestDesignWin>(false);
    EXPECT_EQ(second->getDrawMode(), 0);
    EXPECT_EQ(app.state.getIntVal("Draw Ribbon", "Draw Mode", -1), 0);
    // This setter has no store argument: the new mode goes to the profile at once.
    second->setDrawMode(2);
    EXPECT_EQ(app.state.getIntVal("Draw Ribbon", "Draw Mode", -1), 2);
}

TEST_F(DesignWinSettings, SettersStoreOnlyWhenAskedAndDensitiesTellTheWindowEitherWay) {
    auto* w = app.openWindow<TestDesignWin>(false);
    w->setXDensity(2.5, 1);
    EXPECT_EQ(app.state.getDoubleVal("Grid Setting", "X DensityPer100", 0), 250);
    w->setYDensity(3, 0);
    // The fallback of -1 comes back because the key was never written.
    EXPECT_EQ(app.state.getDoubleVal("Grid Setting", "Y DensityPer100", -1), -1);
    EXPECT_EQ(w->getYDensity(), 3);
    // X is told as 0 and Y as 1, and Y is told although it was not stored.
    EXPECT_EQ(w->densityChanges, (std::vector<int>{0, 1}));

    w->setGridOn(1, 1);
    w->setSnapOn(1, 0);
    w->setGridMainColor(GColor(1, 2, 3), 1);
    w->setTrimOn(0, 1);
    // A new window knows only what the profile holds. Y density and snap were set without storing,
    // so they are back at their defaults, 1 and 0.
    auto* again = app.openWindow<TestDesignWin>(false);
    EXPECT_EQ(again->getXDensity(), 2.5);
    EXPECT_EQ(again->getYDensity(), 1);
    EXPECT_EQ(again->isGridOn(), 1);
    EXPECT_EQ(again->isSnapOn(), 0);
    EXPECT_EQ(again->getGridMainColor(), GColor(1, 2, 3));
    EXPECT_EQ(again->isTrimOn(), 0);
}

TEST_F(DesignWinSettings, SnapStepsAreGridCellsOverTheSubdivisions) {
    // A window keeps the units in force when it opened, so the preference is switched between the
    // two. With factor 2 an inch is 508 units, and at density 2 the step is 254 even though the
    // preference is metric by then.
    app.user.getUnitPreferences()->setImperial();
    auto* inches = app.openWindow<TestDesignWin>(false, 2.0);
    app.user.getUnitPreferences()->setMetric();
    auto* metric = app.openWindow<TestDesignWin>(false, 2.0);
    struct Case {
        DesignWin* w;
        double density;
        int subdivisions;
        double step;
    } cases[] = {
        {metric, 2, 4, 25},   // 2 per centimetre of 200 units, in quarters
        {metric, 2, 0, 100},  // no subdivisions: the whole cell
        {metric, 0, 4, 1},    // no density
        {metric, -2, 1, 100}, {inches, 2, 1, 254},
    };
    // The sign of a density does not count: -2 with one subdivision gives 200 / 2 = 100. A density
    // of 0 gives a step of 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        c.w->setXDensity(c.density, 0);
        c.w->setYDensity(c.density, 0);
        c.w->setXSubdivisions(c.subdivisions, 0);
        c.w->setYSubdivisions(c.subdivisions, 0);
        EXPECT_DOUBLE_EQ(c.w->getGridStepX(), c.step);
        EXPECT_DOUBLE_EQ(c.w->getGridStepY(), c.step);
    }
}

}  // namespace
