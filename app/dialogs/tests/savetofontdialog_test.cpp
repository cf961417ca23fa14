// The save-to-font dialog: the fonts of the folder under unique names, the
// key edit keeping one character, "Selection Only" only with a selection,
// and OK's checks in order, each refusal keeping the dialog open.
#include "dialogs/SaveToFontDialog.h"
#include "fosmere/FontFile.h"
#include "fosmere/PDesign.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/windows.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace automation = platform::automation;

namespace {

// A fonts folder the workstation names, and fonts written into it.
struct FontsFolder {
    // The choice of the last used font outlives a dialog object, so it is cleared here; otherwise
    // a font picked in an earlier test could decide the opening selection. The constructor also
    // redirects the workstation's font path, and nothing puts the old path back.
    explicit FontsFolder(apptest::StartedApp& app) {
        app.workstation.setFontPath(PString(dir.str()));
        SaveToFontDialog::forgetLastUsedFont();
    }
    // Writes a font file with one letter for each given key and returns its full path. The
    // function returns a value, so it can use only EXPECT, not ASSERT; a failed step is reported
    // but does not stop the helper.
    std::string add(const char* file, const char* name, std::initializer_list<uint16_t> keys = {}) {
        CFontFile font;
        font.Create(name, 0, 1);
        for (uint16_t key : keys) EXPECT_EQ(font.SetLetter(key, letter()), 0);
        const std::string path = dir.file(file);
        EXPECT_EQ(font.SaveAs(PString(path)), 0);
        return path;
    }
    // The letter is made by saving an empty design to a file and loading that file. Each call
    // overwrites the same letter.tvx in the fonts folder.
    CLetterDesign letter() {
        const std::string path = dir.file("letter.tvx");
        UnifiedDesign d;
        EXPECT_EQ(d.save(PString(path), PDFF_TVX), 0);
        CLetterDesign l;
        EXPECT_EQ(l.Load(PString(path)), 0);
        return l;
    }
    TempDir dir;
};

// The starting values can be told from an answer: a key still at 7 after Cancel shows that nothing
// was written. selectionOnly is also an input, where 1 says that the design has a selection.
struct Results {
    PString path = "untouched";
    uint16_t key = 7;
    int selectionOnly = 1;
};

// Runs one dialog on the given results and returns 1 for OK or 2 for Cancel. The path is first
// replaced by the preset one, so "untouched" does not survive this helper. The handler must
// already be registered, since execute() blocks.
int savetofontdialogRun(Results& r, const PString& keyText = PString(), const PString& presetPath = PString()) {
    SaveToFontDialog dialog(nullptr);
    r.path = presetPath;
    dialog.setResults(&r.path, &r.key, &r.selectionOnly);
    dialog.setKeyText(keyText);
    return dialog.execute();
}

std::vector<std::string> entries(automation::ModalDialog& d) {
    std::vector<std::string> names;
    HWND list = d.item(SaveToFontDialog::kFontList);
    const int n = static_cast<int>(SendMessage(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        // CB_GETLBTEXT takes no buffer size, so the buffer itself has to be large enough for the
        // longest name in the list.
        char buf[300] = "";
        SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        names.emplace_back(buf);
    }
    return names;
}

TEST(SaveToFontDialog, FontsOfOneNameGetNumbersAndNoFontIsLeftOut) {
    apptest::StartedApp app;
    FontsFolder fonts(app);
    fonts.add("a.fon", "Script");
    fonts.add("b.fon", "Block");
    fonts.add("c.fon", "Script");
    fonts.add("d.fon", "Script");
    // A font literally named as a numbered one pushes the number on.
    fonts.add("e.fon", "Script (3)");
    // This file has the right extension but is no font, while other.txt below is a font with the
    // wrong extension. Neither may appear in the list.
    std::ofstream(fonts.dir.file("junk.fon")) << "no font";
    fonts.add("unnamed.fon", "");
    fonts.add("other.txt", "Not listed");
    const std::vector<FontFileEntry> listed = listFontFiles(PString(fonts.dir.str()));
    std::vector<std::string> names;
    for (const FontFileEntry& f : listed) names.push_back(f.name.str());
    // The listing follows the order of the files: a.fon keeps the plain name, and c.fon and d.fon
    // get 1 and 2. The dialog sorts the same names afterwards, which moves "Block" to the front.
    EXPECT_EQ(names, (std::vector<std::string>{"Script", "Block", "Script (1)", "Script (2)", "Script (3)"}));
    EXPECT_EQ(listed[2].path.str(), fonts.dir.file("c.fon"));

    Results r;
    automation::expectDialog(SaveToFontDialog::kTemplate, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Save Design to Font");
        // Sorted, the first selected when none was used before.
        EXPECT_EQ(entries(d), (std::vector<std::string>{"Block", "Script", "Script (1)", "Script (2)", "Script (3)"}));
        EXPECT_EQ(d.selection(SaveToFontDialog::kFontList), 0);
        d.select(SaveToFontDialog::kFontList, "Script (1)");
        // The second "Script" was picked by its numbered name, so the path handed back below must
        // be that of c.fon. The number exists only in the list and leads back to the right file.
        d.type(SaveToFontDialog::kKeyCode, "A");
        d.click(IDOK);
    });
    ASSERT_EQ(savetofontdialogRun(r), 1);
    EXPECT_EQ(r.path.str(), fonts.dir.file("c.fon"));
    EXPECT_EQ(r.key, 'A');
    // The box opened checked, because the value going in was 1, and nobody clicked it.
    EXPECT_EQ(r.selectionOnly, 1);

    // The font chosen last is chosen again at the next opening.
    Results again;
    automation::expectDialog(SaveToFontDialog::kTemplate, [&](automation::ModalDialog& d) {
        // Index 2 in the sorted list is "Script (1)", after "Block" and "Script".
        EXPECT_EQ(d.selection(SaveToFontDialog::kFontList), 2);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(savetofontdialogRun(again), 2);
    EXPECT_EQ(again.key, 7) << "Cancel touches nothing";
}

TEST(SaveToFontDialog, TheKeyEditKeepsOneCharacter) {
    apptest::StartedApp app;
    FontsFolder fonts(app);
    fonts.add("a.fon", "Script");
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {{"AB", "A"}, {"~", ""}, {"<", ""}, {">", ""}, {" ", ""}, {"\xE9x", "\xE9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        automation::expectDialog(SaveToFontDialog::kTemplate, [&](automation::ModalDialog& d) {
            d.type(SaveToFontDialog::kKeyCode, c.typed);
            EXPECT_EQ(d.text(SaveToFontDialog::kKeyCode), c.kept);
            d.click(IDCANCEL);
        });
        Results r;
        savetofontdialogRun(r);
    }
    // A proposed text opens with its first character.
    automation::expectDialog(SaveToFontDialog::kTemplate, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.text(SaveToFontDialog::kKeyCode), "H");
        d.click(IDCANCEL);
    });
    Results r;
    savetofontdialogRun(r, "Hello");
    // The code page's euro sign is U+20AC, and back.
    EXPECT_EQ(SaveToFontDialog::keyCodeFromText("\x80"), 0x20AC);
    // Keys are 16-bit character codes and not the typed bytes, so the conversion has to work in
    // both directions for a stored key to be shown again.
    EXPECT_EQ(SaveToFontDialog::textFromKeyCode(0x20AC).str(), "\x80");
}

TEST(SaveToFontDialog, SelectionOnlyNeedsASelection) {
    apptest::StartedApp app;
    FontsFolder fonts(app);
    fonts.add("a.fon", "Script");
    automation::expectDialog(SaveToFontDialog::kTemplate, [&](automation::ModalDialog& d) {
        EXPECT_FALSE(IsWindowEnabled(d.item(SaveToFontDialog::kSelectionOnly)));
        EXPECT_EQ(d.check(SaveToFontDialog::kSelectionOnly), BST_UNCHECKED);
        d.type(SaveToFontDialog::kKeyCode, "Q");
        d.click(IDOK);
    });
    Results r;
    // Zero going in means that there is no selection, which disables the box. The same variable
    // carries the answer out, so it is set before its address is handed to the dialog.
    r.selectionOnly = 0;
    SaveToFontDialog dialog(nullptr);
    dialog.setResults(&r.path, &r.key, &r.selectionOnly);
    ASSERT_EQ(dialog.execute(), 1);
    EXPECT_EQ(r.selectionOnly, 0);

    // With a selection it opens checked; unchecked it answers 0.
    automation::expectDialog(SaveToFontDialog::kTemplate, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.check(SaveToFontDialog::kSelectionOnly), BST_CHECKED);
        // The box starts checked, so this click clears it, and the 1 that went in has to come back
        // as 0.
        d.click(SaveToFontDialog::kSelectionOnly);
        d.type(SaveToFontDialog::kKeyCode, "Q");
        d.click(IDOK);
    });
    Results with;
    ASSERT_EQ(savetofontdialogRun(with), 1);
    EXPECT_EQ(with.selectionOnly, 0);
}

// Each refusal is a message and the dialog stays open; the last step puts
// things right and OK then ends it.
TEST(SaveToFontDialog, OkRefusesUntilFontAndKeyAreGood) {
    apptest::StartedApp app;
    FontsFolder fonts(app);
    // Only this font has the key A, so the overwrite question further down can arise for "Script"
    // alone.
    const std::string path = fonts.add("a.fon", "Script", {'A'});
    fonts.add("b.fon", "Broken");

    // An empty folder: no font to choose.
    {
        // Building a second folder points the workstation at it, so the dialog finds no fonts. The
        // path has to be set back to the first folder after this block.
        FontsFolder empty(app);
        automation::expectMessageBox("Please select a font to continue.", IDOK);
        automation::expectDialog(SaveToFontDialog::kTemplate, [&](automation::ModalDialog& d) {
            EXPECT_TRUE(entries(d).empty());
            d.type(SaveToFontDialog::kKeyCode, "A");
            d.click(IDOK);
            EXPECT_FALSE(d.ended());
            d.click(IDCANCEL);
        });
        Results r;
        EXPECT_EQ(savetofontdialogRun(r), 2);
    }
    app.workstation.setFontPath(PString(fonts.dir.str()));

    Results r;
    // The five messages are registered in the order in which the OK clicks below bring them up: no
    // key, missing file, spoilt file, existing key answered No, existing key answered Yes. A
    // change in the order of the dialog's checks means changing this list too.
    automation::expectMessageBox("Please type a character in the edit box before continue.", IDOK);
    automation::expectMessageBox("The font file does not exist.", IDOK);
    automation::expectMessageBox("Invalid font file.", IDOK);
    automation::expectMessageBox("The same key code already exists in this font.\nDo you want to overwrite it?", IDNO);
    automation::expectMessageBox("The same key code already exists", IDYES);
    automation::expectDialog(SaveToFontDialog::kTemplate, [&](automation::ModalDialog& d) {
        // Sorted, "Broken" comes first and would be the opening choice, so "Script" has to be
        // selected for the steps on its file to matter.
        d.select(SaveToFontDialog::kFontList, "Script");
        d.click(IDOK);
        EXPECT_FALSE(d.ended()) << "no key";
        d.type(SaveToFontDialog::kKeyCode, "A");
        // The file disappears while the list still shows its font, so OK has to look at the disk
        // again and not rely on what was found at opening.
        std::filesystem::rename(path, path + ".away");
        d.click(IDOK);
        EXPECT_FALSE(d.ended()) << "the file went";
        // The file comes back spoilt: no font any more.
        std::ofstream(path) << "spoilt";
        d.click(IDOK);
        EXPECT_FALSE(d.ended()) << "not a font";
        // Renaming replaces the spoilt file, so the good font with its key A is back under the
        // listed path.
        std::filesystem::rename(path + ".away", path);
        d.click(IDOK);
        EXPECT_FALSE(d.ended()) << "the key exists and No keeps it";
        EXPECT_EQ(d.text(SaveToFontDialog::kKeyCode), "A");
        // Nothing was changed since the No: the same OK asks again, and this time Yes lets the
        // dialog end.
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    ASSERT_EQ(savetofontdialogRun(r), 1);
    EXPECT_EQ(r.path.str(), path);
    EXPECT_EQ(r.key, 'A');
    // The check also works without a dialog and tells three outcomes apart: A is in the font, B is
    // free, and a path with no file counts as an unusable font.
    EXPECT_EQ(SaveToFontDialog::checkFontKey(PString(path), 'A'), SaveToFontDialog::kKeyExists);
    EXPECT_EQ(SaveToFontDialog::checkFontKey(PString(path), 'B'), SaveToFontDialog::kKeyFree);
    EXPECT_EQ(SaveToFontDialog::checkFontKey(PString(fonts.dir.file("none.fon")), 'A'),
              SaveToFontDialog::kUnusableFont);
}

}  // namespace
