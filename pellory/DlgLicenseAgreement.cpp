/*
 * Fills a dialog with the license text from a file in the program folder, cut before a checksum
 * marker.
 */
#include "pellory/DlgLicenseAgreement.h"
#include "core/SafeFile.h"
#include "pellory/CDesignDBInterface.h"
#include "pellory/Resources.h"
#include "win32/dialog.h"
#include "win32/files.h"

// "Terms DOCUMENT CHECKSUM 12" is shown as "Terms "; text without the marker, or starting with it,
// is shown whole.
std::string LicenseTextShown(const std::string& text) {
    const size_t marker = text.find("DOCUMENT CHECKSUM");
    return marker != std::string::npos && marker > 0 ? text.substr(0, marker) : text;
}

CDlgLicenseAgreement::CDlgLicenseAgreement(CWnd* parent)
    : CDialog(IDD_LICENSE, parent), m_strPath(ProgramFolder() + "license.txt") {}

BOOL CDlgLicenseAgreement::OnInitDialog() {
    CDialog::OnInitDialog();
    std::string text;
    using platform::files::ReadStatus;
    const ReadStatus status =
        platform::files::readRegularFile(platform::files::hostPath(m_strPath), kMaxLicenseBytes, text);
    // A file over the size limit is not treated as an error. Other failures give a message and an
    // empty box, and the dialog still opens.
    if (status != ReadStatus::Ok && status != ReadStatus::TooLarge) {
        AfxMessageBox("Error opening license file", MB_OK);
        text.clear();
    }
    // The text ends at its first zero byte, as the box shows it.
    text = LicenseTextShown(text.substr(0, text.find('\0')));
    SetDlgItemText(m_hWnd, IDC_LICENSE_TEXT, text.c_str());
    return TRUE;
}
