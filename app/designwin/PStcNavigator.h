// The navigator of the stitch layer: steps through the stitches in sewing
// order, moving the layer's current and anchor stitch, highlights runs of
// stitches and turns a highlight into a stitch selection. Its marker (a
// cross and an arrowhead) and bands are inverted into the drawing, so that
// drawing them twice removes them; with show-grey on, the stitches behind
// the marker keep their colours and those beyond it turn grey.
#pragma once
#include "designwin/PNavigator.h"

class PchWin;

class PStcNavigator : public PNavigator {
public:
    explicit PStcNavigator(PchWin* window);
    ~PStcNavigator() override;

    int isGroupBoundary(int) override { return 1; }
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
    int nextCommand(GDevice* dc, int extend) override;
    int previousCommand(GDevice* dc, int extend) override;
    int clearCommitted() override;
    void clearHighlight(GDevice* dc) override;
    void drawMarker(GDevice* dc) override;
    void drawRange(GDevice* dc, int from, int to) override;
    void redraw(GDevice* dc) override;

    // Sets current, previous and the marker's index without drawing.
    void setCurrentStitch(int index);
    int isShowGrey() const { return showGrey_; }
    void setShowGrey(int on) { showGrey_ = on ? 1 : 0; }
    // The stitch index the travel drawing last stood at.
    int getMarkerIndex() const { return markerIndex_; }

private:
    int count() const;
    int flagsAt(int i) const;
    int eligible(int i) const;
    int endStitch(int i) const;
    int land(GDevice* dc, int k, int extend);
    void drawIndexSet(GDevice* dc, const PIndexSelection& set);
    // The band over the line from stitch i to stitch j, unless either is a
    // jump or an end stitch or is not shown.
    void drawBand(GDevice& dc, int i, int j);
    DPoint stitchAt(int i) const;

    PchWin* win_;  // not owned
    int markerIndex_ = 0;
    int showGrey_ = 0;
};
