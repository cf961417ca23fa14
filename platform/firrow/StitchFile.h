// Machine stitch files that are common and openly documented, read and
// written for real: DST (a 512-byte text header, then 3-byte records of
// ternary-coded moves) and EXP (no header, 2-byte signed moves with 0x80
// escapes). Coordinates are absolute, in tenths of a millimetre, y upward.
// A file that is cut short, has a bad header or claims more than it holds is
// refused whole.
#pragma once
#include "besko/PString.h"
#include "firrow/PDiskFileFormat.h"
#include "yarrick/PStitch.h"
#include <cstdint>
#include <vector>

struct PStitchFileData {
    PString label;                  // DST's design label (16 characters at most)
    std::vector<PStitch> stitches;  // normal, jump, colour change and trim stitches
    // Stitches whose position lay outside the 16-bit range and were clamped
    // on reading.
    int clampedStitches = 0;
};

class PStitchFile {
public:
    enum Result : int { Ok = 0, CannotOpen = 2, InvalidData = 13, WriteFault = 29 };
    // The largest file either reader accepts.
    static constexpr size_t kMaxFileSize = 64u * 1024 * 1024;

    // Each reader answers Ok or InvalidData; on failure out is unchanged.
    static int readDST(const std::vector<uint8_t>& bytes, PStitchFileData& out);
    static int readEXP(const std::vector<uint8_t>& bytes, PStitchFileData& out);
    // The file's bytes. Moves too long for one record become jumps; a trim
    // becomes a jump in DST (which has no trim) and a trim record in EXP;
    // commands neither format has are written as stitches, stops as colour
    // changes.
    static std::vector<uint8_t> writeDST(const PStitchFileData& data);
    static std::vector<uint8_t> writeEXP(const PStitchFileData& data);

    // The file as PDFF_DST or PDFF_EXP: Ok, CannotOpen, InvalidData (also for
    // another format).
    static int read(const PString& path, int format, PStitchFileData& out);
    // Ok, WriteFault, or InvalidData for another format.
    static int write(const PString& path, int format, const PStitchFileData& data);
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
