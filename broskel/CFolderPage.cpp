/*
 * Asks for a destination folder and keeps it in the wizard's dictionary under FOLDER, which
 * carries the value between visits to the page. Activation refills the edit box from that entry,
 * Next trims and checks the typed path before storing it, and Back removes the entry. A path that
 * fails the check brings up a message and leaves the dictionary unchanged.
 */
#include "broskel/CFolderPage.h"
#include "broskel/CDeviceWizard.h"
#include "broskel/DeviceStore.h"
#include "broskel/Resources.h"
#include "broskel/Templates.h"
#include "mfc/CDataExchange.h"
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr UINT kFolderPageTemplate = 14240;
enum : int { IDC_FOLDER = 14241 };
constexpr DWORD kFolderPageChild = WS_CHILD | WS_VISIBLE;
const DialogItem kFolderPageItems[] = {
    {WC_STATIC, -1,
     "Enter the folder the embroidery machine reads its designs from (a USB stick or a shared folder), then click "
     "Next.  Sent designs are copied there.",
     kFolderPageChild, 21, 1, 275, 24},
    {WC_STATIC, -1, "Folder:", kFolderPageChild, 21, 32, 60, 8},
    {WC_EDIT, IDC_FOLDER, "", kFolderPageChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 21, 44, 275, 12},
};
const DialogTemplate kFolderPagePage = wizardPageTemplate(kFolderPageItems);

// Strips spaces only, so a tab stays part of the path. "  /mnt/usb " has its first other character
// at 2 and its last at 9, giving the 8 characters "/mnt/usb"; blank text gives an empty string.
std::string folderPageTrimmed(const CString& text) {
    std::string s = text.GetString();
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return std::string();
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A folder a design can be copied into: a full path that fits the device
// record, naming a folder this user may write to.
bool usableFolder(const std::string& folder) {
    struct stat st {};
    // The tests run left to right, so folder[0] is read only when there is text. Creating a file
    // in a directory needs search permission as well as write permission, hence both W_OK and
    // X_OK.
    return !folder.empty() && folder[0] == '/' && folder.size() <= kMaxFolderBytes &&
           ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}
}  // namespace

CFolderPage::CFolderPage() : CWizardPage(kFolderPageTemplate, 0, IDS_HEADER_FOLDER, IDS_SUBTITLE_FOLDER) {
    platform::resources::ensureDialogTemplate(kFolderPageTemplate, kFolderPagePage);
}

void CFolderPage::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_FOLDER, folderEdit); }

void CFolderPage::GetPageGUID(GUID& guid) const { guid = wizardPageGuid(WizardPage::CFolderPage); }

BOOL CFolderPage::OnSetActive() {
    if (!CWizardPage::OnSetActive()) return FALSE;
    CDeviceWizard* w = wizard();
    if (!w) return FALSE;
    CString folder;
    if (w->dictionary.GetString("FOLDER", folder) == 0) folderEdit.SetWindowText(folder);
    return TRUE;
}

LRESULT CFolderPage::OnWizardBack() {
    CDeviceWizard* w = wizard();
    return w && w->dictionary.RemoveEntry("FOLDER") == 0 ? 0 : -1;
}

LRESULT CFolderPage::OnWizardNext() {
    CDeviceWizard* w = wizard();
    if (!w) return -1;
    CString text;
    folderEdit.GetWindowText(text);
    // The loop below stops at one character: "/mnt/usb//" becomes "/mnt/usb", while "/" remains
    // the root.
    std::string folder = folderPageTrimmed(text);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (!usableFolder(folder)) {
        MessageBox(broskelString(IDS_FOLDER_REFUSED).c_str(), broskelString(IDS_HEADER_FOLDER).c_str(),
                   MB_ICONERROR | MB_OK);
        return -1;
    }
    return w->dictionary.SetString("FOLDER", folder.c_str()) == 0 ? 0 : -1;
}
