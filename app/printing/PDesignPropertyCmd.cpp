/*
 * Changes a design's overall properties as one undoable command. The constructor records the old
 * values and decides once whether the stitches must be made again; execute and undo both follow
 * that decision. Execute fills the segment records that undo later restores from, so undo relies
 * on an earlier execute. A refused command, or one without a design, changes nothing and answers
 * 0.
 */
#include "printing/PDesignPropertyCmd.h"
#include "besko/geometry.h"
#include "corvane/IOutlineWin.h"
#include "corvane/PToolWin.h"
#include "designwin/DesignWin.h"
#include "fosmere/PSelection.h"
#include "rastock/generate.h"

namespace {
// The start command and its chenille height are written into the stitches'
// first command; every other design setting changes how segments stitch.
bool isStartSetting(const PSetting& s) {
    return *s.getLabel() == gDesignStartCommand || *s.getLabel() == gDesignStartCommandHeight;
}

// Whether a machine format stitches differently: any of the four lengths
// that split stitches changed.
bool splitsDifferently(const StitchOptions& a, const StitchOptions& b) {
    return a.getMaxLength() != b.getMaxLength() || a.getHardLength() != b.getHardLength() ||
           a.getMaxRealLength() != b.getMaxRealLength() || a.getSplitJumpLength() != b.getSplitJumpLength();
}

// Moves each edge about the centre and rounds: edges 0 and 100 at scale 1.5 have their centre at
// 50 and become -25 and 125.
DozHeader scaledHeader(const DozHeader& h, double scale) {
    DozHeader r = h;
    const double cx = (double(h.left) + h.right) / 2, cy = (double(h.top) + h.bottom) / 2;
    auto at = [](double c, double v, double s) { return static_cast<int32_t>(std::lround(c + (v - c) * s)); };
    r.left = at(cx, h.left, scale);
    r.right = at(cx, h.right, scale);
    r.top = at(cy, h.top, scale);
    r.bottom = at(cy, h.bottom, scale);
    return r;
}
}  // namespace

// A scale that counts as zero is taken as 1, which also keeps undo's 1 / scale_ finite.
PDesignPropertyCmd::PDesignPropertyCmd(IDesignWin* window, double scale, double masterDensity,
                                       const PList<PString>& notes, double fabricThickness, const PString& formatName,
                                       const StitchOptions& options, const PList<PSetting*>* settings)
    : PBaseCmd(window),
      window_(window),
      newDensity_(masterDensity),
      newNotes_(notes),
      scale_(IS_ZERO(scale, 1e-9) ? 1.0 : scale),
      newThickness_(fabricThickness),
      newFormatName_(formatName),
      newFormat_(options) {
    UnifiedDesign* d = design();
    if (!d) return;
    oldDensity_ = d->getMasterDensity();
    oldNotes_ = d->getDesignNotes();
    oldThickness_ = d->getFabricThicknessSetting();
    oldFormatName_ = d->getMachineFormatName();
    oldFormat_ = d->getMachineFormat();
    oldHeader_ = d->getHeader();
    bool otherSettings = false;
    if (settings) {
        // Keeps only settings the design already has with a different value. Each one adds a
        // wanted and a previous copy together, so the two lists stay parallel; a setting with no
        // match is passed over.
        PSetBag present(d->getAppliedSettings());
        for (const PSetting* s : *settings) {
            if (!s) continue;
            for (const PSetting* m : present.getSettingsMatching(s->getLabel())) {
                if (!m || m->isEqual(*s)) continue;
                PSetting* wanted = s->copy();
                PSetting* was = m->copy();
                if (!wanted || !was) {
                    // A command that cannot hold what it would change must
                    // not change anything.
                    delete wanted;
                    delete was;
                    refused_ = 1;
                    return;
                }
                newSettings_.add(wanted);
                oldSettings_.add(was);
                if (!isStartSetting(*s)) otherSettings = true;
                break;
            }
        }
    }
    // Notes, fabric thickness and the start settings do not count here: a command that changes
    // only those leaves the stitches as they are.
    regenerate_ = otherSettings || oldDensity_ != newDensity_ || !IS_EQUAL(scale_, 1.0, 1e-9) ||
                          oldFormatName_ != newFormatName_ || oldFormat_ != newFormat_
                      ? 1
                      : 0;
}

PDesignPropertyCmd::~PDesignPropertyCmd() { window_ = nullptr; }

UnifiedDesign* PDesignPropertyCmd::design() const { return window_ ? window_->getUnifiedDesign() : nullptr; }

// Replaces the outline's selection with a new one over the same segments. The new one is built
// first, because it reads its segments from the selection that is then cleared.
void PDesignPropertyCmd::carrySelection() {
    IOutlineWin* outline = window_->getOutlineWin();
    if (!outline) return;
    PSelection* current = outline->getSelection(0);
    if (!current) return;
    auto* fresh = new PSelection(current->getSegments());
    outline->setSelection(nullptr, 0);
    outline->setSelection(fresh, 0);
}

void PDesignPropertyCmd::refreshWindow() {
    if (auto* w = dynamic_cast<DesignWin*>(window_)) {
        w->updateDesignInfo();
        w->updateViewExtent();
        w->updateRulers();
    }
    window_->repaint(1);
}

int PDesignPropertyCmd::execute() {
    UnifiedDesign* d = design();
    if (!d || refused_) return 0;
    // The segments are recorded before any property changes, so that undo can return to their
    // earlier state.
    if (regenerate_) {
        preprocessUnifiedSegmentCommand(*d, genState_, segmentData_);
        for (int i = 0; i < d->numSegs(); ++i) processUnifiedSegmentCommand(*d, segmentData_, d->segment(i));
    }
    d->setMasterDensity(newDensity_);
    // Scaled from the header saved at construction, not the current one, so executing again after
    // an undo gives the same result.
    d->setHeader(scaledHeader(oldHeader_, scale_));
    if (oldNotes_ != newNotes_) d->setDesignNotes(newNotes_);
    if (oldThickness_ != newThickness_) d->setStcFabricThickness(newThickness_);
    if (oldFormat_ != newFormat_ || oldFormatName_ != newFormatName_) d->setMachineFormat(newFormatName_, newFormat_);
    d->setSettingList(newSettings_.getSettings());
    if (regenerate_) {
        window_->repaint(1);
        // The order matters: the shapes are scaled and every segment is marked out of date before
        // the stitches are generated from them.
        d->scaleDesign(scale_);
        for (int i = 0; i < d->numSegs(); ++i) d->segment(i)->setOutOfDate(1);
        const bool resplit = splitsDifferently(oldFormat_, newFormat_);
        // Forced splitting is raised only around the generation and then put back to what it was,
        // so it does not leak into later work.
        const int savedResplit = d->getForceResplit();
        if (resplit) d->forceResplit(1);
        generateDesignStitches(*d);
        if (resplit) d->forceResplit(savedResplit);
        carrySelection();
        postprocessUnifiedSegmentCommand(*d, segmentData_);
        refreshWindow();
    }
    return 1;
}

// Puts back the saved values under the same conditions execute used, so only what was changed is
// written.
int PDesignPropertyCmd::undo() {
    UnifiedDesign* d = design();
    if (!d || refused_) return 0;
    d->setMasterDensity(oldDensity_);
    d->setHeader(oldHeader_);
    if (oldNotes_ != newNotes_) d->setDesignNotes(oldNotes_);
    if (oldThickness_ != newThickness_) d->setStcFabricThickness(oldThickness_);
    if (oldFormat_ != newFormat_ || oldFormatName_ != newFormatName_) d->setMachineFormat(oldFormatName_, oldFormat_);
    d->setSettingList(oldSettings_.getSettings());
    if (regenerate_) {
        window_->repaint(1);
        // The inverse factor: a design enlarged by 1.25 is scaled by 0.8. The header needs no such
        // step, as its saved copy was restored above without rounding.
        d->scaleDesign(1.0 / scale_);
        carrySelection();
        undoUnifiedSegmentCommand(*d, genState_, segmentData_);
        refreshWindow();
    }
    return 1;
}

// Edits survive when nothing is regenerated. Otherwise one modified segment, or a modified
// connection, is enough to answer 0.
int PDesignPropertyCmd::canPreserveStcEdits() {
    UnifiedDesign* d = design();
    if (!regenerate_ || !d) return 1;
    for (int i = 0; i < d->numSegs(); ++i)
        if (d->isSegmentStitchesModified(i)) return 0;
    // The connection test takes a selection, so all segments are gathered to cover the whole
    // design.
    PSelection all;
    for (int i = 0; i < d->numSegs(); ++i) all.add(d->segment(i));
    return d->isConnectionStitchesModified(all) ? 0 : 1;
}

int PDesignPropertyCmd::getStcEditWarningType() {
    // Answers 2 only when both flags are set, and 0 otherwise or without a design; whether this
    // command regenerates plays no part.
    UnifiedDesign* d = design();
    return d && d->getSTOFlag() && d->getSegmentsSTO() ? 2 : 0;
}
