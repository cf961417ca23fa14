/*
 * Turns a segment's closed outline into a single new stitch client. The member paths are gathered
 * as curves and run through the automatic break-up; the shapes found help pick the client type and
 * give the returned count, while the client itself is built on the segment's own path. The segment
 * is changed only after every check that can return -1 has passed.
 */
#include "fosmere/PathSegBreakup.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "tolvex/PAutoBreakUp.h"
#include "wendle/wendle.h"
#include <list>
#include <memory>
#include <vector>

int breakupPathSeg(UnifiedDesign& design, int kind, PathSeg& segment, PList<PSetting*>& settings, int option) {
    (void)settings;
    (void)option;
    if (kind < 0 || kind > 2) return -1;
    const PathSeg::SimplePathList& paths = segment.getMemberSimplePaths();
    if (paths.isEmpty()) return -1;
    std::list<PBezierCurve> group;
    for (const auto& p : paths) {
        if (!p || !p->isClosedSimplePath() || p->numTriples() < 2) return -1;
        group.push_back(p->getCurve());
    }
    PAutoBreakUp breakUp;
    std::list<SatinRenderShape> shapes;
    std::vector<std::pair<DPoint, DPoint>> slices;
    if (!breakUp.beginAutoBreakUp(group, PAutoBreakUpData()) || !breakUp.endAutoBreakUp(shapes, slices)) return -1;

    int type = SCT_Tatami;
    // Kind 0 stays a satin path even when no shape is found, and then returns 0.
    if (kind == 2)
        type = SCT_Applique;
    else if (kind == 1 && shapes.empty())
        type = SCT_ComplexFill;
    const std::unique_ptr<StitchClientPath> path = segment.getStitchClientPath();
    if (!path) return -1;
    std::unique_ptr<StitchClientBase> client(
        PathSegGlobals::createStitchClient(static_cast<StitchClientType>(type), *path));
    if (!client) return -1;
    PathSeg::StitchClientList list;
    list.add(design.adoptStitchClient(std::move(client)));
    segment.setStitchClientList(list, 1);
    segment.markStitchesOutOfDate(1, 0);
    return static_cast<int>(shapes.size());
}
