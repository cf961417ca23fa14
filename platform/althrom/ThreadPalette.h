// A design's threads: an ordered list of thread properties, one per needle.
#pragma once
#include "besko/PString.h"
#include "win32/wintypes.h"
#include <vector>

// One thread: its colour and what identifies it in its brand's chart.
struct ThreadProperty {
    COLORREF colour = 0;
    PString name;
    PString code;
    int brand = 1;  // 1: the custom brand
    // The material: 0 unknown, 1 metallic, 2 rayon, 3 cotton, 4 nylon,
    // 5 polyester (other numbers are unknown too).
    int type = 0;
    // The thread's thickness in millimetres (0 when not known).
    double thickness = 0.0;

    ThreadProperty() = default;
    ThreadProperty(COLORREF c, const PString& n = PString(), const PString& k = PString(), int b = 1)
        : colour(c), name(n), code(k), brand(b) {}
    // The same thread: colour, brand and code agree (the name is a label).
    bool isSameThread(const ThreadProperty& o) const {
        return colour == o.colour && brand == o.brand && code == o.code;
    }
    int getType() const { return type; }
    void setType(int t) { type = t; }
    double getThickness() const { return thickness; }
    void setThickness(double mm) { thickness = mm; }
    bool operator==(const ThreadProperty& o) const { return isSameThread(o) && name == o.name && type == o.type; }
    bool operator!=(const ThreadProperty& o) const { return !(*this == o); }
    // Orders threads by brand, then code: what names a thread of a chart.
    bool operator<(const ThreadProperty& o) const {
        if (brand != o.brand) return brand < o.brand;
        return code.str() < o.code.str();
    }
};

// A palette holds one or more colourways of the same needles; one of them is
// active, and everything but the colourway operations works on it.
class ThreadPalette {
public:
    ThreadPalette() = default;
    explicit ThreadPalette(const PString& name) : name_(name) {}

    int length() const { return static_cast<int>(threads_.size()); }
    // Index outside 0..length-1 throws std::out_of_range.
    ThreadProperty& operator[](int i) { return threads_.at(static_cast<size_t>(i)); }
    const ThreadProperty& operator[](int i) const { return threads_.at(static_cast<size_t>(i)); }
    void add(const ThreadProperty& t) { threads_.push_back(t); }
    // Inserts before index (length appends); answers the index, -1 when out of range.
    int insert(const ThreadProperty& t, int index);
    // 0 removed, 1 no such index.
    int remove(int index);
    void clear() { threads_.clear(); }
    // The first thread that is the same thread, -1 when none.
    int find(const ThreadProperty& t) const;
    // The index whose largest channel difference to the colour is smallest
    // and at most tol (the lowest index on ties), -1 when none is that close.
    int matchColor(COLORREF colour, int tol) const;
    // Appends the other's threads that this palette lacks; map[i] becomes the
    // index here of the other's thread i.
    void mergeWith(const ThreadPalette& other, std::vector<int>& map);

    const PString& getPaletteName() const { return name_; }
    void setPaletteName(const PString& n) { name_ = n; }

    // ---- colourways ----
    // How many colourways the palette holds (at least 1).
    int getNumPalettes() const { return static_cast<int>(ways_.size()); }
    int getActivePalette() const { return active_; }
    // Makes colourway i active; 0, or 1 (nothing changes) outside the range.
    int setActivePalette(int i);
    // Appends a copy of the active colourway and makes it active.
    void addPalette();
    // Removes the active colourway (never the last one left) and makes its
    // neighbour active; 0, or 1 when only one is left.
    int removeActivePalette();
    // The name the user gave colourway i; empty when none or outside the
    // range. A new colourway starts without a name.
    PString getPaletteName(int i) const;
    void setPaletteName(int i, const PString& name);

    bool operator==(const ThreadPalette& o) const;
    bool operator!=(const ThreadPalette& o) const { return !(*this == o); }

private:
    PString name_;
    // The active colourway's threads; ways_[active_] is brought up to date
    // from them whenever another colourway becomes active.
    std::vector<ThreadProperty> threads_;
    std::vector<std::vector<ThreadProperty>> ways_{1};
    std::vector<PString> wayNames_{1};
    int active_ = 0;
};
