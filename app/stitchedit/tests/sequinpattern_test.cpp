// Sequin Patterns: a pattern chosen shows its rows in the grid; rows and
// sections out of 1..99 fall back to 1; a repeats cell takes a typed number
// (Escape keeps the old) and a type cell the type chosen from its list; Save
// refuses zero repeats, no name, a missing folder, a name that leaves the
// folder, and asks before a reserved name; a saved pattern reads back equal
// and is in the table; Delete takes the file and the entry away.
#include "stitchedit/SequinPatternDlg.h"
#include "tamsic/PatternLibraries.h"
#include "tamsic/SequinPatternFile.h"
#include "tamsic/Sequins.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/controls.h"
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;
namespace fs = std::filesystem;

namespace {
using SPat = SequinPatternDlg;
using Rows = PSequinPattern::Rows;

std::vector<std::string> seqPatTestNames(automation::ModalDialog& d) {
    std::vector<std::string> out;
    HWND combo = d.item(SPat::kName);
    const LRESULT n = SendMessage(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        char text[256] = {};
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        out.emplace_back(text);
    }
    return out;
}

class SequinPatternDialog : public ::testing::Test {
protected:
    void SetUp() override {
        gSequinPatternPath = PString(folder.str().c_str());
        PSequinPattern alternate;
        alternate.init(PString("Alternate"), 2, Rows{{{0, 2}, {1, 3}}, {{2, 1}, {3, 4}}});
        gSequinPatternManager.add(alternate);
    }
    // Runs the dialog with the steps; the dialog object stays for the test
    // to read afterwards.
    void run(const std::function<void(automation::ModalDialog&, SequinPatternDlg&)>& steps) {
        dialog = std::make_unique<SequinPatternDlg>(1);
        automation::expectDialog("#7032", [&](automation::ModalDialog& d) {
            steps(d, *dialog);
            d.click(IDOK);
        });
        dialog->DoModal();
        EXPECT_TRUE(automation::unusedDialogScripts().empty());
        EXPECT_TRUE(automation::unusedScripts().empty());
    }
    // A press and release in the middle of the grid's cell.
    static void clickCell(SequinPatternDlg& dlg, int col, long row) {
        RECT r{};
        ASSERT_EQ(dlg.getGrid().GetCellRect(col, row, &r), 0);
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2 - 10, (r.top + r.bottom) / 2);
        dlg.getGrid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        dlg.getGrid().SendMessage(WM_LBUTTONUP, 0, at);
    }
    static void typeInCell(SequinPatternDlg& dlg, const char* text, WPARAM endKey) {
        CUGEdit* edit = dlg.getGrid().GetEditCtrl();
        edit->SetWindowText("");
        for (const char* p = text; *p; ++p) edit->SendMessage(WM_CHAR, static_cast<unsigned char>(*p));
        edit->SendMessage(WM_KEYDOWN, endKey);
    }
    static std::string cell(SequinPatternDlg& dlg, int col, long row) {
        CString t;
        dlg.getGrid().QuickGetText(col, row, &t);
        return t.GetString();
    }
    std::string tvq(const std::string& name) const { return (folder.path / (name + ".tvq")).string(); }

    apptest::StartedApp app;
    TempDir folder;
    std::unique_ptr<SequinPatternDlg> dialog;
};

TEST_F(SequinPatternDialog, OpensEmptyAndAChosenPatternShowsItsRowsWithTypesAndRepeats) {
    run([&](automation::ModalDialog& d, SequinPatternDlg& dlg) {
        EXPECT_EQ(d.caption(), "Sequin Patterns");
        EXPECT_EQ(d.text(SPat::kRows), "1");
        EXPECT_EQ(d.text(SPat::kSections), "1");
        EXPECT_EQ(d.check(SPat::kSystem), 1);
        EXPECT_EQ(d.text(SPat::kName), "");
        EXPECT_EQ(seqPatTestNames(d), std::vector<std::string>{"Alternate"});
        EXPECT_EQ(dlg.getGrid().GetNumberRows(), 1);
        EXPECT_EQ(dlg.getGrid().GetNumberCols(), 2);
        EXPECT_EQ(cell(dlg, 0, -1), "Sequin type");
        EXPECT_EQ(cell(dlg, 1, -1), "Repeats");

        ASSERT_TRUE(d.select(SPat::kName, "Alternate"));
        EXPECT_EQ(d.text(SPat::kRows), "2");
        EXPECT_EQ(d.text(SPat::kSections), "2");
        EXPECT_EQ(dlg.getGrid().GetNumberCols(), 4);
        EXPECT_EQ(cell(dlg, 2, -2), "2") << "the second section's number over its two columns";
        const struct {
            int col;
            long row;
            const char* text;
        } shown[] = {{0, 0, "Sequin 1"},   {1, 0, "2"}, {2, 0, "Sequin 2"},   {3, 0, "3"},
                     {0, 1, "Sequin 1-2"}, {1, 1, "1"}, {2, 1, "Sequin 2-1"}, {3, 1, "4"}};
        for (const auto& s : shown) EXPECT_EQ(cell(dlg, s.col, s.row), s.text) << s.col << "," << s.row;
        CUGCell c;
        dlg.getGrid().GetCell(1, 1, &c);
        EXPECT_EQ(c.GetBackColor(), RGB(240, 255, 255)) << "odd rows light cyan";
        dlg.getGrid().GetCell(0, 0, &c);
        EXPECT_EQ(c.GetCellType(), UGCT_DROPLIST);
        EXPECT_EQ(c.GetBackColor(), RGB(255, 255, 240)) << "even rows light yellow";

        // Rows and sections of 0 or 100 fall back to 1; 3 rows append one.
        for (const char* bad : {"0", "100"}) {
            d.setText(SPat::kRows, bad);
            EXPECT_EQ(d.text(SPat::kRows), "1") << bad;
            d.setText(SPat::kSections, bad);
            EXPECT_EQ(d.text(SPat::kSections), "1") << bad;
        }
        d.setText(SPat::kRows, "3");
        EXPECT_EQ(dlg.getGrid().GetNumberRows(), 3);
        EXPECT_EQ(dlg.getData().size(), 3u);
        EXPECT_EQ(dlg.getData()[2], (std::vector<PSequinPattern::Section>{{0, 1}}));
    });
}

TEST_F(SequinPatternDialog, TypedRepeatsAndAChosenTypeChangeTheRowsAndEscapeKeepsTheOld) {
    run([&](automation::ModalDialog& d, SequinPatternDlg& dlg) {
        d.setText(SPat::kName, "Mine");
        d.setText(SPat::kSections, "2");
        clickCell(dlg, 3, 0);
        ASSERT_TRUE(dlg.getGrid().IsEditing());
        typeInCell(dlg, "7", VK_RETURN);
        EXPECT_EQ(cell(dlg, 3, 0), "7");
        clickCell(dlg, 1, 0);
        typeInCell(dlg, "9", VK_ESCAPE);
        EXPECT_EQ(cell(dlg, 1, 0), "1") << "Escape keeps the old";
        // The type cell's list: the fourth choice.
        dlg.getGrid().GotoCell(2, 0);
        automation::expectPopupMenu(4);
        dlg.getGrid().SendMessage(WM_KEYDOWN, VK_F1 + 3);
        EXPECT_EQ(cell(dlg, 2, 0), "Sequin 2-1");
        EXPECT_EQ(dlg.getData(), (Rows{{{0, 1}, {3, 7}}}));
        d.click(SPat::kSave);
    });
    PSequinPattern back;
    ASSERT_EQ(readSequinPattern(back, PString(tvq("Mine").c_str())), 0);
    EXPECT_EQ(back.getRows(), (Rows{{{0, 1}, {3, 7}}}));
    EXPECT_EQ(back.getID(), sequinPatternIdOfName(PString("Mine")));
    auto kept = gSequinPatternManager.lookup(PString("Mine"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getRows(), back.getRows());
}

TEST_F(SequinPatternDialog, SaveRefusesWhatItCannotKeepAndAsksBeforeAReservedName) {
    run([&](automation::ModalDialog& d, SequinPatternDlg& dlg) {
        // No name.
        automation::expectMessageBox("without a name", IDOK);
        d.click(SPat::kSave);
        // Zero repeats.
        d.setText(SPat::kName, "Zero");
        clickCell(dlg, 1, 0);
        typeInCell(dlg, "0", VK_RETURN);
        automation::expectMessageBox("with 0 repeats", IDOK);
        d.click(SPat::kSave);
        clickCell(dlg, 1, 0);
        typeInCell(dlg, "2", VK_RETURN);
        // Names that would leave the folder.
        for (const char* name : {"../x", "a/b", "c:d", "..\\y"}) {
            d.setText(SPat::kName, name);
            automation::expectMessageBox("invalid value", IDOK);
            d.click(SPat::kSave);
        }
        // A reserved name asks even with no such file; No writes nothing.
        d.setText(SPat::kName, "Sequin 1");
        automation::expectMessageBox("already exists", IDNO);
        d.click(SPat::kSave);
        // A design pattern without a design.
        d.setText(SPat::kName, "Design");
        d.click(SPat::kSystem);
        automation::expectMessageBox("Current design does not exist", IDOK);
        d.click(SPat::kSave);
        d.click(SPat::kSystem);
        // No folder.
        gSequinPatternPath = PString((folder.path / "gone").string().c_str());
        automation::expectMessageBox("Cannot find sequin pattern directory", IDOK);
        d.click(SPat::kSave);
        gSequinPatternPath = PString(folder.str().c_str());
    });
    EXPECT_TRUE(fs::is_empty(folder.path)) << "nothing written";
    EXPECT_FALSE(fs::exists(folder.path.parent_path() / "x.tvq"));
    for (const char* name : {"Zero", "Sequin 1", "Design"})
        EXPECT_EQ(gSequinPatternManager.lookup(PString(name)), nullptr) << name;
}

TEST_F(SequinPatternDialog, SavingAgainFindsItsFileAndDeleteTakesFileAndEntryAway) {
    run([&](automation::ModalDialog& d, SequinPatternDlg& dlg) {
        d.setText(SPat::kName, "Pairs");
        d.click(SPat::kSave);
        ASSERT_TRUE(fs::exists(tvq("Pairs")));
        // Saved again under its name: its own file is found, no question.
        d.setText(SPat::kRows, "2");
        d.click(SPat::kSave);
        EXPECT_EQ(seqPatTestNames(d), (std::vector<std::string>{"Alternate", "Pairs"}));
        PSequinPattern back;
        ASSERT_EQ(readSequinPattern(back, PString(tvq("Pairs").c_str())), 0);
        EXPECT_EQ(back.getNumRows(), 2);
        EXPECT_EQ(dlg.getLoadedName().str(), "Pairs");
        d.click(SPat::kDelete);
        EXPECT_EQ(seqPatTestNames(d), std::vector<std::string>{"Alternate"});
        EXPECT_EQ(d.text(SPat::kName), "");
    });
    EXPECT_FALSE(fs::exists(tvq("Pairs")));
    EXPECT_EQ(gSequinPatternManager.lookup(PString("Pairs")), nullptr);
}

// The dialog as it shows a pattern of two rows of two sections, the first
// type cell current with its drop button.
TEST_F(SequinPatternDialog, LooksAsReviewed) {
    TempDir pictures;
    run([&](automation::ModalDialog& d, SequinPatternDlg&) {
        ASSERT_TRUE(d.select(SPat::kName, "Alternate"));
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), pictures.file("dialog-sequin-patterns.png")));
    });
    EXPECT_GOLDEN(pictures.file("dialog-sequin-patterns.png"), "dialog-sequin-patterns");
}

}  // namespace
