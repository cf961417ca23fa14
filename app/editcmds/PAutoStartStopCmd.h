// Automatic start and stop: the entry and exit points of the selected
// segments moved so that the travel between consecutive segments (in design
// order) is short: the earlier segment's exit and the later one's entry go
// to the closest points between the two outlines, and each later stitch
// client of a segment starts where its first client stops. The sequencing
// variant also puts the design's first entry and last exit near the corners
// of their own boxes. One stitch-client action command per point, all undone
// together; undo puts every entry and exit back as it was.
#pragma once
#include "besko/PList.h"
#include "besko/geometry.h"
#include "corvane/PBaseCmd.h"
#include "jorlane/StitchClient.h"
#include <memory>
#include <vector>

class PBezierCurve;
class PMetaCmd;
class PathSeg;
class PSelection;

class PAutoStartStopCmd : public PBaseCmd {
public:
    // mode 0: the pairs and a selection reset; 1: the pairs and the first
    // and last segment. applyNow 1: the changes are applied while they are
    // built. The selection must live until the first execute.
    PAutoStartStopCmd(IDesignWin* window, PSelection* selection, int mode, int applyNow);
    ~PAutoStartStopCmd() override;
    // The first execute builds the changes; 1.
    int execute() override;
    // Every change taken back; 1.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    PMetaCmd* getComposite() const { return composite_.get(); }

private:
    std::unique_ptr<PMetaCmd> composite_;
    IDesignWin* window_;     // not owned
    PSelection* selection_;  // not owned
    int mode_;
    int applyNow_;
    std::vector<PathSeg*> touched_;  // the segments the changes touch
};

// "Start/Stop": builds (mode 0, not applied while built) and logs it.
void applyAutoStartStop(IDesignWin* window, PSelection* selection);
// The sequencing variant (mode 1).
PAutoStartStopCmd* createAutoStartStopCmd(IDesignWin* window, PSelection* selection, int applyNow);
// The pair pass; answers 0. Each pass adds the segments it changes to
// touched when given.
int autoStartStopSelection(IDesignWin* window, PSelection* selection, PMetaCmd* composite, int applyNow,
                           std::vector<PathSeg*>* touched = nullptr);
// Every later client of the segment starts at its first client's exit.
void chainClientEntryPoints(IDesignWin* window, PathSeg* segment, PMetaCmd* composite, int applyNow,
                            std::vector<PathSeg*>* touched = nullptr);
// The pair pass, then the design's first entry and last exit.
void autoStartStopSequence(IDesignWin* window, PSelection* selection, PMetaCmd* composite, int applyNow,
                           std::vector<PathSeg*>* touched = nullptr);
// The curves' box, and the path positions nearest its two corners.
void findCornerEntryExit(const PList<PBezierCurve>& curves, const StitchClientPath& path, DPoint& boxMin,
                         DPoint& boxMax, StitchClientPathPosition& entry, StitchClientPathPosition& exit);
