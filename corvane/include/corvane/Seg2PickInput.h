// What a tool found at the press that starts a drag: what to try (stitch
// client beads, outline vertices), where, how near and with which keys.
#pragma once
#include "besko/geometry.h"
#include "corvane/corvane_export.h"
#include "jorlane/jorlane.h"

class CORVANE_API Seg2PickInput {
public:
    Seg2PickInput(int pickStitchClients, int pickVertices, int extraFlag, const DPoint& point, double tolerance,
                  int shift, int control, const BeadArray& beads);

    int pickStitchClients;  // try the beads of path segments' stitch clients
    int pickVertices;       // try outline vertices and lettering base curves
    int extraFlag;          // carried for the callers; no factory reads it
    DPoint point;           // design coordinates
    double tolerance;       // design units
    int shift;
    int control;
    BeadArray beads;  // which bead types may be picked
};
