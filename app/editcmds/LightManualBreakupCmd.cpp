#include "editcmds/LightManualBreakupCmd.h"
#include "corvane/PMetaCmd.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/EditWindow.h"
#include "editcmds/PBreakupRaster.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "outlinewin/DozWin.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include <algorithm>
#include <cmath>

namespace {

// Coordinates beyond this are no design's: they are refused before any
// arithmetic on them could overflow.
constexpr double kFarOut = 1e12;

bool lightManualBreakupCmdUsable(const DPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kFarOut && std::fabs(p.y) <= kFarOut;
}

// The part of segment a-b inside the box lo-hi (Liang-Barsky); false when
// the segment misses the box.
bool clipToBox(DPoint& a, DPoint& b, const DPoint& lo, const DPoint& hi) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - lo.x, hi.x - a.x, a.y - lo.y, hi.y - a.y};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double r = q[k] / p[k];
        if (p[k] < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
    }
    const DPoint from = a;
    if (t0 > 0) a = DPoint(from.x + t0 * dx, from.y + t0 * dy);
    if (t1 < 1) b = DPoint(from.x + t1 * dx, from.y + t1 * dy);
    return true;
}

// The sorted distinct values, each kept only where it lies at least
// spacing beyond the last one kept; the first and the last always stay.
std::vector<double> thinned(std::vector<double> v, double spacing) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    if (v.size() < 3 || !(spacing > 0)) return v;
    std::vector<double> kept{v.front()};
    for (size_t k = 1; k + 1 < v.size(); ++k)
        if (v[k] - kept.back() >= spacing) kept.push_back(v[k]);
    kept.push_back(v.back());
    return kept;
}

}  // namespace

std::vector<int> LightManualBreakupCmd::pieceStarts(const std::vector<DPoint>& needlePoints,
                                                    const std::vector<DPoint>& cutLine) {
    std::vector<int> starts{0};
    if (needlePoints.size() < 2 || cutLine.size() < 2) return starts;
    if (!std::all_of(needlePoints.begin(), needlePoints.end(), lightManualBreakupCmdUsable) ||
        !std::all_of(cutLine.begin(), cutLine.end(), lightManualBreakupCmdUsable))
        return starts;
    DPoint lo = needlePoints.front(), hi = lo;
    for (const DPoint& p : needlePoints) {
        lo = DPoint(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = DPoint(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    lo = DPoint(lo.x - 1, lo.y - 1);
    hi = DPoint(hi.x + 1, hi.y + 1);
    // The grid runs over the box, its lines through the drawn segments' ends
    // there; each drawn segment is filed (and tested) whole, so the clipped
    // ends only place lines and no crossing moves by their rounding.
    std::vector<double> xs{lo.x, hi.x}, ys{lo.y, hi.y};
    std::vector<size_t> taken;
    for (size_t k = 0; k + 1 < cutLine.size(); ++k) {
        DPoint a = cutLine[k], b = cutLine[k + 1];
        if (!clipToBox(a, b, lo, hi)) continue;
        taken.push_back(k);
        xs.insert(xs.end(), {a.x, b.x});
        ys.insert(ys.end(), {a.y, b.y});
    }
    if (taken.empty()) return starts;
    // Lines closer than a typical needle edge, or than the drawn length
    // shared out over all the points, would only make every line cross more
    // cells: with them thinned out, the cells a line crosses add up to a
    // few per point, however many points the cut has.
    double edgeLength = 0, cutLength = 0;
    for (size_t k = 0; k + 1 < needlePoints.size(); ++k)
        edgeLength +=
            std::fabs(needlePoints[k + 1].x - needlePoints[k].x) + std::fabs(needlePoints[k + 1].y - needlePoints[k].y);
    for (size_t k : taken)
        cutLength += std::fabs(cutLine[k + 1].x - cutLine[k].x) + std::fabs(cutLine[k + 1].y - cutLine[k].y);
    const double spacing = std::max(edgeLength / double(needlePoints.size() - 1),
                                    (edgeLength + cutLength) / double(needlePoints.size() + taken.size()));
    PBreakupRaster raster(thinned(std::move(xs), spacing), thinned(std::move(ys), spacing));
    for (size_t k : taken) raster.addUserLine(cutLine[k], cutLine[k + 1]);
    for (size_t k = 0; k + 1 < needlePoints.size(); ++k) raster.addStitchEdge(needlePoints[k], needlePoints[k + 1]);
    for (int edge : raster.crossedEdges()) starts.push_back(edge + 1);
    return starts;
}

LightManualBreakupCmd::LightManualBreakupCmd(IDesignWin* window, PathUserConsole* console, PathSegDesign* pathSegDesign,
                                             PathSeg* segment, PList<DPoint> cutPoints)
    : PBaseCmd(window),
      window_(window),
      console_(console),
      pathSegDesign_(pathSegDesign),
      segment_(segment),
      composite_(std::make_unique<PMetaCmd>(window)) {
    cutPoints_.reserve(static_cast<size_t>(cutPoints.length()));
    for (const DPoint& p : cutPoints) cutPoints_.push_back(p);
}

LightManualBreakupCmd::~LightManualBreakupCmd() = default;

void LightManualBreakupCmd::selectOnly(GenericSegment* segment) {
    if (DozWin* outline = editcmds::outlineLayer(window_); outline && segment)
        outline->replaceSelection(new PSelection(segment));
}

int LightManualBreakupCmd::execute() {
    if (!segment_) return 0;
    if (composite_->getCommandCount() > 0) {
        // Redo: the same pieces go back in the source's place.
        composite_->execute();
        selectOnly(pieces_.empty() ? nullptr : pieces_.front());
        return 1;
    }
    // The client is checked before anything is made, so a refusal leaves
    // nothing behind.
    if (segment_->getStitchClients().length() != 1) return 0;
    if (!std::all_of(cutPoints_.begin(), cutPoints_.end(), lightManualBreakupCmdUsable)) return 0;
    if (cutPoints_.size() < 2) return 1;
    const PathSeg::SimplePathList& paths = segment_->getMemberSimplePaths();
    if (paths.length() != 1 || !paths[0].get()) return 1;
    const SimplePath& source = *paths[0];
    const XFSimplePathTransform toDesign(segment_->getPathTransform());
    std::vector<SimplePathVertexTriple> triples;
    triples.reserve(static_cast<size_t>(source.numTriples()));
    for (const SimplePathVertexTriple& t : source.getTripleList())
        triples.emplace_back(toDesign.transform(t.in), toDesign.transform(t.vertex), toDesign.transform(t.out), t.mode);
    std::vector<DPoint> points;
    points.reserve(triples.size());
    for (const SimplePathVertexTriple& t : triples) {
        if (!lightManualBreakupCmdUsable(t.vertex)) return 0;
        points.push_back(t.vertex);
    }
    if (points.size() < 2) return 1;
    const std::vector<int> starts = pieceStarts(points, cutPoints_);
    if (starts.size() < 2) return 1;

    UnifiedDesign* design = dynamic_cast<UnifiedDesign*>(pathSegDesign_);
    if (!design && window_) design = window_->getUnifiedDesign();
    if (!design) return 0;
    StitchClientBase& sourceClient = *segment_->getStitchClients()[0];
    PList<PSetting*> settings;
    sourceClient.getSettingList(settings);
    for (int k = settings.length() - 1; k >= 0; --k)
        if (settings[k] && settings[k]->getLabel() && *settings[k]->getLabel() == gCommand) settings.remove(k);

    PList<GenericSegment*> made;
    std::vector<GenericSegment*> pieces;
    ManualStitchClient_Factory factory;
    for (size_t s = 0; s < starts.size(); ++s) {
        const size_t from = size_t(starts[s]);
        const size_t to = s + 1 < starts.size() ? size_t(starts[s + 1]) : triples.size();
        if (from >= to) continue;  // an empty piece makes no segment
        auto path = std::make_unique<SimplePath>();
        for (size_t k = from; k < to; ++k) path->addTriple(triples[k]);
        auto piece = std::make_unique<PathSeg>();
        piece->addSimplePath(design->adoptSimplePath(std::move(path)));
        std::unique_ptr<StitchClientPath> clientPath = piece->getStitchClientPath();
        std::unique_ptr<StitchClientBase> client(clientPath ? factory.createClient(*clientPath) : nullptr);
        if (!client) {
            for (GenericSegment* p : pieces) delete p;
            return 0;
        }
        if (auto* generic = dynamic_cast<GenericStitchClient*>(client.get())) generic->updateEntryExit(*clientPath);
        client->setSettingList(settings);
        piece->addStitchClient(design->adoptStitchClient(std::move(client)));
        // The pieces sew in the source's thread.
        piece->setVirtualNeedle(segment_->getVirtualNeedle());
        piece->assignIdentityXForm();
        piece->setOutOfDate(1);
        pieces.push_back(piece.get());
        made.add(piece.release());
    }
    const int index = design->getSegmentIndex(segment_) >= 0 ? design->getSegmentIndex(segment_) : segment_->getIndex();
    int k = 0;
    for (GenericSegment* piece : made) piece->setIndex(index + k++);
    composite_->addCommand(PHandle<PCommand>(new PDeleteGroupCmd(window_, PSelection(segment_))));
    composite_->addCommand(PHandle<PCommand>(new AddSegListCmd(window_, made)));
    composite_->execute();
    pieces_ = std::move(pieces);
    selectOnly(pieces_.front());
    return 1;
}

int LightManualBreakupCmd::undo() {
    if (composite_->getCommandCount() > 0) composite_->undo();
    selectOnly(segment_);
    return 1;
}
