// The settings sheet builder and its dialog, with small test pages in the
// page table's rows: which pages are kept, how they are titled and linked,
// and how Paste and hot styles reach shown and unshown pages; and the whole
// sheet over selected segments, with the program's stitch-type pages.
#include "core/platform.h"
#include "corvane/PHotTable.h"
#include "kestrow/PControl.h"
#include "progsettings/FormatClipboard.h"
#include "stitchpages/StitchPages.h"
#include "stitchsettings/PSPage.h"
#include "stitchsettings/PStylePropertyDialog.h"
#include "stitchsettings/SettingsSheet.h"
#include "stitchsettings/SettingsSheetSeams.h"
#include "tamsic/PFStyle.h"
#include "testing/app/OneEditPage.h"
#include "testing/app/SheetOutput.h"
#include "win32/automation.h"
#include "win32/dialog.h"
#include "win32/propsheet.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// The edit's id 100 is the one the tests read and type into through d.text(100) and d.type(100,
// ...), so both must change together.
const DialogItem kSettingssheetItems[] = {{WC_EDIT, 100, "", WS_TABSTOP | WS_VISIBLE, 10, 10, 60, 12}};
const DialogTemplate kTemplate{WS_CHILD, "Test", "MS Sans Serif", 8, 0, 0, 200, 120, kSettingssheetItems, 1};

// What the test pages were made with and linked to.
struct Seen {
    // Keyed by label text and written when a page is made, before the sheet decides whether to
    // keep it. A second page with the same label overwrites the first entry.
    std::map<std::string, SettingsPageArgs> args;
    std::vector<std::string> links;
    std::vector<std::string> asked;   // pages asked whether they may close
    std::vector<std::string> closed;  // pages gone, in order
};
// The fixture does not clear this record, so the exact lists compared below need it to be empty
// when a test starts. A test that runs two sheets sees the second one's entries added to the
// first's unless it clears them itself.
Seen& seen() { return platform::processState<Seen>(); }

// A page that shows one label in one edit, on the template whose size the
// Paste button's place is measured against.
class LabelPage : public apptest::OneEditPage {
public:
    // The template name must match the one the fixture registers, and that registration has to
    // come before a page is built on it.
    LabelPage(PWindowObject* parent, const PLabel* label) : OneEditPage(parent, label, "#9002") {}
};

// The settings painter's clipboard as the program hands it to the sheet:
// empty until the test copies settings onto it, emptied when the test ends.
class SettingssheetClipboard {
public:
    SettingssheetClipboard() {
        // The bag is fetched at the moment of the call, so settings copied while the sheet is
        // already open are found by the next Paste.
        settingsSheetSeams().formatClipboardBag = [] { return getFormatClipboardBag(); };
    }
    ~SettingssheetClipboard() {
        clearFormatClipboard();
        settingsSheetSeams().formatClipboardBag = nullptr;
    }
    SettingssheetClipboard(const SettingssheetClipboard&) = delete;
    SettingssheetClipboard& operator=(const SettingssheetClipboard&) = delete;
    // What the copy tool leaves: copies of the settings.
    void setSettings(const PSetBag& settings) {
        // Clearing first makes a second call replace the clipboard's contents instead of adding to
        // them.
        clearFormatClipboard();
        // The clipboard gets copies, so the caller's bag keeps its own settings and may go out of
        // scope independently.
        for (PSetting* s : settings.getSettings()) formatClipboard().add(s->copy());
    }
};

// The label is a template argument because a factory receives just the parent and the page
// arguments. Each label thus yields its own plain function that can stand in a table row.
template <auto L>
PSPage* makePage(PWindowObject* parent, const SettingsPageArgs& args) {
    seen().args[L->getLabel().str()] = args;
    return new LabelPage(parent, L);
}

template <auto L>
void linkPage(PSPage* page, PSPage* companion) {
    // A link call may come with a null companion, which is recorded as "none" so that it can be
    // told apart from a link that was not called at all.
    std::string to = companion ? companion->getPageTitle().str() : "none";
    seen().links.push_back(page->getPageTitle().str() + " -> " + to);
}

// The whole row is replaced, link included. Filling a row again without a link therefore removes
// the one the fixture gave it, as the closing test does to the Satin row.
void fill(SettingsPage row, SettingsPageFactory make, SettingsPageLink link = nullptr) {
    settingsPageMakers()[static_cast<size_t>(row)] = SettingsPageMaker{make, link};
}

// The page titles of the running sheet, in tab order.
std::vector<std::string> titles(ModalDialog& d) {
    std::vector<std::string> r;
    auto n = static_cast<int>(SendMessage(d.hwnd(), PSM_GETPAGECOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        SendMessage(d.hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
        auto page = reinterpret_cast<HWND>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
        // A window that is not a property page gives "?" instead of being skipped, so the list
        // keeps its length and positions and the comparison fails at the right tab.
        auto* p = dynamic_cast<PPropertySheet*>(PWindowObject::getWinPtr(page));
        r.push_back(p ? p->getPageTitle().str() : "?");
    }
    return r;
}

class SettingsSheetTest : public ::testing::Test {
protected:
    // Each row filled here shows a different label, so a test picks its pages just by choosing
    // which settings to add. Satin and Complex Fills also get a link, which records the effects
    // page they are paired with.
    SettingsSheetTest() {
        platform::resources::addTestDialogTemplate("#9002", kTemplate);
        fill(SettingsPage::Text, makePage<&gStitchLength>);
        fill(SettingsPage::Satin, makePage<&gLaserCutPower>, linkPage<&gLaserCutPower>);
        fill(SettingsPage::SatinEffects, makePage<&gLaserCutVelocity>);
        fill(SettingsPage::ComplexFills, makePage<&gLaserCutHeight>, linkPage<&gLaserCutHeight>);
        fill(SettingsPage::ComplexFillEffects, makePage<&gPercentagePullComp>);
        fill(SettingsPage::Underlay, makePage<&gLaserCutRepeat>);
        fill(SettingsPage::Programmed, makePage<&gRunStyle>);
        fill(SettingsPage::LaserCut, makePage<&gLaserCutDelay>);
        fill(SettingsPage::LaserBitmap, makePage<&gLaserCutWkArea>);
        fill(SettingsPage::LaserControl, makePage<&gLaserPlaceStop>);
    }
    // The settings a sheet puts in the output belong to the test, and the list holds bare
    // pointers, so they are deleted here. A dialog script still waiting means that a dialog the
    // test expected did not open, and fails the test.
    ~SettingsSheetTest() override {
        for (PSetting* s : output) delete s;
        EXPECT_TRUE(automation::unusedDialogScripts().empty());
    }
    // The script has to be queued before the sheet is shown, because the call is modal and returns
    // only once the script has ended the dialog. The result is 0 for OK, 2 for Cancel and 1 when
    // the sheet could not be built or run.
    int segmentSheet(std::function<void(ModalDialog&)> script, int seit = 0) {
        automation::expectDialog("PStylePropertyDialog", std::move(script));
        return showSegmentSettingsSheet(&owner, settings.getSettings(), output, 1.0, 0, seit);
    }
    std::vector<std::string> outputOf(const PLabel& label) const { return apptest::valuesOf(output, label); }

    PWindow owner{nullptr, "Owner"};
    PSetBag settings;
    // A test that runs several sheets must delete these settings and clear the list between runs,
    // or the values of one run are counted in the next.
    PList<PSetting*> output;
};

TEST_F(SettingsSheetTest, KeepsThePagesThatShowALabelInTableOrderWithTheirTitles) {
    // The bitmap page's setting goes in first and the text page's second, yet the tabs below start
    // with Text: the order comes from the page table, not from the settings. The satin effects
    // label is left out, so that page is dropped.
    settings.add(new PSetting(&gLaserCutWkArea, 1.0));
    settings.add(new PSetting(&gStitchLength, 2.0));
    settings.add(new PSetting(&gRunStyle, 0));
    settings.add(new PSetting(&gLaserCutRepeat, 2.0));
    settings.add(new PSetting(&gLaserCutPower, 50.0));
    EXPECT_EQ(
        segmentSheet([](ModalDialog& d) {
            EXPECT_EQ(d.caption(), "Segment Settings");
            EXPECT_EQ(titles(d), (std::vector<std::string>{"Text", "Satin", "Underlay", "Programmed", "Laser Bitmap"}));
            EXPECT_EQ(d.text(IDHELP), "Paste");
            RECT help{}, ok{}, cancel{};
            // All three rectangles are in screen coordinates, so their left edges can be compared
            // directly.
            GetWindowRect(d.item(IDHELP), &help);
            GetWindowRect(d.item(IDOK), &ok);
            GetWindowRect(d.item(IDCANCEL), &cancel);
            EXPECT_LT(help.left, ok.left) << "Paste stands at the left";
            EXPECT_LT(ok.left, cancel.left);
            d.click(IDOK);
        }),
        0);
    // A segment sheet hands its pages runPattern 1; the style sheet in the next test hands the
    // same page 0.
    EXPECT_EQ(seen().args["Run Style"].runPattern, 1);
    EXPECT_EQ(seen().links, (std::vector<std::string>{})) << "no satin effects page, no companion";
}

TEST_F(SettingsSheetTest, ContourStitchingAndThePlotterDropPagesAndStylesTitleTheProgrammedPageAsFill) {
    settings.add(new PSetting(&gIsContourStitch, 1));
    settings.add(new PSetting(&gLaserCutRepeat, 2.0));
    settings.add(new PSetting(&gLaserCutDelay, 2.0));
    settings.add(new PSetting(&gLaserCutWkArea, 1.0));
    settings.add(new PSetting(&gRunStyle, 0));
    segmentSheet(
        [](ModalDialog& d) {
            // Labels for Underlay and Laser Cut are among the settings, but neither page appears:
            // contour stitching removes the first and the plotter flag of 1 the second.
            EXPECT_EQ(titles(d), (std::vector<std::string>{"Programmed", "Laser Bitmap"}));
            d.click(IDOK);
        },
        1);
    // This looks with count because indexing the map would insert the missing entry. It must also
    // stand before the style sheet below, which does make the laser cut page and records it in the
    // same map.
    EXPECT_EQ(seen().args.count("Laser Cut Delay"), 0u) << "the laser cut page is not even made";
    EXPECT_EQ(seen().args["Laser Cut Work Area"].seitPlotterOn, 1);

    PSetBag style;
    automation::expectDialog("PStylePropertyDialog", [](ModalDialog& d) {
        EXPECT_EQ(titles(d), (std::vector<std::string>{"Underlay", "Programmed Fill", "Laser Cut", "Laser Bitmap"}));
        d.click(IDOK);
    });
    // The settings are rebuilt without the contour label, and the style sheet takes no plotter
    // argument here, so Underlay and Laser Cut both come back.
    settings.empty();
    settings.add(new PSetting(&gLaserCutRepeat, 2.0));
    settings.add(new PSetting(&gLaserCutDelay, 2.0));
    settings.add(new PSetting(&gLaserCutWkArea, 1.0));
    settings.add(new PSetting(&gRunStyle, 0));
    EXPECT_EQ(showStyleSettingsSheet(&owner, settings.getSettings(), style.getSettings(), output, "Style Settings", 1),
              0);
    // The second sheet made this page again and overwrote the entry, so this is the style sheet's
    // value and not the 1 of a segment sheet.
    EXPECT_EQ(seen().args["Run Style"].runPattern, 0);
}

TEST_F(SettingsSheetTest, CompanionPagesAreLinkedAndCancelAnswersTwo) {
    settings.add(new PSetting(&gLaserCutPower, 50.0));
    settings.add(new PSetting(&gLaserCutVelocity, 5.0));
    settings.add(new PSetting(&gLaserCutHeight, 1.0));
    EXPECT_EQ(segmentSheet([](ModalDialog& d) { d.click(IDCANCEL); }), 2);
    // The two rows differ when the effects page is missing. Complex Fills is still linked, with a
    // null companion, while Satin in the first test gets no link call at all.
    EXPECT_EQ(seen().links, (std::vector<std::string>{"Satin -> Satin Path/Column Effects", "Complex Fills -> none"}));
    EXPECT_TRUE(output.isEmpty());
    // No script is queued for this call: without a parent the answer is the same as for Cancel,
    // and no dialog opens.
    EXPECT_EQ(showSegmentSettingsSheet(nullptr, settings.getSettings(), output, 1.0, 0, 0), 2) << "no parent";
}

TEST_F(SettingsSheetTest, AStyleSheetsUnopenedPagesReturnTheStylesValuesEvenOnCancel) {
    // This label puts the Text page first, so the sheet opens on it and the Satin page stays
    // unopened.
    settings.add(new PSetting(&gStitchLength, 2.0));
    settings.add(new PSetting(&gLaserCutPower, 50.0));
    PSetBag style;
    // The style's 70 differs from the 50 in the settings, so the output shows which of the two an
    // unopened page returns.
    style.add(new PSetting(&gLaserCutPower, 70.0));
    automation::expectDialog("PStylePropertyDialog", [](ModalDialog& d) { d.click(IDCANCEL); });
    EXPECT_EQ(showStyleSettingsSheet(&owner, settings.getSettings(), style.getSettings(), output, "Style Settings", 1),
              2);
    EXPECT_EQ(outputOf(gLaserCutPower), (std::vector<std::string>{"70"}));
    EXPECT_TRUE(outputOf(gStitchLength).empty()) << "the opened page wrote nothing on Cancel";
}

TEST_F(SettingsSheetTest, PasteAndHotStylesReachShownAndUnshownPages) {
    SettingssheetClipboard clipboard;
    settings.add(new PSetting(&gStitchLength, 2.0));
    settings.add(new PSetting(&gLaserCutPower, 50.0));
    settings.add(new PSetting(&gLaserCutWkArea, 1.0));
    PSetBag copied;
    copied.add(new PSetting(&gStitchLength, 4.0));
    copied.add(new PSetting(&gLaserCutPower, 60.0));
    // The message below carries a bare pointer to this style, so the handle must stay alive until
    // the dialog has dealt with it.
    PHandle<PFStyle> hot(new PFStyle("Hot"));
    hot->add(new PSetting(&gLaserCutWkArea, 9.0));
    segmentSheet([&](ModalDialog& d) {
        EXPECT_EQ(d.text(100), "2");
        d.click(IDHELP);
        EXPECT_EQ(d.text(100), "2") << "an empty clipboard does nothing";
        clipboard.setSettings(copied);
        d.click(IDHELP);
        EXPECT_EQ(d.text(100), "4") << "the shown page's control";
        // The style is sent to the sheet's window, not to a page. It holds just the work area
        // label, so the 4 and 60 pasted before it must survive while the work area goes from 1 to
        // 9 on a page that is not shown.
        SendMessage(d.hwnd(), PHotStyleEvent::kMessage, 0, reinterpret_cast<LPARAM>(hot.get()));
        d.click(IDOK);
    });
    EXPECT_EQ(outputOf(gStitchLength), (std::vector<std::string>{"4"}));
    EXPECT_EQ(outputOf(gLaserCutPower), (std::vector<std::string>{"60"})) << "an unshown page's copy";
    EXPECT_EQ(outputOf(gLaserCutWkArea), (std::vector<std::string>{"9"}));
}

TEST_F(SettingsSheetTest, PasteThenCancelHandsNothingBackAndPasteThenOkAppliesEachValueOnce) {
    SettingssheetClipboard clipboard;
    settings.add(new PSetting(&gStitchLength, 2.0));
    settings.add(new PSetting(&gLaserCutPower, 50.0));
    PSetBag copied;
    copied.add(new PSetting(&gStitchLength, 4.0));
    copied.add(new PSetting(&gLaserCutPower, 60.0));
    clipboard.setSettings(copied);
    struct Case {
        const char* what;
        int button;
        int answer;
        std::vector<std::string> length, power;
    };
    // Both cases use the same clipboard and the same settings of 2 and 50, so the button alone
    // decides between an empty output and one entry per label.
    const Case cases[] = {
        {"Cancel: the callers apply nothing", IDCANCEL, 2, {}, {}},
        {"OK: once per label, the shown and the unshown page alike", IDOK, 0, {"4"}, {"60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (PSetting* s : output) delete s;
        output.clear();
        EXPECT_EQ(segmentSheet([&](ModalDialog& d) {
                      // Pasting twice would show up as two entries for a label if each Paste added
                      // to the output instead of replacing the pending value.
                      d.click(IDHELP);
                      d.click(IDHELP);
                      d.click(c.button);
                  }),
                  c.answer);
        EXPECT_EQ(outputOf(gStitchLength), c.length);
        EXPECT_EQ(outputOf(gLaserCutPower), c.power);
        // The two checks above look at their own labels; this one makes sure that no other label
        // was handed back either.
        if (c.button == IDCANCEL) {
            EXPECT_TRUE(output.isEmpty());
        }
    }
}

// As a person works the sheet from the keyboard: it opens with the first
// page's field ready to be typed over, and Return there is OK, not Paste.
TEST_F(SettingsSheetTest, ANumberTypedAtOnceAndReturnAreTakenAsOk) {
    settings.add(new PSetting(&gStitchLength, 2.0));
    EXPECT_EQ(segmentSheet([](ModalDialog& d) {
                  EXPECT_EQ(GetFocus(), d.item(100));
                  // The field starts as "2" with its text selected, so the typed digit replaces
                  // it. Without the selection the result would be "25" or "52".
                  for (char ch : std::string("5")) SendMessage(GetFocus(), WM_CHAR, static_cast<WPARAM>(ch), 0);
                  EXPECT_EQ(d.text(100), "5");
                  // Return is passed through IsDialogMessage because that is where Windows turns
                  // the key into a press of the default button. Sending the key straight to the
                  // edit would not test which button is the default.
                  MSG ret{GetFocus(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
                  EXPECT_TRUE(IsDialogMessage(d.hwnd(), &ret));
                  EXPECT_TRUE(d.ended());
              }),
              0);
    EXPECT_EQ(outputOf(gStitchLength), std::vector<std::string>{"5"});
}

TEST_F(SettingsSheetTest, APageNeverShownLeavesStandingWhatAShownPageOfTheSameLabelWrote) {
    // The sequin and stitch segment pages share a label; the sheet opens on
    // the first, and the user never opens the second.
    fill(SettingsPage::Sequin, makePage<&gGridOriginX>);
    fill(SettingsPage::StitchSegment, makePage<&gGridOriginX>);
    struct Case {
        const char* what;
        int styleMode;
        bool paste;
    };
    const Case cases[] = {
        {"a style sheet: the unshown page holds the style's value", 1, false},
        {"pasted into both, then typed into the shown page", 0, true},
    };
    SettingssheetClipboard clipboard;
    PSetBag copied;
    copied.add(new PSetting(&gGridOriginX, 9.0));
    clipboard.setSettings(copied);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (PSetting* s : output) delete s;
        output.clear();
        settings.empty();
        settings.add(new PSetting(&gGridOriginX, 1.0));
        PSetBag style;
        style.add(new PSetting(&gGridOriginX, 5.0));
        automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
            // Paste puts 9 into both pages, so the unshown one then holds a pending value that
            // competes with the 7 typed next.
            if (c.paste) d.click(IDHELP);
            d.type(100, "7");
            // Focus leaves the edit before the click, as it does when a person presses OK with the
            // mouse.
            d.focus(IDOK);
            d.click(IDOK);
        });
        int r = c.styleMode ? showStyleSettingsSheet(&owner, settings.getSettings(), style.getSettings(), output,
                                                     "Style Settings", 1)
                            : showSegmentSettingsSheet(&owner, settings.getSettings(), output, 1.0, 0, 0);
        EXPECT_EQ(r, 0);
        // Exactly one entry may come back. The unshown page's 5 from the style, or 9 from the
        // Paste, must neither replace the 7 nor stand beside it.
        EXPECT_EQ(outputOf(gGridOriginX), (std::vector<std::string>{"7"})) << "the value the user typed, alone";
    }
}

TEST_F(SettingsSheetTest, ASheetThatCannotBeBuiltOrRunAnswersOneAndLeavesTheOutputAlone) {
    // A style sheet whose first page is kept and whose style holds its label:
    // had the sheet run, the unshown page would return the style's value.
    settings.add(new PSetting(&gStitchLength, 2.0));
    settings.add(new PSetting(&gLaserCutPower, 50.0));
    PSetBag style;
    style.add(new PSetting(&gStitchLength, 5.0));
    // No dialog script is queued for these calls, since none of the three gets as far as a running
    // dialog.
    auto styleSheet = [&] {
        return showStyleSettingsSheet(&owner, settings.getSettings(), style.getSettings(), output, "Style Settings", 1);
    };

    // A page that cannot be made after the first was kept.
    fill(SettingsPage::Satin, [](PWindowObject*, const SettingsPageArgs&) -> PSPage* { return nullptr; });
    EXPECT_EQ(styleSheet(), 1);
    EXPECT_TRUE(output.isEmpty()) << "the kept page returns nothing: the sheet never ran";
    EXPECT_EQ(refreshOpenSettingsPages(), 0) << "no page stays live";

    // A dialog that cannot be made, and one that cannot run.
    fill(SettingsPage::Satin, makePage<&gLaserCutPower>);
    settingsDialogMaker() = [](PWindowObject*, const PString&) -> PStylePropertyDialog* { return nullptr; };
    EXPECT_EQ(styleSheet(), 1);
    class Unrunnable : public PStylePropertyDialog {
    public:
        using PStylePropertyDialog::PStylePropertyDialog;
        // The real create() runs the dialog and returns its answer. The -1 stands for a dialog
        // that failed to run, which the sheet must turn into 1 without collecting values from its
        // pages.
        int create() override { return -1; }
    };
    settingsDialogMaker() = [](PWindowObject* parent, const PString& caption) -> PStylePropertyDialog* {
        return new Unrunnable(parent, caption);
    };
    EXPECT_EQ(styleSheet(), 1) << "a dialog that cannot run is a failure, not a sheet that ran";
    EXPECT_TRUE(output.isEmpty());
    EXPECT_EQ(refreshOpenSettingsPages(), 0);
}

TEST_F(SettingsSheetTest, RefreshingRebindsTheOpenSheetsPagesAndNothingWithoutOne) {
    EXPECT_EQ(refreshOpenSettingsPages(), 0);
    settings.add(new PSetting(&gStitchLength, 2.0));
    segmentSheet([&](ModalDialog& d) {
        // This changes the very setting the open sheet was given, not a copy, so the page can pick
        // up the 3 when it is bound again.
        static_cast<PSetting*>(settings.get(0))->setString("3");
        // The answer is 0 with or without an open sheet, so it is the edit's change from 2 to 3
        // that proves the pages were refreshed.
        EXPECT_EQ(refreshOpenSettingsPages(), 0);
        EXPECT_EQ(d.text(100), "3");
        d.click(IDOK);
    });
    EXPECT_EQ(outputOf(gStitchLength), (std::vector<std::string>{"3"}));
    EXPECT_EQ(refreshOpenSettingsPages(), 0);
}

TEST_F(SettingsSheetTest, PasteMovesLeftOnlyWhenOkStandsLeftOfTheHelpButton) {
    // A dialog whose OK already stands right of the help button keeps its layout.
    class RightOk : public PStylePropertyDialog {
    public:
        using PStylePropertyDialog::PStylePropertyDialog;
        // OK must be moved before the base init() runs, because that is where the button positions
        // are compared and Paste is placed. The rectangle is in screen coordinates and a child
        // window is placed in client ones, hence the conversion. SWP_NOSIZE makes the zero width
        // and height be ignored.
        void init() override {
            RECT help{};
            GetWindowRect(GetDlgItem(getHWND(), IDHELP), &help);
            POINT p{help.right + 10, help.top};
            ScreenToClient(getHWND(), &p);
            SetWindowPos(GetDlgItem(getHWND(), IDOK), nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            PStylePropertyDialog::init();
        }
    };
    RightOk dlg(&owner, "Sheet");
    dlg.addPage(new LabelPage(&dlg, &gStitchLength));
    automation::expectDialog("PropertySheet", [](ModalDialog& d) {
        // The sheet builder is bypassed here, so the caption shows what the dialog itself does:
        // with OK on the right it leaves the help button's text alone.
        EXPECT_EQ(d.text(IDHELP), "Help");
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dlg.create(), 2);
}

TEST_F(SettingsSheetTest, TheStylesEntryRunsTheStyleDialogWithItsCaption) {
    PSetBag all;
    all.add(new PSetting(&gStitchLength, 2.0));
    // The caption is copied out while the dialog is open, because its window is gone once the call
    // returns.
    std::string caption;
    automation::expectDialog("FLASHDLG", [&](ModalDialog& d) {
        caption = d.caption();
        d.click(IDOK);
    });
    EXPECT_EQ(showStyleDialog(&owner, all, nullptr), 0);
    EXPECT_EQ(caption, "Styles");
}

// The index counts the pages the sheet kept, not the rows of the table.
void showPage(ModalDialog& d, int index) { SendMessage(d.hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(index), 0); }

// A setting of the label as a segment holds it: a choice by its index where
// the label has choices, a number otherwise.
PSetting* settingssheetHeld(const PLabel& label, double value) {
    // A label of another type gives null here and falls through to a plain number, as does a view
    // label without choices.
    auto* view = dynamic_cast<const PViewLabel*>(&label);
    if (view && view->getChoiceMapper()) return new PListData(&label, view->getChoiceMapper(), static_cast<int>(value));
    return new PSetting(&label, value);
}

// The settings of selected segments, in selection order, as the segment
// settings command collects them (the segments keep them).
struct SettingssheetSegments {
    std::vector<std::unique_ptr<PSetBag>> segments;
    PSetBag& add(std::initializer_list<std::pair<const PLabel*, double>> values) {
        segments.push_back(std::make_unique<PSetBag>());
        for (const auto& [label, value] : values) segments.back()->add(settingssheetHeld(*label, value));
        return *segments.back();
    }
    // The result is one flat list in which a label occurs once per segment that holds it. The
    // sheet finds mixed values and sums by comparing these repeated entries.
    PList<PSetting*> settings() const {
        PList<PSetting*> all;
        for (const auto& bag : segments)
            for (PSetting* s : bag->getSettings()) all.add(s);
        return all;
    }
};

TEST_F(SettingsSheetTest, SelectedSegmentsOfThreeStitchTypesShowTheirPagesWithMixedSummedAndUniformValues) {
    // From here on the pages are the program's own, so the control ids below are theirs and not
    // the test template's 100.
    installStitchSettingsPages();
    // Two satin segments that differ everywhere, two run segments that
    // agree, two rhinestone segments whose counts are summed.
    SettingssheetSegments segments;
    // The satin segments hold pattern 0 and 1, density 4 and 5, both-sides 0 and 1, and stitch
    // length 2 and 3, so no satin value is shared.
    for (int variant : {0, 1})
        segments.add({{&gTatamiPatternType, variant},
                      {&gTatamiDensity, 4.0 + variant},
                      {&gTatamiRepeatBothSides, variant},
                      {&gTatamiOverriddenStitchLength, 2.0 + variant}});
    for (int k = 0; k < 2; ++k) segments.add({{&gStitchLength, 2.5}, {&gRunStyle, 0}});
    for (int count : {1, 5}) segments.add({{&gRhinestoneNumber, count}});
    PList<PSetting*> selected = segments.settings();
    SettingssheetSegments later;
    later.add({{&gStitchLength, 3.0}, {&gRunStyle, 0}});
    later.add({{&gRhinestoneNumber, 2}});

    automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
        EXPECT_EQ(titles(d), (std::vector<std::string>{"Satin", "Run", "Rhinestone"}));
        // The title check left the last page current, so the first one has to be selected again.
        showPage(d, 0);
        EXPECT_EQ(d.text(5155), "") << "a mixed edit";
        EXPECT_EQ(d.selection(5150), -1) << "a mixed choice";
        EXPECT_EQ(d.check(5220), BST_INDETERMINATE) << "a mixed Yes/No";
        showPage(d, 1);
        // The two run segments both hold 2.5. The check is just that something is shown, not how
        // the number is written.
        EXPECT_NE(d.text(1053), "") << "a value both run segments hold";
        EXPECT_EQ(d.selection(1051), 0);
        showPage(d, 2);
        EXPECT_EQ(d.text(7474), "6") << "the counts summed: 1 + 5";

        // Two more segments join the selection while the sheet is open.
        for (PSetting* s : later.settings()) selected.add(s);
        EXPECT_EQ(refreshOpenSettingsPages(), 0);
        EXPECT_EQ(d.text(7474), "8") << "the new sum";
        showPage(d, 1);
        EXPECT_EQ(d.text(1053), "") << "mixed now";
        showPage(d, 0);
        // Of the mixed satin fields this is the one filled in, so it is the only one with a value
        // to return.
        d.type(5170, "3");
        d.focus(IDOK);
        d.click(IDOK);
    });
    EXPECT_EQ(showSegmentSettingsSheet(&owner, selected, output, 1.0, 0, 0), 0);
    // One entry comes back for the label, not one per satin segment; applying it to the segments
    // is left to the caller.
    EXPECT_EQ(outputOf(gTatamiOverriddenStitchLength), (std::vector<std::string>{"3"}))
        << "typed: every satin segment takes it";
    EXPECT_TRUE(outputOf(gTatamiDensity).empty()) << "left mixed: each segment keeps its own";
    EXPECT_TRUE(outputOf(gStitchLength).empty()) << "mixed after the refresh";
    EXPECT_TRUE(outputOf(gRhinestoneNumber).empty()) << "a sum is not a value to give each segment";
}

// A page that, like the effects pages, refuses to close until the sheet
// allows it; every page records when it goes.
class ClosingPage : public LabelPage {
public:
    ClosingPage(PWindowObject* parent, const PLabel* label, int guarded) : LabelPage(parent, label) {
        // The refusal is set when the page is made, so a later "may close" in the record proves
        // that the sheet lifted it first.
        if (guarded) setCloseAllowed(0);
    }
    ~ClosingPage() override { seen().closed.push_back(name()); }
    int canClose() override {
        // The base class's answer is recorded and returned unchanged, so watching the page does
        // not alter how the sheet treats it.
        seen().asked.push_back(name() + (LabelPage::canClose() ? " may close" : " refuses"));
        return LabelPage::canClose();
    }

private:
    // Pages get their title when the sheet keeps them, so an empty title marks one that was
    // dropped.
    std::string name() const { return getPageTitle().isEmpty() ? "dropped" : getPageTitle().str(); }
};

template <auto L, int Guarded = 0>
PSPage* makeClosingPage(PWindowObject* parent, const SettingsPageArgs&) {
    return new ClosingPage(parent, L, Guarded);
}

TEST_F(SettingsSheetTest, TheSatinEffectsPageClosesFirstAndTheEffectsPagesOnlyWhenAllowed) {
    fill(SettingsPage::Text, makeClosingPage<&gStitchLength>);
    fill(SettingsPage::Satin, makeClosingPage<&gLaserCutPower>);
    fill(SettingsPage::SatinEffects, makeClosingPage<&gLaserCutVelocity, 1>);
    // No setting below has this label, so the guarded fur stitch effects page is made and then
    // dropped. Filling Satin without a link also takes away the fixture's link.
    fill(SettingsPage::FurStitchEffects, makeClosingPage<&gGridOriginY, 1>);
    fill(SettingsPage::Underlay, makeClosingPage<&gLaserCutRepeat>);
    settings.add(new PSetting(&gStitchLength, 2.0));
    settings.add(new PSetting(&gLaserCutPower, 50.0));
    settings.add(new PSetting(&gLaserCutVelocity, 5.0));
    settings.add(new PSetting(&gLaserCutRepeat, 2.0));
    EXPECT_EQ(segmentSheet([](ModalDialog& d) {
                  // The dropped page has been asked and destroyed before the dialog runs its
                  // script, so both records already hold one entry here.
                  EXPECT_EQ(seen().asked, (std::vector<std::string>{"dropped may close"}))
                      << "the dropped fur stitch effects page was allowed to close";
                  EXPECT_EQ(seen().closed, (std::vector<std::string>{"dropped"}));
                  d.click(IDOK);
              }),
              0);
    // Text, Satin and Underlay were kept and unguarded, and they go without being asked. After the
    // effects page the rest go in reverse tab order.
    EXPECT_EQ(seen().asked, (std::vector<std::string>{"dropped may close", "Satin Path/Column Effects may close"}));
    EXPECT_EQ(seen().closed,
              (std::vector<std::string>{"dropped", "Satin Path/Column Effects", "Underlay", "Satin", "Text"}))
        << "the satin effects page first, then the dialog with the others";

    // Dropped, the satin effects page is allowed to close as well.
    seen().asked.clear();
    seen().closed.clear();
    settings.empty();
    settings.add(new PSetting(&gStitchLength, 2.0));
    segmentSheet([](ModalDialog& d) { d.click(IDCANCEL); });
    // Only stitch length is set now, so Satin, its effects page, fur stitch effects and Underlay
    // are dropped, and each is asked once. Text is kept, is not asked, and goes last with the
    // dialog.
    EXPECT_EQ(seen().asked, std::vector<std::string>(4, "dropped may close"));
    EXPECT_EQ(seen().closed, (std::vector<std::string>{"dropped", "dropped", "dropped", "dropped", "Text"}));
}

}  // namespace
