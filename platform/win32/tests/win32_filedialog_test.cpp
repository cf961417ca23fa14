// The common file dialogs answer their scripts in order: a chosen path, a
// cancel or a failure; a run without a script throws.
#include "win32/filedialog.h"
#include <cstring>
#include <gtest/gtest.h>

using namespace platform::automation;

namespace {

struct Dialog {
    char file[64] = "proposed.tvx";
    OPENFILENAME ofn;
    Dialog() {
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrTitle = "Open image";
        ofn.lpstrInitialDir = "/designs/";
        ofn.lpstrFilter = "Bitmap Files (*.BMP)\0*.bmp\0All Files (*.*)\0*.*\0";
        ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    }
};

TEST(FileDialog, ScriptsAnswerInOrder) {
    expectFileDialog("/designs/rose.bmp", 2);
    expectFileDialogCancel();
    expectFileDialogError(CDERR_INITIALIZATION);
    expectFileDialog("/designs/a-name-far-too-long-for-the-small-buffer-of-this-dialog-here.bmp");

    Dialog d;
    EXPECT_EQ(GetOpenFileName(&d.ofn), TRUE);
    EXPECT_STREQ(d.file, "/designs/rose.bmp");
    EXPECT_EQ(d.ofn.nFilterIndex, 2u);
    EXPECT_EQ(d.ofn.nFileOffset, 9);
    EXPECT_EQ(d.ofn.nFileExtension, 14);
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    struct Case {
        const char* what;
        DWORD error;
    };
    const Case failing[] = {{"cancel", 0}, {"failure", CDERR_INITIALIZATION}, {"too long", FNERR_BUFFERTOOSMALL}};
    for (const Case& c : failing) {
        Dialog f;
        EXPECT_EQ(GetSaveFileName(&f.ofn), FALSE) << c.what;
        EXPECT_EQ(CommDlgExtendedError(), c.error) << c.what;
        EXPECT_STREQ(f.file, "proposed.tvx") << c.what;
    }

    const auto& shown = shownFileDialogs();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(shown[0].open);
    EXPECT_FALSE(shown[1].open);
    EXPECT_EQ(shown[0].title, "Open image");
    EXPECT_EQ(shown[0].initialDir, "/designs/");
    EXPECT_EQ(shown[0].proposedName, "proposed.tvx");
    EXPECT_EQ(shown[0].filters, (std::vector<std::string>{"Bitmap Files (*.BMP)", "*.bmp", "All Files (*.*)", "*.*"}));
    EXPECT_EQ(shown[0].answer, TRUE);
    EXPECT_TRUE(unusedFileDialogScripts().empty());
}

TEST(FileDialog, SeveralFilesOnlyForAMultipleSelection) {
    expectFileDialogFiles("/designs", {"a.tvx", "b.tvx"});
    expectFileDialogFiles("/designs", {"a.tvx", "b.tvx"});
    Dialog single;
    EXPECT_EQ(GetOpenFileName(&single.ofn), FALSE);
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    Dialog multi;
    multi.ofn.Flags |= OFN_ALLOWMULTISELECT;
    ASSERT_EQ(GetOpenFileName(&multi.ofn), TRUE);
    const char* p = multi.file;
    std::vector<std::string> parts;
    while (*p) {
        parts.emplace_back(p);
        p += std::strlen(p) + 1;
    }
    EXPECT_EQ(parts, (std::vector<std::string>{"/designs", "a.tvx", "b.tvx"}));
}

TEST(FileDialog, UnscriptedRunThrowsAndUnusedScriptsAreListed) {
    Dialog d;
    EXPECT_THROW(GetOpenFileName(&d.ofn), UnscriptedModal);
    expectFileDialogCancel();
    EXPECT_EQ(unusedFileDialogScripts(), (std::vector<std::string>{"file dialog: cancel"}));
    EXPECT_EQ(GetOpenFileName(&d.ofn), FALSE);  // used, so the test ends clean
}

}  // namespace
