/*
 * Turns a run, satin or fill into one client segment: each kind picks a client type and its
 * curves, and addClientSegment does the rest. That creates a path per curve, has the registered
 * factory make the client, gives it the thread colour and hands both to the wrapped builder. The
 * factory for a type must be registered before the first segment of that type is added.
 */
#include "fosmere/StitchClientDesignBuilder.h"
#include "tamsic/tamsic.h"

namespace {
// Keys into factories_; they must agree with the types passed to registerFactory.
constexpr int kRunClient = 8;
constexpr int kSteilClient = 2;
constexpr int kTatamiClient = 0;
}  // namespace

int BasicStitchClientDesignBuilder::addClientSegment(int clientType, int thread, std::vector<PBezierCurve*> curves) {
    auto f = factories_.find(clientType);
    // Checked before any path is created, so a type without a factory leaves the builder
    // untouched.
    if (f == factories_.end() || !f->second) return 1;
    std::list<StitchClientPathPosition> positions;
    for (PBezierCurve* curve : curves) {
        StitchClientPathPosition position;
        if (builder_.createPath(*curve, position) != 0) return 1;
        positions.push_back(position);
    }
    // Made only after every path has succeeded, so the early returns above have no client to give
    // up.
    StitchClientBase* client = f->second->createClient(StitchClientPath());
    if (!client) return 1;
    // Thread identifiers count from 1 and palette entries from 0, so entry 0 becomes identifier 1.
    // A thread of -1 leaves the client without a colour setting.
    if (thread >= 0) {
        // The stitches' thread (a palette entry) names the segment's needle.
        ThreadSetting colour(&gSegmentColor, ThreadIdentifier{thread + 1});
        PList<PSetting*> settings;
        settings.add(&colour);
        client->setSettingList(settings);
    }
    return builder_.createSegment(PHashablePointer<StitchClientBase>(client), positions);
}

// Only the thread and the curve reach the segment; style, stitch length and command have no effect
// here.
int BasicStitchClientDesignBuilder::addRun(int thread, int style, PBezierCurve& curve, double stitchLength,
                                           int command) {
    (void)style, (void)stitchLength, (void)command;
    return addClientSegment(kRunClient, thread, {&curve});
}

int BasicStitchClientDesignBuilder::addSatin(
    int flag, int thread, PBezierCurve& side1, PBezierCurve& side2,
    const std::vector<std::pair<PBezierCurvePosition, PBezierCurvePosition>>& pairs,
    const std::vector<std::pair<PBezierCurvePosition, PBezierCurvePosition>>& extra, double density, int command) {
    (void)flag, (void)pairs, (void)extra, (void)density, (void)command;
    // The order of the sides is kept: side1 gives the first position, side2 the second.
    return addClientSegment(kSteilClient, thread, {&side1, &side2});
}

int BasicStitchClientDesignBuilder::addTatami(
    int flag, int thread, PBezierCurve& side1, PBezierCurve& side2,
    const std::vector<std::pair<PBezierCurvePosition, PBezierCurvePosition>>& pairs,
    const std::vector<std::pair<PBezierCurvePosition, PBezierCurvePosition>>& extra, double density, int command,
    int connectionType) {
    (void)flag, (void)pairs, (void)extra, (void)density, (void)command, (void)connectionType;
    return addClientSegment(kTatamiClient, thread, {&side1, &side2});
}
