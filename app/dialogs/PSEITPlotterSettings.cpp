/*
 * Edits the laser values of the needles in a grid that works on its own copy of the chart. A typed
 * cell goes through OnEditFinish into the row's LaserValue, from there into the copy, and fill
 * then shows the result; only OnOK assigns the copy to the caller's chart. The arrow buttons move
 * the centre index by one, and refresh sets the buttons and refills the columns. The four
 * LaserValue members are shared by all the columns, so their value has to be loaded from an entry
 * before each use.
 */
#include "dialogs/PSEITPlotterSettings.h"
#include "besko/PQuantity.h"
#include "kestrow/PStringResManager.h"
#include "win32/dialog.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kPowerText = 3979, kVelocityText = 3980, kRepeatText = 3981, kHeightText = 219;
// Inch units code of the design window's lengths.
constexpr int kInchesCode = 4;
// Below this sum of red, green and blue a heading's text is white.
constexpr int kDarkSum = 380;
constexpr double kPSEITPlotterSettingsMmPerInch = 25.4;

const DialogItem kPSEITPlotterSettingsItems[] = {
    {WC_BUTTON, PSEITPlotterSettings::kLeft, "<<", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 7, 40, 20, 30},
    {WC_STATIC, PSEITPlotterSettings::kGrid, "", WS_VISIBLE | WS_BORDER, 32, 7, 355, 95},
    {WC_BUTTON, PSEITPlotterSettings::kRight, ">>", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 392, 40, 20, 30},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 155, 110, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 214, 110, 50, 14},
};
const DialogTemplate kPSEITPlotterSettingsTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Laser Plotter Settings",
    "MS Sans Serif",
    8,
    0,
    0,
    419,
    131,
    kPSEITPlotterSettingsItems,
    static_cast<int>(sizeof kPSEITPlotterSettingsItems / sizeof kPSEITPlotterSettingsItems[0])};

CString pSEITPlotterSettingsFormat(const char* pattern, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, v);
    return CString(buf);
}
}  // namespace

// ---- values ----

CString LaserValue::text(bool inches) const {
    switch (kind) {
    case Repeat: return pSEITPlotterSettingsFormat("%.0f", value);
    case Height:
        // Heights are kept in millimetres and converted only for showing: 12.7 is divided by 25.4
        // and shown as half an inch.
        return CString(inches ? PInch(value / kPSEITPlotterSettingsMmPerInch).getString(0, 3).c_str()
                              : PMillimeter(value).getString(0, 2).c_str());
    case Velocity: return pSEITPlotterSettingsFormat("%.1f cm/s", value);
    case Power: return CString(PPercent(value).getString(0, 1).c_str());
    }
    return CString();
}

int LaserValue::read(const CString& text, bool inches) {
    const PString t(text.GetString());
    // A text must hold a number: one without keeps the value.
    char* end = nullptr;
    const char* start = t.c_str();
    while (*start == ' ') ++start;
    // This first parse only tells whether a number is there, by whether end moved; the value
    // itself is read again below according to the kind.
    std::strtod(start, &end);
    if (end == start) return 1;
    double v = 0;
    switch (kind) {
    // The fraction is dropped before the range is tested, so with a maximum of 1000 a typed 1000.7
    // is taken as 1000.
    case Repeat: v = std::trunc(std::strtod(start, nullptr)); break;
    // Typed inches become millimetres first, because the limits are in millimetres: with a maximum
    // of 100.00001, 3 inches (76.2) is taken and 4 inches (101.6) is refused.
    case Height: v = inches ? PMillimeter(PInch(t)).getValue() : PMillimeter(t).getValue(); break;
    case Velocity: v = std::strtod(start, nullptr); break;
    case Power: v = PPercent(t).getValue(); break;
    }
    // NaN compares false with both limits and would pass them, hence the separate test for a
    // finite number. The member is assigned only after all the tests, so a refusal leaves it
    // untouched.
    if (!std::isfinite(v) || v < minimum || v > maximum) return 1;
    value = v;
    return 0;
}

// ---- the grid ----

LaserSettingsGrid::LaserSettingsGrid(const PList<PSEITPlotterChartEntry>& chart, const ThreadPalette& palette,
                                     int firstNeedle, bool inches)
    : centre_(std::max(firstNeedle, 2)), chart_(chart), palette_(palette), inches_(inches) {}

COLORREF LaserSettingsGrid::headingTextColour(COLORREF thread) {
    // The comparison is strict: a sum of 379 gives white text, 380 gives black.
    return GetRValue(thread) + GetGValue(thread) + GetBValue(thread) < kDarkSum ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

void LaserSettingsGrid::OnSetup() {
    SetNumberRows(4, FALSE);
    SetNumberCols(kColumns, FALSE);
    fill();
}

PSEITPlotterChartEntry* LaserSettingsGrid::entryOf(int col) {
    // Column 0 lies two needles left of the centre: centre 2 shows indices 0 to 4, centre 7 shows
    // 5 to 9. The constructor raises the starting centre to at least 2 so that the first column
    // has a needle index.
    const int i = centre_ - 2 + col;
    // Short palettes and charts are never read past their end.
    if (i < 0 || i >= chart_.length() || i >= palette_.length()) return nullptr;
    return &chart_[i];
}

void LaserSettingsGrid::fill() {
    PStringResManager* strings = getStringResManager();
    // The heading column is 1.2 times as wide as "Velocity:"; the five
    // needle columns share the rest.
    CWnd* parent = GetParent();
    HWND owner = parent ? parent->m_hWnd : m_hWnd;
    HDC dc = ::GetDC(owner);
    SIZE size{};
    const PString velocity = strings->get(kVelocityText);
    ::GetTextExtentPoint32(dc, velocity.c_str(), velocity.length(), &size);
    ::ReleaseDC(owner, dc);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int heading = static_cast<int>(1.2 * size.cx);
    SetSH_Width(heading);
    // With a client width of 600 and a heading of 60, each column gets 540 / 5 - 1 = 107 pixels.
    const int width = (client.right - client.left - heading) / kColumns - 1;
    for (int c = 0; c < kColumns; ++c) SetColWidth(c, width);
    // Five equal strips: the top heading and the four value rows.
    const int height = (client.bottom - client.top) / 5;
    SetTH_Height(height);
    for (long r = 0; r < 4; ++r) SetRowHeight(r, height);

    // The order has to match the Row enum, since the position in this array is the grid row.
    const int rowText[] = {kPowerText, kVelocityText, kRepeatText, kHeightText};
    for (long r = 0; r < 4; ++r) {
        // Column -1 is the side heading; row -1, used below, is the top heading.
        QuickSetText(-1, r, strings->get(rowText[r]).c_str());
        QuickSetAlignment(-1, r, UG_ALIGNLEFT | UG_ALIGNVCENTER);
    }
    for (int c = 0; c < kColumns; ++c) {
        const int i = centre_ - 2 + c;
        PSEITPlotterChartEntry* e = entryOf(c);
        // Past the palette there is neither number nor colour to show, so the heading and the
        // cells are blanked. Blanking is needed because an earlier fill may have left texts there.
        if (i < 0 || i >= palette_.length()) {
            QuickSetText(c, -1, "");
            for (long r = 0; r < 4; ++r) QuickSetText(c, r, "");
            continue;
        }
        char number[16];
        // Needles are numbered from 1 on screen, while the palette index starts at 0.
        std::snprintf(number, sizeof number, "%d", i + 1);
        const COLORREF colour = palette_[i].colour;
        QuickSetText(c, -1, number);
        QuickSetAlignment(c, -1, UG_ALIGNCENTER | UG_ALIGNVCENTER);
        QuickSetBackColor(c, -1, colour);
        QuickSetTextColor(c, -1, headingTextColour(colour));
        // A needle in the palette but past the end of the chart keeps its numbered, coloured
        // heading over empty cells.
        if (!e) {
            for (long r = 0; r < 4; ++r) QuickSetText(c, r, "");
            continue;
        }
        // The entry's values are shown as they are; the ranges are checked only when a text is
        // read.
        power_.value = e->power;
        velocity_.value = e->velocity;
        repeat_.value = e->repeat;
        height_.value = e->height;
        QuickSetText(c, kPowerRow, power_.text(inches_).GetString());
        QuickSetText(c, kVelocityRow, velocity_.text(inches_).GetString());
        QuickSetText(c, kRepeatRow, repeat_.text(inches_).GetString());
        QuickSetText(c, kHeightRow, height_.text(inches_).GetString());
    }
    RedrawAll();
}

void LaserSettingsGrid::OnLClicked(int, long, int updn, RECT*, POINT*, BOOL) {
    if (!updn) StartEdit();
}

int LaserSettingsGrid::OnEditFinish(int col, long row, CWnd*, LPCTSTR string, BOOL cancelFlag) {
    PSEITPlotterChartEntry* e = entryOf(col);
    // An empty text counts as a cancelled edit: the entry is not touched and the grid is not
    // refilled.
    if (cancelFlag || !string || !*string || !e) return 1;
    // Indexed by row, so the order has to follow the Row enum, as must the two switches below.
    LaserValue* values[] = {&power_, &velocity_, &repeat_, &height_};
    if (row < 0 || row > 3) return 1;
    LaserValue& v = *values[row];
    // The value object starts from the entry's value: a refused text keeps it.
    switch (row) {
    case kPowerRow: v.value = e->power; break;
    case kVelocityRow: v.value = e->velocity; break;
    case kRepeatRow: v.value = e->repeat; break;
    default: v.value = e->height; break;
    }
    if (v.read(CString(string), inches_) == 0) {
        switch (row) {
        case kPowerRow: e->power = static_cast<float>(v.value); break;
        case kVelocityRow: e->velocity = static_cast<float>(v.value); break;
        // The cast loses nothing: read has already cut the value to a whole number within 0 to
        // 1000.
        case kRepeatRow: e->repeat = static_cast<int32_t>(v.value); break;
        default: e->height = static_cast<float>(v.value); break;
        }
    }
    // The refill also follows a refused text, which puts the stored value back in the cell.
    fill();
    // The cell shows the entry's value, not the text typed.
    return 0;
}

// ---- the dialog ----

BEGIN_MESSAGE_MAP(PSEITPlotterSettings, CDialog)
ON_BN_CLICKED(PSEITPlotterSettings::kLeft, OnLeft)
ON_BN_CLICKED(PSEITPlotterSettings::kRight, OnRight)
END_MESSAGE_MAP()

PSEITPlotterSettings::PSEITPlotterSettings(PList<PSEITPlotterChartEntry>* chart, int firstNeedle, double masterDensity,
                                           int unitCode, const ThreadPalette& palette, CWnd* parent)
    : CDialog(static_cast<UINT>(IDD), parent),
      grid_(chart ? *chart : PList<PSEITPlotterChartEntry>(), palette, firstNeedle, unitCode == kInchesCode),
      chart_(chart),
      palette_(palette) {
    // No value of the chart is a density: the design's density changes none.
    (void)masterDensity;
    // Uses the same id that CDialog was given, so the template is there before the window is
    // created from it.
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kPSEITPlotterSettingsTemplate);
}

BOOL PSEITPlotterSettings::OnInitDialog() {
    CDialog::OnInitDialog();
    left_.SubclassDlgItem(kLeft, this);
    right_.SubclassDlgItem(kRight, this);
    // The grid's font is the dialog's own, kept while the grid lives.
    LOGFONT lf{};
    // A null font handle means the dialog uses the system font. If a step fails, the grid keeps
    // its own default; otherwise font_ is a new font made from the description, owned by the
    // dialog.
    if (HFONT f = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
        f && ::GetObject(f, sizeof lf, &lf) && font_.CreateFontIndirect(&lf))
        grid_.SetDefFont(&font_);
    // The grid needs its window before refresh can fill it, because fill measures the client area.
    grid_.AttachGrid(this, kGrid);
    refresh();
    return TRUE;
}

void PSEITPlotterSettings::refresh() {
    const int n = palette_.length(), centre = grid_.getCentreIndex();
    left_.EnableWindow(FALSE);
    right_.EnableWindow(FALSE);
    // Five needles or fewer fit without scrolling. With 8 needles, "<<" works from centre 3 up and
    // ">>" up to centre 4; centre 5 already shows the last needle, index 7.
    if (n > 5 && centre > 2) left_.EnableWindow(TRUE);
    if (n > 5 && centre < n - 3) right_.EnableWindow(TRUE);
    grid_.fill();
}

void PSEITPlotterSettings::OnLeft() {
    // The same limits as in refresh, tested again so that the index stays in range whatever state
    // the button is in.
    if (palette_.length() >= 6 && grid_.getCentreIndex() >= 3) grid_.setCentreIndex(grid_.getCentreIndex() - 1);
    refresh();
}

void PSEITPlotterSettings::OnRight() {
    if (palette_.length() >= 6 && grid_.getCentreIndex() < palette_.length() - 3)
        grid_.setCentreIndex(grid_.getCentreIndex() + 1);
    refresh();
}

void PSEITPlotterSettings::OnOK() {
    // The whole chart is replaced at once, before the base class closes the dialog.
    if (chart_) *chart_ = grid_.getChart();
    CDialog::OnOK();
}
