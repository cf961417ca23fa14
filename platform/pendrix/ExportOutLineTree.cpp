/*
 * Copies the codes on construction, grows the child list at its head, and on destruction frees the
 * list nodes together with the outlines they own.
 */
#include "pendrix/ExportOutLineTree.h"

ExportOutLineTree::ExportOutLineTree(const unsigned char* codes, int count, int startIndex) : startIndex_(startIndex) {
    if (codes && count > 0) codes_.assign(codes, codes + count);
}

ExportOutLineTree::~ExportOutLineTree() {
    // Iterative, so that a long child list cannot exhaust the stack.
    ExportOutLineNode* node = children;
    while (node) {
        // Read before the node that holds it is deleted.
        ExportOutLineNode* next = node->next;
        delete node->outline;
        delete node;
        node = next;
    }
}

void ExportOutLineTree::prependChild(ExportOutLineTree* child) {
    auto* node = new ExportOutLineNode;
    node->outline = child;
    node->next = children;
    children = node;
}
