/*
 * Implements update messages that carry an id and, for the unified kind, whatever details its
 * constructor was given. Each unified constructor sets the segment list pointer, either to the
 * message's own list or to one the caller keeps. Copying and assignment preserve that distinction,
 * so readers can follow the pointer without knowing which case applies.
 */
#include "corvane/UpdateMsg.h"

DesUpdateMsg& DesUpdateMsg::operator=(const DesUpdateMsg& o) {
    if (this != &o) id_ = o.id_;
    return *this;
}

DesUpdateMsg::~DesUpdateMsg() = default;

PchUpdateMsg::~PchUpdateMsg() = default;

UnifiedUpdateMsg::UnifiedUpdateMsg(int id) : id_(id), segments_(&ownSegments_) {}

// Keeps only the address of the caller's list, so that list must outlive this message and every
// copy of it.
UnifiedUpdateMsg::UnifiedUpdateMsg(int id, const PList<GenericSegment*>& segments) : id_(id), segments_(&segments) {}

UnifiedUpdateMsg::UnifiedUpdateMsg(int id, const PList<GenericSegment*>& segments, const Element& element)
    : id_(id), segments_(&segments), element_(element) {}

UnifiedUpdateMsg::UnifiedUpdateMsg(int id, const PList<GenericSegment*>& segments, int flag)
    : id_(id), segments_(&segments), flag_(flag) {}

// Copies the pointers into the message's own list and skips nulls, so the caller's std::list may
// go away afterwards.
UnifiedUpdateMsg::UnifiedUpdateMsg(int id, const std::list<GenericSegment*>& segments)
    : id_(id), segments_(&ownSegments_) {
    for (GenericSegment* s : segments)
        if (s) ownSegments_.add(s);
}

// The single segment is held apart from the list, which stays empty here.
UnifiedUpdateMsg::UnifiedUpdateMsg(int id, GenericSegment* segment)
    : id_(id), segments_(&ownSegments_), segment_(segment) {}

UnifiedUpdateMsg::UnifiedUpdateMsg(int id, GenericSegment* segment, int index)
    : id_(id), segments_(&ownSegments_), segment_(segment), index_(index) {}

UnifiedUpdateMsg::UnifiedUpdateMsg(int id, const GColor& colour) : id_(id), segments_(&ownSegments_), colour_(colour) {}

UnifiedUpdateMsg::UnifiedUpdateMsg(int id, int flag) : id_(id), segments_(&ownSegments_), flag_(flag) {}

UnifiedUpdateMsg::UnifiedUpdateMsg(int id, const std::vector<int>& mergeMap)
    : id_(id), segments_(&ownSegments_), mergeMap_(mergeMap) {}

UnifiedUpdateMsg::UnifiedUpdateMsg(int id, const Element& element)
    : id_(id), segments_(&ownSegments_), element_(element) {}

UnifiedUpdateMsg::UnifiedUpdateMsg(int id, const std::list<Element>& elements, const Element& element)
    : id_(id), segments_(&ownSegments_), elements_(elements), element_(element) {}

// A source using its own list must not lend its address: the copy would dangle once the source is
// gone. The pointer is therefore redirected to the copy's list, while a caller's list stays
// shared.
UnifiedUpdateMsg::UnifiedUpdateMsg(const UnifiedUpdateMsg& o)
    : PUpdateMessage(o),
      id_(o.id_),
      ownSegments_(o.ownSegments_),
      segments_(o.segments_ == &o.ownSegments_ ? &ownSegments_ : o.segments_),
      segment_(o.segment_),
      index_(o.index_),
      colour_(o.colour_),
      flag_(o.flag_),
      mergeMap_(o.mergeMap_),
      elements_(o.elements_),
      element_(o.element_) {}

UnifiedUpdateMsg& UnifiedUpdateMsg::operator=(const UnifiedUpdateMsg& o) {
    if (this == &o) return *this;
    id_ = o.id_;
    ownSegments_ = o.ownSegments_;
    // Same redirection as in the copy constructor; the contents were copied just above, so the
    // pointer sees the new segments.
    segments_ = o.segments_ == &o.ownSegments_ ? &ownSegments_ : o.segments_;
    segment_ = o.segment_;
    index_ = o.index_;
    colour_ = o.colour_;
    flag_ = o.flag_;
    mergeMap_ = o.mergeMap_;
    elements_ = o.elements_;
    element_ = o.element_;
    return *this;
}

UnifiedUpdateMsg::~UnifiedUpdateMsg() = default;
