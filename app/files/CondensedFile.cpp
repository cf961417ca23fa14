/*
 * Encodes points, values and commands as 5-byte records, collects them in the writer (itself the
 * vector) and saves them. Scaling and rounding come first, then splitting into base-128 digits,
 * and the five-int addRecord appends the result. Misfits are counted on the way rather than
 * reported to the caller, and saveToFile consults that count at the end. The export scale is
 * process state outside the writer, so set it after constructing one and before adding points.
 */
#include "files/CondensedFile.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "hestor/PProfile.h"
#include <cmath>
#include <cstdlib>

namespace {

struct ExportScale {
    double value = 1.0;
};
double& exportScale() { return platform::processState<ExportScale>().value; }

constexpr CndRecordKind kRecordKinds[] = {
#define CND_RECORD(name, b0, id, sub, carriesValue, b3, b4) {#name, b0, id, sub, carriesValue != 0, b3, b4},
#include "halvane/CondensedRecords.def"
#undef CND_RECORD
};

// A value that a 16-bit field holds: -32767 .. 32767 (-32768 has no
// magnitude of its own).
bool fits16(double v) { return std::isfinite(v) && v >= -32767 && v <= 32767; }

}  // namespace

// The enum and kRecordKinds expand the same list, so an enumerator's number is its row.
const CndRecordKind& cndRecordKind(CndRecord record) { return kRecordKinds[static_cast<int>(record)]; }

bool isCondensedSaveAsAllowed() {
    IConsoleApp* console = getConsoleApp();
    PProfile* config = console ? console->getConfigProfile() : nullptr;
    return config && config->getIntVal("User Context::Melco Condensed", "allowSaveAs", 0) == 1;
}

void setExportScale(double scale) { exportScale() = scale; }
double getExportScale() { return exportScale(); }
double getUnitFactor() { return exportScale() / 10; }
int roundToInt(double x) { return static_cast<int>(std::floor(x + 0.5)); }

// Constructing a second writer also resets the scale for points the first has yet to add.
cndFile::cndFile() { exportScale() = 1.0; }
cndFile::~cndFile() = default;

// Negative bytes wrap to two's complement: -2 is stored as 254. A misfit still appends a record,
// cut to its low byte.
void cndFile::addRecord(int b0, int b1, int b2, int b3, int b4) {
    cndrec r;
    const int in[5] = {b0, b1, b2, b3, b4};
    for (int i = 0; i < 5; ++i) {
        if (in[i] < -128 || in[i] > 255) ++rangeFaults_;
        r.b[i] = static_cast<uint8_t>(in[i] & 0xFF);
    }
    push_back(r);
}

// 300 gives 2 and 44; -300 gives -2 and -44, so high * 128 + low restores the value with either
// sign.
bool cndFile::splitValue(int w, int& high, int& low) {
    if (w < -32767 || w > 32767) {
        ++rangeFaults_;
        high = low = 0;
        return false;
    }
    // Truncating division: the remainder takes the sign of w.
    high = w / 128;
    low = w % 128;
    return true;
}

void cndFile::addRecord(CndRecord record, int value) {
    const CndRecordKind& k = cndRecordKind(record);
    int b3 = k.b3, b4 = k.b4;
    if (k.carriesValue) {
        if (record == CndRecord::RailFillStyle || record == CndRecord::ComplexBoundary ||
            record == CndRecord::ComplexMarker || record == CndRecord::ComplexUnderlay) {
            // A small number in the last byte beside a fixed first one.
            if (value < 0 || value > 127) ++rangeFaults_;
            b4 = value & 0x7F;
        } else {
            splitValue(value, b3, b4);
        }
    }
    addRecord(k.b0, k.id, k.sub, b3, b4);
}

// Magnitude and sign travel apart: b0 has 0x40 for a negative x and 0x20 for a y of zero or more.
// Kind 1 at (-300, 5) becomes 0x61, 2, 44, 0, 5.
void cndFile::addCoordinates(int kind, int x, int y) {
    if (x < -32767 || x > 32767 || y < -32767 || y > 32767) {
        ++rangeFaults_;
        x = y = 0;
    }
    const int ax = std::abs(x), ay = std::abs(y);
    const int b0 = (kind & 0x0F) | (x < 0 ? 0x40 : 0) | (y >= 0 ? 0x20 : 0);
    addRecord(b0, ax / 128, ax % 128, ay / 128, ay % 128);
}

void cndFile::addPoint(int kind, double x, double y) {
    if (relative) {
        if (originSet) {
            x -= origin[0];
            y -= origin[1];
        } else {
            origin[0] = x;
            origin[1] = y;
            originSet = true;
            x = y = 0;
        }
    }
    const double fx = std::floor(x * 6 * exportScale() + 0.5), fy = std::floor(y * 6 * exportScale() + 0.5);
    // The range is tested while the numbers are still doubles, since casting an oversized or NaN
    // double to int is undefined.
    if (!fits16(fx) || !fits16(fy)) {
        ++rangeFaults_;
        addCoordinates(kind, 0, 0);
        return;
    }
    addCoordinates(kind, static_cast<int>(fx), static_cast<int>(fy));
}

void cndFile::addValueRecord(int b0, int id, int sub, double value) {
    const double w = std::floor(value * 10 + 0.5);
    int high = 0, low = 0;
    if (!fits16(w))
        ++rangeFaults_;
    else
        splitValue(static_cast<int>(w), high, low);
    addRecord(b0, id, sub, high, low);
}

void cndFile::setDensity(double value) {
    const double w = std::floor(value * 10 + 0.5);
    if (!fits16(w)) {
        ++rangeFaults_;
        return;
    }
    const int16_t raw = static_cast<int16_t>(w);
    // -1 means nothing written yet. 4.0 and 4.04 both round to raw 40, so the second adds no
    // record; a negative raw is written on each call.
    if (lastDensity >= 0 && lastDensity == raw) return;
    writeDensityRecord(raw);
    lastDensity = raw;
}

void cndFile::setStitchLength(double value) {
    const double w = std::floor(value * 10 + 0.5);
    if (!fits16(w)) {
        ++rangeFaults_;
        return;
    }
    const int16_t raw = static_cast<int16_t>(w);
    if (lastStitchLength >= 0 && lastStitchLength == raw) return;
    writeStitchLengthRecord(raw);
    lastStitchLength = raw;
}

void cndFile::writeDensityRecord(int raw) { addRecord(CndRecord::Density, raw); }
void cndFile::writeStitchLengthRecord(int raw) { addRecord(CndRecord::StitchLength, raw); }

// Even a call with the same mode forgets the origin, so the next relative point starts a new one
// at (0, 0).
void cndFile::setRelative(bool on) {
    relative = on;
    origin[0] = origin[1] = 0;
    originSet = false;
}

std::string cndFile::bytes() const {
    std::string out;
    out.reserve(size() * 5);
    for (const cndrec& r : *this) out.append(reinterpret_cast<const char*>(r.b), 5);
    return out;
}

bool cndFile::saveToFile(const std::string& path) const {
    if (hasRangeFault()) return false;
    return platform::files::writeFileSafely(path, bytes());
}
