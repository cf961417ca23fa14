/*
 * Shows and stores what printed design images contain, moving values straight between the
 * workstation profile and the check boxes. Some boxes make others pointless, so their click
 * handlers enable or disable the dependent ones. OnInitDialog applies the same rules once after
 * loading. Disabling does not clear a tick, and OnOK stores the ticks without regard to enabling.
 */
#include "progsettings/CPrintImagesSetPage.h"
#include "corrith/corrith.h"
#include "progsettings/UserSettingsTemplates.h"

using namespace usersettings;

IMPLEMENT_DYNCREATE(CPrintImagesSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CPrintImagesSetPage, CPropertyPage)
ON_BN_CLICKED(IDC_PRINT_3D, OnPrint3D)
ON_BN_CLICKED(IDC_HIDE_CROSSHAIRS, OnHideCrosshairs)
ON_BN_CLICKED(IDC_SIMPLIFY, updateGhostControls)
ON_BN_CLICKED(IDC_PRINT_GHOST, updateGhostControls)
END_MESSAGE_MAP()

CPrintImagesSetPage::CPrintImagesSetPage() : UserSettingsPage(kPrintImagesPage) {}

CPrintImagesSetPage::CPrintImagesSetPage(PProfileWorkstationContext* workstation)
    : UserSettingsPage(kPrintImagesPage), workstationContext(workstation) {}

// Only attaches the controls to their members; no values are exchanged here.
void CPrintImagesSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_PRINT_3D, print3DCheck);
    DDX_Control(dx, IDC_PRINT_IMAGES, imagesCheck);
    DDX_Control(dx, IDC_EXTEND_CROSSHAIRS, extendCheck);
    DDX_Control(dx, IDC_HIDE_CROSSHAIRS, hideCrosshairsCheck);
    DDX_Control(dx, IDC_HIDE_JUMPS, hideJumpsCheck);
    DDX_Control(dx, IDC_PRINT_HOOP, hoopCheck);
    DDX_Control(dx, IDC_SIMPLIFY, simplifyCheck);
    DDX_Control(dx, IDC_PRINT_GHOST, ghostCheck);
    DDX_Control(dx, IDC_GHOST_GROUP, ghostGroup);
    DDX_Control(dx, IDC_GHOST_SMALL, ghostSmall);
    DDX_Control(dx, IDC_GHOST_MEDIUM, ghostMedium);
    DDX_Control(dx, IDC_GHOST_LARGE, ghostLarge);
}

BOOL CPrintImagesSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (PProfileWorkstationContext* ws = workstationContext) {
        setChecked(IDC_SIMPLIFY, ws->isSimplify());
        setChecked(IDC_PRINT_HOOP, ws->isPrntHoop());
        setChecked(IDC_HIDE_JUMPS, ws->isPrntHideJumps());
        setChecked(IDC_HIDE_CROSSHAIRS, ws->isHideCrosshairs());
        setChecked(IDC_EXTEND_CROSSHAIRS, ws->isExtendCrosshairs());
        setChecked(IDC_PRINT_3D, ws->isPrint3D());
        setChecked(IDC_PRINT_IMAGES, ws->isPrintImages());
        setChecked(IDC_PRINT_GHOST, ws->isPrintSequenceGhost());
        const int size = ws->getPrintGhostSize();
        // Sizes are stored as 0 small, 1 medium and 2 large. An unexpected value, such as 5,
        // selects small, so one button is set in any case.
        setChecked(size == 1 ? IDC_GHOST_MEDIUM : size == 2 ? IDC_GHOST_LARGE : IDC_GHOST_SMALL, 1);
    }
    // Boxes start out enabled, so only the disabling cases need handling here. These tests read
    // the boxes and must come after the profile has been loaded into them.
    if (isChecked(IDC_PRINT_3D)) enableItem(IDC_HIDE_JUMPS, false);
    if (isChecked(IDC_HIDE_CROSSHAIRS)) enableItem(IDC_EXTEND_CROSSHAIRS, false);
    updateGhostControls();
    return TRUE;
}

void CPrintImagesSetPage::OnOK() {
    if (PProfileWorkstationContext* ws = workstationContext) {
        ws->setSimplify(isChecked(IDC_SIMPLIFY));
        ws->setPrntHoop(isChecked(IDC_PRINT_HOOP));
        ws->setPrntHideJumps(isChecked(IDC_HIDE_JUMPS));
        ws->setHideCrosshairs(isChecked(IDC_HIDE_CROSSHAIRS));
        ws->setExtendCrosshairs(isChecked(IDC_EXTEND_CROSSHAIRS));
        ws->setPrint3D(isChecked(IDC_PRINT_3D));
        ws->setPrintImages(isChecked(IDC_PRINT_IMAGES));
        ws->setPrintSequenceGhost(isChecked(IDC_PRINT_GHOST));
        // The reverse of the mapping in OnInitDialog; large is what remains when neither small nor
        // medium is set.
        ws->setPrintGhostSize(isChecked(IDC_GHOST_SMALL) ? 0 : isChecked(IDC_GHOST_MEDIUM) ? 1 : 2);
    }
    CPropertyPage::OnOK();
}

// Hiding jumps can be chosen only while 3D printing is off.
void CPrintImagesSetPage::OnPrint3D() { enableItem(IDC_HIDE_JUMPS, !isChecked(IDC_PRINT_3D)); }

void CPrintImagesSetPage::OnHideCrosshairs() { enableItem(IDC_EXTEND_CROSSHAIRS, !isChecked(IDC_HIDE_CROSSHAIRS)); }

// Serves two boxes, since the ghost sizes depend on both: simplifying rules out the ghost, and
// without the ghost its size has no use.
void CPrintImagesSetPage::updateGhostControls() {
    const bool simplified = isChecked(IDC_SIMPLIFY);
    enableItem(IDC_PRINT_GHOST, !simplified);
    // Simplifying is tested as well as the ghost box, because that box can stay ticked while
    // disabled. With both ticked the sizes are disabled; clearing the simplify box brings them
    // back.
    const bool sizes = !simplified && isChecked(IDC_PRINT_GHOST);
    for (int id : {IDC_GHOST_GROUP, IDC_GHOST_SMALL, IDC_GHOST_MEDIUM, IDC_GHOST_LARGE}) enableItem(id, sizes);
}
