// A machine format: how a design's stitches are written for one kind of
// embroidery machine. Options are values; two are equal when every field is.
#pragma once
#include "firrow/PDiskFileFormat.h"

class StitchOptions {
public:
    StitchOptions() = default;

    // The disk file format the machine reads (PDFF_None until chosen).
    int getFileFormat() const { return fileFormat_; }
    void setFileFormat(int f) { fileFormat_ = f; }
    // Jumps in a row that the machine takes for a trim (0: it never does).
    int getJumpsPerTrim() const { return jumpsPerTrim_; }
    void setJumpsPerTrim(int n) { jumpsPerTrim_ = n; }
    // Nonzero when trims are written as jumps.
    int getTrimsAsJumps() const { return trimsAsJumps_; }
    void setTrimsAsJumps(int on) { trimsAsJumps_ = on ? 1 : 0; }

    bool operator==(const StitchOptions& o) const {
        return fileFormat_ == o.fileFormat_ && jumpsPerTrim_ == o.jumpsPerTrim_ && trimsAsJumps_ == o.trimsAsJumps_;
    }
    bool operator!=(const StitchOptions& o) const { return !(*this == o); }

private:
    int fileFormat_ = PDFF_None;
    int jumpsPerTrim_ = 0;
    int trimsAsJumps_ = 0;
};
