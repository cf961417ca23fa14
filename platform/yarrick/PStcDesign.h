// The stitch part of a design: the stitches in order, one contiguous array of
// 12-byte stitches, so that a million stitches cost 12 MB and every walk
// over them reads memory in order. A stitch's node is the stitch itself
// where the list holds it: finding a node by index, the index of a node,
// and the stitch before or after it are constant time. A node is good until
// the list changes (getChangeCount tells): an insert or a removal moves the
// stitches after it, and growing the list may move them all.
//
// The list can hold the very stitches a segment holds (shareStitches), and
// hand runs of its own to the segments (shareRun), so that a design keeps
// its stitches once. A list that shares its stitches takes its own copy
// before it changes a stitch (every add, insert and removal, and
// getStitchNodeForChange), so no holder ever sees another's edit; a copy of
// the list is always its own.
#pragma once
#include "althrom/ThreadPalette.h"
#include "besko/geometry.h"
#include "yarrick/PStitch.h"
#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class PStcDesign {
public:
    PStcDesign() = default;
    PStcDesign(const PStcDesign& o);
    PStcDesign& operator=(const PStcDesign& o);
    virtual ~PStcDesign();

    int getStcNumber() const { return static_cast<int>(list().size()); }
    int isEmpty() const { return list().empty() ? 1 : 0; }
    PStcNode* getFirst() const { return list().empty() ? nullptr : at(0); }
    PStcNode* getLast() const { return list().empty() ? nullptr : at(list().size() - 1); }
    // The list is circular: the first node's previous is the last. Null
    // for a node of another list.
    PStcNode* getNext(const PStcNode* node) const;
    PStcNode* getPrev(const PStcNode* node) const;
    // The nearest hard stitch (PStitch::isHard) before or after the node,
    // without wrapping round; null when there is none on that side or the
    // node is of another list.
    PStcNode* getPrevHardNode(const PStcNode* node) const;
    PStcNode* getNextHardNode(const PStcNode* node) const;

    // The threads the stitches' colour indices name.
    const ThreadPalette& getStcPalette() const { return palette_; }
    void setStcPalette(const ThreadPalette& p) { palette_ = p; }

    // Appends a copy of the stitch; answers its node.
    PStcNode* add(const PStitch& s);
    // Makes room for this many stitches in all, so that adding up to them
    // grows nothing twice.
    void reserve(int count);
    // Inserts before the stitch at index (the count appends); null for an
    // index outside 0..count.
    PStcNode* insert(const PStitch& s, int index);
    // Removes the node at index; 0 done, 1 no such index.
    int remove(int index);
    int remove(PStcNode* node);
    // Removes the stitches at the indices (ascending, each once, inside the
    // list) in one pass, as single removals highest first would; answers
    // how many it removed (none for indices out of order or range).
    int removeAll(std::span<const int> indices);
    // Puts each stitch in at its index in the list it makes (ascending,
    // each once) in one pass, as single inserts lowest first would; answers
    // how many it put in (none for indices out of order or range).
    int insertAll(std::span<const std::pair<int, PStitch>> stitches);
    void clear();

    // The node at index, null outside 0..count-1: to read, or to change
    // only where the list is known to hold its stitches alone.
    PStcNode* getStitchNode(int index) const;
    // The node at index, to change in place: a list that shares its
    // stitches takes its own copy first (which moves every node, as growing
    // does). Null outside 0..count-1.
    PStcNode* getStitchNodeForChange(int index);
    // The index of a node of this design, -1 for any other.
    int find(const PStcNode* node) const;
    // The stitch nearest the point (stitch units) within the tolerance, the
    // first of equally near ones; null when none is that near.
    PStcNode* hit(const DPoint& point, double tolerance) const;

    // Every stitch in order, read where it lies; good until the list
    // changes.
    std::span<const PStitch> stitches() const { return list(); }
    // A copy of every stitch in order (for a caller that keeps or changes
    // them; readers use stitches()), and the design made of these stitches.
    std::vector<PStitch> getStitches() const { return list(); }
    void setStitches(std::span<const PStitch> stitches);
    // Takes the stitches over without a copy.
    void setStitches(std::vector<PStitch>&& stitches);
    // The list is made of the stitches another holder keeps, without a
    // copy where they are a whole block (null: none); the first change of a
    // stitch copies them.
    void shareStitches(const SharedStitches& stitches);
    // A run of the list's stitches, count from first (cut to the list), to
    // be held by another without a copy: the list copies its stitches
    // before it next changes one.
    SharedStitches shareRun(int first, int count) const;
    // Whether the stitches given lie in the list's very block (for those who
    // share).
    bool holdsStitches(const SharedStitches& stitches) const { return stitches && stitches.block() == list_; }
    // The box of every stitch; 0 when there is none.
    int getExtent(PCoord<short>& min, PCoord<short>& max) const;
    int getNumColorChanges() const;

    bool operator==(const PStcDesign& o) const { return list() == o.list(); }
    bool operator!=(const PStcDesign& o) const { return !(*this == o); }

    // Grows with every stitch put into or taken out of the list: whoever
    // holds nodes across calls compares it to learn that they may be gone.
    unsigned long getChangeCount() const { return changes_; }
    // Where the stitch at index when the change count was since is now:
    // moved by every insert and removal since, -1 when it was taken out or
    // the list was made anew (cleared, set, assigned).
    int followIndex(int index, unsigned long since) const;

private:
    const std::vector<PStitch>& list() const { return *list_; }
    // The stitches to change, the list's own (copied first when shared).
    std::vector<PStitch>& own();
    PStcNode* at(size_t i) const { return const_cast<PStitch*>(list_->data() + i); }

    // A single insert (+1) or removal (-1) at an index, for those who
    // follow places across changes; appending moves no place.
    struct Shift {
        unsigned long change;
        int index;
        int delta;
    };
    void remade();

    // Never null; shared with other holders only through shareStitches.
    std::shared_ptr<std::vector<PStitch>> list_ = std::make_shared<std::vector<PStitch>>();
    unsigned long changes_ = 0;
    unsigned long remade_ = 0;  // the change that last made the list anew
    std::vector<Shift> shifts_;
    ThreadPalette palette_;
};
