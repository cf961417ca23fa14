// Renumbers the needles the whole design uses through a needle map, and
// back on undo; the needle bar's current needle follows.
#pragma once
#include "corvane/PBaseCmd.h"
#include <vector>

class IDesignWin;
class StitchClientBase;
class ThreadSetting;
class UnifiedDesign;

// The map that takes a renumbering back: every entry -1, then for each
// needle i the map sends somewhere (m, not -1) entry m is i. It is as long as
// the map, or longer when an entry reaches past it (a palette that grew), so
// that every renumbered needle finds its way back.
std::vector<int> invertNeedleMap(const std::vector<int>& map);

// Renumbers the needles the design's segments use through a map of palette
// entries (map[old] is the new entry): each segment's needle number (entry
// + 1; needles count from 1), its stitches' colours (entries) and its
// stitch clients' thread settings, then the stitch list. An entry the map
// does not reach stays, and so does a segment without a thread (needle
// number 0). Answers -1, changing nothing, when the map holds an entry below
// -1 or sends an entry some segment uses to -1; else 0.
int remapColours(UnifiedDesign& design, const std::vector<int>& map);

// The stitch client's thread setting of the segment colour; null when it has
// none.
ThreadSetting* segmentColourSetting(StitchClientBase* client);

class PRemapNeedlesCmd : public PBaseCmd {
public:
    // map[i] is the new palette entry of entry i, or -1. The window (may be null)
    // is repainted and its needle bar follows; the design is not owned.
    PRemapNeedlesCmd(IDesignWin* window, UnifiedDesign* design, std::vector<int> map);
    // 1 renumbered; 0 when the design refused the map (nothing changed).
    int execute() override;
    // 1 renumbered back through the inverse map; 0 when refused.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

    const std::vector<int>& getNeedleMap() const { return map_; }

private:
    int renumber(const std::vector<int>& map);

    IDesignWin* window_;     // not owned
    UnifiedDesign* design_;  // not owned
    std::vector<int> map_;
};
