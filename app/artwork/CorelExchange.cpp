/*
 * Describes a design's path segments as shape records for the drawing, and defines the ID text
 * that ties the two together. collectDesignShapes derives colour, outline and fill from each
 * segment's stitch type, then adds the shape, its subpaths and their cubic pieces in that order,
 * since every call on the data extends what was added last. The text made by makeShapeIdText is
 * what shapeIdFromText takes apart when a shape comes back.
 */
#include "artwork/CorelExchange.h"
#include "althrom/ThreadPalette.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "kestrow/PStringResManager.h"
#include "tamsic/tamsic.h"
#include <cstdlib>

namespace {

constexpr int kCurveText = 3144;
// The drawing program's hairline, in its document units.
constexpr double kHairlineWidth = 0.076;
// A steil outline whose width cannot be read.
constexpr double kDefaultSteilWidth = 2.0;

// The first steil width setting decides. A negative value and a missing setting both give the
// default of 2.
double steilWidthOf(PathSeg& segment) {
    PList<PSetting*> settings;
    segment.getSettingList(settings);
    for (PSetting* s : settings) {
        if (!s || s->getLabel() != &gSteilWidth) continue;
        const double width = std::strtod(s->getString().c_str(), nullptr);
        return width < 0 ? kDefaultSteilWidth : width;
    }
    return kDefaultSteilWidth;
}

bool allPathsClosed(const PathSeg::SimplePathList& paths) {
    // A missing path counts as open. An empty list would pass as closed, but the caller skips
    // segments without paths beforehand.
    for (const auto& p : paths)
        if (!p || !p->isClosedSimplePath()) return false;
    return true;
}

}  // namespace

// A segment named "Leaf" with ID 12 gives "Leaf Id=12"; one without a name takes the resource text
// instead. The mark must stay the same as the one shapeIdFromText searches for.
PString makeShapeIdText(const GenericSegment& segment) {
    PString name = segment.getSegmentName();
    if (name.isEmpty()) name = getStringResManager()->get(kCurveText);
    return name + " Id=" + PString(std::to_string(segment.getId()));
}

// Takes everything after the mark as text, without checking for a number; id is left unchanged
// when the mark is absent.
bool shapeIdFromText(const PString& text, PString& id) {
    const int at = text.find("Id=");
    if (at < 0) return false;
    id = text.subString(at + 3);
    return true;
}

int collectDesignShapes(const PDesign& design, const ThreadPalette& palette, CCorelData& data) {
    int added = 0;
    for (int i = 0; i < design.getNumSegments(); ++i) {
        GenericSegment* generic = design.getSegment(i);
        if (!generic || !generic->isPathSeg()) continue;
        auto& segment = static_cast<PathSeg&>(*generic);
        const auto& paths = segment.getMemberSimplePaths();
        // A segment without paths has no shape; the ones after it still do.
        if (paths.isEmpty()) continue;
        // Needles count from 1 and palette entries from 0, so needle 3 reads entry 2. A needle
        // outside the palette leaves the colour 0.
        const int needle = segment.getVirtualNeedle() - 1;
        segment.resetBoxform();
        int32_t colour = 0;
        if (needle >= 0 && needle < palette.length()) {
            const COLORREF c = palette[needle].colour;
            colour = static_cast<int32_t>(c & 0xFFFFFF);
        }
        double width = 0;
        int filled = 0, hairline = 0;
        bool assigned = true;
        if (segment.isRunSeg()) {
            width = kHairlineWidth;
            hairline = 1;
        } else if (segment.isComplexSeg() || segment.isLaserFillSeg() || segment.isRhinestoneFillSeg()) {
            filled = 1;
        } else if (segment.isArtworkSeg()) {
            filled = 0;  // an artwork segment's fill colour is the client's, which ours do not carry
        } else if (segment.isSteilSeg()) {
            width = steilWidthOf(segment);
        } else if (segment.isTatamiSeg() && (paths.length() == 1 || allPathsClosed(paths))) {
            // A single path counts as filled even when open; with several, one open path sends the
            // segment to the hairline case.
            filled = 1;
        } else {
            assigned = false;
        }
        if (!assigned) {
            width = kHairlineWidth;
            hairline = 1;
        }
        data.addShape(colour, makeShapeIdText(segment).c_str(), width, filled, hairline, -1);
        for (const auto& path : paths) {
            data.addSubPath(path->isClosedSimplePath() ? 1 : 0);
            std::vector<SimplePathLocationTriple> triples;
            path->getLocationTripleList(triples);
            // Repeating the first point adds the piece that leads back to the start: a closed
            // triangle has three points and needs three pieces, not two.
            if (path->isClosedSimplePath() && !triples.empty()) triples.push_back(triples.front());
            for (size_t k = 1; k < triples.size(); ++k) {
                const auto& a = triples[k - 1];
                const auto& b = triples[k];
                data.addSegment(a.vertex.x, a.vertex.y, a.out.x, a.out.y, b.in.x, b.in.y, b.vertex.x, b.vertex.y);
            }
            data.closeSubPath();
        }
        ++added;
    }
    return added;
}

// Adding 1 keeps the step above zero, which the caller's modulo needs. 100 records give 11; 20
// records, where a tenth is not more than 3, use a quarter and give 6.
int conversionProgressStep(int records) {
    const double f = records * 0.1 > 3 ? 0.1 : 0.25;
    return static_cast<int>(records * f + 1);
}
