// The control layout of the laser control page: the laser pattern's number,
// frame speed, repeats, aspirator, split and oscillator grid, the corner
// compensation and the start and end adjustment. The grid and the font it
// draws with belong to the layout; the page puts the grid on its window.
#pragma once
#include "mfc/CGdi.h"
#include "settingslayouts/COscillatorGrid.h"
#include "stitchsettings/PSPage.h"
#include <optional>

class CWnd;
class PCheckBox;
class PComboBox;
class PEdit;
class PGroupBox;
class PRadioButton;
class PStatic;

class PSControlBase : public PSPage {
public:
    // The page of template 216; the grid and font exist, with no window.
    explicit PSControlBase(PWindowObject* parent);
    ~PSControlBase() override;
    // Makes the control objects and keeps the three spin buttons' windows
    // (none when the page's window is in error); the grid stays detached.
    int setupWindow() override;

protected:
    // The page's set-up of the grid: it takes over its place on the page,
    // draws with the page's font and is laid out. Nothing when the page's
    // window is in error, lacks the place or the grid is already attached.
    void attachOscillatorGrid();
    // The spin buttons' ranges: the pattern number from 1 to the smaller of
    // 50 and the design's number of patterns (50 without a design), the
    // frame speed 0 to 150 and the laser repeats 1 to 10.
    void limitSpinRanges(std::optional<int> designPatterns);

    PStatic* patternNumberLabel = nullptr;
    PEdit* patternNumberEdit = nullptr;
    CWnd* patternNumberSpin = nullptr;
    PRadioButton* editCurrentRadio = nullptr;
    PRadioButton* matchPatternRadio = nullptr;
    PGroupBox* frameMovementGroup = nullptr;
    PStatic* speedLabel = nullptr;
    PEdit* speedEdit = nullptr;
    CWnd* speedSpin = nullptr;
    PStatic* speedUnitLabel = nullptr;
    PStatic* speedRangeLabel = nullptr;
    PStatic* maxSpeedNote = nullptr;
    PGroupBox* laserRepeatGroup = nullptr;
    PStatic* repeatsLabel = nullptr;
    PEdit* repeatsEdit = nullptr;
    PStatic* repeatsRangeLabel = nullptr;
    CWnd* repeatsSpin = nullptr;
    PGroupBox* laserSplitGroup = nullptr;
    PRadioButton* splitOffRadio = nullptr;
    PRadioButton* splitOnRadio = nullptr;
    PGroupBox* aspiratorGroup = nullptr;
    PStatic* aspiratorLabel = nullptr;
    PComboBox* aspiratorCombo = nullptr;
    PGroupBox* oscillatorGroup = nullptr;
    COscillatorGrid oscillatorGrid;
    // Bound although the template has no such controls: they do nothing.
    PGroupBox* group5926 = nullptr;
    PStatic* static5927 = nullptr;
    PEdit* edit5928 = nullptr;
    PStatic* static5929 = nullptr;
    PGroupBox* cornerGroup = nullptr;
    PRadioButton* cornerOffRadio = nullptr;
    PRadioButton* cornerOnRadio = nullptr;
    PStatic* effectiveAngleLabel = nullptr;
    PEdit* effectiveAngleEdit = nullptr;
    PStatic* angleRangeLabel = nullptr;
    PStatic* overshootLabel = nullptr;
    PEdit* overshootEdit = nullptr;
    PStatic* lengthRangeLabel = nullptr;
    PStatic* adjustLengthLabel = nullptr;
    PEdit* adjustLengthEdit = nullptr;
    PStatic* adjustLabel = nullptr;
    PCheckBox* adjustCheck = nullptr;
    PCheckBox* adjustInclude = nullptr;
    CFont gridFont;
};
