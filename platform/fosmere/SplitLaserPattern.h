// A split laser pattern: a numbered record, kept in a design, of how laser
// cut runs that refer to it are cut: the frame speed (mm/s), the laser
// repeats, the aspirator's power (by number), whether both lasers cut (the
// split) or the right one alone, and the oscillator. Handled by value.
#pragma once
#include "besko/PString.h"
#include "fosmere/OscillatorPattern.h"

class SplitLaserPattern {
public:
    // Most patterns a design keeps.
    static constexpr int kMostPatterns = 50;

    SplitLaserPattern() { init(); }
    // A fresh record: no index (-1), speed 0, one repeat, aspirator 0, the
    // right laser alone, every oscillator value 0.
    void init();

    // The pattern's place in its design, from 0; -1 for none.
    int getIndex() const { return index_; }
    void setIndex(int index) { index_ = index; }
    int getSpeed() const { return speed_; }
    void setSpeed(int speed) { speed_ = speed; }
    int getRepeat() const { return repeat_; }
    void setRepeat(int repeat) { repeat_ = repeat; }
    int getAspirator() const { return aspirator_; }
    void setAspirator(int aspirator) { aspirator_ = aspirator; }
    // Nonzero: both lasers cut.
    int getSplit() const { return split_; }
    void setSplit(int split) { split_ = split ? 1 : 0; }
    OscillatorPattern& getOscillatorPattern() { return oscillator_; }
    const OscillatorPattern& getOscillatorPattern() const { return oscillator_; }

    // Whether the two cut alike: every value but the index equal.
    bool sameValues(const SplitLaserPattern& other) const;

    // The name of the aspirator power of that number; "" past the last.
    static PString getAspiratorNameByNo(int number);

private:
    int index_ = -1;
    int speed_ = 0;
    int repeat_ = 1;
    int aspirator_ = 0;
    int split_ = 0;
    OscillatorPattern oscillator_;
};
