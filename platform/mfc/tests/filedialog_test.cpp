// The framework's file dialog over the common dialog: its answers and the
// filter text with '|' separators.
#include "mfc/CFileDialog.h"
#include <gtest/gtest.h>

using namespace platform::automation;

TEST(CFileDialog, AnswersOkCancelOrFailureAndGivesThePath) {
    expectFileDialog("/designs/rose.tvx");
    expectFileDialogCancel();
    expectFileDialogError(CDERR_INITIALIZATION);
    CFileDialog open(TRUE, "tvx", "untitled", OFN_HIDEREADONLY, "Designs (*.TVX)|*.TVX|All|*.*||");
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), "/designs/rose.tvx");
    CFileDialog save(FALSE);
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    EXPECT_EQ(save.DoModal(), 0);
    const auto& shown = shownFileDialogs();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].filters, (std::vector<std::string>{"Designs (*.TVX)", "*.TVX", "All", "*.*"}));
    EXPECT_EQ(shown[0].proposedName, "untitled");
    EXPECT_EQ(shown[0].defaultExtension, "tvx");
    EXPECT_TRUE(shown[0].open);
    EXPECT_FALSE(shown[1].open);
    EXPECT_EQ(shown[1].flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
}
