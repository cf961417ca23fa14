// The per-stitch-type pick factory: one table row per stitch type with its
// probes in order and the action classes its bead sessions make.
#include "corvane/StitchClientBasePickSession.h"
#include "corvane/StitchClientBeadPickSessions.h"
#include "rastock/rastock.h"
#include <cstring>
#include <optional>

namespace {
using A = ClientActionClass;
constexpr std::optional<A> kNone;

// Probes, in the order of a row's text:
//   E entry bead (L: the same at the client's own entry point, no offset)
//   X exit bead found from the far distance, x from the near one
//   P a fill's angle-line pair (p: only when not a wave fill; a: only while
//     the client shows its angle line; g: the east bead first, tolerance 3)
//   I an enhanced star's inner centre point
struct PickRow {
    int type;
    const char* probes;
    std::optional<A> entry;
    std::optional<A> exit;
    std::optional<A> pair;
    int entryId;  // display id of the entry bead (1, or 0 for some types)
};

constexpr PickRow kRows[] = {
    {0, "EX", A::EntryPointAction, A::ExitPointAction, kNone, 1},
    {1, "EXp", A::ComplexFillStitchClient_EntryPointAction, A::ComplexFillStitchClient_ExitPointAction,
     A::ComplexFillStitchClient_AngleLineAction, 1},
    {2, "EX", A::SteilClient_EntryPointAction, A::SteilClient_ExitPointAction, kNone, 1},
    {3, "EX", A::AppliqueClient_EntryPointAction, A::AppliqueClient_ExitPointAction, kNone, 0},
    {5, "EXP", A::LatticechenStitchClient_EntryPointMoveAction, A::LatticechenStitchClient_ExitPointMoveAction,
     A::LatticechenStitchClient_AngleLineAction, 1},
    {6, "EX", A::SpirochenStitchClient_EntryPointMoveAction, A::SpirochenStitchClient_ExitPointMoveAction, kNone, 1},
    {7, "EX", A::ChainpolyStitchClient_EntryPointMoveAction, A::ChainpolyStitchClient_ExitPointMoveAction, kNone, 1},
    {8, "EX", A::RunStitchClient_EntryPointAction, A::RunStitchClient_ExitPointAction, kNone, 1},
    {13, "", kNone, kNone, kNone, 1},
    {14, "E", A::ChainStitchClient_EntryPointAction, kNone, kNone, 0},
    {15, "E", A::MossStitchClient_EntryPointAction, kNone, kNone, 0},
    {16, "g", kNone, kNone, A::GeflectClient_AngleLineAction, 1},
    {17, "E", A::CrossStitchClient_EntryPointAction, kNone, kNone, 0},
    {18, "Ex", A::CrossStitchFillClient_EntryPointAction, A::CrossStitchFillClient_ExitPointAction, kNone, 0},
    {19, "Ex", A::CascadeFillStitchClient_EntryPointAction, A::CascadeFillStitchClient_ExitPointAction, kNone, 0},
    {20, "EX", A::DogstitchEntryPointAction, A::DogstitchExitPointAction, kNone, 1},
    {21, "E", A::StarClient_EntryPointAction, kNone, kNone, 1},
    {22, "Ex", A::SequinStitchClient_EntryPointAction, A::SequinStitchClient_ExitPointAction, kNone, 1},
    {23, "EXp", A::ComplexSequinFillStitchClient_EntryPointAction, A::ComplexSequinFillStitchClient_ExitPointAction,
     A::ComplexSequinFillStitchClient_AngleLineAction, 1},
    {24, "L", A::LaserCutStitchClient_EntryPointAction, kNone, kNone, 0},
    {25, "EI", A::EnhancedStarClient_EntryPointAction, kNone, kNone, 1},
    {28, "Ex", A::RhinestoneStitchClient_EntryPointAction, A::RhinestoneStitchClient_ExitPointAction, kNone, 1},
    {29, "EXp", A::RhinestoneFillStitchClient_EntryPointAction, A::RhinestoneFillStitchClient_ExitPointAction,
     A::RhinestoneFillStitchClient_AngleLineAction, 1},
    {30, "Exa", A::AutoBoringClient_EntryPointAction, A::AutoBoringClient_ExitPointAction,
     A::AutoBoringClient_AngleLineAction, 1},
};

const PickRow* findRow(int type) {
    for (const PickRow& r : kRows)
        if (r.type == type) return &r;
    return nullptr;
}

// What one call of create works with.
struct Probe {
    const PickRow& row;
    const GenericStitchClient& client;
    const StitchClientPath& path;
    const StitchClientEvent& event;
    const BeadArray& beads;
    IndependentBeadHitTest nearTest;
    IndependentBeadHitTest farTest;
    double pixels = 3;  // the sessions' tolerance, counted in pixels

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
        if (!(near ? nearTest : farTest).hitTest(p)) return nullptr;
        return new StitchClient1BeadPickSession(*row.exit, event, path, pos, p, StitchClientDrawer::ExitPointBeadString,
                                                pixels, SCStringId(2), 0);
    }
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
        if (eastFirst && nearTest.hitTest(east)) return make(false);
        if (nearTest.hitTest(west)) return make(true);
        if (!eastFirst && nearTest.hitTest(east)) return make(false);
        return nullptr;
    }
    StitchClientBasePickSession* inner() const {
        if (!beads[7] || client.getInnerPoints().empty()) return nullptr;
        const DPoint& p = client.getInnerPoints().front();
        if (!nearTest.hitTest(p)) return nullptr;
        return new StitchClient1BeadPickSession(
            A::EnhancedStarClient_InnerPointAction, event, path, client.getEntryGenericPoint().getPos(), p,
            StitchClientDrawer::InnerCenterPointBeadString, pixels, SCStringId(30), 1);
    }

    StitchClientBasePickSession* run(char probe) const {
        switch (probe) {
        case 'E': return entry(false);
        case 'L': return entry(true);
        case 'X': return exit(false);
        case 'x': return exit(true);
        case 'P':
        case 'p':
        case 'a': return pair(false, pixels);
        case 'g': return pair(true, 3);
        case 'I': return inner();
        default: return nullptr;
        }
    }
};
}  // namespace

int StitchClientBasePickSession::create(const PHashablePointer<StitchClientBase>& client, const StitchClientPath& path,
                                        const StitchClientEvent& event, StitchClientBasePickSession*& session,
                                        double tolerance1, double tolerance2, BeadArray beads) {
    session = nullptr;
    if (!client.get()) return 1;
    const PickRow* row = findRow(client->getClientType());
    auto* generic = dynamic_cast<const GenericStitchClient*>(client.get());
    if (!row || !generic) return 1;
    Probe probe{*row,
                *generic,
                path,
                event,
                beads,
                IndependentBeadHitTest(path, event, tolerance1),
                IndependentBeadHitTest(path, event, tolerance2)};
    for (const char* c = row->probes; *c; ++c) {
        session = probe.run(*c);
        if (session) return 0;
    }
    return 1;
}
