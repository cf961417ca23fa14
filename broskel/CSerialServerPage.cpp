/*
 * A wizard page that takes the name, IP address and TCP port of a serial server. OnSetActive fills
 * the fields from the wizard's dictionary, OnWizardNext checks the input and stores it there, and
 * OnWizardBack removes the page's keys again. The dictionary is thus the only link to the other
 * pages, and a handler result of -1 keeps the wizard on this page.
 */
#include "broskel/CSerialServerPage.h"
#include "broskel/CDeviceWizard.h"
#include "broskel/CPortPage.h"
#include "broskel/Resources.h"
#include "broskel/Templates.h"
#include "mfc/CDataExchange.h"
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
constexpr UINT kSerialServerPageTemplate = 14225;
enum : int { IDC_ADDRESS = 14085, IDC_PORT = 14086, IDC_SERIALSERVERPAGE_NAME = 14087 };
constexpr DWORD kSerialServerPageChild = WS_CHILD | WS_VISIBLE;
const DialogItem kSerialServerPageItems[] = {
    {WC_STATIC, -1,
     "Enter the IP address and the Port number of the serial server connected to your embroidery machine.",
     kSerialServerPageChild, 21, 1, 275, 16},
    {WC_STATIC, -1, "Machine Name:", kSerialServerPageChild, 21, 24, 60, 8},
    {WC_EDIT, IDC_SERIALSERVERPAGE_NAME, "", kSerialServerPageChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 90, 22,
     120, 12},
    {WC_STATIC, -1, "IP Address:", kSerialServerPageChild, 21, 44, 60, 8},
    {WC_IPADDRESS, IDC_ADDRESS, "", kSerialServerPageChild | WS_BORDER | WS_TABSTOP, 90, 42, 100, 12},
    {WC_STATIC, -1, "Port:", kSerialServerPageChild, 21, 64, 60, 8},
    {WC_EDIT, IDC_PORT, "", kSerialServerPageChild | WS_BORDER | ES_NUMBER | WS_TABSTOP, 90, 62, 40, 12},
};
const DialogTemplate kSerialServerPagePage = wizardPageTemplate(kSerialServerPageItems);
constexpr uint32_t kDefaultTcpPort = 4660;
// The keys this page stores, in the order its Back handler removes them.
const char* const kKeys[] = {"TCPMACHINE", "PORT", "ATOPPORT", "IPADDRESS", "DEVICENAME"};

// Strips spaces only, not tabs. For "  9100 " the first other character is at 2 and the last at 5,
// so 4 characters are kept. A text of spaces alone becomes empty.
std::string serialServerPageTrimmed(const CString& text) {
    std::string s = text.GetString();
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return std::string();
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
}  // namespace

CSerialServerPage::CSerialServerPage()
    : CWizardPage(kSerialServerPageTemplate, 0, IDS_HEADER_SERIAL_SERVER, IDS_SUBTITLE_SERIAL_SERVER) {
    platform::resources::ensureDialogTemplate(kSerialServerPageTemplate, kSerialServerPagePage);
}

void CSerialServerPage::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_PORT, portEdit);
    DDX_Control(dx, IDC_ADDRESS, addressCtrl);
    DDX_Control(dx, IDC_SERIALSERVERPAGE_NAME, nameEdit);
}

void CSerialServerPage::GetPageGUID(GUID& guid) const { guid = wizardPageGuid(WizardPage::CSerialServerPage); }

BOOL CSerialServerPage::OnSetActive() {
    if (!CWizardPage::OnSetActive()) return FALSE;
    CDeviceWizard* w = wizard();
    if (!w) return FALSE;
    uint32_t port = kDefaultTcpPort;
    // A stored port that cannot be read or is 0 falls back to the default, as a failed read may
    // have left any value in the variable.
    if (w->dictionary.HasKey("ATOPPORT") && (w->dictionary.GetDWORD("ATOPPORT", port) != 0 || port == 0))
        port = kDefaultTcpPort;
    portEdit.SetWindowText(std::to_string(port).c_str());
    CString text;
    if (w->dictionary.HasKey("DEVICENAME") && w->dictionary.GetString("DEVICENAME", text) == 0)
        nameEdit.SetWindowText(text);
    if (w->dictionary.HasKey("IPADDRESS") && w->dictionary.GetString("IPADDRESS", text) == 0)
        addressCtrl.SetWindowText(text);
    return TRUE;
}

LRESULT CSerialServerPage::OnWizardBack() {
    CDeviceWizard* w = wizard();
    if (!w) return -1;
    for (const char* key : kKeys)
        if (w->dictionary.RemoveEntry(key) != 0) return -1;
    return 0;
}

LRESULT CSerialServerPage::OnWizardNext() {
    CDeviceWizard* w = wizard();
    if (!w || addressCtrl.IsBlank()) return -1;
    CString text;
    portEdit.GetWindowText(text);
    std::string portText = serialServerPageTrimmed(text);
    if (portText.empty()) return -1;
    // The server's TCP port: a number from 1 to 65535, nothing else.
    char* end = nullptr;
    long tcpPort = std::strtol(portText.c_str(), &end, 10);
    // The whole text must be digits of a valid port: "80a" stops at the "a" and is refused. A
    // number too large for a long comes back as its largest value and fails the range test.
    if (*end || tcpPort < 1 || tcpPort > 65535) return -1;
    nameEdit.GetWindowText(text);
    std::string name = serialServerPageTrimmed(text);
    // Apart from an empty name, one holding any of these punctuation characters is refused; spaces
    // inside the name are allowed.
    if (name.empty() || name.find_first_of(".'\"\\/}{][();,:") != std::string::npos) return -1;
    BYTE b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    addressCtrl.GetAddress(b1, b2, b3, b4);
    char address[32];
    std::snprintf(address, sizeof address, "%d.%d.%d.%d", b1, b2, b3, b4);
    CObjectDictionary& d = w->dictionary;
    if (d.SetDWORD("TCPMACHINE", 1) != 0 || d.SetDWORD("PORT", b4) != 0 ||
        d.SetDWORD("ATOPPORT", static_cast<uint32_t>(tcpPort)) != 0 || d.SetString("IPADDRESS", address) != 0 ||
        d.SetString("DEVICENAME", name.c_str()) != 0)
        return -1;
    GUID kind{};
    d.GetGUID("DEVICETYPE", kind);
    // The name is built from the same last byte, so the address above gives "COM25" for a kind
    // that is not parallel.
    return d.SetString("PORTNAME", portNameOf(kind, b4)) == 0 ? 0 : -1;
}
