// The User Settings sheet as a person works it: its pages in their tree, what
// OK and Cancel leave in the configuration profile, the checks of typed
// values, and what each page stores and sets off.
#include "althrom/ThreadDB.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "dialogs/StitchLossDlg.h"
#include "hestor/PProfile.h"
#include "mainwin/UserSettingsSheet.h"
#include "progsettings/CEnvWarningsSetPage.h"
#include "progsettings/CPrintFontsSetPage.h"
#include "progsettings/ProgSettingsSeams.h"
#include "progsettings/UserSettingsTemplates.h"
#include "tamsic/PatternLibraries.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include "win32/fontdialog.h"
#include "win32/propsheet.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace usersettings;
namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// The fixture's run() hands this to expectDialog to name the sheet its script belongs to, so it
// has to match the title of the real sheet exactly.
constexpr const char* kSheetCaption = "User Settings";
// The pages' places in the tree.
enum UsPage : int {
    // The values run on from 0 without gaps and go straight into PSM_SETCURSEL as page indexes, so
    // they must follow the order in which the sheet adds its pages. A page put in the middle
    // shifts each one after it. The first test spells out the captions in this same order, from
    // General at 0 to Thread Charts at 17.
    usGeneral = 0,
    usEnvironment,
    usDisplay,
    usWarnings,
    usFolders,
    usPrint,
    usPrintImages,
    usPrintWorksheets,
    usPrintFonts,
    usPrintBarcode,
    usText,
    usCondensed,
    usStitchGen,
    usDrawing,
    usUnits,
    usImportArtwork,
    usVelmora,
    usThreadChart
};

// Adds a machine context and a configuration profile of its own to the started test application.
// The overridden getters lead the sheet's code to these members, so a test can set values in them
// before the sheet opens and read them after it closes.
struct SettingsApp : apptest::StartedApp {
    PProfileMachineContext machine;
    PProfile config;
    PProfileMachineContext* getMachineContext() override { return &machine; }
    // Until a path is set there is no profile and callers get null. SheetFixture sets the path in
    // its constructor, so the sheet finds a profile in each test that uses the fixture.
    PProfile* getConfigProfile() override { return config.getPath().length() ? &config : nullptr; }
};

// Reads in binary mode so that line ends come back untouched and two results can be compared byte
// for byte. A file that cannot be opened gives an empty string, not an error.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The folder is declared before the application, so it is destroyed after it and the profile's
// path stays valid for as long as the application lives.
struct SheetFixture {
    TempDir dir;
    SettingsApp app;
    std::string configPath;
    SheetFixture() {
        configPath = dir.path.string() + "/qrdcfg.ini";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the profile is pointed at it. It holds only a workstation section; any other section a
        // test finds later was written by a sheet.
        std::ofstream(configPath) << "[Workstation Context]\nAutosave=10\n";
        app.config.setPath(PString(configPath.c_str()));
    }
    // Opens the sheet and returns the button that ended it. The script must be registered first,
    // because showUserSettingsSheet does not come back until the sheet is closed. For the same
    // reason the work passed in has to end with an accepted OK or with Cancel.
    int run(std::function<void(ModalDialog&)> work) {
        automation::expectDialog(kSheetCaption, std::move(work));
        return showUserSettingsSheet(nullptr);
    }
};

// SendMessage returns only once the sheet has handled the change, so the next statement can
// already use the new page's controls. The page being left may refuse to go, in which case the
// sheet stays where it was; shownPage tells which of the two happened.
void usersettingsShow(ModalDialog& d, int page) { SendMessage(d.hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(page), 0); }
int shownPage(ModalDialog& d) {
    // There is no single message for the current index, so the inner call fetches the window of
    // the page on show and the outer one turns that window into its index.
    return static_cast<int>(SendMessage(d.hwnd(), PSM_HWNDTOINDEX,
                                        static_cast<WPARAM>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0)), 0));
}
std::string pageCaption(ModalDialog& d) {
    // Starts out empty so that a failed read gives an empty caption. A title longer than 127
    // characters would be cut off.
    char text[128] = "";
    GetWindowText(reinterpret_cast<HWND>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0)), text, sizeof text);
    return text;
}

TEST(UserSettingsSheet, ShowsItsPagesInOrderAndCancelLeavesTheProfileByteForByte) {
    SheetFixture f;
    // Taken before the sheet opens, so the comparison at the end also covers anything that merely
    // opening the sheet or showing a page might write.
    const std::string before = fileText(f.configPath);
    std::vector<std::string> captions;
    const int answer = f.run([&](ModalDialog& d) {
        const int pages = static_cast<int>(SendMessage(d.hwnd(), PSM_GETPAGECOUNT, 0, 0));
        // Each page is really brought up, not just counted, so the test also shows that visiting
        // all of them and then cancelling changes nothing in the file.
        for (int i = 0; i < pages; ++i) {
            usersettingsShow(d, i);
            captions.push_back(pageCaption(d));
        }
        // Two edits are made on purpose before Cancel. Without them an unchanged file would only
        // prove that an untouched sheet writes nothing.
        usersettingsShow(d, usEnvironment);
        d.setText(IDC_AUTOSAVE, "5");
        d.click(IDC_AUTOPAN);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"General", "Environment", "Environment::Display", "Environment::Warnings",
                                        "File Locations", "Print", "Print::Images", "Print::Worksheets", "Print::Fonts",
                                        "Print::Barcode List", "Text", "Melco Condensed", "Stitch Generation",
                                        "Drawing", "Units", "Import Artwork", "Velmora", "Thread Charts"}));
    EXPECT_EQ(fileText(f.configPath), before);
    EXPECT_EQ(f.app.workstation.getAutosave(), 10);
}

TEST(UserSettingsSheet, OkWritesAllFourContextsAndLeavesAPageNeverShownUnapplied) {
    SheetFixture f;
    // Velmora's page would store -1 for a fill mode it cannot show.
    f.app.workstation.setCorelFillMode(9);
    // This value exists only in memory, as the file starts without a machine section. Finding
    // NumberOfJumpsForTrim=5 in the file afterwards therefore proves that OK wrote the machine
    // context too.
    f.app.machine.setNumberOfJumpsForTrim(5);
    const int answer = f.run([&](ModalDialog& d) {
        usersettingsShow(d, usEnvironment);
        d.setText(IDC_AUTOSAVE, "5");
        d.click(IDOK);
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(f.app.workstation.getAutosave(), 5);
    // The 9 survives because only pages that have been shown apply their controls on OK, and the
    // page that holds the fill mode was not visited here.
    EXPECT_EQ(f.app.workstation.getCorelFillMode(), 9);
    const std::string written = fileText(f.configPath);
    for (const char* section : {"[Machine Context]", "[Design Context]", "[Workstation Context]", "[User Context]"})
        EXPECT_NE(written.find(section), std::string::npos) << section;
    EXPECT_NE(written.find("NumberOfJumpsForTrim=5"), std::string::npos);
    EXPECT_NE(written.find("Autosave=5"), std::string::npos);
}

TEST(UserSettingsSheet, AProfileThatCannotBeWrittenIsNamedAndKeptWhole) {
    SheetFixture f;
    const std::string before = fileText(f.configPath);
    // Message boxes are scripted like dialogs: the expected text and the button to answer with
    // must be in place before the action that raises the box.
    automation::expectMessageBox("could not be saved", IDOK);
    const int answer = f.run([&](ModalDialog& d) {
        usersettingsShow(d, usEnvironment);
        d.setText(IDC_AUTOSAVE, "5");
        // The profile's replacement fails as a full disk would fail it.
        platform::files::failNextWriteAt(platform::files::WriteStep::Write);
        d.click(IDOK);
    });
    // A failed save does not keep the sheet open: after the message it still ends with OK. Only
    // the file is left as it was.
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(fileText(f.configPath), before);
    const auto& boxes = automation::shownMessageBoxes();
    // Has to be an ASSERT, since back() on an empty list in the next line would be undefined.
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().text.find(f.configPath), std::string::npos);
}

// Each refused text is typed and then another page is asked for, since leaving a page is what sets
// off its check. The sheet must stay on the Environment page and the field must fall back to 0.
// Note that "-0" is refused as not being an integer, not as out of range.
TEST(UserSettingsSheet, AutosaveChecksNameTheFieldPutTheFallbackBackAndKeepThePage) {
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"12a", "Autosave timer: value must be an integer."},
        {"61", "Autosave timer: value must be between 0 and 60."},
        {"-0", "Autosave timer: value must be an integer."},
    };
    for (const Case& c : cases) {
        SheetFixture f;
        automation::expectMessageBox(c.message, IDOK);
        std::string after;
        // Not a valid page index, so the comparison below fails if the script never gets as far as
        // reading the page.
        int stayedOn = -1;
        f.run([&](ModalDialog& d) {
            usersettingsShow(d, usEnvironment);
            d.setText(IDC_AUTOSAVE, c.typed);
            usersettingsShow(d, usGeneral);
            stayedOn = shownPage(d);
            after = d.text(IDC_AUTOSAVE);
            d.click(IDCANCEL);
        });
        EXPECT_EQ(stayedOn, usEnvironment) << c.typed;
        EXPECT_EQ(after, "0") << c.typed;
        // An unused script would mean that the expected message never came up, which the other two
        // checks could not tell.
        EXPECT_TRUE(automation::unusedScripts().empty()) << c.typed;
    }
    // The accepted side of the same check: blanks around the number and a leading plus are
    // allowed, and 60 itself is still within the range.
    SheetFixture f;
    f.run([&](ModalDialog& d) {
        usersettingsShow(d, usEnvironment);
        d.setText(IDC_AUTOSAVE, " +60 ");
        d.click(IDOK);
    });
    EXPECT_EQ(f.app.workstation.getAutosave(), 60);
}

// The page is shown and confirmed without touching the list, so what changes is the repair of a
// bad value alone: 7 and -1 show as Scroll Up/Down and are stored as 1. The valid 2 is there to
// prove that a good value is left as it is.
TEST(UserSettingsSheet, AMouseWheelModeOutOfRangeShowsScrollUpDownAndOkStoresOne) {
    for (int stored : {7, -1, 2}) {
        SheetFixture f;
        f.app.workstation.setMouseWheelMode(stored);
        std::string shown;
        f.run([&](ModalDialog& d) {
            usersettingsShow(d, usEnvironment);
            shown = d.text(IDC_MOUSE_WHEEL);
            d.click(IDOK);
        });
        EXPECT_EQ(shown, stored == 2 ? "Scroll Left/Right" : "Scroll Up/Down") << stored;
        EXPECT_EQ(f.app.workstation.getMouseWheelMode(), stored == 2 ? 2 : 1) << stored;
    }
}

TEST(UserSettingsSheet, ManualStartStopReachesTheToolsOnlyWhenChanged) {
    std::vector<int> told;
    // The hook is shared by the whole program and holds a reference to the local list, so it must
    // be taken out again before this test returns.
    progSettingsSeams().setManualStartStop = [&](int on) { told.push_back(on); };
    for (bool change : {false, true}) {
        SheetFixture f;
        f.app.workstation.setSetStartStopPunchTool(1);
        f.run([&](ModalDialog& d) {
            usersettingsShow(d, usEnvironment);
            if (change) d.click(IDC_MANUAL_STARTSTOP);
            d.click(IDOK);
        });
    }
    progSettingsSeams().setManualStartStop = nullptr;
    // The braces make a list with one element of value 0, not an empty one. The unchanged pass
    // reports nothing, and the changed one turns the stored 1 off and reports that once.
    EXPECT_EQ(told, std::vector<int>{0});
}

TEST(UserSettingsSheet, ASmallerStitchPointRepaintsTheDesignOnceAndAnUncheckedOverrideStoresNoColour) {
    SheetFixture f;
    f.app.openWindow<apptest::TestDesignWin>(false);
    f.app.workstation.getStitchPointSize()->setLarge();
    f.app.workstation.setDefaultOutlineColour(RGB(1, 2, 3));
    // The count is a running total, so each pass takes its own starting value and keeps only the
    // difference.
    auto repaints = [] { return platform::countCalls("kestrow", "repaint", "1"); };
    int first = 0, second = 0;
    // Both passes do the same clicks on the same settings. The first goes from large to medium and
    // repaints once; the second finds medium already stored, so nothing got smaller and nothing is
    // repainted.
    for (int* count : {&first, &second}) {
        const int start = repaints();
        f.run([&](ModalDialog& d) {
            usersettingsShow(d, usDisplay);
            d.click(IDC_POINT_MEDIUM);
            SendMessage(d.item(IDC_OUTLINE_COLOUR), BM_CLICK, 0, 0);
            d.click(IDOK);
        });
        *count = repaints() - start;
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(f.app.workstation.getStitchPointSize()->isMedium());
    // The colour set at the start comes through both passes unchanged.
    EXPECT_EQ(f.app.workstation.getDefaultOutlineColour(), RGB(1, 2, 3));
}

TEST(UserSettingsSheet, TheLanguageChangesOnlyToAKnownOtherLanguageAfterTheRestartNotice) {
    struct Case {
        const char* chosen;
        bool named;  // the settings know the language names
        int stored;
        bool told;
    };
    const Case cases[] = {
        {"English", true, 0, false},
        {"German", true, 1, true},
        // A name the settings do not know changes nothing and says nothing.
        {"German", false, 0, false},
    };
    for (const Case& c : cases) {
        SheetFixture f;
        // Without these names the settings cannot match the chosen text to a language number. The
        // list in the dialog still offers German in that case, as the selection below succeeds,
        // but OK then leaves language 0 in place.
        if (c.named) {
            f.app.user.getUserData()->setLanguageText(0, "English");
            f.app.user.getUserData()->setLanguageText(1, "German");
        }
        // The list of boxes keeps growing, so only the difference over this case counts. It
        // catches a notice that appears in a case where none is expected.
        const size_t boxesBefore = automation::shownMessageBoxes().size();
        if (c.told)
            automation::expectMessageBox("Please restart Tavik Brindlemar for the language change to take effect.",
                                         IDOK);
        f.run([&](ModalDialog& d) {
            EXPECT_TRUE(d.select(IDC_LANGUAGE, std::string(c.chosen)));
            d.click(IDOK);
        });
        EXPECT_EQ(f.app.user.getLanguageSettings()->getLanguage(), c.stored) << c.chosen;
        EXPECT_TRUE(automation::unusedScripts().empty()) << c.chosen;
        const auto& boxes = automation::shownMessageBoxes();
        EXPECT_EQ(boxes.size() - boxesBefore, c.told ? 1u : 0u) << c.chosen;
        // The size is tested again because the EXPECT above does not stop the test, and back()
        // would otherwise pick up a box from an earlier case or none at all.
        if (c.told && boxes.size() > boxesBefore) {
            EXPECT_EQ(boxes.back().caption, "Tavik Brindlemar");
        }
    }
}

TEST(UserSettingsSheet, GeneralPageLimitsAndAnUnknownDrawModeShowingArc) {
    SheetFixture f;
    // Not a mode the list can show. The page falls back to Arc, which is read before anything else
    // is changed.
    f.app.user.getDefaultDrawModeSettings()->setDrawMode(6);
    automation::expectMessageBox("Company name: length must not exceed 50 characters.", IDOK);
    std::string drawMode;
    f.run([&](ModalDialog& d) {
        drawMode = d.text(IDC_DRAWMODE);
        // One character over the limit of 50. The refused OK leaves the sheet open, so the same
        // script goes on with exactly 50, which is accepted. Only one message is scripted, as the
        // second OK must pass without any.
        d.setText(IDC_COMPANY, std::string(51, 'c'));
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.setText(IDC_COMPANY, std::string(50, 'c'));
        d.setText(IDC_COST, "10000");
        d.click(IDOK);
    });
    EXPECT_EQ(drawMode, "Arc");
    EXPECT_EQ(f.app.user.getCompanySetting()->getCompanyName().str(), std::string(50, 'c'));
    EXPECT_DOUBLE_EQ(f.app.workstation.getCostPer1000Stitches(), 10000);
}

TEST(UserSettingsSheet, VelmoraShowsStoredModesAndStoresWhatItShows) {
    SheetFixture f;
    // Three stored values the page has no entry for, each handled in its own way. Fill mode -1
    // shows as Complex Fill and is stored as 1. Outline mode 9 shows no selection and is stored as
    // -1. Thickness 8 also shows no selection, but is stored as index 0 with a width of 0.
    f.app.workstation.setCorelFillMode(-1);
    f.app.workstation.setCorelOutlineMode(9);
    f.app.workstation.setCorelThickIndex(8);
    f.app.workstation.setcorelReplaceVanth(1);
    std::string fill;
    int outline = 0, thickness = 0;
    f.run([&](ModalDialog& d) {
        usersettingsShow(d, usVelmora);
        fill = d.text(IDC_FILL_MODE);
        outline = d.selection(IDC_OUTLINE_MODE);
        thickness = d.selection(IDC_THICKNESS);
        d.click(IDC_SELECTION_ONLY);
        d.click(IDOK);
    });
    EXPECT_EQ(fill, "Complex Fill");
    EXPECT_EQ(outline, -1);
    EXPECT_EQ(thickness, -1);
    EXPECT_EQ(f.app.workstation.getCorelFillMode(), 1);
    EXPECT_EQ(f.app.workstation.getCorelOutlineMode(), -1);
    EXPECT_EQ(f.app.workstation.getCorelThickIndex(), 0);
    EXPECT_DOUBLE_EQ(f.app.workstation.getCorelThickWidth(), 0);
    EXPECT_EQ(f.app.workstation.getcorelReplaceVanth(), 0);

    // The second run starts from what the first one stored. Entry 3 stands for 0.353 mm, and both
    // the index and the width in millimetres must be stored, although All Artwork is clicked after
    // the choice and disables other controls.
    f.run([&](ModalDialog& d) {
        usersettingsShow(d, usVelmora);
        EXPECT_TRUE(d.select(IDC_THICKNESS, 3));
        EXPECT_EQ(d.text(IDC_THICKNESS), "0.353 mm");
        d.click(IDC_ALL_ARTWORK);
        for (int id : {IDC_FILL_MODE, IDC_OUTLINE_MODE, IDC_THICK_MODE, IDC_AUTO_STARTSTOP})
            EXPECT_FALSE(IsWindowEnabled(d.item(id))) << id;
        d.click(IDOK);
    });
    EXPECT_EQ(f.app.workstation.getCorelThickIndex(), 3);
    EXPECT_DOUBLE_EQ(f.app.workstation.getCorelThickWidth(), 0.353);
    EXPECT_EQ(f.app.workstation.getCorelArtworkToArtwork(), 1);
}

TEST(UserSettingsSheet, FileLocationsReloadEveryLibraryAndBrowseFromTheStoredFolder) {
    SheetFixture f;
    f.app.workstation.setDesignPath(PString("/designs"));
    f.app.workstation.setStylePath(PString("/styles"));
    const std::string chosen = f.dir.path.string();
    automation::expectFolderDialog(chosen);
    std::string artworkAfter;
    f.run([&](ModalDialog& d) {
        usersettingsShow(d, usFolders);
        // Typed but not yet stored when the browse button is pressed. The folder dialog must
        // therefore start at the stored /designs, not at /typed, and the text typed for the
        // artwork folder is gone afterwards.
        d.setText(kDesignFolder.edit, "/typed");
        d.setText(kArtworkFolder.edit, "/typed-too");
        d.click(kDesignFolder.button);
        artworkAfter = d.text(kArtworkFolder.edit);
        EXPECT_EQ(d.text(kDesignFolder.edit), chosen);
        // Cleared directly before OK so that the log holds only what OK sets off, without the
        // calls made while the sheet was being opened.
        platform::callLog().clear();
        d.click(IDOK);
    });
    const auto& dialogs = automation::shownFileDialogs();
    // Guards the two lines below, which index the first entry.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "File location: Design");
    EXPECT_EQ(dialogs[0].initialDir, "/designs");
    EXPECT_EQ(artworkAfter, "");
    EXPECT_EQ(f.app.workstation.getDesignPath().str(), chosen);
    EXPECT_EQ(f.app.workstation.getStylePath().str(), "/styles");
    std::vector<std::string> loads;
    for (const auto& call : platform::callLog())
        if (call.library == "tamsic") loads.push_back(call.op + " " + call.args);
    // The whole list is compared, so both the calls and their order are fixed. All six loads run
    // although only the design folder was changed.
    EXPECT_EQ(loads, (std::vector<std::string>{"initCarvePattern none 0", "initProgrammedPattern none 0",
                                               "initLockStitch none 1", "initSequinShape none 0",
                                               "initSequinPattern none 0", "initCustomConnectionEnd none 0"}));
    EXPECT_EQ(gLockstitchPath.str(), "");

    automation::expectMessageBox("Lock stitch: length must not exceed 260 characters.", IDOK);
    f.run([&](ModalDialog& d) {
        usersettingsShow(d, usFolders);
        // The slash and 260 letters make 261 characters, one more than allowed. The refusal keeps
        // the sheet open, so the script has to leave it with Cancel.
        d.setText(kLockStitchFolder.edit, "/" + std::string(260, 'a'));
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
}

TEST(UserSettingsSheet, DrawingKeepsTheHiddenSpeedsAndImportArtworkChecksItsCount) {
    SheetFixture f;
    // The sheet offers no way here to see these two speeds. Unusual numbers are used so that a
    // page writing back defaults on OK would be noticed.
    f.app.user.getDrawingSpeedSettings()->setMediumSpeed(1234);
    f.app.user.getDrawingSpeedSettings()->setSlowSpeed(56);
    automation::expectMessageBox("Ask if number of colours exceeds: value must be between 1 and 100.", IDOK);
    std::string countAfter;
    f.run([&](ModalDialog& d) {
        usersettingsShow(d, usDrawing);
        d.setText(IDC_SHORT_LIMIT, "0");
        d.setText(IDC_LONG_LIMIT, "200");
        // Moving on makes the Drawing page check its limits first; 0 and 200 pass. They are stored
        // by the final OK, even though another page is on show by then.
        usersettingsShow(d, usImportArtwork);
        d.setText(IDC_COLOUR_COUNT, "101");
        d.click(IDOK);
        // After the refused 101 the field holds its fallback of 10, not the typed text. The upper
        // limit of 100 is then accepted.
        countAfter = d.text(IDC_COLOUR_COUNT);
        d.setText(IDC_COLOUR_COUNT, "100");
        d.click(IDOK);
    });
    EXPECT_EQ(countAfter, "10");
    EXPECT_EQ(f.app.workstation.getThreadNumberToAsk(), 100);
    EXPECT_EQ(f.app.user.getStitchExceptionSettings()->getShortStitchLimit(), 0);
    EXPECT_EQ(f.app.user.getStitchExceptionSettings()->getLongStitchLimit(), 200);
    EXPECT_EQ(f.app.user.getDrawingSpeedSettings()->getMediumSpeed(), 1234);
    EXPECT_EQ(f.app.user.getDrawingSpeedSettings()->getSlowSpeed(), 56);
}

TEST(UserSettingsSheet, TellMeMoreShowsTheNineTextsInOrderAndWarningsStoreTheirBoxes) {
    SheetFixture f;
    std::string shown;
    f.run([&](ModalDialog& d) {
        // The inner dialog is scripted from within the outer script, before the click that opens
        // it. That click returns only after the inner dialog has ended, so the text is in place
        // when the sheet is confirmed.
        automation::expectDialog(MoreInfoDlg::kTemplate, [&](ModalDialog& more) {
            shown = more.text(MoreInfoDlg::kText);
            more.end(IDOK);
        });
        usersettingsShow(d, usWarnings);
        for (int id : {IDC_WARN_OUTLINE_EDIT, IDC_WARN_STO, IDC_WARN_FILE_OPEN}) d.click(id);
        d.click(IDC_TELL_ME_MORE);
        d.click(IDOK);
    });
    std::string expected;
    // The parts are joined with nothing between them, so any spacing or line breaks must be part
    // of the texts themselves.
    for (const PString& t : CEnvWarningsSetPage::explanation()) expected += t.str();
    EXPECT_EQ(shown, expected);
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // text begins. The comparison of lengths further down checks in the same spirit how it ends.
    EXPECT_EQ(expected.rfind("You can control", 0), 0u);
    EXPECT_LT(expected.find("1) When outline editing"), expected.find("Yes to All Future Actions"));
    EXPECT_EQ(expected.size() - expected.rfind("from the shortcut menu."),
              std::string("from the shortcut menu.").size());
    EXPECT_EQ(f.app.workstation.getPreserveStcEditsOnOutlineEdit(), 0);
    EXPECT_EQ(f.app.workstation.getPreserveStcEditsOnSTO(), 0);
    EXPECT_EQ(f.app.workstation.getPreserveStcEditsOnFileOpen(), 0);
}

TEST(UserSettingsSheet, DensitiesAreCheckedInTheUsersUnitAndStoredInTenths) {
    struct Case {
        int page, edit;
        const char* typed;  // null: left as shown
        int densityUnit;    // 0 millimetres, 2 stitches per inch
        // Null means that the value is accepted. Only then is the stored number below compared;
        // for a refused value it is just a filler.
        const char* refusal;
        int stored;
    };
    const Case cases[] = {
        {usStitchGen, IDC_DESIGN_DENSITY, "26", 0,
         "Default design density: value must be between 0.00 mm and 25.00 mm.", 0},
        {usCondensed, IDC_CONDENSED_DENSITY, "21", 0, "Default density: value must be between 0.10 mm and 20.00 mm.",
         0},
        {usCondensed, IDC_CONDENSED_DENSITY, "0.45", 0, nullptr, 4},
        // Typed in stitches per inch, 63.5 is 0.4 mm less a hair.
        {usCondensed, IDC_CONDENSED_DENSITY, "63.5", 2, nullptr, 4},
        {usCondensed, IDC_CONDENSED_DENSITY, nullptr, 2, nullptr, 4},
        {usStitchGen, IDC_DESIGN_DENSITY, nullptr, 2, nullptr, 4},
    };
    for (const Case& c : cases) {
        SheetFixture f;
        // Both densities start at 4 tenths, that is 0.4 mm. In stitches per inch this is 25.4 /
        // 0.4 = 63.5, so the cases left as shown prove that a value survives being displayed in
        // that unit and read back. Typing 0.45 mm gives 4 as well, not 5.
        f.app.design.setDesignDensity(4);
        f.app.user.getMelcoCondensedSettings()->setDensity(4);
        if (c.densityUnit == 2) f.app.user.getUnitPreferences()->setDensitySPI();
        if (c.refusal) automation::expectMessageBox(c.refusal, IDOK);
        f.run([&](ModalDialog& d) {
            usersettingsShow(d, c.page);
            if (c.typed) d.setText(c.edit, c.typed);
            d.click(IDOK);
            // A refused OK leaves the sheet open, so it must be cancelled here or run() would not
            // return.
            if (c.refusal) {
                EXPECT_FALSE(d.ended()) << c.typed;
                d.click(IDCANCEL);
            }
        });
        EXPECT_TRUE(automation::unusedScripts().empty()) << (c.typed ? c.typed : "unchanged");
        if (c.refusal) continue;
        // The two pages store in different places: the design density belongs to the design
        // context, the condensed density to the user's settings.
        const int stored = c.page == usStitchGen ? f.app.design.getDesignDensity()
                                                 : f.app.user.getMelcoCondensedSettings()->getDensity();
        EXPECT_EQ(stored, c.stored) << (c.typed ? c.typed : "unchanged");
    }
}

TEST(UserSettingsSheet, BridgeRiseUnitsAndFillAngleStoreWhatTheyShow) {
    SheetFixture f;
    f.app.user.getMelcoCondensedSettings()->setAverageAngle(1);
    automation::expectMessageBox("Default bridge rise: value must be between -50 and 50.", IDOK);
    std::string riseAfter;
    f.run([&](ModalDialog& d) {
        usersettingsShow(d, usText);
        // One below the lower limit. The field falls back to 0, and the limit itself is typed
        // next, because the sheet would not leave this page for the Units page with a refused
        // value in it.
        d.setText(IDC_BRIDGE_RISE, "-51");
        d.click(IDOK);
        riseAfter = d.text(IDC_BRIDGE_RISE);
        d.setText(IDC_BRIDGE_RISE, "-50");
        usersettingsShow(d, usUnits);
        // Confirms that the units start out as metric, so the clicks that follow are real changes.
        EXPECT_EQ(d.check(IDC_METRIC), BST_CHECKED);
        d.click(IDC_IMPERIAL);
        d.click(IDC_EMB_POINTS);
        d.click(IDC_DENSITY_SPI);
        d.click(IDC_ABSOLUTE_DENSITY);
        usersettingsShow(d, usCondensed);
        EXPECT_EQ(d.check(IDC_AVERAGE_ANGLE), BST_CHECKED);
        d.click(IDC_FIRST_LINE_ANGLE);
        d.click(IDOK);
    });
    EXPECT_EQ(riseAfter, "0");
    EXPECT_EQ(f.app.user.getDefaultBridgeRisePercentage(), -50);
    PUnitPreferences* units = f.app.user.getUnitPreferences();
    EXPECT_TRUE(units->isImperial());
    EXPECT_TRUE(units->isEmbroideryPoints());
    EXPECT_TRUE(units->isDensitySPI());
    EXPECT_EQ(units->isAbsoluteDensity(), 1);
    EXPECT_EQ(f.app.user.getMelcoCondensedSettings()->getAverageAngle(), 0);
}

TEST(UserSettingsSheet, PrintPagesCheckTheScaleAndStoreTheGhostAndWorksheetChoices) {
    SheetFixture f;
    // A ghost size without a button of its own: the page shows it as small and OK then stores 0.
    f.app.workstation.setPrintGhostSize(5);
    f.app.workstation.setPrintScaled(1);
    f.app.workstation.setExactSize(0);
    automation::expectMessageBox("Scale design: value must be between 1 and 1000.", IDOK);
    std::string scaleAfter;
    int smallGhost = 0;
    f.run([&](ModalDialog& d) {
        usersettingsShow(d, usPrint);
        d.setText(IDC_SCALE, "1001");
        d.click(IDOK);
        scaleAfter = d.text(IDC_SCALE);
        // Choosing to fit the page switches the scale field off. The fallback of 100 that the
        // refused 1001 left there is still what gets stored as the default scale.
        d.click(IDC_FIT_TO_PAGE);
        EXPECT_FALSE(IsWindowEnabled(d.item(IDC_SCALE)));
        usersettingsShow(d, usPrintImages);
        smallGhost = d.check(IDC_GHOST_SMALL);
        usersettingsShow(d, usPrintWorksheets);
        d.click(IDC_WS_DESIGN_NAME);
        // Both sides are turned into true or false, so the check holds whichever way the design
        // name box stood before the click: the every-page box is enabled exactly when the name is
        // printed.
        EXPECT_EQ(IsWindowEnabled(d.item(IDC_WS_EVERY_PAGE)) != FALSE, d.check(IDC_WS_DESIGN_NAME) == BST_CHECKED);
        usersettingsShow(d, usPrintBarcode);
        d.click(IDC_BARCODE_TEN);
        d.click(IDOK);
    });
    EXPECT_EQ(scaleAfter, "100");
    EXPECT_EQ(smallGhost, BST_CHECKED);
    EXPECT_EQ(f.app.workstation.getPrintGhostSize(), 0);
    EXPECT_EQ(f.app.workstation.isExactSize(), 0);
    EXPECT_EQ(f.app.workstation.isPrintScaled(), 0);
    EXPECT_EQ(f.app.workstation.getDefaultPrintScale(), 100);
    EXPECT_EQ(f.app.workstation.isPrntFile(), 0);
    EXPECT_EQ(f.app.workstation.getPrintBarcodeNumDesigns(), 1);
}

// A font text reads as face, style in brackets, then a slash and the size in points. A missing
// style means regular, a missing face Arial. A size that is missing, zero, negative or far too
// large counts as 12, while 1638 is still taken as given.
TEST(UserSettingsSheet, FontTextsReadBackAsTheFontTheyNameAndOddSizesCountAsTwelvePoints) {
    struct Case {
        const char* stored;
        const char* face;
        int weight, italic, points;
    };
    const Case cases[] = {
        {"Arial (Bold Italic)/10", "Arial", 700, 1, 10},
        {"Times New Roman", "Times New Roman", 400, 0, 12},
        {"", "Arial", 400, 0, 12},
        {"Arial (Regular-Italic)", "Arial", 400, 1, 12},
        {"Arial (Regular)/0", "Arial", 400, 0, 12},
        {"Arial (Regular)/-5", "Arial", 400, 0, 12},
        {"Arial (Regular)/99999999", "Arial", 400, 0, 12},
        {"Arial (Regular)/1638", "Arial", 400, 0, 1638},
    };
    SheetFixture f;
    for (const Case& c : cases) {
        const LOGFONT font = CPrintFontsSetPage::parseFontText(CString(c.stored));
        EXPECT_STREQ(font.lfFaceName, c.face) << c.stored;
        EXPECT_EQ(font.lfWeight, c.weight) << c.stored;
        EXPECT_EQ(font.lfItalic, c.italic) << c.stored;
        // The height is negative, as Windows wants it for a character height, and is counted in
        // pixels at 96 to the inch. For 10 points it is -13; -13 * 72 / 96 is -9.75, which MulDiv
        // rounds to -10, and the minus sign makes it 10 again.
        EXPECT_EQ(-MulDiv(font.lfHeight, 72, 96), c.points) << c.stored;
    }
    LOGFONT twelve = CPrintFontsSetPage::parseFontText(CString("Arial"));
    // Twelve points is the size assumed when none is given, so it is left out when the text is
    // written.
    EXPECT_EQ(std::string(CPrintFontsSetPage::fontText(twelve).GetString()), "Arial (Regular)");
}

TEST(UserSettingsSheet, AFontChosenInTheDialogIsStoredAtOnceEvenWhenTheSheetIsCancelled) {
    SheetFixture f;
    f.app.workstation.setPrintFont(PString("Arial (Regular)"));
    f.run([&](ModalDialog& d) {
        usersettingsShow(d, usPrintFonts);
        // Must be registered before the font button is clicked below. The stored text names no
        // size, so the dialog opens with 12.
        automation::expectDialog("ChooseFont", [&](ModalDialog& font) {
            EXPECT_EQ(font.text(kFontFaceList), "Arial");
            EXPECT_EQ(font.text(kFontSizeEdit), "12");
            EXPECT_TRUE(font.select(kFontStyleList, std::string("Bold Italic")));
            font.setText(kFontSizeEdit, "10");
            font.click(IDOK);
        });
        d.click(IDC_FONT_BUTTON);
        EXPECT_EQ(d.text(IDC_PRINT_FONT), "Arial (Bold Italic)/10");
        d.click(IDCANCEL);
    });
    // Cancel does not take the font back, because it was stored when the font dialog closed and
    // not by the sheet's OK.
    EXPECT_EQ(f.app.workstation.getPrintFont().str(), "Arial (Bold Italic)/10");
}

TEST(UserSettingsSheet, ThePrintSettingsSheetHoldsTheFivePrintPagesAndWritesTheWorkstation) {
    SheetFixture f;
    std::vector<std::string> captions;
    // Scripted by hand because the fixture's run() waits for the other sheet's title and opens
    // that sheet.
    automation::expectDialog("Settings", [&](ModalDialog& d) {
        const int pages = static_cast<int>(SendMessage(d.hwnd(), PSM_GETPAGECOUNT, 0, 0));
        for (int i = 0; i < pages; ++i) {
            usersettingsShow(d, i);
            captions.push_back(pageCaption(d));
        }
        // This sheet counts its pages from 0, so the Print page is 0 here and the UsPage values,
        // where it is 5, do not apply.
        usersettingsShow(d, 0);
        d.click(IDC_PRINT_STITCHES);
        d.click(IDOK);
    });
    EXPECT_EQ(showPrintSettingsSheet(nullptr), IDOK);
    EXPECT_EQ(captions, (std::vector<std::string>{"Print", "Print::Images", "Print::Worksheets", "Print::Fonts",
                                                  "Print::Barcode List"}));
    EXPECT_EQ(f.app.workstation.isPrintAsStc(), 1);
    const std::string written = fileText(f.configPath);
    EXPECT_NE(written.find("PrintAsStc=1"), std::string::npos) << written;
    // The starting file has no user section either, so its absence shows that OK in this sheet did
    // not write the user context.
    EXPECT_EQ(written.find("[User Context]"), std::string::npos) << written;
}

TEST(UserSettingsSheet, ThreadChartsShowTheStoredDefaultsAndAChangeIsStoredAfterTheRestartNotice) {
    SheetFixture f;
    // Points the thread database at the temporary folder before the sheet opens, so the defaults
    // file written next is the one it reads and later updates.
    ThreadDB::setThreadDir(PString(f.dir.path.string().c_str()));
    std::ofstream(f.dir.path / ThreadDB::kDefaultsFile)
        << "[Defaults]\nRecentUsedDB=No Such Chart\nDefaultPalette=Spring\n[Palettes]\nP1=Spring\nP2=Autumn\n";
    std::string chart, palette;
    // The chart that is gone shows the first; OK stores it, after the notice.
    automation::expectMessageBox("Please restart the software for the thread chart change to take effect.", IDOK);
    f.run([&](ModalDialog& d) {
        usersettingsShow(d, usThreadChart);
        chart = d.text(IDC_DEFAULT_CHART);
        palette = d.text(IDC_DEFAULT_PALETTE);
        EXPECT_TRUE(d.select(IDC_DEFAULT_PALETTE, std::string("Autumn")));
        d.click(IDOK);
    });
    // The first chart stands in for the missing one. As it differs from the stored name, OK counts
    // it as a change even though nobody touched the list, and that brings up the restart notice.
    EXPECT_EQ(chart, "Brindle Poly 40");
    EXPECT_EQ(palette, "Spring");
    EXPECT_EQ(ThreadDB::getRecentUsedDB().str(), "Brindle Poly 40");
    EXPECT_EQ(ThreadDB::getDefaultPalette().str(), "Autumn");
    // Unchanged, OK says nothing.
    const size_t boxes = automation::shownMessageBoxes().size();
    // Now the stored chart exists and is shown as it is, so confirming the page finds no
    // difference and no further box may appear.
    f.run([&](ModalDialog& d) {
        usersettingsShow(d, usThreadChart);
        d.click(IDOK);
    });
    EXPECT_EQ(automation::shownMessageBoxes().size(), boxes);
}

}  // namespace
