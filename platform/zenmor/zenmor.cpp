// Stitch-to-outline recognition: its options.
#include "hestor/PProfile.h"
#include "zenmor/StoOptions.h"

namespace {
PString sectionOf(int set) { return PString("Stitch To Outline ") + PString::fromInt(set); }
}  // namespace

void StoOptions::load(const PProfile& profile, int set) {
    const int type = profile.getIntVal(sectionOf(set), "Type", kStitchSegments);
    stoType_ = type >= kNone && type <= kOutlines ? type : kStitchSegments;
}

void StoOptions::save(PProfile& profile, int set) const { profile.setIntVal(sectionOf(set), "Type", stoType_); }
