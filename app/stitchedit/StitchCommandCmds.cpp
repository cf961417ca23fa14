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

// Where a stitch of the list comes from: a segment's own stitches or the
// connection into it.
struct Place {
    int segment = -1;
    int connection = 0;
    int offset = 0;
};

Place locate(const UnifiedDesign& d, int index) {
    int at = 0;
    for (int i = 0; i < d.numSegs(); ++i) {
        const int own = d.segment(i)->getNumStitches();
        if (own == 0) continue;
        const int connection = static_cast<int>(d.getConnection(i).size());
        if (index < at + connection) return {i, 1, index - at};
        if (index < at + connection + own) return {i, 0, index - at - connection};
        at += connection + own;
    }
    return {};
}

UnifiedDesign* unifiedDesignOf(IDesignWin* window) {
    UnifiedWindow* u = unifiedWindow(window);
    return u ? u->getUnifiedDesign() : nullptr;
}

// The machine command of a stitch: what a list write copies into the
// segment's own stitch (position and list marks stay the segment's).
void copyCommand(PStitch& to, const PStitch& from) {
    to.flags = from.flags;
    to.color = from.color;
    to.variant = from.variant;
    to.extras = from.extras;
}

void markEdited(UnifiedDesign& d, const Place& p, StitchEdits& edits) {
    if (p.segment < 0) return;
    GenericSegment* s = d.segment(p.segment);
    for (const StitchEdits::Mark& m : edits.marks)
        if (m.segment == s && m.connection == p.connection) return;
    if (p.connection) {
        edits.marks.push_back({s, 1, d.isConnectionStitchesModified(PSelection(s))});
        d.markConnectionStitchesModified(s, 1);
    } else {
        edits.marks.push_back({s, 0, s->isStitchesModified()});
        s->markStitchesModified(1);
    }
}

// Writes the segment's own copy of the stitch at the place.
void writeSegmentStitch(UnifiedDesign* d, const Place& p, const PStitch& value) {
    if (!d || p.segment < 0 || p.connection) return;
    GenericSegment* s = d->segment(p.segment);
    std::vector<PStitch> own = s->getStitches();
    if (p.offset >= static_cast<int>(own.size())) return;
    copyCommand(own[p.offset], value);
    s->setStitches(std::move(own));
}

// Gives the stitch at index its new command, remembering what it had;
// the observers are told by the caller (quiet) or at once.
void writeStitch(PchWin& w, UnifiedDesign* d, int index, const PStitch& value, StitchEdits& edits, bool quiet) {
    PStcNode* node = w.getStcDesign().getStitchNode(index);
    if (!node) return;
    edits.stitches.push_back({index, node->getStitch()});
    PStitch next = node->getStitch();
    copyCommand(next, value);
    if (quiet)
        node->getStitch() = next;
    else
        w.replaceStitch(node, index, next);
    if (!d) return;
    const Place p = locate(*d, index);
    writeSegmentStitch(d, p, next);
    markEdited(*d, p, edits);
}

// Gives the stitches from index on the colour, up to the next colour change
// (which keeps its own).
void recolourBlock(PchWin& w, UnifiedDesign* d, int index, int colour, StitchEdits& edits) {
    const PStcDesign& list = w.getStcDesign();
    for (int i = index + 1; i < list.getStcNumber(); ++i) {
        const PStitch& s = list.stitches()[static_cast<size_t>(i)];
        if (s.isColorChange()) break;
        if (s.getColor() == colour) continue;
        PStitch v = s;
        v.setColor(colour);
        writeStitch(w, d, i, v, edits, true);
    }
}

void undoEdits(PchWin& w, UnifiedDesign* d, StitchEdits& edits) {
    for (auto it = edits.stitches.rbegin(); it != edits.stitches.rend(); ++it) {
        PStcNode* node = w.getStcDesign().getStitchNode(it->index);
        if (!node) continue;
        node->getStitch() = it->before;
        if (d) writeSegmentStitch(d, locate(*d, it->index), it->before);
    }
    for (auto it = edits.marks.rbegin(); it != edits.marks.rend(); ++it) {
        if (it->connection)
            d->markConnectionStitchesModified(it->segment, it->wasModified);
        else
            it->segment->markStitchesModified(it->wasModified);
    }
    edits = {};
}

// The palette whose length bounds the thread commands.
int threadCount(PchWin& w, UnifiedDesign* d) {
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

int indexOf(IDesignWin* window, PStcNode* node) {
    PchWin* w = stitchLayer(window);
    return w && node ? w->getStcDesign().find(node) : -1;
}

}  // namespace

// ---- one stitch ----

PStitchCommandCmd::PStitchCommandCmd(IDesignWin* window, PStcNode* node, int command, int data, int colour)
    : PPchStateCmd(window), index_(indexOf(window, node)), command_(command), data_(data), colour_(colour) {}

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
    } else if (command_ >= kThreadCommandBase && command_ < kThreadCommandBase + threadCount(*w, d)) {
        flags = PSF_ColorChange;
        colour = command_ - kThreadCommandBase;
    } else {
        colour = -1;
    }
    PStitch v = node->getStitch();
    v.setFlags(flags);
    v.variant = static_cast<uint8_t>(head);
    if (colour >= 0) v.setColor(colour);
    if (takesData(flags)) v.setData(data_);
    if (colour_ >= 0 && takesColour(flags)) v.setColor(colour_ & 0xFF);
    edits_ = {};
    writeStitch(*w, d, index_, v, edits_, true);
    if (colour >= 0) recolourBlock(*w, d, index_, colour, edits_);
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

int PMultiStitchCommandCmd::doExecute() {
    PchWin* w = stitchLayer(getWindow());
    const StitchCommandEntry* e = stitchCommandBySetId(command_);
    if (!w || !e) return 0;
    UnifiedDesign* d = unifiedDesignOf(getWindow());
    edits_ = {};
    for (int i : indices_) {
        PStcNode* node = w->getStcDesign().getStitchNode(i);
        if (!node) continue;
        PStitch v = node->getStitch();
        v.setFlags(e->flags);
        v.variant = static_cast<uint8_t>(e->head);
        if (takesData(e->flags)) v.setData(data_);
        if (colour_ >= 0 && takesColour(e->flags)) v.setColor(colour_ & 0xFF);
        writeStitch(*w, d, i, v, edits_, true);
    }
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
    } else if (command_ >= kThreadCommandBase && command_ < kThreadCommandBase + threadCount(*w, d)) {
        flags = PSF_ColorChange;
        thread = command_ - kThreadCommandBase;
    }
    v.setFlags(flags);
    if (thread >= 0) v.setColor(thread);
    if (carries) v.setData(data_);
    if (colour_ >= 0 && flagsCarryColour(flags)) v.setColor(colour_ & 0xFF);
    const Place anchor = d ? locate(*d, index_) : Place{};
    if (!w->getStcDesign().insert(v, index_ + 1)) return 0;
    inserted_ = 1;
    edits_ = {};
    insertedInSegment_ = 0;
    if (d && anchor.segment >= 0) {
        // After a segment's own stitch it joins that segment; after a
        // connection stitch it leads the segment the connection runs into.
        GenericSegment* s = d->segment(anchor.segment);
        std::vector<PStitch> own = s->getStitches();
        const int at = anchor.connection ? 0 : anchor.offset + 1;
        own.insert(own.begin() + std::min<int>(at, static_cast<int>(own.size())), v);
        s->setStitches(std::move(own));
        insertedInSegment_ = 1;
        markEdited(*d, {anchor.segment, 0, 0}, edits_);
    }
    if (thread >= 0) recolourBlock(*w, d, index_ + 1, thread, edits_);
    finish(*w);
    return 1;
}

int PStitchAddCmdByMenu::doUndo() {
    PchWin* w = stitchLayer(getWindow());
    if (!w) return 0;
    if (!inserted_) return 1;
    UnifiedDesign* d = unifiedDesignOf(getWindow());
    // The recoloured stitches first, at the indices they had with the new
    // stitch in the list.
    const Place place = d ? locate(*d, index_ + 1) : Place{};
    undoEdits(*w, d, edits_);
    if (insertedInSegment_ && place.segment >= 0 && !place.connection) {
        GenericSegment* s = d->segment(place.segment);
        std::vector<PStitch> own = s->getStitches();
        if (place.offset < static_cast<int>(own.size())) own.erase(own.begin() + place.offset);
        s->setStitches(std::move(own));
    }
    w->getStcDesign().remove(index_ + 1);
    inserted_ = 0;
    finish(*w);
    return 1;
}
