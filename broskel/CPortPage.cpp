/*
 * A wizard page that lists the ports a device can use and stores the chosen one. OnInitDialog
 * reads DEVICETYPE from the wizard's dictionary and fills the list box together with the ports
 * map, whose key is the text shown. OnWizardNext finds the port number again through that text and
 * writes PORT and PORTNAME to the dictionary.
 */
#include "broskel/CPortPage.h"
#include "broskel/CDeviceWizard.h"
#include "broskel/Resources.h"
#include "broskel/Templates.h"
#include "mfc/CDataExchange.h"
#include "win32/comm.h"
#include "win32/sync.h"
#include <cstdio>

namespace {
constexpr UINT kPortPageTemplate = 14002;
enum : int { IDC_PORTS = 14009 };
constexpr DWORD kPortPageChild = WS_CHILD | WS_VISIBLE;
const DialogItem kPortPageItems[] = {
    {WC_STATIC, -1,
     "Select the communication port from the list below, then click Next.  If no port is available you may have to "
     "remove an existing device before adding a new one.",
     kPortPageChild, 21, 1, 275, 24},
    {WC_STATIC, -1, "Ports:", kPortPageChild, 21, 28, 100, 8},
    {WC_LISTBOX, IDC_PORTS, "", kPortPageChild | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 21, 38, 200, 100},
};
const DialogTemplate kPortPagePage = wizardPageTemplate(kPortPageItems);
// These are 0x278 and 0x378 in decimal, the numbers in the names of the matching strings.
constexpr uint32_t kLpt2 = 632, kLpt1 = 888;
}  // namespace

bool isParallelKind(const GUID& kind) {
    const DeviceKindRow* row = findDeviceKind(kind);
    // A kind that is not in the table counts as serial.
    return row && row->kindClass == 0;
}

CString portNameOf(const GUID& kind, uint32_t port) {
    // For a parallel kind, any port other than 632 is named LPT1; for other kinds port 3 gives
    // "COM3".
    if (isParallelKind(kind)) return port == kLpt2 ? "LPT2" : "LPT1";
    return CString("COM" + std::to_string(port));
}

CPortPage::CPortPage() : CWizardPage(kPortPageTemplate, 0, IDS_HEADER_PORT, IDS_SUBTITLE_PORT) {
    platform::resources::ensureDialogTemplate(kPortPageTemplate, kPortPagePage);
}

void CPortPage::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_PORTS, portList); }

void CPortPage::GetPageGUID(GUID& guid) const { guid = wizardPageGuid(WizardPage::CPortPage); }

BOOL CPortPage::OnInitDialog() {
    CWizardPage::OnInitDialog();
    ports.clear();
    CDeviceWizard* w = wizard();
    GUID kind{};
    // Without a device type the list stays empty, and OnWizardNext then refuses to go on because
    // nothing is selected.
    if (!w || w->dictionary.GetGUID("DEVICETYPE", kind) != 0) return TRUE;
    auto add = [&](const CString& text, uint32_t port) {
        portList.AddString(text);
        ports[text.GetString()] = std::make_unique<CDWORDObject>(port);
    };
    if (isParallelKind(kind)) {
        add(broskelString(IDS_PARALLEL_PORT_278).c_str(), kLpt2);
        add(broskelString(IDS_PARALLEL_PORT_378).c_str(), kLpt1);
    } else {
        for (int n = 1; n <= 255; ++n) {
            char device[32];
            std::snprintf(device, sizeof device, "\\\\.\\COM%i", n);
            // Opening with no access rights only tests whether the port exists. Numbers without a
            // port are skipped, so the list may have gaps. The prefix in the name is needed for
            // ports above COM9.
            HANDLE h = CreateFile(device, 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            if (h == INVALID_HANDLE_VALUE) continue;
            CloseHandle(h);
            // The port's name, then the device it reaches here, which is
            // what a user of this system knows the port by.
            char text[256];
            std::snprintf(text, sizeof text, broskelString(IDS_SERIAL_PORT).c_str(), n);
            std::string reaches = platform::ports::devicePath(n);
            add(CString(reaches.empty() ? std::string(text) : std::string(text) + " " + reaches),
                static_cast<uint32_t>(n));
        }
    }
    if (portList.GetCount() > 0) portList.SetCurSel(0);
    return TRUE;
}

LRESULT CPortPage::OnWizardNext() {
    CDeviceWizard* w = wizard();
    // A result of -1 keeps the wizard on this page, and 0 lets it move on.
    if (!w || portList.GetCurSel() < 0) return -1;
    CString text;
    portList.GetText(portList.GetCurSel(), text);
    auto it = ports.find(text.GetString());
    if (it == ports.end()) return -1;
    uint32_t port = *it->second->GetValue();
    if (w->dictionary.SetDWORD("PORT", port) != 0) return -1;
    GUID kind{};
    w->dictionary.GetGUID("DEVICETYPE", kind);
    return w->dictionary.SetString("PORTNAME", portNameOf(kind, port)) == 0 ? 0 : -1;
}
