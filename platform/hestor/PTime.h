// A point in time of the file library.
#pragma once
#include "besko/PString.h"
#include <cstdint>

class PTime {
public:
    // The current time.
    PTime();
    explicit PTime(int64_t secondsSinceEpoch) : seconds_(secondsSinceEpoch) {}
    // Local time as "Mon Jan 05 14:03:09 2009".
    PString asString() const;
    int64_t seconds() const { return seconds_; }

private:
    int64_t seconds_;
};
