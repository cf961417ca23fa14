/*
 * Wizard page that offers the speeds a chosen port can run at and stores the picked one as
 * "SPEED". OnInitDialog takes "PORT" and "DEVICETYPE" from the wizard's dictionary, asks the port
 * for its maximum and fills the list with the matching stretch of the speed table. OnWizardNext
 * maps the selected text back to its flag through the speeds map. The earlier pages must therefore
 * have stored both entries; without them the list stays empty and Next is refused.
 */
#include "broskel/CBaudPage.h"
#include "broskel/CDeviceWizard.h"
#include "broskel/Resources.h"
#include "broskel/Templates.h"
#include "mfc/CDataExchange.h"
#include "win32/comm.h"
#include "win32/sync.h"
#include <cstdio>

namespace {
constexpr UINT kBaudPageTemplate = 14003;
enum : int { IDC_SPEEDS = 14010 };
constexpr DWORD kBaudPageChild = WS_CHILD | WS_VISIBLE;
const DialogItem kBaudPageItems[] = {
    {WC_STATIC, -1, "Select the port speed from the list below, then click Next.", kBaudPageChild, 21, 1, 275, 16},
    {WC_STATIC, -1, "Speed:", kBaudPageChild, 21, 20, 100, 8},
    {WC_LISTBOX, IDC_SPEEDS, "", kBaudPageChild | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 21, 30, 120, 100},
};
const DialogTemplate kBaudPagePage = wizardPageTemplate(kBaudPageItems);

// The speeds offered, fastest first, with their flags.
struct Speed {
    const char* text;
    DWORD flag;
};
// The order matters: OnInitDialog walks this table from the offer's first speed down to its last,
// so an entry out of place would be left out or wrongly offered.
constexpr Speed kBaudPageSpeeds[] = {{"57600 bps", BAUD_57600}, {"38400 bps", BAUD_38400}, {"19200 bps", BAUD_19200},
                                     {"9600 bps", BAUD_9600},   {"4800 bps", BAUD_4800},   {"2400 bps", BAUD_2400},
                                     {"1200 bps", BAUD_1200},   {"600 bps", BAUD_600},     {"300 bps", BAUD_300}};

// The fastest speed listed for a port's maximum (0: none) and the slowest.
struct Offer {
    DWORD from, to;
};
// Maps a port's maximum to the two ends of the list. BAUD_9600 gives 9600, 4800, 2400 and 1200;
// BAUD_14400 gives the same, because 14400 has no row in the table. Both ends must be flags from
// the table, or zero for an empty list. Values not named here, BAUD_38400 among them, start at
// 38400.
Offer offerFor(DWORD maximum) {
    switch (maximum) {
    case BAUD_128K:
    case BAUD_115200:
    case BAUD_57600:
    case BAUD_USER: return {BAUD_57600, BAUD_1200};
    case BAUD_19200: return {BAUD_19200, BAUD_1200};
    case BAUD_14400:
    case BAUD_9600: return {BAUD_9600, BAUD_1200};
    case BAUD_7200:
    case BAUD_4800: return {BAUD_4800, BAUD_1200};
    case BAUD_2400: return {BAUD_2400, BAUD_1200};
    case BAUD_1800:
    case BAUD_1200: return {BAUD_1200, BAUD_1200};
    case BAUD_600: return {BAUD_600, BAUD_300};
    case BAUD_300: return {BAUD_300, BAUD_300};
    case BAUD_075:
    case BAUD_110:
    case BAUD_134_5:
    case BAUD_150: return {0, 0};
    default: return {BAUD_38400, BAUD_1200};
    }
}

// The four kinds whose data collection the speed decides on the NT family.
bool isVarroweSerialKind(const GUID& kind) {
    const DeviceKindRow* row = findDeviceKind(kind);
    return row && isVarroweKind(*row);
}
}  // namespace

CBaudPage::CBaudPage() : CWizardPage(kBaudPageTemplate, 0, IDS_HEADER_SPEED, IDS_SUBTITLE_SPEED) {
    platform::resources::ensureDialogTemplate(kBaudPageTemplate, kBaudPagePage);
}

void CBaudPage::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_SPEEDS, speedList); }

void CBaudPage::GetPageGUID(GUID& guid) const { guid = wizardPageGuid(WizardPage::CBaudPage); }

BOOL CBaudPage::OnInitDialog() {
    CWizardPage::OnInitDialog();
    speeds.clear();
    CDeviceWizard* w = wizard();
    uint32_t port = 0;
    if (!w || w->dictionary.GetDWORD("PORT", port) != 0) return TRUE;
    // Kept when the port isn't asked, can't be opened or doesn't give its properties.
    DWORD maximum = BAUD_38400;
    // Only a serial port can be asked; a network kind's "PORT" is an address byte.
    GUID kind{};
    const bool known = w->dictionary.GetGUID("DEVICETYPE", kind) == 0;
    const DeviceKindRow* row = known ? findDeviceKind(kind) : nullptr;
    if (!row || !isSerialServerKind(*row)) {
        char device[32];
        // The device prefix is needed for port numbers above 9, which CreateFile doesn't open by
        // the plain name "COM10".
        std::snprintf(device, sizeof device, "\\\\.\\COM%u", port);
        // Opened with no read or write access: that is enough to query the properties, and no data
        // is transferred.
        HANDLE h = CreateFile(device, 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            COMMPROP props{};
            BOOL read = GetCommProperties(h, &props);
            CloseHandle(h);
            if (read) maximum = props.dwMaxBaud;
        }
    }
    if (!known) return TRUE;
    // The BAUD flags used here grow with the speed, so they can be compared as numbers. A port
    // with a maximum of BAUD_9600 is lowered to BAUD_600 for this kind, which leaves 600 and 300
    // in the list.
    if (row && row->nameId == IDS_KIND_GNT_FACIT && maximum > BAUD_600) maximum = BAUD_600;
    Offer offer = offerFor(maximum);
    bool on = false;
    for (const Speed& s : kBaudPageSpeeds) {
        // An offer of {0, 0} matches no row, so on stays false and nothing is added.
        if (s.flag == offer.from) on = true;
        if (!on) continue;
        speedList.AddString(s.text);
        speeds[s.text] = std::make_unique<CDWORDObject>(s.flag);
        if (s.flag == offer.to) break;
    }
    if (speedList.GetCount() > 0) speedList.SetCurSel(0);
    return TRUE;
}

LRESULT CBaudPage::OnWizardNext() {
    CDeviceWizard* w = wizard();
    if (!w || speedList.GetCurSel() < 0) return -1;
    CString text;
    speedList.GetText(speedList.GetCurSel(), text);
    auto it = speeds.find(text.GetString());
    // Besides a text that isn't in the map, a zero flag is refused, so "SPEED" is never stored as
    // 0 from here.
    if (it == speeds.end() || *it->second->GetValue() == 0) return -1;
    if (w->dictionary.SetDWORD("SPEED", *it->second->GetValue()) != 0) return -1;
    GUID kind{};
    if (w->dictionary.GetGUID("DEVICETYPE", kind) != 0) return -1;
    // Comes after "SPEED" is stored, since the speed decides the data collection for these kinds.
    // A failure here keeps the user on this page, with the new speed already in the dictionary.
    if (isVarroweSerialKind(kind) && isNTFamily() && UpdateFollowingPages() != 0) return -1;
    return 0;
}
