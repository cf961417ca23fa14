// Navigators walk the ordered items of a design window one at a time or in
// steps, highlight a run of them and turn it into a selection. Moves answer
// the new current index, or -1 when nothing moved.
#pragma once
#include "fosmere/PStcSelection.h"
#include <memory>

class GDevice;
class PWindowObject;

class PNavigator {
public:
    explicit PNavigator(PWindowObject* window) : window_(window) {}
    PNavigator(const PNavigator&) = delete;
    PNavigator& operator=(const PNavigator&) = delete;
    virtual ~PNavigator();

    // Nonzero when a group begins or ends at the index.
    virtual int isGroupBoundary(int index) = 0;
    // The first index of the group before n, and the last of the group from a.
    virtual int findPreviousGroup(int n) = 0;
    virtual int findNextGroup(int a) = 0;
    // Takes the current position from the window.
    virtual void sync(GDevice* dc) = 0;
    virtual int forward(GDevice* dc, int step, int extend) = 0;
    virtual int rewind(GDevice* dc, int step, int extend) = 0;
    virtual int nextGroup(GDevice* dc, int count, int extend) = 0;
    virtual int previousGroup(GDevice* dc, int count, int extend) = 0;
    virtual int toStart(GDevice* dc, int extend) = 0;
    virtual int toEnd(GDevice* dc, int extend) = 0;
    // Grows the highlighted run by a signed step.
    virtual int highlight(GDevice* dc, int step) = 0;
    // Turns the highlighted run (and the marks) into a selection.
    virtual int selectHighlighted(GDevice* dc, int add) = 0;
    virtual int nextCommand(GDevice* dc, int extend) = 0;
    virtual int previousCommand(GDevice* dc, int extend) = 0;
    // Forgets the last selection made from a highlight: nonzero when there was one.
    virtual int clearCommitted() = 0;
    virtual void clearHighlight(GDevice* dc) = 0;
    virtual void drawMarker(GDevice* dc) = 0;
    virtual void drawRange(GDevice* dc, int from, int to) = 0;
    // Draws the marker and the highlight again after the window was drawn.
    virtual void redraw(GDevice* dc) = 0;

    int getCurrent() const { return current_; }
    void setCurrent(int i) { current_ = i; }
    int isHighlighting() const { return highlighting_; }
    int getRangeStart() const { return rangeStart_; }
    int getRangeEnd() const { return rangeEnd_; }
    const PIndexSelection& getMarks() const { return marks_; }

protected:
    // Grows the highlighted run by a signed step through forward or rewind
    // (never extending), drawing what it adds; answers nothing.
    void growHighlight(GDevice* dc, int step);
    // A message box on the window: the application's title ("Error"
    // without one) and the program's string.
    void message(int stringId);

    PWindowObject* window_;  // not owned
    int highlighting_ = 0;
    int previous_ = 0;
    int current_ = 0;
    int rangeStart_ = 0;
    int rangeEnd_ = 0;
    std::unique_ptr<PIndexSelection> committed_;
    PIndexSelection marks_;
};
