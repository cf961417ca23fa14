// Start-up: the language resources chosen by the user's language, their
// version test, and the manager that exists only after a successful start.
#include "BroskelFixture.h"
#include "broskel/ComponentManager.h"
#include "broskel/Resources.h"
#include "win32/automation.h"

namespace {

using platform::automation::expectMessageBox;
using platform::automation::shownMessageBoxes;

// Each pass starts and terminates the component, so no case reads strings left over from the one
// before. Only setting 1 picks the German file; the other six give " <default>" although that file
// is present.
TEST_F(BroskelTest, TheLanguageTableChoosesTheResourcesWithoutAWarning) {
    writeLanguage("Broskin.DEU", "1.1.3.1", " <Standard>");
    struct Case {
        int setting;
        const char* suffix;  // string 14183 of the library in use
    } cases[] = {{1, " <Standard>"}, {8, " <default>"},  {10, " <default>"}, {11, " <default>"},
                 {-1, " <default>"}, {42, " <default>"}, {0, " <default>"}};
    for (const Case& c : cases) {
        setLanguage(c.setting);
        EXPECT_EQ(InitBroskel(), 1) << c.setting;
        EXPECT_EQ(broskelString(IDS_DEFAULT_SUFFIX), PString(c.suffix)) << c.setting;
        TermBroskel();
    }
    // Checked after all seven starts: a setting that leads to the default strings is not an error
    // and raises no box.
    EXPECT_TRUE(shownMessageBoxes().empty());
}

TEST_F(BroskelTest, AMissingOrOldLanguageFallsBackToEnglishAfterAWarning) {
    struct Case {
        const char* version;  // null: no German file
    } cases[] = {{nullptr}, {"1.1.2.1"}, {"1.0.9.1"}, {"no version"}, {"2.1.3.1"}};
    setLanguage(1);
    for (const Case& c : cases) {
        // Removing the file first makes the null case a truly missing file instead of the one left
        // by an earlier pass.
        std::filesystem::remove(file("Broskin.DEU"));
        if (c.version) writeLanguage("Broskin.DEU", c.version);
        expectMessageBox(
            "Unable to locate Broskin.DEU version 1,1,1,3.\nSome functionality will be available in "
            "english only.",
            IDOK);
        // A missing language costs a warning but not the start, hence 1 and the English suffix.
        EXPECT_EQ(InitBroskel(), 1);
        EXPECT_EQ(broskelString(IDS_DEFAULT_SUFFIX), PString(" <default>"));
        EXPECT_EQ(shownMessageBoxes().back().caption, "Error Loading Dll");
        EXPECT_EQ(shownMessageBoxes().back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
        TermBroskel();
    }
}

TEST_F(BroskelTest, WithoutUsableEnglishResourcesStartUpFailsAfterOneErrorBox) {
    setLanguage(1);
    std::filesystem::remove(file("Broskin.DLL"));
    // Error 2 is the Windows code for a file that was not found.
    expectMessageBox("Unable to locate Broskin.DEU.\nError Code:  2\nBroskel.DLL will now exit.", IDOK);
    EXPECT_EQ(InitBroskel(), 0);
    EXPECT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    // No manager: every query answers 6 and clears nothing it should not.
    IIOComponentManager none(lockComponentManager());
    CString name = "kept";
    StitchOptions o;
    EXPECT_EQ(none.QueryDefaultMachineFormat(name, &o), 6);
    // Starts at 0 and comes back as 1, so a save without a manager still reports through its error
    // argument.
    int error = 0;
    EXPECT_EQ(none.SaveMachineFormat("A", o, error), 6);
    EXPECT_EQ(error, 1);
    // Pairs with the lock call above, which is made even though no manager exists.
    unlockComponentManager();

    // The English file is back but its third number is 2 instead of 3, so this failure comes from
    // the version test and not from a missing file.
    writeLanguage("Broskin.DLL", "1.1.2.7");
    expectMessageBox("Unable to locate Broskin.DEU version 1,1,1,3.\nError Code:  ", IDOK);
    EXPECT_EQ(InitBroskel(), 0);
    // After a failed start a string lookup gives an empty string.
    EXPECT_EQ(broskelString(IDS_DEFAULT_SUFFIX), PString());
}

TEST_F(BroskelTest, TheVersionExportKeepsItsContract) {
    auto lib = broskin::load(PString(file("Broskin.DLL")));
    ASSERT_TRUE(lib);
    // The structure has five 4-byte fields, so a stated size of 16 is too small. The nines show
    // that a refused call leaves the fields alone.
    DLLVERSIONINFO info{16, 9, 9, 9, 9};
    EXPECT_EQ(broskin::DllGetVersion(lib.get(), &info), kE_INVALIDARG);
    EXPECT_EQ(info.dwMajorVersion, 9u);
    EXPECT_EQ(broskin::DllGetVersion(lib.get(), nullptr), kE_INVALIDARG);
    DLLVERSIONINFO full{20, 0, 0, 0, 0};
    EXPECT_EQ(broskin::DllGetVersion(lib.get(), &full), 0);
    EXPECT_EQ(full.cbSize, 20u);
    EXPECT_EQ(full.dwMajorVersion, 1u);
    EXPECT_EQ(full.dwMinorVersion, 1u);
    EXPECT_EQ(full.dwBuildNumber, 3u);
    EXPECT_EQ(full.dwPlatformID, 1u);
    EXPECT_FALSE(broskin::load(PString(file("Config.ini"))));  // not a resource file
}

}  // namespace
