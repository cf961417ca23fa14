/*
 * Checks a move completely, then writes the stitch and its re-spaced soft neighbours through one
 * StitchValueWriter, which fills edits_ for undo. Since those writes may rebuild the stitch list,
 * doExecute looks up where the stitch ended up before making it current. doUndo plays edits_ back
 * and returns to index_.
 */
#include "stitchedit/PMoveStitchCmd.h"
#include "designwin/PchWin.h"
#include "editcmds/EditWindow.h"

using stitchedit::StitchLayout;
using stitchedit::StitchValueWriter;

namespace {
int indexIn(IDesignWin* window, PStcNode* node) {
    PchWin* w = editcmds::stitchLayer(window);
    return w && node ? w->getStcDesign().find(node) : -1;
}

// NaN fails both comparisons and is therefore refused.
bool inStitchRange(double v) { return v >= -32768.0 && v <= 32767.0; }

// Spreads the soft stitches strictly between from and to evenly on the line
// between their ends' positions (to's new position given).
void respace(StitchValueWriter& writer, const PStcDesign& list, int from, int to, DPoint a, DPoint b) {
    // With from 4 and to 8 there are three stitches to place, at t = 1/4, 1/2 and 3/4; between x =
    // 0 and x = 100 they land on 25, 50 and 75. Adjacent ends give count 0 and nothing is written.
    const int count = to - from - 1;
    for (int k = 1; k <= count; ++k) {
        PStitch v = list.stitches()[static_cast<size_t>(from + k)];
        const double t = static_cast<double>(k) / (count + 1);
        v.setPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        writer.write(from + k, v);
    }
}
}  // namespace

PMoveStitchCmd::PMoveStitchCmd(IDesignWin* window, PStcNode* node, const DPoint& target)
    : PSelStitchCmd(window), index_(indexIn(window, node)), target_(target) {}

int PMoveStitchCmd::doExecute() {
    PchWin* w = editcmds::stitchLayer(getWindow());
    if (!w) return 0;
    PStcDesign& list = w->getStcDesign();
    PStcNode* node = list.getStitchNode(index_);
    if (!node) return 0;
    const PStitch& s = node->getStitch();
    if (s.isBegin() || s.isEndRewind() || s.hasMark(PSM_Connection)) return 0;
    if (!inStitchRange(target_.x) || !inStitchRange(target_.y)) return 0;
    // Both neighbours are checked before anything moves.
    PStcNode* prev = list.getPrevHardNode(node);
    PStcNode* next = list.getNextHardNode(node);
    if (!prev || !next) return 0;
    const int p = list.find(prev), n = list.find(next);
    UnifiedDesign* d = stitchedit::unifiedDesignOf(getWindow());
    // Cleared so that executing again does not add to the edits of an earlier run.
    edits_ = {};
    const StitchLayout before(d);
    StitchValueWriter writer(*w, d, edits_);
    PStitch moved = s;
    moved.setPoint(target_.x, target_.y);
    // Read back from moved, so the soft stitches line up with the coordinates the stitch really
    // holds.
    const DPoint at(moved.x, moved.y);
    if (!writer.write(index_, moved)) {
        writer.finish();
        stitchedit::undoEdits(*w, d, edits_);
        return 0;
    }
    respace(writer, list, p, index_, DPoint(prev->x, prev->y), at);
    respace(writer, list, index_, n, at, DPoint(next->x, next->y));
    writer.finish();
    int current = index_;
    // After a rebuild index_ may point to a different stitch. If the stitch was 6 into its segment
    // and that segment now starts at 43, it is found at 49; a start below 0 gives -1 and the
    // current stitch is left alone.
    if (writer.rebuilt()) {
        const stitchedit::Place place = before.at(index_);
        const int start = StitchLayout(d).ownStart(place.segment);
        current = start < 0 ? -1 : start + place.offset;
    }
    if (current >= 0) {
        w->setCurrentStitch(current);
        if (PStcNavigator* nav = w->getStitchNavigator()) nav->setCurrentStitch(current);
    }
    w->notifyStitchesChanged();
    w->repaint(1);
    return 1;
}

int PMoveStitchCmd::doUndo() {
    PchWin* w = editcmds::stitchLayer(getWindow());
    if (!w) return 0;
    stitchedit::undoEdits(*w, stitchedit::unifiedDesignOf(getWindow()), edits_);
    w->setCurrentStitch(index_);
    if (PStcNavigator* nav = w->getStitchNavigator()) nav->setCurrentStitch(index_);
    w->notifyStitchesChanged();
    w->repaint(1);
    return 1;
}

PCommand* makeMoveStitchCmd(IDesignWin* window, PStcNode* node, const DPoint& target) {
    return node ? new PMoveStitchCmd(window, node, target) : nullptr;
}
