// The design file: one versioned container of our own for every design
// format the library writes. Reading is bounded and checked; a file that
// fails any check leaves the design as it was.
#include "althrom/ThreadDB.h"
#include "core/SafeFile.h"
#include "firrow/DesignContainer.h"
#include "firrow/StitchFile.h"
#include "fosmere/ClientDataStream.h"
#include "fosmere/PDesign.h"
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr size_t kMaxFileSize = 16 * 1024 * 1024;
constexpr const char (&kMagic)[4] = kDesignContainerMagic;
constexpr int32_t kContainerVersion = kDesignContainerVersion;
constexpr int32_t kMaxText = 1024;

constexpr int kOk = 0;
constexpr int kFileNotFound = 2;
constexpr int kInvalidData = 13;
constexpr int kWriteFault = 29;

void writeText(ClientDataStream& out, const PString& s) {
    out.writeLong(static_cast<int32_t>(s.length()));
    for (char c : s.str()) out.writeLong(static_cast<unsigned char>(c));
}

int readText(ClientDataStream& in, PString& s) {
    int32_t n = 0;
    if (in.readLong(n) || n < 0 || n > kMaxText) return 1;
    std::string t;
    for (int32_t i = 0; i < n; ++i) {
        int32_t c = 0;
        if (in.readLong(c) || c < 0 || c > 255) return 1;
        t += static_cast<char>(c);
    }
    s = PString(std::move(t));
    return 0;
}

struct Contents {
    int32_t diskFileFormat = 0;
    DozHeader header;
    PString name;
    PString machineFormatName;
    StitchOptions machineFormat;
};

int readContents(const PString& path, Contents& c) {
    // Only a regular file is read (a FIFO or a device in its place is not
    // waited on), and no more of it than the bound.
    std::string data;
    switch (platform::files::readRegularFile(hostPath(path), kMaxFileSize, data)) {
    case platform::files::ReadStatus::Ok: break;
    case platform::files::ReadStatus::TooLarge: return kInvalidData;
    default: return kFileNotFound;
    }
    std::vector<uint8_t> bytes(data.begin(), data.end());
    if (bytes.size() < sizeof kMagic || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
        return kInvalidData;
    ClientDataStream in(std::move(bytes));
    in.seek(sizeof kMagic);
    int32_t version = 0;
    if (in.readLong(version) || version != kContainerVersion) return kInvalidData;
    int32_t v[6] = {};
    if (in.readLong(c.diskFileFormat)) return kInvalidData;
    for (int32_t& x : v)
        if (in.readLong(x)) return kInvalidData;
    c.header = DozHeader{v[0], v[1], v[2], v[3], v[4], v[5]};
    if (readText(in, c.name) || readText(in, c.machineFormatName)) return kInvalidData;
    int32_t fileFormat = 0, jumps = 0, trimsAsJumps = 0;
    if (in.readLong(fileFormat) || in.readLong(jumps) || in.readLong(trimsAsJumps)) return kInvalidData;
    c.machineFormat.setFileFormat(fileFormat);
    c.machineFormat.setJumpsPerTrim(jumps);
    c.machineFormat.setTrimsAsJumps(trimsAsJumps);
    return kOk;
}

}  // namespace

int UnifiedDesign::load(const PString& path, DozHeader& header) {
    int format = PFileFormat::getFileFormatFromFile(path, 1);
    if (format == PDFF_DST || format == PDFF_EXP) return loadStitchFile(path, format, header);
    Contents c;
    if (int r = readContents(path, c)) return r;
    designName_ = c.name;
    header_ = c.header;
    machineFormatName_ = c.machineFormatName;
    machineFormat_ = c.machineFormat;
    header = c.header;
    return kOk;
}

int UnifiedDesign::load(const PString& path, int diskFileFormat, const PString& format, const StitchOptions& options,
                        bool applyMachineFormat) {
    if (diskFileFormat == PDFF_DST || diskFileFormat == PDFF_EXP) {
        DozHeader header;
        int r = loadStitchFile(path, diskFileFormat, header);
        if (r == kOk && applyMachineFormat) {
            machineFormatName_ = format;
            machineFormat_ = options;
        }
        return r;
    }
    // The container says what it holds; every other design format reads the same.
    Contents c;
    if (int r = readContents(path, c)) return r;
    designName_ = c.name;
    header_ = c.header;
    if (applyMachineFormat) {
        machineFormatName_ = format;
        machineFormat_ = options;
    } else {
        machineFormatName_ = c.machineFormatName;
        machineFormat_ = c.machineFormat;
    }
    return kOk;
}

int UnifiedDesign::save(const PString& path, int diskFileFormat) const {
    if (diskFileFormat == PDFF_DST || diskFileFormat == PDFF_EXP) return saveStitchFile(path, diskFileFormat);
    ClientDataStream out;
    out.writeLong(kContainerVersion);
    out.writeLong(diskFileFormat);
    for (int32_t x :
         {header_.left, header_.top, header_.right, header_.bottom, header_.stitchCount, header_.colourCount})
        out.writeLong(x);
    writeText(out, designName_);
    writeText(out, machineFormatName_);
    out.writeLong(machineFormat_.getFileFormat());
    out.writeLong(machineFormat_.getJumpsPerTrim());
    out.writeLong(machineFormat_.getTrimsAsJumps());
    // Written safely: a save that fails leaves the old file whole.
    platform::files::SafeWriter f(hostPath(path));
    f.write(std::string_view(kMagic, sizeof kMagic));
    f.write(std::string_view(reinterpret_cast<const char*>(out.getBytes().data()), out.getBytes().size()));
    return f.commit() ? kOk : kWriteFault;
}

// ---- machine stitch files ----
int UnifiedDesign::loadStitchFile(const PString& path, int format, DozHeader& header) {
    PStitchFileData data;
    if (int r = PStitchFile::read(path, format, data)) return r;
    // Tenths of a millimetre → design units → stitch units.
    double f = getUnitFactor() / getStitchFactor();
    int clamps = data.clampedStitches;
    int topColour = 0;
    for (PStitch& s : data.stitches) {
        clamps += s.setPoint(s.x * f, s.y * f);
        topColour = std::max(topColour, s.getColor());
    }
    auto seg = std::make_unique<PStitchSeg>(data.stitches);
    clearSegments();
    addSegment(std::move(seg));
    updateStitchDesign();
    // Threads the stitches need but the palette lacks are default ones.
    while (getPalette().length() <= topColour) getPalette().add(ThreadDB::getDefaultThread(getPalette().length()));
    DozHeader h;
    PCoord<short> lo, hi;
    if (getStcDesign().getExtent(lo, hi)) {
        DPoint dlo = toDesignPoint(lo), dhi = toDesignPoint(hi);
        h = DozHeader{int32_t(std::floor(dlo.x)),
                      int32_t(std::ceil(dhi.y)),
                      int32_t(std::ceil(dhi.x)),
                      int32_t(std::floor(dlo.y)),
                      0,
                      0};
    }
    h.stitchCount = getStcDesign().getStcNumber();
    h.colourCount = getStcDesign().getNumColorChanges() + (h.stitchCount > 0 ? 1 : 0);
    header_ = h;
    header = h;
    if (!data.label.isEmpty()) designName_ = data.label;
    lastClamps_ = clamps;
    return kOk;
}

int UnifiedDesign::saveStitchFile(const PString& path, int format) const {
    PStitchFileData data;
    data.label = designName_;
    data.stitches = getStcDesign().getStitches();
    // Stitch units → tenths of a millimetre.
    double f = getStitchFactor() / getUnitFactor();
    int clamps = 0;
    if (f != 1.0)
        for (PStitch& s : data.stitches) clamps += s.setPoint(s.x * f, s.y * f);
    lastClamps_ = clamps;
    return PStitchFile::write(path, format, data) == PStitchFile::Ok ? kOk : kWriteFault;
}
