// The entry and exit tool chains: what they build, what they register, and
// that a second build changes nothing.
#include "designwin/DesignWinPathWorkspace.h"
#include "pathtools/PathSegAddSliceLinesTool.h"
#include "pathtools/PathSegSetEntryTool.h"
#include "pathtools/PathSegSetExitTool.h"
#include "pathtools/PathSegSetFillAngleTool.h"
#include "pathtools/PathSegSetWaveTool.h"
#include "seltools/AdvanceEntryExitTools.h"
#include "testing/app/StartedApp.h"
#include <gtest/gtest.h>
#include <set>

using apptest::StartedApp;

namespace {

// Serves only as an address to compare against. Its makeCommand returns null, and neither test
// sends it an event, so nothing here depends on how it behaves as a tool.
class Plain : public PTool {
public:
    PCommand* makeCommand(PEvent&) override { return nullptr; }
};

using Getter = PTool* (ToolSlots::*)() const;

// The registry slot of every held tool, in holder order (null: not registered).
const std::vector<Getter>& slots() {
    // The order is a contract with getTool(i): the loop below pairs slots()[i] with
    // chains.getTool(i), so inserting or moving one entry shifts all the pairings after it. The
    // null at index 13 holds the place of a tool that is built but has no getter here; without it,
    // the Steil entry tool would be compared with tool 13.
    static const std::vector<Getter> s = {&ToolSlots::getRunEntryTool,
                                          &ToolSlots::getRunExitTool,
                                          &ToolSlots::getEnhancedColumnEntryTool,
                                          &ToolSlots::getEnhancedColumnExitTool,
                                          &ToolSlots::getColumnEntryTool,
                                          &ToolSlots::getColumnExitTool,
                                          &ToolSlots::getSatinPathEntryTool,
                                          &ToolSlots::getSatinPathExitTool,
                                          &ToolSlots::getSatinPathAngleLinesTool,
                                          &ToolSlots::getSatinPathSliceLinesTool,
                                          &ToolSlots::getTatamiEntryTool,
                                          &ToolSlots::getTatamiExitTool,
                                          &ToolSlots::getTatamiAngleLinesTool,
                                          nullptr,
                                          &ToolSlots::getSteilEntryTool,
                                          &ToolSlots::getSteilExitTool,
                                          &ToolSlots::getNewFillEntryTool,
                                          &ToolSlots::getNewFillExitTool,
                                          &ToolSlots::getNewFillAngleTool,
                                          &ToolSlots::getNewFillWaveTool,
                                          &ToolSlots::getComplexFillEntryTool,
                                          &ToolSlots::getComplexFillExitTool,
                                          &ToolSlots::getComplexFillAngleTool,
                                          &ToolSlots::getComplexFillWaveTool,
                                          &ToolSlots::getDogstitchEntryTool,
                                          &ToolSlots::getDogstitchExitTool,
                                          &ToolSlots::getDogstitchAngleLinesTool,
                                          &ToolSlots::getDogstitchSliceLinesTool,
                                          &ToolSlots::getDogstitchWaveTool};
    return s;
}

TEST(EntryExitTools, WithoutAnApplicationNothingIsBuilt) {
    AdvanceEntryExitTools chains;
    // No StartedApp exists in this test. The build then answers 0, and each index can still be
    // asked for and yields null.
    EXPECT_EQ(chains.createTools(nullptr, nullptr, 1, 1), 0);
    for (int i = 0; i < AdvanceEntryExitTools::kNumTools; ++i) EXPECT_EQ(chains.getTool(i), nullptr);
}

TEST(EntryExitTools, TheChainsFillTheirSlotsOnceAndKeepWhatWasThere) {
    Plain def, earlier;  // outlive the application that refers to them
    StartedApp app;
    app.setDefaultTool(&def);
    // Has to come before createTools. The slot belongs to index 20, where the chains still build a
    // tool of their own but must leave this registration alone.
    app.setComplexFillEntryTool(&earlier);  // registered by someone else first
    DesignWinPathWorkspace workspace(nullptr);
    AdvanceEntryExitTools chains;
    // The answer is 9 while 29 tools are held, so it is not a count of tools. It matches the
    // number of entry getters in slots().
    EXPECT_EQ(chains.createTools(nullptr, &workspace, 1, 1), 9);
    // A fatal check, because the loop indexes slots() up to kNumTools and would read past the end
    // of a shorter list.
    ASSERT_EQ(slots().size(), static_cast<size_t>(AdvanceEntryExitTools::kNumTools));
    std::set<PTool*> distinct;
    for (int i = 0; i < AdvanceEntryExitTools::kNumTools; ++i) {
        SCOPED_TRACE(i);
        PTool* t = chains.getTool(i);
        ASSERT_NE(t, nullptr);
        distinct.insert(t);
        // Waves take no generate; an entry tool keeps it but answers 0, so a
        // tool handing over to it regenerates by itself.
        const bool entry = dynamic_cast<PathSegSetEntryTool*>(t) != nullptr;
        // The conditional binds more loosely than ||, so the whole left side chooses the 0. Index
        // 10 is an entry tool and expects 0, index 11 is an exit tool and expects 1, and index 19
        // is a wave and expects 0.
        EXPECT_EQ(t->getGenerateOnBeadEdit(), entry || i == 19 || i == 23 || i == 28 ? 0 : 1);
        if (entry) {
            EXPECT_EQ(static_cast<PathSegSetEntryTool*>(t)->getGenerateFlag(), 1);
        }
        // Skips index 13 before the call below, since calling through a null member pointer is
        // undefined.
        if (!slots()[i]) continue;
        PTool* registered = (app.*slots()[i])();
        EXPECT_EQ(registered, i == 20 ? &earlier : t);
    }
    // A set drops duplicates, so 29 means that no two positions share a tool.
    EXPECT_EQ(distinct.size(), 29u);
    EXPECT_NE(dynamic_cast<PathSegSetEntryTool*>(chains.getTool(0)), nullptr);
    EXPECT_NE(dynamic_cast<PathSegSetExitTool*>(chains.getTool(1)), nullptr);
    EXPECT_NE(dynamic_cast<PathSegAddSliceLinesTool*>(chains.getTool(13)), nullptr);
    EXPECT_NE(dynamic_cast<PathSegSetFillAngleTool*>(chains.getTool(18)), nullptr);
    auto* wave = dynamic_cast<PathSegSetWaveTool*>(chains.getTool(28));
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->getWorkspace(), &workspace);
    EXPECT_EQ(wave->getRightClickMode(), 1);

    // The tatami chain runs entry, exit, angle lines, then the default tool.
    EXPECT_EQ(chains.getTool(10)->getNextToolField(), chains.getTool(11));
    EXPECT_EQ(chains.getTool(11)->getNextToolField(), chains.getTool(12));
    EXPECT_EQ(chains.getTool(12)->getNextToolField(), &def);
    // Tool 13 also leads to the default tool, but tool 12 does not lead to it: it stands outside
    // the chain 10, 11, 12.
    EXPECT_EQ(chains.getTool(13)->getNextToolField(), &def);

    // A second build makes nothing new and changes no slot.
    std::vector<PTool*> before;
    for (int i = 0; i < AdvanceEntryExitTools::kNumTools; ++i) before.push_back(chains.getTool(i));
    // Overwrites the registration of tool 11. A second build that registered again would put its
    // own tool back, which the check after the build would catch.
    app.setTatamiExitTool(&earlier);
    // Answers 9 again although nothing new is made, so a caller cannot use the result to tell a
    // first build from a repeated one.
    EXPECT_EQ(chains.createTools(nullptr, &workspace, 0, 0), 9);
    for (int i = 0; i < AdvanceEntryExitTools::kNumTools; ++i)
        EXPECT_EQ(chains.getTool(i), before[static_cast<size_t>(i)]);
    EXPECT_EQ(app.getTatamiExitTool(), &earlier);
    EXPECT_EQ(app.getComplexFillEntryTool(), &earlier);
    EXPECT_EQ(chains.getTool(10)->getNextToolField(), chains.getTool(11));
    // Done while the chains and the workspace still exist: locals are destroyed in reverse order,
    // so both go before the application whose slots refer to the tools.
    app.clearSlots();
}

}  // namespace
