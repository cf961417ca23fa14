// The scroll bars of a window as the window library keeps them: a range and a
// page in pixels, line steps, and a position whose y counts from the bottom,
// as the library's logical coordinates grow upward (the bar's thumb at the
// top shows the highest y). The user's scrolling moves the position and hands
// the amount to scrollWindow.
#pragma once
#include "besko/geometry.h"

class PWindow;

class PScroller {
public:
    // xUnit, yUnit: pixels a unit of the range stands for; xRange, yRange:
    // the range in those units.
    PScroller(PWindow* window, int xUnit, int yUnit, long xRange, long yRange);
    virtual ~PScroller();
    PScroller(const PScroller&) = delete;
    PScroller& operator=(const PScroller&) = delete;

    // Attaches the scroller to the window (null detaches): its scroll
    // messages come here.
    void setWindow(PWindow* window);
    PWindow* getWindow() const { return window_; }
    // The steps of a line press, in pixels.
    void setLines(double x, double y);
    // Shows both bars on the window (they take its right and bottom edges).
    void showBoth();
    // The whole scrollable size in pixels.
    void setRange(double x, double y);
    // The page is the window's client size.
    void setPageSize();
    // Pixels one unit of the range stands for.
    void setUnits(int x, int y);
    // Automatic mode: the window's content follows the position (recorded;
    // nothing here moves a window).
    void setAutoMode(int on) { autoMode_ = on != 0; }
    int isAutoMode() const { return autoMode_ ? 1 : 0; }
    // The page in pixels.
    void setPageSize(int x, int y);
    // The client size the window would have without scroll bars.
    GPoint getClientPotential() const;
    // The width of a vertical bar and the height of a horizontal one.
    int getVerticalWidth() const;
    int getHorizontalHeight() const;
    // Each bar shown or hidden alone (the window's client area changes).
    void showHorizontal();
    void showVertical();
    void hideHorizontal();
    void hideVertical();
    void hideBoth();
    int isHorizontalShown() const;
    int isVerticalShown() const;
    // Moves the position (held within the range) without scrolling the window.
    void scrollTo(double x, double y);
    DPoint getPosition() const { return pos_; }
    DPoint getRange() const { return range_; }
    DPoint getPage() const { return page_; }
    DPoint getLines() const { return lines_; }

    // A scroll message of the window (WM_HSCROLL or WM_VSCROLL): moves the
    // position as the request says and, when it moved, calls scrollWindow.
    // Answers 1.
    int scroll(unsigned message, int request, int thumb);
    // The user scrolled by the amount in pixels (old position - new, so the
    // window's content moves by it); the base scrolls nothing.
    virtual void scrollWindow(const GPoint& amount);

private:
    // The bars show the position; the vertical bar counts from the top.
    void showBars();
    double lastX() const;
    double lastY() const;

    void showBar(int bar, int show);
    PWindow* window_ = nullptr;
    bool autoMode_ = false;
    DPoint unit_{1, 1};
    DPoint range_{0, 0}, page_{0, 0}, lines_{1, 1}, pos_{0, 0};
};
