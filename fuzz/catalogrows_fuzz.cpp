// A catalog whose design rows hold arbitrary bytes in any column (texts of
// any bytes and length, whole numbers of any size, reals, nulls, in any
// column whatever its declared type), read as the viewer reads them: into
// design items, the Database page's cells, the print-out's lines and the
// record the open command hands the host. Every read keeps within its
// fields and every row counted can be read.
#include "FuzzFolder.h"
#include "odbc/CDatabase.h"
#include "pellory/CDesignDBInterface.h"
#include "pellory/CDesignPrint.h"
#include "pellory/DispDBPropPage.h"
#include "pellory/DispViewPropSheet.h"
#include "pellory/PelloryDLLApp.h"
#include "pellory/PelloryDoc.h"
#include "win32/registry.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {
const char* const kColumns[] = {
    "design_id", "descript",  "stitch_nr", "colour_nr", "trims_nr",  "stops_nr",  "height",    "width",     "chenille",
    "applique",  "status",    "designer",  "group_id1", "group_id2", "group_id3", "group_id4", "group_id5", "general",
    "user1strg", "user2strg", "user3strg", "user4strg", "user5strg", "width_mm",  "height_mm"};
constexpr size_t kColumnCount = sizeof kColumns / sizeof kColumns[0];

// The catalog file, its writer, and the viewer's document and Database page
// over it, made once.
struct Viewer {
    CDatabase writer;
    CPelloryDoc* doc = nullptr;
    CDispDBPropPage* page = nullptr;
    Viewer() {
        std::ifstream in(std::string(BRIND_SAMPLES_DIR) + "/catalog/catalog.sql");
        std::stringstream all;
        all << in.rdbuf();
        const std::string file = fuzzFolder() + "/TDL.DBC";
        writer.OpenEx(("DRIVER={" + odbc::driverFor("SQLite3") + "};Database=" + file + ";").c_str());
        odbc::runScript(writer, all.str().substr(0, all.str().find("INSERT")));
        HKEY key = nullptr;
        RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tavikon\\Pellory\\DesignDB", 0, nullptr, 0, KEY_ALL_ACCESS,
                       nullptr, &key, nullptr);
        RegSetValueEx(key, "DatabasePath", 0, REG_SZ, reinterpret_cast<const BYTE*>(file.c_str()),
                      static_cast<DWORD>(file.size() + 1));
        RegCloseKey(key);
        pellory::onLibraryLoad();
        AFX_MANAGE_STATE(PelloryModuleState())
        doc = new CPelloryDoc;
        auto* host = new CWnd;
        host->CreateEx(0, "#32770", "fuzz", WS_OVERLAPPED, 0, 0, 520, 700, nullptr, nullptr);
        auto* sheet = new CDispViewPropSheet;
        sheet->Build(host, doc);
        page = sheet->ListPage();
        sheet->SetActivePage(page);
    }
};

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    uint64_t bytes8() {
        uint64_t v = 0;
        for (int k = 0; k < 8; ++k) v |= static_cast<uint64_t>(byte()) << (8 * k);
        return v;
    }
    // One cell as an SQL literal.
    std::string cell() {
        const uint8_t kind = byte();
        char text[64];
        switch (kind % 4) {
        case 0: return "NULL";
        case 1: std::snprintf(text, sizeof text, "%lld", static_cast<long long>(bytes8())); return text;
        case 2: {
            const uint64_t bits = bytes8();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            if (!std::isfinite(d)) return std::isnan(d) ? "NULL" : d > 0 ? "9e999" : "-9e999";
            std::snprintf(text, sizeof text, "%.17g", d);
            return text;
        }
        default: {
            // Any bytes as text, kept as they are (no check that they are UTF-8).
            size_t n = byte();
            if (kind & 0x80) n *= 8;
            std::string hex = "CAST(X'";
            static const char* digits = "0123456789ABCDEF";
            for (size_t i = 0; i < n; ++i) {
                const uint8_t b = byte();
                hex += digits[b >> 4];
                hex += digits[b & 15];
            }
            return hex + "' AS TEXT)";
        }
        }
    }
};

bool withinField(const char* field, size_t size) { return strnlen(field, size) < size; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Viewer& viewer = *new Viewer;
    AFX_MANAGE_STATE(PelloryModuleState())
    Reader r{data, size};
    const int rows = 1 + (r.byte() & 1);
    try {
        viewer.writer.ExecuteSQL("DELETE FROM TDL");
        for (int n = 0; n < rows; ++n) {
            std::string columns, values;
            for (size_t c = 0; c < kColumnCount; ++c) {
                columns += (c ? ", " : "") + std::string(kColumns[c]);
                values += (c ? ", " : "") + r.cell();
            }
            viewer.writer.ExecuteSQL(("INSERT INTO TDL (" + columns + ") VALUES (" + values + ")").c_str());
        }
    } catch (CDBException* e) {
        // design_id may not be null: such a catalog has no rows.
        e->Delete();
    }
    CDesignDBInterface* db = viewer.doc->GetDBInterface();
    int count = -1;
    db->Query(0, DesignFilter{}, count);
    if (count < 0 || count > rows) abort();
    viewer.doc->m_nSearchMode = 1;
    viewer.page->RefreshResults();
    for (int n = 0; n < count; ++n) {
        CDesignItem item;
        if (db->GetItem(0, item, n) != 1) abort();
        if (item.m_strName.GetLength() > 255 || item.m_strDescription.GetLength() > 255) abort();
        for (int c = 0; c < CDispDBPropPage::kColumns; ++c)
            if (viewer.page->CellText(n, c).GetLength() > 299) abort();
        CDesignPrint print(item, viewer.doc);
        if (print.Lines().size() != 5) abort();
        const _BrowseCDDesignInfo record = DesignRecordOf(item);
        if (!withinField(record.szText, sizeof record.szText) ||
            !withinField(record.szDesignName, sizeof record.szDesignName) ||
            !withinField(record.szDescription, sizeof record.szDescription))
            abort();
        if (record.dwStatus & 0xFFFFu) abort();
    }
    return 0;
}
