// A connection to a catalog through ODBC (unixODBC underneath), in the shape
// of MFC's CDatabase, with the exception its failures raise.
#pragma once
#include "mfc/CString.h"
#include "mfc/mfc.h"
#include <string>

// A database error: the ODBC return code and the driver's message.
class CDBException : public CException {
public:
    CDBException(short retCode, const std::string& error, const std::string& state = {});
    BOOL GetErrorMessage(char* buffer, UINT size) const override;
    short m_nRetCode;
    CString m_strError;
    CString m_strStateNativeOrigin;
};

// The back ends whose SQL differs where the record sets must agree.
enum class CDBDialect { Unknown, SQLite, PostgreSQL };

class CDatabase : public CObject {
public:
    enum DbOpenOptions {
        openExclusive = 0x1,
        openReadOnly = 0x2,
        useCursorLib = 0x4,
        noOdbcDialog = 0x8,
        forceOdbcDialog = 0x10,
    };
    CDatabase();
    ~CDatabase() override;
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    // Connects with the data-source name and the connection string. A
    // connection string naming a catalog container ("ODBC;SourceDB=<path>;
    // SourceType=DBC") connects to what the container is (see
    // odbc::containerConnectString); any other is passed to the driver
    // manager as it stands, the data-source name added when it has none.
    // TRUE when connected; a failure throws CDBException. A read-only
    // connection refuses every change on the back end's side too.
    virtual BOOL Open(LPCTSTR dsn, BOOL exclusive = FALSE, BOOL readOnly = FALSE, LPCTSTR connect = "ODBC;",
                      BOOL useCursorLibrary = TRUE);
    // The same with the connection string alone and DbOpenOptions.
    virtual BOOL OpenEx(LPCTSTR connect, DWORD options = 0);
    // Closes the connection (record sets opened on it must be closed first).
    virtual void Close();
    BOOL IsOpen() const { return m_hdbc != nullptr; }
    BOOL CanUpdate() const { return IsOpen() && !m_readOnly; }
    // The connection string given to Open or OpenEx.
    const CString& GetConnect() const { return m_strConnect; }
    // Runs one statement without a result (schema, loading); throws
    // CDBException on failure, also when the connection is read-only.
    void ExecuteSQL(LPCTSTR sql);
    CDBDialect GetDialect() const { return m_dialect; }

    // The driver manager's handles (SQLHDBC, SQLHENV), null while closed.
    void* m_hdbc = nullptr;

private:
    BOOL openWith(const std::string& odbcConnect, bool readOnly);
    void* m_henv = nullptr;
    bool m_readOnly = false;
    CDBDialect m_dialect = CDBDialect::Unknown;
    CString m_strConnect;
};

namespace odbc {
// The ODBC connection string for a catalog container at path (backslashes
// and case as the layer's paths allow): an SQLite file (known by its header)
// opens with the SQLite ODBC driver; a text data source whose [ODBC] section
// names the PostgreSQL driver, its socket folder or host ("Servername"),
// "Port", "Database" and "Username" opens with that driver. A container that
// is neither, holds a password, or has a value that could change the
// connection string's meaning (";", "{", "}", control characters) gives an
// empty string with the reason in error.
std::string containerConnectString(const std::string& path, std::string& error);
// The driver by its registered name when the driver manager knows it, else
// the path of its library in the usual folders, else the name as it stands.
std::string driverFor(const std::string& registeredName);
// Runs each statement of an SQL text (statements end with ";" outside
// quotes; "--" comments run to the line's end) on a writable connection;
// throws CDBException at the first that fails.
void runScript(CDatabase& database, const std::string& sqlText);
}  // namespace odbc
