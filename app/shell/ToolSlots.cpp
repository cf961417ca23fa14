/*
 * Wires the registered tools to each other and passes settings on to them. The slots must be
 * filled before linkToolSequences runs, because it skips a tool whose slot is null and does not
 * come back to it. startStopSequence is the one source of the sequences that depend on the
 * start/stop setting, used both by the first wiring and by applyStartStopToolSetting when the
 * setting changes later. The broadcasts and clearSlots go through the slot list in ToolSlots.def,
 * so they follow that list without edits here.
 */
#include "shell/ToolSlots.h"
#include "corrith/corrith.h"
#include "corvane/PTool.h"
#include "pathtools/PunchTool.h"

namespace {
// Adds the tools in the order given, null slots included.
PList<PTool*> listOf(std::initializer_list<PTool*> tools) {
    PList<PTool*> l;
    for (PTool* t : tools) l.add(t);
    return l;
}
void setReturn(PTool* tool, const PList<PTool*>& tools) {
    // Every creation tool of the wiring is a punch tool; others have no
    // return list to set.
    if (auto* p = dynamic_cast<PunchTool*>(tool)) p->setReturnTools(tools);
}
}  // namespace

// Identifies the tool by the address of its slot, not by the tool in it, so callers must pass the
// address of the member itself. A copy of the pointer matches no case and gets the empty list.
PList<PTool*> ToolSlots::startStopSequence(PTool* const* slot) const {
    if (slot == &runTool_) return listOf({runEntryTool_, runExitTool_});
    if (slot == &enhancedColumnTool_) return listOf({enhancedColumnEntryTool_, enhancedColumnExitTool_});
    if (slot == &columnTool_) return listOf({columnEntryTool_, columnExitTool_});
    if (slot == &steilTool_) return listOf({steilEntryTool_, steilExitTool_});
    if (slot == &sequinTool_ || slot == &freeplaceSequinTool_) return listOf({sequinEntryTool_});
    if (slot == &autoBoringEllipseTool_ || slot == &autoBoringTriangleTool_ || slot == &autoBoringSquareTool_)
        return listOf({autoBoringEntryTool_});
    return PList<PTool*>();  // applique, cross stitch, cascade, star, radial, rhinestone: empty
}

// Works from the top down: manual and run tools come first because they fill the list of heads
// that the later tools return to.
void ToolSlots::linkToolSequences(PProfileWorkstationContext* ws, PTool* D) {
    const int on = ws ? ws->getSetStartStopPunchTool() : 1;
    const int afterRun = ws ? ws->getToolAfterRun() : 0;

    // The creation tools that exist, as the return list of the manual and run tools. Null slots
    // are left out.
    PList<PTool*> all;
    for (PTool* t : {enhancedColumnTool_,
                     columnTool_,
                     manualTool_,
                     runTool_,
                     complexFillTool_,
                     steilTool_,
                     crossStitchTool_,
                     crossStitchFillTool_,
                     cascadeFillTool_,
                     starTool_,
                     radialFillTool_,
                     satinPathTool_,
                     dogstitchTool_,
                     appliqueTool_,
                     lineCarvingTool_,
                     regionCarvingTool_,
                     sequinTool_,
                     freeplaceSequinTool_,
                     sequinFillTool_,
                     rhinestoneTool_,
                     freeplaceRhinestoneTool_,
                     rhinestoneFillTool_,
                     autoBoringEllipseTool_,
                     autoBoringTriangleTool_,
                     autoBoringSquareTool_})
        if (t) all.add(t);
    // Holds the manual tool and then the run tool, where they exist. It is complete before
    // startStopTool or alwaysTool first reads it.
    PList<PTool*> heads;

    // A creation tool that returns to the sequence heads and then goes on to
    // the run tool; its sequence only when the start/stop setting is on.
    auto startStopTool = [&](PTool* const& slot) {
        // The slot comes in by reference so that its address is that of the member, which
        // startStopSequence compares. Passed by value, each tool would get an empty sequence.
        if (!slot) return;
        // With the setting off the sequence is left alone here; applyStartStopToolSetting is what
        // empties it.
        if (on) slot->setToolSequence(startStopSequence(&slot));
        setReturn(slot, heads);
        slot->setNextTool(runTool_);
    };
    // For tools whose sequence does not depend on the start/stop setting. The sequence is given by
    // the caller, so the slot can be passed by value.
    auto alwaysTool = [&](PTool* slot, PList<PTool*> sequence) {
        if (!slot) return;
        slot->setToolSequence(sequence);
        setReturn(slot, heads);
        slot->setNextTool(runTool_);
    };
    // Sets only the next tool, with no sequence or return list. A null target is passed on as it
    // is.
    auto chain = [](PTool* from, PTool* to) {
        if (from) from->setNextTool(to);
    };

    // The manual tool may return to each creation tool, itself included, and goes on to the
    // enhanced column tool.
    if (manualTool_) {
        setReturn(manualTool_, all);
        manualTool_->setNextTool(enhancedColumnTool_);
        heads.add(manualTool_);
    }
    if (runTool_) {
        heads.add(runTool_);
        if (on) runTool_->setToolSequence(startStopSequence(&runTool_));
        setReturn(runTool_, all);
        // The complex fill tool is the fallback when the chosen tool does not exist. For example,
        // choice 2 takes the satin path tool, without it the dogstitch tool, and without both the
        // complex fill tool.
        PTool* next = complexFillTool_;
        if (afterRun == 1 && enhancedColumnTool_)
            next = enhancedColumnTool_;
        else if (afterRun == 2 && satinPathTool_)
            next = satinPathTool_;
        else if (afterRun == 2 && dogstitchTool_)
            next = dogstitchTool_;
        runTool_->setNextTool(next);
    }
    startStopTool(enhancedColumnTool_);
    startStopTool(columnTool_);

    chain(tatamiEntryTool_, tatamiExitTool_);
    chain(tatamiExitTool_, tatamiAngleLinesTool_);
    chain(tatamiAngleLinesTool_, D);

    chain(dogstitchEntryTool_, dogstitchExitTool_);
    chain(dogstitchExitTool_, dogstitchAngleLinesTool_);
    // The wave tool follows itself and stays active. The angle lines tool goes straight to D,
    // unlike the complex fill chain below, which passes through its wave tool.
    chain(dogstitchWaveTool_, dogstitchWaveTool_);
    chain(dogstitchAngleLinesTool_, D);

    alwaysTool(satinPathTool_,
               listOf({satinPathEntryTool_, satinPathExitTool_, satinPathAngleLinesTool_, satinPathSliceLinesTool_}));
    alwaysTool(dogstitchTool_, listOf({dogstitchEntryTool_, dogstitchExitTool_, dogstitchAngleLinesTool_,
                                       dogstitchSliceLinesTool_, dogstitchWaveTool_}));
    startStopTool(steilTool_);

    chain(complexFillEntryTool_, complexFillExitTool_);
    chain(complexFillExitTool_, complexFillAngleTool_);
    chain(complexFillAngleTool_, complexFillWaveTool_);
    chain(complexFillWaveTool_, D);

    // One set of entry, exit, angle and wave tools serves the complex, sequin and rhinestone
    // fills, so these three share the same tool objects.
    const PList<PTool*> newFill = listOf({newFillEntryTool_, newFillExitTool_, newFillAngleTool_, newFillWaveTool_});
    alwaysTool(complexFillTool_, newFill);

    // The carving tools get a next tool only, no sequence and no return list.
    chain(lineCarvingTool_, runTool_);
    chain(regionCarvingTool_, runTool_);

    startStopTool(appliqueTool_);

    // These tools repeat: each is its own next tool, so no return list is set.
    for (PTool* t : {crossStitchTool_, crossStitchFillTool_, cascadeFillTool_}) {
        if (!t) continue;
        if (on) t->setToolSequence(PList<PTool*>());
        t->setNextTool(t);
    }
    // Only the sequence is set; next and return tools stay as they were.
    for (PTool* t : {starTool_, radialFillTool_})
        if (t && on) t->setToolSequence(PList<PTool*>());

    alwaysTool(sequinFillTool_, newFill);
    startStopTool(sequinTool_);
    startStopTool(freeplaceSequinTool_);
    alwaysTool(rhinestoneFillTool_, newFill);
    startStopTool(rhinestoneTool_);
    startStopTool(freeplaceRhinestoneTool_);
    startStopTool(autoBoringEllipseTool_);
    startStopTool(autoBoringTriangleTool_);
    startStopTool(autoBoringSquareTool_);
}

// Covers the tools whose sequence linkToolSequences sets only when the setting is on. The satin
// path, dogstitch and fill tools wired by alwaysTool are absent because they keep their sequences
// either way. A tool newly wired through startStopTool belongs in this list as well.
void ToolSlots::applyStartStopToolSetting(int on) {
    for (PTool* const* slot :
         {&runTool_, &enhancedColumnTool_, &columnTool_, &steilTool_, &appliqueTool_, &crossStitchTool_,
          &crossStitchFillTool_, &cascadeFillTool_, &sequinTool_, &freeplaceSequinTool_, &rhinestoneTool_,
          &freeplaceRhinestoneTool_, &starTool_, &radialFillTool_, &autoBoringEllipseTool_, &autoBoringTriangleTool_,
          &autoBoringSquareTool_}) {
        // Slots are walked by address for startStopSequence. Next and return tools are not
        // touched.
        if (!*slot) continue;
        (*slot)->setToolSequence(on ? startStopSequence(slot) : PList<PTool*>());
    }
}

// The r column of ToolSlots.def selects the slots that are told; empty ones are skipped.
void ToolSlots::broadcastRightClickMode(int mode) {
#define SLOT(name, Acc, r, b) \
    if (r && name##_) name##_->setRightClickMode(mode);
#include "outlinewin/ToolSlots.def"
#undef SLOT
}

// Works the same way, but the b column selects the slots.
void ToolSlots::broadcastGenerateOnBeadEdit(int on) {
#define SLOT(name, Acc, r, b) \
    if (b && name##_) name##_->setGenerateOnBeadEdit(on);
#include "outlinewin/ToolSlots.def"
#undef SLOT
}

int ToolSlots::isViewTool(PTool* tool) const {
    // Needed before the comparison: an empty slot is null too, so a null tool would otherwise
    // match it and count as a view tool.
    if (!tool) return 0;
    return tool == back11Tool_ || tool == fitWindowTool_ || tool == fitSelectionTool_ || tool == zoomInTool_ ||
                   tool == zoomOutTool_
               ? 1
               : 0;
}

// The same list declares the members, so a slot added there is cleared here as well.
void ToolSlots::clearSlots() {
#define SLOT(name, Acc, r, b) name##_ = nullptr;
#include "outlinewin/ToolSlots.def"
#undef SLOT
}
