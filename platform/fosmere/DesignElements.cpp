// The design's elements: the design keeps their names in the order made,
// the segments keep which elements they belong to.
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include <algorithm>

namespace {
// Returns 1 only when a path segment has at least one non-null client and each of these is of type
// 9. Types 9 and 9 give 1, 9 and 3 give 0, and a path without clients gives 0, so it does not
// count as artwork.
int artworkOnly(const GenericSegment* s) {
    if (!s || !s->isPathSeg()) return 0;
    const auto* path = static_cast<const PathSeg*>(s);
    int clients = 0;
    for (const auto& c : path->getStitchClients()) {
        if (!c) continue;
        if (c->getClientType() != 9) return 0;
        ++clients;
    }
    return clients > 0 ? 1 : 0;
}
}  // namespace

int GenericSegment::renameElement(const Element& from, const Element& to) {
    for (int i = 0; i < elements_.length(); ++i)
        if (elements_[i] == from) {
            // When the segment already holds the target, the old entry is removed, so that the two
            // merge instead of standing twice. The second test matters when both are equal:
            // contains would then find the entry itself, and it would be lost.
            if (elements_.contains(to) && !(from == to)) {
                elements_.remove(i);
            } else {
                elements_[i].setName(to.getName());
            }
            return 1;
        }
    return 0;
}

// Walks the design's own list, so its order is kept; an element that no segment carries is left
// out. With hideArtwork, a single carrying segment that is not artwork only is enough to keep it.
std::list<Element> UnifiedDesign::getElements(int hideArtwork) const {
    std::list<Element> out;
    for (const Element& e : elements_) {
        for (int i = 0; i < numSegs(); ++i) {
            const GenericSegment* s = segment(i);
            if (s && s->hasElement(e) && !(hideArtwork && artworkOnly(s))) {
                out.push_back(e);
                break;
            }
        }
    }
    return out;
}

void UnifiedDesign::addElement(Element& element, PSelection* selection) {
    if (!selection) return;
    int joined = 0;
    for (GenericSegment* s : selection->getSegments())
        if (s) {
            s->addElement(element);
            joined = 1;
        }
    if (joined && std::find(elements_.begin(), elements_.end(), element) == elements_.end())
        elements_.push_back(Element(element.getName(), element.getId()));
}

void UnifiedDesign::removeElements(Element element, PSelection* selection) {
    if (!selection) return;
    for (GenericSegment* s : selection->getSegments())
        if (s) s->removeElement(element);
    // The element leaves the design's list only once no segment has it: taken from one of two
    // segments, it stays listed.
    for (int i = 0; i < numSegs(); ++i)
        if (segment(i) && segment(i)->hasElement(element)) return;
    elements_.erase(std::remove(elements_.begin(), elements_.end(), element), elements_.end());
}

void UnifiedDesign::removeElements(std::list<Element>& elements) {
    for (const Element& e : elements) {
        for (int i = 0; i < numSegs(); ++i)
            if (GenericSegment* s = segment(i)) s->removeElement(e);
        elements_.erase(std::remove(elements_.begin(), elements_.end(), e), elements_.end());
    }
}

void UnifiedDesign::getSegmentsWithElement(Element& element, PList<GenericSegment*>& segments) const {
    for (int i = 0; i < numSegs(); ++i)
        if (GenericSegment* s = segment(i); s && s->hasElement(element)) segments.add(s);
}

void UnifiedDesign::renameElement(Element& from, Element& to) {
    if (from == to) return;
    for (int i = 0; i < numSegs(); ++i)
        if (GenericSegment* s = segment(i)) s->renameElement(from, to);
    auto old = std::find(elements_.begin(), elements_.end(), from);
    const bool taken = std::find(elements_.begin(), elements_.end(), to) != elements_.end();
    if (old == elements_.end()) return;
    // A target already listed absorbs the old entry; otherwise the entry is renamed in place and
    // keeps its position in the order.
    if (taken)
        elements_.erase(old);
    else
        old->setName(to.getName());
}

int GenericSegment::getMinMaxEx(DPoint& min, DPoint& max, int flags) const {
    (void)flags;
    if (getMinMax(min, max)) return 1;
    // The qualified call bypasses any override, giving the base class's extent when the segment's
    // own getMinMax reports none.
    return GenericSegment::getMinMax(min, max);
}

std::list<Element> PSelection::getElements() const {
    std::list<Element> out;
    for (const GenericSegment* s : getSegments())
        if (s)
            for (const Element& e : s->getAllElements())
                if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
    return out;
}
