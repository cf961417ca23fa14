// A person at the test X server rearranges the palette of the bundled
// "shapes.tvx" in the real program (a run, a satin column and a fill, each
// on its own needle, so every needle is used): a right click on the needle
// bar, Change Palette > Edit Active Palette, the chart "Brindle Rayon 40"
// chosen, its first thread inserted above the first needle, OK. Saved with
// File > Save As and read back, the palette has the new thread first and
// every segment still sews with its own thread, now one needle further on;
// after Ctrl+Z, saved again, palette and needles are as shipped. The same
// done by the editor's keys follows below. Where the
// dialog's controls lie is read from the same dialog laid out in this
// process. Skipped without the test server, and when another test ran
// before it in its process.
#include "althrom/ThreadDB.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/ShippedCharts.h"
#include "threads/CEditPaletteDlg.h"
#include "ugrid/UGCtrl.h"
#include "win32/automation.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr const char* kEditPaletteCaption = "Edit Active Palette";
// The sample's threads, needle 1 to 3.
const COLORREF kShippedThreads[] = {RGB(20, 40, 160), RGB(200, 30, 40), RGB(30, 150, 60)};

uint32_t palettePixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

struct SavedPalette {
    std::vector<COLORREF> palette;
    std::vector<int> needles;
    std::vector<PString> codes;
};

class PaletteEditorOnDisplay : public apptest::LaidOutWalk {
protected:
    // Where the main window shows the colour in its lowest 80 rows (the
    // needle bar); x -1 when nowhere.
    POINT onNeedleBar(COLORREF colour) {
        int w = 0, h = 0;
        const std::vector<uint32_t> pixels = person->screenshot(main, w, h);
        for (int y = std::max(0, h - 80); y < h && !pixels.empty(); ++y)
            for (int x = 0; x < w; ++x)
                if ((pixels[static_cast<size_t>(y * w + x)] & 0xFFFFFF) == palettePixel(colour)) return POINT{x, y};
        return POINT{-1, -1};
    }
    SavedPalette readBack(const std::filesystem::path& file) {
        SavedPalette s;
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        if (!w) return s;
        const ThreadPalette& p = w->getUnifiedDesign()->getPalette();
        for (int i = 0; i < p.length(); ++i) {
            s.palette.push_back(p[i].colour);
            s.codes.push_back(p[i].code);
        }
        for (int i = 0; i < w->getDesign()->numSegs(); ++i)
            s.needles.push_back(w->getDesign()->segment(i)->getVirtualNeedle());
        return s;
    }
    // Opens the palette editor from the needle bar's menu, as a person does:
    // the dialog's window once it has the keyboard, else 0.
    uint32_t openEditor() {
        const POINT needle = onNeedleBar(kShippedThreads[1]);
        if (needle.x < 0) return 0;
        const XClient::Rect g = person->geometry(main);
        uint32_t dialog = 0;
        for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
            person->moveTo(g.x + needle.x + 3, g.y + needle.y + 3);
            person->click(g.x + needle.x + 3, g.y + needle.y + 3, 3);
            if (!shownWindow("", 5000)) continue;
            person->moveTo(g.x + 2, g.y + 2);
            person->type(keysym::kC);
            person->type(keysym::kE);
            dialog = shownWindow(kEditPaletteCaption, 5000);
        }
        if (!dialog || !person->waitForFocus(dialog, 5000) || !person->caughtUp(dialog, 5000)) return 0;
        return dialog;
    }
    // The colour each segment sews with, by its needle.
    static std::vector<COLORREF> segmentThreads(const SavedPalette& s) {
        std::vector<COLORREF> c;
        for (int n : s.needles) c.push_back(n >= 1 && n <= static_cast<int>(s.palette.size()) ? s.palette[n - 1] : 0);
        return c;
    }
};

TEST_F(PaletteEditorOnDisplay, ANeedleInsertedAboveTheUsedOnesKeepsEverySegmentOnItsThreadAndUndoes) {
    // The dialog laid out here: where its chart list, Insert and OK lie.
    POINT chartAt{}, insertAt{}, okAt{};
    useShippedThreadCharts();
    {
        ThreadPalette shipped;
        for (COLORREF c : kShippedThreads) shipped.add(ThreadProperty(c));
        PList<int> used;
        for (int i = 0; i < 3; ++i) used.add(i);
        CEditPaletteDlg laidOutDialog(nullptr, shipped, used);
        platform::automation::expectDialog("#7051", [&](platform::automation::ModalDialog& d) {
            chartAt = centreInDialog(d.hwnd(), d.item(CEditPaletteDlg::kChartList));
            insertAt = centreInDialog(d.hwnd(), d.item(CEditPaletteDlg::kInsert));
            okAt = centreInDialog(d.hwnd(), d.item(IDOK));
            d.end(IDCANCEL);
        });
        laidOutDialog.DoModal();
    }
    ThreadProperty first;
    ASSERT_EQ(ThreadDB::readData(ThreadDB::stringToBrand("Brindle Rayon 40"), PString("1000"), first), 1);

    // The data folder as the installer lays it down: the shipped charts.
    std::filesystem::copy(std::filesystem::path(BRIND_SAMPLES_DIR) / "data" / "ThreadCharts",
                          program->folder().data() / "ThreadCharts", std::filesystem::copy_options::recursive);
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    ASSERT_TRUE(person->caughtUp(main, 20000));
    const POINT needle = onNeedleBar(kShippedThreads[1]);
    ASSERT_GE(needle.x, 0) << "the needle bar shows the second thread";
    const XClient::Rect g = person->geometry(main);
    uint32_t dialog = 0;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        person->moveTo(g.x + needle.x + 3, g.y + needle.y + 3);
        person->click(g.x + needle.x + 3, g.y + needle.y + 3, 3);
        if (!shownWindow("", 5000)) continue;
        // Away from the menu's rows, then Change Palette > Edit Active Palette.
        person->moveTo(g.x + 2, g.y + 2);
        person->type(keysym::kC);
        person->type(keysym::kE);
        dialog = shownWindow(kEditPaletteCaption, 5000);
    }
    ASSERT_NE(dialog, 0u) << "the palette editor opens" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    // The chart list opened, one row down to "Brindle Rayon 40", taken.
    clickIn(dialog, chartAt);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    person->type(keysym::kDown);
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    clickIn(dialog, insertAt);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    clickIn(dialog, okAt);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow(kEditPaletteCaption, 0); }, 10000))
        << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    ASSERT_TRUE(savedThenUndone(work / "inserted.tvx", work / "undone.tvx"));

    const SavedPalette inserted = readBack(work / "inserted.tvx");
    ASSERT_EQ(inserted.palette.size(), 4u) << program->standardError();
    EXPECT_EQ(inserted.palette[0], first.colour);
    EXPECT_EQ(inserted.codes[0], first.code);
    EXPECT_EQ(inserted.needles, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(segmentThreads(inserted),
              (std::vector<COLORREF>{kShippedThreads[0], kShippedThreads[1], kShippedThreads[2]}))
        << "every segment keeps its thread";
    const SavedPalette undone = readBack(work / "undone.tvx");
    EXPECT_EQ(undone.palette, (std::vector<COLORREF>{kShippedThreads[0], kShippedThreads[1], kShippedThreads[2]}));
    EXPECT_EQ(undone.needles, (std::vector<int>{1, 2, 3}));
}

// The keys of the palette editor: in the chart's list End reaches its last
// thread, in the needles Down the second needle; Insert puts the thread
// there and Return keeps the change (OK). Opened again, Down and Escape
// change nothing: File > Save As holds the one insertion, and one Ctrl+Z
// gives the shipped palette back.
TEST_F(PaletteEditorOnDisplay, TheKeysPickAThreadAndANeedleReturnKeepsAndEscapeDropsTheEdit) {
    POINT chartAt{}, insertAt{}, threadsAt{}, needleAt{};
    useShippedThreadCharts();
    {
        ThreadPalette shipped;
        for (COLORREF c : kShippedThreads) shipped.add(ThreadProperty(c));
        PList<int> used;
        for (int i = 0; i < 3; ++i) used.add(i);
        CEditPaletteDlg laidOutDialog(nullptr, shipped, used);
        platform::automation::expectDialog("#7051", [&](platform::automation::ModalDialog& d) {
            chartAt = centreInDialog(d.hwnd(), d.item(CEditPaletteDlg::kChartList));
            insertAt = centreInDialog(d.hwnd(), d.item(CEditPaletteDlg::kInsert));
            threadsAt = centreInDialog(d.hwnd(), d.item(CEditPaletteDlg::kThreadsPlace));
            // The middle of the first needle's name.
            auto* needles = dynamic_cast<CUGCtrl*>(CWnd::FromHandle(d.item(CEditPaletteDlg::kNeedlesPlace)));
            ASSERT_NE(needles, nullptr);
            RECT cell{}, s{};
            needles->GetCellRect(1, 0, &cell);
            POINT mid{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
            ClientToScreen(needles->m_hWnd, &mid);
            GetWindowRect(d.hwnd(), &s);
            needleAt = POINT{mid.x - s.left, mid.y - s.top};
            d.end(IDCANCEL);
        });
        laidOutDialog.DoModal();
    }
    ThreadPalette rayon;
    ASSERT_EQ(ThreadDB::readData(ThreadDB::stringToBrand("Brindle Rayon 40"), rayon), 0);
    ASSERT_GT(rayon.length(), 100);
    const ThreadProperty last = rayon[rayon.length() - 1];

    std::filesystem::copy(std::filesystem::path(BRIND_SAMPLES_DIR) / "data" / "ThreadCharts",
                          program->folder().data() / "ThreadCharts", std::filesystem::copy_options::recursive);
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    ASSERT_TRUE(person->caughtUp(main, 20000));
    uint32_t dialog = openEditor();
    ASSERT_NE(dialog, 0u) << "the palette editor opens" << program->standardError();
    clickIn(dialog, chartAt);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    person->type(keysym::kDown);
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    // Into the chart's list, then End: its last thread.
    clickIn(dialog, threadsAt);
    person->type(keysym::kEnd);
    // The first needle clicked, Down: the second.
    clickIn(dialog, needleAt);
    person->type(keysym::kDown);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    clickIn(dialog, insertAt);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    // Back in the needles, Return is the dialog's: OK.
    clickIn(dialog, needleAt);
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow(kEditPaletteCaption, 0); }, 10000))
        << "Return ends the editor " << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 5000));

    // Again: Down in the needles, then Escape, which keeps nothing.
    dialog = openEditor();
    ASSERT_NE(dialog, 0u) << program->standardError();
    clickIn(dialog, needleAt);
    person->type(keysym::kDown);
    person->type(keysym::kEscape);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow(kEditPaletteCaption, 0); }, 10000))
        << "Escape ends the editor " << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    ASSERT_TRUE(savedThenUndone(work / "keys.tvx", work / "undone.tvx"));

    const SavedPalette inserted = readBack(work / "keys.tvx");
    ASSERT_EQ(inserted.palette.size(), 4u) << program->standardError();
    EXPECT_EQ(inserted.palette[1], last.colour) << "the chart's last thread, as the second needle";
    EXPECT_EQ(inserted.codes[1], last.code);
    EXPECT_EQ(inserted.needles, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(segmentThreads(inserted),
              (std::vector<COLORREF>{kShippedThreads[0], kShippedThreads[1], kShippedThreads[2]}))
        << "every segment keeps its thread";
    const SavedPalette undone = readBack(work / "undone.tvx");
    EXPECT_EQ(undone.palette, (std::vector<COLORREF>{kShippedThreads[0], kShippedThreads[1], kShippedThreads[2]}))
        << "one Ctrl+Z: Escape added no step";
    EXPECT_EQ(undone.needles, (std::vector<int>{1, 2, 3}));
}

}  // namespace
