// The per-stitch-type command factory: one table row per stitch type with
// the procedure that finds what lies under a click and the stitch type's
// action classes.
#include "corvane/StitchClientBaseCommandSession.h"
#include "corvane/StitchClientCommandSessions.h"
#include "rastock/rastock.h"
#include <cmath>

namespace {
using A = ClientActionClass;
// An empty optional that marks a table column its row does not use.
constexpr std::optional<A> kStitchClientCommandFactoryNone;

// Procedures: 'L' tagged lines, slice lines and lip beads (with dog
// stitch's waves when the row has a wave action); 'F' a fill's angle line
// or its waves; 'G' a fill's angle line only; 'B' the same while shown;
// 'Q' sequins; 'R' rhinestones or their corners.
struct CommandRow {
    // Compared with the client's getClientType to find the row.
    int type;
    char procedure;
    // An 'L' row must fill all four of these, because Click::lines dereferences them without a
    // test.
    std::optional<A> tagDelete = kStitchClientCommandFactoryNone, tagMove = kStitchClientCommandFactoryNone,
                     sliceDelete = kStitchClientCommandFactoryNone, sliceMove = kStitchClientCommandFactoryNone;
    // setAngle is required for 'F', 'G' and 'B', and wave for 'F', since both are dereferenced
    // there. swap may stay empty, and so may the wave of an 'L' row, which then offers no waves.
    std::optional<A> setAngle = kStitchClientCommandFactoryNone, swap = kStitchClientCommandFactoryNone,
                     wave = kStitchClientCommandFactoryNone;
};

// Types must be unique: create goes through the whole table and would keep the last of two
// matching rows. A new type also needs a procedure letter that Click::run knows.
constexpr CommandRow kStitchClientCommandFactoryRows[] = {
    {0, 'L', A::TaggedLineDeleteAction, A::TaggedLineMoveAction, A::SliceLineDeleteAction, A::SliceLineMoveAction},
    {1, 'F', kStitchClientCommandFactoryNone, kStitchClientCommandFactoryNone, kStitchClientCommandFactoryNone,
     kStitchClientCommandFactoryNone, A::ComplexFillStitchClient_SetFillAngleAction,
     A::ComplexFillStitchClient_SwapBeadsAction, A::ComplexFillStitchClient_WaveSPAction},
    {16, 'G', kStitchClientCommandFactoryNone, kStitchClientCommandFactoryNone, kStitchClientCommandFactoryNone,
     kStitchClientCommandFactoryNone, A::GeflectClient_SetFillAngleAction},
    {20, 'L', A::DogstitchTaggedLineDeleteAction, A::DogstitchTaggedLineMoveAction, A::SliceLineDeleteAction,
     A::SliceLineMoveAction, kStitchClientCommandFactoryNone, kStitchClientCommandFactoryNone,
     A::DogstitchStitchClient_WaveSPAction},
    {22, 'Q'},
    {23, 'F', kStitchClientCommandFactoryNone, kStitchClientCommandFactoryNone, kStitchClientCommandFactoryNone,
     kStitchClientCommandFactoryNone, A::ComplexSequinFillStitchClient_SetFillAngleAction,
     kStitchClientCommandFactoryNone, A::ComplexSequinFillStitchClient_WaveSPAction},
    {28, 'R'},
    {29, 'F', kStitchClientCommandFactoryNone, kStitchClientCommandFactoryNone, kStitchClientCommandFactoryNone,
     kStitchClientCommandFactoryNone, A::RhinestoneFillStitchClient_SetFillAngleAction, kStitchClientCommandFactoryNone,
     A::RhinestoneFillStitchClient_WaveSPAction},
    {30, 'B', kStitchClientCommandFactoryNone, kStitchClientCommandFactoryNone, kStitchClientCommandFactoryNone,
     kStitchClientCommandFactoryNone, A::AutoBoringClient_SetFillAngleAction},
};

// The vertex of the wave line within the tolerance: 1 with vertex set.
int pickWaveVertex(const DPoint& point, double tolerance, const XFSimplePathTransform& transform, SimplePath* wave,
                   int& vertex) {
    if (!wave) return 0;
    // The pick reports success as 0, and the index is checked too, so callers that get 1 can rely
    // on a vertex that is not negative.
    return wave->pretransformPickVertex(point, tolerance, transform, vertex) == 0 && vertex >= 0 ? 1 : 0;
}

// The data of one click, gathered so that the search procedures need no parameters. Most of it is
// held by reference, so a Click must not outlive the call to create that builds it. Each procedure
// returns a new session for what it found, or null.
struct Click {
    const CommandRow& row;
    GenericStitchClient& client;
    const StitchClientPath& path;
    const StitchClientEvent& event;
    double tolerance;
    const BeadArray& beads;
    int showBeads;
    IndependentBeadHitTest test;

    StitchClientBaseCommandSession* lines(bool slice) const {
        // The entries of beads are switches for kinds of bead: 11 governs slice lines, 2 governs
        // tagged lines with tag 0, and 3 those with another tag. With both 2 and 3 off there is no
        // tagged line to look for.
        if (!showBeads || (slice ? !beads[11] : !(beads[2] || beads[3]))) return nullptr;
        int index = 0;
        for (const TaggedLine& l : slice ? client.getSliceLines() : client.getTaggedLines()) {
            if (!slice && (l.tag == 0 ? !beads[2] : !beads[3])) continue;
            // A hit on either end picks the whole line.
            if (test.hitTest(l.east.getPos()) || test.hitTest(l.west.getPos()))
                return new LineCommandSession(*(slice ? row.sliceDelete : row.tagDelete),
                                              *(slice ? row.sliceMove : row.tagMove),
                                              !slice && client.getClientType() == 0, l.east.getPos(), l.west.getPos(),
                                              getLineTagEastBeadString(l.tag), getLineTagWestBeadString(l.tag),
                                              StitchClientDrawer::SolidLine, index, l.tag);
            ++index;
        }
        return nullptr;
    }
    StitchClientBaseCommandSession* lipBeads() const {
        if (!beads[4]) return nullptr;
        LipBeadPair pair;
        int index = -1, tag = 0;
        if (!client.testBeads(path, test, pair, index, tag)) return nullptr;
        // The session keeps the index that testBeads filled in, which its actions later use to
        // name the pair.
        return new LipBeadsCommandSession(
            pair.first.getPos(), pair.second.getPos(), StitchClientDrawer::getBeadString(SCStringId(6)),
            StitchClientDrawer::getBeadString(SCStringId(7)), StitchClientDrawer::DashedLine, index);
    }
    StitchClientBaseCommandSession* dogWaves() const {
        // An 'L' row without a wave action, such as type 0, stops here.
        if (!row.wave || !showBeads || !beads[5]) return nullptr;
        for (SimplePath* wave : client.getDogWavePaths()) {
            int vertex = -1;
            // The first wave with a vertex in reach wins. The session also receives the full list
            // of waves, which it needs for deleting all of them.
            if (pickWaveVertex(event.getLocation(), tolerance, path.getTransform(), wave, vertex))
                return new DogstitchWaveVertexCommandSession(wave, client.getDogWavePaths(), vertex);
        }
        return nullptr;
    }
    StitchClientBaseCommandSession* fillLine() const {
        if (!showBeads || !beads[2]) return nullptr;
        const StitchClientPathPosition& east = client.getFillLineEast().getPos();
        const StitchClientPathPosition& west = client.getFillLineWest().getPos();
        if (!test.hitTest(east) && !test.hitTest(west)) return nullptr;
        // The swap action is passed on as an optional; when it is empty the session leaves out the
        // commands that depend on it.
        return new FillAngleCommandSession(*row.setAngle, row.swap, east, west);
    }
    StitchClientBaseCommandSession* fillWaves() const {
        if (!showBeads || !beads[2] || !beads[5]) return nullptr;
        int n = client.getWaveCount();
        for (int i = 0; i < 2 && i < n; ++i) {
            // The second wave is tried only when there are exactly two: a count of 2 tries waves 0
            // and 1, a count of 3 only wave 0.
            if (i == 1 && n != 2) break;
            int vertex = -1;
            SimplePath* wave = client.getWavePath(i);
            if (pickWaveVertex(event.getLocation(), tolerance, path.getTransform(), wave, vertex))
                return new FillWaveVertexCommandSession(*row.wave, wave, vertex);
        }
        return nullptr;
    }
    // The place on the path nearest the click, when within the tolerance.
    bool nearestPlace(StitchClientPathPosition& pos, DPoint& point) const {
        // Both path calls report success as 0. The order matters: pos must be found before it can
        // be located, and point is measured only once it has been filled.
        return path.getNearestPosition(event.getLocation(), pos) == 0 && path.locatePosition(pos, point) == 0 &&
               point.distance(event.getLocation()) <= tolerance;
    }
    StitchClientBaseCommandSession* sequins() const {
        // Sequins can be picked only with both switches on.
        if (!beads[6] || !beads[12]) return nullptr;
        const std::vector<SequinPoint>& points =
            client.isManualSequin() ? client.getManualSequinPoints() : client.getSequinPoints();
        int hit = -1;
        for (size_t i = 0; i < points.size(); ++i) {
            DPoint p;
            // The loop does not stop at a hit, so of several sequins under the click the one
            // latest in the list is chosen.
            if (path.locatePosition(points[i].point.getPos(), p) == 0 && test.hitTest(p)) hit = static_cast<int>(i);
        }
        if (hit >= 0)
            return new SequinCommandSession(event, points[size_t(hit)].point.getPos(), hit, points[size_t(hit)].kind);
        StitchClientPathPosition pos;
        DPoint point;
        // A click on the path beside the sequins gives index -1, which the session reads as a free
        // place where one can be added.
        return nearestPlace(pos, point) ? new SequinCommandSession(event, pos, -1, 0) : nullptr;
    }
    StitchClientBaseCommandSession* rhinestones() const {
        // A fit-to-line value of 3 selects the hand-placed rhinestones and switch 8; other values
        // select the corners and switch 10.
        bool manual = client.getFitToLine() == 3;
        if (manual ? !beads[8] : !beads[10]) return nullptr;
        const std::vector<StitchClientGenericPoint>& points =
            manual ? client.getManualRhinestonePoints() : client.getRhinestoneCorners();
        int hit = -1;
        DPoint hitPoint;
        for (size_t i = 0; i < points.size(); ++i) {
            DPoint p;
            if (path.locatePosition(points[i].getPos(), p) == 0 && test.hitTest(p)) {
                hit = static_cast<int>(i);
                // The located point is kept with the index, because the corner session needs the
                // point as well as the path position.
                hitPoint = p;
            }
        }
        StitchClientPathPosition pos;
        DPoint point;
        if (hit >= 0) {
            pos = points[size_t(hit)].getPos();
            point = hitPoint;
        } else if (!nearestPlace(pos, point)) {
            return nullptr;
        }
        // For manual stones hit may still be -1, a free place; for corners the same fact is passed
        // as a flag of 1 or 0.
        if (manual) return new RhinestoneCommandSession(pos, hit);
        return new RhinestoneCornerCommandSession(pos, point, hit >= 0 ? 1 : 0);
    }

    // Tries the searches of the row's procedure in order, and the first session found is returned.
    // On an 'L' row tagged lines therefore hide slice lines, lip beads and waves lying under the
    // same click.
    StitchClientBaseCommandSession* run() const {
        switch (row.procedure) {
        case 'L':
            if (auto* s = lines(false)) return s;
            if (auto* s = lines(true)) return s;
            if (auto* s = lipBeads()) return s;
            return dogWaves();
        case 'F':
            // A wave fill offers its waves and not its angle line, even when no wave was hit.
            if (!client.isWaveFill()) return fillLine();
            return fillWaves();
        case 'B':
            if (!client.isShowingAngleLine()) return nullptr;
            return fillLine();
        case 'G': return fillLine();
        case 'Q': return sequins();
        case 'R': return rhinestones();
        default: return nullptr;
        }
    }
};
}  // namespace

// Returns 0 with a new session in the reference parameter, or 1 for a null client, an unknown type
// or a click on nothing. On 1 the parameter is left untouched, so callers must go by the return
// value.
int StitchClientBaseCommandSession::create(const PHashablePointer<StitchClientBase>& client,
                                           const StitchClientPath& path, const StitchClientEvent& event,
                                           StitchClientBaseCommandSession*& session, double tolerance, BeadArray beads,
                                           int showBeads) {
    if (!client.get()) return 1;
    auto* generic = dynamic_cast<GenericStitchClient*>(client.get());
    const CommandRow* row = nullptr;
    for (const CommandRow& r : kStitchClientCommandFactoryRows)
        if (r.type == client->getClientType()) row = &r;
    // The type number alone is not enough: the searches need the GenericStitchClient interface,
    // and a client without it is turned down.
    if (!row || !generic) return 1;
    Click click{*row,      *generic, path,      event,
                tolerance, beads,    showBeads, IndependentBeadHitTest(path, event, tolerance)};
    StitchClientBaseCommandSession* made = click.run();
    if (!made) return 1;
    session = made;
    return 0;
}
