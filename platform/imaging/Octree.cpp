// The octree colour reduction: every colour goes down eight levels of a tree
// by one bit of red, green and blue per level; while more leaves are left
// than allowed, the deepest node with children folds them into itself.
#include "imaging/Image.h"
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace imaging {
namespace {

struct Node {
    uint64_t r = 0, g = 0, b = 0, count = 0;
    uint64_t under = 0;  // pixels that went through the node
    bool leaf = false;
    std::array<std::unique_ptr<Node>, 8> child;
    int index = -1;
};

int branch(uint32_t px, int level) {
    int shift = 7 - level;
    return (((px >> (16 + shift)) & 1) << 2) | (((px >> (8 + shift)) & 1) << 1) | ((px >> shift) & 1);
}

class Octree {
public:
    void add(uint32_t px) {
        Node* n = &root_;
        for (int level = 0; level < 8 && !n->leaf; ++level) {
            ++n->under;
            auto& c = n->child[static_cast<size_t>(branch(px, level))];
            if (!c) {
                c = std::make_unique<Node>();
                if (level == 7) {
                    c->leaf = true;
                    ++leaves_;
                } else {
                    reducible_[static_cast<size_t>(level)].push_back(c.get());
                }
            }
            n = c.get();
        }
        ++n->under;
        n->r += (px >> 16) & 0xFF;
        n->g += (px >> 8) & 0xFF;
        n->b += px & 0xFF;
        ++n->count;
    }
    int leaves() const { return leaves_; }
    // Folds the children of the deepest reducible node (the least used of
    // its level) into it.
    void reduce() {
        int level = 6;
        while (level >= 0 && reducible_[static_cast<size_t>(level)].empty()) --level;
        if (level < 0) return;
        auto& list = reducible_[static_cast<size_t>(level)];
        auto least = std::min_element(list.begin(), list.end(),
                                      [](const Node* a, const Node* b) { return weight(*a) < weight(*b); });
        Node* n = *least;
        list.erase(least);
        int removed = 0;
        for (auto& c : n->child)
            if (c) {
                n->r += c->r, n->g += c->g, n->b += c->b, n->count += c->count;
                removed += c->leaf ? 1 : 0;
                c.reset();
            }
        n->leaf = true;
        leaves_ += 1 - removed;
    }
    // The leaf colour of the pixel.
    uint32_t colourOf(uint32_t px) const {
        const Node* n = &root_;
        for (int level = 0; level < 8 && !n->leaf; ++level) {
            const Node* c = n->child[static_cast<size_t>(branch(px, level))].get();
            if (!c) break;
            n = c;
        }
        if (!n->count) return px;
        return static_cast<uint32_t>((n->r / n->count) << 16 | (n->g / n->count) << 8 | (n->b / n->count));
    }

private:
    static uint64_t weight(const Node& n) { return n.under; }
    Node root_;
    int leaves_ = 0;
    std::array<std::vector<Node*>, 7> reducible_;
};

}  // namespace

int octreeReduce(Image& image, int maxColours) {
    maxColours = std::clamp(maxColours, 2, 256);
    std::vector<uint32_t> distinct;
    for (uint32_t px : image.pixels) distinct.push_back(px & 0xFFFFFF);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (static_cast<int>(distinct.size()) <= maxColours) return static_cast<int>(distinct.size());
    Octree tree;
    for (uint32_t px : image.pixels) tree.add(px & 0xFFFFFF);
    while (tree.leaves() > maxColours) tree.reduce();
    for (uint32_t& px : image.pixels) px = tree.colourOf(px & 0xFFFFFF);
    return tree.leaves();
}

}  // namespace imaging
