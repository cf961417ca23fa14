// The per-stitch-type pick factory: one table row per stitch type with its
// probes in order and the action classes its bead sessions make.
#include "corvane/StitchClientBasePickSession.h"
#include "corvane/StitchClientBeadPickSessions.h"
#include "corvane/StitchClientLinePickSession.h"
#include "corvane/StitchClientPlacedBeadPickSessions.h"
#include "corvane/WaveVertexPickSession.h"
#include "rastock/rastock.h"
#include "tamsic/Sequins.h"
#include <cmath>
#include <optional>

namespace {
using A = ClientActionClass;
// The empty entry for a row that lacks an action. entry, exit and pair test for it and report no
// hit, while lines and waveVertex dereference their actions untested. A row with T, S, W or D in
// its probes therefore has to fill the matching fields.
constexpr std::optional<A> kStitchClientPickFactoryNone;

// Probes, in the order of a row's text:
//   E entry bead (L: the same at the client's own entry point, no offset)
//   X exit bead found from the far distance, x from the near one
//   r a run's beads by its style: E then X, or E alone
//   P a fill's angle-line pair (p: only when not a wave fill; a: only while
//     the client shows its angle line; g: the east bead first, tolerance 3)
//   T tagged lines, S slice lines (by their beads, then by the lines)
//   W a wave fill's wave vertex, D a dog stitch's wave vertex
//   I an enhanced star's inner centre point
//   Q a sequin, C a rhinestone corner, R a rhinestone placed by hand
struct PickRow {
    int type;
    // Order is priority: create stops at the first probe that hits, so with "EX" an entry bead
    // lying on top of the exit bead is the one picked.
    const char* probes;
    std::optional<A> entry;
    std::optional<A> exit;
    std::optional<A> pair;
    int entryId;  // display id of the entry bead (1, or 0 for some types)
    // Tagged and slice lines' move and copy actions, and the wave action.
    std::optional<A> lineMove = kStitchClientPickFactoryNone, lineCopy = kStitchClientPickFactoryNone,
                     sliceMove = kStitchClientPickFactoryNone, sliceCopy = kStitchClientPickFactoryNone,
                     wave = kStitchClientPickFactoryNone;
};

// Rows are filled by position, so a row that needs only the wave action, such as type 1, spells
// out four empty line and slice actions to reach it. The row for type 13 has no probes: it is
// found, but yields no session, just like a type without a row.
constexpr PickRow kStitchClientPickFactoryRows[] = {
    {0, "EXTS", A::EntryPointAction, A::ExitPointAction, kStitchClientPickFactoryNone, 1, A::TaggedLineMoveAction,
     A::TaggedLineCopyAction, A::SliceLineMoveAction, A::SliceLineCopyAction},
    {1, "EXpW", A::ComplexFillStitchClient_EntryPointAction, A::ComplexFillStitchClient_ExitPointAction,
     A::ComplexFillStitchClient_AngleLineAction, 1, kStitchClientPickFactoryNone, kStitchClientPickFactoryNone,
     kStitchClientPickFactoryNone, kStitchClientPickFactoryNone, A::ComplexFillStitchClient_WaveSPAction},
    {2, "EX", A::SteilClient_EntryPointAction, A::SteilClient_ExitPointAction, kStitchClientPickFactoryNone, 1},
    {3, "EX", A::AppliqueClient_EntryPointAction, A::AppliqueClient_ExitPointAction, kStitchClientPickFactoryNone, 0},
    {5, "EXP", A::LatticechenStitchClient_EntryPointMoveAction, A::LatticechenStitchClient_ExitPointMoveAction,
     A::LatticechenStitchClient_AngleLineAction, 1},
    {6, "EX", A::SpirochenStitchClient_EntryPointMoveAction, A::SpirochenStitchClient_ExitPointMoveAction,
     kStitchClientPickFactoryNone, 1},
    {7, "EX", A::ChainpolyStitchClient_EntryPointMoveAction, A::ChainpolyStitchClient_ExitPointMoveAction,
     kStitchClientPickFactoryNone, 1},
    {8, "r", A::RunStitchClient_EntryPointAction, A::RunStitchClient_ExitPointAction, kStitchClientPickFactoryNone, 1},
    {13, "", kStitchClientPickFactoryNone, kStitchClientPickFactoryNone, kStitchClientPickFactoryNone, 1},
    {14, "E", A::ChainStitchClient_EntryPointAction, kStitchClientPickFactoryNone, kStitchClientPickFactoryNone, 0},
    {15, "E", A::MossStitchClient_EntryPointAction, kStitchClientPickFactoryNone, kStitchClientPickFactoryNone, 0},
    {16, "g", kStitchClientPickFactoryNone, kStitchClientPickFactoryNone, A::GeflectClient_AngleLineAction, 1},
    {17, "E", A::CrossStitchClient_EntryPointAction, kStitchClientPickFactoryNone, kStitchClientPickFactoryNone, 0},
    {18, "Ex", A::CrossStitchFillClient_EntryPointAction, A::CrossStitchFillClient_ExitPointAction,
     kStitchClientPickFactoryNone, 0},
    {19, "Ex", A::CascadeFillStitchClient_EntryPointAction, A::CascadeFillStitchClient_ExitPointAction,
     kStitchClientPickFactoryNone, 0},
    {20, "EXTSD", A::DogstitchEntryPointAction, A::DogstitchExitPointAction, kStitchClientPickFactoryNone, 1,
     A::DogstitchTaggedLineMoveAction, A::DogstitchTaggedLineCopyAction, A::DogstitchSliceLineMoveAction,
     A::DogstitchSliceLineCopyAction, A::DogstitchStitchClient_WaveSPAction},
    {21, "E", A::StarClient_EntryPointAction, kStitchClientPickFactoryNone, kStitchClientPickFactoryNone, 1},
    {22, "ExQ", A::SequinStitchClient_EntryPointAction, A::SequinStitchClient_ExitPointAction,
     kStitchClientPickFactoryNone, 1},
    {23, "EXpW", A::ComplexSequinFillStitchClient_EntryPointAction, A::ComplexSequinFillStitchClient_ExitPointAction,
     A::ComplexSequinFillStitchClient_AngleLineAction, 1, kStitchClientPickFactoryNone, kStitchClientPickFactoryNone,
     kStitchClientPickFactoryNone, kStitchClientPickFactoryNone, A::ComplexSequinFillStitchClient_WaveSPAction},
    {24, "L", A::LaserCutStitchClient_EntryPointAction, kStitchClientPickFactoryNone, kStitchClientPickFactoryNone, 0},
    {25, "EI", A::EnhancedStarClient_EntryPointAction, kStitchClientPickFactoryNone, kStitchClientPickFactoryNone, 1},
    {28, "ExCR", A::RhinestoneStitchClient_EntryPointAction, A::RhinestoneStitchClient_ExitPointAction,
     kStitchClientPickFactoryNone, 1},
    {29, "EXpW", A::RhinestoneFillStitchClient_EntryPointAction, A::RhinestoneFillStitchClient_ExitPointAction,
     A::RhinestoneFillStitchClient_AngleLineAction, 1, kStitchClientPickFactoryNone, kStitchClientPickFactoryNone,
     kStitchClientPickFactoryNone, kStitchClientPickFactoryNone, A::RhinestoneFillStitchClient_WaveSPAction},
    {30, "Exa", A::AutoBoringClient_EntryPointAction, A::AutoBoringClient_ExitPointAction,
     A::AutoBoringClient_AngleLineAction, 1},
};

// Linear search by type, not by index, because the type numbers have gaps (there is no 4 or 9, for
// instance). Null means the type has no row, which create reports as 1.
const PickRow* findRow(int type) {
    for (const PickRow& r : kStitchClientPickFactoryRows)
        if (r.type == type) return &r;
    return nullptr;
}

// Finds the shape by its id by walking the manager's names, as the lookup goes by name. An id that
// matches no shape counts as not eccentric, so sequin then uses the single size for both halves.
int isEccentricShape(const PGUIDWrapper& id) {
    for (const PString& name : gSequinShapeManager.getNames()) {
        auto shape = gSequinShapeManager.lookup(name);
        if (shape && shape->getID() == id) return shape->getIsEccentricFlag();
    }
    return 0;
}

// What one call of create works with.
struct Probe {
    // The references point at create's arguments and locals, so a Probe is valid only during that
    // call. create fills the members by position, which ties their order here to its braces.
    const PickRow& row;
    GenericStitchClient& client;
    const StitchClientPath& path;
    const StitchClientEvent& event;
    const BeadArray& beads;
    // Built from create's tolerance1 and used by every bead probe except 'X', which takes farTest,
    // built from tolerance2.
    IndependentBeadHitTest nearTest;
    IndependentBeadHitTest farTest;
    double tolerance1;
    // Left out of create's initializer, so it stays 3. It goes to the sessions, where the ones
    // shown multiply it by the event's pixel size: at 0.5 per pixel, 3 becomes 1.5. The hit tests
    // here use tolerance1 or tolerance2 instead.
    double pixels = 3;  // the sessions' tolerance, counted in pixels

    // Tests one point and starts a session on a hit. With ownPoint the point comes straight from
    // the client; otherwise getPoint works it out from the path position and the entry offset, and
    // a nonzero result means no pick. The session gets the stored path position either way.
    StitchClientBasePickSession* entry(bool ownPoint) const {
        if (!beads[0] || !row.entry) return nullptr;
        const StitchClientPathPosition& pos = client.getEntryGenericPoint().getPos();
        DPoint p;
        if (ownPoint)
            p = client.getEntryPoint();
        else if (client.getPoint(p, path, pos, client.getEntryOffset()) != 0)
            return nullptr;
        if (!nearTest.hitTest(p)) return nullptr;
        return new StitchClient1BeadPickSession(*row.entry, event, path, pos, p,
                                                StitchClientDrawer::EntryPointBeadString, pixels,
                                                SCStringId(row.entryId), 0);
    }
    StitchClientBasePickSession* exit(bool near) const {
        if (!beads[1] || !row.exit) return nullptr;
        const StitchClientPathPosition& pos = client.getExitGenericPoint().getPos();
        DPoint p;
        if (client.getPoint(p, path, pos, client.getExitOffset()) != 0) return nullptr;
        // 'x' rows use the near test and 'X' rows the far one; all else about the exit bead is the
        // same.
        if (!(near ? nearTest : farTest).hitTest(p)) return nullptr;
        return new StitchClient1BeadPickSession(*row.exit, event, path, pos, p, StitchClientDrawer::ExitPointBeadString,
                                                pixels, SCStringId(2), 0);
    }
    // Picks one bead of the angle line, and both positions must be valid even if only one is hit.
    // The tolerance goes to the session alone; the hit itself is decided by nearTest.
    StitchClientBasePickSession* pair(bool eastFirst, double tolerance) const {
        if (!beads[2] || !row.pair) return nullptr;
        const StitchClientPathPosition& east = client.getFillLineEast().getPos();
        const StitchClientPathPosition& west = client.getFillLineWest().getPos();
        if (!east.isValid() || !west.isValid()) return nullptr;
        auto make = [&](bool westHit) -> StitchClientBasePickSession* {
            return new StitchClient2BeadPickSession(
                *row.pair, event, path, east, west, StitchClientDrawer::AngleLineEastBeadString,
                StitchClientDrawer::AngleLineWestBeadString, StitchClientDrawer::SolidLine, tolerance, westHit ? 1 : 0,
                1, SCStringId(westHit ? 4 : 5));
        };
        // The order matters only when both beads are within reach: west wins by default, east when
        // eastFirst is set. In the default case east is tested after west has missed.
        if (eastFirst && nearTest.hitTest(east)) return make(false);
        if (nearTest.hitTest(west)) return make(true);
        if (!eastFirst && nearTest.hitTest(east)) return make(false);
        return nullptr;
    }
    StitchClientBasePickSession* inner() const {
        // The empty check has to precede front(). Only the first inner point can be picked.
        if (!beads[7] || client.getInnerPoints().empty()) return nullptr;
        const DPoint& p = client.getInnerPoints().front();
        // The hit is on the inner point, but the session gets the entry bead's path position along
        // with that point.
        if (!nearTest.hitTest(p)) return nullptr;
        return new StitchClient1BeadPickSession(
            A::EnhancedStarClient_InnerPointAction, event, path, client.getEntryGenericPoint().getPos(), p,
            StitchClientDrawer::InnerCenterPointBeadString, pixels, SCStringId(30), 1);
    }

    // Tagged lines (slice: the slice lines): the beads of every considered
    // line first, then the lines themselves.
    StitchClientBasePickSession* lines(bool slice) const {
        bool angle = beads[2], corner = beads[3];
        // Slice lines hang on beads[11]. Tagged lines need beads[2] for tag 0 or beads[3] for
        // other tags, so either flag is enough to go on, and considered then filters line by line.
        if (slice ? !beads[11] : !(angle || corner)) return nullptr;
        const std::vector<TaggedLine>& list = slice ? client.getSliceLines() : client.getTaggedLines();
        auto considered = [&](const TaggedLine& l) { return slice || (l.tag == 0 ? angle : corner); };
        auto make = [&](const TaggedLine& l, int mode, int index) -> StitchClientBasePickSession* {
            return new StitchClientLinePickSession(
                *(slice ? row.sliceMove : row.lineMove), *(slice ? row.sliceCopy : row.lineCopy), event, path,
                l.east.getPos(), l.west.getPos(), getLineTagEastBeadString(l.tag), getLineTagWestBeadString(l.tag),
                StitchClientDrawer::SolidLine, pixels, mode, index, SCStringId(client.getDisplayId(l.tag)));
        };
        // The index counts considered lines, not list positions. With tags 1, 0 and only beads[2]
        // set, the second line gets index 0.
        int index = 0;
        for (const TaggedLine& l : list) {
            if (!considered(l)) continue;
            // The mode tells the session what was grabbed: 0 the east bead, 1 the west bead and 3,
            // in the second loop, the line itself. Holding Control or Shift during the drag
            // switches a bead grab to that same mode 3.
            if (nearTest.hitTest(l.east.getPos())) return make(l, 0, index);
            if (nearTest.hitTest(l.west.getPos())) return make(l, 1, index);
            ++index;
        }
        // Lines are tried only after every bead has missed; in a single loop, an earlier line
        // crossing a later line's bead would take the hit. The reach is three pixels in path
        // units, such as 1.5 at a pixel size of 0.5, whatever tolerance1 is.
        double distance = 3 * event.getPixelSize();
        // Restarted so that a line gets the same index whether its bead or its body is hit.
        index = 0;
        for (const TaggedLine& l : list) {
            if (!considered(l)) continue;
            DPoint east, west;
            // locatePosition returns 0 on success. A line with an end that can't be located is not
            // hit, but it still counts in the index, so the lines after it keep their numbers.
            if (path.locatePosition(l.east.getPos(), east) == 0 && path.locatePosition(l.west.getPos(), west) == 0 &&
                hitAngleLine(east, west, distance, event.getLocation()))
                return make(l, 3, index);
            ++index;
        }
        return nullptr;
    }
    StitchClientBasePickSession* waveVertex(SimplePath* wave) const {
        int vertex = -1;
        // A null wave is accepted and simply misses, so callers can pass on paths unchecked. A
        // pick needs both a zero result and a vertex index that is not negative.
        if (!wave || wave->pretransformPickVertex(event.getLocation(), tolerance1, path.getTransform(), vertex) != 0 ||
            vertex < 0)
            return nullptr;
        return new WaveVertexPickSession(*row.wave, path.getTransform(), *wave, vertex, event.getPixelSize(),
                                         event.getLocation(), SCStringId(0));
    }
    // Complements 'p', which declines wave fills: in a row such as "EXpW" a fill offers either its
    // angle beads or its wave vertices, not both.
    StitchClientBasePickSession* fillWave() const {
        if (!beads[2] || !beads[5] || !client.isWaveFill()) return nullptr;
        int n = client.getWaveCount();
        if (n < 1) return nullptr;
        if (StitchClientBasePickSession* s = waveVertex(client.getWavePath(0))) return s;
        // The second path is tried only when the count is exactly 2; with any other count the
        // first path alone can be picked.
        return n == 2 ? waveVertex(client.getWavePath(1)) : nullptr;
    }
    // Unlike the other probes, this one reads no bead flag, so the dog waves can be picked
    // whatever beads are shown. The first path with a vertex in reach wins.
    StitchClientBasePickSession* dogWave() const {
        for (SimplePath* wave : client.getDogWavePaths())
            if (StitchClientBasePickSession* s = waveVertex(wave)) return s;
        return nullptr;
    }
    StitchClientBasePickSession* sequin() const {
        // Both flags are needed, 6 and 12.
        if (!beads[6] || !beads[12]) return nullptr;
        // The index given to the session refers to whichever list is chosen here, manual or not.
        const std::vector<SequinPoint>& points =
            client.isManualSequin() ? client.getManualSequinPoints() : client.getSequinPoints();
        const SequinSettings& set = client.getSequinSettings();
        for (size_t i = 0; i < points.size(); ++i) {
            const StitchClientPathPosition& pos = points[i].point.getPos();
            DPoint p;
            // Points that can't be located are skipped without shifting the rest, as i is the
            // position in the full list.
            if (path.locatePosition(pos, p) != 0 || !nearTest.hitTest(p)) continue;
            SequinLook look;
            // Kind 1 takes the second sequin's settings, with one size for both halves and a fixed
            // option and angle. Sizes are scaled by 10 and halved, so a size of 4 gives a half
            // size of 20.
            if (points[i].kind == 1) {
                look.shape = set.secondShape;
                look.halfSizeA = look.halfSizeB = set.secondSize * 10 * 0.5;
                look.option = 1;
                look.halfSizeC = set.secondHole * 10 * 0.5;
                look.angle = 90;
            } else {
                look.shape = set.shape;
                bool eccentric = isEccentricShape(set.shape);
                // An eccentric shape has separate halves: width 3 and length 5 give 15 and 25. Any
                // other shape uses size for both.
                look.halfSizeA = (eccentric ? set.width : set.size) * 10 * 0.5;
                look.halfSizeB = (eccentric ? set.length : set.size) * 10 * 0.5;
                look.halfSizeC = set.hole * 10 * 0.5;
                look.option = set.proportional == 1 ? 1 : 0;
                look.angle = set.direction == 1 ? 270 : 90;
            }
            return new StitchClientSequinPickSession(event, path, pos, p, pixels, static_cast<int>(i), look);
        }
        return nullptr;
    }
    // Returns the first corner in reach. The index is the position in the full corner list, so
    // corners that can't be located still count.
    StitchClientBasePickSession* corner() const {
        if (!beads[10]) return nullptr;
        const std::vector<StitchClientGenericPoint>& corners = client.getRhinestoneCorners();
        for (size_t i = 0; i < corners.size(); ++i) {
            DPoint p;
            if (path.locatePosition(corners[i].getPos(), p) != 0 || !nearTest.hitTest(p)) continue;
            return new StitchClientRhinestoneCornerPickSession(event, path, corners[i].getPos(), p,
                                                               StitchClientDrawer::RhinestoneCornerBeadString, pixels,
                                                               static_cast<int>(i), SCStringId(31));
        }
        return nullptr;
    }
    StitchClientBasePickSession* rhinestone() const {
        if (!beads[8]) return nullptr;
        const std::vector<StitchClientGenericPoint>& stones = client.getManualRhinestonePoints();
        for (size_t i = 0; i < stones.size(); ++i) {
            DPoint p;
            if (path.locatePosition(stones[i].getPos(), p) != 0 || !nearTest.hitTest(p)) continue;
            // The last argument is half the stone size after scaling by 10: size 3 gives 15.
            return new StitchClientRhinestonePickSession(event, path, stones[i].getPos(), p, pixels,
                                                         static_cast<int>(i), client.getRhinestoneSize() * 10 * 0.5);
        }
        return nullptr;
    }
    StitchClientBasePickSession* runBeads() const {
        // Has to come first, since entry and exit read the client's entry and exit points. It runs
        // for every style, even one that ends up with no bead.
        client.updateEntryExit(path);
        // Styles 0, 2 and 3 offer both beads, entry first; styles 1, 4 and 5 offer the entry bead
        // only, and any other style none.
        switch (client.getRunStyle()) {
        case 0:
        case 2:
        case 3:
            if (StitchClientBasePickSession* s = entry(false)) return s;
            return exit(false);
        case 1:
        case 4:
        case 5: return entry(false);
        default: return nullptr;
        }
    }

    // Maps one letter of a row to its probe. A letter without a case returns null like a miss, so
    // a mistyped row loses that probe without any error.
    StitchClientBasePickSession* run(char probe) const {
        switch (probe) {
        case 'E': return entry(false);
        case 'L': return entry(true);
        case 'X': return exit(false);
        case 'x': return exit(true);
        case 'r': return runBeads();
        case 'P': return pair(false, pixels);
        case 'p': return client.isWaveFill() ? nullptr : pair(false, pixels);
        case 'a': return client.isShowingAngleLine() ? pair(false, pixels) : nullptr;
        case 'g': return pair(true, 3);
        case 'T': return lines(false);
        case 'S': return lines(true);
        case 'W': return fillWave();
        case 'D': return dogWave();
        case 'I': return inner();
        case 'Q': return sequin();
        case 'C': return corner();
        case 'R': return rhinestone();
        default: return nullptr;
        }
    }
};
}  // namespace

// Returns 0 with a new session in the out parameter, or 1 with it null when the client is null,
// its type has no row, it is not a GenericStitchClient or no probe hits. The session is a raw
// pointer from new, and nothing here keeps a copy of it.
int StitchClientBasePickSession::create(const PHashablePointer<StitchClientBase>& client, const StitchClientPath& path,
                                        const StitchClientEvent& event, StitchClientBasePickSession*& session,
                                        double tolerance1, double tolerance2, BeadArray beads) {
    session = nullptr;
    if (!client.get()) return 1;
    const PickRow* row = findRow(client->getClientType());
    auto* generic = dynamic_cast<GenericStitchClient*>(client.get());
    if (!row || !generic) return 1;
    Probe probe{*row,
                *generic,
                path,
                event,
                beads,
                IndependentBeadHitTest(path, event, tolerance1),
                IndependentBeadHitTest(path, event, tolerance2),
                tolerance1};
    for (const char* c = row->probes; *c; ++c) {
        // A miss stores null again, so the session is still null if the loop runs out.
        session = probe.run(*c);
        if (session) return 0;
    }
    return 1;
}
