/*
 * Edits a workstation profile's environment settings. Only the autosave value passes through a
 * member and the data exchange; the wheel mode and the switches are read from and written to the
 * controls directly. OnOK stores them all, and for some also informs the running program, through
 * optional callbacks or a repaint. Three controls each govern whether another is enabled, a rule
 * applied in OnInitDialog and again in the matching click or selection handler.
 */
#include "progsettings/CEnvSetPage.h"
#include "corrith/corrith.h"
#include "corvane/DataExchange.h"
#include "progsettings/ProgSettingsSeams.h"
#include "progsettings/UserSettingsTemplates.h"

using namespace usersettings;

IMPLEMENT_DYNCREATE(CEnvSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CEnvSetPage, CPropertyPage)
ON_CBN_SELCHANGE(IDC_MOUSE_WHEEL, OnMouseWheelChanged)
ON_BN_CLICKED(IDC_GENERATE_ICONS, OnGenerateIcons)
ON_BN_CLICKED(IDC_ANGLE_LINES_SELECT, OnAngleLinesSelect)
END_MESSAGE_MAP()

namespace {
// The wheel's modes by index: none, scroll up and down, scroll left and
// right, zoom.
constexpr int kWheelTexts[] = {66, 2814, 2815, 2813};
// These are positions in kWheelTexts. The combo's row number is stored as the mode itself, so
// reordering the texts would change the meaning of saved profiles.
constexpr int kWheelZoom = 3, kWheelScrollUpDown = 1;
constexpr int kMaxAutosave = 60;
}  // namespace

CEnvSetPage::CEnvSetPage() : UserSettingsPage(kEnvironmentPage) {}

CEnvSetPage::CEnvSetPage(PProfileWorkstationContext* workstation)
    : UserSettingsPage(kEnvironmentPage), workstationContext(workstation) {}

void CEnvSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_VERTEX_SELECT, vertexSelectCheck);
    DDX_Control(dx, IDC_LAUNCH_TODAY, launchTodayCheck);
    DDX_Control(dx, IDC_SAVE_ICONS, saveIconsCheck);
    DDX_Control(dx, IDC_GENERATE_ICONS, generateIconsCheck);
    DDX_Control(dx, IDC_AUTO_HANDLES, autoHandlesCheck);
    DDX_Control(dx, IDC_AUTO_RESET_STYLES, autoResetCheck);
    DDX_Control(dx, IDC_MANUAL_STARTSTOP, manualStartStopCheck);
    DDX_Control(dx, IDC_WEBLINK_NOTICE, webLinkCheck);
    DDX_Control(dx, IDC_AUTOPAN, autoPanCheck);
    DDX_Control(dx, IDC_AUTOFIX_BOWTIE, bowTieCheck);
    DDX_Control(dx, IDC_SWAP_ZOOM, swapZoomCheck);
    DDX_Control(dx, IDC_ANGLE_LINES_SELECT, angleLinesSelectCheck);
    DDX_Control(dx, IDC_RIGHT_CLICK, rightClickCheck);
    DDX_Control(dx, IDC_ANGLE_LINE_OUTLINE, angleLineOutlineCheck);
    DDX_Control(dx, IDC_MOUSE_WHEEL, mouseWheelCombo);
    ::DDX_Text(dx, IDC_AUTOSAVE, autosave, 0, IDC_AUTOSAVE_LABEL);
    ::DDV_MinMaxInt(dx, IDC_AUTOSAVE, 0, 0, kMaxAutosave, IDC_AUTOSAVE_LABEL);
}

BOOL CEnvSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    PProfileWorkstationContext* ws = workstationContext;
    if (ws) {
        for (int id : kWheelTexts) mouseWheelCombo.AddString(text(id));
        int mode = ws->getMouseWheelMode();
        // A stored mode outside 0 to 3 falls back to scrolling up and down: 7 selects row 1, while
        // 3 is kept and also enables the swap-zoom box.
        if (mode < 0 || mode > kWheelZoom) mode = kWheelScrollUpDown;
        mouseWheelCombo.SetCurSel(mode);
        setChecked(IDC_SWAP_ZOOM, ws->isSwapZoom());
        enableItem(IDC_SWAP_ZOOM, mode == kWheelZoom);
    }
    hideItem(IDC_LAUNCH_TODAY);
    // Hiding a control does not disable it, so both are done. OnOK does not store this box.
    enableItem(IDC_LAUNCH_TODAY, false);
    if (ws) {
        autosave = ws->getAutosave();
        setChecked(IDC_AUTOFIX_BOWTIE, ws->isAutoFixBowTie());
        setChecked(IDC_AUTOPAN, ws->isAutoPan());
        setChecked(IDC_WEBLINK_NOTICE, ws->isShowWebLinkNotice());
        setChecked(IDC_MANUAL_STARTSTOP, ws->getSetStartStopPunchTool());
        setChecked(IDC_AUTO_RESET_STYLES, ws->isAutoResetStyles());
        setChecked(IDC_AUTO_HANDLES, ws->isAutoHideHandles());
        setChecked(IDC_GENERATE_ICONS, ws->isGenerateIcons());
        setChecked(IDC_SAVE_ICONS, ws->isCacheIcons());
        setChecked(IDC_VERTEX_SELECT, ws->isUseAlternateVertexSelect());
        // This box and the right-click box show the opposite of the stored value: a stored 0
        // appears ticked. OnOK inverts them again, so both places must change together.
        setChecked(IDC_ANGLE_LINES_SELECT, !ws->isUseAlternateAngleLinesTool());
        setChecked(IDC_RIGHT_CLICK, !ws->isRightClickCurvePoint());
        setChecked(IDC_ANGLE_LINE_OUTLINE, ws->isAdvancedAngleLinesBehaviour());
    }
    // Both dependent boxes take their state from check boxes filled above, so these lines must
    // stay below that block.
    enableItem(IDC_ANGLE_LINE_OUTLINE, !isChecked(IDC_ANGLE_LINES_SELECT));
    if (!isChecked(IDC_GENERATE_ICONS)) enableItem(IDC_SAVE_ICONS, false);
    // Puts the loaded autosave value into its field, since the exchange in the base OnInitDialog
    // ran before it was read.
    UpdateData(FALSE);
    return TRUE;
}

void CEnvSetPage::OnOK() {
    if (PProfileWorkstationContext* ws = workstationContext) {
        ws->setAutosave(autosave);
        // GetCurSel gives -1 when no row is selected; the range check in OnInitDialog turns such a
        // value into mode 1.
        ws->setMouseWheelMode(mouseWheelCombo.GetCurSel());
        ws->setSwapZoom(isChecked(IDC_SWAP_ZOOM));
        // The old value is read before the setter runs, so the callback is called only for a real
        // change, and only if one is installed.
        const int oldStartStop = ws->getSetStartStopPunchTool();
        const int startStop = isChecked(IDC_MANUAL_STARTSTOP);
        ws->setSetStartStopPunchTool(startStop);
        if (startStop != oldStartStop && progSettingsSeams().setManualStartStop)
            progSettingsSeams().setManualStartStop(startStop);
        const int oldHandles = ws->isAutoHideHandles();
        const int handles = isChecked(IDC_AUTO_HANDLES);
        ws->setAutoHideHandles(handles);
        // Of the settings stored here, only this one repaints the design window, and only when it
        // has changed.
        if (handles != oldHandles) repaintActiveDesignWindow();
        // A ticked box stores 0 and a cleared one stores 1. Unlike the start/stop callback, the
        // broadcast goes out on each OK, whether or not the value changed.
        const int rightClick = isChecked(IDC_RIGHT_CLICK) ? 0 : 1;
        ws->setRightClickCurvePoint(rightClick);
        if (progSettingsSeams().broadcastRightClickMode) progSettingsSeams().broadcastRightClickMode(rightClick);
        ws->setAutoFixBowTie(isChecked(IDC_AUTOFIX_BOWTIE));
        ws->setAutoPan(isChecked(IDC_AUTOPAN));
        ws->setShowWebLinkNotice(isChecked(IDC_WEBLINK_NOTICE));
        ws->setAutoResetStyles(isChecked(IDC_AUTO_RESET_STYLES));
        ws->setGenerateIcons(isChecked(IDC_GENERATE_ICONS));
        // Stored whatever the state of the generate-icons box, which only controls whether this
        // one can be clicked.
        ws->setCacheIcons(isChecked(IDC_SAVE_ICONS));
        ws->setUseAlternateVertexSelect(isChecked(IDC_VERTEX_SELECT));
        ws->setUseAlternateAngleLinesTool(isChecked(IDC_ANGLE_LINES_SELECT) ? 0 : 1);
        ws->setAdvancedAngleLinesBehaviour(isChecked(IDC_ANGLE_LINE_OUTLINE));
    }
    CPropertyPage::OnOK();
}

// Runs for the user's own selections; SetCurSel sends no CBN_SELCHANGE, which is why OnInitDialog
// sets the enabled state itself.
void CEnvSetPage::OnMouseWheelChanged() { enableItem(IDC_SWAP_ZOOM, mouseWheelCombo.GetCurSel() == kWheelZoom); }

void CEnvSetPage::OnGenerateIcons() { enableItem(IDC_SAVE_ICONS, isChecked(IDC_GENERATE_ICONS)); }

// The outline box belongs to the alternate tool, so it is enabled while this box is clear.
void CEnvSetPage::OnAngleLinesSelect() { enableItem(IDC_ANGLE_LINE_OUTLINE, !isChecked(IDC_ANGLE_LINES_SELECT)); }
