/*
 * Manages one ODBC connection and turns catalog containers into connection strings. Open decides
 * whether the given string names a container, stands by itself or needs the data-source name
 * added, then openWith connects and stores the handles that mark the connection as open. CDatabase
 * reports failures by throwing, while containerConnectString returns an empty string and a reason
 * that Open turns into an exception. runScript cuts a text into statements and sends them through
 * ExecuteSQL, so the open and read-only checks there apply to scripts too.
 */
#include "odbc/CDatabase.h"
#include "besko/StringConv.h"
#include "core/SafeFile.h"
#include "odbc/OdbcCalls.h"
#include "win32/files.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <unistd.h>

CDBException::CDBException(short retCode, const std::string& error, const std::string& state)
    : m_nRetCode(retCode), m_strError(error), m_strStateNativeOrigin(state) {}

BOOL CDBException::GetErrorMessage(char* buffer, UINT size) const {
    if (!buffer || !size) return FALSE;
    // A message longer than the buffer is cut, and the result is always terminated.
    std::snprintf(buffer, size, "%s", m_strError.GetString());
    return TRUE;
}

namespace {
// Throws a pointer, as MFC does, so handlers must catch CDBException* and not a reference.
[[noreturn]] void raise(const odbc::calls::Error& e) { throw new CDBException(e.code, e.message, e.state); }

std::string lower(std::string s) {
    // Without the cast to unsigned char, a byte above 0x7F could reach tolower as a negative
    // value, which is undefined.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The value of key in an ODBC-style "a=b;c=d" string (keys ignore case).
std::string attribute(const std::string& connect, const std::string& key) {
    size_t start = 0;
    while (start <= connect.size()) {
        size_t end = connect.find(';', start);
        std::string part = connect.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t eq = part.find('=');
        // The first match wins, and the split is at the first "=", so a value may contain more of
        // them. A missing key and an empty value both come back as an empty string.
        if (eq != std::string::npos && lower(trim(part.substr(0, eq))) == lower(key)) return trim(part.substr(eq + 1));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return "";
}

// A value safe to put into a connection string as it stands.
bool plainValue(const std::string& v) {
    return std::none_of(v.begin(), v.end(), [](char c) {
        // The cast matters where char is signed: bytes above 0x7F would otherwise compare as less
        // than 0x20 and accented names would be refused.
        return c == ';' || c == '{' || c == '}' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}
}  // namespace

CDatabase::CDatabase() = default;
CDatabase::~CDatabase() { Close(); }

BOOL CDatabase::Open(LPCTSTR dsn, BOOL exclusive, BOOL readOnly, LPCTSTR connectString, BOOL useCursorLibrary) {
    (void)exclusive;
    (void)useCursorLibrary;
    std::string given = connectString ? connectString : "";
    // Stored before any rewriting, so GetConnect returns the caller's text, also after a failed
    // open.
    m_strConnect = given.c_str();
    // The "ODBC;" prefix is an MFC convention and no attribute for the driver manager; it is
    // matched with exact case.
    std::string odbcConnect = given.rfind("ODBC;", 0) == 0 ? given.substr(5) : given;
    std::string source = attribute(odbcConnect, "SourceDB");
    // A container type without a SourceDB also goes this way, so that it fails with the reason
    // that no catalog is named.
    if (!source.empty() || lower(attribute(odbcConnect, "SourceType")) == "dbc") {
        std::string error;
        odbcConnect = odbc::containerConnectString(source, error);
        if (odbcConnect.empty()) throw new CDBException(-1, error, "08001");
    } else if (attribute(odbcConnect, "DSN").empty() && attribute(odbcConnect, "DRIVER").empty() && dsn && *dsn) {
        // The name is spliced into the string, where a ";" in it would begin another attribute.
        if (!plainValue(dsn)) throw new CDBException(-1, "The data-source name is not usable.", "08001");
        // With the default "ODBC;" and the name Parts this gives "DSN=Parts;".
        odbcConnect = "DSN=" + std::string(dsn) + ";" + odbcConnect;
    }
    return openWith(odbcConnect, readOnly != FALSE);
}

BOOL CDatabase::OpenEx(LPCTSTR connect, DWORD options) {
    return Open(nullptr, (options & openExclusive) != 0, (options & openReadOnly) != 0, connect,
                (options & useCursorLib) != 0);
}

BOOL CDatabase::openWith(const std::string& odbcConnect, bool readOnly) {
    // The old connection goes first, so a failed connect leaves the object closed: the new handles
    // reach the members only after success.
    Close();
    odbc::calls::Handles handles;
    odbc::calls::Dialect dialect = odbc::calls::Dialect::Unknown;
    odbc::calls::Error error;
    if (!odbc::calls::connect(odbcConnect, readOnly, handles, dialect, error)) raise(error);
    m_henv = handles.env;
    m_hdbc = handles.dbc;
    m_readOnly = readOnly;
    m_dialect = dialect == odbc::calls::Dialect::SQLite       ? CDBDialect::SQLite
                : dialect == odbc::calls::Dialect::PostgreSQL ? CDBDialect::PostgreSQL
                                                              : CDBDialect::Unknown;
    return TRUE;
}

void CDatabase::Close() {
    odbc::calls::Handles handles{m_henv, m_hdbc};
    odbc::calls::disconnect(handles);
    // IsOpen goes by m_hdbc, so clearing it is what marks the object closed. The connection string
    // and the read-only flag keep their last values.
    m_henv = m_hdbc = nullptr;
    m_dialect = CDBDialect::Unknown;
}

void CDatabase::ExecuteSQL(LPCTSTR sql) {
    // Tested before the read-only flag, which outlives Close and would give the wrong reason on a
    // closed connection.
    if (!IsOpen()) throw new CDBException(-1, "The connection is not open.", "08003");
    if (m_readOnly) throw new CDBException(-1, "The connection is read-only.", "25006");
    odbc::calls::Error error;
    // The program's text is in code page 1252 and the driver gets UTF-8; a null pointer runs as an
    // empty statement.
    if (!odbc::calls::execute(m_hdbc, cp1252ToUtf8(PString(sql ? sql : "")), error)) raise(error);
}

std::string odbc::driverFor(const std::string& registeredName) {
    auto installed = odbc::calls::installedDrivers();
    if (std::find(installed.begin(), installed.end(), registeredName) != installed.end()) return registeredName;
    static const std::map<std::string, std::string> libraries = {
        {"SQLite3", "libsqlite3odbc.so"},
        {"PostgreSQL Unicode", "psqlodbcw.so"},
    };
    auto it = libraries.find(registeredName);
    if (it == libraries.end()) return registeredName;
    // The first folder with a readable library wins. A file path can stand in for the name because
    // unixODBC accepts either in DRIVER={...}.
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu/odbc/", "/usr/lib/aarch64-linux-gnu/odbc/", "/usr/lib64/",
                               "/usr/lib/", "/usr/local/lib/"}) {
        std::string path = folder + it->second;
        if (::access(path.c_str(), R_OK) == 0) return path;
    }
    return registeredName;
}

std::string odbc::containerConnectString(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "No catalog is named.";
        return "";
    }
    std::string file = platform::files::hostPath(path);
    std::string data;
    auto status = platform::files::readRegularFile(file, 64 * 1024, data);
    // TooLarge is no failure yet: an SQLite catalog is often bigger than 64 KiB, and its header
    // lies in the first 16 bytes.
    if (status != platform::files::ReadStatus::Ok && status != platform::files::ReadStatus::TooLarge) {
        error = "The catalog cannot be read: " + path;
        return "";
    }
    bool large = status == platform::files::ReadStatus::TooLarge;
    // The header's 16th byte is a zero, so the length is passed explicitly; a plain literal would
    // end before it. Shorter data compares as unequal.
    if (data.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0) {
        if (!plainValue(file)) {
            error = "The catalog's path cannot be passed to the driver: " + path;
            return "";
        }
        // StepAPI: the driver hands out rows as the query steps to them;
        // without it, it first builds the whole result in memory, which
        // costs more than linearly on a large catalog.
        return "DRIVER={" + odbc::driverFor("SQLite3") + "};Database=" + file + ";NoCreat=1;StepAPI=1;";
    }
    // A text data source: the keys of its [ODBC] section.
    std::map<std::string, std::string> keys;
    bool inSection = false, sawSection = false;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        std::string line = trim(data.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? data.size() : end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            inSection = lower(line) == "[odbc]";
            sawSection = sawSection || inSection;
            continue;
        }
        size_t eq = line.find('=');
        // Keys are stored in lower case and a repeated key overwrites the earlier one; lines
        // outside the [ODBC] section are ignored.
        if (inSection && eq != std::string::npos) keys[lower(trim(line.substr(0, eq)))] = trim(line.substr(eq + 1));
    }
    // A text over the limit is refused, since keys past the part that was read would go unnoticed.
    if (!sawSection || large) {
        error = "The catalog is neither an SQLite file nor a data source: " + path;
        return "";
    }
    if (keys.count("password") || keys.count("pwd")) {
        error = "A data source must not hold a password: " + path;
        return "";
    }
    // A missing key reads as empty here and fails the test below.
    std::string driver = keys["driver"];
    if (driver != "PostgreSQL Unicode" && driver != "PostgreSQL" && lower(driver) != "psqlodbc") {
        error = "The data source names a driver other than PostgreSQL's: " + path;
        return "";
    }
    // The first key present decides, even when its value is empty; only an absent servername lets
    // host count.
    std::string server = keys.count("servername") ? keys["servername"] : keys["host"];
    std::string user = keys.count("username") ? keys["username"] : keys.count("uid") ? keys["uid"] : keys["user"];
    std::string port = keys["port"];
    std::string database = keys["database"];
    // An empty port passes, since all_of holds for no characters, and is then left out of the
    // string.
    if (database.empty() || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        port.size() > 5) {
        error = "The data source names no database or a bad port: " + path;
        return "";
    }
    // The port needs no such test, as only digits got this far.
    for (const std::string* v : {&server, &user, &database})
        if (!plainValue(*v)) {
            error = "The data source has a value that cannot be passed to the driver: " + path;
            return "";
        }
    std::string s = "DRIVER={" + odbc::driverFor("PostgreSQL Unicode") + "};Database=" + database + ";";
    if (!server.empty()) s += "Servername=" + server + ";";
    if (!port.empty()) s += "Port=" + port + ";";
    if (!user.empty()) s += "Username=" + user + ";";
    return s;
}

void odbc::runScript(CDatabase& database, const std::string& sqlText) {
    std::string statement;
    // The quote character that is open, or 0 outside quotes; the other kind of quote inside is
    // plain text, so 'a"b' ends at the second apostrophe.
    char quote = 0;
    for (size_t i = 0; i < sqlText.size(); ++i) {
        char c = sqlText[i];
        if (!quote && c == '-' && i + 1 < sqlText.size() && sqlText[i + 1] == '-') {
            while (i < sqlText.size() && sqlText[i] != '\n') ++i;
            // The comment becomes one line break, so the words on both sides stay apart. The inner
            // loop stops on the text's own break, which the outer loop then steps over.
            statement += '\n';
            continue;
        }
        if (quote) {
            if (c == quote) quote = 0;  // a doubled quote closes and reopens
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            // Blank pieces are dropped, so ";;" sends nothing. When a statement throws, the ones
            // before it have already run, as no transaction is opened here.
            if (!trim(statement).empty()) database.ExecuteSQL(trim(statement).c_str());
            statement.clear();
            continue;
        }
        statement += c;
    }
    // The last statement may lack its ";".
    if (!trim(statement).empty()) database.ExecuteSQL(trim(statement).c_str());
}
