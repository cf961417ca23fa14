#include "stitchedit/StitchCommandCmds.h"
#include "designwin/PchWin.h"
#include "editcmds/EditWindow.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PStcSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include "stitchedit/StitchCommandTable.h"
#include <algorithm>

using namespace editcmds;
using stitchedit::StitchEdits;

namespace {

using stitchedit::Place;
using Layout = stitchedit::StitchLayout;
using stitchedit::markEdited;
using stitchedit::undoEdits;
using stitchedit::unifiedDesignOf;

// The machine command of a stitch: what a list write copies into the
// segment's own stitch (position and list marks stay the segment's).
void copyCommand(PStitch& to, const PStitch& from) {
    to.flags = from.flags;
    to.color = from.color;
    to.variant = from.variant;
    to.extras = from.extras;
}

// Writes the segment's own copy of a stitch.
void writeSegmentStitch(GenericSegment* s, int offset, const PStitch& value) {
    if (!s || offset < 0 || offset >= s->getNumStitches()) return;
    PStitch next = s->getStitches()[static_cast<size_t>(offset)];
    copyCommand(next, value);
    s->setStitch(offset, next);
}

// Gives the stitch at index its new command, remembering what it had;
// the observers are told by the caller (quiet) or at once.
void writeStitch(PchWin& w, UnifiedDesign* d, const Layout& layout, int index, const PStitch& value, StitchEdits& edits,
                 bool quiet) {
    PStcNode* node = w.getStcDesign().getStitchNodeForChange(index);
    if (!node) return;
    const Place p = layout.at(index);
    GenericSegment* owner = d && p.segment >= 0 && !p.connection ? d->segment(p.segment) : nullptr;
    edits.stitches.push_back({index, node->getStitch(), owner, p.offset});
    PStitch next = node->getStitch();
    copyCommand(next, value);
    if (quiet)
        node->getStitch() = next;
    else
        w.replaceStitch(node, index, next);
    if (!d) return;
    writeSegmentStitch(owner, p.offset, next);
    markEdited(*d, p, edits);
}

// Gives the stitches after index the colour, up to the next colour change
// (which keeps its own).
void recolourBlock(PchWin& w, UnifiedDesign* d, const Layout& layout, int index, int colour, StitchEdits& edits) {
    const PStcDesign& list = w.getStcDesign();
    for (int i = index + 1; i < list.getStcNumber(); ++i) {
        const PStitch& s = list.stitches()[static_cast<size_t>(i)];
        if (s.isColorChange()) break;
        if (s.getColor() == colour) continue;
        PStitch v = s;
        v.setColor(colour);
        writeStitch(w, d, layout, i, v, edits, true);
    }
}

// The palette whose length bounds the thread commands.
int stitchCommandCmdsThreadCount(PchWin& w, UnifiedDesign* d) {
    return d ? d->getPalette().length() : w.getStcDesign().getStcPalette().length();
}

// The data word and colour a command writes into an existing stitch.
bool takesData(int flags) { return flags == 15 || flags == 16 || (flags >= 38 && flags <= 48); }
bool takesColour(int flags) { return flags == 15 || flags == 16 || flags == 38 || flags == 39; }

void finish(PchWin& w) {
    w.notifyStitchesChanged();
    if (PStcNode* current = w.getCurrentStitchNode()) w.selectVirtualNeedle(current->getStitch().getColor());
    w.repaint(1);
}

// Gives the stitch the sequin, when the command carries one.
void giveSequin(PStitch& v, const std::optional<StitchSequinParams>& sequin) {
    if (!sequin) return;
    v.setSequin(sequin->shape, sequin->xRadius, sequin->yRadius, sequin->holeRadius);
    v.setSequinNeedle(sequin->needle);
    v.setSequinIsProportionalResize(sequin->proportional);
    v.setSequinAngle(sequin->angle);
}

int indexOf(IDesignWin* window, PStcNode* node) {
    PchWin* w = stitchLayer(window);
    return w && node ? w->getStcDesign().find(node) : -1;
}

}  // namespace

// ---- one stitch ----

PStitchCommandCmd::PStitchCommandCmd(IDesignWin* window, PStcNode* node, int command, int data, int colour)
    : PPchStateCmd(window), index_(indexOf(window, node)), command_(command), data_(data), colour_(colour) {}

PStitchCommandCmd::PStitchCommandCmd(IDesignWin* window, PStcNode* node, int command, const StitchSequinParams& sequin)
    : PStitchCommandCmd(window, node, command) {
    sequin_ = sequin;
}

int PStitchCommandCmd::doExecute() {
    PchWin* w = stitchLayer(getWindow());
    PStcNode* node = w ? w->getStcDesign().getStitchNode(index_) : nullptr;
    if (!node) return 0;
    UnifiedDesign* d = unifiedDesignOf(getWindow());
    // The list's own neighbour walk wraps round: the first stitch has no
    // previous colour.
    int colour = index_ > 0 ? w->getStcDesign().stitches()[static_cast<size_t>(index_ - 1)].getColor() : -1;
    int flags = 0, head = 0;
    if (const StitchCommandEntry* e = stitchCommandBySetId(command_)) {
        flags = e->flags;
        head = e->head;
    } else if (command_ >= kThreadCommandBase && command_ < kThreadCommandBase + stitchCommandCmdsThreadCount(*w, d)) {
        flags = PSF_ColorChange;
        colour = command_ - kThreadCommandBase;
    } else {
        colour = -1;
    }
    // The list makes a connection's stitches again from the segments on
    // either side: of its commands only a colour change can become another
    // thread or a normal stitch, which the recoloured segments after it keep.
    if (node->getStitch().hasMark(PSM_Connection) &&
        !(node->getStitch().isColorChange() && (flags == PSF_ColorChange || flags == PSF_Normal)))
        return 0;
    PStitch v = node->getStitch();
    v.setFlags(flags);
    v.variant = static_cast<uint8_t>(head);
    if (colour >= 0) v.setColor(colour);
    if (takesData(flags)) v.setData(data_);
    if (colour_ >= 0 && takesColour(flags)) v.setColor(colour_ & 0xFF);
    giveSequin(v, sequin_);
    edits_ = {};
    const Layout layout(d);
    writeStitch(*w, d, layout, index_, v, edits_, true);
    if (colour >= 0) recolourBlock(*w, d, layout, index_, colour, edits_);
    finish(*w);
    return 1;
}

int PStitchCommandCmd::doUndo() {
    PchWin* w = stitchLayer(getWindow());
    if (!w || !w->getStcDesign().getStitchNode(index_)) return 0;
    undoEdits(*w, unifiedDesignOf(getWindow()), edits_);
    finish(*w);
    return 1;
}

// ---- every selected stitch ----

PMultiStitchCommandCmd::PMultiStitchCommandCmd(IDesignWin* window, const PStcSelection& selection, int command,
                                               int data, int colour)
    : PPchStateCmd(window), command_(command), data_(data), colour_(colour) {
    for (PStcNode* node : selection.getSelectionStitchList()) {
        const int i = indexOf(window, node);
        if (i >= 0) indices_.push_back(i);
    }
}

PMultiStitchCommandCmd::PMultiStitchCommandCmd(IDesignWin* window, const PStcSelection& selection, int command,
                                               const StitchSequinParams& sequin)
    : PMultiStitchCommandCmd(window, selection, command) {
    sequin_ = sequin;
}

int PMultiStitchCommandCmd::doExecute() {
    PchWin* w = stitchLayer(getWindow());
    const StitchCommandEntry* e = stitchCommandBySetId(command_);
    if (!w || !e) return 0;
    UnifiedDesign* d = unifiedDesignOf(getWindow());
    edits_ = {};
    const Layout layout(d);
    for (int i : indices_) {
        PStcNode* node = w->getStcDesign().getStitchNode(i);
        // A connection's stitches are made again from the segments: they
        // keep their commands.
        if (!node || node->getStitch().hasMark(PSM_Connection)) continue;
        PStitch v = node->getStitch();
        v.setFlags(e->flags);
        v.variant = static_cast<uint8_t>(e->head);
        if (takesData(e->flags)) v.setData(data_);
        if (colour_ >= 0 && takesColour(e->flags)) v.setColor(colour_ & 0xFF);
        giveSequin(v, sequin_);
        writeStitch(*w, d, layout, i, v, edits_, true);
    }
    if (edits_.stitches.empty()) return 0;
    finish(*w);
    return 1;
}

int PMultiStitchCommandCmd::doUndo() {
    PchWin* w = stitchLayer(getWindow());
    if (!w) return 0;
    undoEdits(*w, unifiedDesignOf(getWindow()), edits_);
    finish(*w);
    return 1;
}

// ---- a new stitch ----

PStitchAddCmdByMenu::PStitchAddCmdByMenu(IDesignWin* window, int command, PStcNode* node, int data, int colour)
    : PPchStateCmd(window), index_(indexOf(window, node)), command_(command), data_(data), colour_(colour) {}

PStitchAddCmdByMenu::PStitchAddCmdByMenu(IDesignWin* window, int command, PStcNode* node, int data,
                                         const StitchSequinParams& sequin)
    : PStitchAddCmdByMenu(window, command, node, data) {
    sequin_ = sequin;
}

int PStitchAddCmdByMenu::doExecute() {
    PchWin* w = stitchLayer(getWindow());
    PStcNode* node = w ? w->getStcDesign().getStitchNode(index_) : nullptr;
    if (!node) return 0;
    UnifiedDesign* d = unifiedDesignOf(getWindow());
    PStitch v = node->getStitch();
    // A copy of the stitch's place, carrying only the new command.
    v.marks = 0;
    v.extras = 0;
    v.variant = 0;
    int flags = 0, thread = -1, carries = 0;
    if (const StitchCommandEntry* e = stitchCommandByInsertId(command_)) {
        flags = e->flags;
        v.variant = static_cast<uint8_t>(e->head);
        carries = e->carries;
    } else if (command_ >= kThreadCommandBase && command_ < kThreadCommandBase + stitchCommandCmdsThreadCount(*w, d)) {
        flags = PSF_ColorChange;
        thread = command_ - kThreadCommandBase;
    }
    v.setFlags(flags);
    if (thread >= 0) v.setColor(thread);
    if (carries) v.setData(data_);
    if (colour_ >= 0 && flagsCarryColour(flags)) v.setColor(colour_ & 0xFF);
    giveSequin(v, sequin_);
    // After a segment's own stitch it joins that segment; after a
    // connection stitch it leads the segment the connection runs into (the
    // design makes the connection again in front of it).
    const Layout before(d);
    const Place anchor = before.at(index_);
    int at = index_ + 1;
    Place into = anchor;
    GenericSegment* owner = d && anchor.segment >= 0 ? d->segment(anchor.segment) : nullptr;
    int offset = anchor.connection ? 0 : anchor.offset + 1;
    if (owner && anchor.connection) {
        // A connection is made again from the segments on either side: the
        // new stitch joins the one whose end it stands on, so that neither
        // segment moves. Standing where the next one starts, it leads that
        // one; elsewhere (a colour change or trim where the previous one
        // ends) it ends the previous one.
        const StitchRun next = owner->getStitches();
        int previous = -1, end = -1;
        const bool leads = !next.empty() && next.front().x == v.x && next.front().y == v.y;
        if (!leads && before.previous(anchor.segment, previous, end)) {
            owner = d->segment(previous);
            offset = owner->getNumStitches();
            at = end;
            into = {previous, 0, offset};
        } else {
            at = before.ownStart(anchor.segment);
        }
        // In the thread of the segment it joins, which a colour change's
        // copy would otherwise carry over the change.
        const StitchRun joined = owner->getStitches();
        if (thread < 0 && !(colour_ >= 0 && flagsCarryColour(flags)) && !joined.empty())
            v.setColor((offset == 0 ? joined.front() : joined.back()).getColor());
    }
    if (!w->getStcDesign().insert(v, at)) return 0;
    inserted_ = at;
    edits_ = {};
    insertedIn_ = owner;
    insertedOffset_ = offset;
    if (owner) {
        owner->insertStitch(offset, v);
        markEdited(*d, {into.segment, 0, 0}, edits_);
    }
    if (thread >= 0) recolourBlock(*w, d, Layout(d), at, thread, edits_);
    finish(*w);
    return 1;
}

int PStitchAddCmdByMenu::doUndo() {
    PchWin* w = stitchLayer(getWindow());
    if (!w) return 0;
    if (inserted_ < 0) return 1;
    // The recoloured stitches first, at the indices they had with the new
    // stitch in the list.
    undoEdits(*w, unifiedDesignOf(getWindow()), edits_);
    if (insertedIn_) insertedIn_->removeStitch(insertedOffset_);
    w->getStcDesign().remove(inserted_);
    inserted_ = -1;
    finish(*w);
    return 1;
}
