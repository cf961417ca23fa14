// The palette editor and the rename dialog, opened from the needle bar's
// palette menu as a person would: the needle map follows every move,
// removal and insertion so that the palette change keeps each segment on
// its thread; used needles cannot be removed; Find walks the chart's
// matches round and round; a blank palette name is never offered.
#include "althrom/ThreadDB.h"
#include "corvane/PCommandLog.h"
#include "outlinewin/NeedleBarSeams.h"
#include "testing/app/PaletteWindow.h"
#include "testing/platform/Golden.h"
#include "testing/platform/ShippedCharts.h"
#include "testing/platform/TempDir.h"
#include "threads/CEditPaletteDlg.h"
#include "threads/PaletteDialogs.h"
#include "threads/ThreadCommands.h"
#include "win32/automation.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;
using apptest::numberedPalette;
using apptest::PaletteWindow;

namespace {

// Command ids sent straight to the bar's handler, so no menu has to be opened to reach the two
// dialogs.
constexpr int kEditPaletteCommand = 8009, kRenamePaletteCommand = 8008;

// Surrounds the window under test with the shipped charts, the thread commands and the palette
// dialogs. The member t is built before the constructor body and destroyed after the destructor
// body, so dialogs and commands are installed and removed while the window exists, and removed in
// the reverse order.
struct EditorRun {
    PaletteWindow t;
    explicit EditorRun(int threads, std::initializer_list<int> segments) : t(threads, segments) {
        useShippedThreadCharts();
        installThreadCommands();
        installPaletteDialogs();
    }
    ~EditorRun() {
        removePaletteDialogs();
        removeThreadCommands();
    }
    // Builds the WM_COMMAND event by hand and hands it to the bar without a message loop. The
    // callers here take 1 to mean that the command was handled.
    int command(int id) {
        PEvent e(t.bar, WM_COMMAND, static_cast<WPARAM>(id), 0);
        return t.bar->processCommandEvent(e);
    }
    // Opens the editor from the bar's menu; the script works it.
    void edit(
        std::function<void(automation::ModalDialog&, EditPaletteGrid& needles, EditPaletteGrid& threads)> script) {
        // The script must be registered before the command is sent, because the modal dialog runs
        // inside command(). That is also why script can be captured by reference: edit() has not
        // returned while the dialog is up.
        automation::expectDialog("#7051", [&](automation::ModalDialog& d) {
            // FromHandle returns the object attached to the window, or a plain temporary CWnd when
            // there is none; the dynamic_cast turns that second case into null. The ASSERTs then
            // leave this lambda before the script can use a null grid.
            auto* needles = dynamic_cast<EditPaletteGrid*>(CWnd::FromHandle(d.item(CEditPaletteDlg::kNeedlesPlace)));
            auto* threads = dynamic_cast<EditPaletteGrid*>(CWnd::FromHandle(d.item(CEditPaletteDlg::kThreadsPlace)));
            ASSERT_NE(needles, nullptr);
            ASSERT_NE(threads, nullptr);
            script(d, *needles, *threads);
        });
        EXPECT_EQ(command(kEditPaletteCommand), 1);
    }
    // Each segment's thread colour.
    std::vector<COLORREF> segmentColours() {
        // An index outside the palette gives 0 instead of reading past its end. Equal results
        // before and after an edit mean that the segments kept their colours, even when their
        // thread indexes moved.
        std::vector<COLORREF> c;
        const ThreadPalette& p = t.design().getPalette();
        for (int thread : t.threads()) c.push_back(thread >= 0 && thread < p.length() ? p[thread].colour : 0);
        return c;
    }
};

// Column -1 is the row heading. The two grids differ in layout: the thread code stands in column 2
// of the chart's threads but in column 3 of the needles, whose column 2 holds the chart name.
std::string cell(EditPaletteGrid& g, int col, long row) {
    CString text;
    g.QuickGetText(col, row, &text);
    return text.GetString();
}

// The map belongs to the dialog, so it is reached through the grid's parent window. It is indexed
// by a needle's place when the editor opened and holds its present row, or -1 for an unused
// needle. A parent that is not the editor gives an empty vector, which equals none of the expected
// maps.
std::vector<int> mapOf(EditPaletteGrid& needles) {
    auto* dialog = dynamic_cast<CEditPaletteDlg*>(CWnd::FromHandle(::GetParent(needles.m_hWnd)));
    if (!dialog) return {};
    CArray<int, int> mapping;
    dialog->getEntryMapping(mapping);
    std::vector<int> out;
    for (INT_PTR i = 0; i < mapping.GetSize(); ++i) out.push_back(mapping[i]);
    return out;
}

// The editor as it opens over four needles, the middle two used: the
// needles beside the chart's threads, the used ones marked.
TEST(PaletteEditor, TheEditorLooksAsReviewed) {
    EditorRun r(4, {1, 2});
    TempDir dir;
    const std::string png = dir.file("dialog-edit-palette.png");
    r.edit([&](automation::ModalDialog& d, EditPaletteGrid&, EditPaletteGrid&) {
        // Waiting paint messages are handled first, so that the picture shows a fully drawn
        // dialog. It has to be taken before the cancel click destroys the window.
        automation::pumpMessages();
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    EXPECT_GOLDEN(png, "dialog-edit-palette");
}

TEST(PaletteEditor, EveryEditKeepsTheNeedleMapAndTheUsedMarksInStep) {
    // Four needles, the middle two used; the chart "Brindle Rayon 40".
    struct Case {
        const char* what;
        // The needle row made current before the buttons are clicked; the buttons act on it.
        long row;
        std::vector<int> buttons;
        // Expected row of each of the four opening needles, with -1 for the unused needles 0 and 3
        // even when they are still in the grid.
        std::vector<int> map;
        int length;
        // Expected current row afterwards. A moved needle stays current, an added one becomes
        // current, and after an insertion the needle that was current stays so one row lower.
        long currentAfter;
        // Rows marked as used, in ascending order. Unlike the map this does not tell which needle
        // is where: when the two used needles trade rows the map becomes {-1, 2, 1, -1} but the
        // marks are still {1, 2}.
        std::vector<int> usedRows;
    };
    // Inserting at row 1 pushes needles 1 and 2 to rows 2 and 3 and makes five rows. Removing row
    // 0 pulls them up to rows 0 and 1 and leaves three. Removing the last row leaves no row 3, so
    // the current row falls back to 2.
    const Case cases[] = {
        {"insert above the two used needles", 1, {CEditPaletteDlg::kInsert}, {-1, 2, 3, -1}, 5, 2, {2, 3}},
        {"move a used needle up past an unused one", 1, {CEditPaletteDlg::kMoveUp}, {-1, 0, 2, -1}, 4, 0, {0, 2}},
        {"two used needles trade rows", 2, {CEditPaletteDlg::kMoveUp}, {-1, 2, 1, -1}, 4, 1, {1, 2}},
        {"move a used needle down", 2, {CEditPaletteDlg::kMoveDown}, {-1, 1, 3, -1}, 4, 3, {1, 3}},
        {"the first row stays first", 0, {CEditPaletteDlg::kMoveUp}, {-1, 1, 2, -1}, 4, 0, {1, 2}},
        {"the last row stays last", 3, {CEditPaletteDlg::kMoveDown}, {-1, 1, 2, -1}, 4, 3, {1, 2}},
        {"remove an unused needle above", 0, {CEditPaletteDlg::kRemove}, {-1, 0, 1, -1}, 3, 0, {0, 1}},
        {"remove the last needle", 3, {CEditPaletteDlg::kRemove}, {-1, 1, 2, -1}, 3, 2, {1, 2}},
        {"a used needle is never removed", 1, {CEditPaletteDlg::kRemove}, {-1, 1, 2, -1}, 4, 1, {1, 2}},
        {"add appends without moving a needle", 1, {CEditPaletteDlg::kAdd}, {-1, 1, 2, -1}, 5, 4, {1, 2}},
        {"replace keeps the used mark", 2, {CEditPaletteDlg::kReplace}, {-1, 1, 2, -1}, 4, 2, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh editor. Two segments share needle 2, which must still count as
        // one used needle in the map and the marks.
        EditorRun run(4, {1, 2, 2});
        run.edit([&](automation::ModalDialog& d, EditPaletteGrid& needles, EditPaletteGrid& threads) {
            EXPECT_EQ(d.caption(), "Edit Active Palette");
            // Insert, Add and Replace take their thread from the chart's grid, so a chart with
            // threads has to be chosen before the buttons are clicked.
            ASSERT_TRUE(d.select(CEditPaletteDlg::kChartList, "Brindle Rayon 40"));
            EXPECT_EQ(threads.GetNumberRows(), 120);
            EXPECT_EQ(cell(threads, 2, 0), "1000");
            EXPECT_EQ(cell(needles, -1, 3), "4");
            needles.GotoCell(1, c.row);
            for (int button : c.buttons) d.click(button);
            EXPECT_EQ(mapOf(needles), c.map);
            EXPECT_EQ(needles.GetNumberRows(), c.length);
            EXPECT_EQ(needles.GetCurrentRow(), c.currentAfter);
            std::vector<int> used;
            // The headings are checked on every row, because an insertion or removal in the middle
            // has to renumber the rows below it.
            for (long r = 0; r < needles.GetNumberRows(); ++r) {
                if (needles.isUsed(r)) used.push_back(static_cast<int>(r));
                EXPECT_EQ(cell(needles, -1, r), std::to_string(r + 1)) << "row headings number the rows";
            }
            EXPECT_EQ(used, c.usedRows);
            d.end(IDCANCEL);
        });
        EXPECT_EQ(run.t.design().getPalette(), numberedPalette(4)) << "Cancel changes nothing";
    }
}

// Thread 5002 goes in at row 1, so the old needles 1, 2 and 3 become 2, 3 and 4, and the segments
// go from {1, 2, 2, 3} to {2, 3, 3, 4}. Their colours must come out the same, since entries and
// indexes moved together.
TEST(PaletteEditor, InsertingAboveUsedNeedlesKeepsEverySegmentOnItsThreadAndUndoes) {
    EditorRun run(4, {1, 2, 2, 3});
    const std::vector<COLORREF> before = run.segmentColours();
    ThreadProperty chosen;
    run.edit([&](automation::ModalDialog& d, EditPaletteGrid& needles, EditPaletteGrid& threads) {
        ASSERT_TRUE(d.select(CEditPaletteDlg::kChartList, "Brindle Poly 40"));
        // The chart's codes count up from 5000, so row 2 is thread 5002. The two current rows are
        // independent: this one picks what is inserted, the needles' one picks where.
        threads.GotoCell(1, 2);
        needles.GotoCell(1, 1);
        d.click(CEditPaletteDlg::kInsert);
        EXPECT_EQ(cell(needles, 3, 1), "5002");
        EXPECT_EQ(cell(needles, 2, 1), "Brindle Poly 40");
        d.click(IDOK);
    });
    // The same thread is read from the database, so that the new entry is compared as a whole and
    // not by its code alone.
    ThreadDB::readData(ThreadDB::stringToBrand("Brindle Poly 40"), PString("5002"), chosen);
    ASSERT_EQ(run.t.design().getPalette().length(), 5);
    EXPECT_EQ(run.t.design().getPalette()[1], chosen);
    EXPECT_EQ(run.t.threads(), (std::vector<int>{2, 3, 3, 4}));
    EXPECT_EQ(run.segmentColours(), before) << "every segment keeps its thread";
    EXPECT_TRUE(run.t.barInStep());
    // A single undo has to bring back both the palette and the segments' indexes; restoring one
    // without the other would put segments on wrong threads.
    run.t.window->getCommandLog()->undo();
    EXPECT_EQ(run.t.design().getPalette(), numberedPalette(4));
    EXPECT_EQ(run.t.threads(), (std::vector<int>{1, 2, 2, 3}));
}

TEST(PaletteEditor, ReplacingAUsedNeedleGivesItsSegmentsTheNewThread) {
    EditorRun run(3, {0, 1});
    run.edit([&](automation::ModalDialog& d, EditPaletteGrid& needles, EditPaletteGrid& threads) {
        ASSERT_TRUE(d.select(CEditPaletteDlg::kChartList, "Brindle Rayon 40"));
        threads.GotoCell(1, 3);
        needles.GotoCell(1, 1);
        d.click(CEditPaletteDlg::kReplace);
        d.click(IDOK);
    });
    // Replacing leaves the indexes alone and changes the entry behind them, so the segment on
    // needle 1 takes the new thread 1003 while the one on needle 0 keeps its own.
    EXPECT_EQ(run.t.threads(), (std::vector<int>{0, 1}));
    EXPECT_EQ(run.t.design().getPalette()[1].code, PString("1003"));
    EXPECT_EQ(run.t.design().getPalette()[0], numberedPalette(3)[0]);
}

// Checks both ways of refusing: the button is disabled on every row, and a click on it all the
// same removes nothing. Up and Down depend on the row alone, not on the used marks, so the middle
// row has both.
TEST(PaletteEditor, WithEveryNeedleUsedRemoveStaysGreyOnEveryRow) {
    EditorRun run(3, {0, 1, 2});
    run.edit([&](automation::ModalDialog& d, EditPaletteGrid& needles, EditPaletteGrid&) {
        for (long r = 0; r < 3; ++r) {
            needles.GotoCell(1, r);
            EXPECT_FALSE(IsWindowEnabled(d.item(CEditPaletteDlg::kRemove))) << r;
            EXPECT_EQ(IsWindowEnabled(d.item(CEditPaletteDlg::kMoveUp)) != 0, r > 0) << r;
            EXPECT_EQ(IsWindowEnabled(d.item(CEditPaletteDlg::kMoveDown)) != 0, r < 2) << r;
        }
        d.click(CEditPaletteDlg::kRemove);
        EXPECT_EQ(needles.GetNumberRows(), 3);
        d.end(IDCANCEL);
    });
}

TEST(PaletteEditor, FindWalksTheMatchesRoundAndANewTextOrChartStartsAgain) {
    EditorRun run(2, {});
    run.edit([&](automation::ModalDialog& d, EditPaletteGrid&, EditPaletteGrid& threads) {
        // The custom chart opens empty: nothing to take from it.
        EXPECT_EQ(threads.GetNumberRows(), 0);
        EXPECT_FALSE(IsWindowEnabled(d.item(CEditPaletteDlg::kAdd)));
        EXPECT_FALSE(IsWindowEnabled(d.item(CEditPaletteDlg::kThreadProperties)));
        ASSERT_TRUE(d.select(CEditPaletteDlg::kChartList, "Brindle Rayon 40"));
        EXPECT_TRUE(IsWindowEnabled(d.item(CEditPaletteDlg::kAdd)));
        // Returns the current row after each click on Find. A null text leaves the search box
        // untouched, which lets a caller tell a restart caused by a new chart from one caused by a
        // new text.
        auto findFrom = [&](const char* text, int clicks) {
            if (text) d.setText(CEditPaletteDlg::kSearchEdit, text);
            std::vector<long> visited;
            for (int i = 0; i < clicks; ++i) {
                d.click(CEditPaletteDlg::kFind);
                visited.push_back(threads.GetCurrentRow());
                EXPECT_EQ(threads.GetCurrentCol(), 0);
            }
            return visited;
        };
        // The four scarlets in turn, then round to the first.
        EXPECT_EQ(findFrom("scarlet", 5), (std::vector<long>{12, 13, 14, 15, 12}));
        // Another case of a name's letters; a lone match stays.
        EXPECT_EQ(findFrom("LIGHT SCARLET", 2), (std::vector<long>{13, 13}));
        // Another chart starts the search again from its first match.
        EXPECT_EQ(findFrom("scarlet", 2), (std::vector<long>{12, 13}));
        // The last search stopped at row 13 with two more matches below. Going on would give 14,
        // so the 12 expected next shows that the chart change restarted the search.
        ASSERT_TRUE(d.select(CEditPaletteDlg::kChartList, "Brindle Poly 40"));
        EXPECT_EQ(findFrom(nullptr, 1), (std::vector<long>{12}));
        // No match leaves the current row.
        EXPECT_EQ(findFrom("no such thread", 1), (std::vector<long>{12}));
        // Enter in the search text finds; it does not close the dialog.
        d.setText(CEditPaletteDlg::kSearchEdit, "5007");
        // Enter reaches the dialog as the IDOK command, the same as a click on OK. With the focus
        // in the search box it has to be taken as Find, here moving to row 7 for code 5007.
        d.focus(CEditPaletteDlg::kSearchEdit);
        ::SendMessage(d.hwnd(), WM_COMMAND, IDOK, 0);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(threads.GetCurrentRow(), 7);
        d.end(IDCANCEL);
    });
}

// The keys a person presses in the editor, as its modal loop hands them
// out: the dialog's own first, else the focused control's.
void pressKey(automation::ModalDialog& d, UINT key) {
    MSG m{::GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
    // IsDialogMessage returns nonzero when it has processed the key itself, which includes passing
    // it to a control that asks for it. Dispatching again in that case would deliver the key
    // twice.
    if (!IsDialogMessage(d.hwnd(), &m)) DispatchMessage(&m);
}

TEST(PaletteEditor, TheArrowsWorkTheNeedlesAndEnterKeepsOrEscapeDropsTheEdit) {
    for (UINT ending : {VK_ESCAPE, VK_RETURN}) {
        EditorRun run(3, {0});
        // A copy and not a reference, because the design's palette changes when the dialog is
        // closed with Enter.
        const ThreadPalette shipped = run.t.design().getPalette();
        const std::vector<COLORREF> colours = run.segmentColours();
        run.edit([&](automation::ModalDialog& d, EditPaletteGrid& needles, EditPaletteGrid& threads) {
            d.focus(CEditPaletteDlg::kNeedlesPlace);
            ASSERT_EQ(::GetFocus(), needles.m_hWnd);
            EXPECT_FALSE(IsWindowEnabled(d.item(CEditPaletteDlg::kRemove))) << "needle 1 is used";
            // Needle 0 is the used one and row 1 is free, so one step down has to enable Remove.
            // This fails if the buttons are updated on clicks but not on key moves.
            pressKey(d, VK_DOWN);
            EXPECT_EQ(needles.GetCurrentRow(), 1);
            EXPECT_TRUE(IsWindowEnabled(d.item(CEditPaletteDlg::kRemove))) << "the buttons follow the keys";
            EXPECT_TRUE(IsWindowEnabled(d.item(CEditPaletteDlg::kMoveUp)));
            pressKey(d, VK_END);
            EXPECT_EQ(needles.GetCurrentRow(), 2);
            EXPECT_FALSE(IsWindowEnabled(d.item(CEditPaletteDlg::kMoveDown)));
            pressKey(d, VK_HOME);
            EXPECT_EQ(needles.GetCurrentRow(), 0);
            EXPECT_FALSE(IsWindowEnabled(d.item(CEditPaletteDlg::kMoveUp)));
            EXPECT_FALSE(d.ended()) << "the arrows are the grid's, not the dialog's";
            // In the threads' grid Page Down turns a page.
            d.focus(CEditPaletteDlg::kThreadsPlace);
            ASSERT_TRUE(d.select(CEditPaletteDlg::kChartList, "Brindle Rayon 40"));
            // The focus is set again after the chart has been chosen, because pressKey sends the
            // key to whichever window has the focus.
            d.focus(CEditPaletteDlg::kThreadsPlace);
            pressKey(d, VK_NEXT);
            EXPECT_GT(threads.GetCurrentRow(), 1);
            EXPECT_EQ(threads.GetTopRow(), threads.GetCurrentRow());
            d.focus(CEditPaletteDlg::kNeedlesPlace);
            // Moves the used needle from row 0 to row 1, giving the two endings a real edit to
            // drop or to keep.
            d.click(CEditPaletteDlg::kMoveDown);
            EXPECT_EQ(needles.GetCurrentRow(), 1);
            pressKey(d, ending);
            EXPECT_TRUE(d.ended()) << ending;
        });
        const ThreadPalette& now = run.t.design().getPalette();
        ASSERT_EQ(now.length(), 3);
        if (ending == VK_ESCAPE) {
            for (int i = 0; i < 3; ++i) EXPECT_EQ(now[i].colour, shipped[i].colour) << "Escape changes nothing";
        } else {
            EXPECT_EQ(now[0].colour, shipped[1].colour) << "Enter keeps the move";
            EXPECT_EQ(now[1].colour, shipped[0].colour);
        }
        // Holds for both endings. After Escape nothing moved; after Enter the thread is at entry 1
        // and the segment's index has followed it there.
        EXPECT_EQ(run.segmentColours(), colours) << "every segment keeps its thread";
    }
}

TEST(PaletteEditor, PropertiesShowTheNeedleOrTheChartThreadReadOnly) {
    EditorRun run(2, {0});
    std::vector<std::string> shown;
    // Stands in for the property page: it records what would be shown and returns 1 without
    // opening a window. It captures the local shown by reference, so it has to be cleared before
    // the test returns.
    needleBarSeams().runThreadProperties = [&](PWindowObject*, const ThreadProperty& thread, int readOnly,
                                               const PString& caption, const PString& page) {
        shown.push_back(thread.code.str() + " " + std::to_string(readOnly) + " " + caption.str() + "/" + page.str());
        return 1;
    };
    run.edit([&](automation::ModalDialog& d, EditPaletteGrid& needles, EditPaletteGrid& threads) {
        ASSERT_TRUE(d.select(CEditPaletteDlg::kChartList, "Brindle Poly 40"));
        threads.GotoCell(1, 4);
        d.click(CEditPaletteDlg::kThreadProperties);
        needles.GotoCell(1, 0);
        // Add appends chart thread 5004 and makes the new needle current, although row 0 was
        // current before. That is why the needle's properties show 5004 as well, and not the first
        // needle.
        d.click(CEditPaletteDlg::kAdd);
        d.click(CEditPaletteDlg::kNeedleProperties);
        d.end(IDCANCEL);
    });
    needleBarSeams().runThreadProperties = nullptr;
    EXPECT_EQ(shown,
              (std::vector<std::string>{"5004 1 Thread Property Page/General", "5004 1 Thread Property Page/General"}));
}

TEST(RenamePalette, ABlankNameIsNeverOfferedAndATypedOneComesBackAsTyped) {
    EditorRun run(2, {});
    automation::expectDialog("#7050", [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Set Palette Name");
        EXPECT_TRUE(IsWindowEnabled(d.item(IDOK))) << "the proposed name";
        // An empty text and one of spaces alone both disable OK. The name set below has spaces at
        // both ends and must keep them, so blanks count in this check but are not trimmed from the
        // result.
        for (const char* blank : {"", "   "}) {
            d.setText(1000, blank);
            EXPECT_FALSE(IsWindowEnabled(d.item(IDOK))) << "'" << blank << "'";
        }
        d.setText(1000, " Spring ");
        EXPECT_TRUE(IsWindowEnabled(d.item(IDOK)));
        d.click(IDOK);
    });
    EXPECT_EQ(run.command(kRenamePaletteCommand), 1);
    const ThreadPalette& p = run.t.bar->getPalette();
    EXPECT_EQ(p.getPaletteName(p.getActivePalette()), PString(" Spring "));
}

}  // namespace
