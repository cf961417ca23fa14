// The Machine Formats dialog worked as the user works it: opened from the
// edit button beside a host's combo box, or directly with a caller's
// callback, over real format files.
#include "BroskelFixture.h"
#include "broskel/CFilteredMachineFormats.h"
#include "broskel/CMachineFormats.h"
#include "broskel/CMachineFormatsComboBox.h"
#include "broskel/CMachineFormatsEditButton.h"
#include "firrow/StitchOptionsProfile.h"
#include "testing/platform/Golden.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include <cstring>

namespace {

using platform::automation::ModalDialog;
namespace automation = platform::automation;

// Works the Machine Formats sheet over format files written for each test. A script queued with
// expectDialog runs when the sheet opens, either directly with Caller's callback or by a click on
// the edit button beside a host's combo box. The callback hands in the design's format and the
// selection as the sheet opens, and gets the chosen format back on OK. Applying and storing are
// separate, so the tests check what the caller received apart from what the files hold.
enum : int {
    IDC_FORMAT = 14037,
    IDC_DELETE = 14038,
    IDC_MAKE_DEFAULT = 14040,
    IDC_MAX_LENGTH = 14042,
    IDC_MIN_LENGTH = 14043,
    IDC_JUMP_SPLIT = 14045,
    IDC_MAX_NEEDLES = 14049,
    IDC_TRIMS_AS = 14052,
    IDC_JUMPS_PER_TRIM = 14053,
    IDC_MIN_REAL = 14057,
    IDC_ANGLE = 14058,
    IDC_MAX_REAL = 14059,
    IDC_NEEDLE = 14062,
};

// Lengths are in tenths of a millimetre: the default of 121 shows in the sheet as "12.1 mm", and
// 90 as "9.0 mm".
StitchOptions formatsdialogFormat(int fileFormat, int maxLength = 121) {
    StitchOptions o;
    o.setFileFormat(fileFormat);
    o.setMaxLength(static_cast<short>(maxLength));
    return o;
}

// CB_GETLBTEXT is given no size, so the buffer has to hold the longest label: a name of 255
// characters with " <from design>" makes 269 and the terminator. CB_ERR as the count, -1, gives an
// empty result.
std::vector<std::string> formatsdialogEntries(HWND combo) {
    std::vector<std::string> out;
    int n = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[300] = {};
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        out.push_back(text);
    }
    return out;
}

// The label is returned with its mark, such as " <default>", which is part of the entry's text. No
// selection gives an empty string.
std::string formatsdialogSelected(HWND combo) {
    int i = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
    if (i < 0) return std::string();
    char text[300] = {};
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return text;
}

// Page 0 is the main page, 1 the settings and 2 the advanced ones. Leaving a page makes the sheet
// take and correct what was typed there, so tests change pages to force that without closing the
// sheet.
void showPage(ModalDialog& d, int index) { SendMessage(d.hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(index), 0); }

// A caller of the dialog that records what it was handed.
struct Caller {
    // Left empty, the sheet offers no design entry.
    std::string design;
    StitchOptions designOptions;
    std::string selection;
    // Anything but 0 tells the sheet that the format was refused.
    int applyAnswer = 0;
    std::string applied;
    StitchOptions appliedOptions;
    int applies = 0;

    // Static, so that it can be passed as a plain function; the context brings back the Caller.
    // Codes 0 and 3 are questions and fill the buffer with the design's name and the selection,
    // code 1 delivers the result, and other codes are answered with 0.
    static int callback(void* context, int code, char* buffer, StitchOptions* options) {
        auto* c = static_cast<Caller*>(context);
        switch (code) {
        case 0:
            // Copies 255 characters at most and, for a longer name, writes no terminator, so the
            // byte after them has to be zero already in the sheet's buffer.
            std::strncpy(buffer, c->design.c_str(), 255);
            if (options) *options = c->designOptions;
            return 0;
        case 3: std::strncpy(buffer, c->selection.c_str(), 255); return 0;
        case 1:
            // Counted before the answer is given, so a refused apply counts too.
            ++c->applies;
            c->applied = buffer;
            if (options) c->appliedOptions = *options;
            return c->applyAnswer;
        }
        return 0;
    }
};

// Starts each test with two stored formats, Alpha as DST and the default, Beta as EXP, both with a
// length of 121. The differing file formats are what the filter tests tell them apart by.
class FormatsDialogTest : public BroskelTest {
protected:
    FormatsDialogTest() {
        EXPECT_EQ(InitBroskel(), 1);
        store("Alpha", formatsdialogFormat(PDFF_DST));
        store("Beta", formatsdialogFormat(PDFF_EXP));
        app_.machine().setDefaultMachineFormat("Alpha");
    }
    ~FormatsDialogTest() override { EXPECT_TRUE(automation::unusedDialogScripts().empty()); }
    // The file's base name is the format's name in the sheet, so storing under an existing name
    // replaces that format.
    void store(const char* name, const StitchOptions& o) {
        ASSERT_EQ(StitchOptionsProfile(formats() + "/" + name + ".INI").saveOptions(o), 0);
    }
    // Reads back through the library, to tell what the file holds from what the sheet applied.
    StitchOptions stored(const char* name) {
        StitchOptions o;
        EXPECT_EQ(CMachineFormats::GetMachineFormatOptions(name, o), 0) << name;
        return o;
    }
    // Runs the dialog for the caller, the script working it.
    void run(Caller& caller, std::function<void(ModalDialog&)> script) {
        // The script is queued first, since DoModal does not return until the script has closed
        // the sheet.
        automation::expectDialog("CMachineFormats", std::move(script));
        CMachineFormats dialog(nullptr, &caller, &Caller::callback);
        dialog.DoModal();
    }
};

// A host dialog's combo box and edit button, made as the host's template
// makes them and subclassed by the library's classes.
class HostTest : public FormatsDialogTest {
protected:
    HostTest() {
        EXPECT_TRUE(combo_.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(0, 0, 200, 200), &host_, 4012));
        EXPECT_TRUE(button_.Create("Edit", BS_PUSHBUTTON | WS_VISIBLE, CRect(0, 0, 40, 20), &host_, 4013));
        EXPECT_EQ(button_.AttachToComboBox(&combo_), 0);
    }
    // BM_CLICK is sent and not posted, so the sheet has opened, been worked and closed by the time
    // this returns, and the combo box can be checked at once.
    void click(std::function<void(ModalDialog&)> script) {
        automation::expectDialog("CMachineFormats", std::move(script));
        SendMessage(button_.m_hWnd, BM_CLICK, 0, 0);
    }
    // Declared before its controls and so destroyed after them: the combo box and the button go
    // while their parent still exists.
    HostWindow host_;
    CMachineFormatsComboBox combo_;
    // With 3 the button passes the combo box's filter on to the sheet; the plain button made with
    // 0 in the filter test shows the full list.
    CMachineFormatsEditButton button_{3};
};

TEST_F(HostTest, OkWithUnsavedEditsGivesTheComboADesignEntryAndTheUnchangedDefaultItsOwnEntry) {
    ASSERT_EQ(combo_.Initialize(), 0);
    click([](ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Machine Formats");
        EXPECT_EQ(formatsdialogEntries(d.item(IDC_FORMAT)), (std::vector<std::string>{"Alpha <default>", "Beta"}));
        EXPECT_EQ(formatsdialogSelected(d.item(IDC_FORMAT)), "Alpha <default>");
        EXPECT_EQ(d.text(IDC_MAX_LENGTH), "12.1 mm");
        EXPECT_FALSE(IsWindowEnabled(d.item(IDC_MAKE_DEFAULT)));
        d.setText(IDC_MAX_LENGTH, "9 mm");
        d.click(IDOK);
    });
    CString name;
    StitchOptions o;
    // The combo box gives the bare name and the edited options, 9 mm as 90, while its entry reads
    // "Alpha <from design>": an edited format no longer equals its file and is held as the
    // design's own.
    EXPECT_EQ(combo_.GetSelectedFormat(name, o), 0);
    EXPECT_EQ(name, "Alpha");
    EXPECT_EQ(o.getMaxLength(), 90);
    EXPECT_EQ(combo_.IsDesignFormatSelected(), 1);
    CString entry;
    combo_.GetDesignFormat(entry, o);
    EXPECT_EQ(entry, "Alpha <from design>");
    EXPECT_EQ(stored("Alpha").getMaxLength(), 121) << "OK applies; it does not store";

    // The combo's Beta, unchanged, comes back as Beta's stored entry.
    ASSERT_EQ(combo_.SetDesignFormat("", nullptr), 0);
    ASSERT_EQ(combo_.Initialize(), 0);
    click([](ModalDialog& d) {
        EXPECT_TRUE(d.select(IDC_FORMAT, "Beta"));
        d.click(IDOK);
    });
    EXPECT_EQ(combo_.IsDesignFormatSelected(), 0);
    CString text;
    combo_.GetLBText(combo_.GetCurSel(), text);
    EXPECT_EQ(text, "Beta");
}

TEST_F(HostTest, AFilteredComboOpensADialogOfTheCompatibleFormatsOnly) {
    // Beta is the one EXP format, so Alpha drops out although it is the default.
    combo_.FilterCompatibleFormats(PDFF_EXP, 0, 0);
    click([](ModalDialog& d) {
        EXPECT_EQ(formatsdialogEntries(d.item(IDC_FORMAT)), std::vector<std::string>{"Beta"});
        d.click(IDCANCEL);
    });
    CMachineFormatsEditButton plain(0);
    ASSERT_TRUE(plain.Create("Edit", BS_PUSHBUTTON | WS_VISIBLE, CRect(0, 0, 40, 20), &host_, 4014));
    ASSERT_EQ(plain.AttachToComboBox(&combo_), 0);
    automation::expectDialog("CMachineFormats", [](ModalDialog& d) {
        EXPECT_EQ(formatsdialogEntries(d.item(IDC_FORMAT)), (std::vector<std::string>{"Alpha <default>", "Beta"}));
        d.click(IDCANCEL);
    });
    SendMessage(plain.m_hWnd, BM_CLICK, 0, 0);
    // Detached, a button that takes the combo's filter opens nothing.
    ASSERT_EQ(button_.AttachToComboBox(nullptr), 0);
    // No script is queued for this click, as no sheet is to open.
    SendMessage(button_.m_hWnd, BM_CLICK, 0, 0);
}

// The lengths are corrected together: the maximum is held to the hard length, the minimum to the
// maximum, and the split between the two. In the second case the minimum 9 comes down to 8, and
// the split 7 is then below it and rises to 8. In the last, 9 without a unit is read as
// millimetres and held to 8.
TEST_F(FormatsDialogTest, TypedLengthsAreCorrectedAndShownAtOnce) {
    struct Case {
        const char *max, *min, *split;
        const char *wantMax, *wantMin, *wantSplit;
    } cases[] = {
        {"50 mm", "1 mm", "5 mm", "12.7 mm", "1.0 mm", "5.0 mm"},  // above the hard length
        {"8 mm", "9 mm", "7 mm", "8.0 mm", "8.0 mm", "8.0 mm"},    // minimum above maximum, split raised
        {"8 mm", "1 mm", "0.5 mm", "8.0 mm", "1.0 mm", "1.0 mm"},  // split below the minimum
        {"8 mm", "-3", "9", "8.0 mm", "0.0 mm", "8.0 mm"},         // negative first becomes 0
    };
    for (const Case& c : cases) {
        Caller caller;
        run(caller, [&](ModalDialog& d) {
            d.setText(IDC_MAX_LENGTH, c.max);
            d.setText(IDC_MIN_LENGTH, c.min);
            d.setText(IDC_JUMP_SPLIT, c.split);
            // Going to another page and back makes the sheet correct the fields and show the
            // result.
            showPage(d, 1);
            showPage(d, 0);
            EXPECT_EQ(d.text(IDC_MAX_LENGTH), c.wantMax) << c.max;
            EXPECT_EQ(d.text(IDC_MIN_LENGTH), c.wantMin) << c.min;
            EXPECT_EQ(d.text(IDC_JUMP_SPLIT), c.wantSplit) << c.split;
            d.click(IDCANCEL);
        });
    }
}

TEST_F(FormatsDialogTest, SettingsAndAdvancedLimitWhatIsTyped) {
    // Chenille support makes the advanced fields usable, and with no trim code the trims have to
    // be written as jumps, which enables the count of jumps per trim.
    StitchOptions chenille = formatsdialogFormat(PDFF_DST);
    chenille.setHasChenilleSupport(1);
    chenille.setHasTrimCode(0);
    chenille.setTrimsAsJumps(1);
    store("Chenille", chenille);
    app_.machine().setDefaultMachineFormat("Chenille");
    // Needles stop at 999 and jumps at 99, and the real length at 32767, the most a short holds.
    // The minimum follows the maximum, 50 becoming 40. The angle is not held to the nearer end: 90
    // and 200 both become 120, while 150 stays.
    struct Case {
        const char *needles, *jumps, *maxReal, *minReal, *angle;
        const char *wantNeedles, *wantJumps, *wantMax, *wantMin, *wantAngle;
    } cases[] = {
        {"1500", "150", "60", "10", "90", "999", "99", "60", "10", "120"},
        {"12", "3", "40", "50", "200", "12", "3", "40", "40", "120"},
        {"12", "3", "40000", "10", "150", "12", "3", "32767", "10", "150"},
    };
    for (const Case& c : cases) {
        Caller caller;
        run(caller, [&](ModalDialog& d) {
            showPage(d, 1);
            // Without a trim code only "Jumps" is offered, and jumps per trim is usable.
            EXPECT_EQ(formatsdialogEntries(d.item(IDC_TRIMS_AS)), std::vector<std::string>{"Jumps"});
            EXPECT_TRUE(IsWindowEnabled(d.item(IDC_JUMPS_PER_TRIM)));
            d.setText(IDC_MAX_NEEDLES, c.needles);
            d.setText(IDC_JUMPS_PER_TRIM, c.jumps);
            showPage(d, 2);
            d.setText(IDC_MAX_REAL, c.maxReal);
            d.setText(IDC_MIN_REAL, c.minReal);
            d.setText(IDC_ANGLE, c.angle);
            showPage(d, 1);
            EXPECT_EQ(d.text(IDC_MAX_NEEDLES), c.wantNeedles);
            EXPECT_EQ(d.text(IDC_JUMPS_PER_TRIM), c.wantJumps);
            showPage(d, 2);
            EXPECT_EQ(d.text(IDC_MAX_REAL), c.wantMax);
            EXPECT_EQ(d.text(IDC_MIN_REAL), c.wantMin);
            EXPECT_EQ(d.text(IDC_ANGLE), c.wantAngle);
            // OK is clicked on the advanced page, yet the needles typed on the settings page are
            // applied as well: the pages work on the same options.
            d.click(IDOK);
        });
        EXPECT_EQ(caller.applied, "Chenille");
        EXPECT_EQ(caller.appliedOptions.getMaxNeedles(), std::atoi(c.wantNeedles));
        EXPECT_EQ(caller.appliedOptions.getShortcutAngle(), std::atoi(c.wantAngle));
    }
}

TEST_F(FormatsDialogTest, FieldsAFormatCannotShowAreNeitherShownNorStored) {
    // Holds values behind switches that are off: a real length of 77 without chenille support and
    // needle 5 without a borer needle. They must neither show nor be lost.
    StitchOptions plain = formatsdialogFormat(PDFF_DST);
    plain.setHasChenilleSupport(0);
    plain.setMaxRealLength(77);
    plain.setHasBorerNeedle(0);
    plain.setBorerNeedle(5);
    store("Plain", plain);
    app_.machine().setDefaultMachineFormat("Plain");
    Caller caller;
    run(caller, [&](ModalDialog& d) {
        showPage(d, 2);
        EXPECT_EQ(d.text(IDC_MAX_REAL), "");
        EXPECT_FALSE(IsWindowEnabled(d.item(IDC_MAX_REAL)));
        EXPECT_FALSE(IsWindowVisible(d.item(IDC_NEEDLE)));
        // Sets the hidden field directly, which a user could not do; the page has to ignore it
        // when it is left.
        d.setText(IDC_NEEDLE, "44");
        showPage(d, 0);
        d.click(IDOK);
    });
    // Compares the options whole, so the 77 and the 5 must still be there and the 44 must not have
    // been taken.
    EXPECT_EQ(caller.appliedOptions, plain) << "nothing was changed that the format shows";
}

TEST_F(FormatsDialogTest, ChoosingAnotherFormatAsksBeforeUnsavedEditsGo) {
    Caller caller;
    run(caller, [](ModalDialog& d) {
        d.setText(IDC_MAX_LENGTH, "5 mm");
        // Queued before the selection changes, since the question is asked while the change is
        // being handled. Cancel puts Alpha back with the typed 5 mm, and OK further down drops the
        // edit and loads Beta.
        automation::expectMessageBox("have not been saved", IDCANCEL);
        d.select(IDC_FORMAT, "Beta");
        EXPECT_EQ(formatsdialogSelected(d.item(IDC_FORMAT)), "Alpha <default>");
        EXPECT_EQ(d.text(IDC_MAX_LENGTH), "5.0 mm");
        automation::expectMessageBox("have not been saved", IDOK);
        d.select(IDC_FORMAT, "Beta");
        EXPECT_EQ(formatsdialogSelected(d.item(IDC_FORMAT)), "Beta");
        EXPECT_EQ(d.text(IDC_MAX_LENGTH), "12.1 mm");
        // The entry already current: nothing is asked or loaded.
        d.select(IDC_FORMAT, "Beta");
        d.click(IDOK);
    });
    EXPECT_EQ(caller.applied, "Beta");
    // Beta's options arrive as stored: nothing of the edit made to Alpha is carried over.
    EXPECT_EQ(caller.appliedOptions, formatsdialogFormat(PDFF_EXP));
}

// The design's Alpha stands beside the stored Alpha, told apart by its mark and its length, 100
// against 121. Saving it as Gamma turns it into a stored format, and the design entry leaves the
// list.
TEST_F(FormatsDialogTest, TheDesignFormatIsOfferedUntilSavedUnderAName) {
    Caller caller;
    caller.design = "Alpha <from design>";
    caller.designOptions = formatsdialogFormat(PDFF_DST, 100);
    caller.selection = "Alpha <from design>";
    std::string saved = file("Formats/Gamma.INI");
    run(caller, [&](ModalDialog& d) {
        EXPECT_EQ(formatsdialogEntries(d.item(IDC_FORMAT)),
                  (std::vector<std::string>{"Alpha <default>", "Alpha <from design>", "Beta"}));
        EXPECT_EQ(formatsdialogSelected(d.item(IDC_FORMAT)), "Alpha <from design>");
        EXPECT_EQ(d.text(IDC_MAX_LENGTH), "10.0 mm");
        EXPECT_FALSE(IsWindowEnabled(d.item(IDC_MAKE_DEFAULT))) << "the design format cannot become the default";
        // The answer for the file dialog is queued before the click that opens it.
        automation::expectFileDialog(saved);
        d.click(14039);
        EXPECT_EQ(formatsdialogEntries(d.item(IDC_FORMAT)),
                  (std::vector<std::string>{"Alpha <default>", "Beta", "Gamma"}));
        EXPECT_EQ(formatsdialogSelected(d.item(IDC_FORMAT)), "Gamma");
        EXPECT_TRUE(IsWindowEnabled(d.item(IDC_DELETE)));
        d.click(IDOK);
    });
    EXPECT_EQ(caller.applied, "Gamma");
    EXPECT_EQ(stored("Gamma"), caller.designOptions);
    // A format saved by the user may be deleted again, which is also why the delete button is
    // enabled just above.
    EXPECT_EQ(stored("Gamma").getCanDelete(), 1);
}

TEST_F(FormatsDialogTest, DeletingTheDesignEntryTouchesNoFileAndAProtectedFormatCannotGo) {
    StitchOptions locked = formatsdialogFormat(PDFF_DST, 80);
    locked.setCanDelete(0);
    store("Locked", locked);
    Caller caller;
    // Given without the mark and with no selection: the sheet adds " <from design>" itself and
    // opens on that entry, although a stored Beta exists.
    caller.design = "Beta";
    caller.designOptions = formatsdialogFormat(PDFF_EXP, 99);
    run(caller, [&](ModalDialog& d) {
        EXPECT_EQ(formatsdialogSelected(d.item(IDC_FORMAT)), "Beta <from design>");
        d.click(IDC_DELETE);
        EXPECT_EQ(formatsdialogEntries(d.item(IDC_FORMAT)),
                  (std::vector<std::string>{"Alpha <default>", "Beta", "Locked"}));
        d.select(IDC_FORMAT, "Locked");
        EXPECT_FALSE(IsWindowEnabled(d.item(IDC_DELETE)));
        // Clicked although disabled: the file must still be there after the run, as the check on
        // Locked below shows.
        d.click(IDC_DELETE);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(stored("Beta"), formatsdialogFormat(PDFF_EXP));
    EXPECT_EQ(stored("Locked"), locked);
    EXPECT_EQ(caller.applies, 0);
}

TEST_F(FormatsDialogTest, MakeDefaultMovesTheMarkAndTheDesignFormatCannotTakeIt) {
    Caller caller;
    run(caller, [](ModalDialog& d) {
        d.select(IDC_FORMAT, "Beta");
        EXPECT_TRUE(IsWindowEnabled(d.item(IDC_MAKE_DEFAULT)));
        // Takes effect at once and not on OK: the mark moves within the open sheet, and the Cancel
        // that follows does not undo it.
        d.click(IDC_MAKE_DEFAULT);
        EXPECT_EQ(formatsdialogEntries(d.item(IDC_FORMAT)), (std::vector<std::string>{"Alpha", "Beta <default>"}));
        EXPECT_EQ(formatsdialogSelected(d.item(IDC_FORMAT)), "Beta <default>");
        EXPECT_FALSE(IsWindowEnabled(d.item(IDC_MAKE_DEFAULT)));
        d.click(IDCANCEL);
    });
    CString def;
    StitchOptions o;
    EXPECT_EQ(CMachineFormats::GetDefaultMachineFormat(def, o), 0);
    EXPECT_EQ(def, "Beta") << "made default during the dialog, kept after Cancel";

    struct Probe : CMachineFormats {
        using CMachineFormats::CMachineFormats;
    };
    // Worked without DoModal: initialize is called directly on a sheet given its design entry, to
    // reach the refusals that the disabled button keeps a user from. The design entry cannot
    // become the default, answer 5, and an empty name cannot be saved, answer 87.
    Probe sheet;
    sheet.designEntry = "Alpha <from design>";
    sheet.designOptions = formatsdialogFormat(PDFF_DST, 10);
    sheet.initialize();
    EXPECT_EQ(sheet.designIsCurrent, 1);
    EXPECT_EQ(sheet.makeDefault("Alpha <from design>"), 5);
    EXPECT_EQ(sheet.saveFormat(""), 87);
}

TEST_F(FormatsDialogTest, ARefusedApplyIsToldAndALongNameStaysInItsBuffer) {
    Caller caller;
    caller.applyAnswer = 4;
    // Expected before the sheet runs, since the message comes from within the OK click, when the
    // callback answers 4.
    automation::expectMessageBox("Unable to apply the machine format", IDOK);
    run(caller, [](ModalDialog& d) { d.click(IDOK); });
    EXPECT_EQ(caller.applies, 1);

    // A caller's design name of 300 characters reaches the dialog as the 255
    // its buffer holds.
    Caller longName;
    longName.design = std::string(300, 'n');
    longName.designOptions = formatsdialogFormat(PDFF_DST, 60);
    run(longName, [](ModalDialog& d) {
        EXPECT_EQ(formatsdialogSelected(d.item(IDC_FORMAT)), std::string(255, 'n') + " <from design>");
        d.click(IDOK);
    });
    // The name comes back without the mark shown in the list, and still cut to 255.
    EXPECT_EQ(longName.applied, std::string(255, 'n'));
}

TEST_F(FormatsDialogTest, AFilteredDialogFallsBackFromAnIncompatibleSelection) {
    Caller caller;
    // Alpha is a DST format and so is not in a list filtered for EXP; the sheet opens on Beta, the
    // one entry left, and applies that.
    caller.selection = "Alpha";
    automation::expectDialog("CMachineFormats", [](ModalDialog& d) {
        EXPECT_EQ(formatsdialogEntries(d.item(IDC_FORMAT)), std::vector<std::string>{"Beta"});
        EXPECT_EQ(formatsdialogSelected(d.item(IDC_FORMAT)), "Beta");
        d.click(IDOK);
    });
    CFilteredMachineFormats dialog(1, PDFF_EXP, nullptr, &caller, &Caller::callback);
    dialog.DoModal();
    EXPECT_EQ(caller.applied, "Beta");
}

// The sheet as a person first sees it on each of its pages, the default
// format chosen.
TEST_F(FormatsDialogTest, LooksAsReviewed) {
    // In page order: the loop uses the index both for the page to show and for the picture's name.
    const char* goldens[] = {"dialog-machine-format-main", "dialog-machine-format-settings",
                             "dialog-machine-format-advanced"};
    Caller caller;
    run(caller, [&](ModalDialog& d) {
        for (int page = 0; page < 3; ++page) {
            showPage(d, page);
            ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), file(std::string(goldens[page]) + ".png")));
        }
        d.click(IDCANCEL);
    });
    // Compared after the sheet has closed, so a picture that differs does not stop the remaining
    // pages from being rendered.
    for (const char* name : goldens) EXPECT_GOLDEN(file(std::string(name) + ".png"), name);
}

}  // namespace
