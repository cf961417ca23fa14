// The tool registry's wiring of tool sequences, checked with a test tool in
// every slot.
#include "corrith/corrith.h"
#include "pathtools/PunchTool.h"
#include "shell/ToolSlots.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Puts named test tools into the registry's slots, has ToolSlots link them, and compares the
// sequences, return lists and next tools as text. Each tool carries its slot's name, so a wrong
// link shows up as a readable name. Registry owns the tools while the slots hold plain pointers to
// them. Slots are filled first and linked afterwards, because which slots are filled affects the
// links. Further tests cover broadcasts, view tools, clearing and the lookup by command, which
// need no linking.
class TestTool : public PunchTool {
public:
    explicit TestTool(std::string n) : name(std::move(n)) {}
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    void setRightClickMode(int m) override { rightClick = m; }
    void setGenerateOnBeadEdit(int on) override { beadEdit = on; }
    std::string name;
    // Both fields start at -1, a value that no test broadcasts, so -1 afterwards means that the
    // broadcast did not reach this tool.
    int rightClick = -1;
    int beadEdit = -1;
};

struct Registry {
    ToolSlots slots;
    std::map<std::string, std::unique_ptr<TestTool>> tools;
    // The default tool, not owned here and not in the map. The tests that have none leave it null.
    PTool* D = nullptr;

    // Fills every slot with its own tool.
    void fillAll() {
// The included list expands to one put call per slot, such as put("runTool",
// &ToolSlots::setRunTool). The last two macro arguments are not used here.
#define SLOT(name, Acc, r, b) put(#name, &ToolSlots::set##Acc);
#include "outlinewin/ToolSlots.def"
#undef SLOT
    }
    // Creates the tool, keeps it under its name and stores its address through the given setter.
    // Repeating a name destroys the earlier tool, so the same name must go to the same slot again.
    void put(const std::string& n, void (ToolSlots::*set)(PTool*)) {
        tools[n] = std::make_unique<TestTool>(n);
        (slots.*set)(tools[n].get());
    }
    // at() throws for an unknown name, so a misspelt name fails the test instead of adding an
    // empty entry.
    TestTool* t(const std::string& n) { return tools.at(n).get(); }
    // Null is tested first, so a null D cannot match, and D comes before the cast so that it
    // prints as "D" and not by its own name. The cast requires that any other pointer is a
    // TestTool, which holds because put creates them.
    std::string name(PTool* p) {
        if (!p) return "null";
        if (p == D) return "D";
        return static_cast<TestTool*>(p)->name;
    }
    // Joins the names in list order with commas and no spaces, for example "manualTool,runTool".
    // An empty list gives an empty string, so order and duplicates count in the comparison.
    std::string names(const PList<PTool*>& l) {
        std::string r;
        for (PTool* p : l) r += (r.empty() ? "" : ",") + name(p);
        return r;
    }
};

// The return tools expected of manualTool and runTool, 25 names in the order of the list. Both of
// those tools appear in it themselves.
std::string allList() {
    return "enhancedColumnTool,columnTool,manualTool,runTool,complexFillTool,steilTool,crossStitchTool,"
           "crossStitchFillTool,cascadeFillTool,starTool,radialFillTool,satinPathTool,dogstitchTool,appliqueTool,"
           "lineCarvingTool,regionCarvingTool,sequinTool,freeplaceSequinTool,sequinFillTool,rhinestoneTool,"
           "freeplaceRhinestoneTool,rhinestoneFillTool,autoBoringEllipseTool,autoBoringTriangleTool,"
           "autoBoringSquareTool";
}

TEST(ToolSlots, WiringWithEverySlotFilled) {
    Registry r;
    r.fillAll();
    TestTool def("default");
    r.D = &def;
    PProfileWorkstationContext ws;
    // Turns the start and stop tools on. Choice 0 in the next line makes complexFillTool follow
    // runTool; AfterRunChoice covers the other choices.
    ws.setSetStartStopPunchTool(1);
    ws.setToolAfterRun(0);
    r.slots.linkToolSequences(&ws, r.D);

    // An empty string means an empty list. In next, "null" stands for no next tool and "D" for the
    // default tool handed to linkToolSequences.
    struct Row {
        const char* tool;
        const char* sequence;
        const char* returns;
        const char* next;
    };
    const std::string heads = "manualTool,runTool";
    // The rows keep c_str() pointers, so the joined strings must be named variables that live as
    // long as the table; a temporary's text would be gone before the loop reads it.
    const std::string all = allList();
    const std::string newFill = "newFillEntryTool,newFillExitTool,newFillAngleTool,newFillWaveTool";
    // The next fields can be followed as chains: tatamiEntryTool leads to tatamiExitTool, then
    // tatamiAngleLinesTool, then the default. A tool that names itself, such as crossStitchTool,
    // is followed by itself. The three fills with the newFill sequence share the same four member
    // tools.
    const Row rows[] = {
        {"manualTool", "", all.c_str(), "enhancedColumnTool"},
        {"runTool", "runEntryTool,runExitTool", all.c_str(), "complexFillTool"},
        {"enhancedColumnTool", "enhancedColumnEntryTool,enhancedColumnExitTool", heads.c_str(), "runTool"},
        {"columnTool", "columnEntryTool,columnExitTool", heads.c_str(), "runTool"},
        {"tatamiEntryTool", "", "", "tatamiExitTool"},
        {"tatamiExitTool", "", "", "tatamiAngleLinesTool"},
        {"tatamiAngleLinesTool", "", "", "D"},
        {"dogstitchEntryTool", "", "", "dogstitchExitTool"},
        {"dogstitchExitTool", "", "", "dogstitchAngleLinesTool"},
        {"dogstitchWaveTool", "", "", "dogstitchWaveTool"},
        {"dogstitchAngleLinesTool", "", "", "D"},
        {"satinPathTool", "satinPathEntryTool,satinPathExitTool,satinPathAngleLinesTool,satinPathSliceLinesTool",
         heads.c_str(), "runTool"},
        {"dogstitchTool",
         "dogstitchEntryTool,dogstitchExitTool,dogstitchAngleLinesTool,dogstitchSliceLinesTool,dogstitchWaveTool",
         heads.c_str(), "runTool"},
        {"steilTool", "steilEntryTool,steilExitTool", heads.c_str(), "runTool"},
        {"complexFillEntryTool", "", "", "complexFillExitTool"},
        {"complexFillExitTool", "", "", "complexFillAngleTool"},
        {"complexFillAngleTool", "", "", "complexFillWaveTool"},
        {"complexFillWaveTool", "", "", "D"},
        {"complexFillTool", newFill.c_str(), heads.c_str(), "runTool"},
        {"lineCarvingTool", "", "", "runTool"},
        {"regionCarvingTool", "", "", "runTool"},
        {"appliqueTool", "", heads.c_str(), "runTool"},
        {"crossStitchTool", "", "", "crossStitchTool"},
        {"crossStitchFillTool", "", "", "crossStitchFillTool"},
        {"cascadeFillTool", "", "", "cascadeFillTool"},
        {"starTool", "", "", "null"},
        {"radialFillTool", "", "", "null"},
        {"sequinFillTool", newFill.c_str(), heads.c_str(), "runTool"},
        {"sequinTool", "sequinEntryTool", heads.c_str(), "runTool"},
        {"freeplaceSequinTool", "sequinEntryTool", heads.c_str(), "runTool"},
        {"rhinestoneFillTool", newFill.c_str(), heads.c_str(), "runTool"},
        {"rhinestoneTool", "", heads.c_str(), "runTool"},
        {"freeplaceRhinestoneTool", "", heads.c_str(), "runTool"},
        {"autoBoringEllipseTool", "autoBoringEntryTool", heads.c_str(), "runTool"},
        {"autoBoringTriangleTool", "autoBoringEntryTool", heads.c_str(), "runTool"},
        {"autoBoringSquareTool", "autoBoringEntryTool", heads.c_str(), "runTool"},
        // Untouched by the wiring.
        {"textTool", "", "", "null"},
        {"zoomTool", "", "", "null"},
    };
    for (const Row& row : rows) {
        TestTool* t = r.t(row.tool);
        EXPECT_EQ(r.names(t->getToolSequence()), row.sequence) << row.tool;
        EXPECT_EQ(r.names(t->getReturnTools()), row.returns) << row.tool;
        EXPECT_EQ(r.name(t->getNextToolField()), row.next) << row.tool;
    }
    // A sequence makes its members point back at their head.
    EXPECT_EQ(r.t("runEntryTool")->getFirstTool(), r.t("runTool"));
}

TEST(ToolSlots, AfterRunChoice) {
    // The flags say which slots are filled besides runTool and complexFillTool. Choice 1 takes
    // enhancedColumnTool if present. Choice 2 tries satinPathTool, then dogstitchTool. Whatever
    // finds no tool ends at complexFillTool, as do 0 and the unknown choice 7.
    struct Case {
        int choice;
        bool enhanced, satin, dog;
        const char* next;
    } cases[] = {
        {0, true, true, true, "complexFillTool"},  {1, true, true, true, "enhancedColumnTool"},
        {1, false, true, true, "complexFillTool"}, {2, true, true, true, "satinPathTool"},
        {2, true, false, true, "dogstitchTool"},   {2, true, false, false, "complexFillTool"},
        {7, true, true, true, "complexFillTool"},
    };
    for (const Case& c : cases) {
        // A new registry for each case, so that a slot whose flag is false is really empty and not
        // left over from the case before.
        Registry r;
        r.put("runTool", &ToolSlots::setRunTool);
        r.put("complexFillTool", &ToolSlots::setComplexFillTool);
        if (c.enhanced) r.put("enhancedColumnTool", &ToolSlots::setEnhancedColumnTool);
        if (c.satin) r.put("satinPathTool", &ToolSlots::setSatinPathTool);
        if (c.dog) r.put("dogstitchTool", &ToolSlots::setDogstitchTool);
        PProfileWorkstationContext ws;
        ws.setToolAfterRun(c.choice);
        r.slots.linkToolSequences(&ws, nullptr);
        EXPECT_EQ(r.name(r.t("runTool")->getNextToolField()), c.next) << c.choice;
    }
}

TEST(ToolSlots, SequinAndAutoBoringAloneFollowTheStartStopSetting) {
    Registry r;
    // Only these seven slots are filled. With manualTool and runTool absent, the heads get no
    // return tools and no next tool, which the checks below expect.
    for (auto [n, set] : std::vector<std::pair<std::string, void (ToolSlots::*)(PTool*)>>{
             {"sequinTool", &ToolSlots::setSequinTool},
             {"freeplaceSequinTool", &ToolSlots::setFreeplaceSequinTool},
             {"sequinEntryTool", &ToolSlots::setSequinEntryTool},
             {"autoBoringEllipseTool", &ToolSlots::setAutoBoringEllipseTool},
             {"autoBoringTriangleTool", &ToolSlots::setAutoBoringTriangleTool},
             {"autoBoringSquareTool", &ToolSlots::setAutoBoringSquareTool},
             {"autoBoringEntryTool", &ToolSlots::setAutoBoringEntryTool}})
        r.put(n, set);
    // Without a workstation context the setting counts as on.
    r.slots.linkToolSequences(nullptr, nullptr);
    const char* heads[] = {"sequinTool", "freeplaceSequinTool", "autoBoringEllipseTool", "autoBoringTriangleTool",
                           "autoBoringSquareTool"};
    // Both spellings are searched because "sequinTool" has a small s and "freeplaceSequinTool" a
    // capital one. Names with neither are the auto boring heads.
    auto check = [&](const char* expectSeqSequin, const char* expectSeqBoring) {
        for (const char* h : heads) {
            std::string want =
                std::string(h).find("sequin") != std::string::npos || std::string(h).find("Sequin") != std::string::npos
                    ? expectSeqSequin
                    : expectSeqBoring;
            EXPECT_EQ(r.names(r.t(h)->getToolSequence()), want) << h;
            EXPECT_EQ(r.names(r.t(h)->getReturnTools()), "") << h;
            EXPECT_EQ(r.t(h)->getNextToolField(), nullptr) << h;
        }
    };
    check("sequinEntryTool", "autoBoringEntryTool");
    // Changing the setting acts on the existing sequences without linking again: 0 empties them
    // and 1 brings the entry tools back.
    r.slots.applyStartStopToolSetting(0);
    check("", "");
    r.slots.applyStartStopToolSetting(1);
    check("sequinEntryTool", "autoBoringEntryTool");
}

TEST(ToolSlots, BroadcastsReachMarkedSlotsOnly) {
    Registry r;
    r.fillAll();
    r.slots.broadcastRightClickMode(3);
    r.slots.broadcastGenerateOnBeadEdit(1);
    // The two broadcasts reach different sets of slots. dogstitchWaveTool receives the right click
    // mode but not the bead edit flag, and textTool does not receive the right click mode.
    EXPECT_EQ(r.t("runTool")->rightClick, 3);
    EXPECT_EQ(r.t("textTool")->rightClick, -1);
    EXPECT_EQ(r.t("runEntryTool")->beadEdit, 1);
    EXPECT_EQ(r.t("dogstitchWaveTool")->beadEdit, -1);
    EXPECT_EQ(r.t("dogstitchWaveTool")->rightClick, 3);
}

TEST(ToolSlots, ViewToolsAndClearing) {
    Registry r;
    r.fillAll();
    EXPECT_EQ(r.slots.isViewTool(nullptr), 0);
    // zoomTool does not count as a view tool, although zoomInTool and zoomOutTool do.
    EXPECT_EQ(r.slots.isViewTool(r.t("zoomTool")), 0);
    for (const char* n : {"back11Tool", "fitWindowTool", "fitSelectionTool", "zoomInTool", "zoomOutTool"})
        EXPECT_EQ(r.slots.isViewTool(r.t(n)), 1) << n;
    // Empties the slots only; the tools themselves stay alive in the registry's map.
    r.slots.clearSlots();
    EXPECT_EQ(r.slots.getRunTool(), nullptr);
    EXPECT_EQ(r.slots.getZoomOutTool(), nullptr);
}

TEST(ToolSlots, TheToolsKeptByCommand) {
    Registry r;
    r.fillAll();
    // Every command that has a tool, with the slot that holds it.
    const std::pair<int, const char*> kept[] = {
        {296, "textTool"},
        {297, "lineVerticalTextTool"},
        {298, "arcTextTool"},
        {299, "circleTextTool"},
        {300, "monogramTool"},
        {301, "lineAngleTextTool"},
        {303, "enhancedColumnTool"},
        {304, "columnTool"},
        {305, "manualTool"},
        {306, "runTool"},
        {307, "complexFillTool"},
        {308, "steilTool"},
        {309, "crossStitchTool"},
        {310, "starTool"},
        {311, "satinPathTool"},
        {312, "appliqueTool"},
        {314, "lineCarvingTool"},
        {315, "regionCarvingTool"},
        {317, "radialFillTool"},
        {320, "crossStitchFillTool"},
        {327, "sequinTool"},
        {328, "freeplaceSequinTool"},
        {329, "sequinFillTool"},
        {333, "chenilleTool"},
        {334, "spiroChenilleTool"},
        {335, "chainWalkTool"},
        {336, "mossWalkTool"},
        {339, "penTool"},
        {340, "rectangleTool"},
        {341, "ellipseTool"},
        {351, "rhinestoneTool"},
        {352, "freeplaceRhinestoneTool"},
        {353, "rhinestoneFillTool"},
        {423, "autoBoringEllipseTool"},
        {424, "autoBoringTriangleTool"},
        {425, "autoBoringSquareTool"},
        {451, "arcTool"},
        {452, "circleTool"},
        {457, "cascadeFillTool"},
        {459, "dogstitchTool"},
    };
    // Compared by name, so a command wired to the wrong slot shows which tool it found. The
    // numbers checked next end with 306 | 0x10000, which is 65842: its low 16 bits are 306, so a
    // lookup that cut the number to 16 bits would wrongly find runTool.
    for (const auto& [command, slot] : kept) EXPECT_EQ(r.name(r.slots.getToolByCommand(command)), slot) << command;
    // Neighbours, view tools and artwork tools with a command of their own,
    // and numbers of no command: none.
    for (int command : {0,   -1,  295, 302, 313, 316, 318, 319, 321,  330,  342,          343,
                        344, 354, 426, 453, 458, 460, 190, 193, 3091, 3092, 306 | 0x10000})
        EXPECT_EQ(r.slots.getToolByCommand(command), nullptr) << command;
    // A slot that holds nothing answers null for its command.
    r.slots.setRunTool(nullptr);
    // The same command found runTool above, and that tool still exists in the map. The answer
    // therefore follows what the slot holds at the time of the call.
    EXPECT_EQ(r.slots.getToolByCommand(306), nullptr);
}

}  // namespace
