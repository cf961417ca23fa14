/*
 * Tests the raw stitch converter by reading back what it leaves on disk. One test checks the
 * header fields and stitch records at their offsets; the other runs the refusals and checks that
 * an earlier file keeps its content.
 */
#include "ostrane/RawStitchFile.h"
#include "ostrane/ostrane.h"
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include "yarrick/PStcDesign.h"
#include <gtest/gtest.h>

TEST(RawStitchFile, HoldsTheHeaderFieldsAndEveryStitch) {
    TempDir dir;
    setVersion("V9.00");
    PStcDesign design;
    design.add(PStitch(10, -20));
    design.add(PStitch(-1, 513, PSF_Trim, 7));
    PchSummary summary{&design, 2};
    PConvert convert;
    ASSERT_EQ(convertPchToRawStitchFile(11, PString("C:\\designs\\rose.tvx"), PString(dir.file("rose.10o")), convert,
                                        summary, PString("A long machine format name that does not fit its field")),
              0);
    const std::string b = readFile(dir.file("rose.10o"));
    ASSERT_EQ(b.size(), 92u + 2 * 6);
    EXPECT_EQ(convert.stitchesWritten, 2);
    EXPECT_EQ(convert.bytesWritten, 104);
    // The explicit length takes the zero byte into the expected text, which would otherwise end
    // before it.
    EXPECT_EQ(b.substr(0, 8), std::string("BRRAW11\0", 8));
    EXPECT_EQ(b.substr(8, 4), std::string("\2\0\0\0", 4));
    // Reading as a C string stops at the first zero, so these checks also need the padding behind
    // each text.
    EXPECT_EQ(std::string(b.c_str() + 12), "V9.00");
    EXPECT_EQ(std::string(b.c_str() + 28), "rose.tvx");
    // The name is too long for its 32-byte field: 31 bytes and a zero remain.
    EXPECT_EQ(std::string(b.c_str() + 60), std::string("A long machine format name that").substr(0, 31));
    // 10 is 0a 00; −20 is ffec in 16 bits, low byte first ec ff.
    EXPECT_EQ(b.substr(92, 6), std::string("\x0a\x00\xec\xff\x00\x00", 6));
    // 513 is 2 × 256 + 1, hence 01 02.
    EXPECT_EQ(b.substr(98, 6), std::string("\xff\xff\x01\x02\x03\x07", 6));
}

TEST(RawStitchFile, RefusalsWriteNothingAndKeepAnOldFile) {
    TempDir dir;
    PStcDesign design;
    design.add(PStitch(0, 0));
    const std::string kept = dir.file("kept.10o");
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the first conversion.
    std::ofstream(kept) << "old";
    struct Case {
        const char* name;
        int format;
        PchSummary summary;
        std::string target;
        int answer;
    } cases[] = {
        {"another disk format", 12, {&design, 1}, kept, 87},
        {"no design", 11, {nullptr, 1}, kept, 13},
        {"a count that is not the design's", 11, {&design, 5}, kept, 13},
        {"a folder that does not exist", 11, {&design, 1}, dir.file("none/a.10o"), 2},
    };
    for (Case& c : cases) {
        PConvert convert;
        EXPECT_EQ(convertPchToRawStitchFile(c.format, PString("a"), PString(c.target), convert, c.summary, PString()),
                  c.answer)
            << c.name;
        EXPECT_EQ(convert.bytesWritten, 0) << c.name;
    }
    // Three of the cases aim at this file and are refused before the write.
    EXPECT_EQ(readFile(kept), "old");
    EXPECT_FALSE(std::filesystem::exists(dir.file("none")));
}
