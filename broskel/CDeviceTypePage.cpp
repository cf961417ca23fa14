/*
 * Wizard page where the user picks a manufacturer and then one of its models. OnInitDialog fetches
 * the device types from the component manager and fills the manufacturers from their groups; each
 * change of manufacturer refills the models. Next stores the kind of the chosen model as
 * "DEVICETYPE" and rebuilds the wizard's later pages for it. The deviceTypes map is the source for
 * both lists and for the lookup on Next, so it has to live as long as the page is in use.
 */
#include "broskel/CDeviceTypePage.h"
#include "broskel/CDeviceWizard.h"
#include "broskel/ComponentManager.h"
#include "broskel/Resources.h"
#include "broskel/Templates.h"
#include "mfc/CDataExchange.h"
#include <cstdio>

namespace {
constexpr UINT kDeviceTypePageTemplate = 14107;
enum : int { IDC_MANUFACTURERS = 14006, IDC_MODELS = 14007 };
constexpr DWORD kDeviceTypePageChild = WS_CHILD | WS_VISIBLE;
const DialogItem kDeviceTypePageItems[] = {
    {WC_STATIC, -1, "Select the manufacturer and model of your embroidery device and then click Next.",
     kDeviceTypePageChild, 21, 1, 275, 16},
    {WC_STATIC, -1, "Manufacturers:", kDeviceTypePageChild, 21, 20, 100, 8},
    {WC_LISTBOX, IDC_MANUFACTURERS, "",
     kDeviceTypePageChild | LBS_SORT | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 21, 30, 120, 100},
    {WC_STATIC, -1, "Models:", kDeviceTypePageChild, 150, 20, 100, 8},
    {WC_LISTBOX, IDC_MODELS, "", kDeviceTypePageChild | LBS_SORT | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP,
     150, 30, 146, 100},
};
const DialogTemplate kDeviceTypePagePage = wizardPageTemplate(kDeviceTypePageItems);
const GUID kDeviceTypePageGuid = {0x28E87EFD, 0x1477, 0x4BAA, {0x8A, 0x59, 0xEE, 0x67, 0xBB, 0x97, 0x00, 0xC9}};
}  // namespace

// Routes a selection change in the manufacturers list to the refill of the models. The models list
// needs no entry, as its selection is read only on Next.
BEGIN_MESSAGE_MAP(CDeviceTypePage, CWizardPage)
ON_CONTROL(LBN_SELCHANGE, IDC_MANUFACTURERS, OnSelchangeManufacturer)
END_MESSAGE_MAP()

CDeviceTypePage::CDeviceTypePage()
    : CWizardPage(kDeviceTypePageTemplate, 0, IDS_HEADER_DEVICE_TYPE, IDS_SUBTITLE_DEVICE_TYPE) {
    platform::resources::ensureDialogTemplate(kDeviceTypePageTemplate, kDeviceTypePagePage);
}

CDeviceTypePage::~CDeviceTypePage() { clearTypes(); }

// The map holds plain pointers that this page owns, so they must be deleted before the entries go.
// Safe to call on an empty map.
void CDeviceTypePage::clearTypes() {
    for (auto& [kind, type] : deviceTypes) delete type;
    deviceTypes.clear();
}

void CDeviceTypePage::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_MODELS, models);
    DDX_Control(dx, IDC_MANUFACTURERS, manufacturers);
}

void CDeviceTypePage::GetPageGUID(GUID& guid) const { guid = kDeviceTypePageGuid; }

BOOL CDeviceTypePage::OnInitDialog() {
    CWizardPage::OnInitDialog();
    // A second initialisation would otherwise mix the old objects with the new ones.
    clearTypes();
    // Stays -1 when there is no manager, so that case takes the same error path as a failed query.
    int r = -1;
    BroskComponentManager* manager = lockComponentManager();
    if (manager) r = IIOComponentManager(manager).UpdateDeviceTypes(deviceTypes);
    // Called whether or not a manager was returned, to pair with the lock above. It comes before
    // the message box, so the lock isn't held while the user reads it.
    unlockComponentManager();
    if (r != 0) {
        char text[512];
        std::snprintf(text, sizeof text, broskelString(IDS_DEVICE_QUERY_FAILED_TEXT).c_str(), r);
        MessageBox(text, broskelString(IDS_DEVICE_QUERY_FAILED).c_str(), MB_ICONERROR | MB_OK);
        // Without device types there is nothing to choose, so the whole wizard ends as cancelled.
        if (CPropertySheet* sheet = GetWizardSheet()) sheet->EndDialog(IDCANCEL);
        return TRUE;
    }
    for (auto& [kind, object] : deviceTypes) {
        CString group = static_cast<CIODeviceType*>(object)->GetGroup();
        if (!group.IsEmpty() && manufacturers.FindString(-1, group) == LB_ERR) manufacturers.AddString(group);
    }
    if (manufacturers.GetCount() > 0) manufacturers.SetCurSel(0);
    // SetCurSel doesn't send LBN_SELCHANGE, so the models for the first manufacturer are filled by
    // a direct call.
    OnSelchangeManufacturer();
    return TRUE;
}

void CDeviceTypePage::OnSelchangeManufacturer() {
    // Stays empty when nothing is selected; then only types without a group would match.
    CString group;
    if (manufacturers.GetCurSel() >= 0) manufacturers.GetText(manufacturers.GetCurSel(), group);
    models.ResetContent();
    for (auto& [kind, object] : deviceTypes) {
        auto* type = static_cast<CIODeviceType*>(object);
        CString name = type->GetName();
        if (type->GetGroup() == group && models.FindString(-1, name) == LB_ERR) models.AddString(name);
    }
    if (models.GetCount() > 0) models.SetCurSel(0);
}

LRESULT CDeviceTypePage::OnWizardNext() {
    if (models.GetCurSel() < 0) return -1;
    CString name;
    models.GetText(models.GetCurSel(), name);
    // Points at a key inside deviceTypes, so it holds only while the map is unchanged.
    const GUID* kind = nullptr;
    for (auto& [guid, object] : deviceTypes)
        if (static_cast<CIODeviceType*>(object)->GetName() == name) kind = &guid;
    CDeviceWizard* w = wizard();
    if (!kind || !w) return -1;
    if (w->dictionary.SetGUID("DEVICETYPE", *kind) != 0) return -1;
    // Pages added for an earlier choice are dropped before the new ones come, so going back and
    // picking another model doesn't leave both sets in the sheet.
    w->RemoveGUIDPages();
    const GUID chosen = *kind;
    return withComponentManager([&](IIOComponentManager& m) -> LRESULT {
        CPageGuidList list;
        // An empty page list counts as a failure like an error code does, since the wizard could
        // not go on from here.
        if (m.GetDevicePages(chosen, list) != 0 || list.empty()) return -1;
        return w->addPagesOf(list) ? 0 : -1;
    });
}
