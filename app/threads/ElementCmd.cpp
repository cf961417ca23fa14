/*
 * Changes which segments belong to an element, and elements' names, through commands that can be
 * run, undone and run again. Adding and removing mirror each other, so the execute of one and the
 * undo of the other share a helper. Execute and undo fetch the design, give 0 if there is none,
 * and notify observers only after the change, so that they find the new state.
 */
#include "threads/ElementCmd.h"
#include "corvane/PToolWin.h"
#include "corvane/UpdateMsg.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"

ElementCmd::ElementCmd(IDesignWin* window) : PBaseCmd(window), window_(window) {}

UnifiedDesign* ElementCmd::design() const { return window_ ? window_->getUnifiedDesign() : nullptr; }

namespace {
// Adds (or takes out) the segments to (from) the element and tells the
// design's observers; 0 without a design.
int join(UnifiedDesign* d, const PList<GenericSegment*>& segments, Element element) {
    if (!d) return 0;
    PSelection selection(segments, 0);
    // The element here is this function's own copy, so anything addElement did to it would reach
    // the notification but not the command's stored element.
    d->addElement(element, &selection);
    d->notify(UnifiedUpdateMsg(UUM_ElementAdded, element));
    return 1;
}

int leave(UnifiedDesign* d, const PList<GenericSegment*>& segments, const Element& element) {
    if (!d) return 0;
    PSelection selection(segments, 0);
    d->removeElements(element, &selection);
    d->notify(UnifiedUpdateMsg(UUM_ElementSegments, segments, element));
    return 1;
}
}  // namespace

AddToElementCmd::AddToElementCmd(IDesignWin* window, const PList<GenericSegment*>& segments, const Element& element)
    : ElementCmd(window), segments_(segments), element_(element) {}

int AddToElementCmd::execute() { return join(design(), segments_, element_); }
int AddToElementCmd::undo() { return leave(design(), segments_, element_); }

RemoveFromElementCmd::RemoveFromElementCmd(IDesignWin* window, const PList<GenericSegment*>& segments,
                                           const Element& element)
    : ElementCmd(window), segments_(segments), element_(element) {}

int RemoveFromElementCmd::execute() { return leave(design(), segments_, element_); }
int RemoveFromElementCmd::undo() { return join(design(), segments_, element_); }

DeleteElementsCmd::DeleteElementsCmd(IDesignWin* window, const std::list<Element>& elements)
    : ElementCmd(window), elements_(elements) {}

int DeleteElementsCmd::execute() {
    UnifiedDesign* d = design();
    if (!d) return 0;
    // An empty list counts as done, and observers hear nothing.
    if (elements_.empty()) return 1;
    for (Element e : elements_) {
        // On a redo the element already has its entry, so the list from the first run stands. An
        // element listed twice is also collected only once.
        if (removedSegments_.count(e)) continue;
        PList<GenericSegment*> held;
        // The segments have to be collected before the removal below, as undo rebuilds the
        // elements from these lists alone.
        d->getSegmentsWithElement(e, held);
        removedSegments_.emplace(e, held);
    }
    d->removeElements(elements_);
    d->notify(UnifiedUpdateMsg(UUM_ElementsDeleted, elements_, Element()));
    return 1;
}

int DeleteElementsCmd::undo() {
    UnifiedDesign* d = design();
    if (!d) return 0;
    // An element that held no segments has an entry too, and is added back with an empty
    // selection.
    for (const auto& [element, segments] : removedSegments_) {
        Element e = element;
        PSelection selection(segments, 0);
        d->addElement(e, &selection);
    }
    d->notify(UnifiedUpdateMsg(UUM_ElementRestored, elements_, Element()));
    return 1;
}

RenameElementCmd::RenameElementCmd(IDesignWin* window, const Element& oldElement, const Element& newElement)
    : ElementCmd(window), oldElement_(oldElement), newElement_(newElement) {}

int RenameElementCmd::execute() {
    UnifiedDesign* d = design();
    if (!d) return 0;
    d->renameElement(oldElement_, newElement_);
    // Observers get the element's former state in the list and its new one last: renaming A to B
    // sends {A} and B, and the undo sends {B} and A.
    d->notify(UnifiedUpdateMsg(UUM_ElementRenamed, std::list<Element>{oldElement_}, newElement_));
    return 1;
}

int RenameElementCmd::undo() {
    UnifiedDesign* d = design();
    if (!d) return 0;
    d->renameElement(newElement_, oldElement_);
    d->notify(UnifiedUpdateMsg(UUM_ElementRenamed, std::list<Element>{newElement_}, oldElement_));
    return 1;
}
