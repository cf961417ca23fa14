// The question a stitch client answers before the automatic commands set
// its trim and lock stitches.
#pragma once
#include "jorlane/StitchClient.h"

// What the client allows around trims and lock stitches, as five answers:
// first it can sew an end lock, second it always trims at its end, third it
// sews its own start lock, fourth its own end lock, fifth it asks the lock
// stitches around a trim.
class StitchClientQuery_TrimLockStitch : public StitchClientQuery {
public:
    StitchClientQuery_TrimLockStitch(int& a1, int& a2, int& a3, int& a4, int& a5)
        : first(a1), second(a2), third(a3), fourth(a4), fifth(a5) {}
    int& first;
    int& second;
    int& third;
    int& fourth;
    int& fifth;
};
