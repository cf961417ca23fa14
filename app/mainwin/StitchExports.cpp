/*
 * Writes a stitch design out in machine formats. One path saves the stitches through the Saurer
 * writer, with a second export for one extension. The other first sums up the design, converts the
 * source file, and then writes a small companion file with the counts and extents. The summary is
 * tested against the companion's field widths before the conversion starts. Functions returning
 * int give 0 for success.
 */
#include "mainwin/StitchExports.h"
#include "besko/LittleEndian.h"
#include "besko/PXArray.h"
#include "core/SafeFile.h"
#include "hestor/PFile.h"
#include "quenby/quenby.h"
#include "win32/files.h"
#include "yarrick/PStcDesign.h"
#include <cctype>
#include <cstdint>

namespace {

// The header's count field is one byte and the stitch field holds the count
// less two: anything outside these would wrap into a header that lies.
constexpr int kMaxColorChanges = 255;
constexpr int kMinStitches = 2;
// The fields before the padding add up to this: 16 bytes, 12 of numbers, 4 more, 31 of text, 12 of
// extents, 4 for the stitches and 1 for the colour changes.
constexpr int kHeaderSize = 80;
constexpr int kPaddingAfterHeader = 48;
// Each record is 2 zero bytes, 30 spaces and 11 zero bytes.
constexpr int kColorChangeRecord = 43;
constexpr const char* kMakerLine = "Brindlemar stitch export";

bool fits16(int v) { return v >= INT16_MIN && v <= INT16_MAX; }

bool summaryFits(const PchSummary& s) {
    return s.stitches >= kMinStitches && s.colorChanges >= 0 && s.colorChanges <= kMaxColorChanges && fits16(s.above) &&
           fits16(s.minusBelow) && fits16(s.minusLeft) && fits16(s.right);
}

std::string upperExtension(const PString& path) {
    // Only the first 260 characters count, so an extension beyond them is not seen.
    const std::string p = path.str().substr(0, 260);
    const size_t slash = p.find_last_of("\\/");
    const size_t dot = p.rfind('.');
    // A dot before the last slash belongs to a folder, so "a.b\file" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = p.substr(dot);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

// The summary must have passed summaryFits, as the narrowing casts below check nothing. Three
// colour changes give 80 + 48 + 129 = 257 bytes.
std::string companionBytes(const PchSummary& s) {
    std::string out;
    out.reserve(kHeaderSize + kPaddingAfterHeader + kColorChangeRecord * static_cast<size_t>(s.colorChanges));
    out.append(14, '\0');
    out += '?';
    out += '\0';
    for (uint16_t v : {49, 36, 42, 3, 4, 61}) besko::appendLE16(out, v);
    out += '\1';
    out.append(3, '\0');
    besko::appendField(out, kMakerLine, 31);
    // Negative distances go out in two's complement: -5 becomes the bytes FB FF.
    for (int v : {s.above, s.minusBelow, s.minusLeft, s.right, 0, 0})
        besko::appendLE16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    besko::appendLE32(out, static_cast<uint32_t>(s.stitches - 2));
    out += static_cast<char>(s.colorChanges);
    out.append(kPaddingAfterHeader, '\0');
    for (int i = 0; i < s.colorChanges; ++i) {
        out.append(2, '\0');
        out.append(30, ' ');
        out.append(11, '\0');
    }
    return out;
}

}  // namespace

int fillDesignSummary(const PStcDesign& design, PchSummary& summary) {
    summary = PchSummary{};
    summary.design = &design;
    summary.stitches = design.getStcNumber();
    summary.colorChanges = design.getNumColorChanges();
    PCoord<short> min, max;
    if (design.getExtent(min, max)) {
        // Distances are measured from the first stitch: with it at y 10 and the design reaching
        // from -20 to 60, above is 50 and minusBelow is -30.
        const PStitch& start = design.getFirst()->getStitch();
        summary.above = max.y - start.y;
        summary.minusBelow = -(start.y - min.y);
        summary.minusLeft = -(start.x - min.x);
        summary.right = max.x - start.x;
    }
    // The summary is filled in even when the result is 1.
    return summaryFits(summary) ? 0 : 1;
}

int saveSaurerPattern(const PStcDesign& design, const PString& path) {
    PXArray<PStitch> stitches;
    for (const PStitch& s : design.stitches()) stitches.add(s);
    if (!CSaurerFile::Save(path, stitches)) return 1;
    // The extension was made upper case, so ".pat" matches too; this export runs only after the
    // main save succeeded.
    if (upperExtension(path) == ".PAT") PSaurerNPArray::fromDesign(design).exp(path);
    return 0;
}

int exportTenO(const PStcDesign& design, const PString& sourceName, const PString& targetPath,
               const PString& machineFormat) {
    PchSummary summary;
    if (fillDesignSummary(design, summary) != 0) return 1;
    PConvert convert;
    const int converted =
        convertPchToRawStitchFile(kRawStitchDiskFormat, sourceName, targetPath, convert, summary, machineFormat);
    // The converter's own error code is handed on, and no companion is written for a failed
    // conversion.
    if (converted != 0) return converted;
    return writeTenOCompanion(targetPath, summary);
}

int writeTenOCompanion(const PString& targetPath, const PchSummary& summary) {
    // Tested again here because this function can also be called directly with a summary from
    // elsewhere.
    if (!summaryFits(summary)) return 1;
    const PString name = PFile::fixname(targetPath, PString(".00o"));
    return platform::files::writeFileSafely(platform::files::hostPath(name.str()), companionBytes(summary)) ? 0 : 1;
}
