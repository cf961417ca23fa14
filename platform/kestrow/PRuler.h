// Rulers along the edges of a drawing: a division object says which length a
// pixel of the ruler stands for, the ruler window shows it.
#pragma once
#include "kestrow/PWindowObject.h"
#include <vector>

// The division of a ruler: the length at its first pixel and the length of
// one pixel, in centimetres (metric) or inches (imperial).
class PRulerDivide {
public:
    void initMetric(float start, float pixelStep) { init(start, pixelStep, 1); }
    void initImperial(float start, float pixelStep) { init(start, pixelStep, 0); }
    int isMetric() const { return metric_; }
    float getStart() const { return start_; }
    float getPixelStep() const { return step_; }

    struct Tick {
        int pixel;     // from the ruler's start
        int major;     // 1 where a length is written
        double value;  // the length at the tick
    };
    // The ticks within the first `length` pixels: major ticks at a round
    // length (1, 2 or 5 times a power of ten; halves and quarters for inches)
    // at least 50 pixels apart, minor ticks between them at least 5 apart.
    std::vector<Tick> ticks(int length) const;

private:
    void init(float start, float step, int metric) {
        start_ = start;
        step_ = step;
        metric_ = metric;
    }
    float start_ = 0, step_ = 0;
    int metric_ = 1;
};

// A ruler window: type 1 runs across (lengths grow to the right), type 2 runs
// down (lengths grow downwards unless reversed). The thickness is its width
// across; the two offsets are the room left free at its start and end.
class PRuler : public PWindow {
public:
    PRuler(PWindowObject* parent, int type, int thickness, int startOffset, int endOffset);
    const char* getClassName() const override { return "PRuler"; }
    int getType() const { return type_; }
    int getThickness() const { return thickness_; }
    int getStartOffset() const { return startOffset_; }
    int getEndOffset() const { return endOffset_; }
    // 1: lengths grow towards the ruler's start (upwards for a vertical one).
    void setReverseFlag(int on) { reverse_ = on; }
    int getReverseFlag() const { return reverse_; }
    PRulerDivide& getDivide() { return divide_; }
    const PRulerDivide& getDivide() const { return divide_; }
    int paintEvent(PEvent& e) override;

    // The marker shows where the pointer is: a line across the ruler at a
    // pixel along it (window coordinates). It is drawn inverted, so drawing
    // it twice at the same place removes it; kNoMarker keeps it off the ruler.
    static constexpr int kNoMarker = 0x7FFFFFFF;
    void drawMarker();
    void moveMarker(int pixel) { marker_ = pixel; }
    int getMarker() const { return marker_; }

private:
    int type_, thickness_, startOffset_, endOffset_;
    int reverse_ = 0;
    int marker_ = kNoMarker;
    PRulerDivide divide_;
};
