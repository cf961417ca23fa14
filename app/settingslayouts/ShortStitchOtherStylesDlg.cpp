/*
 * Runs the view of the short-stitch dialog that shows a triangular table of 15 offsets, either
 * absolute or in percent. SetSettings supplies settings before the window opens, OnInitDialog
 * fills the controls from them and from the style's presets, and the change handlers compare texts
 * and turn the style to custom. m_showsAbsolute tells which of the two offset arrays the cells
 * stand for, so filling, enabling and writing must agree on it. OnOK writes the fields back, and
 * closing is left to the frame through OnChildClosed.
 */
#include "settingslayouts/ShortStitchOtherStylesDlg.h"
#include "mfc/CDataExchange.h"
#include "settingslayouts/ShortStitchSettingsDlg.h"
#include "tamsic/tamsic.h"
#include "win32/controls.h"
#include <cctype>
#include <cstdlib>

namespace {
constexpr int kOtherViewFirstCell = 1005, kOtherViewLastCell = 1019;
// Assigned to m_style as soon as the user changes something, since the values then no longer
// follow a preset.
constexpr int kOtherViewCustomStyle = 5;
// Offset defaults in percent, in table order.
constexpr int kSmoothOffsets[15] = {95, 90, 85, 80, 95, 80, 80, 95, 90, 80, 80, 97, 75, 93, 80};
// Stored row by row, so the last five numbers are row 5. Two styles share this table and differ in
// their minimum spacing, 70 against 50.
constexpr int kAggressiveOffsets[15] = {80, 85, 75, 70, 90, 70, 70, 90, 80, 70, 70, 87, 65, 83, 70};
// What a style shows when the dialog opens.
struct StylePresets {
    // A value of -1 means that the style has no preset for the field.
    int minSpacing, maxOffsets, randomState;
    const int* offsets;
};
// Style 3 has no numbers either but still sets the random state to 0, which the default case
// leaves at -1.
StylePresets presetsOf(int style) {
    switch (style) {
    case 1: return {50, 5, 0, kSmoothOffsets};      // Smooth
    case 2: return {70, 5, 0, kAggressiveOffsets};  // Aggressive
    case 3: return {-1, -1, 0, nullptr};            // Standard
    case 4: return {50, 5, 0, kAggressiveOffsets};  // Regular
    default: return {-1, -1, -1, nullptr};          // None, Custom, mixed
    }
}
// Style 3 counts here although its offsets are null, so it too opens with percentages.
bool hasPresets(int style) { return style >= 1 && style <= 4; }
// The leading decimal integer of a text (0 without digits).
int leadingInt(const PString& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }
// The row of a cell (1 to 5) by its table index.
int rowOf(int index) {
    // Here first is the index of the row's first cell. For index 7 it goes 0, 1, 3, 6 while row
    // reaches 4, and 6 + 4 is above 7, so the result is 4; cell id 1012 is indeed in row 4.
    int row = 1, first = 0;
    while (first + row <= index) {
        first += row;
        ++row;
    }
    return row;
}
}  // namespace

// 0x0300 is EN_CHANGE. One entry covers a span of ids and passes the id on, so the 15 cells share
// a handler.
#define ON_EN_CHANGE_RANGE(first, last, fn) \
    {WM_COMMAND, 0x0300, static_cast<UINT>(first), static_cast<UINT>(last), AFX_CALL(self_->fn(static_cast<int>(id_)))},
BEGIN_MESSAGE_MAP(ShortStitchOtherStylesDlg, CSettingPopup)
ON_BN_CLICKED(1002, OnAbsoluteClicked)
ON_BN_CLICKED(1003, OnPercentageClicked)
ON_BN_CLICKED(1004, OnRandomClicked)
ON_BN_CLICKED(1033, OnApplyRandomClicked)
ON_EN_CHANGE_RANGE(kOtherViewFirstCell, kOtherViewLastCell, OnCellChange)
ON_EN_CHANGE(1000, OnMinSpacingChange)
ON_EN_CHANGE(1001, OnMaxOffsetsChange)
END_MESSAGE_MAP()
#undef ON_EN_CHANGE_RANGE

ShortStitchOtherStylesDlg::ShortStitchOtherStylesDlg(ShortStitchSettingsDlg* frame, int style, int readOnly,
                                                     int styleMode)
    : CSettingPopup(IDD, frame, readOnly, styleMode), m_frame(frame), m_style(style) {}

// Has to be called before the dialog opens, because OnInitDialog reads these pointers. A null
// value type is allowed and makes the table show percentages.
void ShortStitchOtherStylesDlg::SetSettings(PSetting* minSpacing, PSetting* maxOffsets, PSetting* random,
                                            PSetting* valueType) {
    m_minSpacing = minSpacing;
    m_maxOffsets = maxOffsets;
    m_random = random;
    m_valueType = valueType;
}

void ShortStitchOtherStylesDlg::DoDataExchange(CDataExchange* dx) {
    CSettingPopup::DoDataExchange(dx);
    // Cell i gets id 1005 + i. The counter is signed because the loop ends when it drops below 0.
    for (int i = kCells - 1; i >= 0; --i) DDX_Control(dx, kOtherViewFirstCell + i, m_cells[static_cast<size_t>(i)]);
    DDX_Control(dx, 1002, m_absoluteRadio);
    DDX_Control(dx, 1003, m_percentageRadio);
    DDX_Control(dx, 1004, m_randomValue);
    DDX_Control(dx, 1033, m_randomApply);
    DDX_Control(dx, 1000, m_minSpacingEdit);
    DDX_Control(dx, 1001, m_maxOffsetsEdit);
}

BOOL ShortStitchOtherStylesDlg::OnInitDialog() {
    CSettingPopup::OnInitDialog();
    m_typeMixed = isMixed(m_valueType);
    const StylePresets p = presetsOf(m_style);
    // The styles with presets show percentages; the others the setting's type.
    m_showsAbsolute = !hasPresets(m_style) && m_valueType && m_valueType->getSelectedInd() == 0;
    // With mixed types both buttons stay unticked, which OnOK later takes as no choice made.
    if (!m_typeMixed) (m_showsAbsolute ? m_absoluteRadio : m_percentageRadio).SetCheck(BST_CHECKED);
    InitPresetEdit(m_minSpacing, m_minSpacingEdit, p.minSpacing, m_minSpacingText);
    InitPresetEdit(m_maxOffsets, m_maxOffsetsEdit, p.maxOffsets, m_maxOffsetsText);
    InitSettingCheckPair(m_random, m_randomValue, m_randomApply, p.randomState);
    // Style mode needs both random boxes, which share a spot in the template, so the apply box
    // moves left. GetWindowRect gives screen coordinates and MoveWindow expects the parent's,
    // hence the conversion; the 20 is in pixels.
    if (m_styleMode) {
        RECT r{};
        m_randomApply.GetWindowRect(&r);
        ScreenToClient(&r);
        m_randomApply.MoveWindow(r.left - 20, r.top, r.right - r.left, r.bottom - r.top);
    }
    if (m_readOnly) {
        // Nothing to choose in a read-only sheet.
        enable(m_absoluteRadio, false);
        enable(m_percentageRadio, false);
    }
    FillOffsetTable(m_showsAbsolute, p.offsets);
    // Comes last because it reads the random boxes, the maximum's text and m_showsAbsolute, all
    // set above.
    EnableOffsetRows();
    return TRUE;
}

// Switches the table to one of the two arrays and refills the cells. Null defaults pass -1 for
// each cell, meaning no preset.
void ShortStitchOtherStylesDlg::FillOffsetTable(bool absolute, const int* defaults) {
    m_showsAbsolute = absolute;
    const Offsets& shown = absolute ? m_absolute : m_percent;
    for (size_t i = 0; i < kCells; ++i)
        InitPresetEdit(shown[i], m_cells[i], defaults ? defaults[i] : -1, m_cellText[i]);
}

void ShortStitchOtherStylesDlg::EnableAllOffsets(bool on) {
    for (CEdit& cell : m_cells) enable(cell, on);
}

void ShortStitchOtherStylesDlg::EnableOffsetRows() {
    // A read-only sheet keeps every cell disabled.
    if (m_readOnly) return EnableAllOffsets(false);
    const bool random = m_randomValue.GetCheck() == BST_CHECKED;
    // Random offsets make the table pointless. In style mode the random tick counts only while its
    // apply box is ticked too.
    if (random && (!m_styleMode || m_randomApply.GetCheck() == BST_CHECKED)) return EnableAllOffsets(false);
    const PString text = textOf(m_maxOffsetsEdit);
    // An empty maximum enables all five rows, while text without digits gives 0 and enables none.
    // With "3" the first 1 + 2 + 3 = 6 cells are enabled.
    const int rows = text.isEmpty() ? 5 : leadingInt(text);
    for (size_t i = 0; i < kCells; ++i) {
        const bool used = rows < 0 || rows > 4 || rowOf(static_cast<int>(i)) <= rows;
        const Offsets& shown = m_showsAbsolute ? m_absolute : m_percent;
        // A cell without a setting in the shown array stays disabled even in a used row.
        enable(m_cells[i], used && shown[i]);
    }
}

// Passes no defaults, so the preset percentages aren't carried over into the absolute table.
void ShortStitchOtherStylesDlg::OnAbsoluteClicked() {
    FillOffsetTable(true, nullptr);
    m_style = kOtherViewCustomStyle;
}

void ShortStitchOtherStylesDlg::OnPercentageClicked() {
    FillOffsetTable(false, nullptr);
    m_style = kOtherViewCustomStyle;
}

// Unticking goes through EnableOffsetRows so that rows above the maximum stay disabled.
void ShortStitchOtherStylesDlg::OnRandomClicked() {
    if (m_randomValue.GetCheck() == BST_CHECKED)
        EnableAllOffsets(false);
    else
        EnableOffsetRows();
    m_style = kOtherViewCustomStyle;
}

// The base class handles the click first, because the rows depend on the state of the boxes after
// it.
void ShortStitchOtherStylesDlg::OnApplyRandomClicked() {
    OnApplyClicked(m_randomValue, m_randomApply);
    EnableOffsetRows();
    m_style = kOtherViewCustomStyle;
}

void ShortStitchOtherStylesDlg::OnMinSpacingChange() {
    const PString text = textOf(m_minSpacingEdit);
    // EN_CHANGE also arrives when code sets the text, so an unchanged text must not turn the style
    // to custom.
    if (text == m_minSpacingText) return;
    m_minSpacingText = text;
    m_style = kOtherViewCustomStyle;
}

void ShortStitchOtherStylesDlg::OnMaxOffsetsChange() {
    const PString text = textOf(m_maxOffsetsEdit);
    const int n = leadingInt(text);
    // Typing 7 restores the old text. That sends another EN_CHANGE, which ends at the comparison
    // below because the text is then the remembered one. An empty text counts as 0 and is
    // accepted.
    if (n < 0 || n > 5) {
        // Not a number of offsets: the previous text comes back at once.
        m_maxOffsetsEdit.SetWindowText(m_maxOffsetsText.c_str());
        return;
    }
    if (text == m_maxOffsetsText) return;
    m_maxOffsetsText = text;
    m_style = kOtherViewCustomStyle;
    EnableOffsetRows();
}

void ShortStitchOtherStylesDlg::OnCellChange(int id) {
    // An id below 1005 gives a negative difference, which becomes a huge unsigned value, so the
    // single test below rejects ids on both sides of the range.
    const auto i = static_cast<size_t>(id - kOtherViewFirstCell);
    if (i >= kCells) return;
    const PString text = textOf(m_cells[i]);
    if (text == m_cellText[i]) return;
    m_cellText[i] = text;
    m_style = kOtherViewCustomStyle;
}

void ShortStitchOtherStylesDlg::OnOK() {
    // A read-only sheet is shown, never written.
    if (m_readOnly) return m_frame->OnChildClosed(IDCANCEL);
    EditRule(m_minSpacing, m_minSpacingEdit, Write::InUnits);
    EditRule(m_maxOffsets, m_maxOffsetsEdit, Write::InUnits);
    CheckPairRule(m_random, m_randomValue, m_randomApply);
    const bool absolute = m_absoluteRadio.GetCheck() == BST_CHECKED;
    const bool percentage = m_percentageRadio.GetCheck() == BST_CHECKED;
    // Index 0 is absolute and 1 percentage. The setting is recorded as written only when the call
    // returns 0.
    if (m_valueType && (absolute || percentage) && m_valueType->setSelectedInd(absolute ? 0 : 1) == 0)
        recordWritten(m_valueType);
    // With a mixed type neither button is ticked: the cells go to the
    // offsets they show.
    const bool toAbsolute = absolute || (!percentage && m_showsAbsolute);
    const Offsets& target = toAbsolute ? m_absolute : m_percent;
    // Writes to the chosen array alone; the offsets of the other type aren't touched here.
    for (size_t i = 0; i < kCells; ++i) EditRule(target[i], m_cells[i], Write::InUnits);
    m_frame->OnChildClosed(IDOK);
}

// Writes nothing and lets the frame do the closing.
void ShortStitchOtherStylesDlg::OnCancel() { m_frame->OnChildClosed(IDCANCEL); }
