// The settings painter's copy tool on a real outline window of the started
// program: what the selected segments share reaches the clipboard, and the
// tool never stays active.
#include "app/editcmds/tests/SettingsDesign.h"
#include "progsettings/FormatClipboard.h"
#include "progsettings/PFormatCopyTool.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

std::set<std::string> copiedLabels() {
    std::set<std::string> r;
    for (PSetting* s : formatClipboard()) r.insert(s->getLabel()->getLabel().str());
    return r;
}

TEST(FormatCopyTool, CopiesWhatTheSelectedSegmentsShareAndAnswersZero) {
    edittest::SettingsDesign t(2, PSetting(&gFillStitchAngle, 30.0));
    ASSERT_EQ(activeFormatWindow(), t.window);
    t.setting(1, gStitchLength)->setValue(PSetting(&gStitchLength, 3.0));  // the lengths now differ
    PSetting before(&gFillDensity, 1.0);
    formatClipboard().add(before.copy());  // an earlier copy goes
    {
        PFormatCopyTool tool(t.s.app.getMainFrame());
        EXPECT_EQ(tool.beforeActivation(), 0) << "the tool never stays active";
        const std::set<std::string> copied = copiedLabels();
        EXPECT_EQ(copied.count(gFillStitchAngle.getLabel().str()), 1u);
        EXPECT_EQ(copied.count(gStitchType.getLabel().str()), 1u);
        EXPECT_EQ(copied.count(gStitchLength.getLabel().str()), 0u) << "the segments differ in length";
        EXPECT_EQ(copied.count(gSegmentColor.getLabel().str()), 0u) << "never the segment colour";
        EXPECT_EQ(copied.count(gFillDensity.getLabel().str()), 0u);
        // Nothing selected: the clipboard is left empty.
        t.window->setSelection(nullptr, 1);
        EXPECT_EQ(tool.beforeActivation(), 0);
        EXPECT_EQ(formatClipboard().length(), 0);
    }
}

TEST(FormatCopyTool, WithoutAnOutlineWindowNothingChanges) {
    apptest::StartedMainApp s;
    PSetting kept(&gStitchLength, 2.0);
    formatClipboard().add(kept.copy());
    PFormatCopyTool* tool = new PFormatCopyTool(s.app.getMainFrame());
    EXPECT_EQ(tool->beforeActivation(), 0);
    EXPECT_EQ(formatClipboard().length(), 1) << "no design window: the clipboard stays";
    delete tool;
    EXPECT_EQ(formatClipboard().length(), 0) << "the clipboard goes with the tool";
}

}  // namespace
