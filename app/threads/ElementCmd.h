// The undoable element commands of the sequence pane: add the selected
// segments to an element, take them out of one, delete elements, rename an
// element. Each changes the design of its window through the design's own
// element operations and tells the design's observers what changed.
#pragma once
#include "besko/PList.h"
#include "corvane/PBaseCmd.h"
#include "fosmere/Element.h"
#include <list>
#include <map>

class GenericSegment;
class IDesignWin;
class UnifiedDesign;

class ElementCmd : public PBaseCmd {
public:
    // The window is not owned; without one the command does nothing.
    explicit ElementCmd(IDesignWin* window);
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

protected:
    // The window's design, asked anew each time; null without a window.
    UnifiedDesign* design() const;
    IDesignWin* window_;  // not owned
};

class AddToElementCmd : public ElementCmd {
public:
    AddToElementCmd(IDesignWin* window, const PList<GenericSegment*>& segments, const Element& element);
    // 1 done; 0 without a window (nothing happens).
    int execute() override;
    int undo() override;

private:
    PList<GenericSegment*> segments_;  // not owned
    Element element_;
};

class RemoveFromElementCmd : public ElementCmd {
public:
    RemoveFromElementCmd(IDesignWin* window, const PList<GenericSegment*>& segments, const Element& element);
    int execute() override;
    int undo() override;

private:
    PList<GenericSegment*> segments_;  // not owned
    Element element_;
};

class DeleteElementsCmd : public ElementCmd {
public:
    DeleteElementsCmd(IDesignWin* window, const std::list<Element>& elements);
    int execute() override;
    int undo() override;

private:
    std::list<Element> elements_;
    // The segments each element held when the command first ran: a redo
    // after an undo gives back the same ones.
    std::map<Element, PList<GenericSegment*>> removedSegments_;
};

class RenameElementCmd : public ElementCmd {
public:
    RenameElementCmd(IDesignWin* window, const Element& oldElement, const Element& newElement);
    int execute() override;
    int undo() override;

private:
    Element oldElement_;
    Element newElement_;
};
