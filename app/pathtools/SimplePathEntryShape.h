// The drag engine that the shape-entry objects share: the user presses,
// drags a box and lets go (or right-clicks and types the box's size), Shift
// makes the box square, Ctrl centres it on the press, Alt switches both off;
// the shape is rubber-banded in XOR on a fresh device at every move and
// becomes one path command when the host asks. Escape drops a drag. Each shape says how its two
// corners become vertex triples and how its rubber band is drawn.
#pragma once
#include "besko/geometry.h"
#include "pathtools/SimplePathEntryToolBase.h"
#include "wendle/wendle.h"
#include <vector>

class SimplePathEntryShape : public SimplePathEntryToolBase {
public:
    // Modifier bits.
    enum : int { kShiftBit = 1, kCtrlBit = 2, kAltBit = 4 };

    // Neither is owned; the console goes to every command made.
    SimplePathEntryShape(PathUserWorkspace* workspace, PathUserConsole* console);

    int processEvent(PEvent& event, int& done) override;
    // Draws the shape again while its image is shown; 1.
    int paint(GDevice& device) override;
    // One group holding one command with the shape's triples.
    void createCommands(SimplePathCommandGroups& groups, PWindowObject* window) override;
    // Shows the prompt on status line 2; 1.
    int beforeActivation() override;

    // The shape's vertex triples for the present corners.
    virtual void buildTriples(std::vector<SimplePathLocationTriple>& triples) = 0;
    // 1 for the closed shapes, 0 for the spiral.
    virtual int isClosedShape() const { return 1; }

    // The box's corners for a press at the anchor, the pointer and the
    // modifier bits.
    static void cornersFor(const DPoint& anchor, const DPoint& pointer, int modifiers, DPoint& first, DPoint& second);

    int isDragging() const { return dragging_; }
    int isShown() const { return visible_; }
    int getModifierMode() const { return modifiers_; }
    const DPoint& getFirstCorner() const { return first_; }
    const DPoint& getSecondCorner() const { return second_; }
    const DPoint& getAnchor() const { return anchor_; }
    // Sets the box directly (as a finished drag would).
    void setCorners(const DPoint& first, const DPoint& second) {
        first_ = first;
        second_ = second;
    }

protected:
    // The shape's outline on a device already set to the XOR pen.
    virtual void drawShape(GDevice& device) = 0;
    // The string id of the prompt.
    virtual int promptId() const = 0;
    // Whether the position readout snaps with the window's snap-to-centre
    // flag (0: to grid intersections only).
    virtual int readoutUsesSnapToCentre() const { return 1; }
    // Key down: the modifiers are read again and the rubber band follows.
    virtual int keyDown(PEvent& event, int& done);
    virtual int keyUp(PEvent& event, int& done);

    // Erases the image, computes the corners from anchor and pointer, and
    // draws the image again.
    void updateShape(PEvent& event);
    // The event's design point, snapped to the grid when the window snaps:
    // to cell centres only when centreAllowed and the window asks for it.
    DPoint snappedPoint(PEvent& event, int centreAllowed);
    // Re-reads Shift, Ctrl and Alt.
    void readModifiers(const PEvent& event);
    // Asks the window around the event to repaint.
    void repaintWindow(PEvent& event);

    PathUserWorkspace* workspace_;
    PathUserConsole* console_;

private:
    void xorDraw(GDevice& device);
    int buttonDown(PEvent& event, int& done);
    int mouseMove(PEvent& event, int& done);
    int buttonUp(PEvent& event, int& done);
    int sizeDialog(PEvent& event, int& done);
    // Takes the rubber band away and forgets the drag: 1 while dragging.
    int abandonDrag(PEvent& event, int& done);
    void showStatus(PEvent& event);

    int dragging_ = 0;
    DPoint first_, second_, anchor_, pointer_;
    int modifiers_ = 0;
    int visible_ = 0;
};
