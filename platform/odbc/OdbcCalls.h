// The driver manager's calls behind CDatabase and CRecordset, in standard
// types only: the ODBC headers' own Windows types stay in OdbcCalls.cpp.
// Texts cross here as UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace odbc::calls {
struct Error {
    short code = 0;
    std::string message;
    std::string state;
};
struct Handles {
    void* env = nullptr;
    void* dbc = nullptr;
};
enum class Dialect { Unknown, SQLite, PostgreSQL };

// Connects with the connection string; a read-only connection is also made
// read-only on the back end's side. False with the driver's error.
bool connect(const std::string& connectString, bool readOnly, Handles& handles, Dialect& dialect, Error& error);
void disconnect(Handles& handles);
// Runs one statement without a result.
bool execute(void* dbc, const std::string& sql, Error& error);

struct Param {
    enum Kind { Long, Double, Text } kind = Long;
    int64_t number = 0;
    double real = 0;
    std::string text;  // UTF-8
};
// The rows of a query, one after another in blocks of about a megabyte that
// are filled once and never moved: a large result costs no allocation per
// row (whose cost grew with the heap the rows before had left) nor copies
// of a growing buffer. Cleared, it keeps its blocks for the next rows.
class RowStore {
public:
    // Appends a copy of the row.
    void add(const std::string& row);
    size_t size() const { return m_at.size(); }
    bool empty() const { return m_at.empty(); }
    std::string_view row(size_t n) const {
        const At& a = m_at[n];
        return std::string_view(m_blocks[a.block]).substr(a.begin, a.end - a.begin);
    }
    void clear();

private:
    struct At {
        uint32_t block;
        size_t begin, end;
    };
    std::vector<std::string> m_blocks;
    size_t m_filling = 0;  // the block taking rows; those after it are empty
    std::vector<At> m_at;
};

// Runs a query with its "?" values bound and appends its rows to the store,
// each packed as CRecordset keeps them: per cell a 4-byte little-endian
// length (all ones for null) and the bytes (UTF-8 text, or an 8-byte
// little-endian integer for the columns that are not text). A text cell is
// read up to its column's bound in characters (textLimits, 0 or missing:
// kDefaultTextLimit), or the column's declared size when smaller; the rest
// of a longer cell is never fetched.
constexpr size_t kDefaultTextLimit = 255;
bool query(void* dbc, const std::string& sql, const std::vector<Param>& params, const std::vector<bool>& textColumns,
           const std::vector<size_t>& textLimits, RowStore& rows, Error& error);
// The drivers the driver manager has registered, by name.
std::vector<std::string> installedDrivers();
}  // namespace odbc::calls
