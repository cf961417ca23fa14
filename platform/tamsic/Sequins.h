// Sequin shapes and custom connection ends as the settings library keeps
// them, with their global tables. A table hands out shared read-only entries,
// so a worker thread may draw an entry while the program replaces it.
#pragma once
#include "besko/PGUIDWrapper.h"
#include "besko/PString.h"
#include "tamsic/tamsic.h"
#include "umbrel/SequinPoints.h"
#include "wendle/wendle.h"
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A sequin shape: closed outlines, and whether the hole sits off centre.
class PSequinShape {
public:
    PSequinShape() = default;
    PSequinShape(const PString& name, const PGUIDWrapper& id, std::vector<SimplePath> paths, int eccentric = 0)
        : name_(name), id_(id), paths_(std::move(paths)), eccentric_(eccentric ? 1 : 0) {}
    const PString& getName() const { return name_; }
    const PGUIDWrapper& getID() const { return id_; }
    const std::vector<SimplePath>& getPaths() const { return paths_; }
    int getIsEccentricFlag() const { return eccentric_; }
    // The outline that is the hole: its position among the paths (from 0);
    // an index that matches no path means the shape has no hole.
    int getHoleIndex() const { return holeIndex_; }

    // A shape made from a selection's outlines.
    void init(const PString& name, std::vector<SimplePath> paths, int eccentric, int holeIndex);
    // Writes the shape as a sequin-shape file (".pss") at path, whole or
    // not at all (an old file kept): 0 written, else non-zero.
    int write(const PString& path) const;
    // Reads a file that write made: 0 read (the shape replaced); non-zero
    // for a missing, oversized or malformed file (the shape as it was).
    int read(const PString& path);
    // The same over a file's bytes.
    int readBytes(const std::string& bytes);
    // Files larger than this, or with more paths or points, are refused.
    static constexpr size_t kMaxFileBytes = 16u << 20;
    static constexpr size_t kMaxPaths = 10000, kMaxPoints = 1000000;

private:
    PString name_;
    PGUIDWrapper id_;
    std::vector<SimplePath> paths_;
    int eccentric_ = 0;
    int holeIndex_ = 0;
};

// A custom connection end: one open outline.
class PCustomConnectionEnd {
public:
    PCustomConnectionEnd() = default;
    PCustomConnectionEnd(const PString& name, const PGUIDWrapper& id, const SimplePath& path)
        : name_(name), id_(id), path_(path) {}
    const PString& getName() const { return name_; }
    const PGUIDWrapper& getID() const { return id_; }
    const SimplePath& getPath() const { return path_; }
    // Where the end meets the line it ends: 0 its first point, 1 the middle
    // between its end points, 2 its last point.
    int getReferencePoint() const { return reference_; }

    void init(const PString& name, const SimplePath& path, int referencePoint);
    // Writes the end as a connection-end file (".connectionEnd") at path,
    // whole or not at all (an old file kept): 0 written, else non-zero.
    int write(const PString& path) const;
    // Reads a file that write made: 0 read (the end replaced); non-zero for
    // a missing, oversized or malformed file (the end as it was).
    int read(const PString& path);
    int readBytes(const std::string& bytes);

private:
    PString name_;
    PGUIDWrapper id_;
    SimplePath path_;
    int reference_ = 0;
};

// A sequin pattern: a table of rows, each of the same number of sections;
// a section is which sequin the machine drops (SequinType) and how many
// times in turn.
class PSequinPattern {
public:
    enum SequinType { Sequin1 = 0, Sequin2 = 1, Sequin12 = 2, Sequin21 = 3 };
    using Section = std::pair<int, int>;  // (SequinType, repeats)
    using Rows = std::vector<std::vector<Section>>;

    PSequinPattern() = default;
    // A pattern of that many rows of one section (Sequin1, 1).
    PSequinPattern(const PString& name, int rows)
        : name_(name), rows_(size_t(std::max(rows, 1)), std::vector<Section>{{Sequin1, 1}}) {}
    // Takes the name and the rows (sections per row is the callers' count
    // of the first row's; every row is kept as given).
    // A pattern made so is known by the identifier its name gives
    // (sequinPatternIdOfName), so that one saved again under its name stays
    // the pattern the segments using it name.
    void init(const PString& name, int sectionsPerRow, const Rows& rows);
    const PString& getName() const { return name_; }
    int getNumRows() const { return int(rows_.size()); }
    const Rows& getRows() const { return rows_; }
    const PGUIDWrapper& getID() const { return id_; }
    void setID(const PGUIDWrapper& id) { id_ = id; }

private:
    PString name_;
    Rows rows_{std::vector<Section>{{Sequin1, 1}}};
    PGUIDWrapper id_;
};

// Walks a pattern's sections row by row, each section's type as many times
// as its repeats, and starts again after the last; a pattern without a
// section with repeats walks as Sequin1.
class PSequinPatternState : public SequinTypeSource {
public:
    explicit PSequinPatternState(const PSequinPattern* pattern, int start = 0);
    int getCurrType() const override;
    void next() override;

private:
    std::vector<int> types_;
    size_t at_ = 0;
};

class PDesign;

// A global table of named entries; its contents are process state (emptied
// at every test reset).
template <class T>
class PNamedTable : public PChoiceSource {
public:
    // The design whose entries the table serves besides the program's own:
    // the active design window's. Not owned; null for none.
    void setDesign(PDesign* design);
    PDesign* getDesign() const;
    // Every name, in the table's order: what a setting naming an entry offers.
    PList<PString> getChoiceNames() const override;
    // The entry of that name (exact), or null.
    std::shared_ptr<const T> lookup(const PString& name) const;
    // Adds the entry under its name, replacing one of the same name.
    void add(const T& entry);
    // Takes out the entry of that name; false when there is none.
    bool remove(const PString& name);
    // Every name, in the table's order.
    std::vector<PString> getNames() const;
    void clear();
};

using PSequinShapeManager = PNamedTable<PSequinShape>;
using PCustomConnectionEndManager = PNamedTable<PCustomConnectionEnd>;
using PSequinPatternManager = PNamedTable<PSequinPattern>;

extern PSequinShapeManager gSequinShapeManager;
extern PCustomConnectionEndManager gCustomConnectionEndManager;
extern PSequinPatternManager gSequinPatternManager;

// The shape memory: per sequin kind, the name of the shape last used with
// it, so that switching a segment between standard and eccentric sequins
// brings back the shape the user had for that kind. It lasts for the
// program's run (process state). A kind never used answers the first shape
// of that kind in the shape table, or "" when the table has none.
class PSequinShapeData {
public:
    void setLastStandardShape(const PString& name) const;
    void setLastEccentricShape(const PString& name) const;
    PString getLastStandardShape() const;
    PString getLastEccentricShape() const;
};
extern const PSequinShapeData gSequinShapeData;

// A stitch records its sequin shape as a small number, the settings as an
// identifier; this pair is the one place that turns one into the other.
// Number 1 is the standard circle; number n above 1 is the (n - 1)th shape
// of the shape table that is not the circle, in the table's order. Number 0
// or one past the table names no shape (an invalid identifier), and an
// identifier the table lacks is number 0.
PGUIDWrapper sequinShapeOfNumber(int number);
int sequinShapeNumberOf(const PGUIDWrapper& id);

// The identifier a sequin pattern made by init is given: made from the name,
// the same at every start. Pattern files keep their identifier.
PGUIDWrapper sequinPatternIdOfName(const PString& name);

// The pattern of the table whose identifier is id; null when none.
std::shared_ptr<const PSequinPattern> findSequinPatternById(const PGUIDWrapper& id);
