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
