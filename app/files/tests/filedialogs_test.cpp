// The program's file dialogs: filters from pairs or a C array, the chosen
// path only on OK, the remembered folder, the machine format, and the open
// dialog's list of design file types.
#include "files/CCustomOpenDialog.h"
#include "kestrow/PStringResManager.h"
#include "shell/Strings.h"
#include "win32/filedialog.h"
#include <gtest/gtest.h>

using namespace platform::automation;

namespace {

PList<PString> list(std::initializer_list<const char*> items) {
    PList<PString> l;
    for (const char* s : items) l.add(PString(s));
    return l;
}

class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        getStringResManager()->setStringSource(
            [](int id, PString& out) { return shellstrings::getProgramString(id, out); });
    }
};

TEST_F(FileDialogs, FiltersFromPairsStopAtTheFirstIncompletePair) {
    struct Case {
        const char* what;
        PList<PString> pairs;
        std::vector<std::string> shown;
        const char* defaultExtension;
    };
    const Case cases[] = {
        {"two pairs",
         list({"Tavik Embroidery Files (*.TVX)", "*.TVX", "Varrowe Stitch files (*.DST)", "*.DST"}),
         {"Tavik Embroidery Files (*.TVX)", "*.TVX", "Varrowe Stitch files (*.DST)", "*.DST"},
         "TVX"},
        {"second pattern empty", list({"A (*.A)", "*.A", "B", "", "C", "*.C"}), {"A (*.A)", "*.A"}, "A"},
        {"no pairs", list({}), {}, ""},
    };
    for (const Case& c : cases) {
        expectFileDialogCancel();
        CCustomFileDialog d(TRUE);
        PString path("kept");
        EXPECT_EQ(d.chooseFileToOpen(path, "Title", c.pairs), IDCANCEL) << c.what;
        EXPECT_EQ(path, PString("kept")) << c.what;
        EXPECT_EQ(d.getFilterList().length(), c.pairs.length()) << c.what;
        const ShownFileDialog& s = shownFileDialogs().back();
        EXPECT_EQ(s.filters, c.shown) << c.what;
        EXPECT_EQ(s.defaultExtension, c.defaultExtension) << c.what;
        EXPECT_EQ(s.title, "Title");
        EXPECT_TRUE(s.flags & OFN_EXPLORER);
        EXPECT_TRUE(s.flags & OFN_NOCHANGEDIR);
        EXPECT_FALSE(s.flags & OFN_ALLOWMULTISELECT);
    }
}

TEST_F(FileDialogs, FiltersFromACArrayKeepEveryStringAndTheEndingEmptyOne) {
    const char* strings[] = {"Bitmap Files (*.BMP)", "*.bmp", "All Files (*.*)", "*.*", ""};
    expectFileDialog("/pictures/rose.bmp");
    CCustomFileDialog d(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    PString path("old.bmp");
    EXPECT_EQ(d.chooseFileToOpenFromPairs(path, "Open image", strings), IDOK);
    EXPECT_EQ(path, PString("/pictures/rose.bmp"));
    EXPECT_EQ(d.getFilterList().length(), 5);
    EXPECT_EQ(shownFileDialogs().back().filters,
              (std::vector<std::string>{"Bitmap Files (*.BMP)", "*.bmp", "All Files (*.*)", "*.*"}));
    EXPECT_EQ(shownFileDialogs().back().defaultExtension, "bmp");
    // The folder of the chosen file is where the same dialog opens next.
    EXPECT_EQ(d.getInitialDir(), "/pictures/");
    expectFileDialogCancel();
    d.chooseFileToOpenFromPairs(path, "Open image", strings);
    EXPECT_EQ(shownFileDialogs().back().initialDir, "/pictures/");
}

TEST_F(FileDialogs, AFailedRunChangesNothing) {
    expectFileDialogError(CDERR_INITIALIZATION);
    CCustomFileDialog d(TRUE);
    d.setInitialDir("/designs/");
    PString path("given");
    EXPECT_EQ(d.chooseFileToOpen(path, "T", list({"A", "*.a"})), 0);
    EXPECT_EQ(path, PString("given"));
    EXPECT_EQ(d.getInitialDir(), "/designs/");
}

TEST_F(FileDialogs, MachineFormatComesBackOrIsResetWhenNoneIsStored) {
    CCustomFileDialog d(TRUE);
    StitchOptions dst;
    dst.setJumpsPerTrim(4);
    PString name("x");
    StitchOptions out = dst;
    d.getMachineFormat(name, out);
    EXPECT_EQ(name, PString());
    EXPECT_EQ(out, StitchOptions());
    d.setMachineFormat("DST", dst);
    d.getMachineFormat(name, out);
    EXPECT_EQ(name, PString("DST"));
    EXPECT_EQ(out, dst);
    d.setMachineFormat("", dst);
    d.getMachineFormat(name, out);
    EXPECT_EQ(name, PString());
    EXPECT_EQ(out, StitchOptions());
}

TEST_F(FileDialogs, OpenDialogListsTheDesignFileTypes) {
    CCustomOpenDialog d(0, nullptr, 0);
    struct Case {
        int noOwnTypes, noCondensed;
        int pairs;
        bool own, condensed;
    };
    const Case cases[] = {{0, 0, 33, true, true}, {1, 0, 28, false, false}, {0, 1, 32, true, false}};
    for (const Case& c : cases) {
        PList<PString> l;
        l.add("stale");
        EXPECT_EQ(d.buildFilterList(l, c.noOwnTypes, c.noCondensed), 0);
        ASSERT_EQ(l.length(), 2 * c.pairs);
        bool own = false, condensed = false;
        std::string all;
        for (int i = 0; i + 2 < l.length(); i += 2) {
            EXPECT_FALSE(l[i].isEmpty()) << "description of " << l[i + 1].str();
            own |= l[i + 1] == PString("*.TVX");
            condensed |= l[i + 1] == PString("*.CND");
            all += l[i + 1].str() + "; ";
        }
        EXPECT_EQ(own, c.own);
        EXPECT_EQ(condensed, c.condensed);
        EXPECT_EQ(l[l.length() - 2], PString("All Design Files"));
        EXPECT_EQ(l[l.length() - 1].str(), all);
    }
    PList<PString> l;
    d.buildFilterList(l, 0, 0);
    EXPECT_EQ(l[0], PString("Quillon Unified Files (*.VUV)"));
    EXPECT_EQ(l[33], PString("*.U??"));
}

TEST_F(FileDialogs, AMultipleSelectionGivesFullPathsAndTheFolderToRemember) {
    CCustomFileDialog d(TRUE);
    d.setOpenFlags(1);
    expectFileDialogFiles("/designs", {"a.tvx", "b.tvx"});
    ASSERT_EQ(d.DoModal(), IDOK);
    PList<PString> paths;
    d.getChosenFiles(paths);
    ASSERT_EQ(paths.length(), 2);
    EXPECT_EQ(paths[0], PString("/designs/a.tvx"));
    EXPECT_EQ(paths[1], PString("/designs/b.tvx"));
    EXPECT_EQ(d.getInitialDir(), "/designs/");
}

TEST_F(FileDialogs, OpenDialogKeepsItsFolderAfterATemporaryDatabaseFolder) {
    CCustomOpenDialog d;
    d.setInitialDir("C:\\Designs\\");
    expectFileDialog("C:\\Cartulon\\dbTemp\\rose.tvx");
    PString path;
    ASSERT_EQ(d.chooseFileToOpen(path, "Open", list({"A", "*.tvx"})), IDOK);
    EXPECT_EQ(path, PString("C:\\Cartulon\\dbTemp\\rose.tvx"));
    EXPECT_EQ(d.getInitialDir(), "C:\\Designs\\");
}

}  // namespace
