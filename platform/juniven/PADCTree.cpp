#include "juniven/PADCTree.h"

// Out of line, so that the elements' tables live in this library alone and an
// element made in one library is known as what it is in another.
PADCTElement::~PADCTElement() = default;

EncodeDistance PADCTElement::getDistance(const PADCTElement& other) const {
    EncodeDistance d;
    d.distance = getBoundingRect().centre().distance(other.getBoundingRect().centre());
    return d;
}

double PADCTElement::getDistance(const DPoint& point) const { return getBoundingRect().centre().distance(point); }
PADCTRawElement::~PADCTRawElement() = default;

PADCTree::~PADCTree() = default;

PADCTree::iterator PADCTree::insert(PADCTElement* element, iterator parent) {
    std::unique_ptr<PADCTElement> owned(element);
    if (!owned || (parent.node_ && parent.node_->tree != this)) return iterator();
    Node& node = nodes_.emplace_back();
    node.element = std::move(owned);
    node.tree = this;
    node.parent = parent.node_;
    Node*& first = parent.node_ ? parent.node_->firstChild : firstRoot_;
    Node*& last = parent.node_ ? parent.node_->lastChild : lastRoot_;
    if (last)
        last->next = &node;
    else
        first = &node;
    last = &node;
    return iterator(&node);
}
