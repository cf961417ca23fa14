// Font files: what the writer writes the reader reads back; a file that is
// no font (short, foreign, beyond its bounds, with a letter that is no
// design) loads nothing.
#include "core/SafeFile.h"
#include "fosmere/FontFile.h"
#include "fosmere/PDesign.h"
#include "testing/platform/TempDir.h"
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

// Saves fonts built from small design files and compares what a second font object loads with what
// went in, then feeds the loader spoilt copies of a good file. Letters come from designBytes,
// which saves a design and returns its file's bytes, and letterOf, which turns such bytes into a
// letter that SetLetter can store. The file helpers open their streams in binary mode, because a
// translated line end would shift offsets and break the byte comparisons. The tests share no
// state; those that touch files make their own TempDir.
std::string fontTestBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void fontTestWrite(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The bytes of a small design file.
std::string designBytes(const TempDir& dir, const char* name) {
    // The design gets no segments, so the name is the one thing set that differs between two
    // results; it also makes the file name.
    UnifiedDesign d;
    d.setDesignName(name);
    const std::string path = dir.file(std::string(name) + ".tvx");
    EXPECT_EQ(d.save(PString(path), PDFF_TVX), 0);
    return fontTestBytes(path);
}

CLetterDesign letterOf(const std::string& bytes) {
    CLetterDesign l;
    // EXPECT and not ASSERT, which needs a function returning void. A failed load is reported, but
    // the letter is still returned.
    EXPECT_EQ(l.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    return l;
}

TEST(FontFile, WhatIsWrittenReadsBack) {
    TempDir dir;
    const std::string a = designBytes(dir, "a"), z = designBytes(dir, "zed");
    CFontFile font;
    font.Create("Block Serif", 6, 1);
    // Stored out of key order, one key twice: the second replaces the first.
    ASSERT_EQ(font.SetLetter('Z', letterOf(z)), 0);
    ASSERT_EQ(font.SetLetter('A', letterOf(z)), 0);
    // 'A' held zed's bytes until here. The count of 2 and the comparison with a below show that it
    // was replaced, not added.
    ASSERT_EQ(font.SetLetter('A', letterOf(a)), 0);
    const PString path(dir.file("block.fon"));
    ASSERT_EQ(font.SaveAs(path), 0);

    const std::string bytes = fontTestBytes(path.str());
    ASSERT_GT(bytes.size(), sizeof(FontFileHeader));
    // The offset is a literal, so moving the field in the struct fails here even while reader and
    // writer still agree with each other.
    EXPECT_EQ(static_cast<uint8_t>(bytes[160]), 6) << "the font type lies at offset 160";

    CFontFile read;
    ASSERT_EQ(read.Load(path, 1), 0);
    EXPECT_EQ(read.GetFontName(), PString("Block Serif"));
    EXPECT_EQ(read.GetFontType(), 6);
    EXPECT_EQ(read.GetV11Compatible(), 1);
    ASSERT_EQ(read.GetNumLetters(), 2);
    // Indices follow key order, not the order of storing: 'A' (65) is at 0 and 'Z' (90) at 1. An
    // absent key gives -1, an index past the end a null letter.
    EXPECT_EQ(read.FindKeyCode('A'), 0);
    EXPECT_EQ(read.FindKeyCode('Z'), 1);
    EXPECT_EQ(read.FindKeyCode('B'), -1);
    EXPECT_EQ(read.GetLetter(0)->GetData(), a);
    EXPECT_EQ(read.GetLetter(1)->GetData(), z);
    EXPECT_EQ(read.GetLetter(2), nullptr);

    // The header alone names the font without reading the letters.
    CFontFile head;
    ASSERT_EQ(head.LoadFontHeader(path), 0);
    EXPECT_EQ(head.GetFontName(), PString("Block Serif"));
    EXPECT_EQ(head.GetNumLetters(), 0);

    // A letter stored in a loaded font is saved to its own file.
    ASSERT_EQ(read.SetLetter('B', letterOf(a)), 0);
    ASSERT_EQ(read.Save(), 0);
    CFontFile again;
    ASSERT_EQ(again.Load(path, 1), 0);
    EXPECT_EQ(again.GetNumLetters(), 3);
    // 'B' sorts between 'A' and 'Z', so it takes index 1 and 'Z' moves to 2.
    EXPECT_EQ(again.FindKeyCode('B'), 1);
}

TEST(FontFile, TheNameIsBoundedTo255Bytes) {
    TempDir dir;
    CFontFile font;
    font.Create(PString(std::string(300, 'n')), 0, 0);
    // The cut happens in Create, before a file exists: of 300 bytes 255 stay, which leaves room
    // for the closing zero in a field of 256.
    EXPECT_EQ(font.GetFontName().length(), 255);
    const PString path(dir.file("long.fon"));
    ASSERT_EQ(font.SaveAs(path), 0);
    CFontFile read;
    ASSERT_EQ(read.LoadFontHeader(path), 0);
    EXPECT_EQ(read.GetFontName(), PString(std::string(255, 'n')));
    EXPECT_EQ(read.GetV11Compatible(), 0);
}

TEST(FontFile, CleaningTheHeaderEndsTheNameAndClearsTheRest) {
    FontFileHeader h;
    // This leaves no zero in the name, so strlen below would run on past the field unless
    // CleanFontHeader ends it.
    std::memset(&h, 'x', sizeof h);
    h.fontType = 5;
    CFontFile::CleanFontHeader(h);
    EXPECT_EQ(std::strlen(h.name), 255u);
    EXPECT_EQ(h.fontType, 5);
    EXPECT_EQ(h.reserved1[0], 0);
    EXPECT_EQ(h.reserved3[sizeof h.reserved3 - 1], 0);
}

// Each case spoils a good font's bytes; none of them is a font.
TEST(FontFile, AFileThatIsNoFontLoadsNothing) {
    TempDir dir;
    CFontFile good;
    good.Create("Good", 0, 1);
    const std::string letter = designBytes(dir, "l");
    ASSERT_EQ(good.SetLetter('A', letterOf(letter)), 0);
    ASSERT_EQ(good.SetLetter('B', letterOf(letter)), 0);
    const std::string bytes = good.GetBytes();
    // A letter is stored as 8 bytes followed by its design: the key at +0, padding at +2, the
    // design's size at +4. The cases below rely on these offsets.
    const size_t first = sizeof(FontFileHeader), second = first + 8 + letter.size();
    // Writes the lowest byte first whatever the host's byte order: 65537 (0x00010001) becomes 01
    // 00 01 00.
    auto put32 = [](std::string& s, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
    };
    // The size 0xFFFFFFF0 lies so near 2^32 that a letter's end summed in 32 bits would wrap to 8
    // bytes before the letter's start and seem to be in range.
    struct Case {
        const char* what;
        std::function<void(std::string&)> spoil;
    } cases[] = {
        {"empty", [](std::string& s) { s.clear(); }},
        {"a header cut short", [](std::string& s) { s.resize(2043); }},
        {"another magic", [](std::string& s) { s[0] = 'X'; }},
        {"another version", [&](std::string& s) { put32(s, 4, 2); }},
        {"a name without an end", [](std::string& s) { std::memset(&s[256], 'n', 256); }},
        {"more letters than a font holds", [&](std::string& s) { put32(s, 8, 65537); }},
        {"more letters than the bytes hold", [&](std::string& s) { put32(s, 8, 3); }},
        {"a letter beyond the end", [&](std::string& s) { put32(s, second + 4, 0xFFFFFFF0u); }},
        {"letters out of key order", [&](std::string& s) { s[second] = 'A' - 1; }},
        {"one key twice", [&](std::string& s) { s[second] = 'A'; }},
        {"bytes after the last letter", [](std::string& s) { s += "x"; }},
        {"a letter that is no design", [&](std::string& s) { s[first + 8] = 'X'; }},
        {"a marked padding", [&](std::string& s) { s[first + 2] = 1; }},
        {"beyond 4 MiB", [](std::string& s) { s.resize(CFontFile::kMaxFileSize + 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that the damage of one does not add to the next.
        std::string spoilt = bytes;
        c.spoil(spoilt);
        const std::string path = dir.file("spoilt.fon");
        fontTestWrite(path, spoilt);
        CFontFile font;
        // 13 answers a file that can be read but is refused; a missing one gives 2 below. A
        // refusal leaves no trace, not even the name from a header that was good.
        EXPECT_EQ(font.Load(PString(path), 1), 13);
        EXPECT_EQ(font.GetNumLetters(), 0);
        EXPECT_TRUE(font.GetFontName().isEmpty());
        EXPECT_EQ(font.FindKeyCode('A'), -1);
    }
    CFontFile font;
    EXPECT_EQ(font.Load(PString(dir.file("missing.fon")), 1), 2);
    EXPECT_EQ(font.LoadFontHeader(PString(dir.file("missing.fon"))), 2);
    // A letter that is no design is refused on its own too.
    CLetterDesign l;
    fontTestWrite(dir.file("text.tvx"), "not a design");
    EXPECT_EQ(l.Load(PString(dir.file("text.tvx"))), 13);
}

TEST(FontFile, AFontIsNeverWrittenBeyondItsBound) {
    TempDir dir;
    const std::string letter = designBytes(dir, "l");
    CFontFile font;
    font.Create("Full", 0, 1);
    const size_t each = letter.size() + 8;
    // Integer division rounds down to the largest count whose letters still fit beside the header.
    // It must stay below 65536, or the cast keys would wrap and replace letters instead of adding
    // them.
    const int fits = static_cast<int>((CFontFile::kMaxFileSize - sizeof(FontFileHeader)) / each);
    const CLetterDesign l = letterOf(letter);
    for (int i = 0; i < fits; ++i) ASSERT_EQ(font.SetLetter(static_cast<uint16_t>(i), l), 0) << i;
    EXPECT_EQ(font.SetLetter(static_cast<uint16_t>(fits), l), 13);
    // Replacing a letter of the full font still fits.
    EXPECT_EQ(font.SetLetter(0, l), 0);
    EXPECT_EQ(font.GetNumLetters(), fits);
    // Read back, the font is as full as it was written.
    ASSERT_EQ(font.SaveAs(PString(dir.file("full.fon"))), 0);
    CFontFile back;
    ASSERT_EQ(back.Load(PString(dir.file("full.fon")), 1), 0);
    // Load has to account for the bytes it read: a font that started counting at zero after
    // loading would accept this letter.
    EXPECT_EQ(back.SetLetter(static_cast<uint16_t>(fits), l), 13);
    EXPECT_EQ(back.SetLetter(1, l), 0);
}

}  // namespace
