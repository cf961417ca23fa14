// Editing outlines point by point: the user selects vertices of the selected
// path segments (a click selects one, Ctrl toggles one, Shift selects forward
// from the last clicked vertex, a rubber band on empty space selects the
// anchors inside it), drags one or several of them, steps the active path of
// a compound segment with Tab and opens the vertex menu with the right
// button. The selection lives in the outline window's vertex pick, which the
// vertex commands read; a finished drag leaves one command.
#pragma once
#include "besko/PHandle.h"
#include "besko/geometry.h"
#include "jorlane/StitchClient.h"
#include "outlinewin/DozWinTool.h"
#include "wendle/wendle.h"
#include <memory>

class DozWin;
class GDevice;
class PathSeg;
class PMenu;

class PathSegVertexSelectionTool : public DozWinTool {
public:
    // The gesture under way.
    enum State {
        kIdle = 0,
        kGrabbedOne = 1,       // one vertex pressed, not moved past the drag tolerance
        kDraggingOne = 2,      // one vertex dragged
        kGrabbedSeveral = 3,   // several vertices pressed, not moved yet
        kDraggingSeveral = 4,  // several vertices dragged
        kOnPositionShift = 5,  // right press on an outline place with Shift
        kOnPosition = 6,       // right press on an outline place
        kOnNothing = 7,        // right press on nothing
        kRubberBand = 8,
    };
    // The vertex menu's template name and its items.
    static constexpr const char* kMenuName = "PATHSEGVERTEXMENU";
    enum MenuItem {
        kDeleteWave = 1093,
        kDeleteAllWaves = 1095,
        kDeletePoint = 1014,
        kAddAnchor = 1020,
        kSplitAnchor = 1015,
        kJoinAnchors = 1016,
        kAverageAnchors = 1043,
        kToCusp = 1019,
        kToSmooth = 1018,
        kToSymmetric = 1017,
        kToStraight = 32789,
    };
    // The main menu item that shows the tool is active.
    static constexpr unsigned short kMenuItem = 159;

    PathSegVertexSelectionTool();
    ~PathSegVertexSelectionTool() override;
    PathSegVertexSelectionTool(const PathSegVertexSelectionTool&) = delete;
    PathSegVertexSelectionTool& operator=(const PathSegVertexSelectionTool&) = delete;

    // The command of the last finished drag (the caller's), or null.
    PCommand* makeCommand(PEvent&) override;
    // Takes every key-down and every pointer event of an outline window's
    // canvas.
    int processEvent(PEvent& e, int& done) override;
    // The marks of the selected vertices, or the drag or the band.
    int paintEvent(GContext& gc) override;
    void cleanup(int) override { reset(); }
    // Checks the menu item; the window's pick starts empty.
    int beforeActivation() override;
    // Unchecks the menu item and forgets the pick unless the nudge tool,
    // which moves the picked vertices, takes over.
    void afterActivation() override;
    int needsVisibleHandles() override { return 1; }
    void setActiveWindow(PWindowObject* w) override;

    int getState() const { return state_; }
    // What the gesture under way shows in XOR (the dragged outline or the
    // band): drawn again, it is gone.
    void drawGesture(GDevice& d) const;
    // The window's vertex menu fitted to the pick and the gesture, as it is
    // shown; 0 when the template is missing.
    int prepareMenu(DozWin& window, PMenu& menu) const;
    // The vertex menu is shown here (to the screen point); tests replace it
    // to see which items a person meets. Answers the chosen command or 0.
    virtual int trackMenu(DozWin& window, const GPoint& screen);

private:
    void reset();
    void press(PEvent& e, DozWin& window);
    void move(PEvent& e, DozWin& window);
    void release(PEvent& e, DozWin& window, int& done);
    void key(PEvent& e, DozWin& window);
    // The selection changes by the click on the vertex.
    void clickVertex(PEvent& e, DozWin& window, bool ctrl, bool shift);
    void rubberBandSelect(DozWin& window);
    // The segment, its path and the triple dragged so far, as XOR outline.
    void drawDrag(GDevice& d) const;
    void drawBand(GDevice& d) const;
    void drawMarks(GDevice& d, DozWin& window) const;
    void repaint(DozWin& window) const;

    int state_ = kIdle;
    PathSeg* segment_ = nullptr;
    PHashablePointer<SimplePath> grabbedPath_;
    int pickedVertex_ = -1;
    SimplePathTriplePart pickedPart_ = SPT_Vertex;
    PHashablePointer<StitchClientBase> pickedClient_;
    std::unique_ptr<SimplePathVertexPickContext> single_;
    DPoint pressPoint_;
    DPoint dragPoint_;
    int dragShown_ = 0;
    // The anchor of the last clicked vertex, kept across gestures.
    int lastVertex_ = -1;
    PHashablePointer<SimplePath> lastPath_;
    PCommand* pending_ = nullptr;
    DozWin* window_ = nullptr;
    DPoint bandEnd_;  // the band's other corner is the press point
};
