// The options of stitch-to-outline recognition: how stitch files are brought
// in (as a plain stitch file, as stitch segments, or converted to outlines).
#pragma once

class StoOptions {
public:
    // Recognition types.
    enum : int { kNone = 0, kStitchSegments = 1, kOutlines = 2 };

    int getStoType() const { return stoType_; }
    void setStoType(int type) { stoType_ = type; }

private:
    int stoType_ = kStitchSegments;
};
