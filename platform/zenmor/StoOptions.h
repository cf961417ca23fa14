// The options of stitch-to-outline recognition: how stitch files are brought
// in (as a plain stitch file, as stitch segments, or converted to outlines),
// the tolerances the recognition works with, and the sequins it gives the
// sequin stitches it finds.
#pragma once
#include "besko/PGUIDWrapper.h"

class PProfile;

class StoOptions {
public:
    // Recognition types.
    enum : int { kNone = 0, kStitchSegments = 1, kOutlines = 2 };
    // Connection types.
    enum : int { kConnectionsNotKept = 0, kConnectionsAsStitchSegments = 1 };

    // The options a new option set starts with.
    static const StoOptions& getDefault();

    int getStoType() const { return stoType_; }
    void setStoType(int type) { stoType_ = type; }

    int getConnectionType() const { return connectionType_; }
    void setConnectionType(int type) { connectionType_ = type; }
    int getAutoDetectConnections() const { return autoDetectConnections_; }
    void setAutoDetectConnections(int on) { autoDetectConnections_ = on; }
    int getIgnoreZeroLengthStitches() const { return ignoreZeroLengthStitches_; }
    void setIgnoreZeroLengthStitches(int on) { ignoreZeroLengthStitches_ = on; }
    // Lengths in embroidery points (tenths of a millimetre).
    double getMaximumIsdAllowable() const { return maximumIsd_; }
    void setMaximumIsdAllowable(double points) { maximumIsd_ = points; }
    int getMaxStitchLength() const { return maxStitchLength_; }
    void setMaxStitchLength(int points) { maxStitchLength_ = points; }
    // Fractions (0.15 is 15 percent).
    double getDensityVariationTolerance() const { return densityVariation_; }
    void setDensityVariationTolerance(double fraction) { densityVariation_ = fraction; }
    double getRunStitchLengthVariation() const { return runLengthVariation_; }
    void setRunStitchLengthVariation(double fraction) { runLengthVariation_ = fraction; }
    int getMinStitchesForRun() const { return minStitchesForRun_; }
    void setMinStitchesForRun(int count) { minStitchesForRun_ = count; }

    // The sequins: whether a pattern is used, the pattern, and each of the
    // two sequins' shape, needle, size and hole size (in fifths of a
    // millimetre).
    int getIsUseSequinPattern() const { return useSequinPattern_; }
    void setIsUseSequinPattern(int on) { useSequinPattern_ = on; }
    const PGUIDWrapper& getSequinPattern() const { return sequinPattern_; }
    void setSequinPattern(const PGUIDWrapper& pattern) { sequinPattern_ = pattern; }
    const PGUIDWrapper& getSequin1Shape() const { return sequinShape_[0]; }
    void setSequin1Shape(const PGUIDWrapper& shape) { sequinShape_[0] = shape; }
    const PGUIDWrapper& getSequin2Shape() const { return sequinShape_[1]; }
    void setSequin2Shape(const PGUIDWrapper& shape) { sequinShape_[1] = shape; }
    int getSequin1Needle() const { return sequinNeedle_[0]; }
    void setSequin1Needle(int needle) { sequinNeedle_[0] = needle; }
    int getSequin2Needle() const { return sequinNeedle_[1]; }
    void setSequin2Needle(int needle) { sequinNeedle_[1] = needle; }
    double getSequin1Size() const { return sequinSize_[0]; }
    void setSequin1Size(double size) { sequinSize_[0] = size; }
    double getSequin2Size() const { return sequinSize_[1]; }
    void setSequin2Size(double size) { sequinSize_[1] = size; }
    double getSequin1HoleSize() const { return sequinHole_[0]; }
    void setSequin1HoleSize(double size) { sequinHole_[0] = size; }
    double getSequin2HoleSize() const { return sequinHole_[1]; }
    void setSequin2HoleSize(double size) { sequinHole_[1] = size; }

    // The options of one option set (each open road keeps its own) from the
    // profile; a value missing or outside its range reads as the default.
    void load(const PProfile& profile, int set);
    void save(PProfile& profile, int set) const;

    bool operator==(const StoOptions&) const = default;

private:
    int stoType_ = kStitchSegments;
    int connectionType_ = kConnectionsNotKept;
    int autoDetectConnections_ = 1;
    int ignoreZeroLengthStitches_ = 1;
    double maximumIsd_ = 5.0;
    int maxStitchLength_ = 127;
    double densityVariation_ = 0.15;
    double runLengthVariation_ = 0.25;
    int minStitchesForRun_ = 3;
    int useSequinPattern_ = 0;
    PGUIDWrapper sequinPattern_ = PGUIDWrapper::fromNumber(1);
    PGUIDWrapper sequinShape_[2] = {PGUIDWrapper::circle(), PGUIDWrapper::circle()};
    int sequinNeedle_[2] = {2, 9};
    double sequinSize_[2] = {35.0, 15.0};
    double sequinHole_[2] = {8.0, 6.0};
};
