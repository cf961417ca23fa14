// The language resource file: what is written reads back, and every damaged
// or out-of-bounds file is refused as a whole.
#include "shell/LanguageLibrary.h"
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

void putU16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void putU32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A file built field by field, so a test can break any one field and still
// close it with a correct checksum.
struct Raw {
    std::string magic = "BLRS";
    uint32_t format = 1;
    uint32_t flags = 0;
    std::string version = "13.1.1.4155";
    std::vector<std::pair<uint32_t, std::string>> entries = {{2, "Beschriftung"}, {1107, "Warnung!"}};
    int64_t count = -1;  // -1: the number of entries
    std::string trailing;

    std::string body() const {
        std::string s = magic;
        putU16(s, format);
        putU16(s, flags);
        putU16(s, static_cast<uint32_t>(version.size()));
        s += version;
        putU32(s, count < 0 ? static_cast<uint32_t>(entries.size()) : static_cast<uint32_t>(count));
        for (const auto& [id, text] : entries) {
            putU16(s, id);
            putU32(s, static_cast<uint32_t>(text.size()));
            s += text;
        }
        return s + trailing;
    }
    std::string bytes() const {
        std::string s = body();
        putU32(s, LanguageResourceFile::checksum(s.data(), s.size()));
        return s;
    }
};

bool decodes(const std::string& bytes) {
    LanguageResourceFile f;
    return LanguageResourceFile::decode(bytes, f);
}

}  // namespace

TEST(LanguageFile, ChecksumIsTheStandardCrc32) {
    EXPECT_EQ(LanguageResourceFile::checksum("123456789", 9), 0xCBF43926u);
}

TEST(LanguageFile, WrittenContentReadsBack) {
    LanguageResourceFile f;
    f.fileVersion = "13.1.1.4155";
    f.strings = {{0, ""}, {2, "Beschriftung"}, {2077, "Zeile 1\r\nZeile 2"}, {65535, "TrueType\xAE"}};
    std::string bytes = f.encode();
    ASSERT_FALSE(bytes.empty());
    LanguageResourceFile back;
    std::string why;
    ASSERT_TRUE(LanguageResourceFile::decode(bytes, back, &why)) << why;
    EXPECT_EQ(back.fileVersion, f.fileVersion);
    EXPECT_EQ(back.strings, f.strings);
    // The hand-built form is the same format.
    Raw raw;
    LanguageResourceFile viaRaw;
    ASSERT_TRUE(LanguageResourceFile::decode(raw.bytes(), viaRaw, &why)) << why;
    EXPECT_EQ(viaRaw.strings.at(1107), PString("Warnung!"));
}

TEST(LanguageFile, DialogTextsReadBackAndBadOnesAreRefused) {
    LanguageResourceFile f;
    f.fileVersion = "13.1.1.4155";
    f.strings = {{2, "Beschriftung"}};
    f.dialogTexts = {{{"#9003", LanguageResourceFile::kCaption}, "Allgemein"},
                     {{"#9003", 1}, "OK"},
                     {{"APPLYENVELOPEDLG", 65535}, "H\xFClle"}};
    std::string bytes = f.encode();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[4], 2) << "the format version rose";
    LanguageResourceFile back;
    std::string why;
    ASSERT_TRUE(LanguageResourceFile::decode(bytes, back, &why)) << why;
    EXPECT_EQ(back.dialogTexts, f.dialogTexts);
    EXPECT_EQ(back.strings, f.strings);
    // Every truncation of the dialog part is refused too.
    for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(decodes(bytes.substr(0, n))) << "kept " << n << " bytes";

    struct Case {
        const char* what;
        std::pair<std::string, int> key;
    };
    const Case unwritable[] = {
        {"no template name", {"", 1}},
        {"template name longer than 64", {std::string(65, 'D'), 1}},
        {"template name not printable", {"DLG\n", 1}},
        {"control id below the caption", {"DLG", -2}},
        {"control id beyond 16 bits", {"DLG", 65536}},
    };
    for (const Case& c : unwritable) {
        LanguageResourceFile bad;
        bad.dialogTexts = {{c.key, "x"}};
        EXPECT_TRUE(bad.encode().empty()) << c.what;
    }
    // Entries out of order: swap the two "#9003" entries' control ids.
    std::string swapped = bytes.substr(0, bytes.size() - 4);
    const std::string caption = std::string("#9003") + std::string("\xFF\xFF\xFF\xFF", 4);
    const std::string first = std::string("#9003") + std::string("\x01\x00\x00\x00", 4);
    size_t a = swapped.find(caption), b = swapped.find(first);
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    swapped.replace(a + 5, 4, std::string("\x01\x00\x00\x00", 4));
    swapped.replace(b + 5, 4, std::string("\xFF\xFF\xFF\xFF", 4));
    putU32(swapped, LanguageResourceFile::checksum(swapped.data(), swapped.size()));
    EXPECT_FALSE(LanguageResourceFile::decode(swapped, back, &why));
    EXPECT_EQ(why, "dialog texts not ascending");
}

TEST(LanguageFile, EveryTruncationIsRefused) {
    std::string whole = Raw().bytes();
    ASSERT_TRUE(decodes(whole));
    for (size_t n = 0; n < whole.size(); ++n) EXPECT_FALSE(decodes(whole.substr(0, n))) << "kept " << n << " bytes";
}

TEST(LanguageFile, DamagedOrOutOfBoundsFilesAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    auto with = [](auto change) {
        Raw r;
        change(r);
        return r.bytes();
    };
    std::string flipped = Raw().bytes();
    flipped[flipped.size() - 6] ^= 0x20;  // a text byte; the checksum no longer fits
    const Case cases[] = {
        {"checksum does not fit", flipped},
        {"other magic", with([](Raw& r) { r.magic = "MZ\x90\x00"; })},
        {"later format version", with([](Raw& r) { r.format = 3; })},
        {"unknown flags", with([](Raw& r) { r.flags = 1; })},
        {"version longer than 64", with([](Raw& r) { r.version = std::string(65, '1'); })},
        {"version not printable", with([](Raw& r) { r.version = "13.1\n4155"; })},
        {"ids descending", with([](Raw& r) {
             r.entries = {{5, "b"}, {4, "a"}};
         })},
        {"id repeated", with([](Raw& r) {
             r.entries = {{5, "b"}, {5, "a"}};
         })},
        {"text holds NUL", with([](Raw& r) {
             r.entries = {{5, std::string("a\0b", 3)}};
         })},
        {"text longer than the bound", with([](Raw& r) {
             r.entries = {{5, std::string(8193, 'x')}};
         })},
        {"count beyond the entries", with([](Raw& r) { r.count = 3; })},
        {"count below the entries", with([](Raw& r) { r.count = 1; })},
        {"count beyond the bound", with([](Raw& r) { r.count = 65537; })},
        {"bytes after the table", with([](Raw& r) { r.trailing = "x"; })},
        {"empty", std::string()},
    };
    for (const auto& c : cases) {
        LanguageResourceFile f;
        f.fileVersion = "keep";
        std::string why;
        EXPECT_FALSE(LanguageResourceFile::decode(c.bytes, f, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(f.fileVersion, PString("keep")) << c.what << ": a refused file changes nothing";
    }
    // A length field pointing far beyond the end is caught without reading.
    std::string big = Raw().body();
    size_t lengthAt = 4 + 2 + 2 + 2 + 11 + 4 + 2;
    std::memset(&big[lengthAt], 0xFF, 4);
    putU32(big, LanguageResourceFile::checksum(big.data(), big.size()));
    EXPECT_FALSE(decodes(big));
}

TEST(LanguageFile, ContentBreakingABoundIsNotWritten) {
    struct Case {
        const char* what;
        LanguageResourceFile f;
    };
    auto file = [](PString version, std::map<int, PString> strings) {
        LanguageResourceFile f;
        f.fileVersion = version;
        f.strings = std::move(strings);
        return f;
    };
    const Case cases[] = {
        {"negative id", file("1.0", {{-1, "x"}})},
        {"id above 65535", file("1.0", {{65536, "x"}})},
        {"NUL in a text", file("1.0", {{1, PString(std::string("a\0b", 3))}})},
        {"text too long", file("1.0", {{1, PString(std::string(8193, 'x'))}})},
        {"version too long", file(PString(std::string(65, '1')), {})},
        {"version not printable", file("1.0\t", {})},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.f.encode().empty()) << c.what;
}
