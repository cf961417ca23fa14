// The licence text dialog of the about box: the viewer's "license.txt"
// (from the program's folder) in a read-only box, up to its checksum line.
#pragma once
#include "mfc/CWnd.h"
#include <string>

class CDlgLicenseAgreement : public CDialog {
public:
    explicit CDlgLicenseAgreement(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

    // The file read; "license.txt" in the program's folder unless set.
    void SetLicensePath(const std::string& path) { m_strPath = path; }
    const std::string& LicensePath() const { return m_strPath; }

private:
    std::string m_strPath;
};

// The part of the file's text the dialog shows: all of it, or only what
// stands before the first "DOCUMENT CHECKSUM" when that does not start it.
std::string LicenseTextShown(const std::string& text);
// The largest licence file read; a larger one is read up to this size.
inline constexpr size_t kMaxLicenseBytes = 4 * 1024 * 1024;
