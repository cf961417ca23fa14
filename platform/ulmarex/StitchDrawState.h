// The stitch draw state: it takes the stitches of a design one at a time and
// hands what is to be drawn to a callback (lines between sewn stitches,
// thread changes, machine commands, over-long stitches), flat or in 3-D.
#pragma once
#include "yarrick/PStitch.h"
#include <cstdint>

class StitchDrawState {
public:
    // What the draw state hands over; each draws what it is given.
    class Callback {
    public:
        virtual ~Callback() = default;
        // A line from one stitch to the next; flag nonzero for a move that is
        // not sewn (a jump).
        virtual void draw(const PStitch* from, const PStitch* to, int flag) = 0;
        // The thread of the lines that follow; answers the callback's choice.
        virtual int setColor(uint8_t index) = 0;
        // A machine command (trim, stop, colour change ...) at the stitch.
        virtual void drawCommand(const PStitch* stitch) { (void)stitch; }
        // A stitch point, when points are shown.
        virtual void drawDot(const PStitch* stitch) { (void)stitch; }
        // A stitch shorter or longer than the lengths allowed (one into the
        // same hole as the stitch before is neither).
        virtual void drawExceptional(const PStitch* from, const PStitch* to) { (void)from, (void)to; }
        virtual void drawSequin(const PStitch* stitch) { (void)stitch; }
        virtual void drawChain(const PStitch* from, const PStitch* to) { draw(from, to, 0); }
        virtual void drawMoss(const PStitch* from, const PStitch* to) { draw(from, to, 0); }
    };

    // mode 0 flat, 1 three-dimensional. The callback is not owned.
    StitchDrawState(Callback* callback, int mode);
    void setCallBack(Callback* callback) { callback_ = callback; }
    void setMinStitchLength(int length) { minLength_ = length; }
    void setMaxStitchLength(int length) { maxLength_ = length; }
    void setNumJumpsPerTrim(int jumps) { jumpsPerTrim_ = jumps; }
    void setJumpsAsSequins(int on) { jumpsAsSequins_ = on; }
    void setChenilleMode(int mode, int data) { chenilleMode_ = mode, chenilleData_ = data; }
    int getMode() const { return mode_; }
    int getMaxSequinXRadius() const { return maxSequinX_; }
    int getMaxSequinYRadius() const { return maxSequinY_; }
    // Takes the next stitch: nonzero when it was consumed (this state always
    // consumes; zero would ask for the same stitch again).
    int execute(const PStitch* stitch);
    // Forgets the previous stitch and the thread: the next stitch starts anew.
    void reset();

private:
    Callback* callback_;
    int mode_;
    int minLength_ = 0, maxLength_ = 0x7FFF;
    int jumpsPerTrim_ = 0xFFFF, jumpsAsSequins_ = 0;
    int chenilleMode_ = 0, chenilleData_ = 0;
    int maxSequinX_ = 0, maxSequinY_ = 0;
    const PStitch* last_ = nullptr;
    int colour_ = -1;
};
