/*
 * Shows the design's colour blocks as grid rows and turns the comment column back into design
 * notes. OnInitDialog counts the blocks, sizes and fills the grid, then lays the stored comments
 * over the rows; OnOK reads the cells through cellText and hands over a rebuilt note list as a
 * command. The row index is the only link between a comment and its block, so both directions must
 * use the same zero-based numbering. OnOK relies on the row count and flags set by OnInitDialog
 * and does nothing if the grid was not filled.
 */
#include "printing/stc_property_page_needles.h"
#include "althrom/ThreadDB.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "fosmere/DesignFigures.h"
#include "fosmere/PDesign.h"
#include "kestrow/PStringResManager.h"
#include "printing/DesignNoteTags.h"
#include "printing/PDesignPropertyCmd.h"
#include "printing/PropertyTemplates.h"
#include <algorithm>
#include <cstdio>
#include <string>

using namespace proptemplates;

namespace {
// String resource ids by grid column; kMinWidths follows the same column order and counts in
// widths of the letter M.
constexpr int kHeadings[6] = {2152, 2153, 2154, 2155, 2156, 2157};
constexpr int kMinWidths[6] = {4, 7, 5, 7, 5, 10};
constexpr short kRight = 2;
}  // namespace

stc_property_page_needles::stc_property_page_needles(PWindowObject* w) : CPropertyPage(kNeedlesPage), window(w) {
    registerTemplates();
}

stc_property_page_needles::~stc_property_page_needles() { window = nullptr; }

// Null when there is no window or when it is not an IDesignWin, so callers must test the result.
UnifiedDesign* stc_property_page_needles::design() const {
    auto* w = dynamic_cast<IDesignWin*>(window);
    return w ? w->getUnifiedDesign() : nullptr;
}

// A nonzero result from QuickGetText counts as no text, and before the grid is attached it is not
// asked at all.
PString stc_property_page_needles::cellText(int col, int row) const {
    CString text;
    if (!filled_ || threadGrid.QuickGetText(col, row, &text) != 0) return PString();
    return PString(text.GetString());
}

BOOL stc_property_page_needles::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    auto* w = dynamic_cast<IDesignWin*>(window);
    UnifiedDesign* d = design();
    if (!w || !d) return TRUE;
    auto* dwin = dynamic_cast<DesignWin*>(w);
    viewOnly_ = dwin && dwin->isNotEditable() ? 1 : 0;
    if (viewOnly_) threadGrid.setEditable(0);
    IConsoleApp* app = getConsoleApp();
    PProfileUserContext* user = app ? app->getUserContext() : nullptr;
    PProfileWorkstationContext* ws = app ? app->getWorkstationContext() : nullptr;
    // Without a user context the lengths are shown in metres.
    const bool metric = !user || user->getUnitPreferences()->isMetric();
    const char* unit = metric ? "m" : "\"";
    threadGrid.AttachGrid(this, IDC_NEEDLE_GRID);
    filled_ = 1;

    const DesignFigures f = countDesignFigures(d->getStcDesign(), 0, d->getStcFabricThickness(),
                                               ws ? ws->getThreadConsumptionAdjustment() : 1.0);
    // A design without real stitches gets no rows, even if the count returned blocks.
    rows_ = f.realStitches ? static_cast<int>(f.blocks.size()) : 0;
    threadGrid.SetNumberCols(6, FALSE);
    threadGrid.SetNumberRows(rows_, FALSE);
    CDC* dc = GetDC();
    const int m = dc ? dc->GetTextExtent(CString("M")).cx : 8;
    threadGrid.SetSH_Width(2 * m);
    for (int c = 0; c < 6; ++c) {
        PString heading;
        heading = getStringResManager()->get(kHeadings[c]);
        // With an M of 10 pixels, a minimum of 7 gives 70; a heading 85 pixels wide raises that to
        // 95, its own width plus one M.
        int width = kMinWidths[c] * m;
        if (dc) width = std::max(width, static_cast<int>(dc->GetTextExtent(CString(heading.c_str())).cx) + m);
        threadGrid.SetColWidth(c, width);
        threadGrid.QuickSetText(c, -1, heading.c_str());
    }
    if (dc) ReleaseDC(dc);
    const ThreadPalette& palette = d->getPalette();
    char buf[64];
    for (int i = 0; i < rows_; ++i) {
        const DesignColorBlock& b = f.blocks[static_cast<size_t>(i)];
        std::snprintf(buf, sizeof buf, "%i", i + 1);
        threadGrid.QuickSetText(-1, i, buf);
        threadGrid.QuickSetAlignment(-1, i, kRight);
        // A needle outside the palette leaves colour, maker and code unset, while length and
        // stitch count are still written below.
        if (b.needle >= 0 && b.needle < palette.length()) {
            const ThreadProperty& t = palette[b.needle];
            threadGrid.QuickSetBackColor(0, i, t.colour);
            threadGrid.QuickSetText(3, i, ThreadDB::brandToString(t.brand).c_str());
            threadGrid.QuickSetText(4, i, t.code.c_str());
        }
        // Thread length is in millimetres: 5080 shows as 5.08 m or 200.00 inches.
        std::snprintf(buf, sizeof buf, "%27.2f %s", metric ? b.threadLength / 1000 : b.threadLength / 25.4, unit);
        threadGrid.QuickSetText(1, i, buf);
        std::snprintf(buf, sizeof buf, "%27i", b.stitches);
        threadGrid.QuickSetText(2, i, buf);
        for (int c : {1, 2, 4}) threadGrid.QuickSetAlignment(c, i, kRight);
    }
    threadGrid.RedrawAll();
    // Comments go in after the rows exist, since the row number in the note picks the cell. If two
    // lines name the same row, the later one is shown.
    for (const PString& line : d->getStcDesignNotes()) {
        int row = -1;
        PString comment;
        if (notetags::parseNeedleComment(line, row, comment) && row >= 0 && row < rows_)
            threadGrid.QuickSetText(CThreadGrid::kCommentColumn, row, comment.c_str());
    }
    return TRUE;
}

void stc_property_page_needles::OnOK() {
    auto* w = dynamic_cast<IDesignWin*>(window);
    UnifiedDesign* d = design();
    if (!w || !d || !filled_ || viewOnly_) return;
    PList<PString> notes;
    // First keeps each line that is not a comment of a shown row, in its old order; the shown
    // rows' comments are then added afresh from the grid.
    for (const PString& line : d->getStcDesignNotes()) {
        int row = -1;
        PString comment;
        // Comments of rows this grid does not show are not the grid's to drop.
        if (notetags::parseNeedleComment(line, row, comment) && row >= 0 && row < rows_) continue;
        notes.add(line);
    }
    for (int i = 0; i < rows_; ++i) {
        const PString text = cellText(CThreadGrid::kCommentColumn, i);
        // An empty cell adds nothing, and its old line was left out above, so clearing a cell
        // deletes the comment.
        if (text.length()) notes.add(notetags::formatNeedleComment(i, text));
    }
    if (notes == d->getStcDesignNotes()) return;
    // Density, thickness and machine format are passed as the design holds them now, so that only
    // the notes differ.
    auto* cmd = new PDesignPropertyCmd(w, 1.0, d->getMasterDensity(), notes, d->getStcFabricThickness(),
                                       d->getMachineFormatName(), d->getMachineFormat(), nullptr);
    auto* dw = dynamic_cast<DesignWin*>(w);
    IToolApp* tools = getToolApp();
    // With a canvas the command goes to the log and must not be deleted here; otherwise it is run
    // once and freed at once.
    if (tools && dw && dw->getCanvas()) {
        tools->logCommand(dw->getCanvas(), cmd);
        dw->getCanvas()->setModified(1);
    } else {
        cmd->execute();
        delete cmd;
    }
}
