// Fill and programmed patterns and their tables.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include <utility>
#include <vector>

class MemoryStream;
class PDesign;

// The design a pattern table serves besides the program's own patterns: the
// active design window's. Not owned; null for none.
class PDesignBoundTable {
public:
    void setDesign(PDesign* design) { design_ = design; }
    PDesign* getDesign() const { return design_; }

private:
    PDesign* design_ = nullptr;
};

class PFillPattern {
public:
    PFillPattern() : stitchLength_(0) {}
    PFillPattern(const PString& id, double stitchLength) : id_(id), stitchLength_(stitchLength) {}
    const PString& getId() const { return id_; }
    double getStitchLength() const { return stitchLength_; }

    // Appends the pattern to the stream.
    void write(MemoryStream& out) const;
    // Reads a pattern written above: 0, or 1 (the pattern as it was) when
    // the bytes hold none: a name empty or over 260 characters, a stitch
    // length not above 0 or not finite.
    int read(MemoryStream& in);

private:
    PString id_;
    double stitchLength_;
};

// A table of patterns in the order they were loaded; it owns them.
class GPatTable : public PDesignBoundTable {
public:
    GPatTable() = default;
    GPatTable(const GPatTable&) = delete;
    GPatTable& operator=(const GPatTable&) = delete;
    ~GPatTable() { clear(); }
    void add(PFillPattern* p) { patterns_.add(p); }
    // Adds a copy of the pattern for the design (null for none) unless one
    // of its name is there: 1 when a copy went in, 0 when it was there.
    int addPattern(PDesign* design, const PFillPattern& pattern);
    // Removes and deletes the pattern of that name: 1, 0 when none.
    int removePattern(const PString& name);
    int length() const { return patterns_.length(); }
    PFillPattern* get(int i) const { return patterns_[i]; }
    // The pattern of that name: the design's own patterns are not kept apart
    // yet, so the design (null for none) widens nothing; null when unknown.
    PFillPattern* lookup(const PString& name, PDesign* design) const {
        (void)design;
        for (PFillPattern* p : patterns_)
            if (p->getId() == name) return p;
        return nullptr;
    }
    // Removes and deletes the pattern at i.
    void remove(int i) {
        PFillPattern* p = patterns_[i];
        patterns_.remove(i);
        delete p;
    }
    void clear() {
        for (PFillPattern* p : patterns_) delete p;
        patterns_.clear();
    }

private:
    PList<PFillPattern*> patterns_;
};

// One direction of a programmed pattern: a reference vector and the steps
// of the motif, each a displacement (stitch units) and whether it is a jump.
class PDirectionPattern {
public:
    // Constructors of its own rather than member initialisers: a pair of it
    // is asked whether it can be made while this class is still being read.
    struct Vector {
        double x, y;
        constexpr Vector() : x(0), y(0) {}
        constexpr Vector(double ax, double ay) : x(ax), y(ay) {}
        bool operator==(const Vector&) const = default;
    };
    using Step = std::pair<Vector, int>;
    void setReferenceAndDirections(const Vector& reference, const std::vector<Step>& steps) {
        reference_ = reference;
        steps_ = steps;
    }
    const Vector& getReference() const { return reference_; }
    const std::vector<Step>& getSteps() const { return steps_; }
    bool operator==(const PDirectionPattern&) const = default;

private:
    Vector reference_;
    std::vector<Step> steps_;
};

// A programmed fill pattern: a named motif a fill repeats, described once
// per direction. Kept in ".pfl" files of a layout of ours.
class PProgrammedPattern {
public:
    using Description = std::vector<std::pair<PString, PDirectionPattern>>;
    void setPatternDescription(const Description& d) { description_ = d; }
    const Description& getPatternDescription() const { return description_; }
    void rename(const PString& name) { name_ = name; }
    const PString& getName() const { return name_; }

    // Writes the pattern to the file, replacing it whole: 0, or -1 when no
    // file was written.
    int write(const PString& path) const;
    // Reads a pattern written above: 0, or 1 (the pattern as it was) for a
    // file that is missing, short, of another layout or with counts beyond
    // its bounds.
    int read(const PString& path);
    bool operator==(const PProgrammedPattern&) const = default;

private:
    PString name_;
    Description description_;
};

// A carved tile: a named motif of lines, in tenths of a millimetre inside a
// tile of its width and height, that a fill repeats and carves into its rows.
// Kept in ".ctl" files of a layout of ours.
class PCarveTile {
public:
    using Point = PDirectionPattern::Vector;
    using Line = std::vector<Point>;
    void init(const PString& name, double width, double height, const std::vector<Line>& lines) {
        name_ = name;
        width_ = width;
        height_ = height;
        lines_ = lines;
    }
    const PString& getName() const { return name_; }
    double getWidth() const { return width_; }
    double getHeight() const { return height_; }
    const std::vector<Line>& getLines() const { return lines_; }

    // Writes the tile to the file, replacing it whole: 0, or -1 when no file
    // was written (nothing is written for a tile the reader would refuse).
    int write(const PString& path) const;
    // Reads a tile written above: 0, or 1 (the tile as it was) for a file
    // that is missing, short, oversized, of another layout, with counts
    // beyond their bounds, a point off its tile, or a name that is not a
    // file name of its own (empty, or holding "/", "\" or "..").
    int read(const PString& path);
    bool operator==(const PCarveTile&) const = default;

private:
    PString name_;
    double width_ = 0, height_ = 0;
    std::vector<Line> lines_;
};

// An underlay pattern: a named row profile that the underlay's rows follow,
// one offset across the row for each step of its repeat along it, in tenths
// of a millimetre. Kept in ".upt" files of a layout of ours.
class PUnderlayPattern {
public:
    void init(const PString& name, double repeat, const std::vector<double>& offsets) {
        name_ = name;
        repeat_ = repeat;
        offsets_ = offsets;
    }
    const PString& getName() const { return name_; }
    double getRepeat() const { return repeat_; }
    const std::vector<double>& getOffsets() const { return offsets_; }

    // As PCarveTile::write and PCarveTile::read.
    int write(const PString& path) const;
    int read(const PString& path);
    bool operator==(const PUnderlayPattern&) const = default;

private:
    PString name_;
    double repeat_ = 0;
    std::vector<double> offsets_;
};

// Patterns by name in the order loaded: adding one of a name there replaces
// it.
template <class T>
class PNamedPatternList : public PDesignBoundTable {
public:
    void add(const T& pattern) {
        for (T& p : patterns_)
            if (p.getName() == pattern.getName()) {
                p = pattern;
                return;
            }
        patterns_.push_back(pattern);
    }
    // The pattern of that name (exact), or null.
    const T* lookup(const PString& name) const {
        for (const T& p : patterns_)
            if (p.getName() == name) return &p;
        return nullptr;
    }
    int length() const { return static_cast<int>(patterns_.size()); }
    const T& get(int i) const { return patterns_[static_cast<size_t>(i)]; }
    void clear() { patterns_.clear(); }

private:
    std::vector<T> patterns_;
};

// The carve tile patterns.
class GVecPatTable : public PNamedPatternList<PCarveTile> {};
// The underlay patterns.
class GUnderlayPatTable : public PNamedPatternList<PUnderlayPattern> {};
// The programmed and lock-stitch patterns (their patterns are not kept here
// yet).
class GProgrammedPatTable : public PDesignBoundTable {};

// The program's fill patterns.
extern GPatTable& gFillManager;
extern GVecPatTable& gTileVecPatManager;
extern GUnderlayPatTable& gUnderlayPatManager;
extern GProgrammedPatTable& gProgrammedPatManager;
extern GProgrammedPatTable& gLockstitchManager;
