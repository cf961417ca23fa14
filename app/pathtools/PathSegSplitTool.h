// Cutting the one selected path segment. For a manual segment the user
// clicks the corners of a cut line and ends it with the right button, and
// the segment breaks up along the line; for any other single stitch type
// the user presses on the outline and drags along it to a second place, and
// the outline is sliced between the two (Shift at the release opens the
// paths instead; types other than artwork break up after the cut). Each
// finished gesture leaves one command for the tool application to log.
#pragma once
#include "besko/PHandle.h"
#include "besko/PList.h"
#include "besko/geometry.h"
#include "outlinewin/DozWinTool.h"
#include "wendle/wendle.h"
#include <vector>

class GDevice;
class PathSeg;
class PSelection;
class UnifiedWindow;

class PathSegSplitTool : public DozWinTool {
public:
    // What the selection allows.
    enum Mode {
        kNoCut = 0,       // not exactly one path segment with one stitch type
        kArtworkCut = 1,  // slice an artwork outline
        kBreakUp = 2,     // break a manual segment up along a cut line
        kSliceCut = 3,    // slice, then break up
    };

    PathSegSplitTool();
    ~PathSegSplitTool() override;
    PathSegSplitTool(const PathSegSplitTool&) = delete;
    PathSegSplitTool& operator=(const PathSegSplitTool&) = delete;

    // The command the last finished gesture built (the caller's), or null;
    // the tool keeps none after.
    PCommand* makeCommand(PEvent&) override;
    int processEvent(PEvent& e, int& done) override;
    // Draws the cut line being entered again, in XOR: 1; 0 when there is
    // none in break-up mode or no design window.
    int paintEvent(GContext& gc) override;
    void cleanup(int) override { clear(); }
    int beforeActivation() override {
        clear();
        return 1;
    }
    void afterActivation() override { clear(); }
    int needsVisibleHandles() override { return 1; }
    void setActiveWindow(PWindowObject* w) override {
        clear();
        DozWinTool::setActiveWindow(w);
    }

    int getMode() const { return mode_; }
    // 0 no point, 1 a first point, 2 a first and a usable second point.
    int getPickState() const { return pickState_; }
    int isEnteringCutLine() const { return enteringCutLine_; }
    const std::vector<DPoint>& getCutLine() const { return cutLine_; }
    // The cut line being entered as it shows, in XOR: drawn again, it is
    // gone.
    void drawCutLine(GDevice& d) const;

private:
    struct PathPlace {
        PHashablePointer<SimplePath> path;
        SimplePathPosition position;
        DPoint location;
    };
    // Forgets the gesture, the mode and any pending command, and ends (and
    // takes off the screen) a cut line being entered.
    void clear();
    void workOutMode(UnifiedWindow& window, PSelection* selection);
    // The place on the segment's outline at the point within tol (an anchor
    // first, then any place of a path); false on a miss or a stitch type's
    // own mark.
    bool pickPlace(const DPoint& at, double tol, PathPlace& place) const;
    DPoint ontoClientPath(const DPoint& at) const;
    void press(PEvent& e, UnifiedWindow& window);
    void twoPointMove(PEvent& e, UnifiedWindow& window);
    void release(PEvent& e, UnifiedWindow& window, int& done);
    void cutLineMove(PEvent& e, UnifiedWindow& window);
    void cutLineFinish(PEvent& e, UnifiedWindow& window, int& done);
    void drawMarker(GDevice& d, const DPoint& at) const;

    PSelection* cachedSelection_ = nullptr;  // the window's, for comparison only
    UnifiedWindow* window_ = nullptr;        // of the last event or paint
    int pickState_ = 0;
    int mode_ = kNoCut;
    PathSeg* segment_ = nullptr;
    PathPlace first_;
    PathPlace second_;
    int secondShown_ = 0;
    PCommand* pending_ = nullptr;  // owned until makeCommand hands it over
    int enteringCutLine_ = 0;
    std::vector<DPoint> cutLine_;
    DPoint bandEnd_;
};
