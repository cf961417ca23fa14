// JEF: the head, the palette and the records are laid out as the format
// has them (y downward), what is written reads back equal, and a file whose
// head points outside it or whose records are cut short is refused whole.
#include "firrow/StitchFile.h"
#include "testing/platform/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

PStitchFileData jefSample() {
    PStitchFileData d;
    d.stitches = {PStitch(10, 0), PStitch(10, 20), PStitch(-100, 20, PSF_Jump), PStitch(-100, 20, PSF_ColorChange, 1),
                  PStitch(-100, -21, PSF_Normal, 1)};
    return d;
}

int32_t le32(const Bytes& b, size_t at) {
    return static_cast<int32_t>(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                                uint32_t(b[at + 3]) << 24);
}

void putLe32(Bytes& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}

// The sample's records by hand: signed byte pairs with y negated, 0x80
// escapes with a command and two bytes of move, 0x80 0x10 at the end.
const Bytes kSampleRecords = {0x0A, 0x00, 0x00, 0xEC, 0x80, 0x02, 0x92, 0x00,
                              0x80, 0x01, 0x00, 0x00, 0x00, 0x29, 0x80, 0x10};

TEST(JefFile, TheHeadThePaletteAndTheRecordsAreWhereTheFormatHasThem) {
    const Bytes b = PStitchFile::writeJEF(jefSample());
    ASSERT_EQ(b.size(), 116u + 16u + kSampleRecords.size());
    EXPECT_EQ(le32(b, 0), 132);  // the records start after two threads
    EXPECT_EQ(le32(b, 24), 2);   // threads
    EXPECT_EQ(le32(b, 28), 8);   // 2-byte units of records
    // The design reaches 100 left, 20 up, 10 right and 21 down from its start.
    EXPECT_EQ(le32(b, 36), 100);
    EXPECT_EQ(le32(b, 40), 20);
    EXPECT_EQ(le32(b, 44), 10);
    EXPECT_EQ(le32(b, 48), 21);
    // The smallest hoop (50 x 50 mm, code 1) holds it, with 150 to spare on the left.
    EXPECT_EQ(le32(b, 32), 1);
    EXPECT_EQ(le32(b, 52 + 16), 250 - 100);
    // Palette indices from 1, then a type per thread.
    EXPECT_EQ(le32(b, 116), 1);
    EXPECT_EQ(le32(b, 120), 2);
    EXPECT_EQ(le32(b, 124), 0x0D);
    EXPECT_EQ(le32(b, 128), 0x0D);
    EXPECT_EQ(Bytes(b.begin() + 132, b.end()), kSampleRecords);
    PStitchFileData back;
    ASSERT_EQ(PStitchFile::readJEF(b, back), PStitchFile::Ok);
    EXPECT_EQ(back.stitches, jefSample().stitches);
}

TEST(JefFile, TrimsLongMovesAndSequinsReadBackAsWritten) {
    PStitchFileData d;
    d.stitches = {PStitch(0, 0),
                  PStitch(300, -400),
                  PStitch(300, -400, PSF_Trim),
                  PStitch(-500, 600, PSF_Jump),
                  PStitch(-490, 600),
                  PStitch(-480, 600, PSF_SequinStart)};
    TempDir dir;
    const PString path(dir.file("rt.JEF"));
    ASSERT_EQ(PStitchFile::write(path, PDFF_JEF, d), PStitchFile::Ok);
    PStitchFileData back;
    ASSERT_EQ(PStitchFile::read(path, PDFF_JEF, back), PStitchFile::Ok);
    // The long stitch comes as jumps ending where it is; the trim as a trim;
    // the sequin command, which the format has no code for, as a move.
    ASSERT_GE(back.stitches.size(), 5u);
    EXPECT_EQ(back.stitches.back().x, -480);
    EXPECT_EQ(back.stitches.back().y, 600);
    EXPECT_EQ(back.stitches.back().flags, PSF_Jump);
    int trims = 0, normals = 0;
    for (const PStitch& s : back.stitches) {
        trims += s.flags == PSF_Trim;
        normals += s.flags == PSF_Normal;
    }
    EXPECT_EQ(trims, 1);
    EXPECT_EQ(normals, 3);
    EXPECT_EQ(PFileFormat::getFileFormatFromFile(path, 1), PDFF_JEF);
}

// A design that begins with a colour change far from its start: the moves
// written before the change are sewn in a thread of their own, so the
// palette written again from what was read is the palette written first.
TEST(JefFile, AChangeAsTheFirstStitchWritesTheSamePaletteAfterReadingBack) {
    PStitchFileData d;
    d.stitches = {PStitch(-128, -1, PSF_ColorChange, 1), PStitch(-128, -42, PSF_Normal, 1),
                  PStitch(-121, 33, PSF_Normal, 1)};
    auto write = [](const PStitchFileData& data) {
        Bytes b = PStitchFile::writeJEF(data);
        std::fill(b.begin() + 8, b.begin() + 22, uint8_t('0'));  // the date of writing
        return b;
    };
    const Bytes first = write(d);
    EXPECT_EQ(le32(first, 24), 2);  // the thread before the change, and the change's
    PStitchFileData read;
    ASSERT_EQ(PStitchFile::readJEF(first, read), PStitchFile::Ok);
    EXPECT_EQ(write(read), first);
}

TEST(JefFile, BadFilesAreRefusedWhole) {
    const Bytes good = PStitchFile::writeJEF(jefSample());
    auto cut = [](Bytes b, size_t n) {
        b.resize(n);
        return b;
    };
    auto with = [&](size_t at, int32_t v) {
        Bytes b = good;
        putLe32(b, at, v);
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"head cut short", cut(good, 115)},
        {"records start beyond the file", with(0, int32_t(good.size()) + 1)},
        {"records start inside the palette", with(0, 120)},
        {"records start at a negative offset", with(0, -4)},
        {"negative thread count", with(24, -1)},
        {"more threads than the head has room for", with(24, 3)},
        {"thread count beyond any file", with(24, 0x7FFFFFFF)},
        {"no end record", cut(good, good.size() - 2)},
        {"escape without its move", cut(good, good.size() - 4)},
    };
    for (const Case& c : cases) {
        PStitchFileData out = jefSample();
        EXPECT_EQ(PStitchFile::readJEF(c.bytes, out), PStitchFile::InvalidData) << c.what;
        EXPECT_EQ(out.stitches, jefSample().stitches) << c.what;
    }
    // An unknown command still moves the frame and is counted.
    Bytes odd = good;
    odd[132 + 5] = 0x07;
    PStitchFileData out;
    ASSERT_EQ(PStitchFile::readJEF(odd, out), PStitchFile::Ok);
    EXPECT_EQ(out.unknownCommands, 1);
    EXPECT_EQ(out.stitches[2].x, -100);
}

TEST(JefFile, TheFormatTableNamesEachStitchFormatByItsExtension) {
    struct Case {
        const char* extension;
        int format;
    };
    const Case cases[] = {{".jef", PDFF_JEF},  {"JeF", PDFF_JEF},   {".DST", PDFF_DST}, {"exp", PDFF_EXP},
                          {".tvs", PDFF_None}, {".pes", PDFF_None}, {"", PDFF_None}};
    for (const Case& c : cases) {
        EXPECT_EQ(PStitchFile::formatOfExtension(c.extension), c.format) << c.extension;
        EXPECT_EQ(PStitchFile::isStitchFormat(c.format), c.format != PDFF_None) << c.extension;
    }
    EXPECT_EQ(PFileFormat::convertExtToFileFormat(".jef"), PDFF_JEF);
    EXPECT_EQ(PFileFormat::convertFilterToFileFormat("*.JEF"), PDFF_JEF);
}

}  // namespace
