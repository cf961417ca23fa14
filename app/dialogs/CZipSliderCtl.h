// A horizontal slider that draws itself: a sunken channel, a background
// picture stretched along the track (plain, or one coloured band per run of a
// list of counts) and a thumb picture with see-through parts. It keeps its
// own position, range and drag; the slider underneath gives the window, the
// keys and the range. The parent hears WM_HSCROLL (code 0, the slider's
// window) whenever the mouse changes the position.
#pragma once
#include "besko/PList.h"
#include "mfc/CControls.h"
#include "mfc/CGdi.h"
#include <memory>

// A bitmap that knows its size (read from the bitmap on first request).
class CZipBitmap : public CBitmap {
public:
    int getWidth();
    int getHeight();

protected:
    void forgetSize() { width_ = height_ = 0; }

private:
    void readSize();
    int width_ = 0;
    int height_ = 0;
};

// A bitmap drawn through a mask: its pixels of the transparent colour leave
// the target as it was.
class CZipTransBitmap : public CZipBitmap {
public:
    ~CZipTransBitmap() override;
    // Loads the program's bitmap resource; the transparent colour is the one
    // given, or the picture's top-left pixel for -1. FALSE when there is no
    // such bitmap.
    BOOL loadTransparent(UINT resourceId, COLORREF transparent);
    void drawTransparent(CDC* target, int x, int y);
    HBITMAP getMask() const { return mask_; }

private:
    HBITMAP mask_ = nullptr;
};

// A bitmap painted at run time, kept selected in its own memory context.
class CZipBackGroundBitmap : public CZipBitmap {
public:
    ~CZipBackGroundBitmap() override;
    // The rectangle's size in the button-face colour.
    BOOL createPlain(const RECT& r);
    // As plain, then band i from the previous band's right edge to the
    // running sum of counts times width / total (a total of 0 or less counts
    // as 1), in colour i; bands past the width are cut off.
    BOOL createBands(const RECT& r, int total, const PList<int>& counts, const PList<unsigned long>& colours);
    void drawStretched(CDC* target, const RECT& r);
    HDC getContext() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

class CZipSliderCtl : public CSliderCtrl {
public:
    CZipSliderCtl();
    ~CZipSliderCtl() override;

    // The thumb from the bitmap resource, a plain background of the track's
    // size.
    void loadBitmaps(UINT thumbId);
    // The thumb, and a background with one band per count in its colour;
    // the control is drawn again at once.
    void loadBitmapsWithMarks(UINT thumbId, int total, const PList<int>& counts, const PList<unsigned long>& colours);
    // Only when minimum < maximum: stores both and gives them to the slider
    // underneath. Answers the minimum.
    int setRange(int minimum, int maximum);
    // Stores the position as it is (no clamping) and redraws the thumb.
    void setPosition(int position);
    // The position clamped into the range (and stored so): what owners read.
    int clampPosition();
    int getPosition() const { return position_; }
    int getMinimum() const { return minimum_; }
    int getMaximum() const { return maximum_; }
    const RECT& getTrackRect() const { return track_; }
    const RECT& getChannelRect() const { return channel_; }
    // Where the thumb is drawn; (0, 0, 1, 1) without a thumb picture.
    RECT getThumbRect();
    // The position under the pixel column, within the range.
    int positionFromX(int x) const;
    CZipTransBitmap* getThumb() const { return thumb_.get(); }
    CZipBackGroundBitmap* getBackground() const { return background_.get(); }
    bool isDragging() const { return dragging_; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void computeRects(int cx, int cy);
    // The rectangles again when the window's size changed.
    void syncRects();
    void notifyParent();
    void onLButtonDown(int x, int y);
    void onMouseMove(int x);
    void paint(HDC dc);
    void loadThumb(UINT thumbId);
    std::unique_ptr<CZipTransBitmap> thumb_;
    std::unique_ptr<CZipBackGroundBitmap> background_;
    bool dragging_ = false;
    RECT client_{0, 0, 0, 0};
    RECT channel_{0, 0, 0, 0};
    RECT track_{0, 0, 0, 0};
    int position_ = 0;
    int minimum_ = 0;
    int maximum_ = 100;
    int dragOffset_ = 0;
    int thumbWidth_ = 0;
    int thumbHeight_ = 0;
};
