// Stitch-to-outline recognition: its options.
#include "hestor/PProfile.h"
#include "zenmor/StoOptions.h"
#include <cmath>
#include <cstdio>
#include <string>

namespace {
// Each option set has its own section: set 2 reads and writes "Stitch To Outline 2".
PString sectionOf(int set) { return PString("Stitch To Outline ") + PString::fromInt(set); }

// The largest length or count the options keep: beyond it a value is no
// tolerance of a stitch file but a typing slip.
constexpr double kMaxLength = 32767.0;
// Bounds the stitch count of a run, where kMaxLength bounds lengths and sizes.
constexpr int kMaxCount = 10000;

// A value outside lo to hi is replaced by the fallback, not moved to the nearer bound: a
// MaxStitchLength of 40000 reads as 127, not 32767.
int intIn(const PProfile& p, const PString& section, const char* key, int fallback, int lo, int hi) {
    const int v = p.getIntVal(section, key, fallback);
    return v >= lo && v <= hi ? v : fallback;
}
double doubleIn(const PProfile& p, const PString& section, const char* key, double fallback, double lo, double hi) {
    const double v = p.getDoubleVal(section, key, fallback);
    // NaN and the infinities take the fallback too, so no option read here can upset later
    // comparisons.
    return std::isfinite(v) && v >= lo && v <= hi ? v : fallback;
}

// An identifier as 32 hex digits; a text that is not one reads as the fallback.
PString hexOf(const PGUIDWrapper& id) {
    std::string s;
    // Two digits and the terminating zero that snprintf writes.
    char two[3];
    for (uint8_t b : id.bytes()) {
        std::snprintf(two, sizeof two, "%02X", b);
        s += two;
    }
    return PString(s);
}
// Reads back what hexOf writes, two digits to a byte in the same order; lower-case digits are
// accepted as well.
PGUIDWrapper idIn(const PProfile& p, const PString& section, const char* key, const PGUIDWrapper& fallback) {
    const std::string s = p.getString(section, key, PString()).str();
    // The length is tested before any digit is read, as the loop steps through the text by
    // position without looking for its end.
    if (s.size() != 32) return fallback;
    PGUIDWrapper::Bytes bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned v = 0;
        // One pair that cannot be read gives up the whole identifier, so a half-read one is never
        // returned.
        if (std::sscanf(s.c_str() + 2 * i, "%2x", &v) != 1) return fallback;
        bytes[i] = static_cast<uint8_t>(v);
    }
    return PGUIDWrapper(bytes);
}
}  // namespace

// Built once, on the first call, from the member initialisers in the class; changing an
// initialiser there also changes what load falls back to.
const StoOptions& StoOptions::getDefault() {
    static const StoOptions defaults;
    return defaults;
}

// Replaces every option. A missing or refused value becomes the default and not what the object
// held before, so loading into a used object gives the same result as loading into a new one.
void StoOptions::load(const PProfile& profile, int set) {
    const PString s = sectionOf(set);
    const StoOptions& d = getDefault();
    stoType_ = intIn(profile, s, "Type", d.stoType_, kNone, kOutlines);
    connectionType_ = intIn(profile, s, "ConnectionType", d.connectionType_, 0, 1);
    autoDetectConnections_ = intIn(profile, s, "AutoDetectConnections", d.autoDetectConnections_, 0, 1);
    ignoreZeroLengthStitches_ = intIn(profile, s, "IgnoreZeroLengthStitches", d.ignoreZeroLengthStitches_, 0, 1);
    // The lower bound is just above zero, so a stored 0 is refused and reads as 5.0.
    maximumIsd_ = doubleIn(profile, s, "MaximumISD", d.maximumIsd_, 1e-6, kMaxLength);
    maxStitchLength_ = intIn(profile, s, "MaxStitchLength", d.maxStitchLength_, 1, int(kMaxLength));
    // Both variations are fractions, so the upper bound of 100.0 means 10000 percent.
    densityVariation_ = doubleIn(profile, s, "DensityVariation", d.densityVariation_, 0.0, 100.0);
    runLengthVariation_ = doubleIn(profile, s, "RunLengthVariation", d.runLengthVariation_, 0.0, 100.0);
    minStitchesForRun_ = intIn(profile, s, "MinStitchesForRun", d.minStitchesForRun_, 1, kMaxCount);
    useSequinPattern_ = intIn(profile, s, "UseSequinPattern", d.useSequinPattern_, 0, 1);
    sequinPattern_ = idIn(profile, s, "SequinPattern", d.sequinPattern_);
    const char* shapeKeys[2] = {"Sequin1Shape", "Sequin2Shape"};
    const char* needleKeys[2] = {"Sequin1Needle", "Sequin2Needle"};
    const char* sizeKeys[2] = {"Sequin1Size", "Sequin2Size"};
    const char* holeKeys[2] = {"Sequin1HoleSize", "Sequin2HoleSize"};
    // Index 0 is sequin 1 and index 1 is sequin 2, each with its own defaults: a needle of 0 reads
    // as 2 for the first and 9 for the second.
    for (int i = 0; i < 2; ++i) {
        sequinShape_[i] = idIn(profile, s, shapeKeys[i], d.sequinShape_[i]);
        sequinNeedle_[i] = intIn(profile, s, needleKeys[i], d.sequinNeedle_[i], 1, 255);
        sequinSize_[i] = doubleIn(profile, s, sizeKeys[i], d.sequinSize_[i], 0.0, kMaxLength);
        sequinHole_[i] = doubleIn(profile, s, holeKeys[i], d.sequinHole_[i], 0.0, kMaxLength);
    }
}

// The section and key names must stay the same as in load, or the option silently reads as its
// default. Values are written unchecked: a MaxStitchLength set to 0 is stored as 0 and comes back
// as 127.
void StoOptions::save(PProfile& profile, int set) const {
    const PString s = sectionOf(set);
    profile.setIntVal(s, "Type", stoType_);
    profile.setIntVal(s, "ConnectionType", connectionType_);
    profile.setIntVal(s, "AutoDetectConnections", autoDetectConnections_);
    profile.setIntVal(s, "IgnoreZeroLengthStitches", ignoreZeroLengthStitches_);
    profile.setDoubleVal(s, "MaximumISD", maximumIsd_);
    profile.setIntVal(s, "MaxStitchLength", maxStitchLength_);
    profile.setDoubleVal(s, "DensityVariation", densityVariation_);
    profile.setDoubleVal(s, "RunLengthVariation", runLengthVariation_);
    profile.setIntVal(s, "MinStitchesForRun", minStitchesForRun_);
    profile.setIntVal(s, "UseSequinPattern", useSequinPattern_);
    profile.setString(s, "SequinPattern", hexOf(sequinPattern_));
    const char* shapeKeys[2] = {"Sequin1Shape", "Sequin2Shape"};
    const char* needleKeys[2] = {"Sequin1Needle", "Sequin2Needle"};
    const char* sizeKeys[2] = {"Sequin1Size", "Sequin2Size"};
    const char* holeKeys[2] = {"Sequin1HoleSize", "Sequin2HoleSize"};
    for (int i = 0; i < 2; ++i) {
        profile.setString(s, shapeKeys[i], hexOf(sequinShape_[i]));
        profile.setIntVal(s, needleKeys[i], sequinNeedle_[i]);
        profile.setDoubleVal(s, sizeKeys[i], sequinSize_[i]);
        profile.setDoubleVal(s, holeKeys[i], sequinHole_[i]);
    }
}
