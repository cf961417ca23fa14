// Stand in for the stroke-colour removal and the base-curve rebuild of the
// outline editing commands until they are built: each records the segments
// of the selection it was made for ("stubs", "PRemoveStrokeColourCmd" and
// "PChangeBaseCurveTypeCmd"), and execute and undo count their calls.
#pragma once
#include "besko/PList.h"
#include "corvane/PBaseCmd.h"

class DozWin;
class GenericSegment;
class PSelection;

class PRemoveStrokeColourCmd : public PBaseCmd {
public:
    PRemoveStrokeColourCmd(DozWin* window, PSelection* selection);
    int execute() override { return ++executed; }
    int undo() override { return ++undone; }
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

    PList<GenericSegment*> segments;
    int executed = 0, undone = 0;
};

class PChangeBaseCurveTypeCmd : public PBaseCmd {
public:
    PChangeBaseCurveTypeCmd(DozWin* window, PSelection* selection);
    int execute() override { return ++executed; }
    int undo() override { return ++undone; }
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

    PList<GenericSegment*> segments;
    int executed = 0, undone = 0;
};

// Makes the outline layer build the stubs above (call in each test that
// needs them: the seams return to none at every test reset).
void installSettingCommandStubs();
