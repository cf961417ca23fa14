/*
 * Rebuilds stitch clients for a segment whose paths were replaced. carryStitchClients copies each
 * generic client and, through one ClientCarrier, turns places on the old path into points, moves
 * them by the segment's transform and looks up the nearest places on the current path. The client
 * type decides which lines are carried; start and stop follow from their stored points. The
 * segment must already have its new paths and transform, because the carrier fetches the current
 * path once, when it is built, while the source must still describe the old geometry.
 */
#include "editcmds/XFormPoints.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "rastock/rastock.h"
#include <memory>

void mapPointsThroughXForm(const GenericSegment* segment, DPoint& first, DPoint& second) {
    if (!segment) return;
    const P2DTrans& t = segment->getXForm();
    first = t.apply(first);
    second = t.apply(second);
}

namespace {

// Carries places of one old client onto the segment's current paths.
class ClientCarrier {
public:
    ClientCarrier(const PathSeg& segment, const StitchClientPath& source)
        : segment_(segment), source_(source), current_(segment.getStitchClientPath()) {}

    // Two points through the transform, then each to its nearest place
    // now; a place that cannot be found keeps what it held.
    void carryPoints(DPoint& a, DPoint& b, StitchClientGenericPoint& pa, StitchClientGenericPoint& pb) const {
        // The caller's a and b stay transformed even when a lookup below fails, and
        // carryStartStopPoints relies on this for the points it stores.
        mapPointsThroughXForm(&segment_, a, b);
        StitchClientPathPosition na, nb;
        // An answer of 0 means a place was found; otherwise pa keeps the value the caller put in.
        if (current_ && current_->getNearestPosition(a, na) == 0) pa = StitchClientGenericPoint(na);
        if (current_ && current_->getNearestPosition(b, nb) == 0) pb = StitchClientGenericPoint(nb);
    }
    // A pair of places (a line's two ends) carried together.
    void carryPair(StitchClientGenericPoint& a, StitchClientGenericPoint& b) const {
        DPoint pa, pb;
        // Each end is located by itself, so one that the source cannot locate keeps its old place
        // while the other still moves.
        const bool hasA = source_.locatePosition(a.getPos(), pa) == 0,
                   hasB = source_.locatePosition(b.getPos(), pb) == 0;
        // Work on copies: an unlocated end still goes through carryPoints with a meaningless
        // point, and its result is dropped below.
        StitchClientGenericPoint na = a, nb = b;
        carryPoints(pa, pb, na, nb);
        if (hasA) a = na;
        if (hasB) b = nb;
    }
    std::vector<TaggedLine> carryLines(const std::vector<TaggedLine>& lines) const {
        std::vector<TaggedLine> carried;
        // Taken by value, so the old client's lines stay untouched and the tag travels with the
        // copy.
        for (TaggedLine l : lines) {
            carryPair(l.east, l.west);
            carried.push_back(l);
        }
        return carried;
    }

    // Tatami and fur stitch: tagged lines, then slice lines, tags and order
    // kept.
    void carryTatamiLines(const GenericStitchClient& old, GenericStitchClient& copy) const {
        copy.setTaggedLines(carryLines(old.getTaggedLines()));
        copy.setSliceLines(carryLines(old.getSliceLines()));
    }
    // The fills' one angle line.
    void carryAngleLine(const GenericStitchClient& old, GenericStitchClient& copy) const {
        StitchClientGenericPoint east = old.getFillLineEast(), west = old.getFillLineWest();
        carryPair(east, west);
        copy.setFillLine(east, west);
    }
    // Start and stop, by their points; an artwork segment keeps the copy's.
    void carryStartStopPoints(const GenericStitchClient& old, GenericStitchClient& copy) const {
        if (segment_.isArtworkSeg()) return;
        DPoint start = old.getEntryPoint(), stop = old.getExitPoint();
        StitchClientGenericPoint startPos = old.getEntryGenericPoint(), stopPos = old.getExitGenericPoint();
        carryPoints(start, stop, startPos, stopPos);
        // The offset is passed on unchanged; only the place and the point are carried.
        copy.setEntry(startPos, start, old.getEntryOffset());
        copy.setExit(stopPos, stop, old.getExitOffset());
    }

private:
    const PathSeg& segment_;
    // Held by reference, so the source must outlive the carrier.
    const StitchClientPath& source_;
    std::unique_ptr<StitchClientPath> current_;
};

}  // namespace

int carryStitchClients(PathSeg* segment, const StitchClientPath* source,
                       PList<PHashablePointer<StitchClientBase>>& clients, UnifiedDesign* keeper) {
    if (!segment || !source || segment->getStitchClients().isEmpty()) return 0;
    if (!keeper) keeper = dynamic_cast<UnifiedDesign*>(segment->getGenericSegDesign());
    if (!keeper) return 1;
    const ClientCarrier carrier(*segment, *source);
    for (const auto& handle : segment->getStitchClients()) {
        auto* old = dynamic_cast<const GenericStitchClient*>(handle.get());
        if (!old) continue;
        // Starting from a full copy means that types without a case below keep their lines as they
        // were.
        auto made = std::make_unique<GenericStitchClient>(*old);
        GenericStitchClient& copy = *made;
        switch (old->getClientType()) {
        case 0:
        case 20: carrier.carryTatamiLines(*old, copy); break;
        case 1:
        case 5:
        case 23:
        case 29:
        case 30: carrier.carryAngleLine(*old, copy); break;
        default: break;
        }
        carrier.carryStartStopPoints(*old, copy);
        clients.add(keeper->adoptStitchClient(std::move(made)));
    }
    return 1;
}
