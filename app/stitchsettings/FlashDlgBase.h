// The layout of the style dialog (template "FLASHDLG"): the name box, the
// description, the hot-key field, the summary's place and the buttons, each
// bound to a control object when the dialog is set up.
#pragma once
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"
#include "kestrow/PHotKeyControl.h"

class FlashDlgBase : public PDialog {
public:
    // Control ids of the template.
    enum : int {
        kNameLabel = 4000,
        kNameBox = 4001,
        kDescription = 4002,
        kDescriptionGroup = 4003,
        kHotKeyLabel = 4004,
        kHotKeyField = 4005,
        kSummaryPlace = 4006,
        kAddToStyle = 4007,
        kSummaryGroup = 4008,
        kDone = 1,
        kSave = 4009,
        kDelete = 4010,
        kClear = 4011,
        kCopyToClipboard = 4012
    };

    FlashDlgBase(PWindowObject* parent, PAppInterface* app);
    // Forgets the controls (they go with the dialog's window object).
    ~FlashDlgBase() override;
    // Binds the controls, unless the dialog could not be made.
    int setupWindow() override;
    const char* getClassName() const override { return "FlashDlgBase"; }

protected:
    PStatic* nameLabel = nullptr;
    PComboBox* nameBox = nullptr;
    PEdit* description = nullptr;
    PStatic* hotKeyLabel = nullptr;
    PHotKey* hotKeyField = nullptr;
    PStatic* summaryPlace = nullptr;
    PButton* addToStyleButton = nullptr;
    PButton* copyButton = nullptr;
    PButton* doneButton = nullptr;
    PButton* saveButton = nullptr;
    PButton* deleteButton = nullptr;
    PButton* clearButton = nullptr;
};
