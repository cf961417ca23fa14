// A read-only record set over one table, in the shape of MFC's CRecordset:
// bound columns (RFX_Long, RFX_Text), a filter whose "?" markers take bound
// values, a sort, and moves over a snapshot of the rows.
#pragma once
#include "odbc/CDatabase.h"
#include "odbc/OdbcCalls.h"
#include <cstdint>
#include <string>
#include <vector>

// A value for one "?" of a record set's filter.
class CDBVariant {
public:
    enum Type : DWORD { DBVT_LONG = 4, DBVT_DOUBLE = 6, DBVT_STRING = 11 };
    CDBVariant(long value) : m_dwType(DBVT_LONG), m_lVal(value) {}
    CDBVariant(int value) : m_dwType(DBVT_LONG), m_lVal(value) {}
    CDBVariant(double value) : m_dwType(DBVT_DOUBLE), m_dblVal(value) {}
    CDBVariant(const char* text) : m_dwType(DBVT_STRING), m_strVal(text ? text : "") {}
    CDBVariant(const std::string& text) : m_dwType(DBVT_STRING), m_strVal(text) {}
    bool operator==(const CDBVariant& o) const {
        return m_dwType == o.m_dwType && m_lVal == o.m_lVal && m_dblVal == o.m_dblVal && m_strVal == o.m_strVal;
    }
    DWORD m_dwType;
    long m_lVal = 0;
    double m_dblVal = 0;
    std::string m_strVal;  // the program's code page
};

class CRecordset;

// What a record set's DoFieldExchange is called for: naming its columns or
// filling its members from the current row.
class CFieldExchange {
public:
    enum Operation { Name, Fetch, SetNull };
    CFieldExchange(Operation operation, CRecordset* set) : m_nOperation(operation), m_prs(set) {}
    Operation m_nOperation;
    CRecordset* m_prs;
    int m_nField = 0;  // the field being exchanged, counted from 0
};

// Binds a 32-bit-or-wider integer column; a null or non-numeric cell reads 0.
void RFX_Long(CFieldExchange* fx, LPCTSTR column, long& value);
// Binds a text column; the text reads cut to maxLength bytes of the
// program's code page, and no more of the cell than that is fetched; a null
// cell reads empty.
void RFX_Text(CFieldExchange* fx, LPCTSTR column, CString& value, int maxLength = 255, int columnType = 12,
              short scale = 0);

class CRecordset : public CObject {
public:
    enum OpenType { dynaset = 0, snapshot = 1, forwardOnly = 2, dynamic = 3 };
    enum OpenOptions { none = 0, readOnly = 0x4 };
    static constexpr UINT AFX_DB_USE_DEFAULT_TYPE = 0xFFFFFFFF;

    explicit CRecordset(CDatabase* database = nullptr);
    ~CRecordset() override;
    CRecordset(const CRecordset&) = delete;
    CRecordset& operator=(const CRecordset&) = delete;

    // Runs SELECT <bound columns> FROM <table> [WHERE m_strFilter]
    // [ORDER BY m_strSort] with m_filterValues bound to the filter's "?"
    // markers in order, and takes the rows as a snapshot; the table is sql
    // when given, else GetDefaultSQL(). The record set stands on the first
    // row (or at both ends when there is none). Sort keys compare bytes on
    // every back end. A record set is always read-only, whatever the type
    // and options. TRUE when open; a failure throws CDBException (also
    // without an open database).
    virtual BOOL Open(UINT openType = AFX_DB_USE_DEFAULT_TYPE, LPCTSTR sql = nullptr, DWORD options = none);
    // Drops the snapshot; the filter, sort and values stay for the next Open,
    // and so does the snapshot's room, which the record set frees when it
    // is destroyed.
    virtual void Close();
    BOOL IsOpen() const { return m_open; }
    BOOL IsBOF() const { return !m_open || m_rows.empty() || m_pos < 0; }
    BOOL IsEOF() const { return !m_open || m_rows.empty() || m_pos >= static_cast<long>(m_rows.size()); }
    // Moves; moving past either end leaves the set at that end, and moving
    // when already there (or closed) throws CDBException.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrev();
    void Move(long rows);
    // Stands on row n counted from 1 (from the end when negative); beyond
    // the rows the set stands at the end. 0 throws CDBException.
    void SetAbsolutePosition(long n);
    // The number of rows of the snapshot.
    long GetRecordCount() const { return static_cast<long>(m_rows.size()); }
    BOOL CanUpdate() const { return FALSE; }

    // The table and connection used when Open names none.
    virtual CString GetDefaultSQL() { return ""; }
    virtual CString GetDefaultConnect() { return "ODBC;"; }
    // Names the bound columns or fills the bound members (RFX_ calls).
    virtual void DoFieldExchange(CFieldExchange* fx) { (void)fx; }

    CString m_strFilter;
    CString m_strSort;
    std::vector<CDBVariant> m_filterValues;
    long m_nFields = 0;
    CDatabase* m_pDatabase;

    // For the RFX functions: the current row's cell of a field (null when
    // the cell is null) and the column names gathered while naming.
    const std::string* cell(int field) const;
    std::vector<std::string> m_columnNames;
    std::vector<bool> m_columnIsText;
    std::vector<size_t> m_columnLimit;  // a text column's bound in characters (0: the default)

private:
    void fetchCurrent();
    bool m_open = false;
    long m_pos = -1;
    // The rows, each cell a 4-byte little-endian length (all ones for null)
    // and its bytes, so that a large snapshot stays compact.
    odbc::calls::RowStore m_rows;
    mutable std::vector<std::string> m_current;
    mutable std::vector<bool> m_currentNull;
};
