// The design library's stitch drawing callbacks: the draw state hands them
// every stitch; they draw it on a device in its thread's colour, or in the
// grey of a part not yet reached, the override colour of a selected part or
// the colour of a repeat copy, as the caller marks each stitch.
#pragma once
#include "althrom/ThreadPalette.h"
#include "kestrow/GColor.h"
#include "kestrow/GDevice.h"
#include "ulmarex/StitchDrawState.h"
#include <array>

class DrawBuffer;

// The integer switches a callback is made with, in the order the window
// passes them: stitches shown, trims shown, dots shown, stitch exceptions
// shown and the bead display entries the design library reads. With the
// first 0 no stitch, dot or exception mark is drawn.
using UnifiedDrawOptions = std::array<int, 8>;

class UnifiedDrawNormalCallback : public StitchDrawState::Callback {
public:
    // Draws on the device (not owned) in its logical units, which are stitch
    // units; the bounds are the area drawn (left, bottom, right, top). The
    // buffer, when given, is not owned and is kept for the 3-D drawing.
    UnifiedDrawNormalCallback(GDevice& device, const ThreadPalette& palette, double left, double bottom, double right,
                              double top, DrawBuffer* buffer, const UnifiedDrawOptions& options, int last = 0);
    ~UnifiedDrawNormalCallback() override;
    UnifiedDrawNormalCallback(const UnifiedDrawNormalCallback&) = delete;
    UnifiedDrawNormalCallback& operator=(const UnifiedDrawNormalCallback&) = delete;

    // A sewn line (flag 0) in the colour the stitch's marks choose; a jump
    // (flag nonzero) leaves no line.
    void draw(const PStitch* from, const PStitch* to, int flag) override;
    // The thread of the lines that follow (an index outside the palette
    // draws black); answers 0.
    int setColor(uint8_t index) override;
    // The stitch's point as a square of the dot size (0 smallest), inverted
    // into the drawing with XOR on; only while dots are shown.
    void drawDot(const PStitch* stitch) override;
    // A stitch shorter or longer than allowed: sewn like any other, and,
    // while exceptions are shown, its end framed in the exception colour.
    void drawExceptional(const PStitch* from, const PStitch* to) override;
    // Ends what is drawn so far (nothing is held back on this device).
    virtual void flush() {}
    // Nonzero while nothing was drawn since the callback was made.
    virtual int empty() const { return drawn_ == 0 ? 1 : 0; }
    // The polyline buffer lines go through (not owned; may be null).
    virtual void setPolyline(void* polyline) { polyline_ = polyline; }
    virtual void setIsInsert(int on) { insert_ = on; }
    virtual void setIsOverride(int on) { override_ = on; }
    virtual void setIsRepeat(int on) { repeat_ = on; }
    // 1: lines are drawn in the background colour (erasing what a forward
    // pass drew).
    virtual void setEraseMode(int on) { erase_ = on; }
    virtual void setGrayMode(int on) { grayMode_ = on; }
    virtual void setDrawArea(double left, double bottom, double right, double top);

    void setOverrideColour(const GColor& c) { overrideColour_ = c; }
    void setGrayColour(const GColor& c) { grayColour_ = c; }
    void setBackgroundColour(const GColor& c) { backgroundColour_ = c; }
    void setRepeatColour(const GColor& c) { repeatColour_ = c; }
    // Repeat copies: position 0 is the design itself; positions 1 to 8 draw
    // the copy moved by dx and dy stitch units towards that neighbour.
    void setRepeatSettings(int position, double dx, double dy);
    void setDotSize(int size) { dotSize_ = size; }
    void setIsXOR(int on) { xor_ = on; }
    void setHideStitches(int on) { hide_ = on; }
    void setOptions(const UnifiedDrawOptions& options) { options_ = options; }

    const UnifiedDrawOptions& getOptions() const { return options_; }
    int getRepeatPosition() const { return repeatPosition_; }
    int getGrayMode() const { return grayMode_; }
    // Lines drawn since the callback was made.
    long getDrawnCount() const { return drawn_; }
    int getDotSize() const { return dotSize_; }
    int getIsXOR() const { return xor_; }
    const GColor& getOverrideColour() const { return overrideColour_; }
    const GColor& getBackgroundColour() const { return backgroundColour_; }
    // The colour an exceptional stitch's end is framed in.
    static GColor exceptionColour() { return GColor(255, 0, 255); }

protected:
    // The pen width of the lines (the 3-D callback draws them thicker).
    virtual int lineWidth() const { return 1; }

private:
    GColor lineColour() const;
    void usePen(const GPen& pen);
    GDevice& device_;
    ThreadPalette palette_;
    double area_[4];
    DrawBuffer* buffer_;
    void* polyline_ = nullptr;
    UnifiedDrawOptions options_;
    int last_;
    GColor thread_, overrideColour_, grayColour_ = GColor::DarkGrey, backgroundColour_ = GColor::White,
                                     repeatColour_{166, 166, 166};
    int insert_ = 0, override_ = 0, repeat_ = 0, erase_ = 0, grayMode_ = 0, hide_ = 0;
    int repeatPosition_ = 0;
    double dx_ = 0, dy_ = 0;
    int dotSize_ = 0, xor_ = 0;
    bool penSet_ = false;
    GPen pen_;
    long drawn_ = 0;
};

// The same callback for the three-dimensional view: the stitches stand out
// as thicker lines; gray mode draws the stitches after the player's
// position grey.
class UnifiedDraw3DCallback : public UnifiedDrawNormalCallback {
public:
    UnifiedDraw3DCallback(GDevice& device, const ThreadPalette& palette, double left, double bottom, double right,
                          double top, DrawBuffer* buffer, const UnifiedDrawOptions& options)
        : UnifiedDrawNormalCallback(device, palette, left, bottom, right, top, buffer, options) {}
    ~UnifiedDraw3DCallback() override;

protected:
    int lineWidth() const override { return 2; }
};
