// Fill and programmed patterns and their tables.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"

class PFillPattern {
public:
    PFillPattern(const PString& id, double stitchLength) : id_(id), stitchLength_(stitchLength) {}
    const PString& getId() const { return id_; }
    double getStitchLength() const { return stitchLength_; }

private:
    PString id_;
    double stitchLength_;
};

// A table of patterns in the order they were loaded; it owns them.
class GPatTable {
public:
    GPatTable() = default;
    GPatTable(const GPatTable&) = delete;
    GPatTable& operator=(const GPatTable&) = delete;
    ~GPatTable() { clear(); }
    void add(PFillPattern* p) { patterns_.add(p); }
    int length() const { return patterns_.length(); }
    PFillPattern* get(int i) const { return patterns_[i]; }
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

// The program's fill patterns.
extern GPatTable& gFillManager;
