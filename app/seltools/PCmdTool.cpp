/*
 * Does all its work at activation: it gives the end of the selection a command and leaves nothing
 * for later events. beforeActivation gets the window from commandTargetWindow and the segment from
 * lastSelectedSegment, then either changes the stop setting of a path segment or builds a new
 * command segment behind any other kind. Both branches hand one finished command to cmdToolLog,
 * which also settles who owns it.
 */
#include "seltools/PCmdTool.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/PCanvas.h"
#include "designwin/WindowKind.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/PGroupSegCmd.h"
#include "editcmds/PSetCmd.h"
#include "editcmds/ResequenceCmds.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "outlinewin/DozWin.h"
#include "seltools/SelToolSeams.h"
#include "tamsic/tamsic.h"

namespace {
// The choice that stands for the first command.
constexpr int kCmdSameAsFirst = 12;

// The setting of the segment with the label (null when it has none).
PSetting* cmdToolSettingOf(GenericSegment* s, const PLabel* label) {
    PList<PSetting*> all;
    s->getAllSettingList(all);
    for (PSetting* x : all)
        if (x && x->getLabel() == label) return x;
    return nullptr;
}

void cmdToolLog(DozWin* window, PCommand* command) {
    // Takes ownership of the command: without an application or canvas to log it, it is deleted
    // here, so callers must not use the pointer afterwards.
    IToolApp* app = getActiveToolApp();
    if (app && window->getCanvas())
        app->logCommand(window->getCanvas(), command);
    else
        delete command;
}
}  // namespace

DozWin* commandTargetWindow() {
    auto* window = dynamic_cast<DozWin*>(getActiveDesignChild());
    if (!window || !isOutlineWindow(window) || window->isCommandBusy()) return nullptr;
    return window;
}

GenericSegment* lastSelectedSegment(DozWin* window) {
    PSelection* selection = window ? window->getSelection(0) : nullptr;
    if (!selection) return nullptr;
    GenericSegment* best = selection->getSegment(0);
    if (!best) return nullptr;
    for (int i = 1; i < selection->getNumSegments(); ++i) {
        GenericSegment* s = selection->getSegment(i);
        // The strict comparison keeps the first of equals: for indices 4, 9, 9 the second segment
        // wins, not the third.
        if (s && s->getIndex() > best->getIndex()) best = s;
    }
    return best;
}

PCmdTool::PCmdTool() : command_(std::make_unique<PListData>(&gCommand, &gCommandData, 0)) {}
PCmdTool::~PCmdTool() = default;

void PCmdTool::getSettingList(PList<PSetting*>& list) { list.add(command_.get()); }
void PCmdTool::getAllSettingList(PList<PSetting*>& list) { list.add(command_.get()); }

int PCmdTool::beforeActivation() {
    DozWin* window = commandTargetWindow();
    GenericSegment* last = lastSelectedSegment(window);
    if (!last) return 0;
    if (last->isPathSeg()) {
        // The segment's last command: the command it ends with.
        PSetting* current = cmdToolSettingOf(last, &gStopCmd);
        if (!current) return 0;
        // Choice 0 is set on a copy, so the segment's own setting is changed only through the
        // command.
        std::unique_ptr<PSetting> copy(current->copy());
        copy->setSelectedInd(0);
        PList<PSetting*> targets;
        targets.add(current);
        cmdToolLog(window, new PSetCmd(window, *copy, targets));
        return 0;
    }
    if (!command_) return 0;
    int c = command_->getSelectedInd();
    if (c == kCmdSameAsFirst) c = 0;
    DPoint first, position;
    // getMinMax is the fallback when getZExtents answers nonzero; if it fails too, nothing is
    // inserted. Only the second point is used, as the new segment's position.
    if (last->getZExtents(first, position) != 0 && !last->getMinMax(first, position)) return 0;
    PDesign* design = window->currentDesign();
    if (!design) return 0;
    auto* segment = new PCmdSeg(c, position, -1);
    segment->setXForm(last->getXForm());
    auto meta = std::make_unique<PMetaCmd>(window);
    // The segment is appended first and then moved, so the order counts. With 10 segments and the
    // last selected one at index 3, it is added at 10 and resequenced to 4.
    meta->addCommand(PHandle<PCommand>(new AddSegListCmd(window, design->numSegs(), segment, 0)));
    meta->addCommand(PHandle<PCommand>(new ResequenceSegCmd(window, segment, last->getIndex() + 1)));
    PList<GenericSegment*> pair;
    pair.add(last);
    pair.add(segment);
    const SelToolSeams& seams = selToolSeams();
    // The grouping check is a hook that may be unset; the segment is then inserted ungrouped.
    if (seams.canGroupSegments && seams.canGroupSegments(pair))
        meta->addCommand(PHandle<PCommand>(new PGroupSegCmd(window, pair)));
    cmdToolLog(window, meta.release());
    return 0;
}
