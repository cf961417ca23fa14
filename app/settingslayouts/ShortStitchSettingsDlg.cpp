/*
 * The frame opens with one of two child views showing, chosen from the caller's style index and
 * the "Show standard settings" switch, and the switch changes views later. run() has to hand over
 * settings, lists and units before DoModal(), because initialization reads them while creating
 * both views. OK goes to the shown view, which writes its own fields and reports back through
 * OnChildClosed(). Only there are the switch's setting and the caller's style index written, so a
 * cancelled dialog leaves both untouched.
 */
#include "settingslayouts/ShortStitchSettingsDlg.h"
#include "mfc/CDataExchange.h"
#include "tamsic/tamsic.h"
#include "win32/controls.h"

namespace {
// Index 3 opens the standard view, and 5 does so only if the switch's setting is 1. Every other
// index, including -1 for differing segments, opens the other view.
constexpr int kFrameStandardStyle = 3, kFrameCustomStyle = 5;
// The frame's template size, and its size in each view (dialog units).
constexpr double kTemplateWidth = 256, kTemplateHeight = 331;
constexpr int kStandardSize[2] = {173, 188}, kOtherSize[2] = {256, 341};
// Where the apply box of "Show standard settings" stands in each view.
constexpr int kStandardApplyX = 108, kOtherApplyX = 144;
// In a style the value box stands beside its apply box.
constexpr int kStyleValueOffset = 20;
}  // namespace

// Only the user's clicks arrive here. SetCheck() sends no BN_CLICKED, so setting the box during
// initialization does not switch views.
BEGIN_MESSAGE_MAP(ShortStitchSettingsDlg, CSettingPopup)
ON_BN_CLICKED(1042, OnUseStandardClicked)
ON_BN_CLICKED(1044, OnApplyUseStandardClicked)
END_MESSAGE_MAP()

ShortStitchSettingsDlg::ShortStitchSettingsDlg(int* style, CWnd* parent, int readOnly, int styleMode)
    : CSettingPopup(IDD, parent, readOnly, styleMode),
      m_style(style),
      m_standard(this, style ? *style : -1, readOnly, styleMode),
      m_other(this, style ? *style : -1, readOnly, styleMode) {}

void ShortStitchSettingsDlg::setOtherStylesSettings(const ShortStitchOtherStylesDlg::Offsets& percent) {
    m_other.SetPercentOffsets(percent);
}

void ShortStitchSettingsDlg::setOtherStylesAltSettings(const ShortStitchOtherStylesDlg::Offsets& absolute) {
    m_other.SetAbsoluteOffsets(absolute);
}

// Both views get the same minSpacing object. This does no harm on OK because the frame passes OK
// to the shown view alone, so one edit field writes it.
void ShortStitchSettingsDlg::setStyleSettings(PSetting* minSpacing, PSetting* maxOffsets, PSetting* random,
                                              PSetting* valueType, PSetting* targetSpacing, PSetting* minStcLength,
                                              PSetting* parallelThreshold, PSetting* useStandard) {
    m_useStandard = useStandard;
    m_standard.SetSettings(minSpacing, targetSpacing, minStcLength, parallelThreshold);
    m_other.SetSettings(minSpacing, maxOffsets, random, valueType);
}

// The frame needs the list as well as its children, since it checks its own switch setting with
// isMixed().
void ShortStitchSettingsDlg::setSettingList(PList<PSetting*>* mixed) {
    SetMixedList(mixed);
    m_standard.SetMixedList(mixed);
    m_other.SetMixedList(mixed);
}

void ShortStitchSettingsDlg::setChangedList(PList<PSetting*>* output) {
    SetOutputList(output);
    m_standard.SetOutputList(output);
    m_other.SetOutputList(output);
}

void ShortStitchSettingsDlg::setUnits(int measureUnits, int embroideryUnits) {
    SetUnits(measureUnits, embroideryUnits);
    m_standard.SetUnits(measureUnits, embroideryUnits);
    m_other.SetUnits(measureUnits, embroideryUnits);
}

INT_PTR ShortStitchSettingsDlg::run(const PopupPageContext& page, int* style, const Settings& s) {
    ShortStitchSettingsDlg dlg(style, page.parent, page.readOnly, page.styleMode);
    dlg.setOtherStylesSettings(s.percent);
    dlg.setOtherStylesAltSettings(s.absolute);
    dlg.setStyleSettings(s.minSpacing, s.maxOffsets, s.random, s.valueType, s.targetSpacing, s.minStcLength,
                         s.parallelThreshold, s.useStandard);
    dlg.setSettingList(page.mixed);
    dlg.setChangedList(page.output);
    dlg.setUnits(page.measureUnits, page.embroideryUnits);
    return dlg.DoModal();
}

void ShortStitchSettingsDlg::DoDataExchange(CDataExchange* dx) {
    CSettingPopup::DoDataExchange(dx);
    DDX_Control(dx, 1043, m_useStandardLabel);
    DDX_Control(dx, 1042, m_useStandardValue);
    DDX_Control(dx, 1044, m_useStandardApply);
}

// The children must be created before layOut(), which shows one and hides the other. A null style
// pointer counts as -1 and so opens the other view.
BOOL ShortStitchSettingsDlg::OnInitDialog() {
    CSettingPopup::OnInitDialog();
    m_standard.Create(ShortStitchStyleCDlg::IDD, this);
    m_other.Create(ShortStitchOtherStylesDlg::IDD, this);
    const int style = m_style ? *m_style : -1;
    const bool standard = style == kFrameStandardStyle ||
                          (style == kFrameCustomStyle && m_useStandard && m_useStandard->getSelectedInd() == 1);
    // The scale is measured while the window still has its template size; after layOut() resizes
    // it the ratio would be wrong. A window 512 pixels wide gives 512 / 256 = 2, which makes the
    // standard view 173 * 2 = 346 pixels wide.
    RECT r{};
    GetWindowRect(&r);
    m_scaleX = (r.right - r.left) / kTemplateWidth;
    m_scaleY = (r.bottom - r.top) / kTemplateHeight;
    if (!standard) m_useStandardValue.SetCheck(BST_UNCHECKED);
    layOut(standard);
    InitSettingCheckPair(m_useStandard, m_useStandardValue, m_useStandardApply, standard ? 1 : 0);
    // In a style too the switch shows the view it opened with (the standard
    // style shows the standard settings whatever the setting says).
    if (m_styleMode && m_useStandard && !isMixed(m_useStandard))
        m_useStandardValue.SetCheck(standard ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// Can be called repeatedly without the controls drifting: the apply box goes to a fixed x for the
// view, and the label moves by the same distance as the apply box, which is 0 when the view has
// not changed.
void ShortStitchSettingsDlg::layOut(bool standard) {
    m_standardShown = standard;
    m_standard.ShowWindow(standard ? SW_SHOW : SW_HIDE);
    m_other.ShowWindow(standard ? SW_HIDE : SW_SHOW);
    const int* size = standard ? kStandardSize : kOtherSize;
    SetWindowPos(nullptr, 0, 0, static_cast<int>(size[0] * m_scaleX), static_cast<int>(size[1] * m_scaleY),
                 SWP_NOMOVE | SWP_NOZORDER);
    // MoveWindow() takes client coordinates of the frame, while GetWindowRect() answers in screen
    // coordinates.
    auto placeOf = [this](CWnd& control) {
        RECT r{};
        control.GetWindowRect(&r);
        ScreenToClient(&r);
        return r;
    };
    // Read before the box is moved, because the label's shift below is computed from this old left
    // edge.
    const RECT apply = placeOf(m_useStandardApply);
    const int applyX = static_cast<int>((standard ? kStandardApplyX : kOtherApplyX) * m_scaleX);
    m_useStandardApply.MoveWindow(applyX, apply.top, apply.right - apply.left, apply.bottom - apply.top);
    const RECT value = placeOf(m_useStandardValue);
    // Outside a style the value box lands exactly on the apply box's position. It takes apply.top
    // too, so the two stay on one line.
    m_useStandardValue.MoveWindow(applyX + (m_styleMode ? kStyleValueOffset : 0), apply.top, value.right - value.left,
                                  value.bottom - value.top);
    const RECT label = placeOf(m_useStandardLabel);
    m_useStandardLabel.MoveWindow(label.left + applyX - apply.left, label.top, label.right - label.left,
                                  label.bottom - label.top);
}

// Each view keeps its own style index, so switching there and back loses nothing. Opened with
// style 1, ticking the switch gives the standard view 5, and unticking it returns to the other
// view, which still holds 1. Opened with 3, unticking gives the other view 5, while the standard
// view keeps 3. A disabled value box counts as unticked.
void ShortStitchSettingsDlg::ShowChosenView() {
    if (m_useStandardValue.IsWindowEnabled() && m_useStandardValue.GetCheck() == BST_CHECKED) {
        layOut(true);
        if (m_standard.GetStyle() != kFrameStandardStyle) m_standard.SetStyle(kFrameCustomStyle);
    } else {
        layOut(false);
        if (m_other.GetStyle() == kFrameStandardStyle) m_other.SetStyle(kFrameCustomStyle);
    }
    Invalidate();
}

void ShortStitchSettingsDlg::OnUseStandardClicked() { ShowChosenView(); }

// The view is chosen after OnApplyClicked() because ShowChosenView() depends on whether the value
// box is enabled.
void ShortStitchSettingsDlg::OnApplyUseStandardClicked() {
    OnApplyClicked(m_useStandardValue, m_useStandardApply);
    ShowChosenView();
}

// Does not end the dialog itself; the child's OnOK() calls OnChildClosed(), which does.
void ShortStitchSettingsDlg::OnOK() {
    if (m_standardShown)
        m_standard.OnOK();
    else
        m_other.OnOK();
}

// Called by the shown child once it has written its fields, or with IDCANCEL to drop everything.
void ShortStitchSettingsDlg::OnChildClosed(int code) {
    if (code != IDOK) {
        EndDialog(IDCANCEL);
        return;
    }
    if (m_useStandardValue.IsWindowEnabled()) {
        const bool standard = m_useStandardValue.GetCheck() == BST_CHECKED;
        const int style = standard ? m_standard.GetStyle() : m_other.GetStyle();
        if (m_style) *m_style = style;
        // The switch's value is stored only for the custom style, where it decides which view
        // opens next time. For the other indices the style alone decides that, yet the setting is
        // still recorded as written.
        if (m_useStandard) {
            if (style == kFrameCustomStyle) m_useStandard->setSelectedInd(standard ? 1 : 0);
            recordWritten(m_useStandard);
        }
    } else if (m_style) {
        *m_style = m_other.GetStyle();
    }
    EndDialog(IDOK);
}
