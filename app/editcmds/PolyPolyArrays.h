// Owning sets of polylines: of Bezier points, of real points and of integer
// points. A set holds each polyline through a pointer it owns: a polyline is
// deleted when it is replaced, removed or cleared, and all of them when the
// set is destroyed. A slot may hold no polyline.
#pragma once
#include "besko/geometry.h"
#include "mfc/CArray.h"
#include "win32/wintypes.h"
#include <cstdint>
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

// The owning array shared by the three sets: the framework's pointer array,
// whose slots each hold one polyline of type E that the set owns. Elements
// go in through Add and InsertAt, typed here so nothing else can.
template <class E>
class PolyPolyArray : public CPtrArray {
public:
    PolyPolyArray() = default;
    PolyPolyArray(const PolyPolyArray&) = delete;
    PolyPolyArray& operator=(const PolyPolyArray&) = delete;
    ~PolyPolyArray() override { removeAll(); }

    // The number of slots; the sets count with int.
    int GetSize() const { return static_cast<int>(CPtrArray::GetSize()); }
    // Deletes every polyline and empties the set.
    void removeAll() {
        for (INT_PTR i = 0; i < GetSize(); ++i) delete static_cast<E*>(GetAt(i));
        RemoveAll();
    }
    // The polyline at i; none outside the set.
    E* getAt(int i) const { return i >= 0 && i < GetSize() ? static_cast<E*>(GetAt(i)) : nullptr; }
    // Appends a polyline the set now owns; answers its index.
    int Add(E* e) { return static_cast<int>(CPtrArray::Add(e)); }
    // Inserts a polyline the set now owns before slot i (0 to the size).
    void InsertAt(int i, E* e) { CPtrArray::InsertAt(i, e); }
    // Stores a polyline at slot i, deleting the one there; a negative index
    // does nothing (the polyline stays with the caller); an index at or past
    // the end throws the array's CInvalidArgException and changes nothing.
    void replaceAt(int i, E* e) {
        if (i < 0) return;
        E* old = getAt(i);
        SetAt(i, e);
        delete old;
    }
    // Deletes the polyline at a valid slot and closes the gap; else nothing.
    void removeAt(int i) {
        if (i < 0 || i >= GetSize()) return;
        delete static_cast<E*>(GetAt(i));
        RemoveAt(i);
    }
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
