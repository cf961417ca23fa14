// DXF drawings: what the writer puts down reads back as the same polylines
// in millimetres with their colours and sheet, drawings of other writers
// give their polylines, lines and colours, and bytes that are no drawing
// give nothing at all.
#include "brevin/PTGDxf.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Passes the text to the reader as bytes and hands back its answer: the tests below take 0 for a
// drawing that was read and 1 for one that was refused.
int readText(PTGDxf& dxf, const std::string& text) {
    return dxf.read(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string pairs(std::initializer_list<std::pair<int, const char*>> list) {
    std::string s;
    for (const auto& [code, value] : list) s += std::to_string(code) + "\n" + value + "\n";
    return s;
}

TEST(DxfDrawing, WrittenPolylinesReadBackInMillimetresCentredOnTheSheet) {
    std::string text;
    // writeDXFHeader fills these with the offset in millimetres that centres the drawing. Both
    // polylines must be written with the same pair, or they would shift against each other on the
    // sheet.
    double px = 0, py = 0;
    // Design units of a tenth of a millimetre (unit factor 1): 0..400 x 0..200.
    writeDXFHeader(text, DPoint(0, 0), DPoint(400, 200), 1.0, 100, 60, px, py);
    // 400 units of 0.1 mm make 40 mm, so (100 - 40) / 2 = 30 is left on either side; in height 200
    // units make 20 mm, and (60 - 20) / 2 = 20.
    EXPECT_DOUBLE_EQ(px, 30.0);
    EXPECT_DOUBLE_EQ(py, 20.0);
    DxfPolyline square;
    square.points = {DPoint(0, 0), DPoint(400, 0), DPoint(400, 200), DPoint(0, 200)};
    square.closed = 1;
    square.colour = 0x0000FF;  // red
    DxfPolyline run;
    run.points = {DPoint(0, 0), DPoint(100, 100)};
    run.colour = 0xFF0000;  // blue
    writeDXFPolyline(text, square, 1.0, px, py);
    writeDXFPolyline(text, run, 1.0, px, py);
    writeDXFTrailer(text);

    PTGDxf dxf;
    ASSERT_EQ(readText(dxf, text), 0);
    double w = 0, h = 0;
    dxf.getLimits(w, h);
    // The limits are the 100 x 60 sheet, not the 40 x 20 mm that the drawing covers.
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 60);
    PList<ColourInfo> colours;
    auto outlines = dxf.getOutlinesPaths(colours);
    ASSERT_EQ(outlines.length(), 2);
    ASSERT_EQ(colours.length(), 2);
    // The closed square comes back closed: its first vertex again at the end.
    ASSERT_EQ(outlines[0].length(), 5);
    // (400, 200) becomes 40 + 30 = 70 and 20 + 20 = 40: scaled to millimetres first, then shifted
    // by the offset.
    EXPECT_EQ(outlines[0][2].vertex, DPoint(70, 40));
    EXPECT_EQ(outlines[0][4].vertex, DPoint(30, 20));
    EXPECT_EQ(colours[0].colour[0], 0x0000FFu);
    EXPECT_EQ(outlines[1][1].vertex, DPoint(40, 30));
    EXPECT_EQ(colours[1].colour[0], 0xFF0000u);
}

TEST(DxfDrawing, OtherWritersEntitiesAndColours) {
    const std::string text = pairs({{0, "SECTION"},
                                    {2, "HEADER"},
                                    {9, "$EXTMAX"},
                                    {10, "12.5"},
                                    {20, "8"},
                                    {0, "ENDSEC"},
                                    {0, "SECTION"},
                                    {2, "ENTITIES"},
                                    // a light-weight polyline in a true colour (0xRRGGBB)
                                    {0, "LWPOLYLINE"},
                                    {8, "cut"},
                                    {420, "1193046"},
                                    {70, "0"},
                                    {10, "1"},
                                    {20, "2"},
                                    {10, "3"},
                                    {20, "4"},
                                    {10, "5"},
                                    {20, "6"},
                                    // a line in colour 3 (green)
                                    {0, "LINE"},
                                    {62, "3"},
                                    {10, "0"},
                                    {20, "0"},
                                    {11, "7"},
                                    {21, "-7"},
                                    // a one-vertex polyline is no outline
                                    {0, "LWPOLYLINE"},
                                    {10, "9"},
                                    {20, "9"},
                                    {0, "ENDSEC"},
                                    {0, "EOF"}});
    PTGDxf dxf;
    ASSERT_EQ(readText(dxf, text), 0);
    double first = 0, second = 0;
    dxf.getLimits(first, second);
    // 12.5 can only come from $EXTMAX, as the entities reach no further than x = 9.
    EXPECT_EQ(first, 12.5);  // no sheet: the content's far corner
    PList<ColourInfo> colours;
    auto outlines = dxf.getOutlinesPaths(colours);
    // Three entities give two outlines. Colours are matched to outlines by index, so a dropped
    // entity must not shift the ones that stay.
    ASSERT_EQ(outlines.length(), 2);
    EXPECT_EQ(outlines[0].length(), 3);
    EXPECT_EQ(outlines[0][2].vertex, DPoint(5, 6));
    // 1193046 is 0x123456 with red, 0x12, in the top byte; a COLORREF keeps red in the lowest
    // byte, so the outer two bytes change places.
    EXPECT_EQ(colours[0].colour[0], 0x563412u);  // 0x123456 as blue-green-red
    EXPECT_EQ(outlines[1][1].vertex, DPoint(7, -7));
    EXPECT_EQ(colours[1].colour[0], 0x00FF00u);
}

TEST(DxfDrawing, BytesThatAreNoDrawingGiveNothing) {
    const std::string good = pairs({{0, "SECTION"},
                                    {2, "ENTITIES"},
                                    {0, "LINE"},
                                    {10, "0"},
                                    {20, "0"},
                                    {11, "1"},
                                    {21, "1"},
                                    {0, "ENDSEC"},
                                    {0, "EOF"}});
    // A number that converts is not yet a coordinate: C's strtod accepts "nan" and turns "1e400"
    // into infinity, and both have to be refused.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no section", pairs({{0, "LINE"}, {10, "0"}, {20, "0"}, {0, "EOF"}})},
        {"a code that is no number", "x\nSECTION\n"},
        {"a code out of range", "2000\nSECTION\n"},
        {"a code without its value", "0\n"},
        {"a coordinate that is no number", pairs({{0, "SECTION"}, {0, "LINE"}, {10, "nan"}, {0, "EOF"}})},
        {"an endless coordinate", pairs({{0, "SECTION"}, {0, "LWPOLYLINE"}, {10, "1e400"}, {0, "EOF"}})},
        {"an overlong line", "0\n" + std::string(5000, 'S') + "\n"},
    };
    for (const auto& c : cases) {
        PTGDxf dxf;
        // A good drawing is read first, so the refused read must also discard what the object
        // already holds; on a fresh object the empty outline list would prove nothing.
        ASSERT_EQ(readText(dxf, good), 0);
        EXPECT_EQ(readText(dxf, c.text), 1) << c.what;
        PList<ColourInfo> colours;
        EXPECT_EQ(dxf.getOutlinesPaths(colours).length(), 0) << c.what;
    }
    PTGDxf dxf;
    EXPECT_EQ(dxf.load("/nonexistent/folder/a.dxf"), 1);
    // This device never comes to an end, so load has to refuse it instead of reading on until the
    // end of the file.
    EXPECT_EQ(dxf.load("/dev/zero"), 1);
}

TEST(DxfDrawing, ColourNumbersOfColours) {
    // Pure colours and near ones: 0x00F000 lies closest to green (3) and 0xC00000 to blue (5).
    // Near-black and white share number 7.
    const struct {
        COLORREF colour;
        int number;
    } cases[] = {{0x0000FF, 1}, {0x00FFFF, 2}, {0x00F000, 3}, {0xFFFF00, 4},
                 {0xC00000, 5}, {0xFF00FF, 6}, {0x101010, 7}, {0xFFFFFF, 7}};
    for (const auto& c : cases) EXPECT_EQ(nearestDxfColourNumber(c.colour), c.number) << std::hex << c.colour;
}

}  // namespace
