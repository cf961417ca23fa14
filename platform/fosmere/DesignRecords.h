// The design file's records on their own: a thread palette and a run of
// segments, written into a memory stream and read back from bytes that may
// come from anywhere (another program's clipboard). Each record carries its
// own version; a reader takes a whole record or nothing, and never reads
// beyond the stream's bytes.
#pragma once
#include "althrom/ThreadPalette.h"
#include <memory>
#include <vector>

class GenericSegment;
class MemoryStream;
class UnifiedDesign;

// Writes every colourway of the palette: 0.
int vorWriteTVO92ThreadPalette(MemoryStream& out, const ThreadPalette& palette);
// Reads a palette written above into palette: 0, or 1 (palette as it was)
// when the bytes do not hold one.
int vorReadTVO92ThreadPalette(MemoryStream& in, ThreadPalette& palette);
// Writes the segments in the order given: 0, or 1 when a segment's stitch
// client has no writer (nothing useful written).
int vorWriteTVO92Segments(MemoryStream& out, const std::vector<const GenericSegment*>& segments);
// Reads segments written above, made for the design (which keeps their
// paths and stitch clients); they go to segments, the caller's to insert.
// 0, or 1 with nothing read and the design as it was.
int vorReadTVO92Segments(MemoryStream& in, UnifiedDesign& design,
                         std::vector<std::unique_ptr<GenericSegment>>& segments);
