/*
 * Turns a design's path segments into the records of a condensed file. runCondensedExport prepares
 * the cndFile and the export scale, writeCondensedSegments walks the segments and puts colour
 * changes between them, and writeCondensedSegment picks a writer by the segment's kind. The
 * writers share the position, the pending flags and the nesting depths in cndFile, which decide
 * how the next segment is joined and which form it takes. Steils, and complex fills in the
 * compatible form, are first converted to other segments that come back through
 * writeCondensedSegment. The scratch window for that recognition lasts until
 * closeCondensedScratchWindow.
 */
#include "exchange/CondensedExport.h"
#include "designwin/PCanvas.h"
#include "dialogs/CExportCNDDlg.h"
#include "editcmds/SteilToSatin.h"
#include "files/CondensedFile.h"
#include "files/CondensedGeometry.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/StitchToOutline.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/CompoundQueries.h"
#include "tamsic/tamsic.h"
#include "zenmor/StoOptions.h"
#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <vector>

namespace {

// The settings of the segment with the label.
std::vector<PSetting*> settingsMatching(GenericSegment& segment, const PLabel& label) {
    // Labels are matched by address, so the label passed must be the very object the setting
    // refers to. The pointers lead to the segment's own settings: setSegmentColorIndex changes the
    // segment through them.
    PList<PSetting*> list;
    segment.getSettingList(list);
    std::vector<PSetting*> out;
    for (PSetting* s : list)
        if (s && s->getLabel() == &label) out.push_back(s);
    return out;
}

// A number counts only when exactly one setting of the label holds one.
bool oneNumber(GenericSegment& segment, const PLabel& label, double& value) {
    const std::vector<PSetting*> found = settingsMatching(segment, label);
    // On every false return value is left untouched, so a caller can preset its default, as
    // writeComplexFillSettings does with the underlay density.
    if (found.size() != 1) return false;
    const double* v = std::get_if<double>(&found[0]->getValue());
    if (!v || !std::isfinite(*v)) return false;
    value = *v;
    return true;
}

int oneIndex(GenericSegment& segment, const PLabel& label, int fallback) {
    const std::vector<PSetting*> found = settingsMatching(segment, label);
    // Two settings with the same label count as none and give the fallback; getSegmentColorIndex
    // differs and takes the first.
    return found.size() == 1 ? found[0]->getSelectedInd() : fallback;
}

// The Bezier control points of curve i of the segment's outline (the first
// point, then the three further points of every piece); empty out of range.
CndPoints controlPoints(const PathSeg& seg, int i) {
    CndPoints out;
    const auto& paths = seg.getSimplePaths();
    if (i < 0 || i >= paths.length()) return out;
    const PBezierCurve curve = static_cast<SimplePath*>(paths[i])->getCurve();
    for (const PBezier& b : curve.getSegments()) {
        // Only the first piece gives its start point, since each later piece starts where the one
        // before ended. Two pieces give 7 points, in general 3n + 1.
        if (out.empty()) out.push_back(b[0]);
        out.push_back(b[1]), out.push_back(b[2]), out.push_back(b[3]);
    }
    return out;
}

int curveCount(const PathSeg& seg) { return seg.getSimplePaths().length(); }

CndPoints resample(const CndPoints& control, double tolerance) {
    CndPoints out;
    if (control.empty()) return out;
    flattenBezierPath(control.data(), static_cast<int>(control.size()), out, tolerance, false);
    const size_t before = out.size();
    // With the tolerance 2 used in this file, the first pass thins at min(0.67, 0.5) = 0.5. A
    // second, finer pass at 0.25 follows only when the first one removed points.
    thinPolyline(out, std::min(tolerance / 3, 0.5));
    if (out.size() != before) thinPolyline(out, std::min(tolerance / 6, 0.25));
    thinPolylineBySpacing(out);
    return out;
}

StitchClientBase* firstClient(const PathSeg& seg) {
    return seg.getNumClients() > 0 ? static_cast<StitchClientBase*>(seg.getClient(0)) : nullptr;
}

// The ends of every angle line of the first client, in list order.
CndPoints angleLinePoints(const PathSeg& seg) {
    CndPoints out;
    StitchClientBase* client = firstClient(seg);
    if (!client) return out;
    std::unique_ptr<StitchClientPath> path = seg.getStitchClientPath();
    if (!path) return out;
    StitchClientAngleLineList lines;
    StitchClientQuery_GetAngleLines query(lines);
    if (client->query(query) != 0) return out;
    for (const auto& line : lines) {
        DPoint a, b;
        // A line whose ends are off the path gives no points.
        if (path->locatePosition(line.first.first.getPos(), a) != 0 ||
            path->locatePosition(line.first.second.getPos(), b) != 0)
            continue;
        // Both ends go in together or not at all, so points 2k and 2k + 1 are one line throughout;
        // the pairwise steps on guides rely on this.
        out.push_back(a), out.push_back(b);
    }
    return out;
}

bool entryAndExit(const PathSeg& seg, DPoint& entry, DPoint& exit) {
    StitchClientBase* client = firstClient(seg);
    if (!client) return false;
    StitchClientQuery_GetStart start(entry);
    StitchClientQuery_GetStop stop(exit);
    // Both queries must succeed; on false neither point is to be used.
    return client->query(start) == 0 && client->query(stop) == 0;
}

bool isManual(const PathSeg& seg) {
    const int manual = PathSegStitchClientTypes::getSegmentFilterStitchType(static_cast<StitchClientType>(13));
    const int type = seg.getStitchClientType();
    // The filter types are compared, not the client types, so each client type that maps to the
    // same filter type as 13 is manual. The checks against negatives keep two unmapped types from
    // matching each other.
    return type >= 0 && manual >= 0 &&
           PathSegStitchClientTypes::getSegmentFilterStitchType(static_cast<StitchClientType>(type)) == manual;
}

// The fill density: 4, or the setting's value plus the design's base.
double fillDensity(cndFile& file, GenericSegment& seg, const PLabel& label) {
    double d = 0;
    return oneNumber(seg, label, d) ? d + file.baseDensity : 4;
}

double fillLength(GenericSegment& seg, const PLabel& label) {
    double l = 0;
    // A setting of 3.5 gives 35; the default 30 equals a setting of 3.
    return oneNumber(seg, label, l) ? l * 10 : 30;
}

// A value record whose number is truncated toward zero.
void addTruncatedValueRecord(cndFile& file, int b0, int id, int sub, double value) {
    // 4.57 becomes 45.7, is cut to 45 and is written as 4.5.
    file.addValueRecord(b0, id, sub, std::trunc(value * 10) / 10);
}

void writeManualSegment(cndFile& file, PathSeg& seg, int command) {
    if (curveCount(seg) < 1) return;
    const int16_t remembered = file.getLastStitchLength();
    file.setStitchLength(121.0);
    const CndPoints control = controlPoints(seg, 0);
    if (control.size() < 4) return;
    std::vector<DPoint> nodes;
    // Every third control point lies on the curve, the others are handles: 7 control points give
    // the nodes 0, 3 and 6.
    for (size_t i = 0; i < control.size(); i += 3) nodes.push_back(control[i]);
    moveToSegmentStart(file, nodes[0]);
    for (size_t i = 0; i < nodes.size(); ++i) {
        // With command 10 or 0 the last node is reached by a jump instead of a stitch.
        if (i + 1 == nodes.size() && (command == 10 || command == 0))
            writeJumpTo(file, nodes[i]);
        else
            file.addPoint(1, nodes[i]);
        file.position = nodes[i];
    }
    // Without an earlier length there is nothing to go back to: the next
    // segment writes its own.
    if (remembered >= 0) file.writeStitchLengthRecord(remembered);
    file.lastStitchLength = remembered;
    if (command != 10) writeEndCommand(file, command);
    // A jump to the last node has set jumpPending. Clearing it leaves only a pending command or
    // the distance to make the next segment start with a jump.
    file.jumpPending = false;
}

void writeRunSegment(cndFile& file, PathSeg& seg, double stitchFactor) {
    if (curveCount(seg) < 1) return;
    // Stitches count in stitch units; every other point of the file is in
    // design units.
    CndPoints points;
    for (const PStitch& s : seg.getStitches()) points.push_back(DPoint(s.x * stitchFactor, s.y * stitchFactor));
    // Checked before front() and back() are used below, which need at least one point.
    if (points.empty()) return;
    moveToSegmentStart(file, points.front());
    double mm = 0;
    file.setStitchLength(oneNumber(seg, gStitchLength, mm) ? mm * 10 : 30);
    if (oneIndex(seg, gRunStyle, -1) == 5) {  // "Needle up"
        // No stitch is written for this style, just the jump to the end. It leaves jumpPending
        // set, so the next segment also starts with a jump.
        writeJumpTo(file, points.back());
        return;
    }
    // moveToSegmentStart leaves jumpPending set only when it took the branch for a missing origin;
    // the jump is then written here, ahead of the stitches.
    if (file.jumpPending) {
        writeJumpTo(file, points.front());
        file.jumpPending = false;
    }
    for (const DPoint& p : points) file.addPoint(1, p);
    file.position = points.back();
    file.jumpPending = false;
}

void writeTwoSideTatami(cndFile& file, PathSeg& seg) {
    if (curveCount(seg) < 2) return;
    CndPoints rail1 = resample(controlPoints(seg, 0), 2), rail2 = resample(controlPoints(seg, 1), 2);
    if (rail1.size() < 2 || rail2.size() < 2) return;
    DPoint entry, exit;
    // The rails are turned before anything is written, since the start, the corners and the final
    // position below all follow from their direction. Without an entry and exit they stay as
    // drawn.
    if (entryAndExit(seg, entry, exit)) orientRailsToEntryExit(rail1, rail2, entry, exit);
    moveToSegmentStart(file, rail1.front());
    const double d = fillDensity(file, seg, gTatamiDensity), l = fillLength(seg, gStitchLength);
    file.setDensity(d);
    file.setStitchLength(l);
    addTruncatedValueRecord(file, 0x87, 0x07, 0x04, d);
    addTruncatedValueRecord(file, 0x87, 0x07, 0x14, l);
    file.addRecord(CndRecord::ColumnParameter);
    // The four corners go round the column: start of rail 1, start of rail 2, end of rail 2, end
    // of rail 1.
    for (const DPoint& p : {rail1.front(), rail2.front(), rail2.back(), rail1.back()}) file.addPoint(1, p);
    file.addPoint(2, rail1.front());
    for (const DPoint& p : rail1) file.addPoint(1, p);
    file.addPoint(2, rail1.back());
    file.addPoint(2, rail2.back());
    // Rail 1 ran forward, so rail 2 runs backward and the outline goes round the column without
    // crossing itself at the ends.
    for (auto it = rail2.rbegin(); it != rail2.rend(); ++it) file.addPoint(1, *it);
    file.addPoint(3, rail2.front());
    // The next segment's distance is measured from the middle of the end edge, not from the last
    // point written, which lies at the start.
    file.position = midpoint(rail1.back(), rail2.back());
    file.jumpPending = false;
}

void writeTatamiSegment(cndFile& file, PathSeg& seg) {
    if (curveCount(seg) < 2) return;
    CndPoints rail1 = controlPoints(seg, 0), rail2 = controlPoints(seg, 1);
    if (rail1.size() < 2 || rail2.size() < 2) return;
    CndPoints guides = angleLinePoints(seg);
    const DPoint centre = boundingBoxCentre(guides);
    // The rails and guides are fitted at 20/31 of their size, and the finished lines are scaled
    // back by 31/20 about the same centre. The tolerances below therefore work at the reduced
    // size: 0.25 there is about 0.39 in the design.
    constexpr double kShrink = 20.0 / 31.0;
    scaleAboutPoint(rail1, centre, kShrink);
    scaleAboutPoint(rail2, centre, kShrink);
    scaleAboutPoint(guides, centre, kShrink);
    // More than 3 points means at least two guide lines. The column's end edges are added unless
    // the outer guides already share their midpoints; with fewer lines the two end edges are the
    // only guides.
    if (guides.size() > 3) {
        if (!linesShareMidpoint(guides[0], guides[1], rail1.front(), rail2.front()))
            guides.insert(guides.begin(), {rail1.front(), rail2.front()});
        // The size is read after the possible insert at the front, so n - 2 and n - 1 are still
        // the last line.
        const size_t n = guides.size();
        if (!linesShareMidpoint(guides[n - 2], guides[n - 1], rail1.back(), rail2.back()))
            guides.push_back(rail1.back()), guides.push_back(rail2.back());
    } else {
        guides = {rail1.front(), rail2.front(), rail1.back(), rail2.back()};
    }
    CndPoints flat1, flat2;
    flattenBezierPath(rail1.data(), static_cast<int>(rail1.size()), flat1, 0.3, true);
    flattenBezierPath(rail2.data(), static_cast<int>(rail2.size()), flat2, 0.3, true);
    alignPairOrientation(guides);
    CndPoints lines;
    buildFillLines(guides.data(), static_cast<int>(guides.size()), flat1, flat2, lines, 3, false);
    alignPairOrientation(lines);
    const size_t before = lines.size();
    // Thinned in two steps as in resample, but by pairs, so that a line is not left with one end.
    thinPairs(lines, 0.25);
    if (lines.size() != before) thinPairs(lines, 0.125);
    thinPairsBySpacing(lines);
    scaleAboutPoint(lines, centre, 1 / kShrink);
    // Leaves before the first record, so a fill without lines changes neither the position nor the
    // pending flags.
    if (lines.empty()) return;
    moveToSegmentStart(file, lines.front());
    bool uneven = false;
    const int count = static_cast<int>(lines.size());
    for (int i = 2; i < count - 1 && !uneven; i += 2) {
        const double a = lines[i].distance(lines[i - 2]), b = lines[i + 1].distance(lines[i - 1]);
        // Compares how far the two ends move from one line to the next: steps of 2 and 8 give 0.25
        // and count as uneven, 4 and 8 give 0.5 and do not. The small floor prevents a division by
        // zero, so two identical lines give 0 and count as uneven.
        uneven = std::min(a, b) / std::max(std::max(a, b), 0.000001) <= 0.33;
    }
    file.addRecord(CndRecord::RailFillStart);
    file.setDensity(fillDensity(file, seg, gTatamiDensity));
    file.setStitchLength(fillLength(seg, gStitchLength));
    file.addRecord(0x87, 0x1A, 0x00, 0x02, uneven ? 1 : 0);
    std::vector<FillRung> rungs;
    buildFillRungs(lines, rungs);
    for (size_t j = 0; j < rungs.size(); ++j) {
        const FillRung& r = rungs[j];
        if (j == 0) {
            file.addPoint(1, r.first), file.addPoint(2, r.second);
        } else {
            // A bend is marked only between the first and the last rung; the last one gets kind 2
            // even when its bend flag is set.
            const int kind = j + 1 < rungs.size() && r.bend ? 3 : 2;
            file.addPoint(kind, r.first), file.addPoint(kind, r.second);
        }
        file.position = midpoint(r.first, r.second);
    }
    file.jumpPending = false;
}

void writeComplexFillSettings(cndFile& file, PathSeg& seg) {
    file.addRecord(CndRecord::ComplexParameters);
    const double d = fillDensity(file, seg, gFillDensity), l = fillLength(seg, gOverriddenStitchLength);
    file.addValueRecord(0x86, 0x07, 0x03, d);
    file.addValueRecord(0x86, 0x07, 0x14, l);
    for (CndRecord r : {CndRecord::ComplexConstant1, CndRecord::ComplexConstant2, CndRecord::ComplexConstant3,
                        CndRecord::ComplexConstant4, CndRecord::ComplexConstant5})
        file.addRecord(r);
    // Either kind of underlay switches it on; a missing or doubled setting counts as off.
    const bool underlay = oneIndex(seg, gUnderlayPerpendicular, 0) != 0 || oneIndex(seg, gUnderlayLattice, 0) != 0;
    // The underlay's density does not take the design's base density.
    double ud = 4;
    // The result is ignored on purpose of the default: when no single number is found, ud stays 4.
    oneNumber(seg, gUnderlayDensity, ud);
    const double ul = fillLength(seg, gUnderlayStitchLength);
    // The three underlay records are written in both cases; without underlay they all hold 0.
    file.addRecord(0x87, 0x81, 0x00, 0x00, underlay ? 1 : 0);
    file.addValueRecord(0x86, 0x07, 0x02, underlay ? ud : 0);
    file.addValueRecord(0x86, 0x07, 0x14, underlay ? ul : 0);
    file.addRecord(CndRecord::ComplexBlockEnd);
}

// False when nothing was written for the fill.
bool writeComplexFillSegment(cndFile& file, PathSeg& seg, UnifiedDesign& design) {
    if (!file.saveComplexFill) {
        // The compatible form: the fill's stitches go back to outlines.
        ++file.complexFillDepth;
        // While the depth is above zero, writeCondensedSegment writes each recognised tatami in
        // the two-sided form, whatever its angle lines.
        const int written = writeRecognizedStitches(file, seg, design);
        --file.complexFillDepth;
        return written > 0;
    }
    ++file.complexFillDepth;
    DPoint entry, exit;
    double angle = 0;
    std::list<std::list<PBezierCurve>> polygons;
    std::unique_ptr<StitchClientPath> path = seg.getStitchClientPath();
    StitchClientBase* client = firstClient(seg);
    bool ok = curveCount(seg) > 0 && client && path && entryAndExit(seg, entry, exit);
    if (ok) {
        // Only the angle is taken from this query; the regions below are written from the
        // segment's own curves, not from polygons.
        StitchClientQuery_GetPolygons query(*path, polygons, angle);
        ok = client->query(query) == 0 && std::isfinite(angle);
    }
    if (ok) {
        const double rad = angle * M_PI / 180;
        // A second point 100 units from the entry carries the fill's direction: an angle of 90
        // puts it straight along y from the entry.
        const DPoint p4(entry.x + 100 * std::cos(rad), entry.y + 100 * std::sin(rad));
        moveToSegmentStart(file, controlPoints(seg, 0).front());
        writeComplexFillSettings(file, seg);
        int region = 1;
        for (int i = 0; i < curveCount(seg); ++i) {
            const CndPoints points = resample(controlPoints(seg, i), 2);
            // A curve reduced to a single point is skipped before region is raised, so the region
            // numbers stay without gaps.
            if (points.size() <= 1) continue;
            file.addRecord(0x87, 0x80, 0x01, 0x00, region++);  // beyond 255 the write is refused
            for (const DPoint& p : points) file.addPoint(1, p);
        }
        file.addRecord(0x87, 0x83, 0x00, 0x00, 0x79), file.addPoint(1, entry);
        file.addRecord(0x87, 0x83, 0x00, 0x00, 0x7A), file.addPoint(1, exit);
        file.addRecord(0x87, 0x83, 0x00, 0x00, 0x7B), file.addPoint(1, entry), file.addPoint(1, p4);
        file.addRecord(CndRecord::ComplexEnd);
        file.position = exit;
        file.jumpPending = false;
    }
    --file.complexFillDepth;
    return true;
}

// A steil is written as the fill between the two rails of its column; false
// when it gives no rails.
bool writeSteilSegment(cndFile& file, PathSeg& seg, UnifiedDesign& design) {
    std::vector<std::unique_ptr<GenericSegment>> fills;
    convertSteilToSatin(design, getExportScale(), &seg, fills);
    // A fill's client takes only the settings its kind holds: the steil's
    // end command is carried over where the fill would lose it.
    const int command = getSegmentEndCommand(seg);
    bool wrote = false;
    for (auto& fill : fills) {
        auto* path = dynamic_cast<PathSeg*>(fill.get());
        if (command >= 0 && path && path->getNumClients() > 0 && getSegmentEndCommand(*fill) < 0) {
            PListData carried(&gCommand, &gCommandData, command);
            PList<PSetting*> list;
            list.add(&carried);
            path->getClient(0)->setSettingList(list);
        }
        // The call stands before the "||", so each fill is written even after an earlier one has
        // succeeded.
        wrote = writeCondensedSegment(file, *fill, design) || wrote;
    }
    return wrote;
}

}  // namespace

// One set of hooks serves the whole program. writeRecognizedStitches tests the window and options
// hooks before calling them, so an empty one gives no outlines or the default options.
CondensedSeams& condensedSeams() {
    static CondensedSeams seams;
    return seams;
}

int writeRecognizedStitches(cndFile& file, PathSeg& segment, UnifiedDesign& exportDesign) {
    // The destructor lowers the depth again on each of the returns below.
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{++file.stitchToOutlineDepth};
    // A recognised complex fill inside a recognised complex fill is as deep
    // as the conversion goes.
    if (file.stitchToOutlineDepth > 2) return 0;
    const CondensedSeams& seams = condensedSeams();
    // The hidden window is made at the first conversion and kept in the file, so later and nested
    // conversions reuse it.
    auto* scratch = static_cast<DozWin*>(file.scratchWindow);
    if (!scratch) {
        if (!seams.newHiddenDesignWindow) return 0;
        scratch = seams.newHiddenDesignWindow(PString(kCondensedScratchName));
        if (!scratch) return 0;
        file.scratchWindow = scratch;
    }
    auto* design = dynamic_cast<UnifiedDesign*>(scratch->currentDesign());
    if (!design) return 0;
    // The outlines of the previous conversion go; the thread colours are
    // the exported design's.
    design->clearSegments();
    design->setPalette(exportDesign.getPalette());
    const double density = design->getMasterDensity() / 10;
    const StoOptions* options = seams.recognitionOptions ? seams.recognitionOptions() : nullptr;
    if (!options) options = &StoOptions::getDefault();
    PXArray<PStitch> stitches;
    for (const PStitch& s : segment.getStitches()) stitches.add(s);
    {
        // The block ends the builder's life before the design's segments are read below.
        DozWinStitchClientDesignBuilder builder(scratch, 0);
        convertStitchesToClientSegments(scratch, builder, stitches, 1.0, 1.0, 0, density, options);
    }
    if (PCanvas* canvas = scratch->getCanvas()) canvas->setModified(1);
    scratch->updateDesignInfo();
    // Written from copies: a nested conversion empties the scratch design.
    std::vector<std::unique_ptr<GenericSegment>> outlines;
    for (int i = 0; i < design->numSegs(); ++i)
        if (GenericSegment* s = design->segment(i); s && s->isPathSeg()) outlines.push_back(s->copy());
    int written = 0;
    // The scratch design is passed on, so run stitches among the outlines are scaled by its stitch
    // factor, not by the exported design's.
    for (auto& outline : outlines) written += writeCondensedSegment(file, *outline, *design) ? 1 : 0;
    return written;
}

void closeCondensedScratchWindow(cndFile& file) {
    auto* scratch = static_cast<DozWin*>(file.scratchWindow);
    // Cleared before the window is discarded, so a second call finds nothing to do.
    file.scratchWindow = nullptr;
    if (!scratch) return;
    // Its outlines were only ever a step of the export: nothing to keep.
    if (PCanvas* canvas = scratch->getCanvas()) canvas->setModified(0);
    if (const auto& discard = condensedSeams().discardWindow) discard(scratch);
}

int getSegmentColorIndex(GenericSegment& segment) {
    const std::vector<PSetting*> found = settingsMatching(segment, gSegmentColor);
    // Without a colour setting the index is 0, so such a segment counts as the same colour as one
    // set to 0.
    return found.empty() ? 0 : found[0]->getSelectedInd();
}

void setSegmentColorIndex(GenericSegment& segment, int index) {
    const std::vector<PSetting*> found = settingsMatching(segment, gSegmentColor);
    if (!found.empty() && found[0]->getSelectedInd() != index) found[0]->setSelectedInd(index);
}

// -1 stands for no command or more than one; writeEndCommand writes nothing for it.
int getSegmentEndCommand(GenericSegment& segment) { return oneIndex(segment, gCommand, -1); }

void writeJumpTo(cndFile& file, const DPoint& point) {
    file.addRecord(CndRecord::JumpStart);
    file.addPoint(1, point);
    file.addRecord(CndRecord::JumpEnd);
    // Stays set unless the caller clears it, and then forces a jump at the next segment's start.
    file.jumpPending = true;
    file.commandPending = false;
}

void moveToSegmentStart(cndFile& file, const DPoint& start) {
    if (file.relative && !file.originSet) {
        // The segment's first point fixes the origin.
    } else if (!file.commandPending && !file.jumpPending && getExportScale() * start.distance(file.position) <= 300) {
        // Close enough to join without a jump.
    } else {
        writeJumpTo(file, start);
        // The jump just written is the one that was due; left set, the flag would cause another.
        file.jumpPending = false;
    }
    file.commandPending = false;
}

void writeEndCommand(cndFile& file, int command) {
    if (command == 0 || command == 1) {
        file.addRecord(CndRecord::Trim);
        // Makes the next segment start with a jump even when it is close by.
        file.commandPending = true;
    } else if (command == 4 || command == 7 || command == 13) {
        file.addRecord(CndRecord::ColourChange);
        file.commandPending = true;
    }
}

bool writeCondensedSegment(cndFile& file, GenericSegment& segment, UnifiedDesign& design) {
    auto* seg = dynamic_cast<PathSeg*>(&segment);
    if (!seg) return false;
    const int command = getSegmentEndCommand(segment);
    // Tested before the segment kinds, and returned from at once because writeManualSegment writes
    // its own end command; falling through would write it twice.
    if (isManual(*seg)) {
        writeManualSegment(file, *seg, command);
        return true;
    }
    if (seg->isTatamiSeg()) {
        const CndPoints guides = angleLinePoints(*seg);
        // Parallel angle lines need no line-by-line fill, so the outline form is enough; inside a
        // complex fill it is used for every tatami.
        if (file.complexFillDepth > 0 || (!guides.empty() && angleLinesParallel(guides)))
            writeTwoSideTatami(file, *seg);
        else
            writeTatamiSegment(file, *seg);
    } else if (seg->isRunSeg()) {
        writeRunSegment(file, *seg, design.getStitchFactor());
    } else if (seg->isComplexSeg()) {
        // Its end command follows whether or not the fill gave records.
        const bool wrote = writeComplexFillSegment(file, *seg, design);
        writeEndCommand(file, command);
        return wrote;
    } else if (seg->isSteilSeg()) {
        // The fills it becomes write their own end commands.
        return writeSteilSegment(file, *seg, design);
    } else {
        // Satin columns and the other kinds have no condensed form.
        return false;
    }
    writeEndCommand(file, command);
    return true;
}

int writeCondensedSegments(cndFile& file, UnifiedDesign& design) {
    struct Listed {
        GenericSegment* segment;
        int colour;
    };
    std::vector<Listed> listed;
    for (int i = 0; i < design.numSegs(); ++i)
        if (GenericSegment* s = design.segment(i); s && s->isPathSeg()) listed.push_back({s, getSegmentColorIndex(*s)});
    int leftOut = 0;
    for (size_t i = 0; i < listed.size(); ++i) {
        // Compares neighbours in the list: colours 2, 2, 5 give one change, ahead of the third
        // segment.
        if (i > 0 && listed[i].colour != listed[i - 1].colour) {
            writeEndCommand(file, 13);
            // writeEndCommand sets only commandPending; with both flags set the next segment
            // starts with a jump.
            file.jumpPending = true;
            file.commandPending = true;
        }
        if (!writeCondensedSegment(file, *listed[i].segment, design)) ++leftOut;
    }
    return leftOut;
}

CondensedExportResult runCondensedExport(UnifiedDesign& design, const PString& path, double unitFactor) {
    CondensedExportResult out;
    // The palette and every path segment's colour as they were, put back
    // whatever happens below.
    const ThreadPalette palette = design.getPalette();
    std::vector<std::pair<GenericSegment*, int>> colours;
    for (int i = 0; i < design.numSegs(); ++i)
        if (GenericSegment* s = design.segment(i); s && s->isPathSeg())
            colours.emplace_back(s, getSegmentColorIndex(*s));
    cndFile file;
    file.saveComplexFill = getSaveComplexFill() == 1;
    file.position = DPoint(0, 0);
    // Must be set before any segment is written: moveToSegmentStart and the steil conversion read
    // it. A unit factor of 1 gives a scale of 10.
    setExportScale(unitFactor * 10);
    // The header's base density (tenths) is added to the fills' densities.
    file.setBaseDensity(design.getHeader().density / 10.0);
    file.setRelative(true);
    out.leftOut = writeCondensedSegments(file, design);
    out.result = file.saveToFile(path.str()) ? 0 : -1;
    // Comes after the save and regardless of its result, as do the palette and colours below, so a
    // failed write also leaves the design restored.
    closeCondensedScratchWindow(file);
    design.setPalette(palette);
    for (const auto& [segment, colour] : colours) setSegmentColorIndex(*segment, colour);
    return out;
}

CondensedExportResult exportCondensedFile(CWnd* parent, UnifiedDesign& design, const PString& path, double unitFactor) {
    CExportCNDDlg dialog(parent);
    // Cancel returns the default result before the design or the export scale is touched.
    if (dialog.DoModal() != IDOK) return CondensedExportResult();
    return runCondensedExport(design, path, unitFactor);
}
