// Stands in for the main window's needle bar until the window furniture is
// built: it keeps the palette and the current needle as the bar does and
// records its calls ("stubs", "PTNeedleBar.<op>"). While it lives it is the
// outline layer's needle bar.
#pragma once
#include "althrom/ThreadPalette.h"
#include "outlinewin/OutlineSeams.h"

class PTNeedleBar : public INeedleBar {
public:
    PTNeedleBar();
    ~PTNeedleBar() override;
    PTNeedleBar(const PTNeedleBar&) = delete;
    PTNeedleBar& operator=(const PTNeedleBar&) = delete;

    void setPalette(const ThreadPalette& palette) override;
    int getCurrentNeedle() override { return current_; }
    void selectNeedle(int needle) override;
    const ThreadPalette& getPalette() const override { return palette_; }
    void saveWindowState(DozWin* window) override;
    void restoreWindowState(DozWin* window) override;
    void showDefaultThreads() override;
    // The visible range and anchor as the bar scrolled them.
    int firstVisible = 0, lastVisible = 0, anchorLeft = 0;

private:
    ThreadPalette palette_;
    int current_ = 0;
};
