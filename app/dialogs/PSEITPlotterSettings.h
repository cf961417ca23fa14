// "Laser Plotter Settings": the laser values of the design's needles (power,
// velocity, repeat and height), five needles at a time in a grid, scrolled
// with "<<" and ">>". OK writes the edited chart back; Cancel leaves it.
#pragma once
#include "althrom/ThreadPalette.h"
#include "besko/PList.h"
#include "fosmere/PSEITPlotterChart.h"
#include "mfc/CControls.h"
#include "ugrid/UGCtrl.h"

// One laser value of a cell: read from and shown as text in its unit, kept
// within its range (a text out of range or without a number is refused and
// the value kept).
struct LaserValue {
    enum Kind { Repeat, Height, Velocity, Power };
    Kind kind;
    double minimum, maximum;
    double value = 0;
    // The value as a cell shows it; heights in inches when inches is set.
    CString text(bool inches) const;
    // 0 taken, 1 refused (the value stays).
    int read(const CString& text, bool inches);
};

class LaserSettingsGrid : public CUGCtrl {
public:
    // Rows of the grid, in order.
    enum Row { kPowerRow = 0, kVelocityRow = 1, kRepeatRow = 2, kHeightRow = 3 };
    static constexpr int kColumns = 5;

    // firstNeedle: the palette index of the needle to show in the middle;
    // inches: lengths shown in inches.
    LaserSettingsGrid(const PList<PSEITPlotterChartEntry>& chart, const ThreadPalette& palette, int firstNeedle,
                      bool inches);

    void OnSetup() override;
    // A release starts editing the cell.
    void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    // The text goes through the row's value: a refused text keeps the
    // entry's value; the grid is filled again.
    int OnEditFinish(int col, long row, CWnd* edit, LPCTSTR string, BOOL cancelFlag) override;

    // Shows the five needles around the centre index.
    void fill();
    int getCentreIndex() const { return centre_; }
    void setCentreIndex(int index) { centre_ = index; }
    int getPaletteLength() const { return palette_.length(); }
    const PList<PSEITPlotterChartEntry>& getChart() const { return chart_; }
    // White for a dark thread (red + green + blue below 380), else black.
    static COLORREF headingTextColour(COLORREF thread);

private:
    // The chart entry of the column, null past the end of the chart or
    // palette.
    PSEITPlotterChartEntry* entryOf(int col);
    int centre_;
    PList<PSEITPlotterChartEntry> chart_;
    ThreadPalette palette_;
    LaserValue repeat_{LaserValue::Repeat, 0, 1000};
    LaserValue height_{LaserValue::Height, -20, 100.00001};
    LaserValue velocity_{LaserValue::Velocity, 1, 2000.00001};
    LaserValue power_{LaserValue::Power, 0, 100.00001};
    bool inches_;
};

class PSEITPlotterSettings : public CDialog {
public:
    enum { IDD = 9000, kLeft = 1007, kRight = 1006, kGrid = 1015 };
    // chart: the caller's (not owned), written on OK; palette: the needle
    // bar's; masterDensity and the unit code (4 inches, else millimetres)
    // as the design window shows lengths.
    PSEITPlotterSettings(PList<PSEITPlotterChartEntry>* chart, int firstNeedle, double masterDensity, int unitCode,
                         const ThreadPalette& palette, CWnd* parent);

    LaserSettingsGrid& getGrid() { return grid_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnLeft();
    void OnRight();
    DECLARE_MESSAGE_MAP()

private:
    void refresh();
    CButton left_, right_;
    LaserSettingsGrid grid_;
    PList<PSEITPlotterChartEntry>* chart_;
    ThreadPalette palette_;
    CFont font_;
};
