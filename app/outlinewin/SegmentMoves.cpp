/*
 * Works out a reordering on item numbers alone. orderAfterMoves starts from the order 0, 1, 2 and
 * so on, applies each move as a take and a put on a RankTreap, and reads the result from left to
 * right. An item's number is also its node's index, so the links are plain ints with -1 for none.
 */
#include "outlinewin/SegmentMoves.h"
#include <algorithm>
#include <cstdint>

namespace {

// An implicit treap over the items: position is the in-order rank, so an
// item is cut out and put back in O(log n) expected time.
class RankTreap {
public:
    explicit RankTreap(int count) : nodes_(static_cast<size_t>(count)) {
        // The priorities come from a xorshift generator with a fixed seed, so equal counts build
        // equal trees. The seed must not be 0, from which xorshift never leaves. Each item is
        // merged in at the right end, which gives the starting order.
        uint32_t seed = 0x9e3779b9u;
        for (int i = 0; i < count; ++i) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            nodes_[static_cast<size_t>(i)].priority = seed;
            root_ = merge(root_, i);
        }
    }
    int size() const { return sizeOf(root_); }
    // Takes the item at the rank out and answers it.
    int take(int rank) {
        auto [left, rest] = split(root_, rank);
        auto [item, right] = split(rest, 1);
        root_ = merge(left, right);
        return item;
    }
    void put(int item, int rank) {
        // The item comes from take as a single node without children, so it can be merged as a
        // tree of its own.
        auto [left, right] = split(root_, rank);
        root_ = merge(merge(left, item), right);
    }
    std::vector<int> inOrder() const {
        std::vector<int> out, stack;
        out.reserve(nodes_.size());
        int n = root_;
        while (n >= 0 || !stack.empty()) {
            for (; n >= 0; n = node(n).left) stack.push_back(n);
            n = stack.back();
            stack.pop_back();
            out.push_back(n);
            n = node(n).right;
        }
        return out;
    }

private:
    struct Node {
        uint32_t priority = 0;
        int left = -1, right = -1, size = 1;
    };
    Node& node(int i) { return nodes_[static_cast<size_t>(i)]; }
    const Node& node(int i) const { return nodes_[static_cast<size_t>(i)]; }
    int sizeOf(int n) const { return n < 0 ? 0 : node(n).size; }
    // Must run after a node's children change and before a rank is looked up through it, since
    // split steers by these sizes.
    void pull(int n) { node(n).size = 1 + sizeOf(node(n).left) + sizeOf(node(n).right); }
    // Everything in a stays before everything in b; the higher priority becomes the root, which
    // keeps the expected depth logarithmic.
    int merge(int a, int b) {
        if (a < 0) return b;
        if (b < 0) return a;
        if (node(a).priority > node(b).priority) {
            node(a).right = merge(node(a).right, b);
            pull(a);
            return a;
        }
        node(b).left = merge(a, node(b).left);
        pull(b);
        return b;
    }
    // The first k items and the rest.
    std::pair<int, int> split(int n, int k) {
        if (n < 0) return {-1, -1};
        // With 3 items on the left, k = 2 cuts inside the left subtree. With k = 5 the left side
        // and this node fill 4 places, so 5 - 3 - 1 = 1 more comes from the right.
        if (sizeOf(node(n).left) >= k) {
            auto [l, r] = split(node(n).left, k);
            node(n).left = r;
            pull(n);
            return {l, n};
        }
        auto [l, r] = split(node(n).right, k - sizeOf(node(n).left) - 1);
        node(n).right = l;
        pull(n);
        return {n, r};
    }
    std::vector<Node> nodes_;
    int root_ = -1;
};

}  // namespace

std::vector<int> orderAfterMoves(int count, const PList<GPoint>& moves, std::vector<int>* movedFrom) {
    RankTreap order(std::max(count, 0));
    for (const GPoint& m : moves) {
        int from = m.x;
        if (from < 0 || from >= order.size()) continue;
        int item = order.take(from);
        // The size is read after the take, so the largest target appends: of items 0 to 3, the
        // move (0, 9) leaves 1, 2, 3, clamps 9 to 3 and gives 1, 2, 3, 0.
        order.put(item, std::clamp(m.y, 0, order.size()));
        if (movedFrom) movedFrom->push_back(item);
    }
    return order.inOrder();
}
