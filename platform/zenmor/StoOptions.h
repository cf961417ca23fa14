// The options of stitch-to-outline recognition: how stitch files are brought
// in (as a plain stitch file, as stitch segments, or converted to outlines).
#pragma once

class PProfile;

class StoOptions {
public:
    // Recognition types.
    enum : int { kNone = 0, kStitchSegments = 1, kOutlines = 2 };

    int getStoType() const { return stoType_; }
    void setStoType(int type) { stoType_ = type; }

    // The options of one option set (each open road keeps its own) from the
    // profile; a value outside the known types reads as the default.
    void load(const PProfile& profile, int set);
    void save(PProfile& profile, int set) const;

private:
    int stoType_ = kStitchSegments;
};
