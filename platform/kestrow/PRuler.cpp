/*
 * Works out where the ticks of a ruler fall and paints them with their labels. PRulerDivide::ticks
 * turns a start length and a length per pixel into a list of pixel positions, and paintEvent draws
 * that list along either axis. The marker is drawn separately, straight onto the window by
 * inversion, so it can be moved without a repaint.
 */
#include "kestrow/PRuler.h"
#include "kestrow/GContext.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// The round lengths a major tick may stand at, smallest first within a decade.
constexpr double kMetricSteps[] = {1, 2, 5};
// From one inch upwards the decade steps apply.
constexpr double kImperialFractions[] = {0.25, 0.5};
constexpr int kMajorPixels = 50;
constexpr int kMinorPixels = 5;

// At 0.03 per pixel a major tick needs at least 1.5, so 1 is too short and 2 is chosen. A need of
// 6 passes 5 and takes 10 from the next decade.
double majorLength(double perPixel, int metric) {
    double want = perPixel * kMajorPixels;
    if (!metric)
        for (double f : kImperialFractions)
            if (f >= want) return f;
    double decade = std::pow(10.0, std::floor(std::log10(want)));
    for (int i = 0; i < 4; ++i, decade *= 10)
        for (double m : kMetricSteps)
            if (m * decade >= want) return m * decade;
    return want;
}
}  // namespace

std::vector<PRulerDivide::Tick> PRulerDivide::ticks(int length) const {
    std::vector<Tick> out;
    double perPixel = std::fabs(step_);
    // Written as a negated comparison so that a NaN step is refused too.
    if (!(perPixel > 0) || !std::isfinite(perPixel) || !std::isfinite(start_) || length <= 0) return out;
    double major = majorLength(perPixel, metric_);
    int parts = 1;
    static constexpr int kMetricParts[] = {10, 5, 2}, kImperialParts[] = {8, 4, 2};
    // The finest division that keeps minor ticks 5 pixels apart wins: a major length of 2 at 0.03
    // per pixel splits into 10, about 6.7 pixels each.
    for (int n : metric_ ? kMetricParts : kImperialParts)
        if (major / n / perPixel >= kMinorPixels) {
            parts = n;
            break;
        }
    double minor = major / parts;
    double end = start_ + step_ * length;
    double lo = std::min<double>(start_, end), hi = std::max<double>(start_, end);
    // Counting whole multiples avoids summing rounding errors and lets i % parts find the major
    // ticks, below zero as well.
    for (long long i = static_cast<long long>(std::ceil(lo / minor)); i * minor <= hi; ++i) {
        double value = i * minor;
        int pixel = static_cast<int>(std::lround((value - start_) / step_));
        if (pixel < 0 || pixel >= length) continue;
        out.push_back({pixel, i % parts == 0 ? 1 : 0, value});
    }
    // With a negative step, rising values mean falling pixels; reversing restores pixel order.
    if (step_ < 0) std::reverse(out.begin(), out.end());
    return out;
}

PRuler::PRuler(PWindowObject* parent, int type, int thickness, int startOffset, int endOffset)
    : PWindow(parent, "", nullptr),
      type_(type),
      thickness_(thickness),
      startOffset_(startOffset),
      endOffset_(endOffset) {
    setStyle(WS_CHILD | WS_VISIBLE);
}

int PRuler::paintEvent(PEvent& e) {
    GContext* gc = e.getContext();
    if (!gc || !gc->getHDC()) return 1;
    HDC dc = gc->getHDC();
    RECT area = getClientArea();
    HBRUSH face = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &area, face);
    DeleteObject(face);
    bool across = type_ == 1;
    int length = across ? area.right : area.bottom;
    for (const PRulerDivide::Tick& t : divide_.ticks(length)) {
        // Mirrored along the ruler: in a length of 100, pixel 0 lands on 99.
        int at = across || !reverse_ ? t.pixel : length - 1 - t.pixel;
        int reach = t.major ? thickness_ : thickness_ / 4;
        if (across) {
            MoveToEx(dc, at, 0, nullptr);
            LineTo(dc, at, reach);
        } else {
            MoveToEx(dc, thickness_ - reach, at, nullptr);
            LineTo(dc, thickness_, at);
        }
        if (!t.major) continue;
        char label[32];
        int n = std::snprintf(label, sizeof label, "%g", t.value);
        TextOut(dc, across ? at + 2 : 1, across ? thickness_ / 2 - 2 : at + 1, label, n);
    }
    return 1;
}

// To move a shown marker, call this, then moveMarker, then this again; moving first would leave
// the old line behind.
void PRuler::drawMarker() {
    HWND hwnd = getHWND();
    if (!hwnd || marker_ == kNoMarker) return;
    RECT area = getClientArea();
    bool across = type_ == 1;
    if (marker_ < 0 || marker_ >= (across ? area.right : area.bottom)) return;
    HDC dc = GetDC(hwnd);
    int old = SetROP2(dc, R2_NOT);
    if (across) {
        MoveToEx(dc, marker_, 0, nullptr);
        LineTo(dc, marker_, area.bottom);
    } else {
        MoveToEx(dc, 0, marker_, nullptr);
        LineTo(dc, area.right, marker_);
    }
    SetROP2(dc, old);
    ReleaseDC(hwnd, dc);
}
