// Machine stitch files that are common and openly documented, read and
// written for real: DST (a 512-byte text header, then 3-byte records of
// ternary-coded moves) and EXP (no header, 2-byte signed moves with 0x80
// escapes). Coordinates are absolute, in tenths of a millimetre, y upward.
// A file that is cut short, has a bad header or claims more than it holds is
// refused whole.
//
// Every stitch command has one written form per format (writtenForm): what a
// format has no code for is written as needle-up moves or left out, never as
// a needle-down stitch. A trim is the format's trim code, or, where the
// format has none or the machine format says "Trims as" jumps, a run of
// "Jumps per Trim" jump records that end where they began; reading, such a
// run reads back as a trim.
#pragma once
#include "besko/PString.h"
#include "firrow/PDiskFileFormat.h"
#include "firrow/StitchOptions.h"
#include "yarrick/PStitch.h"
#include <cstdint>
#include <vector>

struct PStitchFileData {
    PString label;                  // DST's design label (16 characters at most)
    std::vector<PStitch> stitches;  // normal, jump, colour change, trim and sequin stitches
    // Stitches whose position lay outside the 16-bit range and were clamped
    // on reading.
    int clampedStitches = 0;
    // Control codes the reader does not know, each read as a needle-up move.
    int unknownCommands = 0;
};

// How a stitch command is written in a format.
enum class PStitchForm : uint8_t {
    Stitch,      // a needle-down record at the stitch; reads back as a normal stitch
    Jump,        // a needle-up record to the stitch, even of no length; reads back as a jump
    Move,        // needle-up records to the stitch, none when it does not move; reads back as jumps
    Trim,        // needle-up records to the stitch, then the format's trim; reads back as a trim
    Stop,        // a colour change record; reads back as a colour change
    SequinMode,  // DST's sequin record, switching sequin mode on or off; reads back as sequin start or end
};

class PStitchFile {
public:
    enum Result : int { Ok = 0, CannotOpen = 2, InvalidData = 13, WriteFault = 29 };
    // The largest file either reader accepts.
    static constexpr size_t kMaxFileSize = 64u * 1024 * 1024;
    // The jump records a trim takes when the machine format leaves "Jumps
    // per Trim" at 0. A trim is never fewer than two: one record cannot go
    // out and come back.
    static constexpr int kDefaultJumpsPerTrim = 3;
    // The farthest a position may lie from the origin on either axis, in
    // tenths of a millimetre, in every format written here.
    static constexpr int kMaxPosition = 32767;

    // The written form of a stitch flag (PSF_*) in a format of the table; a
    // flag beyond the known commands is a needle-up move.
    static PStitchForm writtenForm(int flag, int format);
    // The jump records a trim is written as in that format under that machine
    // format, and that read back as one; 0 when the format's trim code is used.
    static int jumpsPerTrim(int format, const StitchOptions& machine);

    // Each reader answers Ok or InvalidData; on failure out is unchanged.
    static int readDST(const std::vector<uint8_t>& bytes, PStitchFileData& out,
                       const StitchOptions& machine = StitchOptions());
    static int readEXP(const std::vector<uint8_t>& bytes, PStitchFileData& out,
                       const StitchOptions& machine = StitchOptions());
    // The file's bytes, each stitch in its written form. Moves too long for
    // one record become jumps first. Positions are those of the stitches.
    static std::vector<uint8_t> writeDST(const PStitchFileData& data, const StitchOptions& machine = StitchOptions());
    static std::vector<uint8_t> writeEXP(const PStitchFileData& data, const StitchOptions& machine = StitchOptions());
    // JEF: a head with the threads and the hoop, then 2-byte moves with y
    // downward; trims are written as jumps, sequin commands as moves.
    static int readJEF(const std::vector<uint8_t>& bytes, PStitchFileData& out,
                       const StitchOptions& machine = StitchOptions());
    static std::vector<uint8_t> writeJEF(const PStitchFileData& data, const StitchOptions& machine = StitchOptions());

    // Whether the format is one of the stitch files read and written here
    // (one table names each with its reader and writer).
    static int isStitchFormat(int format);
    // The stitch format of an extension (".jef" or "JEF", any case);
    // PDFF_None for one not read and written here.
    static int formatOfExtension(const PString& extension);

    // The file in a stitch format of the table: Ok, CannotOpen, InvalidData
    // (also for another format).
    static int read(const PString& path, int format, PStitchFileData& out,
                    const StitchOptions& machine = StitchOptions());
    // Ok, WriteFault, or InvalidData for another format.
    static int write(const PString& path, int format, const PStitchFileData& data,
                     const StitchOptions& machine = StitchOptions());
};

class PFileFormat {
public:
    // ".DST" or "DST", any case → PDFF_DST, and the other known extensions
    // (the maker's design files ".TVX", ".VUV" and ".LAS" → PDFF_TVX);
    // PDFF_None when unknown.
    static int convertExtToFileFormat(const PString& extension);
    // By content first when asked (a DST header, a valid EXP stream), then by
    // the path's extension; PDFF_None when neither tells.
    static int getFileFormatFromFile(const PString& path, int byContent);
    // Whether the bytes begin with a DST header.
    static int isDSTHeader(const std::vector<uint8_t>& bytes);
    // The format the bytes show: a design container (TVS unless the name
    // says TVX or TVO), a DST header, an EXP stream when the name says EXP;
    // else the name's format (byExtension).
    static int getFileFormatFromBytes(const std::vector<uint8_t>& bytes, int byExtension);
    // The format of the stitches inside a TVS container; PDFF_None when the
    // file is missing or no container.
    static int getFileFormatFromTVSFile(const PString& path);
    // The format of a file-dialog pattern such as "*.DST" (the first of
    // several separated by ';'); PDFF_None when unknown.
    static int convertFilterToFileFormat(const PString& pattern);
};
