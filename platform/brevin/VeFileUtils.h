// Outlines from vector drawings: an enhanced metafile's figures as lists of
// vertex triples with their colours. The metafile's bytes are outside input
// (any program puts them on the clipboard): every record is checked to lie
// within the bytes and to be whole before any of it is read, and a file
// that fails a check gives no outlines at all.
#pragma once
#include "dovane/ColourInfo.h"
#include "wendle/wendle.h"
#include <cstddef>
#include <memory>
#include <vector>

// One figure of the drawing: its vertices (a closed figure repeats its first
// vertex last) and its colours.
struct MFileOutline {
    std::vector<SimplePathLocationTriple> triples;
    ColourInfo colours;
};

class VeFileUtils {
public:
    // The largest metafile read, and the most records and points it may
    // bring.
    static constexpr size_t kMaxBytes = 64u << 20;
    static constexpr size_t kMaxRecords = 1u << 20;
    static constexpr size_t kMaxPoints = 1u << 22;

    // The figures of the metafile in drawing order, in design units (one
    // logical unit each, y upward); null when the bytes are not a whole
    // enhanced metafile (up to its end record) or hold no figure. Polygons, polylines and Bézier
    // runs are taken, in 16- and 32-bit points, single and several at once;
    // a figure's colours are those of the pen and brush selected for it.
    static std::unique_ptr<std::vector<MFileOutline>> CreateOutlinesFromMFile(const void* data, size_t size);
};
