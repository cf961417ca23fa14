// The punch tool base: the process-wide record of the active punch tool, its
// activation without a window, and the sequence heads it returns to.
#include "pathtools/PunchTool.h"
#include "testing/app/StartedApp.h"
#include <gtest/gtest.h>

using apptest::StartedApp;

namespace {

class RecordedPunch : public PunchTool {};

TEST(PunchTool, ActivationWithoutAWindowSucceedsAndRecordsTheTool) {
    StartedApp app;
    RecordedPunch tool;
    EXPECT_EQ(hasActivePunchTool(), 0);
    EXPECT_EQ(tool.beforeActivation(), 1);
    EXPECT_EQ(getActivePunchTool(), &tool);
    tool.afterActivation();
    EXPECT_EQ(hasActivePunchTool(), 0);
    // A tool that goes while recorded leaves no dangling record.
    {
        RecordedPunch brief;
        setActivePunchTool(&brief);
    }
    EXPECT_EQ(getActivePunchTool(), nullptr);
}

TEST(PunchTool, ToolTypeAndEffectAreKept) {
    RecordedPunch tool;
    tool.setToolType(23);
    toolType t = 0;
    EXPECT_EQ(tool.getToolType(t), 0);
    EXPECT_EQ(t, 23);
    EXPECT_EQ(tool.hasCurrentEffect(), 1);
    EXPECT_EQ(tool.isModeExempt(), 0) << "punch tools follow the sequence mode";
    EXPECT_EQ(tool.getNextSequenceTool(nullptr), nullptr);
    EXPECT_EQ(tool.getInternalNextSequenceTool(nullptr), nullptr);
}

}  // namespace
