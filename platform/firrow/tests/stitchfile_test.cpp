// DST and EXP: what the writers make matches bytes laid out by hand from the
// formats' documented layouts, what they write reads back equal, and a file
// that is cut short, has a bad header or claims more than it holds is
// refused whole.
#include "core/SafeFile.h"
#include "firrow/DesignContainer.h"
#include "firrow/StitchFile.h"
#include "testing/platform/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Five stitches: two stitches, a jump, a colour change, a stitch of the
// second thread. Colours are as a reader gives them.
PStitchFileData sample() {
    PStitchFileData d;
    d.label = "rose";
    d.stitches = {PStitch(10, 0), PStitch(10, 20), PStitch(-100, 20, PSF_Jump), PStitch(-100, 20, PSF_ColorChange, 1),
                  PStitch(-100, -21, PSF_Normal, 1)};
    return d;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes stitchfileDstHeader(const std::string& fields) {
    Bytes h = text(fields);
    h.resize(512, ' ');
    return h;
}

// The sample's DST, laid out by hand: each move is balanced ternary over
// 81, 27, 9, 3, 1; byte 0 holds y+1 y-1 y+9 y-9 x-9 x+9 x-1 x+1, byte 1 the
// same for 3 and 27, byte 2 jump, colour change, y+81 y-81 x-81 x+81 and two
// set bits.
Bytes sampleDST() {
    Bytes b = stitchfileDstHeader(
        "LA:rose            \rST:      5\rCO:  1\r+X:   10\r-X:  100\r+Y:   20\r-Y:   21\r"
        "AX:-  100\rAY:-   21\rMX:+    0\rMY:+    0\rPD:******\r\x1a");
    const Bytes records = {
        0x05, 0x00, 0x03,  // (+10, 0): x+9 x+1
        0x50, 0xA0, 0x03,  // (0, +20): y+27 y-9 y+3 y-1
        0x01, 0x0A, 0x8B,  // jump (-110, 0): x-81 x-27 x-3 x+1
        0x00, 0x00, 0xC3,  // colour change
        0xA0, 0xA0, 0x13,  // (0, -41): y-81 y+27 y+9 y+3 y+1
        0x00, 0x00, 0xF3,  // end
    };
    b.insert(b.end(), records.begin(), records.end());
    return b;
}

// The sample's EXP by hand: signed byte pairs, 0x80 escapes with a command
// and two bytes of move.
const Bytes kSampleEXP = {0x0A, 0x00, 0x00, 0x14, 0x80, 0x04, 0x92, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0xD7};

TEST(StitchFile, WritersMatchTheDocumentedLayouts) {
    EXPECT_EQ(PStitchFile::writeDST(sample()), sampleDST());
    EXPECT_EQ(PStitchFile::writeEXP(sample()), kSampleEXP);
}

TEST(StitchFile, HandBuiltFilesReadAsTheSample) {
    PStitchFileData dst, exp;
    ASSERT_EQ(PStitchFile::readDST(sampleDST(), dst), PStitchFile::Ok);
    ASSERT_EQ(PStitchFile::readEXP(kSampleEXP, exp), PStitchFile::Ok);
    EXPECT_EQ(dst.stitches, sample().stitches);
    EXPECT_EQ(dst.label, PString("rose"));
    EXPECT_EQ(exp.stitches, sample().stitches);
    EXPECT_EQ(dst.clampedStitches, 0);
}

TEST(StitchFile, WhatIsWrittenReadsBackEqual) {
    // Every record kind both formats hold, moves at the record limits, a
    // second colour change.
    PStitchFileData d;
    int x = 0, y = 0;
    for (int i = 0; i < 200; ++i) {
        x += (i % 7) * 17 - 50;
        y += (i % 5) * 23 - 40;
        uint8_t colour = static_cast<uint8_t>(i / 80);
        uint8_t flag = i % 80 == 0 && i ? PSF_ColorChange : i % 13 == 0 ? PSF_Jump : PSF_Normal;
        d.stitches.push_back(PStitch(static_cast<int16_t>(x), static_cast<int16_t>(y), flag, colour));
    }
    d.stitches.push_back(PStitch(static_cast<int16_t>(x + 121), static_cast<int16_t>(y - 121), PSF_Normal, 2));
    d.stitches.push_back(PStitch(static_cast<int16_t>(x), static_cast<int16_t>(y), PSF_Normal, 2));
    for (int format : {PDFF_DST, PDFF_EXP, PDFF_JEF}) {
        SCOPED_TRACE(format);
        TempDir dir;
        PString path(dir.file("rt.bin"));
        ASSERT_EQ(PStitchFile::write(path, format, d), PStitchFile::Ok);
        PStitchFileData back;
        ASSERT_EQ(PStitchFile::read(path, format, back), PStitchFile::Ok);
        EXPECT_EQ(back.stitches, d.stitches);
    }
}

// A file read from disk in pieces reads as its bytes do: records cut by a
// piece's end, trims and colour changes across the pieces, and a file cut
// short inside its last record.
TEST(StitchFile, ALargeDSTReadFromDiskIsTheDesignItsBytesHold) {
    PStitchFileData d;
    d.label = "pieces";
    int x = 0;
    for (int i = 0; i < 70001; ++i) {
        x = i % 400 < 200 ? x + 7 : x - 7;
        const uint8_t flag = i % 997 == 996 ? PSF_ColorChange : i % 199 == 198 ? PSF_Trim : PSF_Normal;
        d.stitches.push_back(
            PStitch(static_cast<int16_t>(x), static_cast<int16_t>(i % 300), flag, static_cast<uint8_t>(i / 997 % 8)));
    }
    const Bytes written = PStitchFile::writeDST(d);
    PStitchFileData fromBytes;
    ASSERT_EQ(PStitchFile::readDST(written, fromBytes), PStitchFile::Ok);
    TempDir dir;
    const PString path(dir.file("large.dst"));
    ASSERT_EQ(PStitchFile::write(path, PDFF_DST, d), PStitchFile::Ok);
    PStitchFileData fromDisk;
    ASSERT_EQ(PStitchFile::read(path, PDFF_DST, fromDisk), PStitchFile::Ok);
    EXPECT_EQ(fromDisk.stitches, fromBytes.stitches);
    EXPECT_EQ(fromDisk.label, d.label);
    // Without its end record and the last byte before it: refused, and
    // what was asked into stays as it was.
    ASSERT_EQ(truncate(path.str().c_str(), static_cast<off_t>(written.size() - 4)), 0);
    PStitchFileData kept;
    kept.label = "kept";
    EXPECT_EQ(PStitchFile::read(path, PDFF_DST, kept), PStitchFile::InvalidData);
    EXPECT_EQ(kept.label, PString("kept"));
}

TEST(StitchFile, AnEXPFileReadFromDiskInPiecesIsTheFileReadFromBytes) {
    // Stitches up to where a 64 KB piece ends, then an escape (a jump) cut by
    // that end, then stitches, stops and trims, the last an escaped stop.
    Bytes bytes;
    for (int i = 0; i < 32767; ++i) bytes.insert(bytes.end(), {uint8_t(i % 7), uint8_t(0xFD)});
    bytes.insert(bytes.end(), {0x80, 0x04, 0x30, 0xD0});
    for (int i = 0; i < 5000; ++i) {
        if (i % 500 == 499)
            bytes.insert(bytes.end(), {0x80, 0x01, 0x00, 0x00});
        else if (i % 200 == 199)
            bytes.insert(bytes.end(), {0x80, 0x80, 0x07, 0x00});
        else
            bytes.insert(bytes.end(), {uint8_t(i % 9), 0x02});
    }
    bytes.insert(bytes.end(), {0x80, 0x01, 0x05, 0x05});
    PStitchFileData fromBytes;
    ASSERT_EQ(PStitchFile::readEXP(bytes, fromBytes), PStitchFile::Ok);
    TempDir dir;
    const std::string path = dir.file("pieces.exp");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    PStitchFileData fromDisk;
    ASSERT_EQ(PStitchFile::read(PString(path), PDFF_EXP, fromDisk), PStitchFile::Ok);
    EXPECT_EQ(fromDisk.stitches, fromBytes.stitches);
    // The last escape without its move: refused, and what was asked into
    // stays as it was.
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(bytes.size() - 2)), 0);
    PStitchFileData kept;
    kept.label = "kept";
    EXPECT_EQ(PStitchFile::read(PString(path), PDFF_EXP, kept), PStitchFile::InvalidData);
    EXPECT_EQ(kept.label, PString("kept"));
}

TEST(StitchFile, ALabelHoldingHeaderKeysIsOnlyALabel) {
    // A label such as "AST: 0" holds "ST:"; the counts are still the fields'.
    PStitchFileData d = sample();
    d.label = "AST: 0 CO: 9";
    const Bytes written = PStitchFile::writeDST(d);
    PStitchFileData back;
    ASSERT_EQ(PStitchFile::readDST(written, back), PStitchFile::Ok);
    EXPECT_EQ(back.label, d.label);
    EXPECT_EQ(back.stitches, d.stitches);
    EXPECT_EQ(PStitchFile::writeDST(back), written);
}

TEST(StitchFile, LongMovesBecomeJumpsEndingWhereTheStitchIs) {
    PStitchFileData d;
    d.stitches = {PStitch(300, -5), PStitch(300, -5, PSF_Trim)};
    PStitchFileData dst, exp;
    ASSERT_EQ(PStitchFile::readDST(PStitchFile::writeDST(d), dst), 0);
    ASSERT_EQ(PStitchFile::readEXP(PStitchFile::writeEXP(d), exp), 0);
    // DST: 121 + 121 by jumps, then the stitch; its trim (a run of jumps out
    // and back) is kept.
    ASSERT_EQ(dst.stitches.size(), 4u);
    EXPECT_EQ(dst.stitches[0], PStitch(121, -5, PSF_Jump));
    EXPECT_EQ(dst.stitches[1], PStitch(242, -5, PSF_Jump));
    EXPECT_EQ(dst.stitches[2], PStitch(300, -5));
    EXPECT_EQ(dst.stitches[3], PStitch(300, -5, PSF_Trim));
    // EXP: 127 + 127 by jumps, the stitch, then the trim record.
    ASSERT_EQ(exp.stitches.size(), 4u);
    EXPECT_EQ(exp.stitches[1], PStitch(254, -5, PSF_Jump));
    EXPECT_EQ(exp.stitches[2], PStitch(300, -5));
    EXPECT_EQ(exp.stitches[3], PStitch(300, -5, PSF_Trim));
}

TEST(StitchFile, PositionsBeyondSixteenBitsAreClampedAndCounted) {
    // 300 moves of +121 reach 36300: past the range from the 271st on.
    Bytes b = stitchfileDstHeader("LA:far\rST:    300\rCO:  0\r\x1a");
    for (int i = 0; i < 300; ++i) b.insert(b.end(), {0x05, 0x05, 0x07});  // x +1 +9, +3 +27, +81
    b.insert(b.end(), {0x00, 0x00, 0xF3});
    PStitchFileData out;
    ASSERT_EQ(PStitchFile::readDST(b, out), PStitchFile::Ok);
    EXPECT_EQ(out.stitches.back().x, 32767);
    EXPECT_EQ(out.clampedStitches, 300 - 270);
}

TEST(StitchFile, BadFilesAreRefusedWhole) {
    Bytes good = sampleDST();
    auto cut = [](Bytes b, size_t n) {
        b.resize(n);
        return b;
    };
    auto withHeader = [&](const std::string& fields) {
        Bytes b = stitchfileDstHeader(fields);
        b.insert(b.end(), good.begin() + 512, good.end());
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case dst[] = {
        {"empty", {}},
        {"header cut short", cut(good, 511)},
        {"no end record", cut(good, good.size() - 3)},
        {"record cut short", cut(good, good.size() - 1)},
        {"no label", withHeader("XX:rose\rST:      5\rCO:  1\r")},
        {"no stitch count", withHeader("LA:rose\rCO:  1\r")},
        {"count not a number", withHeader("LA:rose\rST:  five\rCO:  1\r")},
        {"more stitches than records", withHeader("LA:rose\rST:    100\rCO:  1\r")},
        {"more colours than stitches", withHeader("LA:rose\rST:      5\rCO: 20\r")},
        {"negative count", withHeader("LA:rose\rST:     -5\rCO:  1\r")},
        {"count beyond any file", withHeader("LA:rose\rST:999999999\rCO:  1\r")},
    };
    for (const Case& c : dst) {
        PStitchFileData out = sample();
        EXPECT_EQ(PStitchFile::readDST(c.bytes, out), PStitchFile::InvalidData) << c.what;
        EXPECT_EQ(out.stitches, sample().stitches) << c.what;
    }
    const Case exp[] = {
        {"odd length", cut(kSampleEXP, kSampleEXP.size() - 1)},
        {"escape without its move", {0x0A, 0x00, 0x80, 0x04}},
    };
    for (const Case& c : exp) {
        PStitchFileData out = sample();
        EXPECT_EQ(PStitchFile::readEXP(c.bytes, out), PStitchFile::InvalidData) << c.what;
        EXPECT_EQ(out.stitches, sample().stitches) << c.what;
    }
}

TEST(StitchFile, FormatsAreRecognisedByContentThenByExtension) {
    TempDir dir;
    auto put = [&](const char* name, const Bytes& b) {
        std::ofstream(dir.file(name), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
        return PString(dir.file(name));
    };
    EXPECT_EQ(PFileFormat::getFileFormatFromFile(put("a.dat", sampleDST()), 1), PDFF_DST);
    EXPECT_EQ(PFileFormat::getFileFormatFromFile(put("b.Exp", kSampleEXP), 1), PDFF_EXP);
    EXPECT_EQ(PFileFormat::getFileFormatFromFile(put("c.exp", {0x80, 0x04, 0}), 1), PDFF_None);
    EXPECT_EQ(PFileFormat::getFileFormatFromFile(put("d.dst", {1, 2, 3}), 0), PDFF_DST);
    EXPECT_EQ(PFileFormat::getFileFormatFromFile(PString(dir.file("missing.tvx")), 1), PDFF_TVX);
    EXPECT_EQ(PFileFormat::convertExtToFileFormat(".dSt"), PDFF_DST);
    EXPECT_EQ(PFileFormat::convertExtToFileFormat("EXP"), PDFF_EXP);
    EXPECT_EQ(PFileFormat::convertExtToFileFormat(".pes"), PDFF_None);
    // The patterns and raw stitch files the main window writes itself.
    EXPECT_EQ(PFileFormat::convertExtToFileFormat(".Pat"), PDFF_Saurer);
    EXPECT_EQ(PFileFormat::convertExtToFileFormat(".T15"), PDFF_Saurer);
    EXPECT_EQ(PFileFormat::convertExtToFileFormat(".10o"), PDFF_MachineFile);
    // The maker's design files, laser designs among them, are one kind: a
    // container under any of their names is a design, not a stitch file.
    for (const char* ext : {".tvx", ".VUV", ".las"}) {
        SCOPED_TRACE(ext);
        EXPECT_EQ(PFileFormat::convertExtToFileFormat(ext), PDFF_TVX);
        Bytes head{'B', 'R', 'D', 'Z', static_cast<uint8_t>(kDesignContainerVersion), 0, 0, 0, PDFF_TVX, 0, 0, 0};
        EXPECT_EQ(PFileFormat::getFileFormatFromFile(put((std::string("design") + ext).c_str(), head), 1), PDFF_TVX);
    }
    PStitchFileData out;
    EXPECT_EQ(PStitchFile::read(PString(dir.file("missing.dst")), PDFF_DST, out), PStitchFile::CannotOpen);
    // A FIFO or a folder in a file's place is refused, never waited on.
    ASSERT_EQ(mkfifo(dir.file("fifo.dst").c_str(), 0600), 0);
    EXPECT_EQ(PStitchFile::read(PString(dir.file("fifo.dst")), PDFF_DST, out), PStitchFile::CannotOpen);
    EXPECT_EQ(PFileFormat::getFileFormatFromFile(PString(dir.file("fifo.dst")), 1), PDFF_DST);
    EXPECT_EQ(PStitchFile::read(PString(dir.str()), PDFF_DST, out), PStitchFile::CannotOpen);
}

// The bytes this process has read through system calls so far.
long long bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

TEST(StitchFile, AFileOverTheBoundIsRefusedBeforeItIsRead) {
    TempDir dir;
    const std::string path = dir.file("huge.dst");
    {
        // A good header, then a hole that reads as zeros up to one byte
        // over the bound.
        std::ofstream f(path, std::ios::binary);
        f << "LA:huge            \rST:      1\rCO:  0\r";
    }
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(PStitchFile::kMaxFileSize + 1)), 0);
    PStitchFileData out;
    out.label = "kept";
    const long long before = bytesRead();
    EXPECT_EQ(PStitchFile::read(PString(path), PDFF_DST, out), PStitchFile::InvalidData);
    EXPECT_EQ(PFileFormat::getFileFormatFromFile(PString(path), 1), PDFF_DST);  // by its name
    if (before >= 0) {
        EXPECT_LT(bytesRead() - before, 1 << 20);
    }
    EXPECT_EQ(out.label, PString("kept"));
}

TEST(StitchFile, AWriteThatFailsAtAnyStepLeavesTheOldFileWhole) {
    TempDir dir;
    const PString path(dir.file("a.dst"));
    ASSERT_EQ(PStitchFile::write(path, PDFF_DST, sample()), PStitchFile::Ok);
    PStitchFileData other = sample();
    other.label = "tulip";
    for (auto step : {platform::files::WriteStep::TempFile, platform::files::WriteStep::Write,
                      platform::files::WriteStep::Flush, platform::files::WriteStep::Rename}) {
        platform::files::failNextWriteAt(step);
        EXPECT_EQ(PStitchFile::write(path, PDFF_DST, other), PStitchFile::WriteFault);
        PStitchFileData back;
        ASSERT_EQ(PStitchFile::read(path, PDFF_DST, back), PStitchFile::Ok);
        EXPECT_EQ(back.label, sample().label);
    }
}

}  // namespace
