/*
 * Splits segments into single pieces, turns each piece into coloured polylines and writes the
 * collected polylines as DXF. A group hands breakUp on to its members, while exp draws one piece
 * into whatever export context it is given. The DXF context holds the polylines until
 * writeDXFEntity, so any colour numbering has to come before that call.
 */
#include "fosmere/PDxfExportContext.h"
#include "althrom/ThreadPalette.h"
#include "fosmere/GenericSegment.h"
#include <cmath>

namespace {
// Flattening tolerance in design units; curves give at most this many
// points per piece.
constexpr double kDxfExportContextFlatTolerance = 0.5;

bool dxfExportContextFinite(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

void PDxfExportContext::writeDXFEntity(std::string& out, double unitFactor, double placeX, double placeY) const {
    for (const DxfPolyline& line : lines_) writeDXFPolyline(out, line, unitFactor, placeX, placeY);
}

void GenericSegment::breakUp(PList<GenericSegment*>& pieces) const {
    if (isGroupSeg()) {
        const auto& group = static_cast<const PGroupSeg&>(*this);
        for (int i = 0; i < group.getNumMembers(); ++i)
            if (GenericSegment* m = group.getMember(i)) m->breakUp(pieces);
        return;
    }
    // The copy is released from its owner, so whoever holds the list must delete the pieces.
    pieces.add(copy().release());
}

int GenericSegment::exp(PExportContext& context, const ThreadPalette& palette, double stitchFactor) const {
    const StitchRun stitches = getStitches();
    // Stays 0 when there are no stitches or the first stitch's thread is outside the palette.
    COLORREF colour = 0;
    if (!stitches.empty()) {
        const int thread = stitches.front().getColor();
        if (thread >= 0 && thread < palette.length()) colour = palette[thread].colour;
    }
    int added = 0;
    if (getKind() == PathKind) {
        const auto& path = static_cast<const PathSeg&>(*this);
        for (const auto& p : path.getSimplePaths()) {
            if (!p.get() || p->numTriples() < 2) continue;
            DxfPolyline line;
            line.colour = colour;
            line.closed = p->isClosedSimplePath();
            for (const DPoint& q : p->getCurve().getPolyline(kDxfExportContextFlatTolerance))
                if (dxfExportContextFinite(q)) line.points.push_back(q);
            // The closed flag already joins the ends, so a repeated first point is dropped: A B C
            // A becomes A B C.
            if (line.closed && line.points.size() > 1 && line.points.front() == line.points.back())
                line.points.pop_back();
            if (line.points.size() < 2) continue;
            context.addPolyline(std::move(line));
            ++added;
        }
    }
    // Stitches are drawn only when no path gave a polyline.
    if (added == 0 && stitches.size() > 1 && stitchFactor > 0) {
        // Stitch lines: one polyline per run between needle-up moves.
        DxfPolyline line;
        line.colour = colour;
        auto flush = [&]() {
            if (line.points.size() > 1) context.addPolyline(line), ++added;
            line.points.clear();
        };
        for (const PStitch& s : stitches) {
            // Flushing before the point is added makes a jump's landing point start the next run:
            // 1, 2, jump to 3, 4 gives 1-2 and 3-4.
            if (s.isJump() || s.isColorChange()) flush();
            line.points.push_back(DPoint(s.xval() * stitchFactor, s.yval() * stitchFactor));
        }
        flush();
    }
    return added ? 0 : 1;
}
