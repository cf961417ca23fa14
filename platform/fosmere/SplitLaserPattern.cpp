/*
 * Keeps a design's laser patterns as a gapless list in which a pattern's place is its index. A
 * caller can look for an equal pattern with findSplitLaserPattern, ask newSplitLaserPattern for a
 * place when there is none, and store the record there through its own index. Asking for a place
 * changes nothing; the list changes in setSplitLaserPattern and removeLastSplitLaserPattern.
 */
#include "fosmere/SplitLaserPattern.h"
#include "fosmere/PDesign.h"
#include <iterator>

void SplitLaserPattern::init() {
    index_ = -1;
    speed_ = 0;
    repeat_ = 1;
    aspirator_ = 0;
    split_ = 0;
    oscillator_.init();
}

// The index is left out, so a record not yet placed in a design can match a stored one.
bool SplitLaserPattern::sameValues(const SplitLaserPattern& o) const {
    if (speed_ != o.speed_ || repeat_ != o.repeat_ || aspirator_ != o.aspirator_ || split_ != o.split_) return false;
    for (int s = 0; s < OscillatorPattern::kSteps; ++s)
        if (oscillator_.getPower(s) != o.oscillator_.getPower(s) ||
            oscillator_.getLeftHeight(s) != o.oscillator_.getLeftHeight(s) ||
            oscillator_.getRightHeight(s) != o.oscillator_.getRightHeight(s))
            return false;
    return true;
}

PString SplitLaserPattern::getAspiratorNameByNo(int number) {
    static const char* const kNames[] = {"Off", "Low", "Medium", "High"};
    if (number < 0 || number >= static_cast<int>(std::size(kNames))) return PString();
    return kNames[number];
}

// ---- the design's patterns ----

int UnifiedDesign::getSplitLaserPattern(int index, SplitLaserPattern& out) const {
    if (index < 0 || index >= getNumSplitLaserPatterns()) return 1;
    out = laserPatterns_[static_cast<size_t>(index)];
    // The index is stamped from the place asked for, whatever the stored record carries.
    out.setIndex(index);
    return 0;
}

int UnifiedDesign::findSplitLaserPattern(const SplitLaserPattern& pattern) const {
    for (size_t i = 0; i < laserPatterns_.size(); ++i)
        if (laserPatterns_[i].sameValues(pattern)) return static_cast<int>(i);
    return -1;
}

// Below the limit the answer is the place just past the end. In a full list it is the first place
// whose number, counted from 1, is missing from otherNumbers: with 1, 2 and 4 listed it is index
// 2, and storing there replaces that pattern. -1 means every number is taken.
int UnifiedDesign::newSplitLaserPattern(const SplitLaserPattern&, const PList<int>& otherNumbers,
                                        const PList<int>&) const {
    const int count = getNumSplitLaserPatterns();
    if (count < SplitLaserPattern::kMostPatterns) return count;
    for (int i = 0; i < count; ++i)
        if (!otherNumbers.contains(i + 1)) return i;
    return -1;
}

int UnifiedDesign::setSplitLaserPattern(const SplitLaserPattern& pattern) {
    const int index = pattern.getIndex();
    const int count = getNumSplitLaserPatterns();
    // An index equal to count appends; a larger one would leave a gap. With 50 patterns stored,
    // index 50 is refused but 0 to 49 can still be replaced.
    if (index < 0 || index > count || index >= SplitLaserPattern::kMostPatterns) return 1;
    if (index == count)
        laserPatterns_.push_back(pattern);
    else
        laserPatterns_[static_cast<size_t>(index)] = pattern;
    return 0;
}

int UnifiedDesign::removeLastSplitLaserPattern() {
    if (laserPatterns_.empty()) return 1;
    laserPatterns_.pop_back();
    return 0;
}
