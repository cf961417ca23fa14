// An element of a design: a named group of its segments. Elements are values
// known by their names: two elements of one name are the same element, and
// elements are ordered by name. Which segments belong to an element is kept
// by the segments (GenericSegment::getAllElements) and asked of the design.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"

class GenericSegment;

class Element {
public:
    Element() = default;
    explicit Element(const PString& name, int id = -1) : name_(name), id_(id) {}

    const PString& getName() const { return name_; }
    void setName(const PString& name) { name_ = name; }
    PString GetName() const { return name_; }
    void SetName(const PString& name) { name_ = name; }
    // -1 for an element that the design has not numbered.
    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    const PList<GenericSegment*>& getSegments() const { return segments_; }
    void addSegment(GenericSegment* seg) {
        if (seg && !segments_.contains(seg)) segments_.add(seg);
    }
    void removeSegment(GenericSegment* seg) { segments_.removeValue(seg); }

    // The same element: the same name (a second element of a name already
    // taken is that element, whatever else it carries).
    bool operator==(const Element& o) const { return name_.str() == o.name_.str(); }
    bool operator!=(const Element& o) const { return !(*this == o); }
    // By name, byte for byte.
    bool operator<(const Element& o) const { return name_.str() < o.name_.str(); }

private:
    PString name_;
    int id_ = -1;
    PList<GenericSegment*> segments_;
};
