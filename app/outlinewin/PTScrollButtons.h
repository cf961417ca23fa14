// The arrow buttons at the two ends of the needle bar: a valid click pages
// the bar's needles one to the left or to the right. Each class draws its
// arrow from one image list shared by all its buttons.
#pragma once
#include "kestrow/PCButton.h"

class PTScrollButton : public PCButton {
public:
    // A button on the bar at (x, y) of width by height pixels, showing image
    // 0 of the list made from the bitmap resource.
    PTScrollButton(PWindowObject* parent, int x, int y, int width, int height, PAppInterface* app,
                   const char* bitmapName);
    // A completed press: the bar scrolls; answers 1.
    virtual int handleValidClick() = 0;
    void activation() override { handleValidClick(); }
};

class PTLeftScrollButton : public PTScrollButton {
public:
    PTLeftScrollButton(PWindowObject* parent, int x, int y, int width, int height, PAppInterface* app);
    const char* getClassName() const override { return "PTLeftScrollButton"; }
    int handleValidClick() override;
};

class PTRightScrollButton : public PTScrollButton {
public:
    PTRightScrollButton(PWindowObject* parent, int x, int y, int width, int height, PAppInterface* app);
    const char* getClassName() const override { return "PTRightScrollButton"; }
    int handleValidClick() override;
};
