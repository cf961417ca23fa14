// The thread bar's three picture buttons: the arrows page the bar's swatches
// towards the first or the last thread, the plus sign opens the thread chart
// to choose the chart the bar shows. A completed click goes to the parent
// thread bar, which does the work.
#pragma once
#include "outlinewin/PTScrollButtons.h"

class PLeftScrollButton : public PTScrollButton {
public:
    PLeftScrollButton(PWindowObject* parent, int x, int y, int width, int height, PAppInterface* app);
    const char* getClassName() const override { return "PLeftScrollButton"; }
    // The bar scrolls one page towards its first thread; answers 1.
    int handleValidClick() override;
};

class PRightScrollButton : public PTScrollButton {
public:
    PRightScrollButton(PWindowObject* parent, int x, int y, int width, int height, PAppInterface* app);
    const char* getClassName() const override { return "PRightScrollButton"; }
    // The bar scrolls one page towards its last thread; answers 1.
    int handleValidClick() override;
};

class PPlusButton : public PTScrollButton {
public:
    PPlusButton(PWindowObject* parent, int x, int y, int width, int height, PAppInterface* app);
    const char* getClassName() const override { return "PPlusButton"; }
    // The bar opens the thread chart to choose its chart; answers 1.
    int handleValidClick() override;
};
