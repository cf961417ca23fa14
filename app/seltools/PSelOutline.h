// The selection outline: the tool that works on an outline window's
// selection through its box. The pointer over the selection shows what a
// press would grab (a corner, a side, the inside, a vertex or bead, an
// embedded object); a press starts that gesture, which previews itself in
// XOR and ends at the release in one undoable command: a proportional
// resize, a side stretch, a move, a vertex or bead edit, or a move or resize
// of an embedded object. Clicks change the selection (Shift and Ctrl pick
// ranges and toggle), a press on empty space starts a rubber band, H closes
// the selected paths, Tab steps through a compound path's paths, a double
// press opens the segment settings and a single click held still inside the
// box hands over to power move once the double-click time has passed.
#pragma once
#include "besko/geometry.h"
#include "corvane/PTool.h"
#include "jorlane/jorlane.h"
#include "kestrow/GBitmap.h"
#include "kestrow/GColor.h"
#include "kestrow/PCursor.h"
#include "seltools/SelectionPicture.h"
#include "wexlin/PBoxForm.h"
#include <memory>

class DozWin;
class GDevice;
class GenericPoint;
class GenericSegment;
class PBoxTool;
class PCommand;
class PSelection;
class PSite;
class Seg2PickSession;

class PSelOutline : public PTool {
public:
    // The gesture states.
    enum State : int {
        kIdle = 0,
        kCornerDrag = 1,
        kSideDrag = 2,
        kMove = 3,
        kVertexDrag = 4,
        kBeadDrag = 5,
        kRubberBand = 6,
        kObjectMove = 7,
        kObjectResize = 8,
        kDoublePress = 9,
    };
    // The click timer's identifier.
    static constexpr unsigned kClickTimer = 8000;

    PSelOutline();
    ~PSelOutline() override;

    // The command of the last gesture, handed over (the caller owns it).
    PCommand* makeCommand(PEvent& e) override;
    // Routes the event by its kind and the gesture state; nonzero when used.
    int processEvent(PEvent& e, int& produce) override;
    // Forgets the preview the paint covered; a pick drag and a rubber band
    // draw their feedback again.
    int paintEvent(GContext& gc) override;
    // Brings back the saved selection when the window has none, refills the
    // settings ribbon and shows the selected segment's start and stop
    // markers; 0 only without an application or main frame.
    int beforeActivation() override;
    // Hides the markers again.
    void afterActivation() override;
    // Always: the box's handles are this tool's.
    int needsVisibleHandles() override { return 1; }
    void setActiveWindow(PWindowObject* w) override;
    // Every kind but 10; without 2, 3 and 11 when the workstation uses the
    // other angle-lines tool.
    BeadArray getBeadTypes(DozWin* window) override;
    // The next move builds its preview image anew.
    void notifyScaleChanged() override;

    // ---- the steps the envelope tool replaces ----
    // The stitch-client menu of a single path segment, or the menu of the
    // embedded object under the pointer: 1 when a menu was shown.
    virtual int handleRightPress(PEvent& e, int& produce);
    // Hover and press handling while no gesture runs.
    virtual int processIdleEvent(PEvent& e, int& produce);
    // The side stretch.
    virtual int processSideDrag(PEvent& e, int& produce);
    // The vertex or bead drag of a pick session.
    virtual int processPickDrag(PEvent& e, int& produce);
    // 1 when a vertex of the selection lies under the point.
    virtual int hitBeadPoint(DozWin* window, PSelection* selection, const DPoint& point, double tolerance,
                             int dotsShown);
    // 1 when a stitch client's bead of a selected segment lies under the point.
    virtual int hitStitchClient(PEvent& e, DozWin* window, PSelection* selection, const DPoint& point, double tolerance,
                                double beadTolerance);
    // A right release on the stitch client hit last: its command session
    // becomes the window's pending one and the stitch-client menu opens at
    // the point. 1 when the menu was shown.
    virtual int openStitchClientMenu(PEvent& e, DozWin* window, const DPoint& point, double tolerance, GDevice& device);
    // 1 when a press started a vertex (or bead) drag.
    virtual int startPickSession(PEvent& e, DozWin* window, const DPoint& point, double tolerance, int beadDrag);
    virtual void hoverPickPoint(PEvent& e, DozWin* window, const DPoint& point, double tolerance, int beadDrag);
    virtual void hoverCornerHandle(PEvent& e, DozWin* window);
    // Takes the grabbed handle and, for a corner, the corners beside it on
    // the box's three axes (nothing more when the box lacks one); a press
    // then starts the corner drag on a copy of the box.
    void grabCornerHandle(DozWin* window, PBoxForm& box, int corner, bool press);
    virtual void hoverSideHandle(PEvent& e, DozWin* window, const DPoint& point);
    virtual void hoverInsideBox(PEvent& e, DozWin* window, GenericSegment* segment, const DPoint& point,
                                GDevice& device);
    virtual void hoverSelection(PEvent& e, GenericSegment* segment, DozWin* window, const DPoint& point,
                                double tolerance, double beadTolerance, double handleTolerance, GDevice& device);
    // Whether the box's bridges are in use (a corner then moves alone).
    virtual void getBridgeFlags(PBoxForm* box, int& first, int& second);
    // Asks the main window for the selected segments' settings; 1 when asked.
    virtual int openSegmentSettings();
    // The pick session's command; null outside a pick drag.
    virtual PCommand* createPickCommand(PEvent& e);
    virtual void killPressTimer(DozWin* window);
    // The bead kinds a drag may move.
    virtual BeadArray getEditableBeadTypes(DozWin* window);
    // The selection this tool works on: the window's, unless it is an
    // envelope's.
    virtual PSelection* getSelection(DozWin* window);
    // 1 when the selection may be reshaped.
    virtual int canTransform(PSelection* selection);

    // ---- the gestures ----
    int processCornerDrag(PEvent& e, int& produce);
    int processMove(PEvent& e, int& produce);
    int processRubberBand(PEvent& e, int& produce);
    int processObjectMove(PEvent& e, int& produce);
    int processObjectResize(PEvent& e, int& produce);
    // The arrow, or on a right release the restitch or the group menu.
    void hoverOutside(PEvent& e, DozWin* window, const DPoint& point, GDevice& device);
    // A right release over the selection: the group menu, fitted to the
    // selection, at the pointer, unless the design profile asks for the
    // stitches to be made again on a right click.
    void rightRelease(PEvent& e, DozWin* window, const DPoint& point, GDevice& device);
    // Prepares the window's pop-up menu a right release shows: the group
    // menu fitted to the selection; 0 when there is nothing to show.
    virtual int prepareReleaseMenu(DozWin* window);
    // 1 when an embedded object (or its tracker's handle) is under the point.
    int hoverEmbeddedObject(PEvent& e, DozWin* window, const DPoint& point, double tolerance);
    // Selection by clicking: the hit, ranges, toggles; on nothing a rubber
    // band.
    void pressOnSegments(DozWin* window, PEvent& e, double tolerance, int& produce);
    // Ends a move under way without a command: 1 when there was one.
    int cancelMove();
    // The crosshair through the box's centre across the window, in XOR.
    void drawMoveCrosshair(DozWin* window, GDevice& device, PBoxForm* box, const GColor& colour);

    int getState() const { return state_; }
    PBoxTool* getRubberBand() const { return rubberBand_.get(); }
    const PBoxFormHitToken& getHitToken() const { return hitToken_; }
    int getSideIndex() const { return sideIndex_; }

protected:
    // The outline window behind the event (or the active one) when it can
    // be worked on: not busy; null otherwise.
    DozWin* eventWindow(PEvent& e) const;
    // Hides the window's cursor once per gesture.
    void hideCursorOnce(DozWin* window);
    void showCursorAgain(DozWin* window);
    // The pointer snapped to the window's grid when its snap is on.
    DPoint snapped(DozWin* window, const DPoint& p) const;
    // The handles of the box in XOR (drawn twice they are gone).
    void xorBox(GDevice& device, const PBoxForm& box) const;
    // "Resizing: " with the two factors and the two lengths.
    void showResizeStatus(DozWin* window, double width, double height, double sx, double sy) const;
    // The offset of a move in the status line.
    void showMoveStatus(PEvent& e, const DVector& offset) const;
    // The four texts of a position and a size in the user's unit.
    void formatPositionTexts(PEvent& e, double x, double y, double width, double height, PString& xText, PString& yText,
                             PString& widthText, PString& heightText) const;
    // Takes the corner or side drag's box off the canvas when it is shown.
    void eraseBoxPreview(DozWin* window);
    // The end of every gesture's release: cursor back, idle, capture gone.
    void endGesture(PEvent& e, DozWin* window);
    void setCommand(PCommand* command);
    // Draws the selection white on black into a picture covering its extent
    // (plus a margin) as the device shows it, for a move that drags the
    // content; 0 when no picture can be made (the gesture then ends).
    int buildMoveImage(DozWin* window, PSelection* selection, GDevice& device);
    // Inverts the move picture onto the device, shifted by the offset (design
    // units) from where the selection stood at the press: drawn twice at one
    // offset it leaves the device as it was.
    void invertMoveImage(GDevice& device, const DVector& offset) const;

    int sideIndex_ = 0;
    int state_ = kIdle;
    PBoxPoint sidePoint_;
    PBoxFormHitToken hitToken_;
    std::unique_ptr<Seg2PickSession> pickSession_;
    GenericSegment* hitSegment_ = nullptr;  // the design's
    int hitPoint_ = 0;                      // a vertex hit draws the session's feedback
    std::unique_ptr<PCommand> pendingCommand_;
    DPoint dragAnchor_;
    DPoint corners_[4];  // the grabbed corner, then those on axes 0, 1 and 2
    int previewShown_ = 0;
    int boxPreviewShown_ = 0;  // a corner or side drag's box is on the canvas
    unsigned lastPressTime_ = 0;
    // A press a second one may pair with: none before the first press, and
    // none after a double press, whose next press starts afresh.
    bool pressToPair_ = false;
    unsigned doubleClickTime_;
    int trackerFlags_ = 0;
    PSite* pressedObject_ = nullptr;  // the canvas's
    DPoint objectPressPoint_, objectLastPoint_;
    int objectMoveCount_ = 0;
    DPoint movePressPoint_, moveLastPoint_;
    SelectionPicture moveImage_;  // the dragged content, built at the first move
    PCursor handCursor_, kind2Cursor_, pointCursor_;
    int cursorHidden_ = 0;
    int rubberBandDone_ = 0;
    std::unique_ptr<PBoxTool> rubberBand_;
    DPoint rubberBandStart_;
    int rubberBandMoved_ = 0;
    double widthAtPress_ = 0, heightAtPress_ = 0, currentWidth_ = 0, currentHeight_ = 0;
    int scaleChanged_ = 0;
    unsigned clickTimer_ = 0;
    // The box as the gesture previews it (a copy; the selection's box stays).
    std::unique_ptr<PBoxForm> preview_;
};
