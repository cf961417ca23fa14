/*
 * Stores the settings of one pick: what may be picked, where, how near, and with which keys; the
 * factories only read them.
 */
#include "corvane/Seg2PickInput.h"

Seg2PickInput::Seg2PickInput(int pickStitchClients_, int pickVertices_, int extraFlag_, const DPoint& point_,
                             double tolerance_, int shift_, int control_, const BeadArray& beads_)
    : pickStitchClients(pickStitchClients_),
      pickVertices(pickVertices_),
      extraFlag(extraFlag_),
      point(point_),
      tolerance(tolerance_),
      shift(shift_),
      control(control_),
      beads(beads_) {}
