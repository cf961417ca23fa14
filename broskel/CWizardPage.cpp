/*
 * Adds to the wizard pages a title font, access to the device wizard and the step that rebuilds
 * the rest of the page chain. After an answer changes, UpdateFollowingPages drops the pages behind
 * the current one, asks the component manager which come next for the chosen device type, and has
 * the wizard add them. Pages are identified by GUID, and CreateWizardPage turns such a GUID into a
 * new page object.
 */
#include "broskel/CWizardPage.h"
#include "broskel/CBaudPage.h"
#include "broskel/CCompletionPage.h"
#include "broskel/CDeviceWizard.h"
#include "broskel/CFolderPage.h"
#include "broskel/CLindraName.h"
#include "broskel/CLindraPage.h"
#include "broskel/CLindraSensor.h"
#include "broskel/CLindraVarrowe.h"
#include "broskel/CPortPage.h"
#include "broskel/CSerialServerPage.h"
#include "broskel/ComponentManager.h"
#include "broskel/Resources.h"
#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CWizardPage, CWizard97Page)

CWizardPage::CWizardPage(UINT templateId, UINT captionId, UINT headerTitleId, UINT headerSubTitleId)
    : CWizard97Page(templateId, captionId, headerTitleId, headerSubTitleId) {}

CWizardPage::~CWizardPage() = default;

BOOL CWizardPage::OnInitDialog() {
    CWizard97Page::OnInitDialog();
    if (!titleFont) {
        // Exterior pages show a large title, interior ones a plain bold one.
        PString face = broskelString(exterior ? IDS_TITLE_FONT_EXTERIOR : IDS_TITLE_FONT_INTERIOR);
        // atoi gives 0 for an empty or non-numeric text, which the check below replaces with the
        // default size.
        int size = std::atoi(broskelString(exterior ? IDS_TITLE_SIZE_EXTERIOR : IDS_TITLE_SIZE_INTERIOR).c_str());
        if (face.isEmpty()) face = exterior ? "Verdana" : "MS Sans Serif";
        if (size == 0) size = exterior ? 120 : 80;
        LOGFONT lf{};
        HDC screen = ::GetDC(nullptr);
        // The size is in tenths of a point, hence 720 for 72 points to the inch. At 96 dpi, 120
        // gives 120 * 96 / 720 = 16 pixels; the minus sign asks for character height rather than
        // cell height.
        lf.lfHeight = -(size * ::GetDeviceCaps(screen, LOGPIXELSY) / 720);
        ::ReleaseDC(nullptr, screen);
        lf.lfWeight = FW_BOLD;
        // Cut to 31 characters, since lfFaceName holds 32 with the closing zero.
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%.31s", face.c_str());
        titleFont = std::make_unique<CFont>();
        // Without a font titleFont stays empty, so pages must test it before use.
        if (!titleFont->CreateFontIndirect(&lf)) titleFont.reset();
    }
    return TRUE;
}

void CWizardPage::GetPageGUID(GUID& guid) const { guid = kWizardPageBaseGuid; }

CDeviceWizard* CWizardPage::wizard() const {
    CWizard97Sheet* sheet = GetWizardSheet();
    return sheet && sheet->IsKindOf(RUNTIME_CLASS(CDeviceWizard)) ? static_cast<CDeviceWizard*>(sheet) : nullptr;
}

int CWizardPage::UpdateFollowingPages() {
    CDeviceWizard* w = wizard();
    if (!w) return 31;
    GUID kind{};
    if (w->dictionary.GetGUID("DEVICETYPE", kind) != 0) return 13;
    GUID self{};
    GetPageGUID(self);
    // A page that doesn't supply its own GUID has no place in the chain, so nothing can be looked
    // up after it.
    if (IsEqualIID(self, kWizardPageBaseGuid)) return 13;
    // The old followers go before the new list is known, so a result of 5 leaves them removed.
    w->RemoveGUIDPagesAfter(self);
    return withComponentManager([&](IIOComponentManager& m) {
        CPageGuidList list;
        if (m.GetNextPages(kind, self, &w->dictionary, list) != 0 || list.empty()) return 5;
        return w->addPagesOf(list) ? 0 : 5;
    });
}

CWizardPage* CreateWizardPage(const GUID& guid) {
// Expands to one comparison for each entry of BROSKEL_WIZARD_PAGES. A new entry there needs the
// header of its class included above. The caller receives the new page and owns it; an unknown
// GUID gives null.
#define BROSKEL_MAKE_PAGE(cls, ...) \
    if (IsEqualIID(guid, wizardPageGuid(WizardPage::cls))) return new cls;
    BROSKEL_WIZARD_PAGES(BROSKEL_MAKE_PAGE)
#undef BROSKEL_MAKE_PAGE
    return nullptr;
}
