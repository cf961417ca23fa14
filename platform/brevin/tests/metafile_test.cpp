// Outlines from enhanced metafiles written as another program writes them:
// figures in drawing order with their pen and brush colours, y upward, and
// bytes that are not a whole metafile giving nothing at all.
#include "brevin/VeFileUtils.h"
#include "brevin/tests/EmfWriter.h"
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

std::unique_ptr<std::vector<MFileOutline>> read(const std::string& bytes) {
    return VeFileUtils::CreateOutlinesFromMFile(bytes.data(), bytes.size());
}

TEST(MetafileOutlines, FiguresInOrderWithTheirColours) {
    const std::string emf = emftest::write({
        {U_EMR_POLYGON16, {{0, 0}, {100, 0}, {100, 50}}, 0x0000FF, 0x00FF00},
        {U_EMR_POLYLINE16, {{10, 10}, {20, 30}}, 0xFF0000, -1},
        {U_EMR_POLYBEZIER16, {{0, 0}, {10, 0}, {20, 10}, {30, 10}}, 0x000000, -1},
        {U_EMR_POLYLINE16, {{1, 1}, {2, 2}}, -1, -1},
    });
    ASSERT_FALSE(emf.empty());
    auto outlines = read(emf);
    ASSERT_TRUE(outlines);
    ASSERT_EQ(outlines->size(), 4u);
    const MFileOutline& polygon = (*outlines)[0];
    // A closed figure repeats its first vertex; y grows upward.
    ASSERT_EQ(polygon.triples.size(), 4u);
    EXPECT_EQ(polygon.triples[2].vertex, DPoint(100, -50));
    EXPECT_EQ(polygon.triples.front(), polygon.triples.back());
    EXPECT_EQ(polygon.colours.colour[0], 0x0000FFu);
    EXPECT_EQ(polygon.colours.colour[1], 0x00FF00u);
    EXPECT_EQ(polygon.colours.present[0] + polygon.colours.present[1], 2);
    const MFileOutline& line = (*outlines)[1];
    EXPECT_EQ(line.triples.size(), 2u);
    EXPECT_EQ(line.colours.present[1], 0);  // a line fills nothing
    const MFileOutline& curve = (*outlines)[2];
    ASSERT_EQ(curve.triples.size(), 2u);
    EXPECT_EQ(curve.triples[0].out, DPoint(10, 0));
    EXPECT_EQ(curve.triples[1].in, DPoint(20, -10));
    EXPECT_EQ(curve.triples[1].vertex, DPoint(30, -10));
    // Drawn with neither pen nor brush: not to be used.
    EXPECT_EQ((*outlines)[3].colours.kind, ColourInfo::kNotUsed);
}

TEST(MetafileOutlines, BytesThatAreNotAWholeMetafileGiveNothing) {
    const std::string emf = emftest::write({{U_EMR_POLYGON16, {{0, 0}, {100, 0}, {100, 50}}, 0, 0xFFFFFF}});
    ASSERT_TRUE(read(emf));
    EXPECT_FALSE(read(std::string()));
    EXPECT_FALSE(read(emf.substr(0, 60)));                        // the header only
    EXPECT_FALSE(read("not a metafile at all, not at all, no"));  // no header
    // Every cut short of the end record, and a point count beyond its record.
    for (size_t cut = 0; cut < emf.size(); cut += 2) EXPECT_FALSE(read(emf.substr(0, cut))) << cut;
    size_t polygonAt = 0;
    while (polygonAt + 8 <= emf.size() && static_cast<uint8_t>(emf[polygonAt]) != U_EMR_POLYGON16) {
        uint32_t size = 0;
        std::memcpy(&size, emf.data() + polygonAt + 4, 4);
        polygonAt += size;
    }
    ASSERT_LT(polygonAt + 28, emf.size());
    std::string huge = emf;
    huge[polygonAt + 24] = '\xff';
    huge[polygonAt + 25] = '\xff';
    EXPECT_FALSE(read(huge));
    // A figure without a drawing: nothing to paste.
    EXPECT_FALSE(read(emftest::write({})));
}

}  // namespace

namespace {

// The previews' road: a vector file is named by its extension and read
// bounded; anything but a whole metafile in a regular file gives nothing,
// and a FIFO is never waited on.
TEST(VectorFiles, OnlyAWholeMetafileInARegularFileGivesOutlines) {
    TempDir dir;
    const std::string emf = emftest::write({{U_EMR_POLYLINE16, {{10, 10}, {20, 30}}, 0xFF0000, -1}});
    ASSERT_FALSE(emf.empty());
    for (const char* name : {"drawing.emf", "DRAWING.EMF"}) {
        FILE* f = std::fopen(dir.file(name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(emf.data(), 1, emf.size(), f);
        std::fclose(f);
    }
    FILE* f = std::fopen(dir.file("cut.emf").c_str(), "wb");
    std::fwrite(emf.data(), 1, emf.size() / 2, f);
    std::fclose(f);
    ASSERT_EQ(mkfifo(dir.file("waiting.emf").c_str(), 0600), 0);
    struct Case {
        const char* name;
        int vector;
        int outlines;
    } cases[] = {
        {"drawing.emf", 1, 1}, {"DRAWING.EMF", 1, 1}, {"cut.emf", 1, 0},         {"waiting.emf", 1, 0},
        {"missing.emf", 1, 0}, {"drawing.wmf", 0, 0}, {"drawing.emf.png", 0, 0}, {"emf", 0, 0},
    };
    for (const Case& c : cases) {
        const PString path(dir.file(c.name));
        EXPECT_EQ(VeFileUtils::IsVectorFile(path), c.vector) << c.name;
        const auto outlines = VeFileUtils::CreateOutlinesFromVector(path);
        EXPECT_EQ(outlines.isNull() ? 0 : outlines->length(), c.outlines) << c.name;
    }
    const auto outlines = VeFileUtils::CreateOutlinesFromVector(PString(dir.file("drawing.emf")));
    ASSERT_FALSE(outlines.isNull());
    EXPECT_EQ((*outlines)[0].first.length(), 2);
    EXPECT_EQ((*outlines)[0].second.colour[0], 0xFF0000u);
}

}  // namespace
