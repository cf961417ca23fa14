// Proel machine designs (".pum", and ".arc" with a 5200-byte prefix): a
// 512-byte header naming the needles and the design's texts, then 3-byte
// stitch and function records, decoded into stitches with their commands,
// colours and comments.
#pragma once
#include "besko/PString.h"
#include "besko/PXArray.h"
#include "yarrick/PStitch.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ProelReader {
public:
    static constexpr size_t kHeaderSize = 512;
    static constexpr size_t kArcPrefix = 5200;
    // The largest data part read; a larger file is not converted.
    static constexpr size_t kMaxDataSize = 64u << 20;
    // Colour indices a design runs through before starting again at 0.
    static constexpr int kColourCount = 20;

    // Reads the needle names from "Proel.dat" in the running program's
    // folder.
    ProelReader();
    // Reads the needle names from that file (line n names needle n); a file
    // that cannot be read leaves every name empty.
    explicit ProelReader(const PString& needleNamesPath);

    // Reads a ".pum" or ".arc" file (the extension, any case, chooses) into
    // the stitches (tenths of a millimetre) and the design's text lines.
    // Non-zero when at least one stitch was decoded; 0 for another
    // extension, a file that cannot be read, holds no more than its header
    // or goes past the stitch range.
    int readFile(const PString& path, PXArray<PStitch>& stitches, PXArray<PString>& textLines);
    // The same over a file's data part (after any prefix).
    int readData(const uint8_t* data, size_t size, PXArray<PStitch>& stitches, PXArray<PString>& textLines);

    const std::vector<int>& getNeedleSequence() const { return needleSequence_; }

private:
    PString nextName();
    // False when the position left the stitch range.
    bool decodeRecord(const uint8_t* record, PXArray<PStitch>& stitches);

    int sequinMode_ = 0;
    uint8_t header_[kHeaderSize] = {};
    uint8_t colourIndex_ = 0;
    std::vector<std::string> needleNames_;
    std::vector<int> needleSequence_;
    int nameCursor_ = -1;
    PString title_;
};

// Decodes the Proel file and writes it as a stitch container at target with
// the 20 default threads. 1 written; 0 when nothing was decoded, or when the
// container could not be written (after the message "error").
int convertProelToStitchFile(const PString& source, const PString& target);

class StitchOptions;

// Reads the Saurer pattern file and writes its stitches as a stitch
// container at target with the 20 default threads and the machine format's
// options. Non-zero when the target was written.
int convertSaurerToStitchFile(const PString& source, const PString& target, const StitchOptions* options);
