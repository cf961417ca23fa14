#include "quenby/quenby.h"
#include "besko/LittleEndian.h"
#include "core/SafeFile.h"
#include "hestor/PFile.h"
#include "win32/files.h"
#include "yarrick/PStcDesign.h"
#include "yarrick/StitchRecord.h"

namespace {
bool writeWhole(const PString& path, const std::string& bytes) {
    return !path.isEmpty() && platform::files::writeFileSafely(platform::files::hostPath(path.str()), bytes);
}
}  // namespace

int CSaurerFile::Save(const PString& path, const PXArray<PStitch>& stitches) {
    std::string out;
    besko::appendField(out, "BRSPAT1", 8);
    besko::appendLE32(out, static_cast<uint32_t>(stitches.length()));
    for (const PStitch& s : stitches) appendStitchRecord(out, s);
    return writeWhole(path, out) ? 1 : 0;
}

int CSaurerFile::Read(const PString& path, PXArray<PStitch>& stitches) {
    stitches.clear();
    std::string data;
    if (path.isEmpty() || platform::files::readRegularFile(platform::files::hostPath(path.str()), kMaxFileSize, data) !=
                              platform::files::ReadStatus::Ok)
        return 0;
    constexpr size_t kHead = 12;
    if (data.size() < kHead || data.compare(0, 8, std::string("BRSPAT1\0", 8)) != 0) return 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    const uint32_t count = static_cast<uint32_t>(bytes[8]) | static_cast<uint32_t>(bytes[9]) << 8 |
                           static_cast<uint32_t>(bytes[10]) << 16 | static_cast<uint32_t>(bytes[11]) << 24;
    if (count > (data.size() - kHead) / kStitchRecordSize) return 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* r = bytes + kHead + static_cast<size_t>(i) * kStitchRecordSize;
        const auto x = static_cast<int16_t>(static_cast<uint16_t>(r[0] | r[1] << 8));
        const auto y = static_cast<int16_t>(static_cast<uint16_t>(r[2] | r[3] << 8));
        stitches.add(PStitch(x, y, r[4], r[5]));
    }
    return 1;
}

PSaurerNPArray PSaurerNPArray::fromDesign(const PStcDesign& design) {
    PSaurerNPArray positions;
    for (const PStitch& s : design.stitches()) {
        positions.add(PSaurerNP{static_cast<int16_t>(s.getNeedleHeight()), static_cast<int16_t>(s.getLooperNumber()),
                                static_cast<int16_t>(s.getNippleStroke())});
    }
    return positions;
}

int PSaurerNPArray::exp(const PString& patternPath) const {
    std::string out;
    besko::appendField(out, "BRSNP01", 8);
    besko::appendLE32(out, static_cast<uint32_t>(length()));
    for (const PSaurerNP& p : *this) {
        besko::appendLE16(out, static_cast<uint16_t>(p.needleHeight));
        besko::appendLE16(out, static_cast<uint16_t>(p.looperNumber));
        besko::appendLE16(out, static_cast<uint16_t>(p.nippleStroke));
    }
    return writeWhole(PFile::fixname(patternPath, PString(".snp")), out) ? 1 : 0;
}
