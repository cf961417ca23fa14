// An element of a design: a named group of its segments. Elements are values;
// they refer to segments without owning them.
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
    // -1 for an element that the design has not numbered.
    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    const PList<GenericSegment*>& getSegments() const { return segments_; }
    void addSegment(GenericSegment* seg) {
        if (seg && !segments_.contains(seg)) segments_.add(seg);
    }
    void removeSegment(GenericSegment* seg) { segments_.removeValue(seg); }

    bool operator==(const Element& o) const { return id_ == o.id_ && name_ == o.name_ && segments_ == o.segments_; }
    bool operator!=(const Element& o) const { return !(*this == o); }

private:
    PString name_;
    int id_ = -1;
    PList<GenericSegment*> segments_;
};
