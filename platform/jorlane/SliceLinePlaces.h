// Places on a satin client's slice lines. A line across a satin shape may end
// on one of the client's slice lines rather than on its outline: such a place
// names the slice line by its index in the client's list where a place on
// the outline names a path, carries the piece index kSliceLinePiece, and its
// parameter runs from the slice line's first end (0) to its second (1).
//
// A satin path's angle line may also start on one of the client's earlier
// angle lines: such a place names that line by its index among the client's
// tagged lines, carries kAngleLinePiece, and its parameter runs along that
// line from its first end (0) to its second (1).
#pragma once
#include "jorlane/StitchClient.h"

constexpr int kSliceLinePiece = -2;
constexpr int kAngleLinePiece = -3;

// The place at the fraction t along slice line `slice`.
inline StitchClientPathPosition makeSliceLinePosition(int slice, double t) {
    return StitchClientPathPosition(slice, SimplePathPosition(kSliceLinePiece, t));
}

// The place at the fraction t along the client's tagged line `line`.
inline StitchClientPathPosition makeAngleLinePosition(int line, double t) {
    return StitchClientPathPosition(line, SimplePathPosition(kAngleLinePiece, t));
}

// 0 for a place on a path (or none), 1 for a place on a slice line, 2 for a
// place on an angle line.
inline int getPosType(const StitchClientPathPosition& pos) {
    const int piece = pos.getPosition().index;
    return piece == kSliceLinePiece ? 1 : piece == kAngleLinePiece ? 2 : 0;
}

// Whether a place on a slice line names one (index at least 0) at a
// fraction within [0, 1].
inline int isValidSliceLinePosition(const StitchClientPathPosition& pos) {
    const double t = pos.getPosition().t;
    return getPosType(pos) == 1 && pos.getIndex() >= 0 && t >= 0 && t <= 1 ? 1 : 0;
}

// Whether a place on an angle line names one (index at least 0) at a
// fraction within [0, 1].
inline int isValidAngleLinePosition(const StitchClientPathPosition& pos) {
    const double t = pos.getPosition().t;
    return getPosType(pos) == 2 && pos.getIndex() >= 0 && t >= 0 && t <= 1 ? 1 : 0;
}
