/*
 * Replaces steil segments, which run along a curve with a set width, by satin segments lying
 * between two rails. The command maker picks the convertible segments from a selection, converts
 * them at once, and packs one group delete and the inserts into a composite that the caller runs.
 * Each conversion scales the curve to tenths of a millimetre, has the two rails and their angle
 * lines worked out, scales them back to design units and builds a new segment from them. A rail's
 * index among the new segment's paths ties the angle lines and the entry and exit to it, so rails
 * must be added in the order they were collected.
 */
#include "editcmds/SteilToSatin.h"
#include "corvane/PMetaCmd.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/EditWindow.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/ClientActions.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include "umbrel/SteilToSatin.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>

namespace {
namespace steilsatin {

constexpr int kSteilType = 2;
constexpr int kSatinType = 0;  // the tatami client, shown as satin
// How near the curve (tenths of a millimetre) an entry or exit must lie to
// be carried over.
constexpr double kOnCurve = 0.5;

// A setting's number, whatever form it is kept in; fallback without one.
double steilToSatinNumber(const StitchClientBase& client, const PLabel& label, double fallback) {
    // A text value counts by its leading number, so "4.5 mm" gives 4.5; text without a number, or
    // one that reads as infinity or NaN, gives the fallback.
    const PSetting* s = client.getSetting(label);
    if (!s) return fallback;
    if (auto* d = std::get_if<double>(&s->getValue())) return *d;
    if (auto* i = std::get_if<int>(&s->getValue())) return *i;
    if (auto* t = std::get_if<PString>(&s->getValue())) {
        char* end = nullptr;
        double v = std::strtod(t->c_str(), &end);
        if (end != t->c_str() && std::isfinite(v)) return v;
    }
    return fallback;
}

// A line across the column, with one end on each rail. The tag is taken from the matching
// cornering line and is 0 when there is none.
struct AngleLine {
    StitchClientPathPosition first, second;
    int tag = 0;
};

// A path of the curve's pieces: closed needs three pieces, open one.
std::unique_ptr<SimplePath> curveToSimplePath(bool closed, const PBezierCurve& curve) {
    const auto& pieces = curve.getSegments();
    const size_t n = pieces.size();
    if ((closed && n < 3) || n < 1) return nullptr;
    auto path = std::make_unique<SimplePath>();
    // Starting with the last piece lets the first vertex of a closed curve take its incoming
    // control point from the piece that ends there.
    const PBezier* previous = &pieces[n - 1];
    // Each vertex is made of the previous piece's second control point, this piece's start and its
    // first control point. An open curve of 3 pieces thus gives 4 vertices, the last added after
    // the loop, and a closed one gives 3. At an open end the vertex itself stands in for the
    // absent control point.
    for (size_t i = 0; i < n; ++i) {
        const PBezier& piece = pieces[i];
        if (i > 0 || closed)
            path->addTriple(SimplePathVertexTriple((*previous)[2], piece[0], piece[1], 1));
        else
            path->addTriple(SimplePathVertexTriple(piece[0], piece[0], piece[1], 1));
        previous = &piece;
    }
    if (closed)
        path->setClosed(1);
    else
        path->addTriple(SimplePathVertexTriple((*previous)[2], (*previous)[3], (*previous)[3], 1));
    return path;
}

// The place on the rail path nearest the point's nearest point on the rail
// curve: 0, or -1.
int findRailPosition(const DPoint& point, const PBezierCurve& rail, const SimplePath& railPath, int railIndex,
                     StitchClientPathPosition& out) {
    // Works in two steps: the point is first moved onto the rail curve, then that nearest point is
    // located on the path built from the curve. A negative answer from either search fails the
    // call and leaves the output untouched.
    PBezierCurvePosition cpos;
    DPoint nearest;
    if (rail.findNearestPoint(point, cpos, nearest) < 0) return -1;
    SimplePathPosition pos;
    DPoint closest;
    if (railPath.findClosestPosition(nearest, pos, closest) < 0) return -1;
    out = StitchClientPathPosition(railIndex, pos);
    return out.isValid() ? 0 : -1;
}

// Takes ownership of the action and also deletes the object applyAction answers, so callers can
// pass a new action straight in.
void applyClientAction(StitchClientBase& client, StitchClientBaseAction* action) {
    std::unique_ptr<StitchClientBaseAction> owned(action);
    delete client.applyAction(*owned);
}

// Builds the segment in a fixed order: rails, then the client made on their path, then angle
// lines, entry and exit, and last the handover of the client to the design. The rails are moved
// out of the caller's vector into the design, so its entries are null afterwards. Answers null
// when the path, factory or client can't be had.
std::unique_ptr<PathSeg> makeSatinSegment(UnifiedDesign& design, std::vector<std::unique_ptr<SimplePath>>& rails,
                                          const std::vector<AngleLine>& lines, const StitchClientPathPosition& entryPos,
                                          const DPoint& entry, const StitchClientPathPosition& exitPos,
                                          const DPoint& exit) {
    auto seg = std::make_unique<PathSeg>();
    for (auto& r : rails) seg->addSimplePath(design.adoptSimplePath(std::move(r)));
    std::unique_ptr<StitchClientPath> path = seg->getStitchClientPath();
    StitchClientFactory* factory = nullptr;
    if (!path || PathSegGlobals::theSCTFactoryRegistry.getFactory(StitchClientType(kSatinType), factory) != 0 ||
        !factory)
        return nullptr;
    std::unique_ptr<StitchClientBase> client(factory->createClient(*path));
    if (!client) return nullptr;
    // Positions go in as pairs, first rail then second, with one tag per pair: 3 lines make 6
    // positions and 3 tags.
    if (!lines.empty()) {
        std::vector<StitchClientPathPosition> positions;
        std::vector<int> tags;
        for (const AngleLine& l : lines) {
            positions.push_back(l.first);
            positions.push_back(l.second);
            tags.push_back(l.tag);
        }
        applyClientAction(*client, makeClientAction(ClientActionClass::TaggedLinesAddAction, positions, {}, tags));
    }
    if (entryPos.isValid())
        applyClientAction(*client, makeClientAction(ClientActionClass::EntryPointAction, {entryPos}, {entry}, {}));
    if (exitPos.isValid())
        applyClientAction(*client, makeClientAction(ClientActionClass::ExitPointAction, {exitPos}, {exit}, {}));
    seg->addStitchClient(design.adoptStitchClient(std::move(client)));
    seg->assignIdentityXForm();
    return seg;
}

}  // namespace steilsatin
}  // namespace

// Demands exactly one stitch client, of the steil type. Null and segments that are not path
// segments answer 0, which is what lets the command maker cast a segment that passed straight to
// PathSeg.
int isConvertibleSteil(const GenericSegment* segment) {
    auto* p = dynamic_cast<const PathSeg*>(segment);
    return p && p->getStitchClients().length() == 1 && p->getStitchClients()[0].get() &&
                   p->getStitchClients()[0]->getClientType() == steilsatin::kSteilType
               ? 1
               : 0;
}

// Adds one satin segment to out, or nothing when the segment isn't convertible or a step fails.
// The steil itself is not changed here. The scale takes design units to the tenths of a millimetre
// in which the width is worked out.
void convertSteilToSatin(UnifiedDesign& design, double scale, PathSeg* steil,
                         std::vector<std::unique_ptr<GenericSegment>>& out) {
    using namespace steilsatin;
    if (!isConvertibleSteil(steil)) return;
    StitchClientBase& client = *steil->getStitchClients()[0];
    PList<PSetting*> settings;
    steil->getAllSettingList(settings);
    PList<PSetting*> copied;
    copySettingList(settings, copied);
    // Frees the copied settings on every way out, including the early returns below.
    struct FreeCopies {
        PList<PSetting*>& list;
        ~FreeCopies() { freeSettingList(list); }
    } freeCopies{copied};

    const double widthMm = steilToSatinNumber(client, gSteilWidth, 4.0);
    // The width splits into two parts that add up to it: 4.0 mm with an inset of 25 percent gives
    // w = 40, inset = 10 and inner = 30.
    const double w = widthMm * 10;
    const double inset = steilToSatinNumber(client, gSteilInsetPercentage, 0) * 0.01 * w;
    const double inner = w - inset;
    const int cornerShape = static_cast<int>(steilToSatinNumber(client, gTatamiCornerShapeType, 0));
    const double steilAngle = steilToSatinNumber(client, gSteilAngle, 0);
    const double disTolerance = steilToSatinNumber(client, gSteilCornerDisTolerance, 0);
    const double angleTolerance = steilToSatinNumber(client, gSteilCornerAngleTolerance, 60);
    // A scale of practically zero, which the command maker passes when the design has no positive
    // unit factor, makes both factors 1. Otherwise they cancel out: a scale of 0.5 has an inverse
    // of 2.
    const double inverse = std::fabs(scale) < 1e-9 ? 1 : 1 / scale;
    if (std::fabs(scale) < 1e-9) scale = 1;

    DPoint entry, exit;
    StitchClientQuery_GetStart qs(entry);
    StitchClientQuery_GetStop qe(exit);
    client.query(qs);
    client.query(qe);
    // Entry and exit must be in the same units as the resized curves before distances to them are
    // measured.
    entry = DPoint(entry.x * scale, entry.y * scale);
    exit = DPoint(exit.x * scale, exit.y * scale);
    StitchClientPathPosition entryPos, exitPos;
    DPoint entryPoint = entry, exitPoint = exit;

    std::vector<std::unique_ptr<SimplePath>> rails;
    std::vector<AngleLine> lines;
    for (const auto& p : steil->getSimplePaths()) {
        if (!p.get()) continue;
        PBezierCurve curve = p->getCurve();
        curve.setStrictIsClosed(p->isClosedSimplePath());
        curve.resize(scale, scale);
        PBezierCurvePosition cpos;
        DPoint j, k;
        // The distances stay in tenths of a millimetre, to be held against kOnCurve later, while
        // the points j and k are scaled back to design units along with the shape.
        double entryDistance = curve.findNearestPoint(entry, cpos, j);
        double exitDistance = curve.findNearestPoint(exit, cpos, k);
        std::list<SatinRenderShape> shapes;
        dirSteilToSatin(curve, inset, inner, cornerShape, false, shapes);
        // A path that gives no shape or no usable rails is skipped before indices are handed out,
        // so the numbering has no gaps.
        if (shapes.empty()) continue;
        SatinRenderShape& shape = shapes.front();
        const int angleFlag = std::fabs(steilAngle) > 1e-9 ? 1 : 0;
        // The corner shape setting counts from 0 and the method from 1, held within 1 to 6: a
        // setting of 0 gives 1, and 7 gives 6.
        CornerDetectionMethod(angleTolerance, std::clamp(cornerShape + 1, 1, 6))
            .detect(shape, 1, 1, 1.0, 1, angleFlag, 0);
        shape.resize(inverse, inverse);
        j = DPoint(j.x * inverse, j.y * inverse);
        k = DPoint(k.x * inverse, k.y * inverse);
        const bool closed = curve.strictIsClosed() != 0;
        std::unique_ptr<SimplePath> railA = curveToSimplePath(closed, shape.getRail(0));
        std::unique_ptr<SimplePath> railB = curveToSimplePath(closed, shape.getRail(1));
        if (!railA || !railB) continue;
        // The first converted path gets rails 0 and 1, the second 2 and 3. These are also their
        // path indices in the new segment.
        const int indexA = static_cast<int>(rails.size()), indexB = indexA + 1;
        for (const PBezierSatinAngleLine& l : shape.getAngleLines()) {
            AngleLine line;
            line.first = StitchClientPathPosition(indexA, SimplePathPosition(l.first.segment, l.first.t));
            line.second = StitchClientPathPosition(indexB, SimplePathPosition(l.second.segment, l.second.t));
            const CorneringAngleLine* corner = shape.findCorneringLine(l);
            line.tag = corner ? corner->tag : 0;
            lines.push_back(line);
        }
        // The entry goes on the first rail and the exit, below, on the second. With several paths
        // close enough, the last one wins. A point that can't be placed on its rail gives up the
        // whole conversion, not just this path.
        if (entryDistance >= 0 && entryDistance <= kOnCurve) {
            if (findRailPosition(j, shape.getRail(0), *railA, indexA, entryPos) != 0) return;
            entryPoint = j;
        }
        if (exitDistance >= 0 && exitDistance <= kOnCurve) {
            if (findRailPosition(k, shape.getRail(1), *railB, indexB, exitPos) != 0) return;
            exitPoint = k;
        }
        rails.push_back(std::move(railA));
        rails.push_back(std::move(railB));
    }
    if (rails.empty()) return;
    std::unique_ptr<PathSeg> seg = makeSatinSegment(design, rails, lines, entryPos, entryPoint, exitPos, exitPoint);
    if (!seg) return;
    seg->setAllSettings(copied);
    seg->setVirtualNeedle(steil->getVirtualNeedle());
    if (StitchClientBase* satin = seg->getStitchClients()[0].get()) {
        // The satin's corners: never closer together than one and a half
        // widths of the column they came from.
        PSetting angle(&gTatamiCornerAngleTolerance, PSetting::Value(static_cast<int>(angleTolerance)));
        // A 4.0 mm column with a stored tolerance of 5 gets 6.0; a stored 8 stays 8.
        PSetting distance(&gTatamiCornerDisTolerance, PSetting::Value(std::max(widthMm * 1.5, disTolerance)));
        PSetting turn(&gSteilShortenDistance, PSetting::Value(steilToSatinNumber(client, gSteilShortenDistance, 0)));
        PSetting mitered(&gSteilMiteredDistance, PSetting::Value(steilToSatinNumber(client, gSteilMiteredDistance, 0)));
        PSetting capped(&gSteilCappedDistance, PSetting::Value(steilToSatinNumber(client, gSteilCappedDistance, 0)));
        PList<PSetting*> corner;
        for (PSetting* s : {&angle, &distance, &turn, &mitered, &capped}) corner.add(s);
        satin->setSettingList(corner);
    }
    out.push_back(std::move(seg));
}

// Answers null without a unified window or design, and otherwise a composite the caller owns, even
// if nothing was convertible. The new segments are built now, not when the composite runs.
PMetaCmd* makeSteilToSatinCommand(IDesignWin* window, PSelection* selection) {
    UnifiedWindow* w = editcmds::unifiedWindow(window);
    if (!w || !w->getUnifiedDesign()) return nullptr;
    UnifiedDesign& design = *w->getUnifiedDesign();
    auto composite = std::make_unique<PMetaCmd>(window);
    const double unitFactor = design.getUnitFactor();
    const double scale = unitFactor > 0 ? 1 / unitFactor : 0;
    struct Converted {
        PathSeg* steil;
        int index;
        std::vector<std::unique_ptr<GenericSegment>> replacement;
    };
    std::vector<Converted> work;
    if (selection)
        for (GenericSegment* s : selection->getSegments())
            if (isConvertibleSteil(s)) work.push_back({static_cast<PathSeg*>(s), design.getSegmentIndex(s), {}});
    // The insert places are counted from the lowest index up.
    std::stable_sort(work.begin(), work.end(),
                     [](const Converted& a, const Converted& b) { return a.index < b.index; });
    for (Converted& c : work) convertSteilToSatin(design, scale, c.steil, c.replacement);
    // A steil that gave nothing stays where it is.
    work.erase(std::remove_if(work.begin(), work.end(), [](const Converted& c) { return c.replacement.empty(); }),
               work.end());
    PList<GenericSegment*> steils;
    for (Converted& c : work) steils.add(c.steil);
    PSelection doomed(steils);
    // All the steils go before the first insert, because the insert places below count on that.
    composite->addCommand(PHandle<PCommand>(new PDeleteGroupCmd(window, doomed)));
    // With the steils gone, adding at ascending original indices puts each replacement where its
    // steil was. The shift allows for replacements of more than one segment: 3 segments put in at
    // index 2 would move a later steil's place from 5 to 7. A single segment adds 0.
    int shift = 0;
    for (Converted& c : work) {
        PList<GenericSegment*> list;
        // The segments are released from their owning pointers here, and only the list passed to
        // the add command carries them on.
        for (auto& s : c.replacement) list.add(s.release());
        composite->addCommand(PHandle<PCommand>(new AddSegListCmd(window, c.index + shift, list)));
        shift += list.length() - 1;
    }
    return composite.release();
}
