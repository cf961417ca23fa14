// The navigator of the outline layer: steps through the design's segments,
// jumps by groups of one needle and to the ends, highlights a run and turns
// it into an outline selection, keeping the layer's navigator segment and
// selection in step. It draws nothing itself.
#pragma once
#include "designwin/PNavigator.h"

class DozWin;
class GenericSegment;

class PSegNavigator : public PNavigator {
public:
    explicit PSegNavigator(DozWin* window);
    ~PSegNavigator() override;

    // Groups are runs of consecutive segments with one needle.
    int isGroupBoundary(int index) override;
    int findPreviousGroup(int n) override;
    int findNextGroup(int a) override;
    void sync(GDevice* dc) override;
    int forward(GDevice* dc, int step, int extend) override;
    int rewind(GDevice* dc, int step, int extend) override;
    int nextGroup(GDevice* dc, int count, int extend) override;
    int previousGroup(GDevice* dc, int count, int extend) override;
    int toStart(GDevice* dc, int extend) override;
    int toEnd(GDevice* dc, int extend) override;
    int highlight(GDevice* dc, int step) override;
    int selectHighlighted(GDevice* dc, int add) override;
    int nextCommand(GDevice*, int) override { return 1; }
    int previousCommand(GDevice*, int) override { return 1; }
    int clearCommitted() override { return 0; }
    void clearHighlight(GDevice* dc) override;
    void drawMarker(GDevice*) override {}
    void drawRange(GDevice*, int, int) override {}
    void redraw(GDevice* dc) override;

    int isCurrentSegment(const GenericSegment* segment) const { return segment && segment == currentSegment_ ? 1 : 0; }

private:
    enum class Hand { Notify, Set };
    int count() const;
    GenericSegment* at(int i) const;
    // Exists, is shown and is not locked (and, when asked, is not selected).
    bool eligible(int i, bool skipSelected) const;
    // Lands on k: marks what an extending move passes, moves the selection
    // and the window's navigator segment along.
    int land(int k, int extend, Hand hand);

    DozWin* win_;                               // not owned
    GenericSegment* currentSegment_ = nullptr;  // not owned
};
