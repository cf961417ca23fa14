// The condensed stitch format: a headerless sequence of 5-byte records,
// point records with coordinates and function records with commands and
// parameters, built in memory and written in one go.
#pragma once
#include "besko/geometry.h"
#include <cstdint>
#include <string>
#include <vector>

// One record: five bytes written in order.
struct cndrec {
    uint8_t b[5] = {};
    bool operator==(const cndrec&) const = default;
};

// The function records, one name per row of CondensedRecords.def.
enum class CndRecord {
#define CND_RECORD(name, b0, id, sub, carriesValue, b3, b4) name,
#include "halvane/CondensedRecords.def"
#undef CND_RECORD
};
struct CndRecordKind {
    const char* name;
    uint8_t b0, id, sub;
    bool carriesValue;
    uint8_t b3, b4;
};
// The row of a record.
const CndRecordKind& cndRecordKind(CndRecord record);

// Nonzero when the configuration profile offers saving as condensed
// ("User Context::Melco Condensed", "allowSaveAs" exactly 1).
bool isCondensedSaveAsAllowed();

// The process's export scale: design units times 6 times it give file
// units. Every new writer puts it back to 1.
void setExportScale(double scale);
double getExportScale();
double getUnitFactor();
// floor(x + 0.5).
int roundToInt(double x);

// The writer and its record buffer, with the state the record builders
// share while they walk a design. A coordinate or value that does not fit
// its field is not cut to its low bits: the writer remembers the fault and
// refuses to write the file.
class cndFile : public std::vector<cndrec> {
public:
    cndFile();
    virtual ~cndFile();

    // Appends a record of the five bytes; a byte outside -128 .. 255 is a
    // range fault.
    void addRecord(int b0, int b1, int b2, int b3, int b4);
    // Appends a function record of the catalogue; value is the raw
    // (already scaled) number of a record that carries one.
    void addRecord(CndRecord record, int value = 0);
    // Appends a point record of the kind for signed 16-bit file units.
    void addCoordinates(int kind, int x, int y);
    // Appends a point given in design units (relative to the first point
    // in relative mode).
    void addPoint(int kind, double x, double y);
    void addPoint(int kind, const DPoint& p) { addPoint(kind, p.x, p.y); }
    // Appends (b0, id, sub, w / 128, w mod 128) with w = value x 10 rounded.
    void addValueRecord(int b0, int id, int sub, double value);
    // The density or stitch length record, only when its rounded raw value
    // changed.
    void setDensity(double value);
    void setStitchLength(double value);
    void writeDensityRecord(int raw);
    void writeStitchLengthRecord(int raw);
    int16_t getLastStitchLength() const { return lastStitchLength; }
    void setRelative(bool on);
    void setBaseDensity(double density) { baseDensity = density; }
    double getBaseDensity() const { return baseDensity; }

    // True when a coordinate or value did not fit its field.
    bool hasRangeFault() const { return rangeFaults_ > 0; }
    int rangeFaults() const { return rangeFaults_; }

    // Writes the records to the path whole, or leaves the old file as it
    // was: false when a range fault was met or the write failed.
    bool saveToFile(const std::string& path) const;

    // The records as the file holds them.
    std::string bytes() const;

    double baseDensity = 4.0;
    int16_t lastStitchLength = -1;
    int16_t lastDensity = -1;
    bool afterFill = false;
    bool segmentSinceJump = false;
    bool jumpPending = false;
    int stitchToOutlineDepth = 0;
    int complexFillDepth = 0;
    bool saveComplexFill = true;
    bool commandPending = true;
    DPoint position;
    bool relative = true;
    double origin[2] = {0, 0};
    bool originSet = false;
    void* scratchWindow = nullptr;

private:
    // A signed 16-bit value split into its two digits, or a range fault.
    bool splitValue(int w, int& high, int& low);
    int rangeFaults_ = 0;
};
