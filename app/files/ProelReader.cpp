/*
 * Turns embroidery machine files into stitch format files. For Proel data, readFile picks the data
 * part by extension, readData takes needles and texts from a fixed header, and decodeRecord turns
 * each three-byte record into at most one stitch placed relative to the last. The colour, sequin
 * mode and name cursor are members that carry over from record to record, so records must be
 * decoded in file order. The two convert functions add a default thread palette and write the
 * result; the Saurer one also carries needle positions and machine commands across.
 */
#include "files/ProelReader.h"
#include "althrom/ThreadDB.h"
#include "core/SafeFile.h"
#include "fosmere/StitchFormatFile.h"
#include "kestrow/PStringResManager.h"
#include "mfc/mfc.h"
#include "quenby/quenby.h"
#include "win32/files.h"
#include "win32/module.h"
#include <algorithm>
#include <climits>
#include <fstream>

namespace {

// Offsets into the header. The text field ends before byte 223, so kHeaderSize must be at least
// that.
constexpr size_t kNeedlesAt = 51, kTextAt = 127, kTextSize = 96, kCustomerChars = 16;
constexpr int kNeedleOffset = 120;
constexpr uint8_t kNeedleEnd = 0xFF;
// Flags byte of a record.
constexpr uint8_t kNegativeX = 0x02, kPositiveY = 0x01, kJumpFlag = 0x20, kFunction = 0x80;
// Function codes.
constexpr int kFnStop = 1, kFnJump = 3, kFnStart = 4, kFnStart2 = 5, kFnEnd = 7, kFnTrim = 12, kFnColour = 16,
              kFnSequinStart = 19, kFnSequinEnd = 20, kFnSequinJump = 26;
constexpr int kStartText = 81;
// The longest needle-name file read, and its longest line.
constexpr size_t kMaxNamesFile = 1u << 20, kMaxNameLength = 255;

std::string lowerExtension(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder name: "a.b/file" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::string programNamesFile() {
    char buffer[4096] = {0};
    const DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    // A return value equal to the buffer size means the path was cut off, so it is treated like a
    // failure. The empty result makes the constructor load no names.
    if (n == 0 || n >= sizeof buffer) return std::string();
    std::string path(buffer, n);
    const size_t cut = path.find_last_of("/\\");
    path = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    return path + "Proel.dat";
}

}  // namespace

ProelReader::ProelReader() : ProelReader(PString(programNamesFile().c_str())) {}

// Loads the needle names, one a line; the line number counted from 0 is the needle number nextName
// looks up. A file that can't be read leaves the list empty and the cursor as it was.
ProelReader::ProelReader(const PString& needleNamesPath) {
    std::string data;
    if (needleNamesPath.isEmpty() ||
        platform::files::readRegularFile(platform::files::hostPath(needleNamesPath.str()), kMaxNamesFile, data) !=
            platform::files::ReadStatus::Ok)
        return;
    size_t start = 0;
    // Blank lines are kept, since dropping one would shift the needles after it. A line break at
    // the very end adds no extra line.
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        if (end == std::string::npos) end = data.size();
        std::string line = data.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kMaxNameLength) line.resize(kMaxNameLength);
        needleNames_.push_back(line);
        start = end + 1;
    }
    nameCursor_ = 0;
}

// Hands out the name of the next needle in the design's sequence. The cursor moves on even when
// that needle has no name, so later records stay in step with their needles.
PString ProelReader::nextName() {
    if (nameCursor_ < 0 || nameCursor_ >= static_cast<int>(needleSequence_.size())) return PString();
    const int needle = needleSequence_[static_cast<size_t>(nameCursor_++)];
    // A needle without its line names nothing.
    if (needle < 0 || needle >= static_cast<int>(needleNames_.size())) return PString();
    return PString(needleNames_[static_cast<size_t>(needle)].c_str());
}

int ProelReader::readFile(const PString& path, PXArray<PStitch>& stitches, PXArray<PString>& textLines) {
    std::fill(std::begin(header_), std::end(header_), 0);
    // Another extension is refused before stitches is touched; only the header is already zeroed
    // by then.
    const std::string ext = lowerExtension(path.str());
    size_t prefix = 0;
    if (ext == "arc")
        prefix = kArcPrefix;
    else if (ext != "pum")
        return 0;
    stitches.clear();
    colourIndex_ = 0;
    std::string data;
    const auto status =
        platform::files::readRegularFile(platform::files::hostPath(path.str()), prefix + kMaxDataSize, data);
    // A file no longer than the prefix is refused, which also keeps the size subtraction below
    // from wrapping round.
    if (status != platform::files::ReadStatus::Ok || data.size() <= prefix) return 0;
    return readData(reinterpret_cast<const uint8_t*>(data.data()) + prefix, data.size() - prefix, stitches, textLines);
}

int ProelReader::readData(const uint8_t* data, size_t size, PXArray<PStitch>& stitches, PXArray<PString>& textLines) {
    std::fill(std::begin(header_), std::end(header_), 0);
    stitches.clear();
    colourIndex_ = 0;
    title_ = PString();
    // The header and at least the start of a record: a shorter data part
    // holds no design.
    if (!data || size <= kHeaderSize) return 0;
    std::copy(data, data + kHeaderSize, header_);
    // Whole records only: 7 bytes after the header give 2 records, and the last byte is ignored.
    const size_t records = (size - kHeaderSize) / 3;

    needleSequence_.clear();
    // Each design hands out its own needles' names from the first.
    if (nameCursor_ > 0) nameCursor_ = 0;
    // Values above 120 have the offset removed, so 121 and 1 both mean needle 1. The list ends at
    // the 0xFF mark or at the end of the header.
    for (size_t i = kNeedlesAt; i < kHeaderSize && header_[i] != kNeedleEnd; ++i)
        needleSequence_.push_back(header_[i] > kNeedleOffset ? header_[i] - kNeedleOffset : header_[i]);

    std::string text;
    for (size_t i = kTextAt; i < kTextAt + kTextSize && header_[i] != 0; ++i) text += static_cast<char>(header_[i]);
    // The first 16 characters are the customer and the rest is the design name, yet the design
    // line is added first.
    std::string customer = text.substr(0, std::min(text.size(), kCustomerChars));
    const std::string design = text.size() > kCustomerChars ? text.substr(kCustomerChars) : std::string();
    textLines.add(PString(design.c_str()));
    std::string customerLine = "[-[Customer Name]=" + customer;
    while (!customerLine.empty() && customerLine.back() == ' ') customerLine.pop_back();
    textLines.add(PString(customerLine.c_str()));

    sequinMode_ = 0;
    // One bad record rejects the whole design. The lines already added to textLines remain.
    for (size_t r = 0; r < records; ++r)
        if (!decodeRecord(data + kHeaderSize + 3 * r, stitches)) {
            stitches.clear();
            return 0;
        }
    // Known only after the records are decoded, so it goes in front afterwards: title, empty line,
    // then the lines added above.
    if (!title_.isEmpty()) {
        textLines.insert(PString(), 0);
        textLines.insert(title_, 0);
    }
    return stitches.length() > 0 ? 1 : 0;
}

// Decodes one record and returns false only when the position leaves the 16-bit range.
bool ProelReader::decodeRecord(const uint8_t* record, PXArray<PStitch>& stitches) {
    // The second byte points towards negative y unless its flag is set. The bytes 10, 5 with flags
    // 0x03 mean x -10 and y +5, so after a stitch at (100, 100) the next one lies at (90, 105).
    int x = record[0], y = -static_cast<int>(record[1]);
    const uint8_t flags = record[2];
    if (flags & kNegativeX) x = -x;
    if (flags & kPositiveY) y = -y;
    int px = 0, py = 0;
    if (stitches.length() > 0) {
        const PStitch& last = stitches[stitches.length() - 1];
        px = last.xval(), py = last.yval();
    }
    PString comment;
    int stitchFlag = PSF_Normal;
    // Function records keep this position, so a command sits on the stitch before it, or at the
    // origin when it comes first.
    int at[2] = {px, py};
    if (flags & kJumpFlag) {
        stitchFlag = PSF_Jump;
        // The jump flag is tested before the function code, so a record with both bits is a jump.
        at[0] += x, at[1] += y;
    } else if (flags == kFunction) {
        switch (record[0]) {
        case kFnStop:
            stitchFlag = PSF_Stop;
            // The index changes before the stitch is built, so the stop already carries the new
            // colour. After the last colour it starts again at 0.
            colourIndex_ = static_cast<uint8_t>((colourIndex_ + 1) % ProelReader::kColourCount);
            comment = nextName();
            break;
        case kFnJump: stitchFlag = PSF_Jump; break;
        case kFnStart:
        case kFnStart2: {
            stitchFlag = PSF_Jump;
            PStringResManager* strings = getStringResManager();
            std::string start = strings ? strings->get(kStartText).str() : std::string();
            if (start.empty()) start = "Start";
            // Uses up one needle name, so the first stop or colour change after it gets the
            // following one.
            title_ = PString((start + " = " + nextName().str()).c_str());
            break;
        }
        case kFnEnd: stitchFlag = PSF_EndRewind; break;
        case kFnTrim: stitchFlag = PSF_Trim; break;
        case kFnColour:
            stitchFlag = PSF_ColorChange;
            // Colours count from 1 in the file, so 3 becomes index 2. A 0 wraps to 255 in eight
            // bits, and an index of kColourCount or more falls back to 0.
            colourIndex_ = static_cast<uint8_t>(record[1] - 1);
            if (colourIndex_ >= ProelReader::kColourCount) colourIndex_ = 0;
            comment = nextName();
            break;
        case kFnSequinStart:
            stitchFlag = PSF_Changeover;
            sequinMode_ = 1;
            comment = "Sequin start";
            break;
        case kFnSequinEnd:
            stitchFlag = PSF_Changeover;
            sequinMode_ = 0;
            comment = "Sequin end";
            break;
        case kFnSequinJump:
            // Within sequin mode this turns the normal stitch before it into a jump and adds none.
            // Elsewhere it adds a jump on the spot.
            if (stitches.length() > 0 && sequinMode_ == 1 && stitches[stitches.length() - 1].getFlags() == PSF_Normal) {
                stitches[stitches.length() - 1].setFlags(PSF_Jump);
                return true;
            }
            stitchFlag = PSF_Jump;
            break;
        default: break;
        }
    } else {
        at[0] += x, at[1] += y;
    }
    // Checked on int values before the casts: 32700 + 100 would not fit 16 bits and would land on
    // the other side of the design.
    if (at[0] < SHRT_MIN || at[0] > SHRT_MAX || at[1] < SHRT_MIN || at[1] > SHRT_MAX) return false;
    PStitch stitch(static_cast<int16_t>(at[0]), static_cast<int16_t>(at[1]), static_cast<uint8_t>(stitchFlag),
                   colourIndex_);
    if (!comment.isEmpty()) stitch.setComment(comment.c_str());
    stitches.add(stitch);
    return true;
}

int convertProelToStitchFile(const PString& source, const PString& target) {
    ProelReader reader;
    PXArray<PStitch> stitches;
    PXArray<PString> textLines;
    if (!reader.readFile(source, stitches, textLines)) return 0;
    ThreadPalette palette;
    ThreadDB::readDefaultThreads(palette, ProelReader::kColourCount);
    // Zero means success here, the reverse of this function's own result.
    if (makeStitchFormatFile(target, stitches, palette, textLines, -1.0, nullptr, 0, HeadGrouping()) != 0) {
        AfxMessageBox("error", MB_OK);
        return 0;
    }
    return 1;
}

int convertSaurerToStitchFile(const PString& source, const PString& target, const StitchOptions* options) {
    PXArray<PStitch> stitches;
    if (!CSaurerFile::Read(source, stitches) || stitches.length() == 0) return 0;
    ThreadPalette palette;
    ThreadDB::readDefaultThreads(palette, ProelReader::kColourCount);
    // Stitches past the palette's threads take the default ones again.
    for (PStitch& s : stitches)
        if (s.getColor() >= ProelReader::kColourCount) s.setColor(s.getColor() % ProelReader::kColourCount);
    // The needle positions beside the pattern go onto its stitches, so the
    // design keeps them; a file of another stitch count belongs to another
    // pattern and is left out.
    PSaurerNPArray positions;
    // Has to happen before the file is written and the records are collected, as both take the
    // values from the stitches.
    if (positions.import(source) && positions.length() == stitches.length()) {
        for (int i = 0; i < stitches.length(); ++i) {
            stitches[i].setNeedleHeight(positions[i].needleHeight);
            stitches[i].setLooperNumber(positions[i].looperNumber);
            stitches[i].setNippleStroke(positions[i].nippleStroke);
        }
    } else {
        positions.clear();
    }
    const PXArray<PString> textLines;
    if (makeStitchFormatFile(target, stitches, palette, textLines, -1.0, options, 0, HeadGrouping()) != 0) return 0;
    // The machine commands among the stitches, with their Saurer data.
    std::vector<PSaurerFileRec> records;
    for (const PStitch& s : stitches) {
        const int flag = s.getFlags();
        // Sewing and moving stitches are skipped; what is left, such as stops and colour changes,
        // becomes a record.
        if (flag == PSF_Normal || flag == PSF_Jump || flag == PSF_Trim || flag == PSF_NeedleUp) continue;
        records.push_back(PSaurerFileRec{
            static_cast<uint8_t>(flag),
            PSaurerNP{static_cast<int16_t>(s.getNeedleHeight()), static_cast<int16_t>(s.getLooperNumber()),
                      static_cast<int16_t>(s.getNippleStroke())}});
    }
    // Kept beside the design for the machine; a design that lacks it is
    // still whole.
    saveSaurerData(target, positions, records);
    return 1;
}
