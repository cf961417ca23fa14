// The outlines a DXF preview draws: every outline of more than one vertex
// that has a colour, scaled from inches only for an inch drawing of a user
// who works in inches, and an empty handle when the file held none.
#include "files/DxfOutlineReader.h"
#include "testing/platform/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(DxfPreviewOutlines, InchDrawingsScaleOnlyWhenTheUserWorksInInches) {
    const struct {
        double limit;
        bool inches;
        double scale;
    } cases[] = {{10, true, 25.4},   {10, false, 1}, {0, true, 1},   {50, true, 1},
                 {49.9, true, 25.4}, {-10, true, 1}, {1188, true, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(DxfOutlineReader::scaleForLimit(c.limit, c.inches), c.scale) << c.limit << " " << c.inches;
}

TEST(DxfPreviewOutlines, OutlinesWithoutAColourOrOfOneVertexAreDropped) {
    using Outline = DxfOutlineReader::Outline;
    PList<Outline> outlines;
    for (int n : {3, 1, 2}) {
        Outline o;
        for (int i = 0; i < n; ++i)
            o.add(SimplePathLocationTriple(DPoint(i, 2 * i), DPoint(i, i), DPoint(2 * i, i), 1));
        outlines.add(o);
    }
    PList<ColourInfo> colours;
    for (COLORREF c : {0x0000FFu, 0x00FF00u}) {
        ColourInfo info;
        info.colour[0] = c;
        colours.add(info);
    }
    DxfOutlineReader::OutlineList into;
    // Three outlines, two colours: the third has none; the second one vertex.
    DxfOutlineReader::collect(outlines, colours, 2.0, into);
    ASSERT_EQ(into.length(), 1);
    EXPECT_EQ(into[0].first.length(), 3);
    EXPECT_EQ(into[0].first[2], SimplePathLocationTriple(DPoint(4, 8), DPoint(4, 4), DPoint(8, 4), 0));
    EXPECT_EQ(into[0].second.colour[0], 0x0000FFu);
}

TEST(DxfPreviewOutlines, AReaderOfAFileWithoutOutlinesAnswersAnEmptyHandle) {
    TempDir dir;
    const std::string path = dir.file("lines.dxf");
    {
        std::ofstream f(path);
        f << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n10\n1\n20\n1\n0\nENDSEC\n0\nEOF\n";
    }
    DxfOutlineReader reader;
    EXPECT_EQ(reader.load(path.c_str()), 1);
    EXPECT_TRUE(reader.getOutlines().isNull());
    EXPECT_EQ(reader.load(dir.file("missing.dxf").c_str()), 0);
    {
        std::ofstream f(path);
        f << "0\nSECTION\n2\nENTITIES\n0\nLINE\n62\n5\n10\n0\n20\n0\n11\n3\n21\n4\n0\nENDSEC\n0\nEOF\n";
    }
    EXPECT_EQ(reader.load(path.c_str()), 1);
    auto outlines = reader.getOutlines();
    ASSERT_FALSE(outlines.isNull());
    ASSERT_EQ(outlines->length(), 1);
    EXPECT_EQ((*outlines)[0].first[1].vertex, DPoint(3, 4));
    EXPECT_EQ((*outlines)[0].second.colour[0], 0xFF0000u);
}

TEST(DxfPreviewOutlines, ThePreviewDrawsTheOutlinesInTheirColoursOnWhite) {
    TempDir dir;
    const std::string path = dir.file("cut.DXF");
    {
        std::ofstream f(path);
        // A blue diagonal, 0x0000FF as 0xRRGGBB.
        f << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n420\n255\n10\n0\n20\n0\n10\n30\n20\n20\n"
             "0\nENDSEC\n0\nEOF\n";
    }
    imaging::Image picture;
    ASSERT_EQ(renderDxfPreview(path.c_str(), picture, 60, 40), 0);
    ASSERT_TRUE(picture.isValid());
    int blue = 0, white = 0, topX = -1, bottomX = -1;
    for (int i = 0; i < 60 * 40; ++i) {
        const uint32_t rgb = picture.pixels[i] & 0xFFFFFF;
        white += rgb == 0xFFFFFF;
        if (rgb != 0x0000FF) continue;
        ++blue;
        if (topX < 0) topX = i % 60;
        bottomX = i % 60;
    }
    EXPECT_GT(blue, 30);  // the line crosses the picture
    EXPECT_EQ(blue + white, 60 * 40);
    // y grows upward: the line rises to the right.
    EXPECT_GT(topX, 50);
    EXPECT_LT(bottomX, 10);

    imaging::Image none;
    EXPECT_EQ(renderDxfPreview(dir.file("missing.dxf").c_str(), none, 60, 40), -1);
    EXPECT_FALSE(none.isValid());
}

}  // namespace
