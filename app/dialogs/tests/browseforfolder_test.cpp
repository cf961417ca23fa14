// The folder browser as the automatic hoop and the settings pages use it:
// its title, flags and start folder reach the platform's dialog, a chosen
// folder comes back and Cancel keeps the last one; and the status text's
// shortening of long paths.
#include "dialogs/CBrowseForFolder.h"
#include "testing/app/StartedApp.h"
#include "win32/filedialog.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using apptest::StartedApp;
namespace automation = platform::automation;

namespace {

TEST(FolderBrowser, HandsItsParametersToTheDialogAndKeepsTheLastChoiceOnCancel) {
    StartedApp app;
    CBrowseForFolder browser(nullptr, nullptr, 3412);
    EXPECT_STREQ(browser.getTitle().GetString(), "Select a folder to choose a hoop from:");
    browser.setFlags(5);
    browser.setStartFolder(CString("/data/hoops"));
    automation::expectFolderDialog("/data/hoops/large");
    ASSERT_TRUE(browser.browse());
    const automation::ShownFileDialog& shown = automation::shownFileDialogs().back();
    EXPECT_EQ(shown.title, "Select a folder to choose a hoop from:");
    EXPECT_EQ(shown.initialDir, "/data/hoops");
    EXPECT_EQ(shown.flags, 5u);
    EXPECT_STREQ(browser.getChosenPath().GetString(), "/data/hoops/large");
    EXPECT_STREQ(browser.getDisplayName().GetString(), "/data/hoops/large");

    automation::expectFileDialogCancel();
    EXPECT_FALSE(browser.browse());
    EXPECT_STREQ(browser.getChosenPath().GetString(), "/data/hoops/large");

    // A confirmed item with no file-system path chose nothing: the earlier
    // folder must not pass for the choice.
    automation::expectFolderDialog("");
    EXPECT_FALSE(browser.browse());
    EXPECT_TRUE(browser.getChosenPath().IsEmpty());

    // No string for the id, or none asked for: no title.
    EXPECT_TRUE(CBrowseForFolder(nullptr, nullptr, 0).getTitle().IsEmpty());
}

// A browser that tries to change its parameters while its dialog is open.
class ChangingBrowser : public CBrowseForFolder {
public:
    using CBrowseForFolder::CBrowseForFolder;

protected:
    void onSelChanged(const CString& path) override {
        setFlags(1);
        setTitle(CString("changed"));
        setRoot(nullptr);
        CBrowseForFolder::onSelChanged(path);
    }
};

TEST(FolderBrowser, TheOpenDialogSelectsTheStartFolderAndShowsEachSelectionShortened) {
    StartedApp app;
    ChangingBrowser browser(nullptr, nullptr, CString("Hoops"));
    browser.setFlags(5);
    browser.setStartFolder(CString("/data/hoops"));
    const std::string deep = "/data/hoops/customer/2026/winter/jackets/left-chest/very-long-folder";
    automation::expectFolderDialog(deep);
    ASSERT_TRUE(browser.browse());
    const automation::ShownFileDialog& shown = automation::shownFileDialogs().back();
    EXPECT_EQ(shown.selections, std::vector<std::string>{"/data/hoops"});
    ASSERT_EQ(shown.statusTexts.size(), 2u);
    EXPECT_EQ(shown.statusTexts[0], "/data/hoops");
    EXPECT_EQ(shown.statusTexts[1],
              CBrowseForFolder::shortenPath(CString(deep.c_str()), CBrowseForFolder::kMaxStatusLength).GetString());
    EXPECT_LE(shown.statusTexts[1].size(), 50u);
    // What the open dialog's owner tried to change did not take.
    EXPECT_EQ(browser.getFlags(), 5u);
    EXPECT_STREQ(browser.getTitle().GetString(), "Hoops");
    // Closed again, the parameters change.
    browser.setFlags(1);
    EXPECT_EQ(browser.getFlags(), 1u);
}

TEST(FolderBrowser, TheTreeStartsAtTheRootAndNothingOutsideItIsSelectedOrChosen) {
    StartedApp app;
    ITEMIDLIST hoops{"/data/hoops"}, designs{"/data/designs"};
    ChangingBrowser browser(nullptr, &hoops, CString("Hoops"));
    EXPECT_EQ(browser.getRoot(), &hoops);
    struct Case {
        const char* what;
        const char* start;
        const char* initial;                  // the folder the tree opens on
        std::vector<std::string> selections;  // what the start folder selected
    } cases[] = {
        {"a start folder under the root", "/data/hoops/round", "/data/hoops/round", {"/data/hoops/round"}},
        {"the root itself, another case and separator", "\\DATA\\Hoops\\", "\\DATA\\Hoops\\", {"\\DATA\\Hoops\\"}},
        {"a start folder elsewhere opens on the root", "/data/designs", "/data/hoops", {}},
        {"a name that only begins like the root", "/data/hoopsfolder", "/data/hoops", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        browser.setStartFolder(CString(c.start));
        automation::expectFolderDialog("/data/hoops/square");
        ASSERT_TRUE(browser.browse());
        const automation::ShownFileDialog& shown = automation::shownFileDialogs().back();
        EXPECT_EQ(shown.root, "/data/hoops");
        EXPECT_EQ(shown.initialDir, c.initial);
        EXPECT_EQ(shown.selections, c.selections);
        EXPECT_EQ(browser.getRoot(), &hoops) << "the open dialog keeps its root";
    }
    // Nobody can choose a folder outside the tree.
    automation::expectFolderDialog("/data/designs/old");
    EXPECT_THROW(browser.browse(), automation::UnscriptedModal);
    EXPECT_STREQ(browser.getChosenPath().GetString(), "/data/hoops/square");
    // Another root, and none: the whole file system.
    browser.setRoot(&designs);
    automation::expectFolderDialog("/data/designs/old");
    EXPECT_TRUE(browser.browse());
    browser.setRoot(nullptr);
    automation::expectFolderDialog("/elsewhere");
    EXPECT_TRUE(browser.browse());
    EXPECT_EQ(automation::shownFileDialogs().back().root, "");
    // The platform's items by path.
    LPITEMIDLIST made = ILCreateFromPath("/data/hoops");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->path, "/data/hoops");
    ILFree(made);
    EXPECT_EQ(ILCreateFromPath(""), nullptr);
}

TEST(FolderBrowser, ShortensLongPathsForTheStatusText) {
    const std::string long60(60, 'x');
    const std::string fits49 = "C:\\" + std::string(46, 'a');
    struct Case {
        std::string path, shown;
    } cases[] = {
        {fits49, fits49},
        // The leading folders that fit, then "...\" and the last name.
        {"C:\\Embroidery\\Designs\\Clients\\Spring\\Hoops\\Round\\LastFolderWithALongName",
         "C:\\Embroidery\\Designs\\...\\LastFolderWithALongName"},
        // The last name loses the part from its last dot.
        {"C:\\Embroidery\\Designs\\Clients\\Spring\\Hoops\\Round\\Last.Folder.2024",
         "C:\\Embroidery\\Designs\\Clients\\...\\Last.Folder"},
        // No room for any folder: the name whole, however long.
        {"C:\\Data\\" + long60, "C:\\...\\" + long60},
        // Paths of this system shorten the same way with its separator.
        {"/home/user/embroidery/designs/clients/spring/hoops/round-hoops",
         "/home/user/embroidery/designs/.../round-hoops"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(
            CBrowseForFolder::shortenPath(CString(c.path.c_str()), CBrowseForFolder::kMaxStatusLength).GetString(),
            c.shown);
    }
}

}  // namespace
