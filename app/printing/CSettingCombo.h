// A combo box bound to one design setting: it offers the setting's choices,
// shows the value a bag holds and writes the chosen one back. A combo whose
// setting the bag lacks hides itself and its label.
#pragma once
#include "mfc/CControls.h"
#include "tamsic/tamsic.h"

class CSettingCombo : public CComboBox {
public:
    // companionId: the dialog id of the label beside the combo (-1 none).
    CSettingCombo(const PLabel* label, const PSettingChoices* choices, int companionId);

    // Shows the choices and selects the bag's value of the setting (adding
    // that text once when it is no choice): 0; E_FAIL when the list refuses
    // a text. Without such a setting in the bag: hides combo and label, 0.
    int fillFromBag(const PSetBag& bag);
    // Every setting of the bag with the label takes the selected choice: 0;
    // 0 and nothing written when the bag has none; E_FAIL without a
    // selection or for a text the setting refuses; 0x6001000C before the
    // combo was ever filled.
    int storeToBag(PSetBag& bag);

    const PListData& getSetting() const { return setting_; }
    int isAvailable() const { return available_; }

    static constexpr int kNotFilled = 0x6001000C;

private:
    void showWithCompanion(int show);

    PListData setting_;
    int available_ = 0;
    int companionId_;
};
