#include "quenby/quenby.h"
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include "yarrick/PStcDesign.h"
#include <gtest/gtest.h>

namespace {
int16_t le16(const std::string& b, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint16_t>(le16(b, at)) | static_cast<uint32_t>(static_cast<uint16_t>(le16(b, at + 2))) << 16;
}
}  // namespace

TEST(Quenby, APatternHoldsEveryStitchInItsRecordLayout) {
    TempDir dir;
    PXArray<PStitch> stitches;
    stitches.add(PStitch(-300, 40));
    stitches.add(PStitch(32767, -32768, PSF_ColorChange, 3));
    ASSERT_NE(CSaurerFile::Save(PString(dir.file("a.pat")), stitches), 0);
    const std::string b = readFile(dir.file("a.pat"));
    ASSERT_EQ(b.size(), 12u + 2 * 6);
    EXPECT_EQ(b.substr(0, 8), std::string("BRSPAT1\0", 8));
    EXPECT_EQ(le32(b, 8), 2u);
    EXPECT_EQ(le16(b, 12), -300);
    EXPECT_EQ(le16(b, 14), 40);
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

// Neither writer ever answers success without its file.
TEST(Quenby, AWriteThatCannotHappenAnswersFailureAndLeavesNoFile) {
    TempDir dir;
    PXArray<PStitch> stitches;
    stitches.add(PStitch(0, 0));
    const std::string missingFolder = dir.file("none/a.pat");
    EXPECT_EQ(CSaurerFile::Save(PString(missingFolder), stitches), 0);
    EXPECT_EQ(CSaurerFile::Save(PString(), stitches), 0);
    EXPECT_EQ(PSaurerNPArray().exp(PString(missingFolder)), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("none")));
    EXPECT_TRUE(std::filesystem::is_empty(dir.str()));
}
