// The program's file dialogs: filters from pairs or a C array, the chosen
// path only on OK, the remembered folder, the machine format, and the open
// dialog's list of design file types.
#include "files/CCustomOpenDialog.h"
#include "files/CCustomSaveDialog.h"
#include "files/FileNameRules.h"
#include "firrow/StitchFile.h"
#include "hestor/PProfile.h"
#include "kestrow/PStringResManager.h"
#include "shell/Strings.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/TempDir.h"
#include "win32/filedialog.h"
#include <gtest/gtest.h>

using namespace platform::automation;

namespace {

// The strings alternate between description and pattern, so even indexes hold descriptions and odd
// ones patterns. The helper doesn't check this, which lets a test pass an incomplete pair on
// purpose.
PList<PString> list(std::initializer_list<const char*> items) {
    PList<PString> l;
    for (const char* s : items) l.add(PString(s));
    return l;
}

class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // Sends every string lookup by id to the program's own table, so that the tests can
        // compare real descriptions such as "All Design Files".
        getStringResManager()->setStringSource(
            [](int id, PString& out) { return shellstrings::getProgramString(id, out); });
    }
};

// Each run is cancelled, because only what the dialog was asked to show matters here; the path
// must come back untouched.
TEST_F(FileDialogs, FiltersFromPairsStopAtTheFirstIncompletePair) {
    struct Case {
        const char* what;
        PList<PString> pairs;
        std::vector<std::string> shown;
        const char* defaultExtension;
    };
    // In the second case the pattern of "B" is empty. The list ends there, so "C" is not shown
    // although its own pair is complete.
    const Case cases[] = {
        {"two pairs",
         list({"Tavik Embroidery Files (*.TVX)", "*.TVX", "Varrowe Stitch files (*.DST)", "*.DST"}),
         {"Tavik Embroidery Files (*.TVX)", "*.TVX", "Varrowe Stitch files (*.DST)", "*.DST"},
         "TVX"},
        {"second pattern empty", list({"A (*.A)", "*.A", "B", "", "C", "*.C"}), {"A (*.A)", "*.A"}, "A"},
        {"no pairs", list({}), {}, ""},
    };
    for (const Case& c : cases) {
        // The answer has to be queued before the dialog runs, since the run takes it instead of
        // waiting for a person.
        expectFileDialogCancel();
        CCustomFileDialog d(TRUE);
        PString path("kept");
        EXPECT_EQ(d.chooseFileToOpen(path, "Title", c.pairs), IDCANCEL) << c.what;
        EXPECT_EQ(path, PString("kept")) << c.what;
        // The dialog keeps the list as it was given and cuts only what it shows: the second case
        // keeps six strings and shows two.
        EXPECT_EQ(d.getFilterList().length(), c.pairs.length()) << c.what;
        const ShownFileDialog& s = shownFileDialogs().back();
        EXPECT_EQ(s.filters, c.shown) << c.what;
        // The default extension is the first pattern without its "*.", so "*.TVX" gives "TVX";
        // without pairs it is empty.
        EXPECT_EQ(s.defaultExtension, c.defaultExtension) << c.what;
        EXPECT_EQ(s.title, "Title");
        EXPECT_TRUE(s.flags & OFN_EXPLORER);
        EXPECT_TRUE(s.flags & OFN_NOCHANGEDIR);
        EXPECT_FALSE(s.flags & OFN_ALLOWMULTISELECT);
    }
}

TEST_F(FileDialogs, FiltersFromACArrayKeepEveryStringAndTheEndingEmptyOne) {
    // The last, empty string ends the array. It counts in the kept list, which therefore has five
    // strings, but the shown filters are the four before it.
    const char* strings[] = {"Bitmap Files (*.BMP)", "*.bmp", "All Files (*.*)", "*.*", ""};
    expectFileDialog("/pictures/rose.bmp");
    CCustomFileDialog d(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    PString path("old.bmp");
    EXPECT_EQ(d.chooseFileToOpenFromPairs(path, "Open image", strings), IDOK);
    EXPECT_EQ(path, PString("/pictures/rose.bmp"));
    EXPECT_EQ(d.getFilterList().length(), 5);
    EXPECT_EQ(shownFileDialogs().back().filters,
              (std::vector<std::string>{"Bitmap Files (*.BMP)", "*.bmp", "All Files (*.*)", "*.*"}));
    // The extension keeps the case of its pattern: "*.bmp" gives "bmp", whatever the description's
    // capitals.
    EXPECT_EQ(shownFileDialogs().back().defaultExtension, "bmp");
    // The folder of the chosen file is where the same dialog opens next.
    EXPECT_EQ(d.getInitialDir(), "/pictures/");
    // A cancelled second run is enough, as only the folder it opens in is looked at.
    expectFileDialogCancel();
    d.chooseFileToOpenFromPairs(path, "Open image", strings);
    EXPECT_EQ(shownFileDialogs().back().initialDir, "/pictures/");
}

TEST_F(FileDialogs, AFailedRunChangesNothing) {
    // A dialog that fails to start answers 0, which callers can tell from IDCANCEL. Path and
    // folder are both filled beforehand so that a change to either would show.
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
    // Name and options start out filled, so the first read proves that both are overwritten when
    // no format is stored, not merely left alone.
    PString name("x");
    StitchOptions out = dst;
    d.getMachineFormat(name, out);
    EXPECT_EQ(name, PString());
    EXPECT_EQ(out, StitchOptions());
    d.setMachineFormat("DST", dst);
    d.getMachineFormat(name, out);
    EXPECT_EQ(name, PString("DST"));
    EXPECT_EQ(out, dst);
    // An empty name means no format: the options passed with it are dropped, and the next read
    // gives the defaults instead of dst.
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
    // Leaving out the own types takes five pairs away, 33 to 28, and the condensed type goes with
    // them. Leaving out only the condensed type takes one, 33 to 32. A new file type changes these
    // numbers.
    const Case cases[] = {{0, 0, 33, true, true}, {1, 0, 28, false, false}, {0, 1, 32, true, false}};
    for (const Case& c : cases) {
        PList<PString> l;
        // An entry from an earlier use must not survive. The exact length below would catch it, as
        // 33 pairs leave room for 66 strings and no more.
        l.add("stale");
        EXPECT_EQ(d.buildFilterList(l, c.noOwnTypes, c.noCondensed), 0);
        ASSERT_EQ(l.length(), 2 * c.pairs);
        bool own = false, condensed = false;
        std::string all;
        // The bound stops before the last pair, which is the collective entry and not a type of
        // its own: with 66 strings the last index visited is 62, and the collective pair sits at
        // 64 and 65.
        for (int i = 0; i + 2 < l.length(); i += 2) {
            EXPECT_FALSE(l[i].isEmpty()) << "description of " << l[i + 1].str();
            own |= l[i + 1] == PString("*.TVX");
            condensed |= l[i + 1] == PString("*.CND");
            // The collective pattern has the separator after every pattern, the last one included,
            // so it is appended here without a special case for the end.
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
    // Index 33 is the pattern of the seventeenth pair, whose description is at 32. Inserting a
    // type before it moves this index by two.
    EXPECT_EQ(l[33], PString("*.U??"));
}

TEST_F(FileDialogs, AMultipleSelectionGivesFullPathsAndTheFolderToRemember) {
    CCustomFileDialog d(TRUE);
    // Switches multiple selection on; a dialog without this call shows no OFN_ALLOWMULTISELECT, as
    // the first test checks.
    d.setOpenFlags(1);
    expectFileDialogFiles("/designs", {"a.tvx", "b.tvx"});
    // Runs the dialog directly, because the chooseFile calls hand back a single path. The names
    // are fetched afterwards with getChosenFiles.
    ASSERT_EQ(d.DoModal(), IDOK);
    PList<PString> paths;
    d.getChosenFiles(paths);
    ASSERT_EQ(paths.length(), 2);
    EXPECT_EQ(paths[0], PString("/designs/a.tvx"));
    EXPECT_EQ(paths[1], PString("/designs/b.tvx"));
    // The folder is remembered with its closing separator, although the selection named it without
    // one.
    EXPECT_EQ(d.getInitialDir(), "/designs/");
}

TEST_F(FileDialogs, OpenDialogKeepsItsFolderAfterATemporaryDatabaseFolder) {
    CCustomOpenDialog d;
    d.setInitialDir("C:\\Designs\\");
    // The picked file lies in the temporary database folder. The caller still gets its full path,
    // but the folder is not remembered as an ordinary one would be, so the next run opens in the
    // person's own folder.
    expectFileDialog("C:\\Cartulon\\dbTemp\\rose.tvx");
    PString path;
    ASSERT_EQ(d.chooseFileToOpen(path, "Open", list({"A", "*.tvx"})), IDOK);
    EXPECT_EQ(path, PString("C:\\Cartulon\\dbTemp\\rose.tvx"));
    EXPECT_EQ(d.getInitialDir(), "C:\\Designs\\");
}

}  // namespace

TEST_F(FileDialogs, ASavedNameTakesTheSelectedTypesExtensionUnlessItsOwnIsOffered) {
    const PList<PString> filters = list({"Stitch (*.DST)", "*.DST", "Expanded (*.EXP)", "*.EXP", "Transport (*.Z?\?)",
                                         "*.Z?\?", "All Files (*.*)", "*.*"});
    struct Case {
        const char* name;
        const char* extension;
        const char* saved;
        int answer;
    };
    const Case cases[] = {
        {"logo", ".DST", "logo.DST", 0},
        {"logo.dst", ".DST", "logo.dst", 0},
        {"logo.exp", ".DST", "logo.exp", 0},
        {"logo.old", ".DST", "logo.old.DST", 0},
        {"C:\\x\\logo", ".DST", "C:\\x\\logo.DST", 0},
        {"/home/a.b/logo", ".DST", "/home/a.b/logo.DST", 0},
        {"logo", ".Z??", "logo.Z00", 0},
        {"logo.Z05", ".Z??", "logo.Z05", 0},
        {"logo.z12", ".Z??", "logo.z12", 0},
        {"logo.dst", ".Z??", "logo.Z00", 0},
        {"logo.z1x", ".Z??", "logo.Z00", 0},
        {"logo.old", ".*", "logo.old", -2},
    };
    for (const Case& c : cases) {
        PString name(c.name);
        EXPECT_EQ(applyFilterExtension(name, c.extension, filters), c.answer) << c.name << " under " << c.extension;
        EXPECT_EQ(name.str(), c.saved) << c.name << " under " << c.extension;
    }
    // A name that could not take the extension within a path's length is
    // given back as it is.
    for (const std::string& tooLong : {std::string(259, 'a'), std::string(260, 'a'), std::string(255, 'a') + ".old"}) {
        // A path has room for 260 characters with its closing zero, so 259 is the longest name.
        // Adding ".DST" to 259 letters would need 263, and 255 letters with ".old" are 259
        // already.
        PString name(tooLong);
        EXPECT_EQ(applyFilterExtension(name, ".DST", filters), -1) << tooLong.size();
        EXPECT_EQ(name.str(), tooLong);
    }
}

TEST_F(FileDialogs, SaveRunsPreselectTheNamesTypeOverTheDefaultAndGiveTheChosenNameItsExtension) {
    struct Case {
        const char* what;
        PList<PString> filters;
        const char* defaultExtension;
        const char* proposed;
        DWORD preselected;
        const char* saved;
    };
    // The preselected number counts pairs from 1. In the first case logo.exp matches the second
    // pair, which beats the default .DST. In the second no pair offers EXP, so the default
    // decides.
    const Case cases[] = {
        {"the name's type wins", list({"D (*.DST)", "*.DST", "E (*.EXP)", "*.EXP"}), ".DST", "C:\\x\\logo.exp", 2,
         "/designs/logo.EXP"},
        {"the default without the name's type", list({"D (*.DST)", "*.DST"}), ".DST", "C:\\x\\logo.exp", 1,
         "/designs/logo.DST"},
        {"the default's type", list({"T (*.TVX)", "*.TVX", "D (*.DST)", "*.DST"}), ".DST", "logo", 2,
         "/designs/logo.DST"},
    };
    for (const Case& c : cases) {
        CCustomFileDialog d(FALSE);
        d.setDefaultExtension(c.defaultExtension);
        // The chosen name has no extension, so the one in the saved name can only come from the
        // type that was preselected.
        expectFileDialog("/designs/logo");
        PString name(c.proposed);
        ASSERT_EQ(d.chooseFileToSave(name, "Save", c.filters), IDOK) << c.what;
        EXPECT_EQ(shownFileDialogs().back().filterIndex, c.preselected) << c.what;
        EXPECT_EQ(name, PString(c.saved)) << c.what;
    }
    // A default extension that is no extension is ignored; an empty one
    // clears it.
    CCustomFileDialog d(FALSE);
    d.setDefaultExtension(".DST");
    // Without its leading dot this is not taken, and the .DST set before stays.
    d.setDefaultExtension("DST");
    EXPECT_EQ(d.getDefaultExtension(), PString(".DST"));
    d.setDefaultExtension("");
    EXPECT_EQ(d.getDefaultExtension(), PString());
}

TEST_F(FileDialogs, TheSaveDialogProposesTheNameWithoutItsExtensionAndSavesWithTheChosenTypes) {
    CCustomSaveDialog d;
    PList<PString> filters;
    d.buildFilterList(filters, 0, 0);
    // Answers with the fourth type selected, whose pattern is at index 2 * 4 - 1 = 7.
    expectFileDialog("/designs/logo.old", 4);
    PString name("/designs/logo.tvx");
    ASSERT_EQ(d.chooseFileToSave(name, "Save As", filters), IDOK);
    EXPECT_EQ(shownFileDialogs().back().proposedName, "/designs/logo");
    // Dropping the star from the pattern leaves the extension. With "*.TVO" in fourth place the
    // saved name is /designs/logo.old.TVO: ".old" is not offered and stays in the name.
    EXPECT_EQ(name, PString("/designs/logo.old" + filters[7].subString(1).str()));
}

TEST_F(FileDialogs, QuotedNamesOfAMultipleSelectionComeOneByOne) {
    std::vector<std::string> names;
    // Works like strtok: the first call passes the text, later ones pass null to go on from the
    // last name, and null ends the walk. The position is kept between calls, so two walks can't be
    // mixed.
    for (char* n = nextQuotedName("\"a.dst\" \"b.dst\""); n; n = nextQuotedName(nullptr)) {
        names.emplace_back(n);
        // Every name comes in an array of its own, which the caller must free.
        delete[] n;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a.dst", "b.dst"}));
    EXPECT_EQ(nextQuotedName("no quotes"), nullptr);
    EXPECT_EQ(nextQuotedName(nullptr), nullptr);
}

namespace {

TEST_F(FileDialogs, TheSaveDialogOffersItsTypesInOrderWhereAWriterExists) {
    CCustomSaveDialog d;
    struct Case {
        int noOutlineFormats, noCondensed;
        std::vector<std::string> patterns;
    };
    // The first two cases give the same list, because condensed files also need the profile's
    // permission and none is set here. The order matters too: callers refer to a type by its
    // position.
    const Case cases[] = {
        {0, 0, {"*.LAS", "*.VUV", "*.TVX", "*.TVO", "*.TVS", "*.DST", "*.JEF", "*.EXP", "*.PAT", "*.T15", "*.DXF"}},
        {0, 1, {"*.LAS", "*.VUV", "*.TVX", "*.TVO", "*.TVS", "*.DST", "*.JEF", "*.EXP", "*.PAT", "*.T15", "*.DXF"}},
        // A stitch-only window: no laser, unified, outline, condensed or drawing types.
        {1, 0, {"*.TVS", "*.DST", "*.JEF", "*.EXP", "*.PAT", "*.T15"}},
    };
    for (const Case& c : cases) {
        PList<PString> l;
        l.add("stale");
        EXPECT_EQ(d.buildFilterList(l, c.noOutlineFormats, c.noCondensed), 0);
        std::vector<std::string> patterns;
        for (int i = 1; i < l.length(); i += 2) patterns.push_back(l[i].str());
        EXPECT_EQ(patterns, c.patterns) << c.noOutlineFormats << c.noCondensed;
    }
    PList<PString> l;
    d.buildFilterList(l, 0, 0);
    // A description's index is twice its place counted from zero, so 6 is the fourth type and 12
    // the seventh.
    EXPECT_EQ(l[0], PString("Tavik Laser Cut Files (*.LAS)"));
    EXPECT_EQ(l[6], PString("Tavik Outline Files v9.1 (*.TVO)"));
    EXPECT_EQ(l[8], PString("Stitch Files (*.TVS)"));
    EXPECT_EQ(l[12], PString("Janome/New Home 10000 (*.JEF)"));
}

TEST_F(FileDialogs, TheSaveDialogOffersCondensedFilesOnlyWhereTheProfileAllows) {
    FakeToolApp app;
    TempDir dir;
    PProfile config{PString(dir.file("config.ini").c_str())};
    // The app holds a pointer to this local profile. The profile is destroyed before the app, so
    // the pointer is taken back at the end of the test.
    app.setConfigProfile(&config);
    CCustomSaveDialog d;
    const struct {
        const char* allowSaveAs;
        int noCondensed;
        bool offered;
    } cases[] = {{"1", 0, true}, {"1", 1, false}, {"0", 0, false}, {"2", 0, false}};
    // Only the value "1" allows the type; "2" counts as a refusal. The caller's noCondensed
    // overrides the permission.
    for (const auto& c : cases) {
        // The dialog was made before any value was written, so this also shows that the setting is
        // read each time the list is built.
        config.setString("User Context::Melco Condensed", "allowSaveAs", c.allowSaveAs);
        PList<PString> l;
        d.buildFilterList(l, 0, c.noCondensed);
        std::vector<std::string> patterns;
        for (int i = 1; i < l.length(); i += 2) patterns.push_back(l[i].str());
        // When offered, the type stands fifth, between *.TVO and *.TVS, which puts its description
        // at index 8. The size check comes first so that a short list is not read past its end.
        const bool offered = patterns.size() > 4 && patterns[4] == "*.CND";
        EXPECT_EQ(offered, c.offered) << c.allowSaveAs << " " << c.noCondensed;
        if (offered) {
            EXPECT_EQ(l[8], PString("Melco Condensed Files (*.CND)"));
        }
    }
    app.setConfigProfile(nullptr);
}

TEST_F(FileDialogs, EveryOfferedSaveTypeNamesItsFileFormat) {
    CCustomSaveDialog d;
    PList<PString> filters;
    d.buildFilterList(filters, 0, 0);
    // n counts types from 1, as the dialog's filter index does; the pattern of type n is at 2n -
    // 1.
    for (int n = 1; 2 * n <= filters.length(); ++n) {
        const std::string pattern = filters[2 * n - 1].str();
        SCOPED_TRACE(pattern);
        expectFileDialog("/designs/logo", n);
        PString name("/designs/logo.tvx");
        ASSERT_EQ(d.chooseFileToSave(name, "Save As", filters), IDOK);
        int format = -1;
        // A drawing has no stitch or design format: its writer goes by
        // the name's extension.
        if (pattern == "*.DXF") {
            // The answer reports a failure, yet the format is written: it was -1 before the call
            // and must now be PDFF_None.
            EXPECT_NE(d.getSelectedFileFormat(format), 0);
            EXPECT_EQ(format, PDFF_None);
            continue;
        }
        EXPECT_EQ(d.getSelectedFileFormat(format), 0);
        EXPECT_NE(format, PDFF_None);
        // The pattern without its star, such as ".DST", must lead to the same format as the
        // dialog's own answer, so list and conversion can't drift apart unnoticed.
        EXPECT_EQ(format, PFileFormat::convertExtToFileFormat(PString(pattern.substr(1))));
        EXPECT_EQ(d.getChosenFilterFormat(), format);
    }
}

}  // namespace
