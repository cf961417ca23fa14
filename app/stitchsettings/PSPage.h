// The base of every page of the stitch settings sheet. The sheet hands each
// page one list holding a setting per label and per selected segment; the
// page copies the labels it shows, tells whether their values agree over the
// segments (uniform), differ (mixed) or are shown as a sum, joins each copy
// to its control, turns the user's input back into the copies (refusing
// invalid text) and, on OK, puts a copy of every setting whose control shows
// a definite value into the sheet's output list, so that an untouched mixed
// control leaves every segment's own value alone. In style mode the sheet
// edits a style: each control gets an include box saying whether the style
// holds the setting.
#pragma once
#include "kestrow/PPropertySheet.h"
#include "stitchsettings/SettingControlMap.h"
#include "tamsic/tamsic.h"
#include <map>
#include <memory>
#include <unordered_map>

class PControl;
class PComboBox;
class PImgComboBox;
class PCheckBox;
class PRadioButton;
class PSequinShapeCombo;
class PFontCombo;
class PCustomConnectionEndCombo;

// One slider joined to an edit: slider positions map linearly onto values.
struct SliderRange {
    PControl* edit = nullptr;
    int minPos = 0;
    int maxPos = 0;
    double minValue = 0;
    double maxValue = 0;
};

// While one lives, pages bind from its list through an index of the list's
// settings by label, made in one pass: a sheet's list holds a setting per
// label and per selected segment, and every page looks up each of its labels,
// which would otherwise walk the whole list each time. The list must not
// change while it lives.
class SettingsByLabel {
public:
    explicit SettingsByLabel(const PList<PSetting*>& list);
    ~SettingsByLabel();
    SettingsByLabel(const SettingsByLabel&) = delete;
    SettingsByLabel& operator=(const SettingsByLabel&) = delete;
    // The list's settings with the label, in list order; null when no living
    // index is of that list.
    static const PList<PSetting*>* find(const PList<PSetting*>& list, const PLabel& label);

private:
    const PList<PSetting*>* list_;
    std::unordered_map<int, PList<PSetting*>> byLabel_;
    PList<PSetting*> none_;
    SettingsByLabel* outer_;
};

class PSPage : public PPropertySheet {
public:
    // A page of the template, with the sheet dialog as parent.
    PSPage(PWindowObject* parent, const PString& templateName);
    // Frees the copies; in a style sheet, a page never opened first hands the
    // style's values of its settings to the output list.
    ~PSPage() override;
    const char* getClassName() const override { return "PSPage"; }

    // Set-up by the sheet before bindSettings: the output list and the style
    // list (neither owned), the style-mode and read-only flags. Answers 0.
    int setSheetContext(PList<PSetting*>* changed, const PList<PSetting*>* style, int styleModeFlag, int readOnlyFlag);
    void setMasterDensity(double density) { masterDensity_ = density; }
    // Whether the page lets itself be closed; a page that must outlive the
    // sheet's run clears it, and the sheet sets it when it closes the page.
    int canClose() override { return closeAllowed_; }
    void setCloseAllowed(int allowed) { closeAllowed_ = allowed ? 1 : 0; }
    double getMasterDensity() const { return masterDensity_; }

    // Copies the page's labels out of the list: 0 when the page shows at
    // least one of them, 1 when it shows none (the page is then dropped).
    virtual int bindSettings(const PList<PSetting*>& list) = 0;
    // Brings the values of another list (a pasted format, a hot style) into
    // the shown page's copies and controls.
    virtual void loadSettings(const PList<PSetting*>& list) { (void)list; }
    // For a page never shown: every copy of a label the list holds takes the
    // list's value and a copy goes to the output list in place of the page's
    // earlier one; another page's entry of the label is left to stand.
    void applySettings(PList<PSetting*> list);

    // OK (direction 1): a copy of every setting whose control shows a definite
    // value goes to the output list.
    void transfer(int direction) override;
    // A slider moved: its edit shows the value and the text check stores it.
    void transferSliders(HWND slider) override;
    // Button clicks, combo selections and the text check when an edit or
    // combo box loses the focus.
    int processNotificationEvent(PEvent& e) override;

    // Radio groups in dialog order from their first control (the one with
    // WS_GROUP): the checked button's index among the group's radio buttons,
    // or -1.
    virtual int getRadioGroupChoice(PControl* leader);
    // Checks the button at the index: the index, or -1 when the group is shorter.
    virtual int setRadioGroupChoice(PControl* leader, int index);
    // 1 with the group's first control and the radio buttons before control
    // in the group; 0 when the walk finds no group start.
    virtual int findRadioGroupLeader(PControl* control, int& count, PControl*& leader);
    void clearRadioGroup(PControl* leader);

    int isReadOnly() const { return readOnly_ && !styleMode_ ? 1 : 0; }
    int isStyleMode() const { return styleMode_; }
    int isImageComboId(int id) const { return imageComboIds_.contains(id) ? 1 : 0; }
    int isRadioButton(PControl* control) const;
    DWORD getControlStyle(PControl* control) const;
    // Enables the control when the check box is checked; nothing when either is null.
    void enableByCheckBox(PControl* control, PCheckBox* checkBox);
    // Joins a slider of the page to an edit showing values valueMin..valueMax
    // (positions 0..1000, or 0..|ticks| for negative ticks).
    void attachSlider(int sliderId, PControl* edit, double valueMin, double valueMax, int ticks);

    // Helpers on the settings of one label.
    static int isSummable(const PList<PSetting*>& list);
    static PSetting* sumSettings(const PList<PSetting*>& list);  // the caller owns it
    static PString sumSettingsText(const PList<PSetting*>& list);
    // Whether segments' values of one label show as mixed; a sum they show
    // instead is kept for the page to show.
    bool shownAsMixed(const PList<PSetting*>& given);
    static int settingsDiffer(const PList<PSetting*>& list);

    const SettingControlMap& getControlMap() const { return map_; }
    // Whether the copy is still shown empty for differing values.
    int isMixed(const PSetting* setting) const { return mixed_.contains(const_cast<PSetting*>(setting)) ? 1 : 0; }

protected:
    // Binds one label: out receives the page's copy (untouched when absent).
    void bindSetting(const PList<PSetting*>& list, PSetting*& out, const PLabel* label);

    void bindEdit(PSetting* setting, PControl* control, PControl* caption);
    void bindListCombo(PSetting* setting, PComboBox* combo, PControl* caption);
    void bindListComboDirect(PSetting* setting, PComboBox* combo, PControl* caption);
    void bindImageCombo(PSetting* setting, PImgComboBox* combo, PControl* caption);
    void bindThreadCombo(PSetting* setting, PImgComboBox* combo, PControl* caption);
    // The setting's fonts: embroidery fonts the font table knows with their
    // kind and picture, every other one as a TrueType font; then only those
    // sharing a bit with the filter are listed.
    void bindFontCombo(PSetting* setting, PFontCombo* combo, PControl* caption, int filter);
    void bindSequinShapeCombo(PSetting* setting, PSequinShapeCombo* combo, PControl* caption, int filter);
    void bindSequinPatternCombo(PSetting* setting, PComboBox* combo, PControl* caption, int singleRow);
    void bindConnectionEndCombo(PSetting* setting, PCustomConnectionEndCombo* combo, PControl* caption, int filter);
    void bindCheckBox(PSetting* setting, PCheckBox* checkBox, PCheckBox* includeBox, PControl* caption);
    void bindRadioGroup(PSetting* setting, const PList<PRadioButton*>& buttons);

    // A unit argument of 10 takes the sheet's current unit.
    void showSettingText(PControl* control, PSetting* setting, int densityUnits = 10, int measureUnits = 10,
                         int embroideryUnits = 10);
    void showComboChoice(PComboBox* combo, PSetting* setting);
    void showCheckState(PCheckBox* checkBox, PCheckBox* includeBox, PSetting* setting);
    void showRadioChoice(const PList<PRadioButton*>& buttons, PSetting* setting);

    void loadEditText(const PList<PSetting*>& list, PSetting* setting, const PLabel* label);
    void loadControlText(const PList<PSetting*>& list, PSetting* setting, const PLabel* label);
    void loadComboChoice(const PList<PSetting*>& list, PSetting* setting, const PLabel* label);
    void loadCheckBox(const PList<PSetting*>& list, PSetting* setting, const PLabel* label);
    void loadRadioGroup(const PList<PSetting*>& list, PSetting* setting, const PLabel* label);

    PList<PSetting*>* getChangedSettings() const { return changed_; }
    PList<PSetting*>& getMixedSettings() { return mixed_; }

private:
    struct Units {
        int density, measure, embroidery, absolute;
    };
    Units unitsFor(int densityUnits, int measureUnits, int embroideryUnits) const;
    // The value as text in the units (a combo box selects it when listed).
    void showTextInUnits(PControl* control, const PSetting& value, const Units& u);
    // Shows the setting's value again in its control by the control's kind:
    // a check state, a checked radio button, a chosen picture or text in units.
    void showValue(PControl* control, PSetting* setting);
    // The binders' shared steps: false (controls hidden) without a setting.
    bool beginBind(PSetting* setting, PControl* control, std::initializer_list<PControl*> hideAll);
    void endBind(std::initializer_list<PControl*> controls);
    void fillChoices(PComboBox* combo, PSetting* setting, int singleRowPatterns);
    int takeMixed(PSetting* setting);
    // The sum shown for the setting's label over several segments; null once
    // a value of the user's or of a loaded list stands for them all.
    PSetting* summedOf(const PSetting* setting) const;
    void dropSum(const PSetting* setting);
    // The entry of the value's label this page put in the output list; null
    // when it put none.
    PSetting* ownEntryOf(const PSetting& value) const;
    // A copy of the value into the output list in place of the page's own
    // entry of the label; nothing while another page's entry of it is there.
    void putInOutput(const PSetting& value);
    int textCheck(PControl* control, int code);
    int onButtonClicked(PControl* control);
    int onRadioClicked(PControl* control);
    int onComboSelChange(PControl* control);
    // The dialog items of the radio group that starts at the leader.
    std::vector<HWND> groupOf(PControl* leader) const;

    SettingControlMap map_;
    PList<int> imageComboIds_;
    int styleMode_ = 0;
    int readOnly_ = 0;
    const PList<PSetting*>* style_ = nullptr;
    PList<PSetting*> mixed_;  // points into pageSettings_
    PSetBag summed_;
    PList<PSetting*>* changed_ = nullptr;
    PList<PSetting*> written_;  // entries of changed_ this page put there for a page never shown
    PSetBag pageSettings_;
    std::unique_ptr<std::map<int, SliderRange>> sliders_;
    double masterDensity_ = 0;
    int closeAllowed_ = 1;
};
