// Trims and lock stitches after automatic sequencing: the selected segments
// in design order, whatever the selection's order, each pair given a trim
// and an end lock on the earlier segment's last stitch client and a start
// lock on the later one's first, as the clients allow; the first segment
// gets its start and the last its end (a trim, whatever the trim choice).
// One stitch-client action command per change, all undone together.
#pragma once
#include "corvane/PBaseCmd.h"
#include <memory>

class PMetaCmd;
class PathSeg;
class PSelection;
class PSetBag;
class StitchClientBase;

class PAutoTrimAndLockStitchCmd : public PBaseCmd {
public:
    // trimType 0 never, 1 always, 2 at a distance (trimDistance as the
    // dialog gives it); lockType 0 never, 1 always, 2 around trims. The
    // selection and the bags must live until the first execute.
    PAutoTrimAndLockStitchCmd(IDesignWin* window, PSelection* selection, int trimType, double trimDistance,
                              int lockType, PSetBag* lockStyle, PSetBag* lockStyle2, int forceLocks);
    ~PAutoTrimAndLockStitchCmd() override;
    // The first execute builds the changes; every execute applies them and
    // makes the changed stitches; 1.
    int execute() override;
    // Takes every change back; 1.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    // The changes; null before the first execute.
    PMetaCmd* getComposite() const { return composite_.get(); }

private:
    std::unique_ptr<PMetaCmd> composite_;
    IDesignWin* window_;     // not owned
    PSelection* selection_;  // not owned
    int trimType_;
    double trimDistance_;
    int lockType_;
    PSetBag* lockStyle_;  // not owned
    PSetBag* lockStyle2_;
    int forceLocks_;
};

// The command, or null when it cannot be made.
PAutoTrimAndLockStitchCmd* createAutoTrimAndLockStitchCmd(IDesignWin* window, PSelection* selection, int trimType,
                                                          double trimDistance, int lockType, PSetBag* lockStyle,
                                                          PSetBag* lockStyle2, int forceLocks);
// Builds the changes into the composite.
void autoTrimAndLockStitch(IDesignWin* window, PSelection* selection, PMetaCmd* composite, int trimType,
                           double trimDistance, int lockType, PSetBag* lockStyle, PSetBag* lockStyle2, int forceLocks);
// The segment's last (first) client when it answers the trim/lock-stitch
// query, with its answers; the client null otherwise and for artwork.
void queryEndTrimLock(PathSeg* segment, StitchClientBase*& client, int& first, int& second, int& fourth, int& fifth);
void queryStartTrimLock(PathSeg* segment, StitchClientBase*& client, int& first, int& third, int& fifth);
