/*
 * Decides which pages follow in the add-device wizard, answering with page GUIDs rather than page
 * objects. GetDevicePages gives the first run of pages for a device kind, and GetNextPages gives
 * the run behind the page being left, using the answers collected so far. Both look the kind up in
 * the device table and choose by its row and the Windows family.
 */
#include "broskel/WizardPages.h"
#include "broskel/ComponentManager.h"
#include "broskel/DeviceStore.h"
#include "win32/sysinfo.h"

namespace {

// Indexed by the enumerator's value, so the list's order must match WizardPage.
constexpr GUID kPageGuids[] = {
#define BROSKEL_PAGE_GUID(cls, role, d1, d2, d3, a, b, c, d, e, f, g, h) {d1, d2, d3, {a, b, c, d, e, f, g, h}},
    BROSKEL_WIZARD_PAGES(BROSKEL_PAGE_GUID)
#undef BROSKEL_PAGE_GUID
};

void append(CPageGuidList& list, WizardPage page) { list.emplace_back(wizardPageGuid(page)); }

}  // namespace

const GUID kWizardPageBaseGuid = {0x4101B128, 0x2C0F, 0x4A03, {0x86, 0xA5, 0x6F, 0xF2, 0x4E, 0x37, 0xD7, 0xD2}};

// Compares addresses, not contents: a copied row never matches, and reordering kDeviceKinds
// changes which kinds these positions select.
bool isVarroweKind(const DeviceKindRow& row) {
    for (int i : {8, 11, 12, 13})
        if (&row == &kDeviceKinds[i]) return true;
    return false;
}

bool isSerialServerKind(const DeviceKindRow& row) {
    return row.kindClass == 6 || (row.kindClass == 7 && row.wireless == 1);
}

// The index is not range-checked, so the page must be a listed one.
const GUID& wizardPageGuid(WizardPage page) { return kPageGuids[static_cast<int>(page)]; }

bool isNTFamily() {
    OSVERSIONINFOA info{};
    // GetVersionEx needs the size set beforehand; a failed call counts as NT.
    info.dwOSVersionInfoSize = sizeof info;
    return !GetVersionEx(&info) || info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

int IIOComponentManager::GetDevicePages(const GUID& kind, CPageGuidList& pages) {
    if (!manager_) return 6;
    // Result 6 leaves the caller's list untouched, whereas an unknown kind returns 1 with it
    // emptied.
    pages.clear();
    const DeviceKindRow* row = findDeviceKind(kind);
    if (!row) return 1;
    if (row->kindClass == kFolderKindClass) {
        // A folder takes no port, speed or data collection.
        append(pages, WizardPage::CFolderPage);
        append(pages, WizardPage::CCompletionPage);
        return 0;
    }
    append(pages, isSerialServerKind(*row) ? WizardPage::CSerialServerPage : WizardPage::CPortPage);
    if (row->kindClass != 0) append(pages, WizardPage::CBaudPage);
    append(pages, isNTFamily() ? WizardPage::CCompletionPage : WizardPage::CLindraPage);
    return 0;
}

int IIOComponentManager::GetNextPages(const GUID& kind, const GUID& leaving, CObjectDictionary* answers,
                                      CPageGuidList& pages) {
    if (!manager_) return 6;
    pages.clear();
    const DeviceKindRow* row = findDeviceKind(kind);
    if (!row) return 1;
    auto is = [&](WizardPage p) { return IsEqualIID(leaving, wizardPageGuid(p)); };
    if (is(WizardPage::CBaudPage)) {
        append(pages, isNTFamily() ? WizardPage::CLindraPage : WizardPage::CCompletionPage);
    } else if (is(WizardPage::CLindraPage)) {
        uint32_t collect = 0;
        // No dictionary or an unreadable answer counts as declining.
        if (!answers || answers->GetDWORD("LINDRADATACOLLECTION", collect) != 0) collect = 0;
        if (collect == 0) {
            append(pages, WizardPage::CCompletionPage);
        } else if (!isVarroweKind(*row)) {
            for (WizardPage p : {WizardPage::CLindraSensor, WizardPage::CLindraName, WizardPage::CCompletionPage})
                append(pages, p);
        } else if (isNTFamily()) {
            append(pages, WizardPage::CLindraName);
            append(pages, WizardPage::CCompletionPage);
        } else {
            append(pages, WizardPage::CLindraVarrowe);
        }
    } else if (is(WizardPage::CLindraVarrowe)) {
        // The key's presence decides, whatever its value.
        if (answers && answers->HasKey("VARROWEUSESENSOR")) append(pages, WizardPage::CLindraSensor);
        append(pages, WizardPage::CLindraName);
        append(pages, WizardPage::CCompletionPage);
    }
    // Leaving any other page also gives 0, with an empty list.
    return 0;
}
