// Which segments of a design are shown. A segment is hidden when it was
// hidden by hand or when its filter type or its thread is turned off. The hand-hidden mark
// lives on the segment itself (GenericSegment::isVisible), so a segment that
// leaves the design takes its mark along and nothing dangles.
#pragma once
#include "besko/PList.h"
#include <set>

class GenericSegDesign;
class GenericSegment;

class PFilterMap {
public:
    // The filter type of artwork segments.
    static constexpr int kArtworkType = 19;

    explicit PFilterMap(GenericSegDesign& design) : design_(design) {}
    PFilterMap(const PFilterMap&) = delete;
    PFilterMap& operator=(const PFilterMap&) = delete;

    // The segment's filter type: kArtworkType for artwork, -1 for a segment
    // no type filter applies to.
    static int getFilterType(const GenericSegment* s);
    // The segment's thread as the filter counts it: its needle less one.
    static int getThread(const GenericSegment* s);
    // 1 when the segment is hidden by hand or its type or thread is off.
    int isHidden(const GenericSegment* s) const;
    // Hides the listed segments of the design by hand (the others keep
    // theirs); the flag is the callers' and changes nothing here. Answers
    // how many segments changed.
    int setHiddenSegments(const PList<GenericSegment*>& segments, int flag);
    // Shows every segment hidden by hand, or only the listed ones; answers
    // how many were hidden.
    int showHiddenSegments();
    int showHiddenSegments(const PList<GenericSegment*>& segments);
    void turnTypeOff(int type) { count(typesOff_.insert(type).second); }
    void turnTypeOn(int type) { count(typesOff_.erase(type) != 0); }
    int isTypeOn(int type) const { return typesOff_.count(type) ? 0 : 1; }
    void turnThreadOff(int thread) { count(threadsOff_.insert(thread).second); }
    void turnThreadOn(int thread) { count(threadsOff_.erase(thread) != 0); }
    int isThreadOn(int thread) const { return threadsOff_.count(thread) ? 0 : 1; }
    // Every type and thread on again.
    void turnOn() {
        count(!typesOff_.empty() || !threadsOff_.empty());
        typesOff_.clear();
        threadsOff_.clear();
    }
    // Grows with every change of what the map shows (a type, a thread or a
    // segment hidden or shown through it), never otherwise: readers compare
    // it with the count they last saw.
    unsigned long getChangeCount() const { return changes_; }

private:
    GenericSegDesign& design_;
    std::set<int> typesOff_;
    std::set<int> threadsOff_;
    unsigned long changes_ = 0;

    void count(bool changed) {
        if (changed) ++changes_;
    }
};
