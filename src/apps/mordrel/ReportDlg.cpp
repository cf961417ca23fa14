/*
 * Runs the report form from finding the stack log to mailing it. OnInitDialog settles the log's
 * real name and fills in the details kept from earlier. Save and Send both store the details and
 * call PackReport, but Send goes on to append the details to the log, build a MIME message with
 * log and archive attached, and pass it to the SMTP session. The members hold what the controls
 * showed at the last UpdateData(TRUE), so that call comes before they are used.
 */
#include "mordrel/ReportDlg.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "hestor/PProfile.h"
#include "hestor/PTemporaryFileManager.h"
#include "hestor/ZipFile.h"
#include "mfc/AfxRichEdit.h"
#include "mfc/CDataExchange.h"
#include "mfc/CFileDialog.h"
#include "mordrel/MIMEMessage.h"
#include "mordrel/ReportApp.h"
#include "mordrel/SMTP.h"
#include "mordrel/resource.h"
#include "win32/automation.h"
#include "win32/display.h"
#include "win32/files.h"
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {
const char kSection[] = "MORDREL USER INFO";

std::string nameOf(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A regular file that opens for reading; a pipe or a device is not waited on.
bool readable(const CString& path) {
    int fd = platform::files::openRegularFile(platform::files::hostPath(path.GetString()));
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

void warn(int id) { AfxMessageBox(mordrelString(id), MB_ICONEXCLAMATION); }
}  // namespace

BEGIN_MESSAGE_MAP(CReportDlg, CDialog)
ON_BN_CLICKED(IDC_SAVE, OnSave)
ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CReportDlg::CReportDlg(const CString& stackLog, const CString& crashDump, const CString& configProfile,
                       const CString& stateProfile, CWnd* parent)
    : CDialog(IDD_REPORT, parent),
      m_strStackLog(stackLog),
      m_strCrashDump(crashDump),
      m_strStateProfile(stateProfile),
      m_strConfigProfile(configProfile) {
    AfxInitRichEdit();
    platform::record("mordrel", "LoadIcon", std::to_string(IDI_REPORT));
}

void CReportDlg::DoDataExchange(CDataExchange* dx) {
    // UpdateData sets the direction of the whole exchange: TRUE copies the controls into the
    // members, FALSE the members into the controls.
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_COMMENTS, m_strComments);
    DDX_Text(dx, IDC_USER_NAME, m_strUserName);
    DDX_Text(dx, IDC_USER_EMAIL, m_strUserEmail);
    DDX_Text(dx, IDC_USER_COMPANY, m_strUserCompany);
    DDX_Text(dx, IDC_USER_PHONE, m_strUserPhone);
    DDX_Text(dx, IDC_ATTACHMENT, m_strAttachment);
}

BOOL CReportDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    platform::record("mordrel", "SetIcon", std::to_string(IDI_REPORT));
    SetDlgItemText(m_hWnd, IDC_BANNER, mordrelString(IDS_BANNER));
    // The handler writes "stack.log"; the search finds it however it is
    // written, and the found file is the one used from here on.
    WIN32_FIND_DATA found;
    HANDLE search = FindFirstFile(m_strStackLog.GetString(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        // Nothing to report is no failure of the agent: the person is told,
        // and it ends as a closed form does.
        warn(IDS_NO_STACK_LOG);
        EndDialog(IDCANCEL);
        return FALSE;
    }
    FindClose(search);
    std::string stack = m_strStackLog.GetString();
    // The search result holds a bare file name, so the folder is taken from the path searched for:
    // "/d/Stack.log" with "stack.log" found becomes "/d/stack.log".
    size_t slash = stack.find_last_of("\\/");
    m_strStackLog =
        CString((slash == std::string::npos ? std::string() : stack.substr(0, slash + 1)) + found.cFileName);
    ShowWindow(SW_HIDE);
    Sleep(1000);
    LoadUserDetails();
    ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

CString CReportDlg::ReadUserDetail(const char* key) const {
    // The folder comes from SetProgramFolder, which must be called before the dialog runs; with an
    // empty folder joinPath gives a relative name. A missing key reads as empty text.
    PProfile profile(joinPath(m_programFolder, "qrdcfg", ".ini").GetString());
    return CString(profile.getString(kSection, key, "", 260).str());
}

void CReportDlg::WriteUserDetail(const char* key, const CString& value) const {
    PProfile profile(joinPath(m_programFolder, "qrdcfg", ".ini").GetString());
    profile.setString(kSection, key, value.GetString());
}

void CReportDlg::LoadUserDetails() {
    m_strUserName = ReadUserDetail("USER NAME");
    m_strUserCompany = ReadUserDetail("USER COMPANY");
    m_strUserEmail = ReadUserDetail("USER E-MAIL");
    m_strUserPhone = ReadUserDetail("USER PHONE");
    // This refreshes all six fields, not just the four loaded, so a later call would also replace
    // typed comments with the member's text.
    UpdateData(FALSE);
}

void CReportDlg::SaveUserDetails() {
    // Besides the four details this fetches the comments and the attachment path, which PackReport
    // and the mail text rely on.
    UpdateData(TRUE);
    WriteUserDetail("USER NAME", m_strUserName);
    WriteUserDetail("USER COMPANY", m_strUserCompany);
    WriteUserDetail("USER E-MAIL", m_strUserEmail);
    WriteUserDetail("USER PHONE", m_strUserPhone);
}

bool CReportDlg::PackReport(const CString& path) {
    ZipFile zip;
    // Each step runs only if those before it worked, but the close at the end must run either way.
    // It stands on the left of its && for that reason; with ok first, a failed step would skip it.
    bool ok = zip.open(path.GetString(), 1) == 1;
    ok = ok && zip.addFile(m_strStackLog.GetString(), "stack.log", 9, 0) == 1;
    ok = ok && zip.addFile(m_strConfigProfile.GetString(), "qrdcfg.ini", 9, 0) == 1;
    ok = ok && zip.addFile(m_strStateProfile.GetString(), "qrdstate.ini", 9, 0) == 1;
    if (ok && !m_strAttachment.IsEmpty()) {
        // The entry gets the bare file name, so the archive does not show the folders of the
        // user's computer.
        std::string name = nameOf(m_strAttachment.GetString()).substr(0, 260);
        ok = zip.addFile(m_strAttachment.GetString(), name.c_str(), 9, 0) == 1;
    }
    // A failed step leaves no archive: close discards it.
    return zip.close() == 1 && ok;
}

void CReportDlg::AppendToStackLog(const char* key, const CString& value) {
    FILE* f = std::fopen(platform::files::hostPath(m_strStackLog.GetString()).c_str(), "a");
    if (!f) return;
    // The leading line end separates the entry from a log whose last line is unfinished. The value
    // is passed as an argument, not as the format, so a percent sign in it is written as it is.
    std::fprintf(f, "\n%s\n\t%s", key, value.GetString());
    std::fclose(f);
}

void CReportDlg::OnBrowse() {
    // What has been typed must reach the members first, or the UpdateData(FALSE) below would put
    // the old texts back into the other fields.
    UpdateData(TRUE);
    CFileDialog browse(TRUE, nullptr, m_strAttachment.GetString(), OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                       mordrelString(IDS_BROWSE_FILTER), this);
    if (browse.DoModal() == IDOK) m_strAttachment = browse.GetPathName();
    UpdateData(FALSE);
}

void CReportDlg::OnSave() {
    // The details are kept even when the file dialog is then cancelled.
    SaveUserDetails();
    CFileDialog save(FALSE, "zip", "crash", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, mordrelString(IDS_SAVE_FILTER),
                     this);
    if (save.DoModal() != IDOK) return;
    if (!PackReport(save.GetPathName())) warn(IDS_SAVE_FAILED);
}

void CReportDlg::OnOK() {
    if (!platform::display::isOpen() && !platform::automation::strictModals()) {
        // Nobody is here to agree: a report leaves the computer only when a
        // person sends it. It stays where it is for the next start.
        std::fprintf(stderr, "The failure report was not sent: nobody confirmed it here. It stays in %s\n",
                     m_strStackLog.GetString());
        CDialog::OnCancel();
        return;
    }
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    SaveUserDetails();
    char temp[260] = {};
    PTemporaryFileServices::_getProductTempPath(260, temp);
    CString archive = joinPath(CString(temp), "Crash", ".zip");
    // A report whose archive failed is not sent half-made.
    if (!temp[0] || !PackReport(archive)) {
        warn(IDS_SAVE_FAILED);
        return;
    }
    // The archive is already packed here, so these entries appear in the attached stack log but
    // not in the archive's copy.
    AppendToStackLog("USER NAME", m_strUserName);
    AppendToStackLog("USER COMPANY", m_strUserCompany);
    AppendToStackLog("USER E-MAIL", m_strUserEmail);
    AppendToStackLog("USER PHONE", m_strUserPhone);
    AppendToStackLog("USER COMMENTS", m_strComments);
    ReportSettings settings = ReportSettings::read(joinPath(m_programFolder, "Config", ".ini").GetString());
    // Both attachments must be there before anything is sent.
    if (!readable(m_strStackLog) || !readable(archive)) {
        warn(IDS_MESSAGE_FAILED);
        return;
    }
    auto message = std::make_unique<CMIMEMessage>();
    message->AddRecipientEntry(settings.mailbox, "", CMailMessage::TO);
    message->m_sSubject = std::string("Failure Report") + " - " + m_strUserName.GetString();
    // The line ends at the start and the end do not reach the mail: AddPart trims the text when
    // the body is built.
    message->m_sBody = std::string("\nUser name: ") + m_strUserName.GetString() +
                       "\nUser company: " + m_strUserCompany.GetString() +
                       "\nUser phone: " + m_strUserPhone.GetString() + "\nUser e-mail: " + m_strUserEmail.GetString() +
                       "\nUser comments:\n" + m_strComments.GetString() + "\n";
    message->m_sFrom = settings.mailbox;
    message->AddAttachmentPath(platform::files::hostPath(m_strStackLog.GetString()));
    message->AddAttachmentPath(platform::files::hostPath(archive.GetString()));
    CSMTP smtp(settings.mailServer, settings.mailPort);
    // The setting is in seconds and is passed on times 1000, so 60 becomes 60000, for both
    // timeouts.
    smtp.SetTimeouts(settings.timeoutSeconds * 1000, settings.timeoutSeconds * 1000);
    smtp.SetTrustedCertificates(settings.trustedCertificates);
    // This and the other failures after packing return without CDialog::OnOK, so the form stays
    // open and Send can be pressed again.
    if (!smtp.OpenSession()) {
        warn(IDS_CONNECT_FAILED);
        return;
    }
    if (!smtp.SendMail(*message)) {
        // Read before the session is closed, so that closing cannot change which message is shown.
        int kind = smtp.LastErrorKind();
        smtp.CloseSession();
        warn(kind == CSMTP::INCOMPLETE_MESSAGE ? IDS_MESSAGE_FAILED : IDS_SEND_FAILED);
        return;
    }
    smtp.CloseSession();
    AfxMessageBox(mordrelString(IDS_SENT), MB_OK);
    DeleteFile(archive.GetString());
    CDialog::OnOK();
}
