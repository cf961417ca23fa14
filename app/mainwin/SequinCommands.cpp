/*
 * Puts a drop sequin on stitches and brings the settings of the segment holding them into line,
 * logged as one composite command. The command handler is reached through the stitch layer's seams
 * once it has been installed; it picks the first or second sequin by command id, builds the stitch
 * command and then adds a settings change made from edited copies. The functions at the end answer
 * a separate question, where the run of sequins around a stitch starts and ends, by reading the
 * design's stitch list without changing it.
 */
#include "mainwin/SequinCommands.h"
#include "corvane/PCommandLog.h"
#include "corvane/PMetaCmd.h"
#include "designwin/PchWin.h"
#include "dialogs/SequinLabels.h"
#include "fosmere/PSelection.h"
#include "fosmere/PStcSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include "progsettings/PSetMultiCmd.h"
#include "stitchedit/StitchCommandCmds.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"
#include <span>

namespace mainwin {
namespace {
// Sequin sizes count in fifths of a millimetre, so a size of 15 becomes a setting of 3.0.
constexpr double kMillimetresPerFifth = 2.0 / 10.0;

// Gives the copy the value the sequin has for its label; false for a label
// that describes no sequin.
bool takeSequin(PSetting& s, const SequinChoice& first, const SequinChoice& second) {
    // The lookup writes the device number here as well as returning the kind of value; 0 selects
    // the first sequin and any other number the second.
    int head = 0;
    const SequinValue value = sequinValueOf(s.getLabel(), head);
    const SequinChoice& c = head == 0 ? first : second;
    switch (value) {
    case SequinValue::Size: s.setValue(PSetting(s.getLabel(), c.size * kMillimetresPerFifth)); return true;
    case SequinValue::Hole: s.setValue(PSetting(s.getLabel(), c.holeSize * kMillimetresPerFifth)); return true;
    case SequinValue::Shape: s.setString(sequinShapeNameOf(c.shape)); return true;
    // Needles count from 1 and the setting's choices from 0, so needle 3 selects index 2.
    case SequinValue::Colour: s.setSelectedInd(c.needle - 1); return true;
    case SequinValue::None: break;
    }
    // The label is compared by address, so this matches that one label object and not another with
    // equal contents.
    if (s.getLabel() == &gStitchSequinIsUsePattern) {
        s.setSelectedInd(0);
        return true;
    }
    return false;
}

// Returns 1 once a step is logged and 0 when nothing was done. Ids 813 and 814 add a stitch at the
// current one; the others change the selected stitches, or the current stitch when there is no
// selection.
int runSequinCommand(PchWin* w, int id, const SequinChoice& first, const SequinChoice& second) {
    auto* window = dynamic_cast<UnifiedWindow*>(w);
    PCommandLog* log = w ? w->getCommandLog() : nullptr;
    PStcNode* current = w ? w->getCurrentStitchNode() : nullptr;
    if (!window || !log) return 0;
    const bool secondHead = id == 716 || id == 814;
    const StitchSequinParams sequin = (secondHead ? second : first).asStitchParams();
    auto* step = new PMetaCmd(w);
    if (id == 813 || id == 814) {
        if (!current) {
            // The step has not reached the log yet, so this exit has to free it.
            delete step;
            return 0;
        }
        step->addCommand(PHandle<PCommand>(new PStitchAddCmdByMenu(w, id, current, 1, sequin)));
    } else if (PStcSelection* selection = w->getStitchSelection()) {
        step->addCommand(PHandle<PCommand>(new PMultiStitchCommandCmd(w, *selection, id, sequin)));
    } else {
        step->addCommand(PHandle<PCommand>(new PStitchCommandCmd(w, current, id, sequin)));
    }
    UnifiedDesign& design = *window->getUnifiedDesign();
    if (GenericSegment* holder = current ? design.getSegment(design.findSegment(current)) : nullptr) {
        PList<PSetting*> all;
        holder->getAllSettingList(all);
        PList<PSetting*> changed = copySequinSettings(all, first, second);
        if (!changed.isEmpty()) {
            // A selection of just this segment keeps the settings change off other segments, even
            // when the stitch selection reaches further.
            PSelection only(holder, 0);
            step->addCommand(PHandle<PCommand>(new PSetMultiCmd(w, changed, all, &only)));
        }
        // The copies end here, before the step is logged, so the settings command cannot rely on
        // these pointers later.
        for (PSetting* s : changed) delete s;
    }
    PCommand* logged = step;
    log->add(logged);
    return 1;
}
}  // namespace

PList<PSetting*> copySequinSettings(const PList<PSetting*>& settings, const SequinChoice& first,
                                    const SequinChoice& second) {
    PList<PSetting*> out;
    // The settings passed in stay untouched: each is copied, the copy is edited, and a copy that
    // describes no sequin is freed at once, leaving the caller only the ones in the result.
    for (PSetting* s : settings) {
        PSetting* copy = s ? s->copy() : nullptr;
        if (!copy) continue;
        if (takeSequin(*copy, first, second))
            out.add(copy);
        else
            delete copy;
    }
    return out;
}

void installSequinCommands() { stitchSeams().sequinCommand = runSequinCommand; }
}  // namespace mainwin

namespace {
// The stitch's list index and the list indices of its segment's first and
// last own stitches; false unless the segment is a stitch segment.
bool sequinRunBounds(const UnifiedDesign& design, const PStcNode* stitch, int& at, int& first, int& last) {
    // A null stitch, or one the list does not hold, gives -1 here and falls through to the failure
    // below.
    at = stitch ? design.getStcDesign().find(stitch) : -1;
    const int segment = at >= 0 ? design.findSegment(stitch) : -1;
    GenericSegment* holder = segment >= 0 ? design.segment(segment) : nullptr;
    if (!holder || !holder->isStitchSeg()) return false;
    first = design.getSegmentFirstStitch(segment);
    if (first < 0 || at < first) return false;
    // A segment starting at 20 with 5 stitches ends at 24. One without stitches gets a last index
    // below its first, so the final comparison rejects it.
    last = first + holder->getNumStitches() - 1;
    return at <= last;
}

UnifiedDesign* sequinRunDesign(DesignWin* window) {
    auto* unified = dynamic_cast<UnifiedWindow*>(window);
    return unified ? unified->getUnifiedDesign() : nullptr;
}
}  // namespace

int findSequinRunStart(const UnifiedDesign& design, const PStcNode* stitch, int& index) {
    int at = 0, first = 0, last = 0;
    if (!sequinRunBounds(design, stitch, at, first, last)) return 0;
    const std::span<const PStitch> list = design.getStcDesign().stitches();
    int start = first;
    // The stitch itself is not tested, only those before it. With a segment starting at 20, the
    // stitch at 23 and a jump at 21, the walk stops at 21 and the run starts at 22.
    for (int i = at - 1; i >= first; --i) {
        const int flags = list[static_cast<size_t>(i)].getFlags();
        if (flags == PSF_Jump || flags == PSF_SequinEnd) {
            start = i + 1;
            break;
        }
        if (flags == PSF_DropSequin || flags == PSF_SequinStart) return 0;
    }
    // Written on success only; after a 0 the caller's index still has its old value.
    index = start;
    return 1;
}

int findSequinRunEnd(const UnifiedDesign& design, const PStcNode* stitch, int& index) {
    int at = 0, first = 0, last = 0;
    if (!sequinRunBounds(design, stitch, at, first, last)) return 0;
    const std::span<const PStitch> list = design.getStcDesign().stitches();
    int end = last;
    // With the stitch at 23 and a jump at 26 the run ends at 25. A sequin start also ends it,
    // since it opens the next run.
    for (int i = at + 1; i <= last; ++i) {
        const int flags = list[static_cast<size_t>(i)].getFlags();
        if (flags == PSF_Jump || flags == PSF_SequinStart) {
            end = i - 1;
            break;
        }
        if (flags == PSF_DropSequin || flags == PSF_SequinEnd) return 0;
    }
    index = end;
    return 1;
}

int findSequinRunStart(DesignWin* window, const PStcNode* stitch, int& index) {
    UnifiedDesign* design = sequinRunDesign(window);
    return design ? findSequinRunStart(*design, stitch, index) : 0;
}

int findSequinRunEnd(DesignWin* window, const PStcNode* stitch, int& index) {
    UnifiedDesign* design = sequinRunDesign(window);
    return design ? findSequinRunEnd(*design, stitch, index) : 0;
}
