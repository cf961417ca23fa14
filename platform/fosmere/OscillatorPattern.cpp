/*
 * Holds the values of the pattern's steps in steps_; the setters and spins store through limited()
 * and reach a step only after valid(), so stored values stay in range and a bad index touches
 * nothing.
 */
#include "fosmere/OscillatorPattern.h"
#include <algorithm>
#include <cmath>

namespace {
// Kept to a tenth within 0..max; what is not a number reads as 0.
double limited(double v, double max) {
    // Positive infinity gives max; negative infinity and NaN both fail v > 0 and give 0.
    if (!std::isfinite(v)) return v > 0 ? max : 0.0;
    // Rounding also clears the binary residue of repeated spins: 0.1 + 0.2 is stored as 0.3.
    return std::clamp(std::round(v * 10.0) / 10.0, 0.0, max);
}
bool valid(int step) { return step >= 0 && step < OscillatorPattern::kSteps; }
}  // namespace

void OscillatorPattern::init() {
    for (Step& s : steps_) s = Step{};
}

void OscillatorPattern::setPower(int step, double power) {
    if (valid(step)) steps_[step].power = limited(power, kMaxPower);
}

void OscillatorPattern::setLeftHeight(int step, double height) {
    if (valid(step)) steps_[step].left = limited(height, kMaxHeight);
}

void OscillatorPattern::setRightHeight(int step, double height) {
    if (valid(step)) steps_[step].right = limited(height, kMaxHeight);
}

void OscillatorPattern::setPowerSpin(int step, int spin) {
    if (valid(step)) steps_[step].power = limited(steps_[step].power + spin * kPowerSpin, kMaxPower);
}

void OscillatorPattern::setHeightSpin(int step, int spin) {
    if (!valid(step)) return;
    // Each lens stops at its own limit, so the gap can shrink: 10.0 and 9.0 spun by 5 become 10.0
    // and 9.5.
    steps_[step].left = limited(steps_[step].left + spin * kHeightSpin, kMaxHeight);
    steps_[step].right = limited(steps_[step].right + spin * kHeightSpin, kMaxHeight);
}

double OscillatorPattern::getPower(int step) const { return valid(step) ? steps_[step].power : 0.0; }
double OscillatorPattern::getLeftHeight(int step) const { return valid(step) ? steps_[step].left : 0.0; }
double OscillatorPattern::getRightHeight(int step) const { return valid(step) ? steps_[step].right : 0.0; }
