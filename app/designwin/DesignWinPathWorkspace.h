// The design window's side of the simple-path library: the workspace through
// which path tools get tolerances, design points, drawing devices, cursors,
// repaints and the pointer readout of the window they work in, and the view
// set through which path commands repaint every window of a design.
#pragma once
#include "besko/PHashTable.h"
#include "besko/PString.h"
#include "wendle/wendle.h"
#include <set>

class DesignWin;
class PWindow;

// The design windows showing one design, repainted together.
class DesignWinPathViewSet : public PathUserViewSet {
public:
    DesignWinPathViewSet() = default;
    explicit DesignWinPathViewSet(const std::set<PHashablePointer<DesignWin>>& windows) : windows_(windows) {}
    void addWindow(DesignWin* window) { windows_.insert(PHashablePointer<DesignWin>(window)); }
    // Forgets a window (one that closes).
    void removeWindow(DesignWin* window) { windows_.erase(PHashablePointer<DesignWin>(window)); }
    const std::set<PHashablePointer<DesignWin>>& getWindows() const { return windows_; }

    // Any change repaints every view.
    void refreshViews(const PList<PHashablePointer<SimplePath>>&, const SimplePathChangeInstruction&) {
        refreshAllViews();
    }
    // Repaints every window of the set now, in set order.
    void refreshAllViews();

    void simplePathsChanged(const PList<PHashablePointer<SimplePath>>& paths,
                            const SimplePathChangeInstruction& instruction) override {
        refreshViews(paths, instruction);
    }
    void refresh() override { refreshAllViews(); }

private:
    std::set<PHashablePointer<DesignWin>> windows_;
};

// The workspace over one design window. "The event's window" is the design
// window around the canvas that received the event.
class DesignWinPathWorkspace : public PathUserWorkspace {
public:
    explicit DesignWinPathWorkspace(PWindow* window) : window_(window) {}
    DesignWinPathWorkspace(const DesignWinPathWorkspace&) = delete;
    DesignWinPathWorkspace& operator=(const DesignWinPathWorkspace&) = delete;
    ~DesignWinPathWorkspace() override { window_ = nullptr; }
    PWindow* getParentWindow() const { return window_; }

    // Five device pixels of the event's window in design units (5 without
    // a design window).
    double getPickTolerance(const PEvent& event) override;
    double getHitTolerance(const PEvent& event) override;
    // The workspace's window shows the cursor: "CLOSE", the cross, the arrow.
    void showCloseCursor() override;
    void showCrossCursor() override;
    void showArrowCursor() override;
    void showDefaultCursor() override;
    // A locator event's design point; another event's location.
    DPoint getEventPoint(const PEvent& event) override;
    // A new context on the event's window (owned by the caller), mapping
    // design units; null without a design window.
    GDevice* createDrawingDevice(const PEvent& event) override;
    GDevice* createXorDevice(const PEvent& event) override;
    void refreshWindow(const PEvent& event) override;
    // Status line 0: "Distance: .. Angle: .. " then "X: ..  Y: ..  ".
    void showPositionAndOffset(const PEvent& event, double x, double y, double dx, double dy) override;
    // Status line 0: "X: ..  Y: ..  ".
    void showPosition(const PEvent& event, double x, double y) override;

    // The readout texts as shown: the point (x, y) and a length d, measured
    // from the window's ruler origin in the user's unit (empty texts when the
    // user's unit preferences are not there).
    static PString positionText(DesignWin* window, double x, double y);
    static PString offsetText(DesignWin* window, double dx, double dy);

private:
    void showCursorNamed(const char* name);
    PWindow* window_;  // not owned
};

// The design window holding the event's window; null when there is none.
DesignWin* getPathEventWindow(const PEvent& event);
