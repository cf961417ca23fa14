/*
 * Builds the whole raw stitch file in memory, header fields first and then the stitch records, and
 * hands it to the file writer in one call. The checks come before any byte is built, and convert
 * is filled in only after a successful write, so a refusal leaves it as it came.
 */
#include "ostrane/RawStitchFile.h"
#include "besko/LittleEndian.h"
#include "core/SafeFile.h"
#include "ostrane/ostrane.h"
#include "win32/files.h"
#include "yarrick/PStcDesign.h"
#include "yarrick/StitchRecord.h"

namespace {
std::string lastComponent(const std::string& path) {
    // Either slash ends a folder; a path that ends in one gives an empty name.
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

int convertPchToRawStitchFile(int diskFormat, const PString& sourceName, const PString& targetPath, PConvert& convert,
                              const PchSummary& summary, const PString& machineFormat) {
    if (diskFormat != kRawStitchDiskFormat) return 87;
    // The null test has to come first, since the count is read through the design.
    if (!summary.design || summary.design->getStcNumber() != summary.stitches) return 13;
    std::string out;
    out.reserve(kRawStitchHeaderSize + static_cast<size_t>(summary.stitches) * kStitchRecordSize);
    besko::appendField(out, "BRRAW11", 8);
    besko::appendLE32(out, static_cast<uint32_t>(summary.stitches));
    besko::appendField(out, getVersion(), 16);
    besko::appendField(out, lastComponent(sourceName.str()), 32);
    besko::appendField(out, machineFormat.str(), 32);
    for (const PStitch& s : summary.design->stitches().first(static_cast<size_t>(summary.stitches)))
        appendStitchRecord(out, s);
    if (!platform::files::writeFileSafely(platform::files::hostPath(targetPath.str()), out)) return 2;
    convert.stitchesWritten = summary.stitches;
    convert.bytesWritten = static_cast<long>(out.size());
    return 0;
}
