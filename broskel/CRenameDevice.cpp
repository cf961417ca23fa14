/*
 * A small dialog for changing a device's name: the name given to the constructor fills the edit
 * box, and m_deviceName holds the edited text after IDOK.
 */
#include "broskel/CRenameDevice.h"
#include "broskel/Templates.h"
#include "mfc/CDataExchange.h"

namespace {
constexpr UINT kRenameDeviceTemplate = 14025;
enum : int { IDC_RENAMEDEVICE_DEVICE_NAME = 14025 };
const DialogItem kRenameDeviceItems[] = {
    {WC_BUTTON, IDOK, "&Rename", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 115, 39, 65, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 51, 39, 60, 14},
    {WC_STATIC, -1, "Device Name:", WS_CHILD | WS_VISIBLE, 7, 7, 96, 10},
    {WC_EDIT, IDC_RENAMEDEVICE_DEVICE_NAME, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 15, 21,
     165, 12},
};
const DialogTemplate kRenameDeviceDialog =
    libraryTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "Rename Device", 187, 60, kRenameDeviceItems);
}  // namespace

CRenameDevice::CRenameDevice(const CString& name, CWnd* parent)
    : CDialog(kRenameDeviceTemplate, parent), m_deviceName(name) {
    // Registers the template under its number, which must happen before the dialog is created from
    // it.
    platform::resources::ensureDialogTemplate(kRenameDeviceTemplate, kRenameDeviceDialog);
}

void CRenameDevice::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_RENAMEDEVICE_DEVICE_NAME, m_deviceName);
}

void CRenameDevice::OnOK() {
    // Reads the edit box while it still exists. The text is not checked, so an empty name also
    // ends with IDOK.
    UpdateData(TRUE);
    EndDialog(IDOK);
}
