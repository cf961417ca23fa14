// The splits of a compound segment into pieces: by sub-path with a client
// of the segment's own type, by satin column, by sequin sub-path, client by
// client, by fill polygon, and through the applique stages.
#include "editcmds/AppliqueStages.h"
#include "editcmds/CompoundPathBreakupCmd.h"
#include "editcmds/EditWindow.h"
#include "fosmere/PDesign.h"
#include "kestrow/PWindowObject.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/ClientActions.h"
#include "rastock/CompoundQueries.h"
#include "rastock/rastock.h"
#include <cmath>
#include <cstdlib>
#include <variant>

namespace {
namespace splits {

// These are stitch-client types, the same numbers as in kPieceFactories. They serve both to
// recognise a compound's client and to choose the client of a new piece.
constexpr int kSatinPath = 0, kComplexFill = 1, kSteil = 2, kRun = 8, kArtwork = 9;
constexpr int kCrossStitchFill = 18, kCascadeFill = 19, kFurStitch = 20, kSequin = 22, kRhinestoneFill = 29;

// Gives each factory class a plain function of one signature, so that the table below can hold
// them side by side.
template <class Factory>
std::unique_ptr<StitchClientFactory> makeFactory() {
    return std::make_unique<Factory>();
}

// The factory a piece's client is made with, by stitch-client type;
// byStitchType: the type is one the plain split by stitch type re-creates
// (the fills have splits of their own).
struct PieceFactory {
    int type;
    std::unique_ptr<StitchClientFactory> (*make)();
    bool byStitchType;
};
// A type without a row cannot become a piece. The last three rows are marked false: makePiece
// accepts them, but splitByStitchType leaves them alone.
const PieceFactory kPieceFactories[] = {
    {0, makeFactory<TatamiStitchClient_Factory>, true},
    {2, makeFactory<SteilClientFactory>, true},
    {3, makeFactory<AppliqueClientFactory>, true},
    {8, makeFactory<RunStitchClient_Factory>, true},
    {9, makeFactory<ArtworkStitchClient_Factory>, true},
    {14, makeFactory<ChainStitchClient_Factory>, true},
    {15, makeFactory<MossStitchClient_Factory>, true},
    {17, makeFactory<CrossStitchClient_Factory>, true},
    {19, makeFactory<CascadeFillStitchClient_Factory>, true},
    {20, makeFactory<DogstitchStitchClient_Factory>, true},
    {22, makeFactory<SequinStitchClient_Factory>, true},
    {24, makeFactory<LaserCutStitchClient_Factory>, true},
    {26, makeFactory<LaserFillClient_Factory>, true},
    {28, makeFactory<RhinestoneStitchClient_Factory>, true},
    {1, makeFactory<ComplexFillStitchClient_Factory>, false},
    {18, makeFactory<CrossStitchFillClient_Factory>, false},
    {29, makeFactory<RhinestoneFillStitchClient_Factory>, false},
};

const PieceFactory* pieceFactory(int type) {
    for (const PieceFactory& f : kPieceFactories)
        if (f.type == type) return &f;
    return nullptr;
}

// Applies the action (taken) to the new client at once; the piece is new,
// so there is nothing to undo.
void compoundSplitsApplyNow(StitchClientBase& client, StitchClientBaseAction* action) {
    std::unique_ptr<StitchClientBaseAction> owned(action);
    // The returned memento is deleted at once, and a null one does no harm here. The action itself
    // is freed when owned goes out of scope.
    if (owned) delete client.applyAction(*owned);
}

// A setting's whole number: a choice's index, a number truncated, a text
// read as a number and truncated; fallback without the setting.
int settingNumber(const StitchClientBase& client, const PLabel& label, int fallback) {
    const PSetting* s = client.getSetting(label);
    if (!s) return fallback;
    if (auto* i = std::get_if<int>(&s->getValue())) return *i;
    if (auto* d = std::get_if<double>(&s->getValue())) return std::isfinite(*d) ? static_cast<int>(*d) : fallback;
    const PString text = s->getString();
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Text without a leading number leaves end at the start and gives the fallback, while "2.9"
    // gives 2. The 1e9 limit keeps the conversion within the range of int.
    if (end == text.c_str() || !std::isfinite(v) || std::fabs(v) > 1e9) return fallback;
    return static_cast<int>(v);
}

bool switchedOn(const StitchClientBase& client, const PLabel& label) {
    // A missing setting counts as off, and only a whole number of exactly 1 as on. Because numbers
    // are truncated, 1.7 is on and 2 is off.
    return client.getSetting(label) && settingNumber(client, label, 0) == 1;
}

// Appends the path of the curve; false for a curve without pieces or with a
// point that is not finite, of which no piece is made.
bool addCurvePath(std::vector<std::unique_ptr<SimplePath>>& paths, const PBezierCurve& curve) {
    auto path = std::make_unique<SimplePath>();
    // The path joins the list only after it converts, so a failed curve leaves paths as it was.
    if (createSimplePath(curve, path.get()) != 0) return false;
    paths.push_back(std::move(path));
    return true;
}

// Null for a piece that is not a path segment or has no client. The splits below dereference the
// result directly, which holds because makePiece returns only pieces that were given a client.
StitchClientBase* compoundSplitsFirstClient(const GenericSegment* piece) {
    auto* p = dynamic_cast<const PathSeg*>(piece);
    return p && !p->getStitchClients().isEmpty() ? p->getStitchClients()[0].get() : nullptr;
}

}  // namespace splits
}  // namespace

// Builds one piece from the given paths, with a new client of clientType carrying the source
// client's settings. It returns null without a unified design, a factory for the type or any path,
// or when no client can be made. The caller takes the returned piece, and the splits put it into
// newSegments.
PathSeg* CompoundPathBreakupCmd::makePiece(std::vector<std::unique_ptr<SimplePath>> paths, int clientType,
                                           StitchClientBase& source) {
    using namespace splits;
    UnifiedDesign* design = unifiedDesign();
    const PieceFactory* made = pieceFactory(clientType);
    if (!design || !made || paths.empty()) return nullptr;
    auto piece = std::make_unique<PathSeg>();
    // Sub-paths go in first, because the client path that the factory works from is taken from the
    // piece afterwards.
    for (auto& p : paths) piece->addSimplePath(design->adoptSimplePath(std::move(p)));
    std::unique_ptr<StitchClientPath> clientPath = piece->getStitchClientPath();
    if (!clientPath) return nullptr;
    std::unique_ptr<StitchClientFactory> factory = made->make();
    std::unique_ptr<StitchClientBase> client(factory->createClient(*clientPath));
    if (!client) return nullptr;
    // Entry and exit are set from the piece's own path, so the new client does not start from the
    // compound's ends.
    if (auto* generic = dynamic_cast<GenericStitchClient*>(client.get())) generic->updateEntryExit(*clientPath);
    PList<PSetting*> settings;
    source.getSettingList(settings);
    client->setSettingList(settings);
    piece->addStitchClient(design->adoptStitchClient(std::move(client)));
    // The needle comes from the segment being broken up; the source client supplies only settings
    // here.
    piece->setVirtualNeedle(segment_->getVirtualNeedle());
    piece->assignIdentityXForm();
    piece->setOutOfDate(1);
    return piece.release();
}

// Makes one piece for each sub-path, so a run compound with 3 sub-paths gives 3 run pieces. It
// returns 1 even when the client is null or its type is not split this way, in which case
// newSegments is unchanged.
int CompoundPathBreakupCmd::splitByStitchType(std::list<GenericSegment*>& newSegments,
                                              PHashablePointer<StitchClientBase> client) {
    using namespace splits;
    if (!client.get()) return 1;
    const int type = client->getClientType();
    const PieceFactory* factory = pieceFactory(type);
    if (!factory || !factory->byStitchType) return 1;
    for (const auto& path : segment_->getSimplePaths()) {
        std::vector<std::unique_ptr<SimplePath>> one;
        // The sub-path is copied, so the compound keeps its own paths.
        one.push_back(std::make_unique<SimplePath>(*path));
        if (PathSeg* piece = makePiece(std::move(one), type, *client)) newSegments.push_back(piece);
    }
    return 1;
}

int CompoundPathBreakupCmd::splitColumns(std::list<GenericSegment*>& newSegments,
                                         PHashablePointer<StitchClientBase> client, int allowSingle) {
    return splitColumnsWith(newSegments, client, allowSingle, 0);
}

int CompoundPathBreakupCmd::splitFurColumns(std::list<GenericSegment*>& newSegments,
                                            PHashablePointer<StitchClientBase> client, int allowSingle) {
    return splitColumnsWith(newSegments, client, allowSingle, 1);
}

// Turns each satin column into a piece whose sub-paths are the column's rails, then adds the
// column's angle lines to it. With fur set the pieces get the fur client type, otherwise the satin
// one. A 0 means that nothing was split.
int CompoundPathBreakupCmd::splitColumnsWith(std::list<GenericSegment*>& newSegments,
                                             PHashablePointer<StitchClientBase> client, int allowSingle, int fur) {
    using namespace splits;
    std::unique_ptr<StitchClientPath> path = segment_->getStitchClientPath();
    if (!client.get() || !path) return 0;
    std::list<SatinRenderShape> columns;
    std::vector<int> singleCurve;
    StitchClientQuery_GetColumns query(*path, columns, singleCurve);
    if (client->query(query) != 0) return 0;
    // A client that reports no columns is split by sub-path instead, keeping its own type.
    if (columns.empty()) {
        splitByStitchType(newSegments, client);
        return 1;
    }
    // One column would only reproduce the segment, so it is refused unless the caller allows it.
    if (columns.size() == 1 && !allowSingle) return 0;
    size_t k = 0;
    for (const SatinRenderShape& column : columns) {
        // singleCurve may be shorter than the column list; columns past its end count as having
        // two rails. The index advances before any continue, so the flags stay in step with
        // columns that are dropped.
        const bool single = k < singleCurve.size() && singleCurve[k++];
        std::vector<std::unique_ptr<SimplePath>> rails;
        // A single-curve column needs only rail 0. If a needed rail cannot be converted, that
        // column alone is dropped and the rest go on.
        if (!addCurvePath(rails, column.getRail(0)) || (!single && !addCurvePath(rails, column.getRail(1)))) continue;
        PathSeg* piece = makePiece(std::move(rails), fur ? kFurStitch : kSatinPath, *client);
        if (!piece) continue;
        StitchClientAngleLineList lines;
        for (const PBezierSatinAngleLine& l : column.getAngleLines()) {
            // The piece numbers its own paths: rail 0 is path 0 and rail 1 is path 1. Line ends
            // are written in those numbers, with both on path 0 when there is one rail. Segment
            // and t carry over unchanged, since each rail became a path as it was.
            const StitchClientPathPosition first(0, SimplePathPosition(l.first.segment, l.first.t));
            const StitchClientPathPosition second(single ? 0 : 1, SimplePathPosition(l.second.segment, l.second.t));
            // A cornering line keeps its own tag; other lines are tagged as plain angle lines.
            const CorneringAngleLine* corner = column.findCorneringLine(l);
            lines.push_back({{StitchClientGenericPoint(first), StitchClientGenericPoint(second)},
                             LineTag(corner ? corner->tag : LT_AngleLine)});
        }
        if (!lines.empty())
            compoundSplitsApplyNow(*compoundSplitsFirstClient(piece),
                                   GenericStitchClientFactory::createAddAngleLinesAction(lines));
        newSegments.push_back(piece);
    }
    return 1;
}

int CompoundPathBreakupCmd::splitSequins(std::list<GenericSegment*>& newSegments,
                                         PHashablePointer<StitchClientBase> client) {
    using namespace splits;
    std::unique_ptr<StitchClientPath> path = segment_->getStitchClientPath();
    if (!client.get() || !path) return 1;
    for (const auto& sub : segment_->getSimplePaths()) {
        std::vector<std::unique_ptr<SimplePath>> one;
        one.push_back(std::make_unique<SimplePath>(*sub));
        PathSeg* piece = makePiece(std::move(one), kSequin, *client);
        if (!piece) continue;
        std::vector<SequinPointData> sequins;
        // The query takes the compound's path and the original sub-path, not the copy in the
        // piece, because the client knows its sequins by the compound's paths.
        StitchClientQuery_GetFreeplaceSequins query(*path, sub.get(), sequins);
        // If the query fails the piece is still made, only without hand-placed sequins.
        if (client->query(query) == 0) {
            // The piece has a single sub-path, so a sequin that sat on sub-path 2 of the compound
            // has to name sub-path 0 here.
            for (SequinPointData& s : sequins) s.subPathIndex = 0;
            compoundSplitsApplyNow(*compoundSplitsFirstClient(piece),
                                   GenericStitchClientFactory::createSetManualSequinsAction(sequins));
        }
        newSegments.push_back(piece);
    }
    return 1;
}

// Handles each client by its own type and appends the pieces in client order. Types not listed add
// nothing, and the results of the single splits are not looked at, so this returns 1 in any case.
int CompoundPathBreakupCmd::splitEachClient(std::list<GenericSegment*>& newSegments) {
    using namespace splits;
    for (const auto& client : segment_->getStitchClients()) {
        switch (client->getClientType()) {
        // allowSingle is 1 here and for the fills, so a client with just one column or polygon
        // still yields its piece.
        case kSatinPath: splitColumns(newSegments, client, 1); break;
        case kComplexFill: splitComplexFill(newSegments, client, 1, 1); break;
        case kSteil:
        case kRun:
        case kArtwork:
        case kCascadeFill: splitByStitchType(newSegments, client); break;
        case kCrossStitchFill: splitCrossStitchFill(newSegments, client, 1); break;
        case kFurStitch: splitFurColumns(newSegments, client, 1); break;
        default: break;
        }
    }
    return 1;
}

// Accepts only steil and complex fill clients. Another type ends the split with 0, and the pieces
// made before it stay in newSegments.
int CompoundPathBreakupCmd::splitFillAndSteil(std::list<GenericSegment*>& newSegments) {
    using namespace splits;
    for (const auto& client : segment_->getStitchClients()) {
        const int type = client->getClientType();
        if (type == kSteil)
            splitByStitchType(newSegments, client);
        else if (type == kComplexFill)
            splitComplexFill(newSegments, client, 1, 0);
        else
            return 0;
    }
    return 1;
}

// Makes one piece of pieceType per polygon, each curve of the polygon becoming a sub-path. With
// withAngleAndWave set, the piece also receives the compound's entry and exit, fillAngle_ and,
// where there is one, its wave.
int CompoundPathBreakupCmd::splitPolygons(std::list<GenericSegment*>& newSegments, StitchClientBase& client,
                                          const std::list<std::list<PBezierCurve>>& polygons, int pieceType,
                                          int readEnds, int withAngleAndWave) {
    using namespace splits;
    StitchClientWaveData wave;
    StitchClientQuery_GetWave waveQuery(wave);
    const bool hasWave = withAngleAndWave && client.query(waveQuery) == 0;
    for (const std::list<PBezierCurve>& polygon : polygons) {
        std::vector<std::unique_ptr<SimplePath>> paths;
        bool usable = true;
        // Once a curve fails, the && stops further conversion and the whole polygon is skipped. A
        // polygon of 3 curves with a bad second one gives no piece, since leaving out one outline
        // would change the filled shape.
        for (const PBezierCurve& curve : polygon) usable = usable && addCurvePath(paths, curve);
        if (!usable) continue;
        PathSeg* piece = makePiece(std::move(paths), pieceType, client);
        if (!piece) continue;
        StitchClientBase& made = *compoundSplitsFirstClient(piece);
        if (withAngleAndWave) {
            // With readEnds the ends are asked of the compound's client. Otherwise entryPoint_ and
            // exitPoint_ must already be set, as splitRhinestoneFill does with its arguments.
            if (readEnds) {
                StitchClientQuery_GetStart start(entryPoint_);
                StitchClientQuery_GetStop stop(exitPoint_);
                client.query(start);
                client.query(stop);
            }
            // The compound's ends carried onto the piece's own outline.
            std::unique_ptr<StitchClientPath> own = piece->getStitchClientPath();
            // The ends are set through actions specific to the client class, so the class has to
            // match pieceType.
            const ClientActionClass exitAction = pieceType == kRhinestoneFill
                                                     ? ClientActionClass::RhinestoneFillStitchClient_ExitPointAction
                                                     : ClientActionClass::ComplexFillStitchClient_ExitPointAction;
            const ClientActionClass entryAction = pieceType == kRhinestoneFill
                                                      ? ClientActionClass::RhinestoneFillStitchClient_EntryPointAction
                                                      : ClientActionClass::ComplexFillStitchClient_EntryPointAction;
            // A compound's end may lie away from this piece, so it is moved to the nearest
            // position on the piece's outline and that position is turned back into a point. If
            // either step fails, no action is applied for that end.
            for (auto [point, action] : {std::pair{exitPoint_, exitAction}, std::pair{entryPoint_, entryAction}}) {
                StitchClientPathPosition pos;
                DPoint onPiece;
                if (own && own->getNearestPosition(point, pos) == 0 && own->locatePosition(pos, onPiece) == 0)
                    compoundSplitsApplyNow(made, makeClientAction(action, {pos}, {onPiece}, {}));
            }
        }
        newSegments.push_back(piece);
        if (withAngleAndWave) {
            // fillAngle_ is a member, so whoever calls with withAngleAndWave must have it set
            // beforehand.
            compoundSplitsApplyNow(made, GenericStitchClientFactory::createSetFillAngleAction(fillAngle_));
            if (hasWave) {
                compoundSplitsApplyNow(
                    made, GenericStitchClientFactory::createSetWaveAction(wave.value, wave.firstCount, wave.first,
                                                                          wave.secondCount, wave.second));
                // The wave lines alone leave a plain fill: the piece fills
                // along them, as many waves as the compound did.
                auto* from = dynamic_cast<GenericStitchClient*>(&client);
                auto* to = dynamic_cast<GenericStitchClient*>(&made);
                if (from && to) {
                    to->setFillType(from->getFillType());
                    to->setWaveNumber(wave.value);
                }
            }
        }
    }
    return 1;
}

// Finds the polygons in one of two ways, from the outlines of the segment's path or by asking the
// client, and hands them to splitPolygons. It returns 0, adding no piece, when there are none or
// when a lone polygon is not allowed.
int CompoundPathBreakupCmd::splitComplexFill(std::list<GenericSegment*>& newSegments,
                                             PHashablePointer<StitchClientBase> client, int allowSingle,
                                             int fromOutlines) {
    using namespace splits;
    std::unique_ptr<StitchClientPath> path = segment_->getStitchClientPath();
    if (!client.get() || !path) return 0;
    std::list<std::list<PBezierCurve>> polygons;
    if (fromOutlines) {
        std::list<PBezierCurve> outlines;
        std::list<int> indices, holes;
        // Each outline is resolved separately into the same polygon list. If no outlines can be
        // had the list stays empty, and the check below returns 0.
        if (path->getOutlineCurves(outlines, indices, holes))
            for (const PBezierCurve& outline : outlines) path->getPolygons(outline, polygons);
    } else {
        // fillAngle_ is passed to this query together with the list; splitPolygons later sets that
        // member on each piece.
        StitchClientQuery_GetPolygons query(*path, polygons, fillAngle_);
        if (client->query(query) != 0) return 0;
    }
    if (polygons.empty() || (polygons.size() == 1 && !allowSingle)) return 0;
    return splitPolygons(newSegments, *client, polygons, kComplexFill, readEndPoints_, 1);
}

int CompoundPathBreakupCmd::splitRhinestoneFill(std::list<GenericSegment*>& newSegments,
                                                PHashablePointer<StitchClientBase> client, double angle,
                                                const DPoint& entry, const DPoint& exit, int allowSingle) {
    using namespace splits;
    std::unique_ptr<StitchClientPath> path = segment_->getStitchClientPath();
    if (!client.get() || !path) return 0;
    std::list<std::list<PBezierCurve>> polygons;
    std::list<PBezierCurve> outlines;
    std::list<int> indices, holes;
    if (path->getOutlineCurves(outlines, indices, holes))
        for (const PBezierCurve& outline : outlines) path->getPolygons(outline, polygons);
    if (polygons.empty() || (polygons.size() == 1 && !allowSingle)) return 0;
    // The members are set only once the polygons are known to be usable, so a refused split leaves
    // the previous angle and ends in place.
    fillAngle_ = angle;
    entryPoint_ = entry;
    exitPoint_ = exit;
    // A break-up the user asked for reads the ends from the compound, as
    // the complex fill's does; a slice hands them over.
    return splitPolygons(newSegments, *client, polygons, kRhinestoneFill, readEndPoints_, 1);
}

int CompoundPathBreakupCmd::splitCrossStitchFill(std::list<GenericSegment*>& newSegments,
                                                 PHashablePointer<StitchClientBase> client, int allowSingle) {
    using namespace splits;
    std::unique_ptr<StitchClientPath> path = segment_->getStitchClientPath();
    if (!client.get() || !path) return 0;
    std::list<std::list<PBezierCurve>> polygons;
    // The query needs somewhere to put an angle, but these pieces take none. A local keeps
    // fillAngle_ untouched, and the two zeros below switch off ends, angle and wave.
    double unusedAngle = 0;
    StitchClientQuery_GetPolygons query(*path, polygons, unusedAngle);
    if (client->query(query) != 0) return 0;
    if (polygons.size() == 1 && !allowSingle) return 0;
    return splitPolygons(newSegments, *client, polygons, kCrossStitchFill, 0, 0);
}

// Runs the applique stages in a fixed order, each adding to newSegments. Outlines and bounds come
// from source, while the settings come from client. A negative result from a stage returns 0 at
// once, with the pieces added so far left in the list.
int CompoundPathBreakupCmd::runAppliqueStages(PathSeg& source, std::list<GenericSegment*>& newSegments,
                                              PHashablePointer<StitchClientBase> client, int variant) {
    using namespace splits;
    if (!client.get()) return 0;
    DozWin* outline = editcmds::outlineLayer(window_);
    // Without an outline layer the unit scale counts as 0.1, so the scale is 10 * 0.1 = 1.
    const double scale = 10.0 * (outline ? outline->getUnitScale() : 0.1);
    DPoint min, max;
    source.getMinMax(min, max);
    std::unique_ptr<StitchClientPath> path = source.getStitchClientPath();
    if (!path) return 0;
    AppliqueOutlines outlines;
    if (getAppliqueOutlines(*path, outlines) < 0) return 0;
    AppliqueStages& stage = appliqueStages();
    // The stages are told the segment broken up, whatever the outlines and
    // the client came from.
    PathSeg* seg = segment_;
    // The placement run and the stop after it go together; without the run setting neither is
    // made.
    if (switchedOn(*client, gAppliqueRun)) {
        if (stage.run(seg, pathSegDesign_, &newSegments, client, scale) < 0) return 0;
        if (stage.stop(seg, pathSegDesign_, &newSegments, client, &gAppliqueRunStopType, &gAppliqueFrameOutDistance,
                       &min, &max, scale) < 0)
            return 0;
    }
    // The plain break-up makes the tack-down with its own stop and then the border. The other
    // variant makes the tack-down without a stop and ends with the laser cut instead of a border.
    if (variant == kAppliqueBreakup) {
        // Read this by its effect: the tack-down stage runs when gNoTackDown is 1, in both
        // branches.
        if (switchedOn(*client, gNoTackDown)) {
            if (stage.tackDown(seg, pathSegDesign_, &newSegments, client, &outlines,
                               settingNumber(*client, gAppliqueTackDownRepeats, 1), scale) < 0)
                return 0;
            if (stage.stop(seg, pathSegDesign_, &newSegments, client, &gAppliqueTackDownStopType,
                           &gAppliqueTackDownFrameOutDistance, &min, &max, scale) < 0)
                return 0;
        }
        // The && keeps the border stage from running at all when gApplique is off. The repeat
        // count falls back to 1 when the setting is missing.
        if (switchedOn(*client, gApplique) && stage.border(seg, pathSegDesign_, &newSegments, client, &outlines,
                                                           settingNumber(*client, gAppliqueRepeats, 1), scale) < 0)
            return 0;
    } else {
        if (switchedOn(*client, gNoTackDown) &&
            stage.tackDown(seg, pathSegDesign_, &newSegments, client, &outlines,
                           settingNumber(*client, gAppliqueTackDownRepeats, 1), scale) < 0)
            return 0;
        // Unlike the other stages this one depends on no switch, and it is the one that receives
        // variantData_ and variantValue_.
        if (stage.laserCut(seg, pathSegDesign_, &newSegments, client, &outlines, variantData_, variantValue_, scale) <
            0)
            return 0;
    }
    // front and back need at least one piece, hence the empty test. With exactly one piece, both
    // arguments are that same piece.
    if (!newSegments.empty() && stage.finish(newSegments.front(), newSegments.back(), client) < 0) return 0;
    return 1;
}

int CompoundPathBreakupCmd::splitApplique(std::list<GenericSegment*>& newSegments,
                                          PHashablePointer<StitchClientBase> client) {
    return runAppliqueStages(*segment_, newSegments, client, kAppliqueBreakup);
}

int CompoundPathBreakupCmd::splitLaserApplique(std::list<GenericSegment*>& newSegments,
                                               PHashablePointer<StitchClientBase> client) {
    return runAppliqueStages(*segment_, newSegments, client, kAutoLaserApplique);
}

// Breaks up a segment that is not yet an applique as though it were one. A copy of the segment
// gets an applique client with the old client's settings, the settings sheet may change them, and
// the laser variant of the stages then runs on the copy. segment_ keeps its own clients.
int CompoundPathBreakupCmd::splitToLaserApplique(std::list<GenericSegment*>& newSegments,
                                                 PHashablePointer<StitchClientBase> client) {
    using namespace splits;
    UnifiedDesign* design = unifiedDesign();
    if (!design || !client.get()) return 0;
    // The segment as an applique: its paths with an applique client that
    // carries its settings, kept while the stages run.
    auto converted = std::make_unique<PathSeg>(*segment_);
    // The loop walks the original's clients while removing from the copy, so the list being walked
    // is not the one being changed.
    for (const auto& c : segment_->getStitchClients()) converted->removeStitchClient(c.get());
    std::unique_ptr<StitchClientPath> path = converted->getStitchClientPath();
    if (!path) return 0;
    std::unique_ptr<StitchClientBase> applique(AppliqueClientFactory().createClient(*path));
    if (!applique) return 0;
    PList<PSetting*> settings;
    client->getSettingList(settings);
    applique->setSettingList(settings);
    StitchClientBase* appliqueClient = design->adoptStitchClient(std::move(applique));
    converted->addStitchClient(appliqueClient);

    // The sheet is given both lists: current as the client holds it, and edited with copies that
    // it may change.
    PList<PSetting*> current, edited;
    appliqueClient->getSettingList(current);
    copySettingList(current, edited);
    const double density = design->getMasterDensity();
    const int plotter = design->isSEITPlotterOn();
    // The sheet is optional. Where none is installed, edited still equals the copied settings and
    // the conversion goes on with those.
    if (const auto& sheet = outlineSeams().showSegmentSettingsSheet)
        sheet(dynamic_cast<PWindowObject*>(window_), current, edited, density, 0, plotter);
    appliqueClient->setSettingList(edited);
    // The copies belong to this method, so they are freed once they have been applied to the
    // client.
    freeSettingList(edited);

    // Moved into the member before the stages run, so the copy outlives this call. The cast below
    // is sound because a PathSeg has just been stored there.
    converted_ = std::move(converted);
    return runAppliqueStages(*static_cast<PathSeg*>(converted_.get()), newSegments, appliqueClient, kAutoLaserApplique);
}
