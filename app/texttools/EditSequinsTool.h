// The Edit Sequins tool: the user picks sequins of one sequin segment (a
// click, Shift for a range from the last clicked sequin, Ctrl to flip one),
// selects them with a rubber band, drags the selected sequins along their
// path, and opens the sequin menu with the second button. A drag ends in
// one undoable composite command; the selection lives in the outline
// window's sequin selection, so the window's sequin commands act on it.
#pragma once
#include "besko/geometry.h"
#include "outlinewin/DozWinTool.h"
#include <memory>
#include <vector>

class DozWin;
class GDevice;
class PathSeg;
class PBoxTool;
class PCursor;
class Seg2PickSession;
class StitchClientBase;

class EditSequinsTool : public DozWinTool {
public:
    // Device pixels within which a sequin is picked (with Shift the wider
    // one), and the outer distance a pick looks at.
    static constexpr double kSequinPixels = 6, kSequinShiftPixels = 15, kOuterPixels = 10;
    // 0 idle, 1 dragging one sequin, 2 dragging several, 3 rubber band.
    enum State { Idle = 0, DraggingOne = 1, DraggingSeveral = 2, RubberBand = 3 };

    EditSequinsTool(int generateOnBeadEdit, int rightClickMode);
    ~EditSequinsTool() override;
    EditSequinsTool(const EditSequinsTool&) = delete;
    EditSequinsTool& operator=(const EditSequinsTool&) = delete;

    // The composite the last drop made (the caller's), or null.
    PCommand* makeCommand(PEvent&) override;
    // 1 when handled; 0 without an outline window or for other events.
    int processEvent(PEvent& e, int& done) override;
    // The selected sequins (idle) or the rubber band; 0 without an outline
    // window.
    int paintEvent(GContext& gc) override;
    void cleanup(int) override { reset(); }
    int beforeActivation() override;
    // The window's sequin selection is emptied, and the selected segments'
    // stitches made again when the flag asks for it.
    void afterActivation() override;
    void setActiveWindow(PWindowObject* w) override;
    // Only the sequin beads (entries 6, 12 and 13) the window shows.
    BeadArray getBeadTypes(DozWin* window) override;
    int shouldDrawVertices() override { return 0; }
    void setRightClickMode(int mode) override { rightClick_ = mode; }
    int getGenerateOnBeadEdit() override { return generate_; }
    void setGenerateOnBeadEdit(int on) override { generate_ = on; }

    // Back to idle: no segment, client, command, pick or anchor; the drag
    // session and the rubber band are dropped.
    void reset();
    int getState() const { return state_; }
    PathSeg* getSegment() const { return segment_; }
    int getPickedIndex() const { return picked_; }
    int getAnchorIndex() const { return anchor_; }
    int getRightClickMode() const { return rightClick_; }

private:
    int onPress(PEvent& e, DozWin& window);
    void onMove(PEvent& e, DozWin& window);
    void onRelease(PEvent& e, DozWin& window, int& done);
    // The first sequin under the pointer over the design's path segments:
    // picked index, segment and client are set.
    int pickSequin(PEvent& e, DozWin& window, double tolerance);
    // The first path segment whose outline lies under the point.
    int pickPath(DozWin& window, const DPoint& point, double tolerance);
    void startSequinEdit(PEvent& e, DozWin& window, double tolerance);
    Seg2PickSession* createMultiSequinSession(PEvent& e, DozWin& window);
    void showSequinMenu(PEvent& e, DozWin& window, double tolerance);
    void dropSequins(PEvent& e, DozWin& window, int& done);
    int isDropAllowed(DozWin& window, const DPoint& at) const;
    int finishRubberBand(PEvent& e, DozWin& window);
    void drawSelectedSequins(DozWin& window, GDevice& device) const;
    void repaint(DozWin& window) const;
    void showCursor(PWindowObject* w, const PCursor& cursor) const;

    int state_ = Idle;
    PathSeg* segment_ = nullptr;          // not owned
    StitchClientBase* client_ = nullptr;  // not owned
    std::unique_ptr<Seg2PickSession> drag_;
    PCommand* pending_ = nullptr;  // owned until handed over
    DPoint press_;
    int picked_ = -1;
    int anchor_ = -1;
    int cursorHidden_ = 0;
    std::unique_ptr<PCursor> editCursor_;
    std::unique_ptr<PCursor> dragCursor_;
    int rightClick_;
    int generate_;
    std::unique_ptr<PBoxTool> box_;
    DozWin* window_ = nullptr;  // where the cursor was hidden
};
