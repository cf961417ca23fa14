/*
 * Shows how a design's stitch lengths spread over five ranges, and lets the user move the four
 * bounds between them. The bounds live in limits_ in millimetres, while the cells hold them as
 * text in the user's unit. OnSetup loads the bounds and fills the cells; after that a spin edits
 * the cell text, the notification handler reads limits_ back from it, and the stitches are counted
 * again. The design itself changes only through storeRanges, and the workstation's defaults only
 * through saveDefaultRanges.
 */
#include "printing/CStatisticsGrid.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "fosmere/DesignFigures.h"
#include "fosmere/PDesign.h"
#include "kestrow/PStringResManager.h"
#include "printing/PStatRangeCmd.h"
#include <cstdio>
#include <cstdlib>

namespace {
constexpr float kStatisticsGridDefaults[4] = {2.0f, 4.4f, 6.6f, 9.1f};
constexpr short kRightCentred = 34;

PProfileWorkstationContext* statisticsGridWorkstation() {
    IConsoleApp* app = getConsoleApp();
    return app ? app->getWorkstationContext() : nullptr;
}
}  // namespace

CStatisticsGrid::CStatisticsGrid(PWindowObject* window) : window_(window) {}
CStatisticsGrid::~CStatisticsGrid() { window_ = nullptr; }

UnifiedDesign* CStatisticsGrid::design() const {
    auto* w = dynamic_cast<IDesignWin*>(window_);
    return w ? w->getUnifiedDesign() : nullptr;
}

// One negative bound discards the design's whole set: with 2, 4, -1, 9 all four come from the
// workstation, or from the built-in defaults when there is none. Mixing the two sources could put
// the bounds out of order.
void CStatisticsGrid::loadRanges() {
    UnifiedDesign* d = design();
    bool negative = !d;
    for (int i = 0; i < 4 && d; ++i) {
        double v = d->getStatRange(i);
        if (v < 0)
            negative = true;
        else
            limits_[i] = static_cast<float>(v);
    }
    if (negative) {
        // Shown, not written: the design takes bounds only by the page's OK.
        PProfileWorkstationContext* ws = statisticsGridWorkstation();
        for (int i = 0; i < 4; ++i) limits_[i] = ws ? ws->getStatRange(i) : kStatisticsGridDefaults[i];
    }
    for (int& c : counts_) c = 0;
}

float CStatisticsGrid::shown(float mm) const { return metric_ ? mm : mm / 25.4f; }

// Reads the number back from the cell's text, so it has only the decimals that format_ kept. Text
// that does not start with a number, such as "max", reads as 0.
float CStatisticsGrid::cellValue(int col, long row) const {
    CString text;
    QuickGetText(col, row, &text);
    return static_cast<float>(std::strtod(text.GetString(), nullptr));
}

void CStatisticsGrid::setCellValue(int col, long row, float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format_, v);
    QuickSetText(col, row, buf);
}

void CStatisticsGrid::OnSetup() {
    if (!window_) return;
    IConsoleApp* app = getConsoleApp();
    PProfileUserContext* user = app ? app->getUserContext() : nullptr;
    metric_ = !user || user->getUnitPreferences()->isMetric();
    if (!metric_) {
        // These three belong together and are in inches: the step is the smallest change that two
        // decimals can show.
        step_ = 0.01f;
        lastLimit_ = 5.0f;
        format_ = "%2.2f";
    }
    loadRanges();
    SetNumberRows(5, FALSE);
    SetNumberCols(4, FALSE);
    SetTH_NumberRows(2);
    SetTH_Height(40);
    SetSH_Width(20);
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    // The 20 pixels taken off are the side heading's width. A client width of 520 leaves 500,
    // split into columns of 100, 100, 100 and 200.
    const double w = client.right - client.left - 20;
    for (int c = 0; c < 3; ++c) SetColWidth(c, static_cast<int>(0.2 * w));
    SetColWidth(3, static_cast<int>(0.4 * w));
    JoinCells(0, -2, 1, -2);
    JoinCells(2, -2, 2, -1);
    JoinCells(3, -2, 3, -1);
    JoinCells(3, 0, 3, 4);
    PString text;
    text = getStringResManager()->get(218);
    QuickSetText(0, -2, (text.str() + (metric_ ? " (mm)" : " (in.)")).c_str());
    text = getStringResManager()->get(81);
    QuickSetText(0, -1, text.c_str());
    text = getStringResManager()->get(82);
    QuickSetText(1, -1, text.c_str());
    text = getStringResManager()->get(2179);
    QuickSetText(2, -2, text.c_str());
    spinIndex_ = AddCellType(&spinType_);
    pieIndex_ = AddCellType(&pieType_);
    for (int r = 0; r < 5; ++r) {
        char side[4];
        std::snprintf(side, sizeof side, "%d", r + 1);
        QuickSetText(-1, r, side);
        for (int c = 0; c < 3; ++c) QuickSetAlignment(c, r, kRightCentred);
    }
    QuickSetText(0, 0, "0.0");
    setCellValue(1, 0, shown(limits_[0]));
    for (int r = 1; r < 4; ++r) {
        // Each range starts one step above the previous end, so neighbours never show the same
        // number. In inches, a bound of 50.8 mm shows as an end of 2.00 and a next start of 2.01.
        setCellValue(0, r, shown(limits_[r - 1]) + step_);
        setCellValue(1, r, shown(limits_[r]));
    }
    setCellValue(0, 4, shown(limits_[3]) + step_);
    QuickSetText(1, 4, "max");
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 2; ++c) {
            // The first start and the last end are fixed, so they get no spin buttons.
            if ((c == 0 && r == 0) || (c == 1 && r == 4)) continue;
            QuickSetCellType(c, r, spinIndex_);
            QuickSetCellTypeEx(c, r, 512);
        }
    QuickSetCellType(3, 0, pieIndex_);
    QuickSetText(3, 0, "2\n0\n2\n4\n");
    for (int r = 0; r < 5; ++r) {
        QuickSetCellType(2, r, pieIndex_);
        QuickSetCellTypeEx(2, r, CUGPieChartType::UGCT_PIECHARTLEGEND);
        // The three low bits of the row number switch red, green and blue. Row 0 gives 1, plain
        // red; row 2 gives 3, red with green; no row gives 0, which would be black.
        const int bits = r + 1;
        QuickSetHBackColor(2, r, RGB(bits & 1 ? 200 : 0, bits & 2 ? 200 : 0, bits & 4 ? 200 : 0));
    }
    countStitchLengths();
    GotoCell(1, 0);
}

void CStatisticsGrid::countStitchLengths() {
    UnifiedDesign* d = design();
    if (!d) return;
    for (int& c : counts_) c = 0;
    const PStcDesign& stitches = d->getStcDesign();
    const DesignFigures f = countDesignFigures(stitches);
    // A design without real stitches counts as empty, which leaves the counts at 0 and keeps the
    // share below from dividing by zero.
    const int n = f.realStitches ? stitches.getStcNumber() : 0;
    // The leading colons matter: without them the name would find this method instead of the free
    // function.
    if (n > 0) ::countStitchLengths(stitches, limits_, counts_);
    for (int r = 0; r < 5; ++r) {
        char buf[48];
        // The share is taken of the design's stitch number, not of the sum of the counts: 50 out
        // of 200 shows as "50 (25.0%)".
        const float share = n ? static_cast<float>(counts_[r]) * 100.0f / static_cast<float>(n) : 0.0f;
        std::snprintf(buf, sizeof buf, "%i (%2.1f%%)", counts_[r], share);
        QuickSetText(2, r, buf);
    }
    RedrawAll();
}

void CStatisticsGrid::recalculate() {
    countStitchLengths();
    RedrawAll();
}

// Stores the bounds in millimetres, as loadRanges expects them when it falls back on the
// workstation.
int CStatisticsGrid::saveDefaultRanges() {
    PProfileWorkstationContext* ws = statisticsGridWorkstation();
    for (int i = 0; i < 4 && ws; ++i) ws->setStatRange(limits_[i], i);
    return 4;
}

void CStatisticsGrid::storeRanges() {
    UnifiedDesign* d = design();
    if (!d) return;
    bool same = true;
    for (int i = 0; i < 4; ++i) same = same && d->getStatRange(i) == static_cast<double>(limits_[i]);
    // Unchanged bounds make no command, so confirming the page without an edit adds nothing to the
    // undo log.
    if (same) return;
    double bounds[4];
    for (int i = 0; i < 4; ++i) bounds[i] = limits_[i];
    auto* w = dynamic_cast<IDesignWin*>(window_);
    auto* cmd = new PStatRangeCmd(w, bounds);
    auto* dw = dynamic_cast<DesignWin*>(w);
    IToolApp* tools = getToolApp();
    if (tools && dw && dw->getCanvas()) {
        // The command is neither executed nor deleted here once it is handed over; only the branch
        // without a tool application or canvas does both itself.
        tools->logCommand(dw->getCanvas(), cmd);
    } else {
        cmd->execute();
        delete cmd;
    }
}

// Moves one bound by a step and rewrites both cells that show it, the end of one range and the
// start of the next, so that they stay one step apart. A move that would leave either range
// without width is dropped. The margin of 1e-4 absorbs float error in values read from text.
void CStatisticsGrid::spin(int col, long row, bool up) {
    const float s = step_;
    if (col == 1 && row >= 0 && row <= 3) {
        const float end = cellValue(1, row);
        const float start = row == 0 ? 0.0f : cellValue(0, row);
        // The last row's end reads "max", which has no number, so lastLimit_ stands in as the
        // ceiling.
        const float ceiling = row == 3 ? lastLimit_ : cellValue(1, row + 1);
        if (up) {
            const float newEnd = end + s;
            // With a step of 0.01 and a next end of 0.22, an end of 0.19 may rise to 0.20, as the
            // next start becomes 0.21. From 0.20 it may not, since that start would reach 0.22.
            if (newEnd + s >= ceiling - 1e-4f) return;
            setCellValue(1, row, newEnd);
            setCellValue(0, row + 1, newEnd + s);
        } else {
            const float newEnd = end - s;
            if (newEnd <= start + 1e-4f) return;
            setCellValue(1, row, newEnd);
            setCellValue(0, row + 1, newEnd + s);
        }
    } else if (col == 0 && row >= 1 && row <= 4) {
        const float start = cellValue(0, row);
        const float end = row == 4 ? lastLimit_ : cellValue(1, row);
        const float prevStart = row == 1 ? 0.0f : cellValue(0, row - 1);
        if (up) {
            const float newStart = start + s;
            if (newStart >= end - 1e-4f) return;
            setCellValue(0, row, newStart);
            setCellValue(1, row - 1, newStart - s);
        } else {
            const float newStart = start - s;
            // What is compared is the previous range's new end, one step below the new start. In
            // row 1 a start of 0.02 with a step of 0.01 stays put, because that end would fall to
            // 0.
            if (newStart - s <= prevStart + 1e-4f) return;
            setCellValue(0, row, newStart);
            setCellValue(1, row - 1, newStart - s);
        }
    }
}

// Any notification, not just a spin, reads the bounds back and recounts. Only the end column is
// read, which is why spin has to update the end cell even when the user moved a start.
int CStatisticsGrid::OnCellTypeNotify(long id, int col, long row, long msg, LONG_PTR) {
    if (id == spinIndex_ && (msg == UGCT_SPINBUTTONUP || msg == UGCT_SPINBUTTONDOWN))
        spin(col, row, msg == UGCT_SPINBUTTONUP);
    // The cells show the user's unit; the bounds stay millimetres.
    for (int r = 0; r < 4; ++r) limits_[r] = metric_ ? cellValue(1, r) : cellValue(1, r) * 25.4f;
    countStitchLengths();
    RedrawAll();
    return 1;
}
