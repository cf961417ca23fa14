// The style dialog run as a person runs it, scripted: the stored styles are
// listed, loaded, filled through the style sheet, saved, deleted, given hot
// keys and copied to the clipboard; the files in the Styles folder, the
// hot-key table and the clipboard show what it did.
#include "corrith/corrith.h"
#include "corvane/PHotTable.h"
#include "kestrow/PClipboard.h"
#include "kestrow/PHotKeyControl.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "settingslayouts/PGrid.h"
#include "shell/Strings.h"
#include "stitchsettings/PFlashDlg.h"
#include "stitchsettings/SettingsSheet.h"
#include "tamsic/PFStyle.h"
#include "testing/app/OneEditPage.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/dialog.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace automation = platform::automation;
using automation::ModalDialog;
using B = FlashDlgBase;

namespace {

// The application as the dialog meets it: a title, a data folder for the
// hot-key file and system hot keys, of which some are taken by others.
class StyleDialogApp : public PAppInterface, public IConsoleApp {
public:
    explicit StyleDialogApp(std::string folder) : folder_(std::move(folder)) {}
    // Returns 0 when the key is granted and 1 when it is refused, either because its id is in
    // unregistrable or because it is registered already. The set's insert reports false for an id
    // it holds, so registering Ctrl+M twice gives 0 and then 1.
    int registerHotKey(const PHotKeyHandle& key, const PEvent&) override {
        if (unregistrable.count(key.getId())) return 1;
        return registered.insert(key.getId()).second ? 0 : 1;
    }
    // The erase count tells the outcome: 0 for a key that was registered, 1 for one that was not.
    int unregisterHotKey(const PHotKeyHandle& key) override { return registered.erase(key.getId()) ? 0 : 1; }
    // Keys in unregistrable are not reported here. Such a key therefore passes the question of
    // availability and fails later, in registerHotKey, which gives the tests two different
    // refusals to provoke.
    int isHotKeyUsed(const PHotKeyHandle& key) override {
        return taken.count(key.getId()) || registered.count(key.getId()) ? 1 : 0;
    }
    using IConsoleApp::getDataFolder;
    // The fixture passes its temporary folder, so the hot-key file a test writes stays apart from
    // real data.
    void getDataFolder(PString& folder) override { folder = folder_.c_str(); }
    PString getApplicationName() override { return "Style Test"; }
    // The registering calls above fill and empty registered. The other two sets are filled by a
    // test before it opens the dialog: taken makes a key look used, unregistrable makes its
    // registration fail.
    std::set<uint16_t> registered, taken, unregistrable;

private:
    std::string folder_;
};

// Stands in the style sheet as a page with a single edit for the stitch length, so a script can
// change a setting by typing into one known control.
PSPage* makeLengthPage(PWindowObject* parent, const SettingsPageArgs&) {
    return new apptest::OneEditPage(parent, &gStitchLength);
}

// Pass an upper-case letter: the codes of 'A' to 'Z' equal the Windows virtual-key codes of those
// keys, while lower-case letters have the codes of other keys.
PHotKeyHandle ctrl(char key) { return PHotKeyHandle(static_cast<uint8_t>(key), PHotKeyHandle::MOD_CONTROL_KEY); }

// Use it only on the style dialog itself. The cast gives null for a window of another type, and
// the result is dereferenced at once.
PFlashDlg& dialogOf(ModalDialog& d) { return *dynamic_cast<PFlashDlg*>(PWindowObject::getWinPtr(d.hwnd())); }

// The summary's rows as "label = value".
std::vector<std::string> summary(ModalDialog& d) {
    std::vector<std::string> rows;
    ICellGrid* grid = dialogOf(d).getGrid();
    // The second condition matters after Clear: the grid object still exists then and would give
    // the rows of the style shown before.
    if (!grid || dialogOf(d).getStyleSettings().isEmpty()) return rows;
    for (int r = 0; r < grid->getNumRows(); ++r)
        rows.push_back(grid->getCellText(r, 0).str() + " = " + grid->getCellText(r, 1).str());
    return rows;
}

// Types into the name box as a person does, over the text it shows.
void typeName(ModalDialog& d, const std::string& text) {
    // The box is emptied in one step, then the characters arrive singly, so the dialog reacts to
    // the intermediate texts as well. Typing "Kept" passes through "K", "Ke" and "Kep", and a
    // stored style with one of those names would be met on the way.
    HWND box = d.item(B::kNameBox);
    SetFocus(box);
    SetWindowText(box, "");
    // Going through unsigned char keeps a character above 127 from being sign-extended into a huge
    // WPARAM.
    for (char c : text) SendMessage(box, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 0);
}

void setKey(ModalDialog& d, const PHotKeyHandle& key) {
    // This changes the field and no more. The tests click Save afterwards to have the key bound.
    SendMessage(d.item(B::kHotKeyField), PHotKey::HKM_SETHOTKEY, key.getId(), 0);
}
uint16_t keyOf(ModalDialog& d) {
    // A key id has 16 bits, so the message's wider result is narrowed to compare with getId().
    return static_cast<uint16_t>(SendMessage(d.item(B::kHotKeyField), PHotKey::HKM_GETHOTKEY, 0, 0));
}

// Gives each test a fresh styles folder, application, hot-key table and set of settings. A test
// stores its styles first, passes a script to run(), and afterwards reads back what the dialog
// left behind.
class StyleDialogTest : public ::testing::Test {
protected:
    StyleDialogTest() {
        getStringResManager()->setStringSource(shellstrings::getProgramString);
        installCellGrid();
        // The folder is set on the class, not on an object, so it is shared state that each test
        // must point at its own temporary directory before storing anything.
        PFStyle::setFolder(folder.file("Styles"));
        // The table of page makers is shared too. Replacing the Run entry puts the one-edit page
        // into the sheet that addLength scripts.
        settingsPageMakers()[static_cast<size_t>(SettingsPage::Run)] = SettingsPageMaker{&makeLengthPage, nullptr};
        owner.setApp(&app);
        all.add(new PSetting(&gStitchLength, 2.0));
        all.add(new PSetting(&gLaserCutPower, 50.0));
    }
    // A script that was queued but not used fails the test here, so a dialog that did not open
    // cannot pass unnoticed.
    ~StyleDialogTest() override { EXPECT_TRUE(automation::unusedDialogScripts().empty()); }

    // Writes a style directly through PFStyle, before the dialog lists the styles. It returns void
    // because ASSERT_EQ needs that; a failed save leaves this helper but does not stop the calling
    // test.
    static void store(const char* name, std::vector<std::pair<const PLabel*, double>> values, const char* id = nullptr,
                      int readOnly = 0) {
        PFStyle s(name, id ? id : "");
        for (auto& [label, v] : values) s.add(new PSetting(label, v));
        s.setReadOnly(readOnly);
        ASSERT_EQ(PFStyle::saveStyle(s), 0);
    }
    // Loads the style anew, so a test sees what was stored and not what the form holds. The text
    // may be a name or an id: the style named Standard with the id Normal is found by "Normal".
    // EXPECT_EQ is used because ASSERT_EQ cannot stand in a function that returns a value.
    static PFStyle stored(const char* text) {
        PFStyle s;
        EXPECT_EQ(PFStyle::loadStyle(text, s), 0) << text;
        return s;
    }
    // A label that does not occur exactly once gives its count instead of a value. Two settings
    // for one label give "count 2", which fails the comparison and shows why.
    static std::string valueOf(const PFStyle& s, const PLabel& label) {
        PList<PSetting*> m = s.getSettingsMatching(&label);
        return m.length() == 1 ? m[0]->getString().str() : "count " + std::to_string(m.length());
    }
    int run(std::function<void(ModalDialog&)> script) {
        // The script must be queued before the dialog is shown, because showing it is modal: the
        // next call returns after the script has closed the dialog.
        automation::expectDialog("FLASHDLG", std::move(script));
        return showStyleDialog(&owner, all, &table);
    }
    // Add to Style: the style sheet's one page gets the stitch length.
    static void addLength(ModalDialog& d, const char* length) {
        // The click on the last line opens the sheet modally, so its script has to be waiting
        // beforehand.
        automation::expectDialog("PStylePropertyDialog", [length](ModalDialog& sheet) {
            sheet.type(apptest::OneEditPage::kEdit, length);
            // The focus leaves the edit before the click, as it does when a person presses the
            // button.
            sheet.focus(IDOK);
            sheet.click(IDOK);
        });
        d.click(B::kAddToStyle);
    }

    // The order of these members counts. The application takes its path from folder and the table
    // holds a pointer to app, so both must be built earlier; destruction runs in reverse, and the
    // table goes while the application still exists.
    TempDir folder;
    StyleDialogApp app{folder.str()};
    PHotTable table{&app};
    PWindow owner{nullptr, "Owner"};
    PSetBag all;
};

TEST_F(StyleDialogTest, WithNoStylesStoredTheFormIsEmptyAndCopyCopiesNothing) {
    run([](ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Styles");
        EXPECT_EQ(d.text(B::kNameBox), "");
        EXPECT_EQ(SendMessage(d.item(B::kNameBox), CB_GETCOUNT, 0, 0), 0);
        EXPECT_EQ(d.text(B::kSummaryPlace), "No settings");
        EXPECT_TRUE(IsWindowVisible(d.item(B::kSummaryPlace)));
        d.click(B::kCopyToClipboard);
        d.click(IDOK);
    });
    EXPECT_FALSE(PClipboard::getClipboard()->isFormatAvailable(PClipboard::kTextFormat));
}

TEST_F(StyleDialogTest, NormalIsPreselectedUnderItsDisplayNameWithItsSummary) {
    store("Zeta", {{&gStitchLength, 4.0}});
    // The name and the id differ on purpose: the box must show "Standard" although the style is
    // preselected as Normal. Zeta is stored first, so the order of storing does not explain the
    // choice.
    store("Standard", {{&gLaserCutPower, 70.0}, {&gStitchLength, 3.0}}, "Normal");
    run([](ModalDialog& d) {
        EXPECT_EQ(d.text(B::kNameBox), "Standard");
        EXPECT_EQ(summary(d), (std::vector<std::string>{"Laser Cut Power = 70", "Stitch Length = 3"}))
            << "ordered by label id";
        d.select(B::kNameBox, "Zeta");
        EXPECT_EQ(summary(d), (std::vector<std::string>{"Stitch Length = 4"}));
        // Cleared, the form has no settings: the summary says so and Copy
        // copies nothing, though the last grid is kept hidden.
        d.click(B::kClear);
        EXPECT_EQ(d.text(B::kNameBox), "");
        EXPECT_TRUE(IsWindowVisible(d.item(B::kSummaryPlace)));
        d.click(B::kCopyToClipboard);
        d.click(IDOK);
    });
    EXPECT_FALSE(PClipboard::getClipboard()->isFormatAvailable(PClipboard::kTextFormat));
}

TEST_F(StyleDialogTest, SavesANewStyleOverwritesOneAndOnlyBindsTheKeyOfAReadOnlyOne) {
    store("Base", {{&gStitchLength, 3.0}});
    store("Fixed", {{&gStitchLength, 1.0}}, nullptr, 1);
    run([&](ModalDialog& d) {
        // Base brings a length of 3 into the form. None of the texts on the way to "Copy" is a
        // stored name, so the 3 stays and is saved under the new name.
        d.select(B::kNameBox, "Base");
        // A name no style has keeps the form: Save makes a new style of it.
        typeName(d, "Copy");
        d.setText(B::kDescription, "one\r\ntwo\r\nthree");
        d.click(B::kSave);
        // Two stored styles and the new one make three, both in the dialog's list and in the box.
        EXPECT_EQ(dialogOf(d).getStyles().length(), 3);
        EXPECT_EQ(SendMessage(d.item(B::kNameBox), CB_GETCOUNT, 0, 0), 3);
        // Over an existing one: its settings change.
        d.select(B::kNameBox, "Base");
        addLength(d, "5");
        d.click(B::kSave);
        // With nothing unsaved, choosing Fixed next raises no question; this script expects none.
        EXPECT_EQ(dialogOf(d).isUnsaved(), 0);
        // A read-only style: its fields are locked and Save binds its key only.
        d.select(B::kNameBox, "Fixed");
        EXPECT_FALSE(IsWindowEnabled(d.item(B::kAddToStyle)));
        EXPECT_FALSE(IsWindowEnabled(d.item(B::kDescription)));
        EXPECT_FALSE(IsWindowEnabled(d.item(B::kDelete)));
        // Disabling a control stops a person's input but not text set by the program. The form
        // therefore holds a changed description, and the check after the run shows that Save did
        // not store it.
        d.setText(B::kDescription, "never stored");
        setKey(d, ctrl('F'));
        d.click(B::kSave);
        d.click(IDOK);
    });
    PFStyle copy = stored("Copy");
    // Each line break, a pair of two characters, has become one blank.
    EXPECT_EQ(copy.getDescription().str(), "one two three");
    EXPECT_EQ(valueOf(copy, gStitchLength), "3");
    EXPECT_EQ(valueOf(stored("Base"), gStitchLength), "5");
    EXPECT_EQ(stored("Fixed").getDescription().str(), "");
    PHotKeyHandle key;
    // The table is asked with a newly loaded object, not the one the dialog used, so the binding
    // must be found by the style's content and not by its address.
    PHandle<PFStyle> fixed(new PFStyle(stored("Fixed")));
    EXPECT_EQ(table.getHotKey(&key, fixed), 0);
    EXPECT_EQ(key, ctrl('F'));
    EXPECT_TRUE(std::filesystem::exists(table.getFilePath().str())) << "the table was written";
}

TEST_F(StyleDialogTest, DeleteAsksFirstAndRemovesTheStyleItsFileAndItsKey) {
    store("Gone", {{&gStitchLength, 3.0}});
    store("Stays", {{&gStitchLength, 2.0}});
    PHandle<PFStyle> gone(new PFStyle(stored("Gone")));
    // Binding through the table also registers the key with the application, which is what the
    // last check of this test looks at.
    ASSERT_EQ(table.setHotKeyStyle(ctrl('G'), gone), 0);
    run([&](ModalDialog& d) {
        d.select(B::kNameBox, "Gone");
        // The answer is queued before the click because the message box is modal. Cancel comes
        // first and must leave both styles; the same question answered with OK then leaves one.
        automation::expectMessageBox("Are you sure you want to delete the style Gone?", PMessageBox::Cancel);
        d.click(B::kDelete);
        EXPECT_EQ(dialogOf(d).getStyles().length(), 2);
        automation::expectMessageBox("Are you sure you want to delete the style Gone?", PMessageBox::OK);
        d.click(B::kDelete);
        EXPECT_EQ(dialogOf(d).getStyles().length(), 1);
        EXPECT_EQ(d.text(B::kNameBox), "");
        EXPECT_EQ(SendMessage(d.item(B::kNameBox), CB_GETCOUNT, 0, 0), 1);
        // A name without a style brings the message that it cannot be located, without the
        // question whether to delete.
        typeName(d, "Nobody");
        automation::expectMessageBox("Cannot locate style Nobody.", PMessageBox::OK);
        d.click(B::kDelete);
        d.click(IDOK);
    });
    PFStyle s;
    EXPECT_EQ(PFStyle::loadStyle("Gone", s), -1);
    EXPECT_FALSE(std::filesystem::exists(folder.file("Styles/Gone.style")));
    EXPECT_EQ(app.registered.count(ctrl('G').getId()), 0u) << "its key is free again";
}

TEST_F(StyleDialogTest, AFailingSaveOrDeleteSaysSoAndChangesNothing) {
    store("Kept", {{&gStitchLength, 3.0}});
    run([&](ModalDialog& d) {
        // Typing the full name loads the style, and typing "New" over it keeps the settings, so
        // there is something to save under a name not stored yet.
        typeName(d, "Kept");
        typeName(d, "New");
        // Arms a failure for the next save alone. The list and the box must then still count one
        // style, while the typed name stays in the box.
        PFStyle::failNextSave();
        automation::expectMessageBox("The style New could not be stored.", PMessageBox::OK);
        d.click(B::kSave);
        EXPECT_EQ(dialogOf(d).getStyles().length(), 1);
        EXPECT_EQ(SendMessage(d.item(B::kNameBox), CB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(d.text(B::kNameBox), "New");
        typeName(d, "Kept");
        PFStyle::failNextDelete();
        // Part of the question is enough for a match. Two boxes follow one click here: the
        // question, answered with OK, and then the report of the failure.
        automation::expectMessageBox("delete the style Kept", PMessageBox::OK);
        automation::expectMessageBox("The style Kept could not be deleted.", PMessageBox::OK);
        d.click(B::kDelete);
        EXPECT_EQ(dialogOf(d).getStyles().length(), 1);
        EXPECT_EQ(d.text(B::kNameBox), "Kept");
        EXPECT_EQ(summary(d), (std::vector<std::string>{"Stitch Length = 3"}));
        d.click(IDOK);
    });
    PFStyle s;
    EXPECT_EQ(PFStyle::loadStyle("New", s), -1);
    EXPECT_EQ(PFStyle::loadStyle("Kept", s), 0);
}

TEST_F(StyleDialogTest, ARefusedOrUnregistrableHotKeyPutsThePreviousKeyBack) {
    store("Mine", {{&gStitchLength, 3.0}});
    store("Other", {{&gStitchLength, 2.0}});
    PHandle<PFStyle> mine(new PFStyle(stored("Mine")));
    ASSERT_EQ(table.setHotKeyStyle(ctrl('M'), mine), 0);
    // Ctrl+T is refused when the application is asked whether it is used. Ctrl+U passes that
    // question and fails on registration, so the two saves below take different paths to different
    // messages.
    app.taken.insert(ctrl('T').getId());
    app.unregistrable.insert(ctrl('U').getId());
    run([&](ModalDialog& d) {
        d.select(B::kNameBox, "Mine");
        EXPECT_EQ(keyOf(d), ctrl('M').getId());
        setKey(d, ctrl('T'));
        automation::expectMessageBox("Hot key Ctrl+T is not available.  Choose another one.", PMessageBox::OK);
        d.click(B::kSave);
        EXPECT_EQ(keyOf(d), ctrl('M').getId());
        setKey(d, ctrl('U'));
        automation::expectMessageBox("Hot key Ctrl+U could not be registered.", PMessageBox::OK);
        d.click(B::kSave);
        EXPECT_EQ(keyOf(d), ctrl('M').getId());
        d.click(IDOK);
    });
    PHotKeyHandle key;
    EXPECT_EQ(table.getHotKey(&key, mine), 0);
    EXPECT_EQ(key, ctrl('M')) << "the previous binding stays";
    // After the failed change to Ctrl+U the old key must still be registered with the application,
    // not just listed in the table.
    EXPECT_EQ(app.registered.count(ctrl('M').getId()), 1u);
    PHotKeyHandle unregistered = ctrl('U');
    // Removing returns 1 when there is no binding to remove.
    EXPECT_EQ(table.removeHotKeyStyle(unregistered), 1) << "no binding was left for the refused key";
}

TEST_F(StyleDialogTest, UnsavedSettingsAreNotDroppedWithoutAQuestion) {
    store("A", {{&gStitchLength, 3.0}});
    store("B", {{&gStitchLength, 2.0}});
    const char* closing = "Do you want to close without saving it?";
    const char* dropping = "Do you want to drop its settings?";
    const int result = run([&](ModalDialog& d) {
        d.select(B::kNameBox, "B");
        addLength(d, "7");
        EXPECT_EQ(summary(d), (std::vector<std::string>{"Stitch Length = 7"}));
        // Choosing another style asks; No keeps the form.
        automation::expectMessageBox(dropping, PMessageBox::No);
        // The refused choice must be undone in the box as well: it shows B again, together with
        // the unsaved 7.
        d.select(B::kNameBox, "A");
        EXPECT_EQ(summary(d), (std::vector<std::string>{"Stitch Length = 7"}));
        EXPECT_EQ(d.text(B::kNameBox), "B");
        // Typing a style's name asks too ("AB" passes by "A").
        automation::expectMessageBox(dropping, PMessageBox::No);
        // The first character makes the text "A", a stored style, and brings the question. The
        // second makes "AB", which no style has, so one expected box is enough.
        typeName(d, "AB");
        EXPECT_EQ(summary(d), (std::vector<std::string>{"Stitch Length = 7"}));
        // Done asks; No stays, Yes closes without saving.
        automation::expectMessageBox(closing, PMessageBox::No);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        automation::expectMessageBox(closing, PMessageBox::Yes);
        d.click(IDOK);
    });
    EXPECT_EQ(result, 0);
    // The 7 was in the form alone; the stored style still has its 2.
    EXPECT_EQ(valueOf(stored("B"), gStitchLength), "2");
    // Two questions about dropping and two about closing.
    EXPECT_EQ(automation::shownMessageBoxes().size(), 4u);
}

TEST_F(StyleDialogTest, ANameTypedOverAChosenStyleIsWhatTheBoxShowsAndWhatDeleteLooksFor) {
    store("Normal", {{&gStitchLength, 3.0}});
    const int result = run([&](ModalDialog& d) {
        ASSERT_EQ(d.text(B::kNameBox), "Normal");
        // An entry must be chosen at the start, or the later check that none is chosen would prove
        // nothing.
        ASSERT_GE(SendMessage(d.item(B::kNameBox), CB_GETCURSEL, 0, 0), 0);
        // Typed after the chosen name: no style has it, so no entry of the
        // list stays chosen and the box shows the typed text.
        HWND box = d.item(B::kNameBox);
        SetFocus(box);
        // The characters are sent directly because typeName empties the box first; here they must
        // follow the text "Normal".
        for (char c : std::string("AB")) SendMessage(box, WM_CHAR, static_cast<WPARAM>(c), 0);
        EXPECT_EQ(d.text(B::kNameBox), "NormalAB");
        EXPECT_EQ(SendMessage(box, CB_GETCURSEL, 0, 0), CB_ERR) << "the box shows the typed name";
        automation::expectMessageBox("Cannot locate style NormalAB.", 0);
        d.click(B::kDelete);
        // Closes the dialog as cancelled, and the result is 0 just as it is after Done.
        d.end(IDCANCEL);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(valueOf(stored("Normal"), gStitchLength), "3") << "Normal stays";
}

TEST_F(StyleDialogTest, StyleSettingsAcceptedUnchangedLeaveNothingUnsaved) {
    store("A", {{&gStitchLength, 3.0}});
    const int result = run([&](ModalDialog& d) {
        d.select(B::kNameBox, "A");
        // The sheet accepted as it opened: Done closes without a question.
        addLength(d, "3");
        EXPECT_EQ(summary(d), (std::vector<std::string>{"Stitch Length = 3"}));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << "nothing was changed, so nothing is unsaved";
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(automation::shownMessageBoxes().empty());
    // A changed value still asks.
    const int changed = run([&](ModalDialog& d) {
        d.select(B::kNameBox, "A");
        addLength(d, "4");
        automation::expectMessageBox("Do you want to close without saving it?", PMessageBox::Yes);
        d.click(IDOK);
    });
    EXPECT_EQ(changed, 0);
    // The list of shown boxes covers both runs: none from the first and one from the second.
    EXPECT_EQ(automation::shownMessageBoxes().size(), 1u);
}

TEST_F(StyleDialogTest, TheSummaryAndSaveKeepTheLastSettingOfALabelOnce) {
    // A style file keeps each label once; the library in memory keeps what
    // it is given, so the form meets a label twice.
    PFStyle::setFolder("");
    // The laser power comes twice, 50 and later 70. The later one must win in the summary, in the
    // saved style and in the copied text.
    store("Twice", {{&gLaserCutPower, 50.0}, {&gStitchLength, 2.0}, {&gLaserCutPower, 70.0}});
    run([&](ModalDialog& d) {
        d.select(B::kNameBox, "Twice");
        EXPECT_EQ(summary(d), (std::vector<std::string>{"Laser Cut Power = 70", "Stitch Length = 2"}));
        typeName(d, "Once");
        d.click(B::kSave);
        d.click(B::kCopyToClipboard);
        d.click(IDOK);
    });
    PFStyle once = stored("Once");
    // Three settings went in, and two remain because the label that came twice is kept once.
    EXPECT_EQ(once.length(), 2);
    EXPECT_EQ(valueOf(once, gLaserCutPower), "70");
    const std::string text = PClipboard::contents(PClipboard::kTextFormat);
    // The zero is appended as a character, since a literal would end at it. The comparison
    // therefore covers the terminating byte and the line break after the last row.
    EXPECT_EQ(text, std::string("Laser Cut Power 70\r\nStitch Length 2\r\n") + '\0') << "with its terminating zero";
}

TEST(StyleClipboard, EachKindOfEditKeepsItsOwnFormatAndOnlyCopyAndPasteTouchTheClipboard) {
    // A second kind of clipboard edit with a format of its own. Its operations do nothing, as the
    // test needs it only for its format number and to see whether another edit disturbs it.
    class OutlineEdit : public PClipboardEdit {
    public:
        explicit OutlineEdit(PWindowObject* owner) : PClipboardEdit(owner) { registerFormat("OUTLINECLIPBOARD"); }
        int copy() override { return 0; }
        int cut() override { return 0; }
        int paste() override { return 0; }
        int undoCut() override { return 0; }
        int undoPaste() override { return 0; }
    };
    PWindow owner(nullptr, "Owner");
    OutlineEdit outline(&owner);
    const UINT outlineFormat = outline.getFormat();
    PFlashDlg::PStyleClipboardEdit style(&owner);
    // Read again after the style edit has been built: a format kept in common by the two classes
    // would have changed by now.
    EXPECT_EQ(outline.getFormat(), outlineFormat) << "a style edit changes no other edit's format";
    // Registering the same name again yields the same number, so this tells which name the style
    // edit registered.
    EXPECT_EQ(style.getFormat(), PClipboard::getClipboard()->registerFormat("STYLECLIPBOARD"));
    EXPECT_NE(style.getFormat(), outlineFormat);
    // These three return 0 for nothing done, whereas a successful copy or paste below returns 1.
    EXPECT_EQ(style.cut(), 0);
    EXPECT_EQ(style.undoCut(), 0);
    EXPECT_EQ(style.undoPaste(), 0);
    // An empty text still empties the clipboard and leaves its zero.
    PClipboard* clipboard = PClipboard::getClipboard();
    ASSERT_EQ(clipboard->open(&owner), 1);
    // Puts one byte of a foreign format on the clipboard, so that its absence after the copy
    // proves that copy empties the clipboard first. The clipboard is closed again before copy
    // opens it itself.
    clipboard->setData(outlineFormat, "x", 1);
    clipboard->close();
    EXPECT_EQ(style.copy(), 1);
    EXPECT_FALSE(clipboard->isFormatAvailable(outlineFormat));
    // Built from a count and a character to hold one zero byte; made from a literal, the string
    // would be empty.
    EXPECT_EQ(PClipboard::contents(PClipboard::kTextFormat), std::string(1, '\0'));
    EXPECT_EQ(style.paste(), 1);
    // The next two copies fail at different steps, opening and emptying. The second has already
    // opened the clipboard and must close it again, or it would stay blocked for others.
    PClipboard::failNextOpen();
    EXPECT_EQ(style.copy(), 0);
    PClipboard::failNextEmpty();
    EXPECT_EQ(style.copy(), 0);
    EXPECT_EQ(clipboard->isOpen(), 0) << "closed again when emptying failed";
    PFlashDlg::PStyleClipboardEdit ownerless(nullptr);
    // Without an owner window copy reports 0.
    EXPECT_EQ(ownerless.copy(), 0);
}

}  // namespace

namespace {

TEST_F(StyleDialogTest, TheDialogLooksAsItsGoldenPicture) {
    store("Standard", {{&gLaserCutPower, 70.0}, {&gStitchLength, 3.0}}, "Normal");
    // Loaded by its id, since the style's name is Standard. The key bound to it gives the hot-key
    // field something to show in the picture.
    PHandle<PFStyle> standard(new PFStyle(stored("Normal")));
    ASSERT_EQ(table.setHotKeyStyle(ctrl('S'), standard), 0);
    const std::string png = folder.file("style-dialog.png");
    run([&](ModalDialog& d) {
        d.setText(B::kDescription, "A column for lettering");
        // The picture has to be taken inside the script, while the window exists. The file
        // outlives the dialog because the temporary folder belongs to the fixture, so it can be
        // compared after the run.
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDOK);
    });
    EXPECT_GOLDEN(png, "style-dialog");
}

}  // namespace
