// Dockable windows: a window that floats in a small frame of its own or docks
// on a side of its parent window. The derived window answers the sizes the
// docking protocol asks for and hears before and after each change of state.
#pragma once
#include "kestrow/PWindowObject.h"

// Where a dockable is: floating, or docked on a side (0 left, 1 top, 2 right,
// 3 bottom).
struct PDockState {
    int docked = 0;
    int side = 0;
    PDockState() = default;
    PDockState(int isDocked, int dockSide) : docked(isDocked), side(dockSide) {}
    static PDockState floating() { return PDockState(0, 0); }
    static PDockState dockedOn(int side) { return PDockState(1, side); }
    int isHorizontal() const { return docked && (side == 1 || side == 3); }
    int isVertical() const { return docked && (side == 0 || side == 2); }
    bool operator==(const PDockState& o) const { return docked == o.docked && (!docked || side == o.side); }
    bool operator!=(const PDockState& o) const { return !(*this == o); }
};

class PDFloatingFrame;

class PDockable : public PWindow {
public:
    // The position is in the parent's client coordinates; the dockable
    // starts floating unless setDockState says otherwise before its window
    // is made.
    PDockable(PWindowObject* parent, const PString& name, const GPoint& position, const GPoint& size,
              PAppInterface* app = nullptr);
    // A copy takes the state and the place, not the floating frame.
    PDockable(const PDockable& o);
    PDockable& operator=(const PDockable& o);
    ~PDockable() override;
    const char* getClassName() const override { return "PDockable"; }
    // Floating: the window moves into its floating frame, which is shown.
    int setupWindow() override;

    const PDockState& getDockState() const { return state_; }
    int isDocked() const { return state_.docked; }
    // Before the window exists: the state it starts in. After: docks at the
    // current position or floats.
    void setDockState(const PDockState& state);
    // Floats the window in its frame, the frame at the screen position.
    void floatWindow(const GPoint& screenPosition);
    // Docks on the side at the position (parent client coordinates), sized to
    // one line: width from the minimum height on the top and bottom sides,
    // height from the minimum width on the left and right.
    void dockWindow(int side, const GPoint& position);
    // Takes the natural size; a floating frame fits itself around it.
    void naturalResize();
    PDFloatingFrame* getFloatingFrame() const { return frame_; }
    // Docked: hidden in its dock port, which then lays out its other
    // dockables without it; shown again, it takes its room back.
    void hideDockable();
    void showDockable();
    int isDockableHidden() const { return hidden_; }

    // A word of the docking protocol: set while a natural resize is under
    // way; derived windows clear it when they handle the resize.
    int getResizeState() const { return resizeState_; }
    void clearResizeState() { resizeState_ = 0; }

    // Where a drag ended: docks or floats there. Answers 1.
    virtual int dropDockable(const PDockState& state, const GPoint& position);
    virtual int getMinimumHeight();
    virtual int getMinimumWidth();
    virtual int getWidthFromHeight(int height);
    virtual int getHeightFromWidth(int width);
    virtual int getNaturalHeight();
    virtual int getNaturalWidth();
    virtual void beforeFloatWindow() {}
    virtual void afterFloatWindow() {}
    virtual void beforeDockWindow() {}
    virtual void afterDockWindow() {}

    int paintEvent(PEvent& e) override;
    // A press on the dockable starts dragging it (recorded).
    int mouseLDownEvent(PEvent& e) override;

private:
    PDFloatingFrame* makeFrame();
    void moveIntoFrame();

    PDockState state_;
    PDFloatingFrame* frame_ = nullptr;  // owned; a top-level window of its own
    int resizeState_ = 0;
    int hidden_ = 0;
};

// The small frame a floating dockable lives in: a caption above the
// dockable, a sizing border around it.
class PDFloatingFrame : public PWindow {
public:
    PDFloatingFrame(PDockable* dockable, PAppInterface* app);
    const char* getClassName() const override { return "PDFloatingFrame"; }
    PDockable* getDockable() const { return dockable_; }
    // Sizes the frame to the size (frame and caption included) without
    // handing the size back to the dockable.
    void sizeWindowFromDockable(const GPoint& size);
    // What the frame adds around the dockable: (2 x SM_CXFRAME,
    // SM_CYCAPTION + 2 x SM_CYFRAME); the dockable's place in the frame.
    static GPoint getFrameExtra();
    static GPoint getDockableOrigin();
    // A size given to the frame (by the user) goes to the dockable.
    int resizeEvent(PEvent& e) override;
    int paintEvent(PEvent& e) override;
    // Closing the frame hides it: the dockable inside lives on.
    int processEvent(PEvent& e) override;

private:
    PDockable* dockable_;
    bool sizingFromDockable_ = false;
};
