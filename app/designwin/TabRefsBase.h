// The controls of the tablet's "Reference Points" dialog: the template and an
// object for every control the dialog reads or writes, except the preview
// box and "Ok", which the dialog itself attaches.
#pragma once
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"

class TabRefsBase : public PDialog {
public:
    enum : int {
        kPreview = 4000,
        kTabletSize = 4001,
        kArtworkSize = 4002,
        kByHeight = 4003,
        kByWidth = 4004,
        kByFactor = 4005,
        kHeight = 4006,
        kWidth = 4007,
        kFactor = 4008,
        kSizeGroup = 4009,
        kOk = IDOK,
        kDisable = IDCANCEL,
    };

    explicit TabRefsBase(PWindowObject* parent);
    // The control objects belong to the dialog's window, which frees them.
    ~TabRefsBase() override;
    const char* getClassName() const override { return "TabRefs"; }
    int setupWindow() override;

protected:
    PStatic* tabletSize_ = nullptr;
    PStatic* artworkSize_ = nullptr;
    PRadioButton* byHeight_ = nullptr;
    PRadioButton* byWidth_ = nullptr;
    PRadioButton* byFactor_ = nullptr;
    PEdit* height_ = nullptr;
    PEdit* width_ = nullptr;
    PComboBox* factor_ = nullptr;
    PGroupBox* sizeGroup_ = nullptr;
    PButton* disable_ = nullptr;
};
