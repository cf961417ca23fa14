// "Repeat Settings": how a design window shows repeats of its design, either
// whole repeats inside an embroidery area or copies on chosen sides. The
// settings are the design's: read when the dialog opens, written back on OK
// (lengths in millimetres, shown and typed in the window's length unit) and
// the window repainted. Cancel leaves the design as it was.
#pragma once
#include "besko/PString.h"
#include "dialogs/CColourPicker.h"
#include "mfc/CControls.h"

class IDesignWin;

class RepeatSettingsDlg : public CDialog {
public:
    enum {
        IDD = 7034,
        kLeft = 1000,  // kLeft + side: the side check boxes; kLeftOffset + side: their offsets
        kLeftOffset = 1005,
        kDesignRepeats = 1014,
        kPatternRepeats = 1027,
        kDesignGroup = 1011,
        kWidthLabel = 1017,
        kWidth = 1015,
        kHeightLabel = 1018,
        kHeight = 1016,
        kGuideBox = 1019,
        kSettingsGroup = 1028,
        kOverlapLabel = 1020,
        kOverlap = 1021,
        kDirectionLabel = 1023,
        kDirection = 1024,
        kCrosshair = 1022,
        kPatternGroup = 1013,
        kRelative = 1031,
        kLeftOffsetLabel = 1032,
        kColourLabel = 1029,
        kColour = 1030,
    };
    // The window whose design is edited (not owned); the unit code of its
    // lengths: 4 inches, any other millimetres.
    RepeatSettingsDlg(IDesignWin* window, int unitsCode);

    // A length as the dialog shows it, and a typed text read back in
    // millimetres.
    static PString lengthText(double mm, int unitsCode);
    static double readLength(const PString& text, int unitsCode);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

private:
    void enableDesignGroup(bool on);
    void enablePatternGroup(bool on);
    void applyOverlapRule();
    bool checked(int id) const;
    void enable(int id, bool on);
    IDesignWin* window_;
    int units_;
    CColourPicker colour_;
};
