// The failure agent's application: finds the failed run's files in the data
// folder named by "Config.ini" beside the program and runs the report dialog.
#pragma once
#include "mfc/CString.h"
#include "mfc/mfc.h"
#include <string>

// Where the report goes: settings of "Config.ini" [Mordrel], defaulting to
// the maker's mail server and failure-report mailbox.
struct ReportSettings {
    std::string mailServer;           // "MailServer"
    int mailPort = 25;                // "MailPort"
    std::string mailbox;              // "Mailbox": sender and recipient
    std::string trustedCertificates;  // "TrustedCertificates": a CA file; empty: the system's
    int timeoutSeconds = 60;          // "Timeout": connect and each reply
    static ReportSettings read(const std::string& configPath);
};

class CReportApp : public CWinApp {
public:
    CReportApp();
    // Builds the paths and runs the dialog; FALSE, so that the program ends
    // when the dialog closes.
    BOOL InitInstance() override;
    // The folder of the running program, ending in its separator.
    virtual CString ProgramFolder();
    // "Config.ini" [Paths] "Data", else the program folder.
    virtual CString DataFolder();
    // The program's exit code: -1 when there was no report to send.
    int ExitCode() const { return m_exitCode; }
    // The program file the folders are taken from (the running program's
    // own when not set).
    void SetProgramFilePath(const std::string& path) { m_programFile = path; }

private:
    std::string m_programFile;
    int m_exitCode = 0;
};

// The folder joined with base name and extension: a separator is put in when
// the folder has none at its end.
CString joinPath(const CString& folder, const char* base, const char* extension);
