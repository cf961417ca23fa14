// The frame of the option popups that a settings page opens from a button:
// a modal dialog working directly on the page's working copies of a handful
// of settings. A value that differs across the selected segments (a setting
// on the page's mixed list) shows blank and stays as it is until the user
// gives it a value. On OK each setting that shows a value is written, taken
// off the mixed list and recorded in the sheet's output list, where it
// stands once per label however often OK is pressed. A read-only popup
// writes nothing. The popups validate nothing themselves: a text the setting
// refuses leaves the setting and both lists as they were.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "mfc/CControls.h"
#include "mfc/CWnd.h"

class PSetting;

// What a page hands every popup it opens: the owner window, its flags, its
// mixed list, the sheet's output list and its display units.
struct PopupPageContext {
    CWnd* parent = nullptr;
    int readOnly = 0;
    int styleMode = 0;
    PList<PSetting*>* mixed = nullptr;
    PList<PSetting*>* output = nullptr;
    int measureUnits = 1;
    int embroideryUnits = 1;
};

class CSettingPopup : public CDialog {
public:
    CSettingPopup(UINT templateId, CWnd* parent, int readOnly, int styleMode);

    // The page's list of settings without one common value (in style mode:
    // that the style leaves unset); the page's own, never freed here.
    void SetMixedList(PList<PSetting*>* mixed) { m_mixed = mixed; }
    // The sheet's list of written settings (may be null); it owns the copies.
    void SetOutputList(PList<PSetting*>* output) { m_output = output; }
    void SetUnits(int measureUnits, int embroideryUnits) {
        m_measureUnits = measureUnits;
        m_embroideryUnits = embroideryUnits;
    }

    // The page's lists and units of the context.
    void SetContext(const PopupPageContext& page) {
        SetMixedList(page.mixed);
        SetOutputList(page.output);
        SetUnits(page.measureUnits, page.embroideryUnits);
    }

protected:
    // OK in a read-only popup: it closes (IDCANCEL) having written nothing.
    // Answers whether it did.
    bool closedReadOnly();

    // How an edit's text goes back into its setting.
    enum class Write { Plain, InUnits };

    bool isMixed(const PSetting* setting) const;
    // The setting's value as the page's units show it.
    PString shownText(const PSetting& setting) const;

    // Fillers of OnInitDialog. An absent setting disables its control, or
    // leaves it enabled in style mode where keepInStyleMode says so.
    void InitSettingEdit(PSetting* setting, CEdit& edit, bool keepInStyleMode);
    void InitSettingCombo(PSetting* setting, CComboBox& combo, bool keepInStyleMode);
    // A yes/no setting (choice 1 yes) shown by a value box and an apply box
    // that says whether the value is to be written. initialState -1 shows
    // the setting's value, 0 a clear box, anything else a ticked one.
    // leaveAbsentInStyleMode keeps both boxes of an absent setting as they
    // are in style mode.
    void InitSettingCheckPair(PSetting* setting, CButton& value, CButton& apply, int initialState,
                              bool leaveAbsentInStyleMode = false);
    // As InitSettingEdit with a preset shown in place of the value (-1:
    // none); the shown text is kept as the edit's last text first, so that
    // filling the dialog never counts as a change.
    void InitPresetEdit(PSetting* setting, CEdit& edit, int preset, PString& lastText);
    void InitPresetCombo(PSetting* setting, CComboBox& combo, int preset);
    // A click on an apply box: its value box follows it.
    static void OnApplyClicked(CButton& value, CButton& apply);

    // The OK rules, each a no-op for an absent setting.
    void EditRule(PSetting* setting, CEdit& edit, Write how);
    void ComboRule(PSetting* setting, CComboBox& combo);
    void CheckPairRule(PSetting* setting, CButton& value, CButton& apply);
    // A setting just written: off the mixed list, into the output list in
    // place of an earlier entry of its label.
    void recordWritten(PSetting* setting);

    static PString textOf(const CWnd& control);
    static void enable(CWnd& control, bool on) { control.EnableWindow(on ? TRUE : FALSE); }
    static void show(CWnd& control, bool on) { control.ShowWindow(on ? SW_SHOW : SW_HIDE); }

    int m_readOnly;
    int m_styleMode;
    PList<PSetting*>* m_mixed = nullptr;
    PList<PSetting*>* m_output = nullptr;
    int m_measureUnits = 1;
    int m_embroideryUnits = 1;
};

// Adds the popups' dialog templates to the program's resources (once; a
// test reset forgets them). Scripts name a popup by its number: "#139".
void addPopupTemplates();
