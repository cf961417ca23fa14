// A segment with its index in the design, ordered by the index: the
// resequencing commands sort the selected segments this way before they move
// them. Equal means the same index and the same segment.
#pragma once

class GenericSegment;

struct IndexingSeg {
    IndexingSeg(GenericSegment* seg = nullptr, int idx = 0) : segment(seg), index(idx) {}
    bool operator<(const IndexingSeg& o) const { return index < o.index; }
    bool operator>(const IndexingSeg& o) const { return index > o.index; }
    bool operator==(const IndexingSeg& o) const { return index == o.index && segment == o.segment; }

    GenericSegment* segment;  // not owned
    int index;
};
