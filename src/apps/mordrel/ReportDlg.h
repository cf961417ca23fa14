// The failure agent's one dialog: the user's details, a description and one
// file of theirs; Send mails the report, Save writes its archive.
#pragma once
#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include <string>

class CReportDlg : public CDialog {
public:
    CReportDlg(const CString& stackLog, const CString& crashDump, const CString& configProfile,
               const CString& stateProfile, CWnd* parent = nullptr);

    // One key of "MORDREL USER INFO" in the program folder's "qrdcfg.ini".
    CString ReadUserDetail(const char* key) const;
    void WriteUserDetail(const char* key, const CString& value) const;
    // The four details, from and to the profile.
    void LoadUserDetails();
    void SaveUserDetails();
    // Writes the report archive; false when any step failed (no archive is
    // then left).
    bool PackReport(const CString& path);
    // Appends one detail to the stack log.
    void AppendToStackLog(const char* key, const CString& value);
    void SetProgramFolder(const CString& folder) { m_programFolder = folder; }
    const CString& StackLogPath() const { return m_strStackLog; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Send.
    void OnOK() override;
    void OnSave();
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strComments;
    CString m_strStackLog;
    CString m_strCrashDump;
    CString m_strStateProfile;
    CString m_strConfigProfile;
    CString m_strAttachment;
    CString m_strUserName;
    CString m_strUserCompany;
    CString m_strUserPhone;
    CString m_strUserEmail;
    CString m_programFolder;
};
