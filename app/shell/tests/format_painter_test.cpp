// The settings painter in the started program: copy the settings of one
// segment, paste them onto another as one undoable step.
#include "app/editcmds/tests/SettingsDesign.h"
#include "progsettings/FormatClipboard.h"
#include "progsettings/PFormatCopyTool.h"
#include "progsettings/PFormatPasteTool.h"
#include <gtest/gtest.h>
#include <variant>

namespace {

double lengthOf(edittest::SettingsDesign& t, int i) {
    return std::get<double>(t.setting(i, gStitchLength)->getValue());
}

void selectOnly(edittest::SettingsDesign& t, int i) {
    PList<GenericSegment*> one;
    one.add(t.design().segment(i));
    t.window->setSelection(new PSelection(one), 1);
}

TEST(FormatPainter, APasteGivesTheCopiedLengthAsOneStepAndAPasteChangingNothingLogsNothing) {
    edittest::SettingsDesign t(2, PSetting(&gFillStitchAngle, 30.0));
    t.setting(0, gStitchLength)->setValue(PSetting(&gStitchLength, 3.5));
    PFormatCopyTool copy(t.s.app.getMainFrame());
    PFormatPasteTool paste(t.s.app.getMainFrame());
    selectOnly(t, 0);
    ASSERT_EQ(copy.beforeActivation(), 0);
    selectOnly(t, 1);
    const int logged = t.commandLog().length();
    ASSERT_EQ(paste.beforeActivation(), 0);
    EXPECT_EQ(t.commandLog().length(), logged + 1) << "one step";
    EXPECT_EQ(lengthOf(t, 1), 3.5);
    // Pasting again changes nothing and logs nothing.
    EXPECT_EQ(paste.beforeActivation(), 0);
    EXPECT_EQ(t.commandLog().length(), logged + 1);
    // Undo gives the old length back.
    t.commandLog().undo();
    EXPECT_EQ(lengthOf(t, 1), 2.0);
    // The clipboard keeps its contents: the same format pastes again.
    EXPECT_EQ(paste.beforeActivation(), 0);
    EXPECT_EQ(lengthOf(t, 1), 3.5);
}

TEST(FormatPainter, WithoutAnOutlineWindowAPasteChangesNothing) {
    apptest::StartedMainApp s;
    PSetting length(&gStitchLength, 9.0);
    formatClipboard().add(length.copy());
    PFormatPasteTool paste(s.app.getMainFrame());
    EXPECT_EQ(paste.beforeActivation(), 0);
    EXPECT_EQ(formatClipboard().length(), 1);
    clearFormatClipboard();
}

}  // namespace
