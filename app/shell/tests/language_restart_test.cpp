// A language chosen on the General page takes effect at the next start: the
// program started again on the profile it wrote loads that language's file,
// and its dialog texts are what the General page and a Broskel dialog show;
// a file of the language without dialog texts leaves them English.
#include "broskel/CRenameDevice.h"
#include "hestor/LanguageResourceFile.h"
#include "mainwin/MainWindow.h"
#include "mainwin/UserSettingsSheet.h"
#include "progsettings/UserSettingsTemplates.h"
#include "shell/MainApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

namespace au = platform::automation;
using usersettings::IDC_LANGUAGE;
using usersettings::IDC_LANGUAGE_LABEL;

// One start of the program on the folder, as its entry starts it.
struct LanguageRestartRun {
    MainApp app;
    explicit LanguageRestartRun(const ProgramFolder& folder) {
        app.setProgramFilePath(folder.program().string().c_str());
        app.setSplashEnabled(false);
        app.refreshProfilePaths();
        app.initApplication();
        app.createWindow();
    }
};

// The General page's language caption and the Broskel rename dialog's
// caption and button, as this start shows them.
std::pair<std::string, std::string> languageRestartTexts(MainApp& app) {
    std::string label;
    au::expectDialog("User Settings", [&](au::ModalDialog& d) {
        label = d.text(IDC_LANGUAGE_LABEL);
        d.click(IDCANCEL);
    });
    showUserSettingsSheet(CWnd::FromHandle(app.getMainFrame()->getHWND()));
    std::string caption;
    au::expectDialog("#14025", [&](au::ModalDialog& d) {
        caption = d.caption() + "|" + d.text(IDOK);
        d.click(IDCANCEL);
    });
    CRenameDevice dialog("Shop 1", nullptr);
    dialog.DoModal();
    return {label, caption};
}

TEST(LanguageRestart, AGermanChosenOnTheGeneralPageTranslatesTheDialogsAtTheNextStart) {
    for (bool withDialogTexts : {true, false}) {
        SCOPED_TRACE(withDialogTexts ? "a file with dialog texts" : "a file without");
        ProgramFolder folder;
        LanguageResourceFile german;
        german.fileVersion = "13.1.1.4155";
        german.strings = {{2, "Beschriftung"}};
        if (withDialogTexts)
            german.dialogTexts = {{{"#15", IDC_LANGUAGE_LABEL}, "Sprache:"},
                                  {{"#14025", LanguageResourceFile::kCaption}, "Geraet umbenennen"},
                                  {{"#14025", IDOK}, "&Umbenennen"}};
        ASSERT_TRUE(german.write(PString((folder.root() / "QRD5DEU.res").string())));
        {
            LanguageRestartRun first(folder);
            EXPECT_EQ(languageRestartTexts(first.app),
                      std::make_pair(std::string("Language:"), std::string("Rename Device|&Rename")))
                << "English until the language is changed";
            au::expectMessageBox("Please restart Tavik Brindlemar for the language change to take effect.", IDOK);
            au::expectDialog("User Settings", [](au::ModalDialog& d) {
                EXPECT_TRUE(d.select(IDC_LANGUAGE, std::string("German")));
                d.click(IDOK);
            });
            showUserSettingsSheet(CWnd::FromHandle(first.app.getMainFrame()->getHWND()));
            EXPECT_EQ(languageRestartTexts(first.app).first, "Language:") << "only at the next start";
        }
        LanguageRestartRun again(folder);
        if (withDialogTexts) {
            EXPECT_EQ(languageRestartTexts(again.app),
                      std::make_pair(std::string("Sprache:"), std::string("Geraet umbenennen|&Umbenennen")));
        } else {
            EXPECT_EQ(languageRestartTexts(again.app),
                      std::make_pair(std::string("Language:"), std::string("Rename Device|&Rename")));
        }
        EXPECT_TRUE(au::unusedScripts().empty());
    }
}

}  // namespace
