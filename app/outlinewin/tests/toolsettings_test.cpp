// The tool setting lists of design windows: each window keeps the values a
// user gave the tools while it was active, the design's style values fill the
// tools except where the user changed a kept tool type, and the window's grid
// reaches the segments and the grid tools.
#include "fosmere/PathSegGlobals.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "tamsic/PFStyle.h"
#include "testing/app/StartedApp.h"
#include "testing/app/StartedMainApp.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

using apptest::StartedApp;

namespace {

double valueOf(const PSetting* s) { return s ? std::get<double>(s->getValue()) : -1; }

// A style of the style library with the stitch length and pull compensation.
void storeStyle(const char* name, double length, double pull) {
    PFStyle style(name);
    style.add(new PSetting(&gStitchLength, length));
    style.add(new PSetting(&gPercentagePullComp, pull));
    PFStyle::storeStyle(style);
}

// The settings of a tool of each tool type, as the tool bars register them:
// the tools own the settings, the global registry lists them.
struct Tools {
    std::map<toolType, std::vector<std::unique_ptr<PSetting>>> owned;
    explicit Tools(std::initializer_list<toolType> types) {
        for (toolType type : types) {
            auto& settings = owned[type];
            settings.push_back(std::make_unique<PSetting>(&gStitchLength, 0.5));
            settings.push_back(std::make_unique<PSetting>(&gPercentagePullComp, 0.5));
            PList<PSetting*> list;
            for (auto& s : settings) list.add(s.get());
            PathSegGlobals::theTTSettingListRegistry.registerSettingList(type, list);
        }
    }
    ~Tools() { PathSegGlobals::theTTSettingListRegistry.clear(); }
    // What a user does with a tool: its setting gets a value.
    void set(toolType type, const PLabel& label, double v) {
        for (auto& s : owned[type])
            if (*s->getLabel() == label) s->setValue(PSetting(&label, v));
    }
    double get(toolType type, const PLabel& label) {
        PList<PSetting*>* list = nullptr;
        PathSegGlobals::theTTSettingListRegistry.getSettingList(type, list);
        if (!list) return -1;
        for (PSetting* s : *list)
            if (*s->getLabel() == label) return valueOf(s);
        return -1;
    }
};

// What the frame does when a window becomes the active child and stops
// being it.
void activate(DozWin& w) { w.restoreToolSettingLists(); }
void deactivate(DozWin& w) {
    w.saveToolSettingLists();
    w.recordChangedToolSettings();
}

TEST(ToolSettingLists, KeptToolTypesKeepTheUsersChangesOverTheDesignsValues) {
    StartedApp app;
    storeStyle("_Default", 2.0, 10.0);
    Tools tools({40, 55, 59, 60});
    auto* w = app.openWindow<UnifiedWindow>(PString("A.tvx"));
    activate(*w);
    for (toolType type : {40, 55, 59, 60}) {
        EXPECT_EQ(tools.get(type, gStitchLength), 2.0) << "the design's value at the first activation";
        tools.set(type, gStitchLength, 3.5);
    }
    tools.set(55, gPercentagePullComp, 20.0);
    tools.set(60, gPercentagePullComp, 31.0);
    deactivate(*w);
    // Another part of the program marks a change of pull compensation for
    // tool type 60, which this window never records itself.
    PList<PSetting*> marked;
    PSetting pull(&gPercentagePullComp, 30.0);
    marked.add(&pull);
    PathSegGlobals::theChangedSettingsMap.registerSettingList(60, marked);

    w->applyDesignSettingsToToolLists();
    struct Case {
        toolType type;
        double length, pull;
    } cases[] = {
        {40, 2.0, 10.0},  // not a kept type: the design's values
        {55, 3.5, 20.0},  // both changes recorded and kept
        {59, 3.5, 10.0},  // the last type this window records
        {60, 2.0, 31.0},  // kept by the mark alone: its length was not recorded
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tools.get(c.type, gStitchLength), c.length) << c.type;
        EXPECT_EQ(tools.get(c.type, gPercentagePullComp), c.pull) << c.type;
    }
    PList<PSetting*>* recorded = nullptr;
    EXPECT_NE(PathSegGlobals::theChangedSettingsMap.getSettingList(40, recorded), 0);
    ASSERT_EQ(PathSegGlobals::theChangedSettingsMap.getSettingList(60, recorded), 0);
    EXPECT_EQ(recorded->length(), 1) << "the window recorded nothing for type 60";
}

TEST(ToolSettingLists, TheRecordedChangesOutliveTheToolsThatHadThem) {
    StartedApp app;
    storeStyle("_Default", 2.0, 10.0);
    UnifiedWindow* w = nullptr;
    {
        // The tool bars exist before a window is opened and activated.
        Tools tools({55});
        w = app.openWindow<UnifiedWindow>(PString("A.tvx"));
        activate(*w);
        tools.set(55, gStitchLength, 4.0);
        deactivate(*w);
    }
    // The tool bar is gone with its tools; the record still answers.
    PList<PSetting*>* recorded = nullptr;
    ASSERT_EQ(PathSegGlobals::theChangedSettingsMap.getSettingList(55, recorded), 0);
    ASSERT_EQ(recorded->length(), 1);
    EXPECT_EQ(*recorded->first()->getLabel(), gStitchLength);
    EXPECT_EQ(valueOf(recorded->first()), 4.0);
    Tools again({55});
    w->applyDesignSettingsToToolLists();
    EXPECT_EQ(again.get(55, gStitchLength), 0.5) << "the new tool keeps its own value";
    EXPECT_EQ(again.get(55, gPercentagePullComp), 10.0);
}

TEST(ToolSettingLists, EachWindowGetsBackItsOwnToolValues) {
    StartedApp app;
    storeStyle("_Default", 2.0, 10.0);
    storeStyle("Mine", 6.0, 10.0);
    Tools tools({40});
    auto* a = app.openWindow<UnifiedWindow>(PString("A.tvx"));
    auto* b = app.openWindow<UnifiedWindow>(PString("B.tvx"), 0, PString("Mine"));
    activate(*a);
    tools.set(40, gStitchLength, 3.0);
    deactivate(*a);
    activate(*b);
    EXPECT_EQ(tools.get(40, gStitchLength), 6.0) << "the second window starts from its design's style";
    tools.set(40, gStitchLength, 5.0);
    deactivate(*b);
    for (int round = 0; round < 2; ++round) {
        activate(*a);
        EXPECT_EQ(tools.get(40, gStitchLength), 3.0);
        deactivate(*a);
        activate(*b);
        EXPECT_EQ(tools.get(40, gStitchLength), 5.0);
        deactivate(*b);
    }
    ASSERT_TRUE(a->getToolSettingList(40));
    EXPECT_NE((*a->getToolSettingList(40))[0], (*b->getToolSettingList(40))[0]) << "copies of their own";
}

TEST(ToolSettingLists, StylesReachTheToolsOnlyThroughTheActiveWindow) {
    StartedApp app;
    storeStyle("_Default", 2.0, 10.0);
    storeStyle("Global", 2.5, 11.0);
    storeStyle("Normal", 3.0, 12.0);
    Tools tools({40});
    auto* a = app.openWindow<UnifiedWindow>(PString("A.tvx"));
    auto* b = app.openWindow<UnifiedWindow>(PString("B.tvx"));
    app.frame()->activateChild(a);
    activate(*a);
    EXPECT_EQ(tools.get(40, gStitchLength), 3.0) << "the user's style is the top level";
    storeStyle("Normal", 4.0, 12.0);
    b->loadDesignStyles();
    EXPECT_EQ(tools.get(40, gStitchLength), 3.0) << "an inactive window leaves the tools alone";
    PSetBag applied(b->getDesign()->getAppliedSettings());
    EXPECT_EQ(valueOf(applied.findFirst(&gStitchLength)), 4.0) << "its design has the new style";
    a->loadDesignStyles();
    EXPECT_EQ(tools.get(40, gStitchLength), 4.0);
    EXPECT_EQ(tools.get(40, gPercentagePullComp), 12.0);
}

// A path segment whose cross stitch client holds the four grid settings.
struct GridSegment {
    GenericStitchClient client{SCT_CrossStitch};
    PathSeg* seg = new PathSeg;
    GridSegment() {
        PList<PSetting*> grid;
        PMeasureData ox(&gGridOriginX, 9, -100, 100), oy(&gGridOriginY, 9, -100, 100);
        PMeasureData dx(&gGridXDensity, 9, 0, 100), dy(&gGridYDensity, 9, 0, 100);
        for (PSetting* s : {static_cast<PSetting*>(&ox), static_cast<PSetting*>(&oy), static_cast<PSetting*>(&dx),
                            static_cast<PSetting*>(&dy)})
            grid.add(s);
        client.setSettingList(grid);
        seg->addStitchClient(&client);
    }
    double get(const PLabel& label) const { return valueOf(client.getSetting(label)); }
};

TEST(ToolSettingLists, TheGridReachesSegmentsAndGridToolsAxisByAxis) {
    StartedApp app;
    PSetting toolDx(&gGridXDensity, 9.0), toolDy(&gGridYDensity, 9.0), toolOx(&gGridOriginX, 9.0);
    PList<PSetting*> densityTool, originTool;
    densityTool.add(&toolDx);
    densityTool.add(&toolDy);
    originTool.add(&toolOx);
    PathSegGlobals::theTTSettingListRegistry.registerSettingList(18, densityTool);
    PathSegGlobals::theTTSettingListRegistry.registerSettingList(17, originTool);
    auto* w = app.openWindow<UnifiedWindow>(PString("A.tvx"));
    EXPECT_DOUBLE_EQ(valueOf(&toolDx), w->getGridStepX() / 10) << "the set-up gives the tools the window's grid";
    EXPECT_DOUBLE_EQ(valueOf(&toolDy), w->getGridStepY() / 10);
    toolDx.setValue(PSetting(&gGridXDensity, 9.0));
    toolDy.setValue(PSetting(&gGridYDensity, 9.0));
    w->getDesign()->setUnitFactor(2.0);  // 20 design units a millimetre
    GridSegment top, inGroup;
    w->getDesign()->addSegment(std::unique_ptr<GenericSegment>(top.seg));
    auto group = std::make_unique<PGroupSeg>();
    group->addMember(std::unique_ptr<GenericSegment>(inGroup.seg));
    w->getDesign()->addSegment(std::move(group));

    w->setYSubdivisions(1, 0);
    w->setYDensity(4.0, 0);
    // Four cells a centimetre (or an inch on an inch ruler).
    double cellY = (w->getVertRulerUnits() ? 10.0 : 25.4) / 4;
    for (const GridSegment* g : {&top, &inGroup}) {
        EXPECT_DOUBLE_EQ(g->get(gGridYDensity), cellY);
        EXPECT_EQ(g->get(gGridXDensity), 9.0) << "the other axis stays";
        EXPECT_EQ(g->get(gGridOriginX), 9.0);
    }
    EXPECT_DOUBLE_EQ(valueOf(&toolDy), cellY);
    EXPECT_EQ(valueOf(&toolDx), 9.0);

    w->setRulerOrigin(GPoint(200, -100));
    for (const GridSegment* g : {&top, &inGroup}) {
        EXPECT_DOUBLE_EQ(g->get(gGridOriginX), 10.0);
        EXPECT_DOUBLE_EQ(g->get(gGridOriginY), -5.0);
    }
    EXPECT_DOUBLE_EQ(valueOf(&toolOx), 10.0);
    EXPECT_DOUBLE_EQ(valueOf(&toolDy), cellY) << "the origin leaves the density tool alone";
    EXPECT_EQ(top.client.getSettings().length(), 4) << "segments gain no settings";
}

TEST(ToolSettingLists, TheMainWindowsDesignWindowsKeepTheirOwnToolValues) {
    apptest::StartedMainApp started;
    Tools tools({40, 55});
    MainWindow* main = started.app.getMainFrame();
    DozWin* a = main->newUntitledDesignWindow();
    ASSERT_TRUE(a);
    activate(*a);
    tools.set(40, gStitchLength, 3.0);
    tools.set(55, gStitchLength, 3.0);
    deactivate(*a);
    DozWin* b = main->newUntitledDesignWindow();
    ASSERT_TRUE(b);
    activate(*b);
    tools.set(40, gStitchLength, 5.0);
    deactivate(*b);
    main->activateChild(dynamic_cast<PChildFrame*>(a));
    activate(*a);
    EXPECT_EQ(tools.get(40, gStitchLength), 3.0);
    EXPECT_EQ(tools.get(55, gStitchLength), 3.0);
    deactivate(*a);
    main->activateChild(dynamic_cast<PChildFrame*>(b));
    activate(*b);
    EXPECT_EQ(tools.get(40, gStitchLength), 5.0);
    EXPECT_EQ(tools.get(55, gStitchLength), 3.0) << "the change made in the first window carries over";
}

}  // namespace
