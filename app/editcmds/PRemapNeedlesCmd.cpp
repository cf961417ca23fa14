/*
 * Moves a design's thread numbering through a map whose index is the old palette entry and whose
 * value is the new one. Execute hands the map, and undo its inverse, to one shared routine. That
 * routine has the design's segments, their stitches and their clients' colour settings rewritten,
 * and only if this succeeds moves the needle bar's current needle and repaints.
 */
#include "editcmds/PRemapNeedlesCmd.h"
#include "corvane/PToolWin.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PFilterMap.h"
#include "kestrow/PWindowObject.h"
#include "outlinewin/OutlineSeams.h"
#include "tamsic/tamsic.h"
#include <algorithm>

// Turns old-to-new into new-to-old: {2, 0, -1} gives {1, -1, 0}. Where two entries share a target,
// the later one wins.
std::vector<int> invertNeedleMap(const std::vector<int>& map) {
    size_t length = map.size();
    // A target may lie past the map's end, so the result grows to hold it: {3} gives {-1, -1, -1,
    // 0}.
    for (int m : map)
        if (m >= 0) length = std::max(length, static_cast<size_t>(m) + 1);
    std::vector<int> inverse(length, -1);
    for (size_t i = 0; i < map.size(); ++i)
        if (map[i] >= 0) inverse[static_cast<size_t>(map[i])] = static_cast<int>(i);
    return inverse;
}

ThreadSetting* segmentColourSetting(StitchClientBase* client) {
    if (!client) return nullptr;
    PList<PSetting*> settings;
    client->getSettingList(settings);
    for (int i = 0; i < settings.length(); ++i)
        if (settings[i] && settings[i]->getLabel() == &gSegmentColor) return dynamic_cast<ThreadSetting*>(settings[i]);
    return nullptr;
}

// Returns 0 when done, or -1 with the design unchanged when an entry is below -1 or a segment's
// thread maps to -1. Entries beyond the map keep their number.
int remapColours(UnifiedDesign& design, const std::vector<int>& map) {
    const int n = static_cast<int>(map.size());
    // The map speaks of palette entries; a segment's needle number counts
    // from 1 (0: no thread), a stitch's colour is its palette entry.
    auto through = [&](int entry) { return entry >= 0 && entry < n ? map[static_cast<size_t>(entry)] : entry; };
    auto sentNowhere = [&](int entry) { return entry >= 0 && through(entry) < 0; };
    for (int entry : map)
        if (entry < -1) return -1;
    // Checked whole first, so that a refused map changes nothing.
    for (int i = 0; i < design.numSegs(); ++i)
        if (sentNowhere(PFilterMap::getThread(design.segment(i)))) return -1;
    bool stitched = false;
    for (int i = 0; i < design.numSegs(); ++i) {
        GenericSegment* seg = design.segment(i);
        const int entry = PFilterMap::getThread(seg);
        if (entry >= 0) seg->setVirtualNeedle(through(entry) + 1);
        if (seg->getNumStitches() > 0) {
            std::vector<PStitch> own = seg->getStitches().copy();
            // The check above covers segment threads only, so a stitch colour that maps to -1 can
            // still turn up here; it keeps its old value.
            for (PStitch& p : own)
                if (!sentNowhere(p.getColor())) p.setColor(through(p.getColor()));
            seg->setStitches(own);
            stitched = true;
        }
        auto* path = dynamic_cast<PathSeg*>(seg);
        if (!path) continue;
        const PathSeg::StitchClientList& clients = path->getStitchClients();
        for (int c = 0; c < clients.length(); ++c) {
            ThreadSetting* thread = segmentColourSetting(clients[c].get());
            if (!thread) continue;
            // Needle 0 becomes entry -1, which passes through unchanged and is skipped below, so a
            // client without a thread stays without one.
            const int mapped = through(thread->getThreadId().needle - 1);
            if (mapped >= 0) thread->setValue(ThreadSetting(&gSegmentColor, ThreadIdentifier{mapped + 1}));
        }
    }
    if (stitched) design.updateStitchDesign();
    return 0;
}

PRemapNeedlesCmd::PRemapNeedlesCmd(IDesignWin* window, UnifiedDesign* design, std::vector<int> map)
    : PBaseCmd(window), window_(window), design_(design), map_(std::move(map)) {}

int PRemapNeedlesCmd::renumber(const std::vector<int>& map) {
    if (!design_) return 0;
    PWaitCursor wait(window_);
    if (remapColours(*design_, map) < 0) return 0;
    // Without a window the design is already renumbered, which counts as success.
    if (!window_) return 1;
    // The bar's current needle moves with its thread; one the map does not
    // reach, or sends nowhere, stays where it is.
    if (INeedleBar* bar = outlineSeams().needleBar) {
        const int current = bar->getCurrentNeedle();
        if (current >= 0 && static_cast<size_t>(current) < map.size() && map[static_cast<size_t>(current)] >= 0)
            bar->selectNeedle(map[static_cast<size_t>(current)]);
    }
    window_->repaint(1);
    return 1;
}

int PRemapNeedlesCmd::execute() { return renumber(map_); }

int PRemapNeedlesCmd::undo() { return renumber(invertNeedleMap(map_)); }
