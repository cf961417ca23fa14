/*
 * Builds the page of template 216 and offers two further steps that setupWindow doesn't perform
 * itself. setupWindow binds the ordinary controls and looks up the three spin buttons by window
 * handle. attachOscillatorGrid then ties the grid to its window on the page and gives it a font,
 * and limitSpinRanges sets what the spin buttons may reach. Both depend on the page's window or
 * the spin pointers, so they have an effect only after setupWindow has succeeded.
 */
#include "settingslayouts/PSControlBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "mfc/CWnd.h"
#include "settingslayouts/LayoutTemplates.h"
#include "win32/controls.h"
#include <algorithm>

namespace {
// Shared by the constructor and setupWindow, so the page and its controls come from the same
// template.
constexpr int kTemplate = 216;
}  // namespace

PSControlBase::PSControlBase(PWindowObject* parent) : PSPage(parent, layoutTemplateName(kTemplate)) {}

PSControlBase::~PSControlBase() {
    patternNumberLabel = nullptr;
    patternNumberEdit = nullptr;
    patternNumberSpin = nullptr;
    editCurrentRadio = nullptr;
    matchPatternRadio = nullptr;
    frameMovementGroup = nullptr;
    speedLabel = nullptr;
    speedEdit = nullptr;
    speedSpin = nullptr;
    speedUnitLabel = nullptr;
    speedRangeLabel = nullptr;
    maxSpeedNote = nullptr;
    laserRepeatGroup = nullptr;
    repeatsLabel = nullptr;
    repeatsEdit = nullptr;
    repeatsRangeLabel = nullptr;
    repeatsSpin = nullptr;
    laserSplitGroup = nullptr;
    splitOffRadio = nullptr;
    splitOnRadio = nullptr;
    aspiratorGroup = nullptr;
    aspiratorLabel = nullptr;
    aspiratorCombo = nullptr;
    oscillatorGroup = nullptr;
    group5926 = nullptr;
    static5927 = nullptr;
    edit5928 = nullptr;
    static5929 = nullptr;
    cornerGroup = nullptr;
    cornerOffRadio = nullptr;
    cornerOnRadio = nullptr;
    effectiveAngleLabel = nullptr;
    effectiveAngleEdit = nullptr;
    angleRangeLabel = nullptr;
    overshootLabel = nullptr;
    overshootEdit = nullptr;
    lengthRangeLabel = nullptr;
    adjustLengthLabel = nullptr;
    adjustLengthEdit = nullptr;
    adjustLabel = nullptr;
    adjustCheck = nullptr;
    adjustInclude = nullptr;
}

int PSControlBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, kTemplate);
    // The spin buttons get no control object: the page only sends them
    // messages, through the framework's object of their window.
    auto spin = [this](int id) { return CWnd::FromHandle(::GetDlgItem(getHWND(), id)); };
    bindLayout(made, 5900, patternNumberLabel);
    bindLayout(made, 5901, patternNumberEdit);
    // The lookup needs the page's window, which is why it comes after the error check.
    patternNumberSpin = spin(5902);
    bindLayout(made, 5903, editCurrentRadio);
    bindLayout(made, 5904, matchPatternRadio);
    bindLayout(made, 5915, frameMovementGroup);
    bindLayout(made, 5916, speedLabel);
    bindLayout(made, 5917, speedEdit);
    speedSpin = spin(5918);
    bindLayout(made, 5919, speedUnitLabel);
    bindLayout(made, 5920, speedRangeLabel);
    bindLayout(made, 5938, maxSpeedNote);
    bindLayout(made, 5921, laserRepeatGroup);
    bindLayout(made, 5922, repeatsLabel);
    bindLayout(made, 5923, repeatsEdit);
    bindLayout(made, 5925, repeatsRangeLabel);
    repeatsSpin = spin(5924);
    bindLayout(made, 5933, laserSplitGroup);
    bindLayout(made, 5934, splitOffRadio);
    bindLayout(made, 5935, splitOnRadio);
    bindLayout(made, 5930, aspiratorGroup);
    bindLayout(made, 5931, aspiratorLabel);
    bindLayout(made, 5932, aspiratorCombo);
    bindLayout(made, 5936, oscillatorGroup);
    bindLayout(made, 5926, group5926);
    bindLayout(made, 5927, static5927);
    bindLayout(made, 5928, edit5928);
    bindLayout(made, 5929, static5929);
    bindLayout(made, 5906, cornerGroup);
    bindLayout(made, 5907, cornerOffRadio);
    bindLayout(made, 5908, cornerOnRadio);
    bindLayout(made, 5910, effectiveAngleLabel);
    bindLayout(made, 5909, effectiveAngleEdit);
    bindLayout(made, 5911, angleRangeLabel);
    bindLayout(made, 5913, overshootLabel);
    bindLayout(made, 5912, overshootEdit);
    bindLayout(made, 5914, lengthRangeLabel);
    bindLayout(made, 5943, adjustLengthLabel);
    bindLayout(made, 5942, adjustLengthEdit);
    bindLayout(made, 5939, adjustLabel);
    bindLayout(made, 5941, adjustCheck);
    bindLayout(made, 5940, adjustInclude);
    return 1;
}

// Does its work once: a page in error, a page without a window or a grid that already has a window
// makes it return at once. Repeated calls thus leave an attached grid as it is.
void PSControlBase::attachOscillatorGrid() {
    HWND page = getHWND();
    if (isError() || !page || oscillatorGrid.GetSafeHwnd()) return;
    // If attaching fails, the font and the layout are left alone, as both are meant for an
    // attached grid.
    if (!oscillatorGrid.AttachGrid(CWnd::FromHandle(page), COscillatorGrid::kControlId)) return;
    // Zeroed because a window that uses the system font answers WM_GETFONT with null; GetObject
    // then fills in nothing, and the font is made from zeros instead of random memory.
    LOGFONT font{};
    ::GetObject(reinterpret_cast<HGDIOBJ>(::SendMessage(page, WM_GETFONT, 0, 0)), sizeof font, &font);
    // Makes a font of the grid's own from the description of the page's font, so the grid doesn't
    // depend on the page's font handle.
    gridFont.CreateFontIndirect(&font);
    oscillatorGrid.SetDefFont(&gridFont);
    oscillatorGrid.setupLayout();
}

// Without a value for designPatterns the pattern spin button gets the full upper limit. The ranges
// bind the spin buttons only; text typed into the edits is not checked here.
void PSControlBase::limitSpinRanges(std::optional<int> designPatterns) {
    constexpr int kMostPatterns = 50;
    // Skips a spin button that was not found. UDM_SETRANGE expects the maximum in the low word and
    // the minimum in the high word, hence high before low; each must fit in 16 bits.
    auto limit = [](CWnd* spin, int low, int high) {
        if (spin && spin->GetSafeHwnd()) spin->SendMessage(UDM_SETRANGE, 0, MAKELPARAM(high, low));
    };
    // A design with 12 patterns gives 1 to 12, one with 80 is capped at 1 to 50, and no value also
    // gives 1 to 50.
    limit(patternNumberSpin, 1, designPatterns ? std::min(kMostPatterns, *designPatterns) : kMostPatterns);
    limit(speedSpin, 0, 150);
    limit(repeatsSpin, 1, 10);
}
