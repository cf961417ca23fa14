/*
 * Gives the selection tools a stitch sub-tool, a grouping rule and two recorders for the active
 * tools. The sub-tool writes each event's message to one process-wide list, shared by its
 * instances, which tests read through stubStitchSubToolEvents.
 */
#include "testing/stubs/SelectionTools.h"
#include "core/platform.h"
#include "corvane/PTool.h"
#include "designwin/ActiveToolApp.h"
#include "fosmere/GenericSegment.h"
#include "kestrow/PEvent.h"
#include "kestrow/PWindowObject.h"
#include "seltools/SelToolSeams.h"

namespace {
struct StubEvents {
    std::vector<unsigned> messages;
};

class StubSelStitch : public PTool {
public:
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    int processEvent(PEvent& e, int& done) override {
        // Reports the tool as not finished, so an event never ends it from here.
        done = 0;
        stubStitchSubToolEvents().push_back(e.getMessage());
        return 1;
    }
    int beforeActivation() override {
        // The cast yields null when there is no active child or it is not a PWindow; activation
        // then succeeds without a repaint.
        if (auto* w = dynamic_cast<PWindow*>(getActiveDesignChild())) w->repaint(1);
        return 1;
    }
    int isStitchTool() override { return 1; }
};
}  // namespace

std::vector<unsigned>& stubStitchSubToolEvents() { return platform::processState<StubEvents>().messages; }

void installSelectionToolStubs() {
    SelToolSeams& s = selToolSeams();
    s.makeStitchSubTool = []() -> PTool* { return new StubSelStitch; };
    s.canGroupSegments = [](const PList<GenericSegment*>& segments) {
        // One group, container or merge segment refuses the whole list. Null entries are skipped,
        // and an empty list is allowed.
        for (GenericSegment* g : segments)
            if (g && (g->isGroupSeg() || g->isContainerSeg() || g->isMergeSeg())) return 0;
        return 1;
    };
    s.setActivePunchTool = [](PTool* t) {
        platform::record("stubs", "setActivePunchTool", [&] { return std::string(t ? "tool" : "none"); });
    };
    s.setActiveTextTool = [](PTool* t) {
        platform::record("stubs", "setActiveTextTool", [&] { return std::string(t ? "tool" : "none"); });
    };
}
