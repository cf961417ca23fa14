// The tool that adds a line across the stitching of a path segment: press
// on or near the outline of the one selected segment (or, for angle lines,
// on an existing angle line), drag, release near the outline. A rubber band
// with its direction in degrees follows the pointer; the release builds one
// undoable composite command. The first line on an artwork outline turns it
// into a satin path in that same command, and with auto entry and exit on
// the freshly converted segment also gets its entry at the first line's
// start and its exit at the second line's end. The slice-line tool is the
// same tool with other marks, cursors and actions.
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
class Seg2PickSession;

class PathSegAddAngleLinesTool : public DozWinTool {
public:
    // flag: kept for the bars (always 0); autoEntryExit: a converted artwork
    // outline gets its entry and exit from its first two lines.
    PathSegAddAngleLinesTool(int flag, int autoEntryExit, int generateOnBeadEdit, int rightClickMode);
    ~PathSegAddAngleLinesTool() override;
    PathSegAddAngleLinesTool(const PathSegAddAngleLinesTool&) = delete;
    PathSegAddAngleLinesTool& operator=(const PathSegAddAngleLinesTool&) = delete;

    // The composite the last line made (the caller's), or null.
    PCommand* makeCommand(PEvent&) override;
    // Done flag 1 ends the tool (Enter in right-click mode, the tablet's
    // finishing button), 2 ends the sequence (Space).
    int processEvent(PEvent& e, int& done) override;
    // The start mark and rubber band again while a line is drawn; 0 without
    // an outline window.
    int paintEvent(GContext& gc) override;
    void cleanup(int) override { resetLine(); }
    // Fails without an active design window.
    int beforeActivation() override;
    int isSoftFailureBeforeActivation() override { return 1; }
    // Regenerates the selection's stitches when the flag asks for it.
    void afterActivation() override;
    // Itself until a finishing key or button was used.
    PTool* getNextTool(IToolApp* app, int noCommand) override;
    int needsVisibleHandles() override { return 1; }
    void setActiveWindow(PWindowObject* w) override;
    // The window's shown bead kinds this tool's picks may hit.
    BeadArray getBeadTypes(DozWin* window) override;
    int shouldDrawVertices() override;
    void setRightClickMode(int mode) override { rightClick_ = mode; }
    int getGenerateOnBeadEdit() override { return generate_; }
    void setGenerateOnBeadEdit(int on) override { generate_ = on; }

    int getRightClickMode() const { return rightClick_; }
    int getAutoEntryExit() const { return autoEntryExit_; }
    int getFlag() const { return flag_; }
    // 0 idle, 1 pressed, 2 drawing the line, 3 dragging a bead with the pen.
    int getState() const { return state_; }
    PathSeg* getSegment() const { return segment_; }
    const DPoint& getStartPoint() const { return start_; }
    const DPoint& getEndPoint() const { return end_; }
    // The rubber band and its end mark in XOR (drawn twice: gone).
    void xorDrawLine(GDevice& device);

protected:
    // What tells the slice-line tool from this one.
    struct LineKind {
        const char* idleCursor;
        const char* drawCursor;
        int prompt;  // string resource of the prompt
        int slice;   // 1: slice lines
    };
    PathSegAddAngleLinesTool(const LineKind& kind, int flag, int autoEntryExit, int generateOnBeadEdit,
                             int rightClickMode);

private:
    void resetLine();
    void onButtonDown(PEvent& e, DozWin& window);
    void onPointerMove(PEvent& e, DozWin& window);
    void onButtonUp(PEvent& e, DozWin& window, int& done);
    void dragPickedBead(PEvent& e, DozWin& window, int& done);
    // The selected segment with a bead under the pointer, with its session
    // (the caller's), or null.
    Seg2PickSession* findBeadPickSession(PEvent& e, DozWin& window, PathSeg*& hit);
    // The window's stitch-client menu for the bead of the segment under the
    // pointer, shown there; the window keeps the picked client's session
    // for the command chosen. Nothing when the bead offers no commands.
    void showBeadMenu(PEvent& e, DozWin& window, PathSeg* segment);
    // Starts the line on an angle line (or, where bead kind 3 is picked,
    // another tagged line) of a selected satin path or fur stitch within
    // three pixels of the press: 1 when one was hit.
    int startOnExistingLine(PEvent& e, DozWin& window);
    // The point snapped to the client's path, with its place.
    void snapEnd(const DPoint& at);
    PCommand* buildLineCommand(DozWin& window);
    void showCursor(PWindowObject* w, const PCursor& cursor);
    void drawMark(GDevice& device, const DPoint& at, int start);

    LineKind kind_;
    int state_ = 0;
    PathSeg* segment_ = nullptr;
    PHashablePointer<StitchClientBase> client_;
    std::unique_ptr<StitchClientPath> clientPath_;
    PCommand* pending_ = nullptr;  // owned until handed over
    DPoint start_;
    DPoint end_;
    StitchClientPathPosition endPosition_;
    StitchClientPathPosition startPosition_;
    int lineDrawn_ = 0;
    std::unique_ptr<PCursor> idleCursor_;
    std::unique_ptr<PCursor> drawCursor_;
    std::unique_ptr<PCursor> beadCursor_;
    PString prompt_;
    int finish_ = 0;
    int flag_;
    int autoEntryExit_;
    int countdown_ = 0;
    std::unique_ptr<Seg2PickSession> beadSession_;
    int cursorHidden_ = 0;
    int rightClick_;
    int generate_;
    DozWin* window_ = nullptr;
};
