// The stitch part of a design: one circular doubly linked list of nodes, each
// owning a stitch. Stepping from node to node is constant time; finding a
// node by index, or the index of a node, is constant time too between
// changes, through an index cache. A change at index i drops the cache from
// i on, and the next lookup beyond rebuilds only that part: appending and
// removing at the end keep it whole.
#pragma once
#include "althrom/ThreadPalette.h"
#include "besko/geometry.h"
#include "yarrick/PStitch.h"
#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

class PStcDesign;

class PStcNode {
public:
    PStitch& getStitch() { return stitch_; }
    const PStitch& getStitch() const { return stitch_; }
    // The list is circular: the first node's previous is the last.
    PStcNode* getPrev() const { return prev_; }
    PStcNode* getNext() const { return next_; }

private:
    friend class PStcDesign;
    explicit PStcNode(const PStitch& s) : stitch_(s) {}
    PStitch stitch_;
    int index_ = -1;  // valid while the list's cache is
    PStcNode* prev_ = nullptr;
    PStcNode* next_ = nullptr;
};
static_assert(sizeof(PStcNode) <= 32, "a node is its stitch, its place and two links");

class PStcDesign {
public:
    PStcDesign() = default;
    PStcDesign(const PStcDesign& o);
    PStcDesign& operator=(const PStcDesign& o);
    virtual ~PStcDesign();

    int getStcNumber() const { return count_; }
    int isEmpty() const { return count_ == 0; }
    PStcNode* getFirst() const { return head_; }
    PStcNode* getLast() const { return head_ ? head_->prev_ : nullptr; }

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
    // Removes and frees the node at index; 0 done, 1 no such index.
    int remove(int index);
    int remove(PStcNode* node);
    void clear();

    // The node at index, null outside 0..count-1.
    PStcNode* getStitchNode(int index) const;
    // The index of a node of this design, -1 for any other.
    int find(const PStcNode* node) const;
    // The stitch nearest the point (stitch units) within the tolerance, the
    // first of equally near ones; null when none is that near.
    PStcNode* hit(const DPoint& point, double tolerance) const;

    // Every stitch in order, read where it lies:
    // for (const PStitch& s : design.stitches()). The range is good until
    // the list changes.
    class StitchRange {
    public:
        class iterator {
        public:
            using value_type = PStitch;
            using difference_type = std::ptrdiff_t;
            using reference = const PStitch&;
            using pointer = const PStitch*;
            using iterator_category = std::forward_iterator_tag;
            iterator() = default;
            iterator(const PStcNode* node, int left) : node_(node), left_(left) {}
            const PStitch& operator*() const { return node_->getStitch(); }
            const PStitch* operator->() const { return &node_->getStitch(); }
            iterator& operator++() {
                node_ = node_->getNext();
                --left_;
                return *this;
            }
            iterator operator++(int) {
                iterator was = *this;
                ++*this;
                return was;
            }
            bool operator==(const iterator& o) const { return left_ == o.left_; }

        private:
            const PStcNode* node_ = nullptr;
            int left_ = 0;  // stitches from this one to the end
        };
        StitchRange(const PStcNode* first, int count) : first_(first), count_(count) {}
        iterator begin() const { return iterator(first_, count_); }
        iterator end() const { return iterator(nullptr, 0); }
        int size() const { return count_; }
        bool empty() const { return count_ == 0; }

    private:
        const PStcNode* first_;
        int count_;
    };
    StitchRange stitches() const { return StitchRange(head_, count_); }
    // A copy of every stitch in order (for a caller that keeps or changes
    // them; readers use stitches()), and the design made of these stitches.
    std::vector<PStitch> getStitches() const;
    void setStitches(std::span<const PStitch> stitches);
    // The box of every stitch; 0 when there is none.
    int getExtent(PCoord<short>& min, PCoord<short>& max) const;
    int getNumColorChanges() const;

    bool operator==(const PStcDesign& o) const;
    bool operator!=(const PStcDesign& o) const { return !(*this == o); }

    // Grows with every node linked into or taken out of the list: whoever
    // holds nodes across calls compares it to learn that they may be gone.
    unsigned long getChangeCount() const { return changes_; }

private:
    void link(PStcNode* n, PStcNode* before);
    void unlink(PStcNode* n);
    // Nodes come from chunks the list keeps: a node of a million-stitch
    // design costs its own bytes, not a heap block each. Freed nodes are
    // used again; clear gives the chunks back.
    PStcNode* makeNode(const PStitch& s);
    void freeNode(PStcNode* n);
    // The cache holds the first nodes in order; these complete it.
    void dropIndexFrom(int i);
    void completeIndex() const;

    PStcNode* head_ = nullptr;
    int count_ = 0;
    unsigned long changes_ = 0;
    mutable std::vector<PStcNode*> index_;  // index_[i] is node i, for i below its size
    static constexpr size_t kNodesPerChunk = 1024;
    struct NodeChunk {
        alignas(PStcNode) unsigned char bytes[kNodesPerChunk * sizeof(PStcNode)];
    };
    std::vector<std::unique_ptr<NodeChunk>> chunks_;
    size_t chunkUsed_ = 0;           // nodes handed out of the last chunk
    PStcNode* freeNodes_ = nullptr;  // freed nodes, linked through next_
    ThreadPalette palette_;
};
