// The only file that speaks to the driver manager directly.
#include "odbc/OdbcCalls.h"
#include <algorithm>
#include <cstring>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace odbc::calls {
namespace {
// SQL_SUCCESS_WITH_INFO counts as success: SQLGetData gives it for a text that did not fit the
// buffer. SQL_NO_DATA does not count, so callers where it is no failure test for it themselves.
bool ok(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

// Fills the error from the handle's diagnostic records, at most four, joined by newlines; the
// state kept is the first record's. It must run before the next call on the same handle, which
// drops the records, and before the handle is freed. Without a handle only the code is set.
void diagnose(SQLSMALLINT type, SQLHANDLE handle, SQLRETURN r, Error& error) {
    error.code = static_cast<short>(r);
    error.message.clear();
    error.state.clear();
    if (!handle) return;
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR text[1024] = {};
    SQLSMALLINT length = 0;
    for (SQLSMALLINT i = 1; i <= 4; ++i) {
        // Records count from 1, and asking for one past the last fails, which ends the loop.
        if (!ok(SQLGetDiagRec(type, handle, i, state, &native, text, sizeof text, &length))) break;
        if (!error.message.empty()) error.message += "\n";
        error.message += reinterpret_cast<const char*>(text);
        if (error.state.empty()) error.state = reinterpret_cast<const char*>(state);
    }
}

// UTF-8 to UTF-16 for the driver; malformed bytes become U+FFFD.
std::u16string toUtf16(const std::string& s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0xFFFD;
        // The lead byte's top bits give the sequence length: 0xC3 >> 5 is 6, so 2 bytes. 0 marks a
        // stray continuation byte or a byte from 0xF8 up.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            ++i;
        } else {
            // The mask keeps the lead byte's payload: for n = 2 it is 0x1F, so C3 A9 gives 3, then
            // (3 << 6) | 0x29 = 0xE9.
            cp = n == 1 ? c : c & (0x7F >> n);
            bool good = true;
            for (size_t k = 1; k < n; ++k) {
                unsigned char t = static_cast<unsigned char>(s[i + k]);
                if ((t & 0xC0) != 0x80) good = false;
                cp = (cp << 6) | (t & 0x3F);
            }
            // The smallest code point allowed per length; anything below it is an overlong form.
            // C0 80 decodes to 0, under 0x80, and is replaced.
            static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            if (!good || cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) cp = 0xFFFD;
            // After a broken continuation only the lead byte is skipped, so a good character right
            // behind it is still read. A complete but forbidden sequence is skipped whole and
            // gives one U+FFFD.
            i += good ? n : 1;
        }
        if (cp >= 0x10000) {
            // Beyond the 16-bit range a character takes two units: U+1F600 less 0x10000 is 0xF600,
            // whose upper ten bits give 0xD83D and lower ten 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

// Encodes one code point in its shortest form. It does not check for surrogates or values past
// 0x10FFFF; the overload below filters lone surrogates before calling it.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Appends the UTF-16 text as UTF-8; a lone surrogate becomes U+FFFD.
void appendUtf8(std::string& out, const std::u16string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = s[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            // The reverse of the split in toUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of i then passes the low half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
}

// Shifting writes the low byte first whatever the machine's own byte order: 300 becomes 2C 01 00
// 00.
void putLength(std::string& row, uint32_t n) {
    char bytes[4];
    for (int k = 0; k < 4; ++k) bytes[k] = static_cast<char>((n >> (8 * k)) & 0xFF);
    row.append(bytes, 4);
}

// Writes the length over the 4 bytes at the given place, as putLength.
void patchLength(std::string& row, size_t at, uint32_t n) {
    // The four bytes must exist already. The place is an offset, not a pointer, because the row
    // may have been reallocated since they were put there.
    for (int k = 0; k < 4; ++k) row[at + k] = static_cast<char>((n >> (8 * k)) & 0xFF);
}

// Owns a statement handle so that every return path of execute and query frees it, which also
// closes a cursor still open on it.
struct Statement {
    SQLHSTMT h = SQL_NULL_HSTMT;
    ~Statement() {
        if (h) SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
};
}  // namespace

// A row is never split between blocks, since row() hands it out as one view. A block without
// enough room is passed over for good, unless it is empty: an empty one takes the row even when
// too small and grows, which disturbs no stored row.
void RowStore::add(const std::string& row) {
    constexpr size_t block = size_t(1) << 20;
    while (m_filling < m_blocks.size() && m_blocks[m_filling].capacity() - m_blocks[m_filling].size() < row.size() &&
           !m_blocks[m_filling].empty())
        ++m_filling;
    // Reserving up front lets later rows be appended without reallocating; a row larger than a
    // block gets a block of its own size.
    if (m_filling == m_blocks.size()) m_blocks.emplace_back().reserve(std::max(block, row.size()));
    std::string& b = m_blocks[m_filling];
    size_t begin = b.size();
    b += row;
    m_at.push_back({static_cast<uint32_t>(m_filling), begin, b.size()});
}

// Resets m_filling to the first block with all blocks empty, the state add() relies on. Views
// handed out earlier by row() must no longer be used.
void RowStore::clear() {
    for (std::string& b : m_blocks) b.clear();
    m_filling = 0;
    m_at.clear();
}

// Drops any connection the handles still hold, then builds the new one in local variables, so a
// failed attempt leaves the handles empty. On each failure the diagnostics are read before the
// handle they belong to is freed.
bool connect(const std::string& connectString, bool readOnly, Handles& handles, Dialect& dialect, Error& error) {
    disconnect(handles);
    SQLHENV env = SQL_NULL_HENV;
    if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        error = {SQL_ERROR, "The driver manager cannot make an environment.", "HY001"};
        return false;
    }
    // The ODBC version must be declared before a connection handle can be allocated from the
    // environment.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!ok(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        diagnose(SQL_HANDLE_ENV, env, SQL_ERROR, error);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        return false;
    }
    // The timeout is in seconds, passed as an integer inside the pointer argument, and has to be
    // set before connecting.
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(10), 0);
    // With SQL_DRIVER_NOPROMPT the driver fails instead of showing a dialog, so the connection
    // string has to be complete.
    SQLRETURN r = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(connectString.c_str())),
                                   SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!ok(r)) {
        diagnose(SQL_HANDLE_DBC, dbc, r, error);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        return false;
    }
    handles = {env, dbc};
    SQLCHAR name[64] = {};
    SQLSMALLINT length = 0;
    // The name buffer starts zeroed, so without an answer the dialect falls to Unknown.
    SQLGetInfo(dbc, SQL_DBMS_NAME, name, sizeof name, &length);
    std::string dbms = reinterpret_cast<const char*>(name);
    dialect = dbms.find("SQLite") != std::string::npos       ? Dialect::SQLite
              : dbms.find("PostgreSQL") != std::string::npos ? Dialect::PostgreSQL
                                                             : Dialect::Unknown;
    if (readOnly) {
        SQLSetConnectAttr(dbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
        // The driver may take the access mode as a hint only: the back end
        // is told as well, so that no statement can change the catalog.
        const char* guard = dialect == Dialect::SQLite       ? "PRAGMA query_only=1"
                            : dialect == Dialect::PostgreSQL ? "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"
                                                             : nullptr;
        // A back end that refuses the guard fails the whole connect, so a caller never gets a
        // writable connection in its place; error holds execute's diagnostics. For an Unknown
        // dialect there is no guard statement, and only the access mode is set.
        if (guard && !execute(dbc, guard, error)) {
            disconnect(handles);
            return false;
        }
    }
    return true;
}

// The order is fixed by ODBC: disconnect, free the connection, then its environment. Clearing the
// handles makes a second call do nothing.
void disconnect(Handles& handles) {
    if (handles.dbc) {
        SQLDisconnect(handles.dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, handles.dbc);
    }
    if (handles.env) SQLFreeHandle(SQL_HANDLE_ENV, handles.env);
    handles = {};
}

bool execute(void* dbc, const std::string& sql, Error& error) {
    Statement st;
    if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st.h))) {
        diagnose(SQL_HANDLE_DBC, dbc, SQL_ERROR, error);
        return false;
    }
    SQLRETURN r = SQLExecDirect(st.h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
    // SQL_NO_DATA is what an UPDATE or DELETE that touched no row returns, so it is no failure.
    if (!ok(r) && r != SQL_NO_DATA) {
        diagnose(SQL_HANDLE_STMT, st.h, r, error);
        return false;
    }
    return true;
}

// Prepares, binds, executes, then packs one row after another into the store. textColumns sets how
// many columns are read and must follow the select list's order. Rows are added to what the store
// already holds, and those fetched before a failure stay in it.
bool query(void* dbc, const std::string& sql, const std::vector<Param>& params, const std::vector<bool>& textColumns,
           const std::vector<size_t>& textLimits, RowStore& rows, Error& error) {
    Statement st;
    if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st.h))) {
        diagnose(SQL_HANDLE_DBC, dbc, SQL_ERROR, error);
        return false;
    }
    SQLRETURN r = SQLPrepare(st.h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
    if (!ok(r)) {
        diagnose(SQL_HANDLE_STMT, st.h, r, error);
        return false;
    }
    // The bound values must stay where they are until the statement ran.
    std::vector<SQLBIGINT> numbers(params.size());
    std::vector<double> reals(params.size());
    std::vector<std::u16string> texts(params.size());
    std::vector<SQLLEN> lengths(params.size());
    // The vectors have their full size before the first bind: growing one later would move values
    // whose addresses the driver already holds.
    for (size_t i = 0; i < params.size(); ++i) {
        const Param& p = params[i];
        SQLUSMALLINT n = static_cast<SQLUSMALLINT>(i + 1);
        if (p.kind == Param::Long) {
            numbers[i] = p.number;
            // For a fixed-size type the length serves only to tell null from not null; 0 means a
            // value is present.
            lengths[i] = 0;
            r = SQLBindParameter(st.h, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &numbers[i], 0,
                                 &lengths[i]);
        } else if (p.kind == Param::Double) {
            reals[i] = p.real;
            lengths[i] = 0;
            r = SQLBindParameter(st.h, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &reals[i], 0, &lengths[i]);
        } else {
            texts[i] = toUtf16(p.text);
            // The length is in bytes but the size below is in UTF-16 units: "ro%" has length 6 and
            // size 3.
            lengths[i] = static_cast<SQLLEN>(texts[i].size() * sizeof(char16_t));
            // Drivers may reject a size of 0, so an empty text declares 1; its length of 0 still
            // makes it an empty text, not a null.
            SQLULEN size = texts[i].empty() ? 1 : texts[i].size();
            r = SQLBindParameter(st.h, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, size, 0,
                                 const_cast<char16_t*>(texts[i].c_str()), lengths[i], &lengths[i]);
        }
        if (!ok(r)) {
            diagnose(SQL_HANDLE_STMT, st.h, r, error);
            return false;
        }
    }
    r = SQLExecute(st.h);
    if (!ok(r) && r != SQL_NO_DATA) {
        diagnose(SQL_HANDLE_STMT, st.h, r, error);
        return false;
    }
    if (r == SQL_NO_DATA) return true;
    // Each text cell is read up to its bound only (the column's declared
    // size when smaller), in chunks, and the rest is never fetched: a
    // search's memory does not grow with what the cells hold.
    std::vector<size_t> limit(textColumns.size(), 0);
    for (size_t c = 0; c < textColumns.size(); ++c) {
        if (!textColumns[c]) continue;
        limit[c] = c < textLimits.size() && textLimits[c] > 0 ? textLimits[c] : kDefaultTextLimit;
        SQLSMALLINT type = 0, digits = 0, nullable = 0, nameLength = 0;
        SQLULEN size = 0;
        // The declared size can only lower the bound: VARCHAR(20) under a bound of 255 gives 20. A
        // size of 0 means the driver does not know it, and the bound stays.
        if (ok(SQLDescribeCol(st.h, static_cast<SQLUSMALLINT>(c + 1), nullptr, 0, &nameLength, &type, &size, &digits,
                              &nullable)) &&
            size > 0 && size < limit[c])
            limit[c] = static_cast<size_t>(size);
    }
    std::u16string text;
    char16_t chunk[256];
    // One unit is left for the terminating zero the driver writes after each piece, so a chunk
    // carries 255.
    constexpr size_t chunkChars = sizeof chunk / sizeof(char16_t) - 1;
    std::string row;
    for (;;) {
        r = SQLFetch(st.h);
        if (r == SQL_NO_DATA) return true;
        if (!ok(r)) {
            diagnose(SQL_HANDLE_STMT, st.h, r, error);
            return false;
        }
        row.clear();
        // Cells are read in ascending column order, since many drivers refuse SQLGetData on a
        // column before the last one read.
        for (size_t c = 0; c < textColumns.size(); ++c) {
            SQLUSMALLINT col = static_cast<SQLUSMALLINT>(c + 1);
            SQLLEN indicator = 0;
            if (!textColumns[c]) {
                SQLBIGINT v = 0;
                r = SQLGetData(st.h, col, SQL_C_SBIGINT, &v, sizeof v, &indicator);
                if (r == SQL_ERROR) {
                    // A value that is no whole number (text, out of range) reads as null.
                    Error ignored;
                    diagnose(SQL_HANDLE_STMT, st.h, r, ignored);
                    indicator = SQL_NULL_DATA;
                } else if (!ok(r)) {
                    diagnose(SQL_HANDLE_STMT, st.h, r, error);
                    return false;
                }
                if (indicator == SQL_NULL_DATA) {
                    putLength(row, 0xFFFFFFFF);
                } else {
                    // An integer cell is always 12 bytes: the length 8, then the value low byte
                    // first, so 100 reads 08 00 00 00 64 and seven zeros.
                    char bytes[12];
                    for (int k = 0; k < 4; ++k) bytes[k] = static_cast<char>((8u >> (8 * k)) & 0xFF);
                    for (int k = 0; k < 8; ++k)
                        bytes[4 + k] = static_cast<char>((static_cast<uint64_t>(v) >> (8 * k)) & 0xFF);
                    row.append(bytes, sizeof bytes);
                }
                continue;
            }
            text.clear();
            bool null = false;
            // One character past the bound is read, so that a pair of
            // surrogates cut at the bound still reads as its character.
            const size_t wanted = limit[c] + 1;
            // Each SQLGetData on the same column continues where the last stopped. For a bound of
            // 255, 256 units are wanted: a first piece of up to 255, then one of 1.
            while (text.size() < wanted) {
                const size_t room = std::min(chunkChars, wanted - text.size());
                r = SQLGetData(st.h, col, SQL_C_WCHAR, chunk, static_cast<SQLLEN>((room + 1) * sizeof(char16_t)),
                               &indicator);
                // The column had already been read to its end.
                if (r == SQL_NO_DATA) break;
                if (!ok(r)) {
                    diagnose(SQL_HANDLE_STMT, st.h, r, error);
                    return false;
                }
                if (indicator == SQL_NULL_DATA) {
                    null = true;
                    break;
                }
                // The indicator tells the bytes that were left before this call, not those copied.
                // With 10,000 characters it says 20,000, more than the room of 510 bytes, so the
                // chunk is full and 255 units count.
                const size_t got = indicator == SQL_NO_TOTAL || indicator > static_cast<SQLLEN>(room * sizeof(char16_t))
                                       ? room
                                       : static_cast<size_t>(indicator) / sizeof(char16_t);
                text.append(chunk, got);
                // Plain success means the rest of the cell fitted; a cut piece comes as
                // SQL_SUCCESS_WITH_INFO and the loop goes on.
                if (r == SQL_SUCCESS) break;
            }
            // When the last unit inside the bound is a high surrogate, the extra unit is kept as
            // its low half, so the text may be one unit over the bound. The bound is at least 1
            // here, so the index holds.
            if (text.size() > limit[c]) {
                const bool pair = text[limit[c] - 1] >= 0xD800 && text[limit[c] - 1] < 0xDC00;
                text.resize(limit[c] + (pair ? 1 : 0));
            }
            if (null) {
                putLength(row, 0xFFFFFFFF);
            } else {
                // The text goes straight after its length, which is written
                // once the text's UTF-8 size is known.
                size_t at = row.size();
                putLength(row, 0);
                appendUtf8(row, text);
                // The 4 length bytes are not part of the text: a cell starting at 12 with "ABC"
                // ends at 19, and 19 - 12 - 4 = 3.
                patchLength(row, at, static_cast<uint32_t>(row.size() - at - 4));
            }
        }
        // Reached only when every cell was read, so the store never holds part of a row.
        rows.add(row);
    }
}

// Uses an environment of its own and needs no connection; when none can be made the list is empty.
std::vector<std::string> installedDrivers() {
    std::vector<std::string> names;
    SQLHENV env = SQL_NULL_HENV;
    if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return names;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLCHAR name[256];
    SQLCHAR attrs[1024];
    SQLSMALLINT nameLength = 0, attrsLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    // The first call asks for the first driver and later ones for the next, until SQL_NO_DATA ends
    // the loop. Attributes too long for their buffer still count as success and do not cut the
    // list short.
    while (ok(SQLDrivers(env, direction, name, sizeof name, &nameLength, attrs, sizeof attrs, &attrsLength))) {
        names.emplace_back(reinterpret_cast<const char*>(name));
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return names;
}
}  // namespace odbc::calls
