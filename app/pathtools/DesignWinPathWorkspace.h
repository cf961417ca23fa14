// The path workspace over a window: where path tools find the window's paths
// and selection. A tool bar makes one and lends it to the path tools it makes.
#pragma once

class PWindow;

class DesignWinPathWorkspace {
public:
    explicit DesignWinPathWorkspace(PWindow* parent) : parent_(parent) {}
    DesignWinPathWorkspace(const DesignWinPathWorkspace&) = delete;
    DesignWinPathWorkspace& operator=(const DesignWinPathWorkspace&) = delete;
    virtual ~DesignWinPathWorkspace() = default;
    PWindow* getParentWindow() const { return parent_; }

private:
    PWindow* parent_;  // not owned
};
