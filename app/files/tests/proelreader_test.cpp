// Proel designs decoded: the header's needle sequence and texts, moves with
// their sign flags, function records that do not move (stops, colour
// changes, trims, the end, sequin blocks and their jumps), the colour index
// going round after twenty stops, needle names from "Proel.dat" (a needle
// past its lines named by nothing), and files too short or of another kind
// not converted.
#include "files/ProelReader.h"
#include "testing/platform/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A header with the needle bytes from offset 51 and the text at 127.
Bytes proelreaderHeader(const Bytes& needles = {0xFF}, const std::string& text = "") {
    // The header is 512 bytes and the records follow directly. The default needle list is just
    // 0xFF, the byte that ends the sequence.
    Bytes h(512, 0);
    for (size_t i = 0; i < needles.size(); ++i) h[51 + i] = needles[i];
    for (size_t i = 0; i < text.size(); ++i) h[127 + i] = static_cast<uint8_t>(text[i]);
    return h;
}
Bytes with(Bytes h, const std::vector<Bytes>& records) {
    for (const Bytes& r : records) h.insert(h.end(), r.begin(), r.end());
    return h;
}
// A function record has the same three bytes as a move; 0x80 in the last one marks it, and the
// first byte is then a code instead of a distance.
Bytes fn(uint8_t code, uint8_t parameter = 0) { return {code, parameter, 0x80}; }

struct Decoded {
    int answer = 0;
    PXArray<PStitch> stitches;
    PXArray<PString> lines;
};
// Taking the reader from the caller lets a test ask it for the needle sequence afterwards, or
// decode a second design with the same reader.
Decoded decode(const Bytes& data, ProelReader& reader) {
    Decoded d;
    d.answer = reader.readData(data.data(), data.size(), d.stitches, d.lines);
    return d;
}
Decoded decode(const Bytes& data) {
    ProelReader reader{PString("")};
    return decode(data, reader);
}
// Flags and colour are printed as plain numbers, so a colour change at 10,20 to colour 2 reads
// "10,20 f2 c2".
std::string describe(const PStitch& s) {
    return std::to_string(s.xval()) + "," + std::to_string(s.yval()) + " f" + std::to_string(s.getFlags()) + " c" +
           std::to_string(s.getColor());
}

// In a move's third byte, 0x01 makes y positive and 0x02 makes x negative; without 0x01, y is
// negative. So {5, 5, 0x00} after 10,20 ends at 15,15, and {10, 20, 0x02} goes to -10,-20. Adding
// 0x20 gives a jump. Colour bytes count from one: 3 is colour 2, while 0 and 21 both give colour
// 0. Code 26 converts the last stitch only between codes 19 and 20; elsewhere it appends a jump at
// the same position.
TEST(ProelReader, RecordsBecomeStitchesAndCommands) {
    const struct {
        const char* what;
        std::vector<Bytes> records;
        std::vector<std::string> expect;
    } cases[] = {
        {"positive y", {{10, 20, 0x01}}, {"10,20 f0 c0"}},
        {"negative x and y", {{10, 20, 0x02}}, {"-10,-20 f0 c0"}},
        {"moves add up", {{10, 20, 0x01}, {5, 5, 0x00}}, {"10,20 f0 c0", "15,15 f0 c0"}},
        {"a jump", {{3, 4, 0x21}}, {"3,4 f1 c0"}},
        {"a colour change does not move", {{10, 20, 0x01}, fn(16, 3)}, {"10,20 f0 c0", "10,20 f2 c2"}},
        {"colour byte 0 is colour 0", {fn(16, 0)}, {"0,0 f2 c0"}},
        {"colour byte 21 is colour 0", {fn(16, 21)}, {"0,0 f2 c0"}},
        {"a stop counts the colour on", {fn(1), fn(1)}, {"0,0 f6 c1", "0,0 f6 c2"}},
        {"trim, end, jump and a plain function",
         {fn(12), fn(7), fn(3), fn(2)},
         {"0,0 f3 c0", "0,0 f7 c0", "0,0 f1 c0", "0,0 f0 c0"}},
        {"code 26 in a sequin block makes the last stitch a jump",
         {fn(19), {5, 0, 0}, fn(26)},
         {"0,0 f10 c0", "5,0 f1 c0"}},
        {"code 26 outside a block adds a jump", {{5, 0, 0}, fn(26)}, {"5,0 f0 c0", "5,0 f1 c0"}},
        {"code 26 after the block ends adds a jump",
         {fn(19), fn(20), {5, 0, 0}, fn(26)},
         {"0,0 f10 c0", "0,0 f10 c0", "5,0 f0 c0", "5,0 f1 c0"}},
    };
    for (const auto& c : cases) {
        Decoded d = decode(with(proelreaderHeader(), c.records));
        std::vector<std::string> got;
        for (const PStitch& s : d.stitches) got.push_back(describe(s));
        EXPECT_EQ(got, c.expect) << c.what;
        EXPECT_EQ(d.answer, c.expect.empty() ? 0 : 1) << c.what;
    }
}

TEST(ProelReader, TwentyStopsGoRoundToTheFirstColour) {
    std::vector<Bytes> stops(20, fn(1));
    Decoded d = decode(with(proelreaderHeader(), stops));
    ASSERT_EQ(d.stitches.length(), 20);
    // Stops count up from colour 0, so the nineteenth gives 19, the highest index, and the
    // twentieth wraps to 0.
    EXPECT_EQ(d.stitches[18].getColor(), 19);
    EXPECT_EQ(d.stitches[19].getColor(), 0);
}

TEST(ProelReader, NeedleSequenceTextsAndNamesFromTheNamesFile) {
    TempDir dir;
    std::ofstream(dir.file("Proel.dat"), std::ios::binary) << "zero\r\none\r\ntwo\r\nthree\r\n";
    // Lines of the names file are counted from zero, so needle 3 is "three" and needle 5 lies past
    // the last line.
    ProelReader reader{PString(dir.file("Proel.dat").c_str())};
    // Needles 3, 125 - 120 = 5 (no line in the names file), then the end.
    const std::string text = std::string("ACME Shirts     ") + "Logo front";
    // The first text is padded to 16 characters, so the second starts right behind it; the padding
    // is gone from the customer line. Code 4 gives a jump and takes no needle, so the stops are
    // stitches 1 to 3: the first moves on to needle 5, and the others are past the two entries of
    // the sequence.
    Decoded d = decode(with(proelreaderHeader({3, 125, 0xFF}, text), {fn(4), fn(1), fn(1), fn(1)}), reader);
    EXPECT_EQ(reader.getNeedleSequence(), (std::vector<int>{3, 5}));
    ASSERT_EQ(d.stitches.length(), 4);
    EXPECT_EQ(d.stitches[0].getFlags(), PSF_Jump);
    EXPECT_STREQ(d.stitches[1].getComment(), "") << "needle 5 has no line";
    EXPECT_STREQ(d.stitches[2].getComment(), "") << "past the sequence";
    std::vector<std::string> lines;
    for (const PString& l : d.lines) lines.push_back(l.str());
    EXPECT_EQ(lines, (std::vector<std::string>{"Start = three", "", "Logo front", "[-[Customer Name]=ACME Shirts"}));

    // The same reader decodes a second header, so the earlier sequence 3, 5 must be replaced.
    // Colour byte 1 is colour 0, whose needle is the first entry, 2, named "two".
    Decoded colour = decode(with(proelreaderHeader({2, 0xFF}), {fn(16, 1)}), reader);
    EXPECT_STREQ(colour.stitches[0].getComment(), "two");
}

TEST(ProelReader, FilesByKindAndSize) {
    TempDir dir;
    auto write = [&](const std::string& name, const Bytes& bytes) {
        std::ofstream(dir.file(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return PString(dir.file(name).c_str());
    };
    Bytes one = with(proelreaderHeader(), {{1, 2, 0x01}});  // 515 bytes
    Bytes arc(5200, 0x55);
    // An .arc design is the same data behind a 5200 byte prefix, so this one must give the same
    // single stitch as the .pum file.
    arc.insert(arc.end(), one.begin(), one.end());
    Bytes shortArc(5200 + 400, 0x01);  // under a header after the prefix
    // The extension decides the kind, whatever its case: the bytes accepted as one.pum are refused
    // as other.dst. At least one whole record must follow the header, so 514 bytes (none.pum) and
    // 512 (header.pum) both give 0.
    const struct {
        const char* name;
        Bytes bytes;
        int answer;
        int stitches;
    } cases[] = {{"one.pum", one, 1, 1},
                 {"ONE.PUM", one, 1, 1},
                 {"none.pum", Bytes(one.begin(), one.end() - 1), 0, 0},
                 {"header.pum", proelreaderHeader(), 0, 0},
                 {"design.arc", arc, 1, 1},
                 {"short.arc", shortArc, 0, 0},
                 {"other.dst", one, 0, 0}};
    for (const auto& c : cases) {
        ProelReader reader{PString("")};
        PXArray<PStitch> stitches;
        PXArray<PString> lines;
        EXPECT_EQ(reader.readFile(write(c.name, c.bytes), stitches, lines), c.answer) << c.name;
        EXPECT_EQ(stitches.length(), c.stitches) << c.name;
    }
    // A missing file and a folder given as the file are both answered with 0, like a design that
    // cannot be converted.
    ProelReader reader{PString("")};
    PXArray<PStitch> stitches;
    PXArray<PString> lines;
    EXPECT_EQ(reader.readFile(PString(dir.file("missing.pum").c_str()), stitches, lines), 0);
    EXPECT_EQ(reader.readFile(PString(dir.path.c_str()), stitches, lines), 0);
}

TEST(ProelReader, MovesPastTheStitchRangeAreNotConverted) {
    // Each record moves x by 255, which fits its byte; only the sum over 200 records, 51000,
    // leaves the range. The whole design is then refused, and no stitches from before that point
    // are handed back.
    std::vector<Bytes> far(200, Bytes{255, 0, 0});  // 51000 tenths of a millimetre
    Decoded d = decode(with(proelreaderHeader(), far));
    EXPECT_EQ(d.answer, 0);
    EXPECT_EQ(d.stitches.length(), 0);
}

}  // namespace
