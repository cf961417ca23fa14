// The Statistics page's grid: the design's stitches sorted into five
// stitch-length classes with the count and share of each, a pie chart of the
// shares, and class bounds the user moves with spin buttons. The bounds are
// the design's own, kept in millimetres and shown in the user's unit; the
// grid writes them into the design only when asked (the page's OK, as an
// undoable command), and into the workstation defaults on "Set default
// range".
#pragma once
#include "ugrid/UGCtrl.h"

class PWindowObject;
class UnifiedDesign;

class CStatisticsGrid : public CUGCtrl {
public:
    // The window is kept, not owned.
    explicit CStatisticsGrid(PWindowObject* window);
    ~CStatisticsGrid() override;

    // Builds the grid from the design when it is attached.
    void OnSetup() override;
    // A spin button moved a bound: the chain of bounds follows and the
    // classes are counted again; 1.
    int OnCellTypeNotify(long id, int col, long row, long msg, LONG_PTR param) override;

    // The design's bounds, or the workstation's (else 2, 4.4, 6.6, 9.1) when
    // the design keeps a negative one; counts zeroed.
    void loadRanges();
    // Counts the stitches into the classes and shows count and share.
    void countStitchLengths();
    void recalculate();
    // The bounds into the workstation defaults; answers how many.
    int saveDefaultRanges();
    // The bounds into the design as an undoable command (nothing without a
    // design or when they did not change).
    void storeRanges();

    // Bounds in millimetres and counts, in class order.
    const float* getLimits() const { return limits_; }
    const int* getCounts() const { return counts_; }

private:
    UnifiedDesign* design() const;
    float cellValue(int col, long row) const;
    // A bound in the unit the cells show.
    float shown(float mm) const;
    void setCellValue(int col, long row, float v);
    void spin(int col, long row, bool up);

    PWindowObject* window_;
    CUGSpinButtonType spinType_;
    CUGPieChartType pieType_;
    int spinIndex_ = -1, pieIndex_ = -1;
    float limits_[4] = {2.0f, 4.4f, 6.6f, 9.1f};
    int counts_[5] = {0, 0, 0, 0, 0};
    float step_ = 0.1f;
    float lastLimit_ = 12.7f;
    const char* format_ = "%2.1f";
    bool metric_ = true;
};
