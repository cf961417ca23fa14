// Which sequins of one sequin segment are selected: indices into the sequin
// points of the segment's stitch client. The edit-sequins tool fills it; the
// design window hands the selected sequins to the client.
#pragma once
#include <set>

class GenericSegment;
class StitchClientBase;

class SequinSelection {
public:
    SequinSelection() = default;

    void setSegment(GenericSegment* segment) { segment_ = segment; }
    GenericSegment* getSegment() const { return segment_; }
    void setClient(StitchClientBase* client) { client_ = client; }
    StitchClientBase* getClient() const { return client_; }

    // Adds an index not yet selected (answers 1) or removes one that is
    // (answers 0); a negative index changes nothing and answers 0.
    int toggle(int index);
    // Selects a non-negative index (a selected one stays).
    void add(int index) {
        if (index >= 0) indices_.insert(index);
    }
    // Forgets the indices; segment and client stay.
    void clear() { indices_.clear(); }
    int count() const { return static_cast<int>(indices_.size()); }
    bool contains(int index) const { return indices_.count(index) != 0; }
    bool isEmpty() const { return indices_.empty(); }
    // The selected indices, ascending.
    const std::set<int>& getIndices() const { return indices_; }

private:
    std::set<int> indices_;
    GenericSegment* segment_ = nullptr;   // not owned
    StitchClientBase* client_ = nullptr;  // not owned
};
