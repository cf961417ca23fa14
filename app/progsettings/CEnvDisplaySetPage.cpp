/*
 * Shows a workstation profile's display settings and stores them on OK. The three radio groups
 * travel through integer members and the data exchange, while check boxes and colour buttons are
 * read and set directly on their controls. OnOK compares the settings that affect drawing with the
 * stored ones before overwriting them, and gathers the differences in one flag. Each override
 * check box also decides whether its colour button is enabled, at start and after a click.
 */
#include "progsettings/CEnvDisplaySetPage.h"
#include "corrith/corrith.h"
#include "progsettings/UserSettingsTemplates.h"

using namespace usersettings;

IMPLEMENT_DYNCREATE(CEnvDisplaySetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CEnvDisplaySetPage, CPropertyPage)
ON_BN_CLICKED(IDC_OVERRIDE_OUTLINE, OnOverrideOutline)
ON_BN_CLICKED(IDC_OVERRIDE_STITCH, OnOverrideStitch)
END_MESSAGE_MAP()

CEnvDisplaySetPage::CEnvDisplaySetPage() : UserSettingsPage(kEnvDisplayPage) {}

CEnvDisplaySetPage::CEnvDisplaySetPage(PProfileWorkstationContext* workstation)
    : UserSettingsPage(kEnvDisplayPage), workstationContext(workstation) {}

void CEnvDisplaySetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_OVERRIDE_STITCH, overrideStitchCheck);
    DDX_Control(dx, IDC_OVERRIDE_OUTLINE, overrideOutlineCheck);
    DDX_Control(dx, IDC_CROSSHAIRS_MOVING, crosshairsMovingCheck);
    DDX_Control(dx, IDC_DRAGGING_CONTENT, draggingCheck);
    DDX_Control(dx, IDC_SHOW_GREY, showGreyCheck);
    DDX_Control(dx, IDC_CROSSHAIR, crosshairCheck);
    DDX_Control(dx, IDC_HIDE_RIBBON, hideRibbonCheck);
    DDX_Control(dx, IDC_DRAW_RIBBON, drawRibbonCheck);
    // DDX_Radio takes the first button of a group and exchanges a zero-based index, or -1 for no
    // selection. The button order in the template must therefore match the numbers used in
    // OnInitDialog and OnOK.
    DDX_Radio(dx, IDC_BUTTON_LARGE, buttonSize);
    DDX_Radio(dx, IDC_POINT_LARGE, pointSize);
    DDX_Radio(dx, IDC_POINT_BLACK, pointColour);
}

BOOL CEnvDisplaySetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (PProfileWorkstationContext* ws = workstationContext) {
        // If the object is null or none of its tests holds, the index stays -1: no button is
        // marked, and OnOK leaves the stored size alone.
        if (PProfileButtonSize* size = ws->getButtonSize()) {
            if (size->isLarge())
                buttonSize = 0;
            else if (size->isSmall())
                buttonSize = 1;
        }
        if (PStitchPointSize* points = ws->getStitchPointSize()) {
            if (points->isLarge())
                pointSize = 0;
            else if (points->isMedium())
                pointSize = 1;
            else if (points->isSmall())
                pointSize = 2;
        }
        // Only a stored 1 selects the second button; a value such as 0 or 2 shows the first.
        pointColour = ws->isXORStcPtColour() == 1 ? 1 : 0;
        setChecked(IDC_HIDE_RIBBON, ws->isHideRibbon());
        setChecked(IDC_CROSSHAIR, ws->isShowCrosshairs());
        setChecked(IDC_SHOW_GREY, ws->isShowGrey());
        setChecked(IDC_DRAGGING_CONTENT, ws->isDraggingContent());
        setChecked(IDC_CROSSHAIRS_MOVING, ws->isDrawCrosshairsWhenMoving());
        setChecked(IDC_DRAW_RIBBON, ws->isShowDrawRibbonByDefault());
        // An MFC window object can be attached to only one window, so the buttons are subclassed
        // only while they have no handle.
        if (!outlineColourButton.m_hWnd) outlineColourButton.SubclassDlgItem(IDC_OUTLINE_COLOUR, this);
        if (!stitchColourButton.m_hWnd) stitchColourButton.SubclassDlgItem(IDC_STITCH_COLOUR, this);
        setChecked(IDC_OVERRIDE_OUTLINE, ws->isOverrideOutlineColour());
        setChecked(IDC_OVERRIDE_STITCH, ws->isOverrideStitchColour());
        // The enabled state is read back from the check boxes, so they must be set first.
        enableItem(IDC_OUTLINE_COLOUR, isChecked(IDC_OVERRIDE_OUTLINE));
        enableItem(IDC_STITCH_COLOUR, isChecked(IDC_OVERRIDE_STITCH));
        outlineColourButton.setColour(ws->getDefaultOutlineColour());
        stitchColourButton.setColour(ws->getDefaultStitchColour());
    }
    // This exchange marks the radio buttons; the one in the base OnInitDialog ran while the
    // indexes were still -1.
    UpdateData(FALSE);
    return TRUE;
}

void CEnvDisplaySetPage::OnOK() {
    if (PProfileWorkstationContext* ws = workstationContext) {
        bool redraw = false;
        PProfileButtonSize* size = ws->getButtonSize();
        // A new button size is stored without asking for a repaint.
        if (size && buttonSize == 0) size->setLarge();
        if (size && buttonSize == 1) size->setSmall();
        if (PStitchPointSize* points = ws->getStitchPointSize()) {
            if (pointSize == 0) {
                // The old size must be tested before the setter replaces it. With medium stored
                // and index 0 chosen, isLarge is false, so redraw becomes true and large is
                // stored.
                redraw = redraw || !points->isLarge();
                points->setLarge();
            } else if (pointSize == 1) {
                redraw = redraw || !points->isMedium();
                points->setMedium();
            } else if (pointSize == 2) {
                redraw = redraw || !points->isSmall();
                points->setSmall();
            }
        }
        // An index of -1 fails this test and keeps the stored value. Otherwise a switch between 0
        // and 1 in either direction asks for a repaint.
        if (pointColour == 0 || pointColour == 1) {
            const int xorColour = ws->isXORStcPtColour();
            if ((pointColour == 0 && xorColour == 1) || (pointColour == 1 && xorColour == 0)) redraw = true;
            ws->setXORStcPtColour(pointColour);
        }
        ws->setHideRibbon(isChecked(IDC_HIDE_RIBBON));
        ws->setShowCrosshairs(isChecked(IDC_CROSSHAIR));
        ws->setShowGrey(isChecked(IDC_SHOW_GREY));
        ws->setDraggingContent(isChecked(IDC_DRAGGING_CONTENT));
        ws->setDrawCrosshairsWhenMoving(isChecked(IDC_CROSSHAIRS_MOVING));
        ws->setShowDrawRibbonByDefault(isChecked(IDC_DRAW_RIBBON));
        // The new state is held in a local because it is needed three times: to compare with the
        // stored one, to store, and to decide below whether the colour is saved.
        const int overrideOutline = isChecked(IDC_OVERRIDE_OUTLINE);
        if (overrideOutline != ws->isOverrideOutlineColour()) redraw = true;
        ws->setOverrideOutlineColour(overrideOutline);
        const int overrideStitch = isChecked(IDC_OVERRIDE_STITCH);
        if (overrideStitch != ws->isOverrideStitchColour()) redraw = true;
        ws->setOverrideStitchColour(overrideStitch);
        // The colour is saved only while its override is on. If the user picks a new colour and
        // then clears the box, the profile keeps its earlier colour.
        if (overrideOutline) {
            const COLORREF colour = outlineColourButton.getColour();
            if (colour != ws->getDefaultOutlineColour()) redraw = true;
            ws->setDefaultOutlineColour(colour);
        }
        if (overrideStitch) {
            const COLORREF colour = stitchColourButton.getColour();
            if (colour != ws->getDefaultStitchColour()) redraw = true;
            ws->setDefaultStitchColour(colour);
        }
        // Comes after the setters, so the repaint finds the new settings in place.
        if (redraw) repaintActiveDesignWindow();
    }
    CPropertyPage::OnOK();
}

// Applies the same rule as OnInitDialog, so the colour button can be used only while its box is
// ticked.
void CEnvDisplaySetPage::OnOverrideOutline() { enableItem(IDC_OUTLINE_COLOUR, isChecked(IDC_OVERRIDE_OUTLINE)); }
void CEnvDisplaySetPage::OnOverrideStitch() { enableItem(IDC_STITCH_COLOUR, isChecked(IDC_OVERRIDE_STITCH)); }
