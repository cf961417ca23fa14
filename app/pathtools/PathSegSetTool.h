// The base of the tools that set where the stitching of a path segment
// starts or ends. At activation it takes the one selected path segment and
// the first of its stitch types the concrete tool accepts; while the button
// is down a mark follows the nearest place of that stitch type's path, and
// the release makes one undoable command applying the tool's action there.
// A tool that finds nothing to work on ends at its first event.
#pragma once
#include "besko/PHashTable.h"
#include "besko/PString.h"
#include "besko/geometry.h"
#include "jorlane/StitchClient.h"
#include "outlinewin/DozWinTool.h"
#include <memory>

class DozWin;
class GDevice;
class PathSeg;
class PCursor;

class PathSegSetTool : public DozWinTool {
public:
    // finishMode nonzero: Enter and the third tablet button end the tool.
    explicit PathSegSetTool(int finishMode);
    ~PathSegSetTool() override;
    PathSegSetTool(const PathSegSetTool&) = delete;
    PathSegSetTool& operator=(const PathSegSetTool&) = delete;

    // The command the last release made (the caller's), or null.
    PCommand* makeCommand(PEvent&) override;
    // Done flag 1 ends the tool, 2 ends the tool sequence.
    int processEvent(PEvent& e, int& done) override;
    // While the button is down, the mark again; 0 without an outline window.
    int paintEvent(GContext& gc) override;
    void cleanup(int) override { resetPick(); }
    // Never refuses: with nothing to work on the tool ends at its first
    // event.
    int beforeActivation() override;
    void afterActivation() override;
    void setActiveWindow(PWindowObject* w) override;
    void setRightClickMode(int mode) override { finishMode_ = mode; }
    int getRightClickMode() const { return finishMode_; }

    // The tool's cursor (the tool's), or null.
    virtual PCursor* getToolCursor() = 0;
    // What status line 2 says while the tool works.
    virtual PString getStatusText() = 0;
    // A new action (the command's) for the picked place.
    virtual StitchClientBaseAction* makePointAction(const StitchClientPathPosition& position, const DPoint& point) = 0;
    // Whether the tool can act on the stitch type.
    virtual int acceptsStitchClient(StitchClientBase& client, const StitchClientPath& path) = 0;
    // The mark at the picked point, in XOR.
    virtual void drawPointFeedback(GDevice& device) = 0;

    PathSeg* getSegment() const { return segment_; }
    StitchClientBase* getStitchClient() const { return client_.get(); }
    const DPoint& getPoint() const { return point_; }
    int isPressed() const { return pressed_; }

protected:
    // Forgets the gesture and any pending command; status line 0 cleared.
    void resetPick();
    // With the punch-tool check on, 0 when the workstation does not let the
    // start and stop be set after punching (the next tool then takes over);
    // otherwise activates.
    int activateUnlessPunchChecked(int punchToolCheck);
    // With the flag on, the active outline window regenerates its stitches
    // unless the next tool will.
    void regenerateUnlessNextDoes(int generateOnBeadEdit);
    // The marker of a picked point in XOR: a diamond for an entry, a
    // square for an exit.
    static void drawPointMark(GDevice& device, const DPoint& at, int exit);

private:
    void buttonDown(PEvent& e, DozWin& window);
    void buttonMove(PEvent& e, DozWin& window);
    void buttonUp(PEvent& e, DozWin& window, int& done);
    // The nearest place of the stitch path to the event's point.
    void pickAt(PEvent& e, DozWin& window);

    int pressed_ = 0;
    PathSeg* segment_ = nullptr;
    int pickedAtActivation_ = 0;
    PHashablePointer<StitchClientBase> client_;
    std::unique_ptr<StitchClientPath> path_;
    PCommand* pending_ = nullptr;  // owned until handed over
    DPoint point_;
    StitchClientPathPosition position_;
    int markDrawn_ = 0;
    PCursor* cursor_ = nullptr;  // the concrete tool's
    int cursorAsked_ = 0;
    PString statusText_;
    int finishMode_;
    DozWin* window_ = nullptr;
};
