// The drawing surface of a design window: the tool window whose command log
// holds the design's undoable commands, scrolling over a fixed area around the
// design origin.
#pragma once
#include "corvane/PCommandLog.h"
#include "corvane/PToolWin.h"
#include "designwin/PTablet.h"
#include <memory>

class DesignWin;
class GDevice;
class PDesignScroller;

class PCanvas : public PToolWin {
public:
    // halfWidth, halfHeight: the scrollable area reaches that far (design
    // units) on each side of the design origin.
    PCanvas(DesignWin* frame, double halfWidth, double halfHeight, int oleContainer);
    ~PCanvas() override;
    const char* getClassName() const override { return "PCanvas"; }
    // Makes the scroll bars over the scrollable area. An outline window that
    // can be edited gets the workstation's digitizing tablet, when it has
    // one: the user enters the tablet's reference points, and the tablet is
    // dropped again unless they confirm them.
    int setupWindow() override;

    DesignWin* getDesignWin() const { return frame_; }
    double getHalfWidth() const { return halfWidth_; }
    double getHalfHeight() const { return halfHeight_; }
    int isOleContainer() const { return oleContainer_; }

    // Brings the scroll bars in line with the frame's view (counted: the view
    // refreshes them only when the scale or the origin really moved).
    void updateScroller();
    int getScrollerUpdates() const { return scrollerUpdates_; }
    PDesignScroller* getScroller() const { return scroller_.get(); }

    // The input filter, ahead of the tool hook: pointer messages become
    // pointer events in design units (given to the canvas itself, then to
    // the tool hook), the wheel zooms or scrolls, navigation keys without a
    // modifier pan, and the pointer leaving takes the crosshair and the
    // ruler markers away. Nonzero when the canvas dealt with the message.
    int processEvent(PEvent& e) override;
    // The frame draws its view into the painted context, mapped to the view
    // extent; then the crosshair when the workstation shows it.
    int paintEvent(PEvent& e) override;

    // Modified flags. 1 raises both; 0 (after a save) marks the log's save
    // point and leaves the full-save flag alone.
    void setModified(int on);
    int isModified() const { return modified_; }
    // 0 after a save in a format that keeps the whole design.
    void setModifiedSinceFullSave(int on);
    int isModifiedSinceFullSave() const { return modifiedSinceFullSave_; }
    // A command that changes the window raises both flags as far as the
    // log's save points say.
    void commandExecuted(PCommand* command) override;
    // The flags follow the log to the state the undo leaves: modified unless
    // that is the state last saved.
    void commandUndone() override;

    // The artwork size the tablet is mapped onto (design units): 1 with a
    // tablet, else 0 and nothing written.
    int getTabletArtworkSize(double& width, double& height) const;
    PTablet* getTablet() const { return tablet_.get(); }
    TabletMapping& getTabletMapping() { return tabletMapping_; }
    // Where the tablet crosshair is drawn, shared by every canvas; (-1, -1)
    // when it is not.
    static DPoint getTabletCrosshairPoint();
    // A tablet move closer than this to the last packet taken is dropped.
    static constexpr DWORD kTabletMoveInterval = 15;

    // Pointer event codes.
    enum : UINT {
        kPointerMoved = 0x601,
        kLeftDown = 0x602,
        kLeftUp = 0x603,
        kRightDown = 0x604,
        kRightUp = 0x605,
        kMiddleDown = 0x607,
        kMiddleUp = 0x608,
    };
    // The window library's message that the pointer left the canvas.
    static constexpr UINT kPointerLeft = 0x502;

private:
    // The filter's part of processEvent: nonzero when it dealt with the event.
    int filter(PEvent& e);
    int pointerEvent(const PEvent& e, UINT code);
    // Gives the pointer event at the point to the canvas and the tool hook.
    int pointerEvent(const PEvent& e, UINT code, const DPoint& point);
    int pointerMoved(PEvent& e);
    void autoPan(const PEvent& e);
    int wheel(PEvent& e);
    int panKey(PEvent& e);
    // Ctrl+M puts the tablet off, Ctrl+D on again.
    void tabletKey(PEvent& e);
    int tabletPacket(PEvent& e);
    void attachTablet();
    void pointerLeft();
    // The tool hook: the application's per-event tool handling; 0 without one.
    int toolHook(PEvent& e);

    DesignWin* frame_;
    int modified_ = 0, modifiedSinceFullSave_ = 0;
    double halfWidth_, halfHeight_;
    int oleContainer_;
    std::unique_ptr<PCommandLog> log_;
    int scrollerUpdates_ = 0;
    std::unique_ptr<PDesignScroller> scroller_;
    PHandle<PTablet> tablet_;
    TabletMapping tabletMapping_;
};

// Draws the tablet crosshair through the point across the window's view, in
// XOR: drawing it twice at one point takes it away.
void drawTabletCrosshair(DesignWin* window, GDevice& device, const DPoint& point);
