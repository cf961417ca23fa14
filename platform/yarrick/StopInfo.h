// The stop table of a stitch design: one record per machine event that ends
// a block of stitches (a colour change, a stop, a chenille mode, a sequin or
// further machine command, the end of the design), with the needle the
// event leaves the machine on and the stitches and thread of the block that
// the event ends. A 16-byte record, kept in a plain array.
#pragma once
#include <cstdint>
#include <vector>

struct StopInfo {
    int32_t kind = 0;          // StopKind
    int32_t needle = 0;        // 1-based
    int32_t stitches = 0;      // needle-down stitches of the block
    int32_t threadLength = 0;  // millimetres of thread of the block
};
static_assert(sizeof(StopInfo) == 16, "StopInfo is a 16-byte record");

// The kinds of stop records.
enum StopKind : int32_t {
    SK_ColorChange = 1,
    SK_Stop = 2,
    SK_BorerOn = 5,
    SK_BorerOff = 6,
    SK_Slow = 7,
    SK_Fast = 8,
    SK_Moss = 9,
    SK_Chain = 11,
    SK_End = 16,
    SK_SequinStart = 17,
    SK_SequinEnd = 22,
    SK_DropSequin = 23,
    SK_FrameOut = 25,
    SK_ThreeStop = 27
};

// The stop kind of a stitch's command kind (PStitch flags); 0 for a stitch
// that ends no block.
int stopKindOfFlag(int flags);

using StopTable = std::vector<StopInfo>;

class PStcDesign;
// The stop table of the design's stitches: a record for every stitch whose
// command ends a block (stopKindOfFlag), then one of kind SK_End for the
// stitches after the last; thread lengths are the stitch lengths times the
// adjustment. Answers the number of records.
int getStopTable(const PStcDesign& design, StopTable& stops, double adjustment);
// The same over the sewn stitches only; -1 when the design cannot tell them
// apart (then getStopTable answers).
int getRealStitchesStopTable(const PStcDesign& design, StopTable& stops, double adjustment);
