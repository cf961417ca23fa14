/*
 * Works out the program's folder, reads from "Config.ini" there where the failed run's data lies,
 * and hands the report dialog the paths to work with. The mail settings in the same file are read
 * by ReportSettings when the dialog sends. The resources are registered before the dialog is
 * created, because it is built from them.
 */
#include "mordrel/ReportApp.h"
#include "core/platform.h"
#include "hestor/PProfile.h"
#include "mordrel/ReportDlg.h"
#include "mordrel/resource.h"
#include <unistd.h>

namespace {
const char kDefaultServer[] = "mail.tavikon.com";
const char kDefaultMailbox[] = "failure.reports@tavikon.com";

std::string runningProgram() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink writes no terminating null, so the string takes its length from n. A failure gives
    // an empty path.
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}
}  // namespace

ReportSettings ReportSettings::read(const std::string& configPath) {
    PProfile config(configPath.c_str());
    ReportSettings s;
    s.mailServer = config.getString("Mordrel", "MailServer", kDefaultServer, 260).str();
    s.mailPort = config.getIntVal("Mordrel", "MailPort", 25);
    s.mailbox = config.getString("Mordrel", "Mailbox", kDefaultMailbox, 260).str();
    s.trustedCertificates = config.getString("Mordrel", "TrustedCertificates", "", 260).str();
    s.timeoutSeconds = config.getIntVal("Mordrel", "Timeout", 60);
    // Zero and negative values become one second, so the dialog's conversion to milliseconds
    // yields at least 1000.
    if (s.timeoutSeconds < 1) s.timeoutSeconds = 1;
    return s;
}

CString joinPath(const CString& folder, const char* base, const char* extension) {
    std::string f = folder.GetString();
    // "/d" and "/d/" both lead to "/d/Stack.log". An empty folder gets no separator, which would
    // turn the relative name into one at the root.
    if (!f.empty() && f.back() != '\\' && f.back() != '/') f += '/';
    std::string r = f + base + extension;
    return CString(r.substr(0, 259));
}

CReportApp::CReportApp() : CWinApp("Mordrel") {}

CString CReportApp::ProgramFolder() {
    std::string path = m_programFile.empty() ? runningProgram() : m_programFile;
    size_t slash = path.find_last_of("\\/");
    return CString(slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
}

CString CReportApp::DataFolder() {
    CString program = ProgramFolder();
    PProfile config(joinPath(program, "Config", ".ini").GetString());
    return CString(config.getString("Paths", "Data", program.GetString(), 260).str());
}

BOOL CReportApp::InitInstance() {
    platform::record("mfc", "AfxEnableControlContainer");
    registerMordrelResources();
    CString data = DataFolder();
    CReportDlg dlg(joinPath(data, "Stack", ".log"), joinPath(data, "Crash", ".dmp"), joinPath(data, "qrdcfg", ".ini"),
                   joinPath(data, "qrdstate", ".ini"));
    dlg.SetProgramFolder(ProgramFolder());
    // A DoModal result of -1 is passed on as the exit code; sending and closing both end in 0.
    m_exitCode = dlg.DoModal() == -1 ? -1 : 0;
    return FALSE;
}
