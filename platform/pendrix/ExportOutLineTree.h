// The outline record of the auto-trace library: one closed chain of pixel
// steps around a traced region, with the outlines found inside it as its
// children.
#pragma once
#include <cstdint>
#include <vector>

class ExportOutLineTree;

// One node of an outline's child list.
struct ExportOutLineNode {
    ExportOutLineTree* outline = nullptr;  // owned
    ExportOutLineNode* next = nullptr;     // owned
};

class ExportOutLineTree {
public:
    // Keeps its own copy of the count direction codes (0 +x, 1 +y, 2 -x,
    // 3 -y) walked from the pixel startIndex (y * width + x). A null buffer
    // or a negative count gives an outline without codes.
    ExportOutLineTree(const unsigned char* codes, int count, int startIndex);
    // Frees the outline, its child nodes and every child outline.
    ~ExportOutLineTree();
    ExportOutLineTree(const ExportOutLineTree&) = delete;
    ExportOutLineTree& operator=(const ExportOutLineTree&) = delete;

    // Puts child (taken over) at the head of the child list.
    void prependChild(ExportOutLineTree* child);

    const unsigned char* codes() const { return codes_.data(); }
    int count() const { return static_cast<int>(codes_.size()); }
    int startIndex() const { return startIndex_; }

    ExportOutLineNode* children = nullptr;  // owned, in list order
    // Blue in the low byte, then green, then red; 0 in the top byte.
    uint32_t colour = 0;

private:
    std::vector<unsigned char> codes_;
    int startIndex_ = 0;
};
