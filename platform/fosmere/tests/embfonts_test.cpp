// Embroidery fonts read from files: single-stroke Hershey faces become font
// files whose letters are designs of run strokes; the font folder's files
// join the font table (those that are no font are left out, the rest load),
// a reading replaces the previous one, and lettering in such a font sews
// that file's letters.
#include "fosmere/EmbFonts.h"
#include "fosmere/FontFile.h"
#include "fosmere/HersheyFont.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "tamsic/tamsic.h"
#include "testing/platform/TempDir.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// Glyph lines of the Hershey text form: the space (advance 16), '!' a dot
// pair, and a one-stroke 'I' drawn as a vertical line 21 units tall (from
// y -12 to the base line at 9), advance 8.
std::string hersheyLine(int pairs, const std::string& data) {
    char head[9];
    std::snprintf(head, sizeof head, "%5d%3d", 12345, pairs);
    return std::string(head) + data + "\n";
}

// A face whose glyphs run from the space to 'I' (key 73): all but 'I' are
// empty; 'I' is one vertical stroke.
std::string faceWithI() {
    std::string s;
    for (int key = 32; key < 73; ++key) s += hersheyLine(1, "JZ");
    s += hersheyLine(3, "NVRFR[");
    return s;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string fontBytes(const std::string& face, const char* name) {
    CFontFile font;
    EXPECT_EQ(hershey::convertHersheyFont(face, name, font), 0);
    return font.GetBytes();
}

// The paths of a letter's design, as point lists.
std::vector<std::vector<DPoint>> letterPaths(const CLetterDesign& letter, DPoint& baseStart, DPoint& baseEnd) {
    UnifiedDesign d;
    EXPECT_EQ(d.loadFromBytes(reinterpret_cast<const uint8_t*>(letter.GetData().data()), letter.GetData().size()), 0);
    d.getBaseLine(baseStart, baseEnd);
    std::vector<std::vector<DPoint>> out;
    for (int i = 0; i < d.numSegs(); ++i)
        if (auto* seg = dynamic_cast<PathSeg*>(d.segment(i)))
            for (const auto& p : seg->getSimplePaths()) {
                std::vector<DPoint> pts;
                for (const auto& t : p->getTripleList()) pts.push_back(t.vertex);
                out.push_back(pts);
            }
    return out;
}

TEST(HersheyFont, GlyphsBecomeLettersOfRunStrokesOnTheBaseLine) {
    // 'A'-like glyph as key 33: two strokes, pen up between them; the
    // second line runs on over a continuation line.
    const std::string face = hersheyLine(1, "JZ") + hersheyLine(7, "I[I[RF[[ RLTX") + "T\n";
    CFontFile font;
    ASSERT_EQ(hershey::convertHersheyFont(face, "Tiny", font), 0);
    EXPECT_EQ(font.GetFontName(), PString("Tiny"));
    EXPECT_EQ(font.GetFontType(), 0);
    ASSERT_EQ(font.GetNumLetters(), 2);
    EXPECT_EQ(font.FindKeyCode(' '), 0);
    ASSERT_EQ(font.FindKeyCode('!'), 1);
    DPoint a, b;
    const auto paths = letterPaths(*font.GetLetter(1), a, b);
    // Left edge 'I' (-9), right '[' (9): 18 units of advance, 10 design
    // units each; y up from the base line at 9.
    EXPECT_EQ(a, DPoint(0, 0));
    EXPECT_EQ(b, DPoint(180, 0));
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], (std::vector<DPoint>{{0, 0}, {90, 210}, {180, 0}}));
    EXPECT_EQ(paths[1], (std::vector<DPoint>{{30, 70}, {150, 70}}));
    // What it writes reads back as a font.
    const std::string bytes = font.GetBytes();
    CFontFile again;
    EXPECT_EQ(again.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 1), 0);
    EXPECT_EQ(again.GetNumLetters(), 2);
}

TEST(HersheyFont, ASourceThatIsNoFaceGivesNoFont) {
    std::string tooMany;
    for (int i = 0; i <= hershey::kMaxGlyphs; ++i) tooMany += hersheyLine(1, "JZ");
    const struct {
        const char* what;
        std::string source;
    } cases[] = {
        {"empty", ""},
        {"only blank lines", "\n\n"},
        {"a line shorter than its head", "12345 3\n"},
        {"fewer pairs than counted", hersheyLine(3, "JZRF")},
        {"more pairs than counted", hersheyLine(1, "JZRF")},
        {"a count that is no number", "12345 x1JZ\n"},
        {"a count of none", hersheyLine(0, "")},
        {"a right edge left of the left", hersheyLine(1, "ZJ")},
        {"a control character among the pairs", hersheyLine(2, "JZR\x01")},
        {"more glyphs than key codes", tooMany},
        {"beyond the bound", std::string(hershey::kMaxSourceSize + 1, ' ')},
    };
    for (const auto& c : cases) {
        CFontFile font;
        font.Create("Left over", 0, 1);
        EXPECT_EQ(hershey::convertHersheyFont(c.source, "Bad", font), 13) << c.what;
        EXPECT_EQ(font.GetNumLetters(), 0) << c.what;
        EXPECT_TRUE(font.GetFontName().isEmpty()) << c.what;
    }
}

TEST(EmbFonts, TheFolderFontsJoinTheTableAndWhatIsNoFontIsLeftOut) {
    TempDir dir;
    const std::string good = fontBytes(faceWithI(), "Stroke I");
    writeFile(dir.file("a_good.fon"), good);
    // Cut short: the last letter's bytes are missing.
    writeFile(dir.file("b_short.fon"), good.substr(0, good.size() - 10));
    // A header that is no font's.
    std::string bad = good;
    bad[0] = 'X';
    writeFile(dir.file("c_header.FON"), bad);
    // Beyond the bound of a font file.
    writeFile(dir.file("d_big.fon"), good + std::string(10u << 20, '\0'));
    // A second font of the same name, and a file that is no font file.
    writeFile(dir.file("e_same.fon"), good);
    writeFile(dir.file("f_other.txt"), good);
    const std::string two = fontBytes(faceWithI(), "Second");
    writeFile(dir.file("g_second.FON"), two);

    Monogram::initmono(PString(dir.path.string()), true);
    EXPECT_EQ(Monogram::getFontFolder(), PString(dir.path.string()));
    std::vector<std::string> names;
    for (int i = 0; !MonoInfo::monoinfo(i).name.isEmpty(); ++i) names.push_back(MonoInfo::monoinfo(i).name.str());
    EXPECT_EQ(names, (std::vector<std::string>{"Block", "Stroke I", "Second"}));
    EXPECT_EQ(getEmbFontFileName("Stroke I"), PString("a_good.fon"));
    EXPECT_EQ(getEmbFontFileName("Second"), PString("g_second.FON"));
    EXPECT_EQ(getEmbFontFileName("Block"), PString());
    // The lettering font data list them as embroidery fonts.
    EXPECT_TRUE(gGTextFontData.getChoiceNames().contains("Stroke I"));
    EXPECT_EQ(gGTextFontData.getFontType("Second"), 1);

    // Read again: the files now there replace those read before.
    std::filesystem::remove(dir.file("a_good.fon"));
    writeFile(dir.file("h_third.fon"), fontBytes(faceWithI(), "Third"));
    Monogram::initmono(PString(dir.path.string()), true);
    names.clear();
    for (int i = 0; !MonoInfo::monoinfo(i).name.isEmpty(); ++i) names.push_back(MonoInfo::monoinfo(i).name.str());
    // The copy of "Stroke I" that was a second of its name now loads.
    EXPECT_EQ(names, (std::vector<std::string>{"Block", "Stroke I", "Second", "Third"}));
    EXPECT_EQ(getEmbFontFileName("Stroke I"), PString("e_same.fon"));
}

TEST(EmbFonts, AFontNamedOutsideItsFolderIsNotRead) {
    // Fonts beside the folder and under it that a name with a separator or
    // ".." would reach.
    TempDir dir;
    const std::string bytes = fontBytes(faceWithI(), "Inside");
    std::filesystem::create_directories(dir.path / "fonts" / "sub");
    writeFile(dir.file("in.fon"), bytes);
    writeFile(dir.file("fonts/sub/in.fon"), bytes);
    writeFile(dir.file("fonts/in.fon"), bytes);
    Monogram::initmono(PString(dir.file("fonts")), true);
    for (const char* name : {"../in.fon", "sub/in.fon", "sub\\in.fon", "sub/../in.fon"}) {
        MonoInfo::addFont(PString("Outside ") + name, 1, name);
        EXPECT_EQ(getEmbFontLetters(PString("Outside ") + name), nullptr) << name;
    }
    EXPECT_NE(getEmbFontLetters("Inside"), nullptr);
}

SimplePath baseLine() {
    SimplePath p;
    p.addTriple(SimplePathVertexTriple(DPoint(0, 0)));
    p.addTriple(SimplePathVertexTriple(DPoint(1, 0)));
    return p;
}

// The box of the segment's stitches, in design units.
void stitchBox(const GenericSegment& seg, double f, DPoint& lo, DPoint& hi) {
    lo = DPoint(1e9, 1e9), hi = DPoint(-1e9, -1e9);
    for (const PStitch& s : seg.getStitches()) {
        lo = DPoint(std::min(lo.x, s.x * f), std::min(lo.y, s.y * f));
        hi = DPoint(std::max(hi.x, s.x * f), std::max(hi.y, s.y * f));
    }
}

TEST(EmbFonts, LetteringInAFileFontSewsThatFilesLetters) {
    TempDir dir;
    writeFile(dir.file("i.fon"), fontBytes(faceWithI(), "Stroke I"));
    Monogram::initmono(PString(dir.path.string()), true);
    enableLettersMissingMsgBox(0);
    UnifiedDesign design;
    auto seg = std::make_unique<PGTextSeg>(&design, "II", baseLine(), -1, 0);
    PChoiceStringData font(&gGTextFont, "Stroke I", &gGTextFontData);
    PMeasureData height(&gHeightLabel, 10.0, 1, 500);
    PList<PSetting*> settings;
    settings.add(&font);
    settings.add(&height);
    seg->setAllSettings(settings);
    ASSERT_EQ(seg->getFontName(), PString("Stroke I"));
    PGTextSeg* text = seg.get();
    design.addSegment(std::move(seg));
    ASSERT_EQ(text->generateTextStitches(), 0);
    // Two vertical strokes, a capital's height (10 mm) tall, one advance
    // (8 units against a capital's 21) apart, both at the letter's middle
    // (4 units in).
    DPoint lo, hi;
    stitchBox(*text, design.getStitchFactor(), lo, hi);
    const double mm = 10.0 * design.getUnitFactor();
    const double unit = 10.0 * mm / 21.0;
    EXPECT_NEAR(lo.y, 0, 0.6);
    EXPECT_NEAR(hi.y, 10 * mm, 0.6);
    EXPECT_NEAR(lo.x, 4 * unit, 0.6);
    EXPECT_NEAR(hi.x, 12 * unit, 0.6);
    for (const PStitch& s : text->getStitches()) {
        const double x = s.x * design.getStitchFactor();
        EXPECT_TRUE(std::abs(x - lo.x) < 0.6 || std::abs(x - hi.x) < 0.6) << x;
    }

    // The built-in font's letters are another shape: the font chosen is
    // the one sewn.
    auto block = std::make_unique<PGTextSeg>(&design, "II", baseLine(), -1, 0);
    PList<PSetting*> only;
    only.add(&height);
    block->setAllSettings(only);
    PGTextSeg* b = block.get();
    design.addSegment(std::move(block));
    ASSERT_EQ(b->generateTextStitches(), 0);
    DPoint blo, bhi;
    stitchBox(*b, design.getStitchFactor(), blo, bhi);
    EXPECT_GT(std::abs(bhi.x - hi.x), 1.0);

    // A font whose file has gone sews in the built-in font, as does one
    // whose file no longer reads.
    std::filesystem::remove(dir.file("i.fon"));
    Monogram::initmono(PString(dir.path.string()), true);
    text->setOutOfDate(1);
    ASSERT_EQ(text->generateTextStitches(), 0);
    stitchBox(*text, design.getStitchFactor(), lo, hi);
    EXPECT_NEAR(hi.x, bhi.x, 1e-6);
    enableLettersMissingMsgBox(1);
}

TEST(EmbFonts, TrueTypeFamiliesAreListedAndTheirLetteringFollowsTheGlyphOutlines) {
    initPGTextFontData(gGTextFontData, 0);
    const PList<PString> names = gGTextFontData.getChoiceNames();
    ASSERT_TRUE(names.contains("Liberation Sans"));
    EXPECT_EQ(gGTextFontData.getFontType("Liberation Sans"), 0);
    EXPECT_FALSE(names.contains("Monospace")) << "only the system's own families";
    // Listed once however often it runs.
    initPGTextFontData(gGTextFontData, 0);
    EXPECT_EQ(gGTextFontData.getChoiceNames().length(), names.length());

    enableLettersMissingMsgBox(0);
    UnifiedDesign design;
    auto seg = std::make_unique<PGTextSeg>(&design, "I", baseLine(), -1, 0);
    PChoiceStringData font(&gGTextFont, "Liberation Sans", &gGTextFontData);
    PMeasureData height(&gHeightLabel, 10.0, 1, 500);
    // A fill type that sews no rows: a run along the outlines.
    PListData runAlong(&gFillType, &gFillTypeData, 1);
    PList<PSetting*> settings;
    settings.add(&font);
    settings.add(&height);
    settings.add(&runAlong);
    seg->setAllSettings(settings);
    ASSERT_EQ(seg->getFontName(), PString("Liberation Sans"));
    ASSERT_EQ(seg->getFillType(), 1);
    PGTextSeg* text = seg.get();
    design.addSegment(std::move(seg));
    ASSERT_EQ(text->generateTextStitches(), 0);
    // The capital I is one upright bar: its outline runs all round a box a
    // capital's height tall and far narrower than the built-in font's I.
    DPoint lo, hi;
    stitchBox(*text, design.getStitchFactor(), lo, hi);
    const double mm = 10.0 * design.getUnitFactor();
    EXPECT_NEAR(hi.y - lo.y, 10 * mm, 0.6);
    EXPECT_NEAR(lo.y, 0, 0.6);
    EXPECT_GT(hi.x - lo.x, 0.5 * mm);
    EXPECT_LT(hi.x - lo.x, 2.5 * mm);
    const StitchRun st = text->getStitches();
    ASSERT_GT(st.size(), 4u);
    EXPECT_EQ(st.front().x, st.back().x) << "the outline closes";
    EXPECT_EQ(st.front().y, st.back().y);
    enableLettersMissingMsgBox(1);
}

// Lettering in a TrueType font with a fill type of rows fills its letters
// by the even-odd rule: the rows cover the letter's strokes and leave the
// holes of "O", "A" and "B" open; other fill types run along the outlines.
TEST(EmbFonts, TrueTypeLettersFillWithRowsAndKeepTheirHoles) {
    initPGTextFontData(gGTextFontData, 0);
    ASSERT_TRUE(gGTextFontData.getChoiceNames().contains("Liberation Sans"));
    enableLettersMissingMsgBox(0);
    struct Case {
        const char* letter;
        int fillType;
        bool rows;
        double holeX, holeY;  // a point of the hole, shares of the letter's box
    };
    const Case cases[] = {
        {"O", 0, true, 0.5, 0.5},   {"O", 5, true, 0.5, 0.5},  {"A", 0, true, 0.5, 0.45}, {"B", 0, true, 0.45, 0.25},
        {"B", 0, true, 0.45, 0.75}, {"O", 1, false, 0.5, 0.5}, {"O", 4, false, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        UnifiedDesign design;
        auto seg = std::make_unique<PGTextSeg>(&design, c.letter, baseLine(), -1, 0);
        PChoiceStringData font(&gGTextFont, "Liberation Sans", &gGTextFontData);
        PMeasureData height(&gHeightLabel, 10.0, 1, 500);
        PListData fill(&gFillType, &gFillTypeData, c.fillType);
        PList<PSetting*> settings;
        settings.add(&font);
        settings.add(&height);
        settings.add(&fill);
        seg->setAllSettings(settings);
        PGTextSeg* text = seg.get();
        design.addSegment(std::move(seg));
        ASSERT_EQ(text->generateTextStitches(), 0);
        const double f = design.getStitchFactor();
        const double mm = 10.0 * design.getUnitFactor();
        DPoint lo, hi;
        stitchBox(*text, f, lo, hi);
        const StitchRun st = text->getStitches();
        // Rows: most stitches follow the one before along x, where a run
        // along the outlines turns with them.
        int along = 0, sewn = 0;
        for (size_t i = 1; i < st.size(); ++i) {
            if (st[i].getFlags() & PSF_Jump) continue;
            ++sewn;
            if (st[i].y == st[i - 1].y && st[i].x != st[i - 1].x) ++along;
        }
        ASSERT_GT(sewn, 20) << c.letter << " " << c.fillType;
        if (c.rows)
            EXPECT_GT(along, sewn * 3 / 4) << c.letter << " " << c.fillType;
        else
            EXPECT_LT(along, sewn / 3) << c.letter << " " << c.fillType;
        // No stitch, and no row crossing, inside the hole.
        const DPoint hole(lo.x + (hi.x - lo.x) * c.holeX, lo.y + (hi.y - lo.y) * c.holeY);
        for (size_t i = 0; i < st.size(); ++i) {
            const DPoint p(st[i].x * f, st[i].y * f);
            EXPECT_GT(p.distance(hole), 0.5 * mm) << c.letter << " stitch " << i;
            if (i == 0 || (st[i].getFlags() & PSF_Jump) || st[i].y != st[i - 1].y) continue;
            const double x0 = std::min(st[i].x, st[i - 1].x) * f, x1 = std::max(st[i].x, st[i - 1].x) * f;
            EXPECT_FALSE(std::abs(p.y - hole.y) < 0.2 * mm && x0 < hole.x && hole.x < x1)
                << c.letter << " a row crosses the hole at stitch " << i;
        }
    }
    enableLettersMissingMsgBox(1);
}

}  // namespace
