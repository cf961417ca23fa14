// Contour trees for automatic digitizing: elements (an outline with its
// colours) in a hierarchy where each element lies under the one that
// contains it. The tree owns every element inserted into it; destroying a
// tree of any depth takes no recursion.
#pragma once
#include "dovane/ColourInfo.h"
#include "orrimet/PBezier.h"
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

// A rectangle in design coordinates, y up: top is the larger y.
struct DRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    DPoint centre() const { return DPoint((left + right) / 2, (top + bottom) / 2); }
};

// A distance between elements as the sequencer weighs it.
struct EncodeDistance {
    double distance = 0;
};

// One element of a contour tree.
class PADCTElement {
public:
    PADCTElement() = default;
    virtual ~PADCTElement();
    PADCTElement(const PADCTElement&) = delete;
    PADCTElement& operator=(const PADCTElement&) = delete;

    // The kind of element: 1 for one that stands for a piece of a design
    // the sequencer may report; 0 for a plain outline.
    virtual int getClassType() const { return 0; }
    // The rectangle the element covers (empty unless a kind says more).
    virtual DRect getBoundingRect() const { return DRect(); }
    // How far this element lies from the other one, and from a point.
    virtual EncodeDistance getDistance(const PADCTElement& other) const;
    virtual double getDistance(const DPoint& point) const;

    // Marks the element as a frame (1) or not (0): a frame is sewn in the
    // colour of what holds it.
    void setFrame(int on) { frame_ = on ? 1 : 0; }
    int isFrame() const { return frame_; }
    void setColourInfo(const ColourInfo& info) { colourInfo_ = info; }
    const ColourInfo& getColourInfo() const { return colourInfo_; }

    // The value its maker gave the outline, copied unread.
    int32_t recordValue = 0;
    // The colour value its maker gave the outline, copied unread.
    uint32_t colourValue = 0;

private:
    int frame_ = 0;
    ColourInfo colourInfo_;
};

// An element made straight from an outline.
class PADCTRawElement : public PADCTElement {
public:
    explicit PADCTRawElement(const PBezierCurve& outline) : outline_(outline) {}
    ~PADCTRawElement() override;
    const PBezierCurve& getOutline() const { return outline_; }

private:
    PBezierCurve outline_;
};

class PADCTree {
    struct Node;

public:
    // A place in one tree; a default-made iterator is null (no place).
    class iterator {
    public:
        iterator() : node_(nullptr) {}
        explicit operator bool() const { return node_ != nullptr; }
        bool operator==(const iterator& o) const { return node_ == o.node_; }
        PADCTElement& operator*() const { return *node_->element; }
        PADCTElement* operator->() const { return node_->element.get(); }
        // The element holding this one (null for a root), its first child
        // and the next element under the same holder (null after the last).
        iterator parent() const { return iterator(node_->parent); }
        iterator firstChild() const { return iterator(node_->firstChild); }
        iterator nextSibling() const { return iterator(node_->next); }

    private:
        friend class PADCTree;
        explicit iterator(Node* n) : node_(n) {}
        Node* node_;
    };

    PADCTree() = default;
    virtual ~PADCTree();
    PADCTree(const PADCTree&) = delete;
    PADCTree& operator=(const PADCTree&) = delete;

    // Takes the element and places it last under parent (a null parent
    // makes it a root): its place, or null when element is null or parent is
    // a place of another tree (the element is then destroyed).
    iterator insert(PADCTElement* element, iterator parent = iterator());
    // The first root (null in an empty tree); the others follow it as its
    // siblings.
    iterator firstRoot() const { return iterator(firstRoot_); }
    size_t size() const { return nodes_.size(); }

private:
    struct Node {
        std::unique_ptr<PADCTElement> element;
        const PADCTree* tree = nullptr;
        Node* parent = nullptr;
        Node* firstChild = nullptr;
        Node* lastChild = nullptr;
        Node* next = nullptr;
    };
    // Nodes never move once placed, and go with the tree in one sweep.
    std::deque<Node> nodes_;
    Node* firstRoot_ = nullptr;
    Node* lastRoot_ = nullptr;
};
