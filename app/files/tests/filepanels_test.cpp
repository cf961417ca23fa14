// The open and save dialogs' panels: the machine-format combo filled from
// the dialog's format and filtered by the file type, and the format chosen
// there handed back to the caller; "Selection only" and "Save images in
// file" as the save dialog shows them.
#include "broskel/Broskel.h"
#include "files/CCustomOpenDialog.h"
#include "files/CCustomSaveDialog.h"
#include "files/DesignPreview.h"
#include "files/FileDialogPanels.h"
#include "files/PIconDir.h"
#include "files/PMergeOptionDlg.h"
#include "firrow/StitchFile.h"
#include "firrow/StitchOptionsProfile.h"
#include "hestor/PProfile.h"
#include "kestrow/PStringResManager.h"
#include "shell/Strings.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include "win32/filedialog.h"
#include "zenmor/StoOptions.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace platform::automation;

namespace {

// Reads the entries in the order the combo holds them. If the control is missing the count is not
// positive, and the result is an empty list.
std::vector<std::string> comboItems(ModalDialog& panel, int id) {
    std::vector<std::string> r;
    const int n = static_cast<int>(SendMessage(panel.item(id), CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        // CB_GETLBTEXT is given no buffer size, so an entry may have at most 255 characters. The
        // zeroes make a failed read come out as an empty string.
        char buf[256] = {};
        SendMessage(panel.item(id), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        r.push_back(buf);
    }
    return r;
}

// The file format decides under which file type the dialogs offer the result; the maximum length
// sets two formats further apart, so that a mix-up shows when options are compared.
StitchOptions formatOf(PDiskFileFormat f, int maxLength) {
    StitchOptions o;
    o.setFileFormat(f);
    o.setMaxLength(maxLength);
    return o;
}

PList<PString> filepanelsFilters() {
    PList<PString> l;
    for (const char* s : {"Tavik Embroidery Files (*.TVX)", "*.TVX", "Varrowe Stitch files (*.DST)", "*.DST",
                          "Melco Expanded Files (*.EXP)", "*.EXP"})
        l.add(PString(s));
    return l;
}
// Filter positions counted from 1, in the order of the pairs in filepanelsFilters: kDst = 2 means
// the strings at 2 and 3. Reordering that list means changing these too.
constexpr DWORD kTvx = 1, kDst = 2, kExp = 3;

// Two stored machine formats, one for each stitch file type: "Alpha" for
// DST, "Beta" for EXP.
class FilePanels : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so program_ has to stay above
    // config_, whose path is built from its root.
    FilePanels() : config_(PString((program_.root() / "config.ini").string())) {
        app_.setHomeFolder(program_.root().string());
        app_.setConfigProfile(&config_);
        // The folder must exist before the two formats are saved into it. The combos later show
        // each file by its name without ".ini", hence "Alpha" and "Beta".
        std::filesystem::create_directory(program_.root() / "Formats");
        EXPECT_EQ(StitchOptionsProfile((program_.root() / "Formats" / "Alpha.ini").string()).saveOptions(alpha), 0);
        EXPECT_EQ(StitchOptionsProfile((program_.root() / "Formats" / "Beta.ini").string()).saveOptions(beta), 0);
        EXPECT_EQ(InitBroskel(), 1);
    }
    // The destructor's body runs before the members go, so the library is closed while the app,
    // the profile and the folders still exist.
    ~FilePanels() override { TermBroskel(); }

    const StitchOptions alpha = formatOf(PDFF_DST, 70), beta = formatOf(PDFF_EXP, 80);
    ProgramFolder program_;  // with the machine-format library's language resources
    TempDir folder_;
    FakeToolApp app_;
    PProfile config_;
};

TEST_F(FilePanels, TheSaveDialogOffersTheFormatsOfTheTypeAndTheChosenOneReachesTheCaller) {
    struct Case {
        const char* what;
        DWORD type;
        std::vector<std::string> offered;
        const char* choose;  // null: cancel the dialog
        const char* result;
    };
    // The dialog starts each case with Beta, an EXP format. Under DST the combo must leave Beta
    // out and offer only Alpha; the cancelled case checks that Beta is still the dialog's format
    // afterwards.
    const Case cases[] = {
        {"DST offers Alpha", kDst, {"Alpha"}, "Alpha", "Alpha"},
        {"EXP offers Beta", kExp, {"Beta"}, "Beta", "Beta"},
        {"a cancelled run keeps the dialog's format", kExp, {"Beta"}, nullptr, "Beta"},
    };
    CCustomSaveDialog d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One dialog serves all cases. The empty name clears the format the last case chose before
        // Beta is set again.
        d.setMachineFormat(PString(), StitchOptions());
        d.setMachineFormat(PString("Beta"), beta);
        std::vector<std::string> offered;
        // Runs inside chooseFileToSave while the dialog is open, so offered is filled only after
        // that call. It captures by reference and is used within the same turn of the loop.
        auto panel = [&](ModalDialog& p) {
            offered = comboItems(p, filepanels::kSaveMachineFormatCombo);
            if (c.choose) {
                EXPECT_TRUE(p.select(filepanels::kSaveMachineFormatCombo, c.choose));
            }
        };
        if (c.choose)
            expectFileDialog(folder_.file("rose"), c.type, panel);
        else
            expectFileDialogCancel();
        PString path("rose");
        EXPECT_EQ(d.chooseFileToSave(path, "Save as", filepanelsFilters()), c.choose ? IDOK : IDCANCEL);
        // A cancelled run gets no panel callback, which leaves offered empty, so there is nothing
        // to compare.
        if (c.choose) {
            EXPECT_EQ(offered, c.offered);
        }
        PString name;
        StitchOptions options;
        d.getMachineFormat(name, options);
        EXPECT_EQ(name.str(), c.result);
        EXPECT_EQ(options, std::string(c.result) == "Alpha" ? alpha : beta);
    }
    // The last run was the cancelled one; it too was set up with the panel.
    EXPECT_EQ(shownFileDialogs().back().panelTemplate, "#7039");
}

TEST_F(FilePanels, TheOpenDialogHandsBackTheFormatChosenForTheType) {
    // The mode picks the panel template, 7037 for 0 and 7036 for 1. The format combo has to work
    // the same in both.
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        CCustomOpenDialog d(mode);
        // Starts without a format, so the Alpha read back can only come from the choice made in
        // the panel.
        d.setMachineFormat(PString(), StitchOptions());
        std::vector<std::string> offered;
        expectFileDialog(folder_.file("rose.dst"), kDst, [&](ModalDialog& p) {
            offered = comboItems(p, filepanels::kOpenMachineFormatCombo);
            EXPECT_TRUE(p.select(filepanels::kOpenMachineFormatCombo, "Alpha"));
        });
        PString path;
        ASSERT_EQ(d.chooseFileToOpen(path, "Open", filepanelsFilters()), IDOK);
        EXPECT_EQ(path.str(), folder_.file("rose.dst"));
        EXPECT_EQ(offered, std::vector<std::string>{"Alpha"});
        PString name;
        StitchOptions options;
        d.getMachineFormat(name, options);
        EXPECT_EQ(name.str(), "Alpha");
        EXPECT_EQ(options, alpha);
        EXPECT_EQ(shownFileDialogs().back().panelTemplate, mode ? "#7036" : "#7037");
    }
}

TEST_F(FilePanels, TheOpenDialogsSettingsEditTheRecognitionOptionsAndKeepThemForItsRoad) {
    PProfile state(PString((program_.root() / "state.ini").string()));
    app_.setStateProfile(&state);
    StoOptions kept;
    kept.setStoType(StoOptions::kOutlines);
    kept.setDensityVariationTolerance(0.3);
    // Kept under 1, the number mode 1 loads from. Mode 2 uses 0, where nothing is stored yet.
    kept.save(state, 1);
    // Mode 1 goes first on purpose: its edits are stored by the time mode 2 runs, and mode 2 must
    // still show the default of 15%, not the 30% kept for the other.
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        StoOptions options;
        CCustomOpenDialog d(mode, &options);
        expectFileDialog(folder_.file("rose.dst"), kDst, [&](ModalDialog& p) {
            EXPECT_TRUE(IsWindowEnabled(p.item(filepanels::kRecognitionSettingsButton)));
            // Queued before the click below, because the click opens the options dialog and
            // returns only after that dialog has closed.
            expectDialog(PMergeOptionDlg::kTemplate, [&](ModalDialog& o) {
                // The first road's options as kept; the second's are the defaults.
                EXPECT_EQ(o.text(PMergeOptionDlg::kDensityVariationEdit), mode == 1 ? "30%" : "15%");
                o.setText(PMergeOptionDlg::kMinRunStitchesEdit, "7");
                o.click(IDOK);
            });
            p.click(filepanels::kRecognitionSettingsButton);
        });
        PString path;
        ASSERT_EQ(d.chooseFileToOpen(path, "Open", filepanelsFilters()), IDOK);
        // The edit must arrive in two places: in the object handed to the dialog, and in the
        // profile, which is read back below through a fresh object.
        EXPECT_EQ(options.getMinStitchesForRun(), 7);
        StoOptions back;
        back.load(state, mode == 1 ? 1 : 0);
        EXPECT_EQ(back.getMinStitchesForRun(), 7);
    }
    // Without options the button stays disabled.
    CCustomOpenDialog none(1, nullptr);
    // The same mode as the first run above, so the missing options alone make the difference.
    expectFileDialog(folder_.file("rose.dst"), kDst, [&](ModalDialog& p) {
        EXPECT_FALSE(IsWindowEnabled(p.item(filepanels::kRecognitionSettingsButton)));
    });
    PString path;
    ASSERT_EQ(none.chooseFileToOpen(path, "Open", filepanelsFilters()), IDOK);
    // The app belongs to the fixture and outlives this local profile, so its pointer is cleared
    // before the profile goes.
    app_.setStateProfile(nullptr);
}

TEST_F(FilePanels, IconsBrowsesTheFolderOfTheTypeAndThePickedDesignBecomesTheChosenName) {
    // Two designs of the selected type and one of another. They are written as real stitch files,
    // since the browser is to show them as designs.
    for (const char* name : {"a.dst", "b.dst", "c.exp"}) {
        PStitchFileData d;
        d.stitches = {PStitch(0, 0), PStitch(30, 30)};
        ASSERT_EQ(PStitchFile::write(PString(folder_.file(name)),
                                     std::string(name).ends_with(".dst") ? PDFF_DST : PDFF_EXP, d),
                  PStitchFile::Ok);
    }
    CCustomOpenDialog d(0);
    std::string picked;
    std::vector<std::string> listed;
    expectFileDialog(folder_.file("a.dst"), kDst, [&](ModalDialog& p) {
        // As with every nested dialog, its script is queued before the button that opens it is
        // clicked.
        expectDialog(PIconDir::kTemplate, [&](ModalDialog& b) {
            // The info text is a child of the browser window, so its parent is the window that
            // takes the mouse and command messages.
            HWND browser = ::GetParent(b.item(PIconDir::kInfoText));
            listed.push_back(b.caption());
            // A click on the second design, then Enter.
            ::SendMessage(browser, WM_LBUTTONDOWN, 0, MAKELPARAM(120 + 10 + 50, 40 + 50));
            ::SendMessage(browser, WM_COMMAND, IDOK, 0);
        });
        p.click(filepanels::kIconsButton);
        // The button's parent is the panel, and the panel's parent is the common dialog, which
        // answers CDM_GETSPEC with the text of its name box. It has to be asked here, while the
        // dialog is still open.
        char nameBox[MAX_PATH] = {};
        ::SendMessage(::GetParent(::GetParent(p.item(filepanels::kIconsButton))), CDM_GETSPEC, sizeof nameBox,
                      reinterpret_cast<LPARAM>(nameBox));
        picked = nameBox;
    });
    PString path;
    d.chooseFileToOpen(path, "Open", filepanelsFilters());
    // One entry shows that the browser opened exactly once, and on the dialog's current folder.
    EXPECT_EQ(listed, std::vector<std::string>{folder_.str()});
    EXPECT_EQ(picked, "b.dst");
}

TEST_F(FilePanels, SelectionOnlyAndSaveImagesAreTheUsersChoiceWhereOffered) {
    struct Case {
        const char* what;
        int offerSelection;
        DWORD type;
        int saveImages;
        bool clickSelection, clickImages;
        bool selectionShown, imagesEnabled, imagesChecked;
        int selectionOnly, imagesAfter;
    };
    // In the last case the design comes with images, but DST can't hold them: the box is disabled
    // and clear, and yet getSaveImages gives 1 again. A cleared box must not be taken for the
    // person's choice.
    const Case cases[] = {
        {"both offered and ticked", 1, kTvx, 0, true, true, true, true, false, 1, 1},
        {"images untaken", 1, kTvx, 1, false, true, true, true, true, 0, 0},
        // The box is cleared for a type without images; the design's own
        // flag comes back as it was given.
        {"no selection offered; a stitch file keeps no images", 0, kDst, 1, false, false, false, false, false, 0, 1},
    };
    CCustomSaveDialog d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings are made before each run because the panel takes its first state from
        // them, and the dialog is shared by the cases.
        d.showSelectionOnly(c.offerSelection);
        d.setSaveImages(c.saveImages);
        expectFileDialog(folder_.file("rose"), c.type, [&](ModalDialog& p) {
            // The dialog is headless; the box's own style says whether it shows.
            EXPECT_EQ((GetWindowLong(p.item(filepanels::kSelectionOnlyBox), GWL_STYLE) & WS_VISIBLE) != 0,
                      c.selectionShown);
            // Unticked at the start of every run: the tick from the first case must not carry over
            // to the second, or a later save would silently leave out part of a design.
            EXPECT_EQ(p.check(filepanels::kSelectionOnlyBox), 0);
            EXPECT_EQ(IsWindowEnabled(p.item(filepanels::kSaveImagesBox)) != FALSE, c.imagesEnabled);
            EXPECT_EQ(p.check(filepanels::kSaveImagesBox) != 0, c.imagesChecked);
            if (c.clickSelection) p.click(filepanels::kSelectionOnlyBox);
            if (c.clickImages) p.click(filepanels::kSaveImagesBox);
        });
        PString path("rose");
        ASSERT_EQ(d.chooseFileToSave(path, "Save as", filepanelsFilters()), IDOK);
        EXPECT_EQ(d.isSelectionOnly(), c.selectionOnly);
        EXPECT_EQ(d.getSaveImages(), c.imagesAfter);
    }
}

// The dialogs with their panels as a person first sees them, compared with
// reviewed pictures: the headless render of the dialog, the panel under the
// file list.
TEST_F(FilePanels, TheDialogsWithTheirPanelsLookAsReviewed) {
    namespace fs = std::filesystem;
    fs::create_directories(folder_.path / "Designs");
    // One byte is enough, as the files are there only to be listed.
    for (const char* name : {"Badge.dst", "Crest.dst"}) std::ofstream(folder_.path / "Designs" / name) << "x";
    // The folder shows by the name it was given, the same on every run.
    WorkingFolder here(folder_.path);
    const std::string save = folder_.file("dialog-file-save-as-panel.png"),
                      open = folder_.file("dialog-file-open-panel.png");
    // The returned function holds its own copy of the file name, because it runs after render has
    // returned. The panel's parent is drawn, so the picture shows the whole dialog.
    auto render = [](const std::string& png) {
        return [png](ModalDialog& p) { EXPECT_TRUE(renderWindowToPng(GetParent(p.hwnd()), png)); };
    };
    CCustomSaveDialog s;
    s.showSelectionOnly(1);
    s.setMachineFormat(PString("Alpha"), alpha);
    // A relative name works because the working folder is the test's own; an absolute one would
    // bring a changing temporary path into the picture.
    expectFileDialog("Designs/Badge copy.dst", kDst, render(save));
    PString path("Badge copy");
    EXPECT_EQ(s.chooseFileToSave(path, "Save as", filepanelsFilters()), IDOK);
    CCustomOpenDialog o(1);
    expectFileDialog("Designs/Badge.dst", kDst, render(open));
    EXPECT_EQ(o.chooseFileToOpen(path, "Open Design", filepanelsFilters()), IDOK);
    // Compared only after both dialogs have closed, when the two pictures have been written.
    EXPECT_GOLDEN(save, "dialog-file-save-as-panel");
    EXPECT_GOLDEN(open, "dialog-file-open-panel");
}

}  // namespace

// The expected information is worked out from the header: 700 + 534 = 1234 tenths of a millimetre
// give 123.4 mm, 300 + 200 = 500 give 50.0 mm, and five colour changes make six colours.
TEST_F(FilePanels, TheOpenDialogPreviewsTheSelectedDesignAndRemembersItsBoxes) {
    // A DST with its header; its picture drawn red by the program's drawer.
    const std::string design = folder_.file("rose.dst");
    {
        std::string header = "LA:Rose            \rST:   4321\rCO:  5\r+X:  700\r-X:  534\r+Y:  300\r-Y:  200\r";
        // Spaces fill the header up to the 512 bytes a DST header takes; no stitches follow, so
        // the numbers shown can only come from the header.
        header.resize(512, ' ');
        std::ofstream(design, std::ios::binary) << header;
    }
    int drawn = 0;
    // The drawer is shared by the whole program. This one counts its calls and gives an 8 by 8
    // picture, 64 red pixels, so that the preview can be recognised by its colour alone.
    fileSeams().drawDesign = [&](const PString&, const PString&, imaging::Image& picture) {
        ++drawn;
        picture.width = picture.height = 8;
        picture.pixels.assign(64, 0xFF0000);
        return 0;
    };
    PProfile state(PString((program_.root() / "state.ini").string()));
    app_.setStateProfile(&state);
    getStringResManager()->setStringSource(
        [](int id, PString& out) { return shellstrings::getProgramString(id, out); });
    CCustomOpenDialog d;
    std::string info;
    uint32_t inFrame = 0;
    int iconBox = -1;
    expectFileDialog(design, kDst, [&](ModalDialog& p) {
        info = p.text(filepanels::kInformationText);
        HWND frame = p.item(filepanels::kIconPreviewFrame);
        // The whole dialog drawn, as the person sees it.
        ASSERT_TRUE(renderWindowToPng(GetParent(GetParent(frame)), folder_.file("open.png")));
        // Read while the dialog is open, as the frame is gone once the run ends.
        inFrame = pixelAt(frame, 20, 20);
        iconBox = p.check(filepanels::kIconPreviewBox);
        // The person switches the picture off.
        p.click(filepanels::kIconPreviewBox);
    });
    PString path;
    ASSERT_EQ(d.chooseFileToOpen(path, "Open", filepanelsFilters()), IDOK);
    EXPECT_EQ(iconBox, 1);
    EXPECT_EQ(info,
              "DESIGN:   rose.dst  \r\n\r\nInternal Name:   Rose            \r\n\r\nStitches:   4321\r\n\r\n"
              "Dimensions:\n123.4 x 50.0 mm\r\n\r\nColors:   6");
    EXPECT_EQ(inFrame, 0xFF0000u);
    // At least one call is asked for and not an exact number, since redrawing the dialog may ask
    // for the picture again.
    EXPECT_GE(drawn, 1);
    // The folder is new, so this file beside the design was made by the run.
    EXPECT_TRUE(std::filesystem::exists(folder_.file("rose.qjt")));
    // The boxes as the person left them are there at the next run.
    EXPECT_EQ(state.getIntVal("Open Dialog", "Icon Preview", 1), 0);
    EXPECT_EQ(state.getIntVal("Open Dialog", "Info Preview", 0), 1);
    int again = -1;
    expectFileDialog(design, kDst, [&](ModalDialog& p) { again = p.check(filepanels::kIconPreviewBox); });
    ASSERT_EQ(d.chooseFileToOpen(path, "Open", filepanelsFilters()), IDOK);
    EXPECT_EQ(again, 0);
    // Puts the usual functions back. The drawer refers to the local counter and must not be called
    // after this test.
    fileSeams() = FileSeams();
}

TEST_F(FilePanels, SaveIconOutlivesATypeWithoutPicturesAndTheAdvancedOptionsReachTheCaller) {
    PProfile state(PString((program_.root() / "state.ini").string()));
    app_.setStateProfile(&state);
    // The options are remembered per file type, in a section named after the extension. ScaleX is
    // stored as 0 to show that a switched-off option is respected too.
    state.setIntVal(".DST", "Remember", 1);
    state.setIntVal(".DST", "RotAngle", 45);
    state.setIntVal(".DST", "ScaleX", 0);
    CCustomSaveDialog d;
    int window = 0;
    d.setDesignWindow(&window);
    struct Seen {
        int enabled, checked;
    };
    std::vector<Seen> icon;
    std::string rotateShown;
    int advancedUnderTvx = -1;
    expectFileDialog(folder_.file("rose"), kDst, [&](ModalDialog& p) {
        // The file type list belongs to the common dialog and not to the panel, so the panel's
        // parent is wrapped to reach it.
        ModalDialog common(GetParent(p.hwnd()));
        auto seeIcon = [&] {
            icon.push_back(
                {IsWindowEnabled(p.item(filepanels::kSaveIconBox)) ? 1 : 0, p.check(filepanels::kSaveIconBox)});
        };
        // The first of three looks: under DST, under TVX, and under DST again. Entries of the type
        // list count from 0, so 0 is TVX and 1 is DST, while kDst counts from 1.
        seeIcon();
        // The person leaves the box checked, looks at TVX and comes back.
        ASSERT_TRUE(common.select(1136, 0));
        seeIcon();
        // Noted under TVX, where the advanced options must not be available; the button is clicked
        // only after the return to DST.
        advancedUnderTvx = IsWindowEnabled(p.item(filepanels::kAdvancedButton)) ? 1 : 0;
        ASSERT_TRUE(common.select(1136, 1));
        seeIcon();
        // The remembered options of DST show in the panel; a typed full
        // turn is taken.
        p.click(filepanels::kAdvancedButton);
        // Read before the new angle is typed, so it shows the remembered 45, padded to four
        // characters.
        rotateShown = p.text(filepanels::kRotateEdit);
        p.setText(filepanels::kRotateEdit, "360");
        p.setText(filepanels::kScaleYEdit, "150");
    });
    PString path("rose");
    ASSERT_EQ(d.chooseFileToSave(path, "Save as", filepanelsFilters()), IDOK);
    // Stops the test if the panel's script ended early, as the checks below index all three looks.
    ASSERT_EQ(icon.size(), 3u);
    EXPECT_EQ(icon[0].enabled, 1);
    EXPECT_EQ(icon[0].checked, 1);
    EXPECT_EQ(icon[1].enabled, 0);
    EXPECT_EQ(icon[1].checked, 0);
    EXPECT_EQ(icon[2].enabled, 1);
    EXPECT_EQ(icon[2].checked, 1) << "the person's check comes back with DST";
    EXPECT_EQ(advancedUnderTvx, 0);
    EXPECT_EQ(rotateShown, "  45");
    ASSERT_EQ(d.hasTransformOptions(), 1);
    const AdvancedSaveInfo& o = d.getTransformOptions();
    EXPECT_EQ(o.rotationOn, 1);
    // A full turn is kept as 360 and not folded to 0. The typed values replace the remembered
    // ones, while scaling in X stays off as stored.
    EXPECT_EQ(o.rotationAngle, 360);
    EXPECT_EQ(o.scaleXOn, 0);
    EXPECT_EQ(o.scaleYOn, 1);
    EXPECT_EQ(o.scaleYPercent, 150);
    // The extension follows the type selected at the end, DST, although TVX was selected in
    // between.
    EXPECT_EQ(path.str(), folder_.file("rose.DST"));
}
