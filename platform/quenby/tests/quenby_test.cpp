/*
 * Checks written pattern and needle-position files at fixed byte offsets, reads position data
 * back, and feeds the readers damaged copies of good files. The offsets are worked out by hand and
 * decoded with le16 and le32, so a mistake shared by a writer and its reader would still show.
 * Each test works in a TempDir of its own, so the short file names do not clash between tests.
 */
#include "quenby/quenby.h"
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include "yarrick/PStcDesign.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {
int16_t le16(const std::string& b, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t le32(const std::string& b, size_t at) {
    // Both halves go through uint16_t, since a negative low half would otherwise spread its sign
    // over the high one: FF FF 00 00 would give 0xFFFFFFFF instead of 65535.
    return static_cast<uint16_t>(le16(b, at)) | static_cast<uint32_t>(static_cast<uint16_t>(le16(b, at + 2))) << 16;
}
}  // namespace

TEST(Quenby, APatternHoldsEveryStitchInItsRecordLayout) {
    TempDir dir;
    PXArray<PStitch> stitches;
    stitches.add(PStitch(-300, 40));
    // The extremes of a signed 16-bit coordinate, so that a lost sign or swapped bytes would show.
    stitches.add(PStitch(32767, -32768, PSF_ColorChange, 3));
    ASSERT_NE(CSaurerFile::Save(PString(dir.file("a.pat")), stitches), 0);
    const std::string b = readFile(dir.file("a.pat"));
    ASSERT_EQ(b.size(), 12u + 2 * 6);
    EXPECT_EQ(b.substr(0, 8), std::string("BRSPAT1\0", 8));
    EXPECT_EQ(le32(b, 8), 2u);
    EXPECT_EQ(le16(b, 12), -300);
    EXPECT_EQ(le16(b, 14), 40);
    // The second record starts at 12 + 6 = 18, with x at 18, y at 20, the flag at 22 and the
    // thread index at 23.
    EXPECT_EQ(le16(b, 18), 32767);
    EXPECT_EQ(le16(b, 20), -32768);
    EXPECT_EQ(b[22], PSF_ColorChange);
    EXPECT_EQ(b[23], 3);
}

TEST(Quenby, NeedlePositionsFollowTheStitchesIntoAFileBesideThePattern) {
    TempDir dir;
    PStcDesign design;
    PStitch s(1, 2);
    s.setNeedleHeight(-7);
    s.setLooperNumber(2);
    // 300 needs both bytes of its field (2C 01), so the byte order is tested too.
    s.setNippleStroke(300);
    design.add(PStitch(0, 0));
    design.add(s);
    PSaurerNPArray positions = PSaurerNPArray::fromDesign(design);
    ASSERT_EQ(positions.length(), 2);
    EXPECT_EQ(positions[1], (PSaurerNP{-7, 2, 300}));
    ASSERT_NE(positions.exp(PString(dir.file("a.pat"))), 0);
    const std::string b = readFile(dir.file("a.snp"));
    ASSERT_EQ(b.size(), 12u + 2 * 6);
    EXPECT_EQ(b.substr(0, 8), std::string("BRSNP01\0", 8));
    EXPECT_EQ(le32(b, 8), 2u);
    EXPECT_EQ(le16(b, 18), -7);
    EXPECT_EQ(le16(b, 20), 2);
    EXPECT_EQ(le16(b, 22), 300);
}

TEST(Quenby, NeedlePositionsAndCommandRecordsReadBackAndDamagedFilesAreRefused) {
    TempDir dir;
    PSaurerNPArray positions;
    positions.add(PSaurerNP{1, 2, 3});
    positions.add(PSaurerNP{-4, 5, -32768});
    ASSERT_NE(positions.exp(PString(dir.file("a.pat"))), 0);
    PSaurerNPArray read;
    ASSERT_NE(read.import(PString(dir.file("a.pat"))), 0);
    ASSERT_EQ(read.length(), 2);
    EXPECT_EQ(read[1], positions[1]);

    const std::vector<PSaurerFileRec> records{{PSF_Stop, {7, 8, 9}}, {PSF_ColorChange, {0, -1, 2}}};
    ASSERT_NE(saveSaurerData(PString(dir.file("d.tvs")), positions, records), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("d.ssd")));
    PSaurerNPArray keptPositions;
    std::vector<PSaurerFileRec> keptRecords;
    ASSERT_NE(loadSaurerData(PString(dir.file("d.tvs")), keptPositions, keptRecords), 0);
    EXPECT_EQ(keptRecords, records);
    ASSERT_EQ(keptPositions.length(), 2);
    EXPECT_EQ(keptPositions[0], positions[0]);

    // Cut short, claiming more than it holds, with bytes after its records,
    // or missing: nothing is read.
    const std::string whole = readFile(dir.file("d.ssd"));
    const std::string snp = readFile(dir.file("a.snp"));
    // The good .ssd has 8 + 4 + 2 * 6 + 4 + 2 * 8 = 44 bytes. The "claims more" case sets its
    // first count to 0x7FFFFFFF, while the 32 bytes after that count can hold only 5 positions.
    struct Case {
        const char* what;
        std::string ssd, snp;
    } cases[] = {{"cut short", whole.substr(0, whole.size() - 1), snp.substr(0, snp.size() - 1)},
                 {"claims more", whole.substr(0, 8) + std::string("\xff\xff\xff\x7f") + whole.substr(12),
                  snp.substr(0, 8) + std::string("\xff\xff\xff\x7f") + snp.substr(12)},
                 {"bytes after", whole + "x", ""},
                 {"foreign", "not a thing", "not a thing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir.file("e.ssd"), std::ios::binary) << c.ssd;
        // Old records are put back before each case, so an empty list afterwards proves that the
        // failed load cleared it.
        keptRecords = records;
        EXPECT_EQ(loadSaurerData(PString(dir.file("e.tvs")), keptPositions, keptRecords), 0);
        EXPECT_TRUE(keptRecords.empty());
        EXPECT_EQ(keptPositions.length(), 0);
        // import accepts bytes after its records, so the "bytes after" case has no .snp that
        // should be refused.
        if (c.snp.empty()) continue;
        std::ofstream(dir.file("e.snp"), std::ios::binary) << c.snp;
        EXPECT_EQ(read.import(PString(dir.file("e.pat"))), 0);
        EXPECT_EQ(read.length(), 0);
    }
    EXPECT_EQ(read.import(PString(dir.file("none.pat"))), 0);
    EXPECT_EQ(loadSaurerData(PString(dir.file("none.tvs")), keptPositions, keptRecords), 0);
}

// Neither writer ever answers success without its file.
TEST(Quenby, AWriteThatCannotHappenAnswersFailureAndLeavesNoFile) {
    TempDir dir;
    PXArray<PStitch> stitches;
    stitches.add(PStitch(0, 0));
    // The folder "none" does not exist, so no file can be created in it.
    const std::string missingFolder = dir.file("none/a.pat");
    EXPECT_EQ(CSaurerFile::Save(PString(missingFolder), stitches), 0);
    EXPECT_EQ(CSaurerFile::Save(PString(), stitches), 0);
    EXPECT_EQ(PSaurerNPArray().exp(PString(missingFolder)), 0);
    // The writers must neither create the missing folder nor leave a partly written or temporary
    // file in the directory.
    EXPECT_FALSE(std::filesystem::exists(dir.file("none")));
    EXPECT_TRUE(std::filesystem::is_empty(dir.str()));
}
