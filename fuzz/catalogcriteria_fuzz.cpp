// Arbitrary criteria fields searched on the sample catalog (an SQLite file
// made from samples/catalog/catalog.sql): whatever is typed, a search finds
// at most the catalog's rows, every row it counts can be read, and the
// catalog stays whole.
#include "FuzzFolder.h"
#include "odbc/CDatabase.h"
#include "pellory/CriteriaFilter.h"
#include "pellory/DesignResultCursor.h"
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {
CDesignDatabase& catalog() {
    static CDesignDatabase* db = [] {
        std::ifstream in(std::string(BRIND_SAMPLES_DIR) + "/catalog/catalog.sql");
        std::stringstream sql;
        sql << in.rdbuf();
        std::string file = fuzzFolder() + "/TDL.DBC";
        {
            CDatabase writer;
            writer.OpenEx(("DRIVER={" + odbc::driverFor("SQLite3") + "};Database=" + file + ";").c_str());
            odbc::runScript(writer, sql.str());
        }
        auto* d = new CDesignDatabase;
        d->Open("Visual FoxPro Database", FALSE, TRUE, ("ODBC;SourceDB=" + file + ";SourceType=DBC").c_str(), FALSE);
        return d;
    }();
    return *db;
}

// The input's fields: a flags byte, then texts separated by bytes 0.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    std::string text() {
        std::string s;
        while (at < size && data[at] != 0) s += static_cast<char>(data[at++]);
        if (at < size) ++at;
        return s;
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static DesignResultCursor cursor(&catalog());
    if (size < 2) return 0;
    Reader r{data + 2, size - 2};
    CriteriaFields f;
    uint8_t flags = data[0];
    f.byName = flags & 1, f.byStitches = flags & 2, f.byWidth = flags & 4, f.byHeight = flags & 8;
    f.freeOnly = flags & 16, f.byKeyword = flags & 32;
    f.millimetresPerUnit = flags & 64 ? 25.4 : 1.0;
    f.category = (flags & 128) ? data[1] : 0;
    f.name = r.text();
    f.stitchesFrom = r.text(), f.stitchesTo = r.text();
    f.widthFrom = r.text(), f.widthTo = r.text();
    f.heightFrom = r.text(), f.heightTo = r.text();
    f.keyword = r.text();
    FirstInvalidCriteriaField(f);
    DesignFilter filter = BuildCriteriaFilter(f);
    int count = cursor.Query(filter.condition, filter.values);
    if (count < 0 || count > 12) abort();
    CDesignItem item;
    for (int n = 0; n < count; ++n)
        if (!cursor.GetRow(item, n)) abort();
    if (cursor.Query("") != 12) abort();
    return 0;
}
