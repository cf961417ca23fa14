// Owning sets of polylines: of Bezier points, of real points and of integer
// points. A set holds each polyline through a pointer it owns: a polyline is
// deleted when it is replaced, removed or cleared, and all of them when the
// set is destroyed. A slot may hold no polyline.
#pragma once
#include "besko/geometry.h"
#include "win32/wintypes.h"
#include <cstdint>
#include <stdexcept>
#include <vector>

// One Bezier point: incoming handle, anchor, outgoing handle and a kind word
// that travels with every copy.
struct BPOINT {
    DPoint in;
    DPoint anchor;
    DPoint out;
    uint16_t kind = 0;

    BPOINT() = default;
    explicit BPOINT(const DPoint& p) : in(p), anchor(p), out(p) {}
    BPOINT(const DPoint& i, const DPoint& a, const DPoint& o) : in(i), anchor(a), out(o) {}
};

// A Bezier contour: between points i and i+1 runs the cubic anchor(i),
// out(i), in(i+1), anchor(i+1). Closed when its first and last anchors are
// equal (the last point is then a closing duplicate of the first).
using BezierContour = std::vector<BPOINT>;
using RealPolyline = std::vector<DPoint>;
using IntPolyline = std::vector<POINT>;

// The refusal of a slot index past the end of a set (nothing changes).
class PolyPolyIndexError : public std::invalid_argument {
public:
    PolyPolyIndexError() : std::invalid_argument("polyline slot out of range") {}
};

// The owning array shared by the three sets.
template <class E>
class PolyPolyArray {
public:
    PolyPolyArray() = default;
    PolyPolyArray(const PolyPolyArray&) = delete;
    PolyPolyArray& operator=(const PolyPolyArray&) = delete;
    virtual ~PolyPolyArray() { removeAll(); }

    int GetSize() const { return static_cast<int>(items_.size()); }
    // Deletes every polyline and empties the set.
    void removeAll() {
        for (E* e : items_) delete e;
        items_.clear();
    }
    // The polyline at i; none outside the set.
    E* getAt(int i) const { return i >= 0 && i < GetSize() ? items_[static_cast<size_t>(i)] : nullptr; }
    // Appends a polyline the set now owns; answers its index.
    int Add(E* e) {
        items_.push_back(e);
        return GetSize() - 1;
    }
    // Inserts a polyline the set now owns before slot i (appends past the end).
    void InsertAt(int i, E* e) {
        if (i < 0) i = 0;
        if (i >= GetSize())
            items_.push_back(e);
        else
            items_.insert(items_.begin() + i, e);
    }
    // Stores a polyline at slot i, deleting the one there; a negative index
    // does nothing (the polyline stays with the caller); an index at or past
    // the end throws PolyPolyIndexError and changes nothing.
    void replaceAt(int i, E* e) {
        if (i < 0) return;
        if (i >= GetSize()) throw PolyPolyIndexError();
        delete items_[static_cast<size_t>(i)];
        items_[static_cast<size_t>(i)] = e;
    }
    // Deletes the polyline at a valid slot and closes the gap; else nothing.
    void removeAt(int i) {
        if (i < 0 || i >= GetSize()) return;
        delete items_[static_cast<size_t>(i)];
        items_.erase(items_.begin() + i);
    }

private:
    std::vector<E*> items_;
};

class CPolyPolyDPoint : public PolyPolyArray<RealPolyline> {};
class CPolyPolyPoint : public PolyPolyArray<IntPolyline> {};

class CPolyPolyBezier : public PolyPolyArray<BezierContour> {
public:
    // Gives the polyline the requested turning: with S the sum over its
    // anchors of (x[j+1] - x[j]) * (y[j] + y[j+1]) (the last joined to the
    // first), S <= 0 counts as counter-clockwise. Answers 1 when it was
    // reversed (points in reverse order, each point's handles exchanged).
    static int orient(BezierContour& polyline, bool counterClockwise);
    // orient on every polyline in order.
    void orientAll(bool counterClockwise);
};
