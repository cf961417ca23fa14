// Recognition of a file's format by its content and by its name.
#include "firrow/DesignContainer.h"
#include "firrow/StitchFile.h"
#include "testing/platform/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Builds a 32-byte container: four magic bytes, the version, the inner format, then 20 zero bytes.
std::vector<uint8_t> container(int32_t inner) {
    std::vector<uint8_t> b(kDesignContainerMagic, kDesignContainerMagic + 4);
    // Both numbers go in low byte first, so a value of 20 becomes 20, 0, 0, 0.
    for (int32_t v : {kDesignContainerVersion, inner})
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    b.resize(b.size() + 20, 0);
    return b;
}

// Gives a whole DST file holding one default stitch, not just its header, so content recognition
// has real writer output to work on.
std::vector<uint8_t> recognitionDstHeader() {
    PStitchFileData d;
    d.stitches.push_back(PStitch{});
    return PStitchFile::writeDST(d);
}

TEST(Recognition, ByContentThenByName) {
    TempDir dir;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // A container holding PDFF_TVX is expected as PDFF_TVX itself; other inner formats give
        // PDFF_StitchContainer. tvsInner is PDFF_None when the bytes are no container, stop inside
        // the version, or carry another version.
        int byContent, byName, tvsInner;
    } cases[] = {
        {"rose.tvs", container(PDFF_DST), PDFF_StitchContainer, PDFF_StitchContainer, PDFF_DST},
        {"rose.dat", container(PDFF_EXP), PDFF_StitchContainer, PDFF_None, PDFF_EXP},
        {"rose.TVX", container(PDFF_TVX), PDFF_TVX, PDFF_TVX, PDFF_TVX},
        {"plain.EXP", recognitionDstHeader(), PDFF_DST, PDFF_EXP, PDFF_None},
        {"short.tvs", {'B', 'R', 'D', 'Z', 1}, PDFF_StitchContainer, PDFF_StitchContainer, PDFF_None},
        {"other.tvs",
         {'B', 'R', 'D', 'Z', static_cast<uint8_t>(kDesignContainerVersion + 1), 0, 0, 0, 20, 0, 0, 0},
         PDFF_StitchContainer,
         PDFF_StitchContainer,
         PDFF_None},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the checks below open it.
        std::ofstream(dir.file(c.name), std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        // With 1 the content outranks the name: plain.EXP holds DST bytes and gives PDFF_DST, but
        // PDFF_EXP with 0.
        EXPECT_EQ(PFileFormat::getFileFormatFromFile(dir.file(c.name), 1), c.byContent) << c.name;
        EXPECT_EQ(PFileFormat::getFileFormatFromFile(dir.file(c.name), 0), c.byName) << c.name;
        EXPECT_EQ(PFileFormat::getFileFormatFromTVSFile(dir.file(c.name)), c.tvsInner) << c.name;
    }
    EXPECT_EQ(PFileFormat::getFileFormatFromTVSFile(dir.file("missing.tvs")), PDFF_None);
}

TEST(Recognition, FilterPatterns) {
    struct Case {
        const char* pattern;
        int format;
    } cases[] = {{"*.DST", PDFF_DST}, {"*.dst;*.exp", PDFF_DST}, {"*.Exp", PDFF_EXP}, {"*.TVS", PDFF_StitchContainer},
                 {"*.*", PDFF_None},  {"", PDFF_None},           {"*.xyz", PDFF_None}};
    // Case is ignored and the first pattern of a list decides, so "*.dst;*.exp" gives PDFF_DST.
    for (const Case& c : cases) EXPECT_EQ(PFileFormat::convertFilterToFileFormat(c.pattern), c.format) << c.pattern;
}

}  // namespace
