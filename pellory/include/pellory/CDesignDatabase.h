// The catalog connection and the record sets over its four tables.
#pragma once
#include "odbc/CRecordset.h"

// The catalog named by "DesignDB\DatabasePath".
class CDesignDatabase : public CDatabase {
public:
    // Connects read-only to the catalog the setting names; TRUE when
    // connected. A failure answers FALSE and keeps the driver's message.
    BOOL Connect();
    // Why the last Connect failed, in the driver's words; empty after one
    // that connected or when no catalog is named.
    const std::string& ConnectError() const { return m_connectError; }

private:
    std::string m_connectError;
};

// Categories: number, level letter, display name.
class CABCGroupRecSet : public CRecordset {
public:
    explicit CABCGroupRecSet(CDatabase* database) : CRecordset(database) { m_nFields = 3; }
    long m_group_id = 0;
    CString m_level;
    CString m_group_name;
    CString GetDefaultConnect() override { return "ODBC;DSN=Visual FoxPro Database"; }
    CString GetDefaultSQL() override { return "abcgroup"; }
    void DoFieldExchange(CFieldExchange* fx) override;
};

// Category paths: the A, B and C numbers of one path.
class CABCTreeRecSet : public CRecordset {
public:
    explicit CABCTreeRecSet(CDatabase* database) : CRecordset(database) { m_nFields = 3; }
    long m_a_group = 0;
    long m_b_group = 0;
    long m_c_group = 0;
    CString GetDefaultConnect() override { return "ODBC;DSN=Visual FoxPro Database"; }
    CString GetDefaultSQL() override { return "abctree"; }
    void DoFieldExchange(CFieldExchange* fx) override;
};

// Designs, always sorted by name.
class CDesignRecSet : public CRecordset {
public:
    explicit CDesignRecSet(CDatabase* database);
    CString m_design_id;
    CString m_descript;
    long m_stitch_nr = 0;
    long m_colour_nr = 0;
    long m_trims_nr = 0;
    long m_stops_nr = 0;
    long m_height = 0;
    long m_width = 0;
    long m_chenille = 0;
    long m_applique = 0;
    long m_status = 0;
    CString m_designer;
    long m_group_id1 = 0;
    long m_group_id2 = 0;
    long m_group_id3 = 0;
    long m_group_id4 = 0;
    long m_group_id5 = 0;
    CString m_general;
    CString m_user1strg;
    CString m_user2strg;
    CString m_user3strg;
    CString m_user4strg;
    CString m_user5strg;
    CString GetDefaultConnect() override { return "ODBC;DSN=Visual FoxPro Database"; }
    CString GetDefaultSQL() override { return "TDL"; }
    void DoFieldExchange(CFieldExchange* fx) override;
};

// Keywords, one a row, in table order.
class CKeywordSet : public CRecordset {
public:
    explicit CKeywordSet(CDatabase* database) : CRecordset(database) { m_nFields = 1; }
    CString m_keyw_name;
    CString GetDefaultConnect() override { return "ODBC;DSN=Visual FoxPro Tables"; }
    CString GetDefaultSQL() override { return "lmkeyw"; }
    void DoFieldExchange(CFieldExchange* fx) override;
};
