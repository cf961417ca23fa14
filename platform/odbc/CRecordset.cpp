/*
 * Loads a query's whole result as a snapshot and moves a position over it, filling the bound
 * members at each stop. Open first runs DoFieldExchange to collect the column names, builds the
 * SELECT from them and loads the rows; after that the moving methods set m_pos and call
 * fetchCurrent, which unpacks one row into cells and runs DoFieldExchange again to copy them out.
 * Cells are matched to members purely by the order of the RFX calls, so that order must be the
 * same in each pass.
 */
#include "odbc/CRecordset.h"
#include "besko/StringConv.h"
#include "odbc/OdbcCalls.h"
#include <cstring>

namespace {
[[noreturn]] void raise(const char* text, const char* state = "HY010") { throw new CDBException(-1, text, state); }

uint32_t readLength(std::string_view row, size_t at) {
    uint32_t n = 0;
    // Lowest byte first: 05 01 00 00 gives 5 + 256 = 261. The caller must make sure that four
    // bytes remain at this place.
    for (int k = 0; k < 4; ++k) n |= static_cast<uint32_t>(static_cast<unsigned char>(row[at + k])) << (8 * k);
    return n;
}

// The sort with every key compared byte by byte: SQLite's default already
// does; PostgreSQL needs the "C" collation named on each key.
std::string byteOrderSort(const std::string& sort, CDBDialect dialect) {
    if (dialect != CDBDialect::PostgreSQL) return sort;
    std::string out;
    size_t start = 0;
    while (start <= sort.size()) {
        size_t comma = sort.find(',', start);
        std::string key = sort.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t b = key.find_first_not_of(' ');
        if (b != std::string::npos) {
            key = key.substr(b);
            size_t space = key.find(' ');
            std::string column = key.substr(0, space);
            std::string rest = space == std::string::npos ? "" : key.substr(space);
            if (!out.empty()) out += ", ";
            // COLLATE has to stand before the direction, so "name DESC, id" becomes name COLLATE
            // "C" DESC, id COLLATE "C".
            out += column + " COLLATE \"C\"" + rest;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}
}  // namespace

void RFX_Long(CFieldExchange* fx, LPCTSTR column, long& value) {
    CRecordset* set = fx->m_prs;
    // Counts up in every mode, so the nth RFX call always means the nth column.
    int field = fx->m_nField++;
    switch (fx->m_nOperation) {
    case CFieldExchange::Name:
        set->m_columnNames.emplace_back(column);
        // The three column lists are parallel: each RFX call must add one entry to all of them.
        set->m_columnIsText.push_back(false);
        set->m_columnLimit.push_back(0);
        break;
    case CFieldExchange::Fetch: {
        const std::string* cell = set->cell(field);
        int64_t v = 0;
        // A number arrives as eight bytes, lowest first; a null cell or one of another size leaves
        // 0.
        if (cell && cell->size() == 8)
            for (int k = 0; k < 8; ++k) v |= static_cast<int64_t>(static_cast<unsigned char>((*cell)[k])) << (8 * k);
        value = static_cast<long>(v);
        break;
    }
    case CFieldExchange::SetNull: value = 0; break;
    }
}

void RFX_Text(CFieldExchange* fx, LPCTSTR column, CString& value, int maxLength, int columnType, short scale) {
    (void)columnType;
    (void)scale;
    CRecordset* set = fx->m_prs;
    int field = fx->m_nField++;
    switch (fx->m_nOperation) {
    case CFieldExchange::Name:
        set->m_columnNames.emplace_back(column);
        set->m_columnIsText.push_back(true);
        // No more of the cell is fetched than the member keeps.
        set->m_columnLimit.push_back(maxLength > 0 ? static_cast<size_t>(maxLength) : 0);
        break;
    case CFieldExchange::Fetch: {
        const std::string* cell = set->cell(field);
        // A null cell becomes an empty text, so the member alone cannot tell the two apart.
        std::string text = cell ? utf8ToCp1252(*cell).str() : std::string();
        // Cut again after the conversion, because here the limit applies to code page 1252 bytes
        // and not to UTF-8. A negative maxLength keeps the whole text.
        if (maxLength >= 0 && text.size() > static_cast<size_t>(maxLength)) text.resize(maxLength);
        value = text.c_str();
        break;
    }
    case CFieldExchange::SetNull: value.Empty(); break;
    }
}

CRecordset::CRecordset(CDatabase* database) : m_pDatabase(database) {}
CRecordset::~CRecordset() { Close(); }

BOOL CRecordset::Open(UINT openType, LPCTSTR sql, DWORD options) {
    (void)openType;
    (void)options;
    // Drops the old snapshot first, so a failure further down leaves the set closed.
    Close();
    if (!m_pDatabase || !m_pDatabase->IsOpen()) raise("The record set has no open connection.", "08003");
    m_columnNames.clear();
    m_columnIsText.clear();
    m_columnLimit.clear();
    CFieldExchange names(CFieldExchange::Name, this);
    DoFieldExchange(&names);
    m_nFields = static_cast<long>(m_columnNames.size());
    if (m_columnNames.empty()) raise("The record set binds no column.", "07002");
    // The sql argument is what follows FROM, not a whole statement. Columns id and name, the table
    // Parts and the filter "id = ?" make SELECT id, name FROM Parts WHERE id = ?.
    std::string table = sql && *sql ? sql : GetDefaultSQL().GetString();
    std::string query = "SELECT ";
    for (size_t i = 0; i < m_columnNames.size(); ++i) query += (i ? ", " : "") + m_columnNames[i];
    query += " FROM " + table;
    if (!m_strFilter.IsEmpty()) query += " WHERE " + std::string(m_strFilter.GetString());
    if (!m_strSort.IsEmpty()) query += " ORDER BY " + byteOrderSort(m_strSort.GetString(), m_pDatabase->GetDialect());

    std::vector<odbc::calls::Param> params;
    // Values are passed in list order, so they must stand in the order of the query's markers.
    // Types other than long and double go as text.
    for (const CDBVariant& v : m_filterValues) {
        odbc::calls::Param p;
        if (v.m_dwType == CDBVariant::DBVT_LONG) {
            p.kind = odbc::calls::Param::Long;
            p.number = v.m_lVal;
        } else if (v.m_dwType == CDBVariant::DBVT_DOUBLE) {
            p.kind = odbc::calls::Param::Double;
            p.real = v.m_dblVal;
        } else {
            p.kind = odbc::calls::Param::Text;
            p.text = cp1252ToUtf8(PString(v.m_strVal));
        }
        params.push_back(std::move(p));
    }
    odbc::calls::Error error;
    // The rows go into the room the last snapshot left (Close keeps it), so
    // that searching again costs the system no fresh memory: on a large
    // catalog, taking the pages anew cost more than reading the rows.
    if (!odbc::calls::query(m_pDatabase->m_hdbc, cp1252ToUtf8(PString(query)), params, m_columnIsText, m_columnLimit,
                            m_rows, error)) {
        // Removes rows that may have arrived before the failure; m_open is still false here.
        m_rows.clear();
        throw new CDBException(error.code, error.message, error.state);
    }
    m_open = true;
    // For an empty result 0 is also the row count, the place Move uses for past the last row.
    m_pos = 0;
    fetchCurrent();
    return TRUE;
}

void CRecordset::Close() {
    m_open = false;
    m_rows.clear();
    m_pos = -1;
    m_current.clear();
    m_currentNull.clear();
}

const std::string* CRecordset::cell(int field) const {
    // A null pointer stands for an SQL null as well as for a field outside the current row.
    if (field < 0 || static_cast<size_t>(field) >= m_current.size() || m_currentNull[field]) return nullptr;
    return &m_current[field];
}

void CRecordset::fetchCurrent() {
    m_current.assign(m_columnNames.size(), std::string());
    // Every cell starts as null, so columns that the row's bytes do not reach stay null.
    m_currentNull.assign(m_columnNames.size(), true);
    if (IsEOF() || IsBOF()) {
        CFieldExchange fx(CFieldExchange::SetNull, this);
        DoFieldExchange(&fx);
        return;
    }
    const std::string_view row = m_rows.row(static_cast<size_t>(m_pos));
    size_t at = 0;
    // A row is a run of cells, each a four-byte length and then its bytes. 02 00 00 00 61 62 FF FF
    // FF FF holds the text "ab" and a null, whose marker has no bytes after it.
    for (size_t c = 0; c < m_columnNames.size() && at + 4 <= row.size(); ++c) {
        uint32_t n = readLength(row, at);
        at += 4;
        if (n == 0xFFFFFFFF) continue;
        m_current[c] = row.substr(at, n);
        m_currentNull[c] = false;
        at += n;
    }
    CFieldExchange fx(CFieldExchange::Fetch, this);
    DoFieldExchange(&fx);
}

void CRecordset::Move(long rows) {
    if (!m_open) raise("The record set is not open.");
    long count = static_cast<long>(m_rows.size());
    if ((rows > 0 && IsEOF()) || (rows < 0 && IsBOF())) raise("The record set stands at its end already.", "HY109");
    long to = m_pos + rows;
    // Held between -1, before the first row, and count, after the last: with three rows, five
    // steps on from row 2 give 7, which becomes 3.
    m_pos = to < 0 ? -1 : to >= count ? count : to;
    fetchCurrent();
}

void CRecordset::MoveFirst() {
    if (!m_open) raise("The record set is not open.");
    m_pos = 0;
    fetchCurrent();
}

void CRecordset::MoveLast() {
    if (!m_open) raise("The record set is not open.");
    m_pos = static_cast<long>(m_rows.size()) - 1;
    // On an empty set the line above gives -1, which would mean before the first row; 0 matches
    // what Open and MoveFirst leave.
    if (m_rows.empty()) m_pos = 0;
    fetchCurrent();
}

void CRecordset::MoveNext() { Move(1); }
void CRecordset::MovePrev() { Move(-1); }

void CRecordset::SetAbsolutePosition(long n) {
    if (!m_open) raise("The record set is not open.");
    if (n == 0) raise("There is no row 0.", "HY109");
    long count = static_cast<long>(m_rows.size());
    // Positive numbers count from 1 and negative ones from the end. Of five rows, 1 is index 0 and
    // -1 is index 4; 9 is held at 5 and -6 at -1.
    long to = n > 0 ? n - 1 : count + n;
    m_pos = to < 0 ? -1 : to >= count ? count : to;
    fetchCurrent();
}
