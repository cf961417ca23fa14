// The vertex-editing commands of the outline window: each factory turns the
// vertices picked on one segment into one undoable command (delete vertices
// or waves, split or join anchors, an anchor's mode, add a vertex, average
// anchors, move vertices). The factories change nothing themselves; a
// factory that answers null reports why through the window's path console
// or had nothing to do, and the caller logs nothing.
#pragma once
#include "besko/geometry.h"

class DozWin;
class PCommand;
class SimplePathOperation;

namespace editcmds {

// The command that runs the operation on the picked segment: the picked
// stitch client's action, a path command on a path segment, a base-curve
// command on lettering. Takes the operation; with no command to wrap it in
// (no design, no picked segment, a client picked on a segment that is not
// a path segment, a segment of another kind) the operation is freed and
// the answer is null. With clearPick the pick is forgotten. The command is
// the caller's.
PCommand* makeSimplePathOperationCmd(DozWin* window, SimplePathOperation* operation, int clearPick, int generate);

// Each answers the new command (the caller's) or null; generate is the
// design context's generate-on-node-edit flag.

// Deletes the picked vertices, always leaving each path at least one.
PCommand* makeDeleteSelectedVerticesCmd(DozWin* window, int generate);
// Deletes the picked wave lines of a fur stitch segment.
PCommand* makeDeleteSelectedWavesCmd(DozWin* window, int generate);
// Deletes every wave line of the picked fur stitch client.
PCommand* makeDeleteAllWavesCmd(DozWin* window, int generate);
// Splits the path at the one picked anchor (message 1284 otherwise).
PCommand* makeSplitVertexCmd(DozWin* window, int generate);
// Joins the two picked anchors (message 1285 otherwise).
PCommand* makeJoinVerticesCmd(DozWin* window, int generate);
// The picked anchors take the mode (message 1446 when a direction point is
// picked).
PCommand* makeSetCuspModeCmd(DozWin* window, int generate);
PCommand* makeSetSmoothModeCmd(DozWin* window, int generate);
PCommand* makeSetSymmetricModeCmd(DozWin* window, int generate);
PCommand* makeSetStraightModeCmd(DozWin* window, int generate);
// A vertex at the pick's current place on its current path.
PCommand* makeAddVertexCmd(DozWin* window, int generate);
// The picked anchors move onto their average: mode 1 horizontally in
// line, 2 vertically, 3 onto the point.
PCommand* makeAverageVerticesCmd(DozWin* window, unsigned short mode, int generate);
// The picked vertices move by the displacement (an anchor with its
// direction points).
PCommand* makeMoveSelectedVerticesCmd(DozWin* window, const DVector& by, int generate);

// The vertex menu's command of that id: 1014 delete point, 1015 split
// anchor, 1016 join anchors, 1017 symmetric, 1018 smooth, 1019 cusp,
// 32789 straight, 1020 add anchor, 1093 delete wave, 1095 delete all
// waves; null for another id or when the pick does not fit.
PCommand* makeVertexMenuCmd(DozWin* window, int id, int generate);

}  // namespace editcmds
