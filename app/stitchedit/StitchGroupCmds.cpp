#include "stitchedit/StitchGroupCmds.h"
#include "designwin/PchWin.h"
#include "editcmds/EditWindow.h"
#include "fosmere/PStcSelection.h"
#include "stitchedit/PStitchChainMap.h"
#include <algorithm>

using stitchedit::StitchLayout;
using stitchedit::StitchValueWriter;

namespace {

// Where a stitch of the layout stands in the list as it is now: a segment's
// own stitch keeps its offset in the segment when the list is built again
// (its connections may have changed length).
int relocate(int index, const StitchLayout& before, const StitchLayout& after) {
    const stitchedit::Place p = before.at(index);
    if (p.segment < 0 || p.connection) return index;
    const int start = after.ownStart(p.segment);
    return start < 0 ? -1 : start + p.offset;
}

void finishGroup(PchWin& w, int current, const std::vector<int>& selected) {
    if (current >= 0) {
        w.setCurrentStitch(current);
        if (PStcNavigator* n = w.getStitchNavigator()) n->setCurrentStitch(current);
    }
    auto selection = std::make_unique<PStcSelection>(w.getStcDesign());
    for (int i : selected)
        if (PStcNode* node = w.getStcDesign().getStitchNode(i)) selection->add(node);
    w.setStcSelection(selection.release());
    w.notifyStitchesChanged();
    w.repaint(1);
}

}  // namespace

PStitchGroupCmd::PStitchGroupCmd(IDesignWin* window, const PStcSelection* selection) : PPchStateCmd(window) {
    if (!selection) return;
    PchWin* w = editcmds::stitchLayer(window);
    for (PStcNode* node : selection->getSelectionStitchList())
        selected_.push_back(w ? w->getStcDesign().find(node) : -1);
}

int PStitchGroupCmd::doExecute() {
    PchWin* w = editcmds::stitchLayer(getWindow());
    if (!w || !isReversible()) return 0;
    PStcDesign& list = w->getStcDesign();
    UnifiedDesign* d = stitchedit::unifiedDesignOf(getWindow());
    currentBefore_ = w->getCurrentStitch();

    PIndexSelection indices;
    for (int i : selected_)
        if (i >= 0) indices.add(i);
    PStitchChainMap chains;
    chains.build(&list, indices);
    std::vector<int> ends = chains.getEndIndices();
    std::sort(ends.begin(), ends.end());
    auto isEnd = [&](int i) { return std::binary_search(ends.begin(), ends.end(), i); };

    // Every new position is worked out before anything changes, so that a
    // group that would leave the stitch range is refused whole.
    struct Change {
        int index;
        PStitch value;
    };
    std::vector<Change> changes;
    std::vector<int> kept;  // the new selection: hard stitches and preserved ends
    changes.reserve(selected_.size());
    for (int i : selected_) {
        PStcNode* node = list.getStitchNode(i);
        if (!node) continue;
        PStitch v = node->getStitch();
        const bool soft = v.isJump() || v.isNeedleUp();
        if (soft && isEnd(i)) v.preserve(1);
        if (!soft || v.isPreserved()) kept.push_back(i);
        if (applyTransform(v)) return 0;
        changes.push_back({i, v});
    }
    const StitchLayout before(d);
    edits_ = {};
    StitchValueWriter writer(*w, d, edits_);
    int written = 0;
    for (const Change& c : changes) written += writer.write(c.index, c.value);
    writer.finish();
    if (!written) {
        stitchedit::undoEdits(*w, d, edits_);
        return 0;
    }
    currentAfter_ = currentBefore_;
    if (writer.rebuilt()) {
        const StitchLayout after(d);
        currentAfter_ = currentBefore_ >= 0 ? relocate(currentBefore_, before, after) : -1;
        for (int& i : kept) i = relocate(i, before, after);
        for (int& i : ends) i = relocate(i, before, after);
    }
    chainEnds_ = ends;
    finishGroup(*w, currentAfter_, kept);
    return 1;
}

int PStitchGroupCmd::doUndo() {
    PchWin* w = editcmds::stitchLayer(getWindow());
    if (!w) return 0;
    // The recorded values, positions and preserve marks together: a
    // transform rounded to stitch units is not undone by its inverse.
    stitchedit::undoEdits(*w, stitchedit::unifiedDesignOf(getWindow()), edits_);
    finishGroup(*w, currentBefore_, selected_);
    return 1;
}

int PMoveStitchGroupCmd::applyTransform(PStitch& s) const { return s.setPoint(s.x + offset_.x, s.y + offset_.y); }

int PMirrorStitchGroupCmd::applyTransform(PStitch& s) const {
    if (direction_ == 0) return s.setPoint(2.0 * centre_.x - s.x, s.y);
    return s.setPoint(s.x, 2.0 * centre_.y - s.y);
}

int PResizeStitchGroupCmd::isReversible() const { return std::abs(factor_) > 1e-9 ? 1 : 0; }

int PResizeStitchGroupCmd::applyTransform(PStitch& s) const {
    return s.setPoint(centre_.x + (s.x - centre_.x) * factor_, centre_.y + (s.y - centre_.y) * factor_);
}

int PRotateStitchGroupCmd::applyTransform(PStitch& s) const {
    // The angle travels in single precision.
    const double radians = static_cast<double>(static_cast<float>(angle_)) * std::numbers::pi / 180.0;
    const DPoint p = DPoint(s.x, s.y).rotate(radians, centre_);
    return s.setPoint(p.x, p.y);
}
