// Outlines from vector drawings: an enhanced metafile's figures as lists of
// vertex triples with their colours. The metafile's bytes are outside input
// (any program puts them on the clipboard): every record is checked to lie
// within the bytes and to be whole before any of it is read, and a file
// that fails a check gives no outlines at all.
#pragma once
#include "besko/PHandle.h"
#include "besko/PList.h"
#include "besko/PString.h"
#include "dovane/ColourInfo.h"
#include "wendle/wendle.h"
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// One figure of the drawing: its vertices (a closed figure repeats its first
// vertex last) and its colours.
struct MFileOutline {
    std::vector<SimplePathLocationTriple> triples;
    ColourInfo colours;
};

class VeFileUtils {
public:
    // A drawing's outlines as previews take them: each outline's vertex
    // triples with its colours.
    using OutlineList = PList<std::pair<PList<SimplePathLocationTriple>, ColourInfo>>;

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

    // Whether the path names a vector drawing this library reads: an
    // enhanced metafile (".emf", any case). Decided by the name alone.
    static int IsVectorFile(const PString& path);
    // The outlines of the vector file at path, in drawing order; an empty
    // handle when it is missing, no regular file, larger than kMaxBytes,
    // not a whole metafile or without a figure. Never waits on a FIFO or a
    // device.
    static PHandle<OutlineList> CreateOutlinesFromVector(const PString& path);
};
