// A person at the test X server, in the real program started on the bundled
// "shapes.tvx" with the data folder's sequin patterns as installed: Tools >
// Pattern Manager > Sequin... opens "Sequin Patterns"; a typed name, rows
// made 2, a repeats cell typed and left with Escape (it keeps its old
// number and the dialog stays open), the other typed and ended with Return,
// then Save and Close. The pattern file lies in the pattern folder with the
// typed rows; opened again, choosing the name shows the same rows. Places of
// menus, boxes and cells are read from the same program laid out in this
// process. Skipped without the test server, and when another test ran before
// it in its process.
#include "SelectionWalk.h"
#include "stitchedit/SequinPatternDlg.h"
#include "tamsic/SequinPatternFile.h"
#include "tamsic/Sequins.h"
#include "testing/platform/Keysyms.h"
#include "win32/automation.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The Tools menu's place on the menu bar, and the row the styles walk
// reaches with ten presses of Down: the rows of other items are counted from
// it.
constexpr int kSpwToolsMenu = 4, kSpwStylesCommand = 214, kSpwStylesDowns = 10;
constexpr int kSpwSequinPatternsCommand = 437;
constexpr const char* kSpwCaption = "Sequin Patterns";

class SequinPatternsOnDisplay : public apptest::SelectionWalk {
protected:
    void SetUp() override {
        apptest::SelectionWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The data folder as the installer lays it down.
        fs::copy(fs::path(BRIND_SAMPLES_DIR) / "data" / "SequinPatterns", program->folder().data() / "SequinPatterns",
                 fs::copy_options::recursive);
    }
    // Tools > Pattern Manager > Sequin...: the keys that reach it from the
    // menu bar's first menu; empty when the menu lacks it.
    std::vector<uint32_t> menuKeys() {
        return apptest::popupCommandKeys(here->app.getMainFrame()->getMenu().getHMENU(), kSpwToolsMenu,
                                         kSpwStylesCommand, kSpwStylesDowns, kSpwSequinPatternsCommand);
    }
    uint32_t openPatterns() {
        const std::vector<uint32_t> keys = menuKeys();
        if (keys.empty()) return 0;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const XClient::Rect g = person->geometry(main);
            person->click(g.x + 15, g.y + 9);
            if (!person->findWindow("", 4000)) continue;
            for (uint32_t k : keys) person->type(k);
            if (uint32_t w = shownWindow(kSpwCaption, 8000)) return person->waitForFocus(w, 5000) ? w : 0;
            person->type(keysym::kEscape);
        }
        return 0;
    }
    // Replaces the text of the field with the keyboard (the field has it).
    void retype(const char* text, uint32_t endKey) {
        person->type(keysym::kEnd);
        for (int i = 0; i < 6; ++i) person->type(keysym::kBackSpace);
        ASSERT_TRUE(person->typeText(text));
        person->type(endKey);
    }
    // The pixels of the rectangle of the window's picture.
    std::vector<uint32_t> part(uint32_t window, const RECT& r) {
        int w = 0, h = 0;
        const std::vector<uint32_t> all = person->screenshot(window, w, h);
        std::vector<uint32_t> out;
        for (int y = r.top; y < r.bottom && y < h; ++y)
            for (int x = r.left; x < r.right && x < w; ++x) out.push_back(all[static_cast<size_t>(y * w + x)]);
        return out;
    }

    struct Places {
        POINT name{}, rows{}, save{}, close{}, cell10{}, cell11{};
        RECT repeatsColumn{};
    };
    // The dialog laid out here, as it shows two rows.
    Places layOutDialog() {
        Places p;
        SequinPatternDlg laid(1);
        platform::automation::expectDialog("#7032", [&](platform::automation::ModalDialog& d) {
            d.setText(SequinPatternDlg::kRows, "2");
            RECT s{}, combo{};
            GetWindowRect(d.hwnd(), &s);
            GetWindowRect(d.item(SequinPatternDlg::kName), &combo);
            // In the text field: its left half, a few pixels below its top.
            p.name = POINT{(combo.left * 3 + combo.right) / 4 - s.left, combo.top + 6 - s.top};
            p.rows = centreInDialog(d.hwnd(), d.item(SequinPatternDlg::kRows));
            p.save = centreInDialog(d.hwnd(), d.item(SequinPatternDlg::kSave));
            p.close = centreInDialog(d.hwnd(), d.item(IDOK));
            HWND grid = d.item(SequinPatternDlg::kPatternGrid);
            auto place = [&](int col, long row) {
                RECT cell{};
                laid.getGrid().GetCellRect(col, row, &cell);
                POINT a{cell.left, cell.top}, b{cell.right, cell.bottom};
                ClientToScreen(grid, &a);
                ClientToScreen(grid, &b);
                return RECT{a.x - s.left, a.y - s.top, b.x - s.left, b.y - s.top};
            };
            const RECT r10 = place(1, 0), r11 = place(1, 1);
            p.cell10 = POINT{(r10.left + r10.right) / 2 - 8, (r10.top + r10.bottom) / 2};
            p.cell11 = POINT{(r11.left + r11.right) / 2 - 8, (r11.top + r11.bottom) / 2};
            p.repeatsColumn = RECT{r10.left + 1, r10.top + 1, r10.right - 1, r11.bottom - 1};
            d.click(IDOK);
        });
        laid.DoModal();
        return p;
    }
    void closeProgram() {
        person->close(main);
        if (program->wait(10000) != 0) person->type(keysym::kEscape);
        program->wait(10000);
    }
};

TEST_F(SequinPatternsOnDisplay, APatternTypedIntoTheGridIsSavedAndShownAgain) {
    ASSERT_TRUE(layOut());
    const Places at = layOutDialog();
    const fs::path folder = program->folder().data() / "SequinPatterns";
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    (void)settled();

    uint32_t dialog = openPatterns();
    ASSERT_NE(dialog, 0u) << program->standardError();
    clickIn(dialog, at.name);
    ASSERT_TRUE(person->typeText("Walked"));
    // Rows: "1" becomes "12", then the 1 goes: 2 rows.
    clickIn(dialog, at.rows);
    person->type(keysym::kEnd);
    ASSERT_TRUE(person->typeText("2"));
    person->type(keysym::kHome);
    person->type(keysym::kDelete);
    // The first repeats cell: 9 typed and left with Escape keeps its 1 (and
    // the dialog stays); the second takes 5 with Return.
    clickIn(dialog, at.cell10);
    retype("9", keysym::kEscape);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    ASSERT_TRUE(person->isShown(kSpwCaption)) << "Escape ended the edit, not the dialog";
    clickIn(dialog, at.cell11);
    retype("5", keysym::kReturn);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    ASSERT_TRUE(person->isShown(kSpwCaption)) << "Return ended the edit, not the dialog";
    clickIn(dialog, at.save);
    const fs::path file = folder / "Walked.tvq";
    ASSERT_TRUE(XClient::waitFor([&] { return fs::exists(file); }, 10000)) << program->standardError();
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    const std::vector<uint32_t> saved = part(dialog, at.repeatsColumn);
    clickIn(dialog, at.close);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown(kSpwCaption); }, 10000));

    PSequinPattern back;
    ASSERT_EQ(readSequinPattern(back, PString(file.string().c_str())), 0);
    EXPECT_EQ(back.getName().str(), "Walked");
    EXPECT_EQ(back.getRows(), (PSequinPattern::Rows{{{0, 1}}, {{0, 5}}}));
    EXPECT_EQ(back.getID(), sequinPatternIdOfName(PString("Walked")));

    // Opened again: the name list has it among the shipped ones (sorted:
    // Alternate, Pairs, Walked); the third choice shows its rows.
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    dialog = openPatterns();
    ASSERT_NE(dialog, 0u) << program->standardError();
    const std::vector<uint32_t> fresh = part(dialog, at.repeatsColumn);
    EXPECT_NE(fresh, saved) << "a new dialog shows one row";
    clickIn(dialog, at.name);
    for (int i = 0; i < 3; ++i) person->type(keysym::kDown);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    EXPECT_TRUE(XClient::waitFor([&] { return part(dialog, at.repeatsColumn) == saved; }, 5000))
        << "the saved rows show again";
    person->type(keysym::kEscape);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown(kSpwCaption); }, 10000));
    closeProgram();
}

}  // namespace
