// The laser control page's grid over an oscillator pattern: a column per
// step (#1 to #6), a row each for the laser power and the left and right
// lens heights. A value cell shows its value with its unit, except the cell
// being edited or spun, which shows the bare number until it is left.
#pragma once
#include "ugrid/UGCtrl.h"
#include <string>

class OscillatorPattern;

class COscillatorGrid : public CUGCtrl {
public:
    static constexpr int kColumns = 6;
    static constexpr long kRows = 3;
    // The page's control the grid takes over, and the id of its change notice.
    static constexpr UINT kControlId = 5937;

    // Reads the lens heights' unit text; no window yet.
    COscillatorGrid();
    ~COscillatorGrid() override;

    // Lays the grid out in its window, once it has its window and font:
    // no scroll bars, the three rows and the heading row share the height,
    // the six columns the width right of the row headings.
    void setupLayout();
    // Shows every value of the pattern, with units.
    void showPattern(const OscillatorPattern& pattern);
    // Writes every cell's value into the pattern (not reset first).
    void readPattern(OscillatorPattern& pattern);

    // The cell's text for the pattern's value ("50.0 %", "1.5 mm"; without
    // unit "50.0"); "" for a cell outside the values.
    std::string formatCell(int col, long row, const OscillatorPattern& pattern, bool withUnit) const;
    // Stores the number the text starts with (0 when none) as the cell's
    // value and moves it by the spin step; cells outside the values are
    // ignored.
    static void parseCell(int col, long row, OscillatorPattern& pattern, const char* text, int spin);

    // Registers the spin-button cell type.
    void OnSetup() override;
    // The cell left gets its value back with its unit, as the pattern keeps it.
    void OnCellChange(int oldcol, int newcol, long oldrow, long newrow) override;
    // A press or release on a value cell edits it, unless it is on the spin
    // buttons of the cell edited last.
    void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    // The spin buttons move the cell's value by one step.
    int OnCellTypeNotify(long id, int col, long row, long msg, LONG_PTR param) override;
    // The editor starts with the bare number.
    int OnEditStart(int col, long row, CWnd** edit) override;
    // A finished edit keeps the typed text; a cancelled one keeps the old.
    int OnEditFinish(int col, long row, CWnd* edit, LPCTSTR string, BOOL cancelFlag) override;

private:
    static bool isValueCell(int col, long row);
    void notifyChange();
    // The cell's text put through a fresh pattern with the spin step.
    std::string normalised(int col, long row, int spin, bool withUnit);

    CUGSpinButtonType spin_;
    int spinIndex_ = -1;
    std::string unit_;
    int labelWidth_ = 0;
    int labelHeight_ = 0;
};
