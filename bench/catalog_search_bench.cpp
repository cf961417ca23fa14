// The catalog viewer's reads on catalogs of 10^4 and 10^5 designs (SQLite
// files made here): a search (everything, "S*", a category, ranges) grows at
// most linearly with the catalog; reading one list page (30 rows) or one
// thumbnail page (9 rows) costs about the same at the first, middle and last
// row and at either size, read straight from the cursor, as the Database
// page's list asks for its cells (30 rows of nine columns) and as the
// Thumbnails page shows a page of its picker (9 cells, each asking for its
// picture and its favourite mark); a tree of 2,000 categories builds in
// linear time. A search whose rows carry three 10,000-character cells
// holds at most twice the memory of one over ordinary rows: no more of a
// cell is fetched than the viewer keeps.
#include "pellory/CBABCGroups.h"
#include "pellory/CDesignDBInterface.h"
#include "pellory/CriteriaFilter.h"
#include "pellory/DesignResultCursor.h"
#include "pellory/DispDBPropPage.h"
#include "pellory/DispThumbsPropPage.h"
#include "pellory/DispViewPropSheet.h"
#include "pellory/PelloryDLLApp.h"
#include "pellory/PelloryDoc.h"
#include "testing/platform/TempDir.h"
#include "win32/registry.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {
// The sample catalog's schema with n designs, named D0000000 upwards (every
// tenth starting with S), filed in 2,000 categories.
struct Catalog {
    TempDir dir;
    CDesignDatabase db;
    std::string file;
    // cell: the length of the description, designer and general text.
    explicit Catalog(int n, int cell = 0) {
        std::ifstream in(std::string(BRIND_SAMPLES_DIR) + "/catalog/catalog.sql");
        std::stringstream all;
        all << in.rdbuf();
        std::string schema = all.str().substr(0, all.str().find("INSERT"));
        file = dir.file("TDL.DBC");
        {
            CDatabase writer;
            writer.OpenEx(("DRIVER={" + odbc::driverFor("SQLite3") + "};Database=" + file + ";").c_str());
            odbc::runScript(writer, schema);
            writer.ExecuteSQL(("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                               std::to_string(n - 1) +
                               ") INSERT INTO TDL SELECT CASE WHEN i % 10 = 0 THEN 'S' ELSE 'D' END || "
                               "substr('0000000' || i, -7), " +
                               text(cell, "Design") +
                               ", i % 20000, 3, 0, 0, 100 + i % 900, "
                               "100 + i % 700, 0, 0, CASE WHEN i % 7 = 0 THEN 1073741824 ELSE 0 END, " +
                               text(cell, "Maker") + ", i % 2000, 0, 0, 0, 0, " + text(cell, "") +
                               ", 'KEY', '', '', '', '', (100 + i % 700) / 10.0, "
                               "(100 + i % 900) / 10.0 FROM n")
                                  .c_str());
        }
        db.Open("Visual FoxPro Database", FALSE, TRUE, ("ODBC;SourceDB=" + file + ";SourceType=DBC").c_str(), FALSE);
    }
    static std::string text(int cell, const char* word);
};

// The SQL of a text cell: the word, or that many characters when cell is set.
std::string Catalog::text(int cell, const char* word) {
    if (cell <= 0) return std::string("'") + word + "'";
    return "replace(hex(zeroblob(" + std::to_string(cell / 2) + ")), '0', 'x')";
}

Catalog& catalog(int n) {
    static std::map<int, std::unique_ptr<Catalog>> made;
    auto& c = made[n];
    if (!c) c = std::make_unique<Catalog>(n);
    return *c;
}

// The catalog named to the viewer's settings, as the document reads it.
void nameCatalog(const Catalog& c) {
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tavikon\\Pellory\\DesignDB", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                   &key, nullptr);
    RegSetValueEx(key, "DatabasePath", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.file.c_str()),
                  static_cast<DWORD>(c.file.size() + 1));
    RegCloseKey(key);
}

DesignFilter search(int kind) {
    CriteriaFields f;
    switch (kind) {
    case 1: f.byName = true, f.name = "S*"; break;
    case 2: f.category = 17; break;
    case 3:
        f.byStitches = true, f.stitchesFrom = "1000", f.stitchesTo = "9000";
        f.byWidth = true, f.widthFrom = "1", f.widthTo = "2", f.millimetresPerUnit = 25.4;
        break;
    default: break;
    }
    return BuildCriteriaFilter(f);
}

void BM_Search(benchmark::State& state) {
    Catalog& c = catalog(static_cast<int>(state.range(0)));
    DesignResultCursor cursor(&c.db);
    DesignFilter f = search(static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(cursor.Query(f.condition, f.values));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Search)->ArgsProduct({{10000, 100000}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

// The memory the heap holds for a search's result, in bytes.
size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The process's peak resident memory since the last reset, in bytes; the
// reset makes the peak the memory resident now.
size_t peakResident(bool reset) {
    if (reset) std::ofstream("/proc/self/clear_refs") << "5";
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
    return 0;
}

// One search over 10,000 rows whose description, designer and general text
// are ordinary (0) or 10,000 characters each (1): the memory its result
// holds ("MB") and the process's peak resident memory while it ran
// ("peakMB"), in megabytes, and its time.
void BM_SearchMemory(benchmark::State& state) {
    static Catalog ordinary(10000), long_(10000, 10000);
    Catalog& c = state.range(0) ? long_ : ordinary;
    size_t held = 0, peak = 0;
    for (auto _ : state) {
        malloc_trim(0);
        peakResident(true);
        DesignResultCursor cursor(&c.db);
        const size_t before = heapInUse();
        benchmark::DoNotOptimize(cursor.Query(""));
        held = heapInUse() - before;
        peak = peakResident(false);
    }
    state.counters["MB"] = static_cast<double>(held) / 1e6;
    state.counters["peakMB"] = static_cast<double>(peak) / 1e6;
}
BENCHMARK(BM_SearchMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One page of rows read in order from the first, middle or last page, after
// a jump to it, as the list (30 rows) and thumbnail (9 rows) pages read.
void BM_Page(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    Catalog& c = catalog(n);
    DesignResultCursor cursor(&c.db);
    cursor.Query("");
    int rows = static_cast<int>(state.range(2));
    int first = state.range(1) == 0 ? 0 : state.range(1) == 1 ? n / 2 : n - rows;
    CDesignItem item;
    for (auto _ : state)
        for (int r = first; r < first + rows; ++r) benchmark::DoNotOptimize(cursor.GetRow(item, r));
}
BENCHMARK(BM_Page)->ArgsProduct({{10000, 100000}, {0, 1, 2}, {30, 9}});

// One page of the Database page's list (30 rows of nine columns) at the
// first, middle or last row of the whole catalog as the result: each cell
// asked of the list, which asks the page, which reads the result.
void BM_ListPage(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Catalog& c = catalog(n);
    pellory::onLibraryLoad();
    AFX_MANAGE_STATE(PelloryModuleState())
    nameCatalog(c);
    CPelloryDoc doc;
    int count = 0;
    doc.GetDBInterface()->Query(0, DesignFilter{}, count);
    doc.m_nSearchMode = 1;
    CWnd host;
    host.CreateEx(0, "#32770", "bench", WS_OVERLAPPED, 0, 0, 520, 700, nullptr, nullptr);
    CDispViewPropSheet sheet;
    sheet.Build(&host, &doc);
    CDispDBPropPage* page = sheet.ListPage();
    sheet.SetActivePage(page);
    page->RefreshResults();
    const int rows = 30;
    const int first = state.range(1) == 0 ? 0 : state.range(1) == 1 ? n / 2 : n - rows;
    for (auto _ : state)
        for (int r = first; r < first + rows; ++r)
            for (int col = 0; col < CDispDBPropPage::kColumns; ++col)
                benchmark::DoNotOptimize(page->List().GetItemText(r, col));
    sheet.DestroyWindow();
    host.DestroyWindow();
}
BENCHMARK(BM_ListPage)->ArgsProduct({{10000, 100000}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// One page of the Thumbnails page's picker (9 cells) at the first, middle or
// last page of the whole catalog as the result: each cell asks the page for
// its design's picture and favourite mark, which read the result.
void BM_ThumbnailPage(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Catalog& c = catalog(n);
    pellory::onLibraryLoad();
    AFX_MANAGE_STATE(PelloryModuleState())
    nameCatalog(c);
    CPelloryDoc doc;
    int count = 0;
    doc.GetDBInterface()->Query(0, DesignFilter{}, count);
    doc.m_nSearchMode = 1;
    CWnd host;
    host.CreateEx(0, "#32770", "bench", WS_OVERLAPPED, 0, 0, 520, 700, nullptr, nullptr);
    CDispViewPropSheet sheet;
    sheet.Build(&host, &doc);
    CDispThumbsPropPage* page = sheet.ThumbsPage();
    page->RefreshThumbnails(1);
    CPickCtrl& picker = *page->Picker();
    // Whole pages only, so that the last page too shows nine cells: it ends
    // fewer than nine rows before the result's last.
    picker.SetItemCount(n - n % picker.GetCellsPerPage());
    picker.Reload(1);
    const int pages = picker.GetPageCount();
    const int shown = state.range(1) == 0 ? 0 : state.range(1) == 1 ? pages / 2 : pages - 1;
    for (auto _ : state) picker.ShowPage(shown);
    state.counters["cells"] =
        std::min(picker.GetCellsPerPage(), picker.GetItemCount() - shown * picker.GetCellsPerPage());
    sheet.DestroyWindow();
    host.DestroyWindow();
}
BENCHMARK(BM_ThumbnailPage)->ArgsProduct({{10000, 100000}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// The whole category tree: every A category and, below it, the children of
// every category, as the category pages build it.
void BM_CategoryTree(benchmark::State& state) {
    CBABCGroups groups(nullptr);
    int n = static_cast<int>(state.range(0));
    CBABCGroup* made = nullptr;
    std::vector<int> as, bs;
    for (int i = 0; i < n / 10; ++i) {
        groups.AddGroup(made, ("A" + std::to_string(i)).c_str(), "A", 0);
        as.push_back(made->m_nId);
    }
    for (int i = 0; i < n * 3 / 10; ++i) {
        groups.AddGroup(made, ("B" + std::to_string(i)).c_str(), "B", as[static_cast<size_t>(i) % as.size()]);
        bs.push_back(made->m_nId);
    }
    for (int i = 0; i < n * 6 / 10; ++i)
        groups.AddGroup(made, ("C" + std::to_string(i)).c_str(), "C", bs[static_cast<size_t>(i) % bs.size()]);
    for (auto _ : state) {
        size_t items = 0;
        CBABCGroupList top;
        groups.GetAGroups(top);
        std::vector<CBABCGroup*> stack(top.begin(), top.end());
        while (!stack.empty()) {
            CBABCGroup* g = stack.back();
            stack.pop_back();
            ++items;
            int has = 0;
            groups.HasChildren(g, has);
            if (has) groups.GetChildren(g, stack);
        }
        benchmark::DoNotOptimize(items);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_CategoryTree)->RangeMultiplier(2)->Range(250, 8000)->Complexity(benchmark::oN);
}  // namespace

BENCHMARK_MAIN();
