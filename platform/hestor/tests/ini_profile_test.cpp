// INI files: the profile functions and PProfile over the same engine.
#include "hestor/PProfile.h"
#include "testing/platform/TempDir.h"
#include "win32/ini.h"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

// Binary mode keeps line ends and a byte-order mark exactly as given, which the byte-for-byte
// comparisons rely on.
void writeRaw(const std::string& path, const std::string& content) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << content;
}

std::string readRaw(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Reads through the Windows-style call into a buffer of exactly size characters. The '#' filling
// makes the terminator check meaningful: a null at buf[n] can only come from the call. size must
// be at least 1.
std::string profileString(const std::string& file, const char* section, const char* key, const char* dflt,
                          DWORD size = 256) {
    std::string buf(size, '#');
    DWORD n = GetPrivateProfileString(section, key, dflt, buf.data(), size, file.c_str());
    EXPECT_EQ(buf[n], '\0');
    return std::string(buf.data(), n);
}

// One line for each reading rule: quoted, padded, empty and duplicate values, a section name that
// comes twice, a header with inner spaces, and lines that must not count as keys.
const char* const kSample =
    "; leading comment\n"
    "[General]\n"
    "Name = \"Quoted Value\"  \n"
    "Count=12abc\n"
    "Empty=\n"
    "Name=Later duplicate key\n"
    "[general]\n"
    "Name=Second section\n"
    "OnlyHere=hidden\n"
    "  [ Other ]  \n"
    "  Key With Space  =  spaced out  \n"
    "Single='single'\n"
    "Half=\"open\n"
    "; Commented=yes\n"
    "NoEquals\n";

TEST(Ini, ReadSemantics) {
    TempDir dir;
    std::string lf = dir.file("lf.ini"), crlf = dir.file("crlf.ini"), bom = dir.file("bom.ini");
    std::string crlfText;
    // Only the line ends change, so the same table of expected values holds for the LF, CRLF and
    // byte-order-mark files.
    for (const char* p = kSample; *p; ++p) crlfText += *p == '\n' ? std::string("\r\n") : std::string(1, *p);
    writeRaw(lf, kSample);
    writeRaw(crlf, crlfText);
    writeRaw(bom, "\xEF\xBB\xBF" + std::string(kSample));
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"General", "Name", "Quoted Value"},  // quotes stripped, whitespace trimmed
        {"GENERAL", "name", "Quoted Value"},  // names ignore case
        {"general", "Count", "12abc"},
        {"General", "Empty", ""},
        {"General", "OnlyHere", "dflt"},  // the first section of a name wins
        {"Other", "key with space", "spaced out"},
        {"other", "Single", "single"},
        {"Other", "Half", "\"open"},  // one quote is not enclosing
        {"Other", "Commented", "dflt"},
        {"Other", "NoEquals", "dflt"},
        {"Missing", "Name", "dflt"},
    };
    for (const std::string& file : {lf, crlf, bom})
        for (auto& c : cases)
            EXPECT_EQ(profileString(file, c.section, c.key, "dflt"), c.expected)
                << file << " [" << c.section << "] " << c.key;
    EXPECT_EQ(profileString(dir.file("absent.ini"), "General", "Name", "dflt"), "dflt") << "missing file: default";
    // Parsing stops at the first character that is not a digit, so "12abc" gives 12.
    EXPECT_EQ(GetPrivateProfileInt("General", "Count", -1, lf.c_str()), 12u);
    // The key exists but its text holds no number, so the default comes back. The cast is needed
    // to compare the unsigned result with a negative number.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("General", "Empty", -1, lf.c_str())), -1);
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Nope", "x", -7, dir.file("absent.ini").c_str())), -7);
}

// The size counts the terminator: with 5, "abcdef" comes back as "abcd" plus a null, and with 1
// only the null fits.
TEST(Ini, GetPrivateProfileStringTruncatesToSizeMinusOne) {
    TempDir dir;
    std::string f = dir.file("t.ini");
    writeRaw(f, "[S]\nk=abcdef\n");
    struct Case {
        DWORD size;
        const char* expected;
    } cases[] = {{1, ""}, {2, "a"}, {5, "abcd"}, {6, "abcde"}, {7, "abcdef"}, {100, "abcdef"}};
    for (auto& c : cases) {
        EXPECT_EQ(profileString(f, "S", "k", "", c.size), c.expected) << c.size;
        EXPECT_EQ(profileString(f, "S", "missing", "123456789", c.size), std::string("123456789").substr(0, c.size - 1))
            << "the default too, " << c.size;
    }
}

TEST(Ini, NullSectionOrKeyListsNames) {
    TempDir dir;
    std::string f = dir.file("t.ini");
    writeRaw(f, "[One]\na=1\nb=2\nA=3\n[two]\n[ONE]\nc=4\n");
    char buf[64];
    // Each name ends with a null, the list with one more.
    DWORD n = GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, f.c_str());
    // The answer leaves out the final null, hence n + 1: "One" and "two" with a null each make 8,
    // and the closing null is the ninth byte.
    EXPECT_EQ(std::string(buf, n + 1), std::string("One\0two\0\0", 9)) << "each section once";
    n = GetPrivateProfileString("one", nullptr, "", buf, sizeof buf, f.c_str());
    // "A=3" repeats "a" in another case and is not listed; "c" stands under the second [ONE],
    // which is hidden by the first.
    EXPECT_EQ(std::string(buf, n + 1), std::string("a\0b\0\0", 5)) << "the first section's keys, each once";
    // Six bytes hold "One" with its null and then two more nulls. "two" does not fit, and the
    // answer is 6 - 2 = 4.
    n = GetPrivateProfileString(nullptr, nullptr, "", buf, 6, f.c_str());
    EXPECT_EQ(n, 4u) << "a cut list answers size - 2";
    EXPECT_EQ(std::string(buf, 6), std::string("One\0\0\0", 6));
}

// One write and the exact bytes expected after it. The null pointers carry meaning, as noted at
// each field, so an empty string is not the same as null: an empty value writes "x=" while a null
// one removes the key.
struct WriteCase {
    const char* what;
    const char* before;  // nullptr: no file
    const char* section;
    const char* key;    // nullptr: delete the section
    const char* value;  // nullptr: delete the key
    const char* after;  // nullptr: still no file
};

// Compares whole files rather than single values, so a lost comment, a changed line end or a moved
// blank line fails the case.
TEST(Ini, WritesKeepEveryOtherLine) {
    const WriteCase cases[] = {
        {"replace keeps comments and other sections", "[A]\r\nx=1\r\n; keep\r\n[B]\r\ny=2\r\n", "A", "x", "5",
         "[A]\r\nx=5\r\n; keep\r\n[B]\r\ny=2\r\n"},
        {"replace keeps the key's spelling", "[A]\r\n  Width = 1\r\n", "a", "WIDTH", "7", "[A]\r\nWidth=7\r\n"},
        {"new key after the section's last key", "[A]\nx=1\n\n; about B\n[B]\ny=2\n", "A", "z", "3",
         "[A]\nx=1\nz=3\n\n; about B\n[B]\ny=2\n"},
        {"new key right under an empty section's header", "[A]\n\n[B]\n", "A", "k", "v", "[A]\nk=v\n\n[B]\n"},
        {"new key in the last section without a final line end", "[A]\nx=1", "A", "k", "v", "[A]\nx=1\nk=v\n"},
        {"new section at the end", "[A]\r\nx=1\r\n", "C", "k", "v", "[A]\r\nx=1\r\n\r\n[C]\r\nk=v\r\n"},
        {"new file", nullptr, "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"only the first section of a name", "[A]\nx=1\n[a]\nx=2\n", "A", "x", "9", "[A]\nx=9\n[a]\nx=2\n"},
        {"delete a key", "[A]\nx=1\ny=2\n", "A", "X", nullptr, "[A]\ny=2\n"},
        {"delete a missing key", "[A]\nx=1\n", "A", "q", nullptr, "[A]\nx=1\n"},
        {"delete from a missing file", nullptr, "A", "q", nullptr, nullptr},
        {"delete a section, every occurrence", "; top\n[A]\nx=1\n[B]\ny=2\n[a]\nz=3\n", "a", nullptr, nullptr,
         "; top\n[B]\ny=2\n"},
        {"delete a missing section", "[B]\ny=2\n", "A", nullptr, nullptr, "[B]\ny=2\n"},
        {"a line break cannot make lines", "[A]\n", "A", "x", "1\n[Evil]\ny=2", "[A]\nx=1 [Evil] y=2\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", "2", "\xEF\xBB\xBF[A]\r\nx=2\r\n"},
        {"empty value", "[A]\nx=1\n", "A", "x", "", "[A]\nx=\n"},
    };
    for (auto& c : cases) {
        TempDir dir;
        std::string f = dir.file("w.ini");
        if (c.before) writeRaw(f, c.before);
        // Deleting something that is not there counts as success too, even when the file is
        // missing.
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, f.c_str())) << c.what;
        struct stat st;
        if (!c.after) {
            // The deletion must not create an empty file on its way.
            EXPECT_NE(::stat(f.c_str(), &st), 0) << c.what << ": no file made";
            continue;
        }
        EXPECT_EQ(readRaw(f), c.after) << c.what;
        // Deletions have nothing to read back, and a value with line breaks is stored with spaces
        // in their place, so it would not compare equal to c.value.
        if (c.key && c.value && std::string(c.value).find('\n') == std::string::npos) {
            EXPECT_EQ(profileString(f, c.section, c.key, "dflt"), c.value) << c.what << ": reads back";
        }
        // Nothing is left beside the file.
        int entries = 0;
        for (auto& e : std::filesystem::directory_iterator(dir.path)) (void)e, ++entries;
        // A working file left behind by the write would make this 2.
        EXPECT_EQ(entries, 1) << c.what;
    }
}

TEST(Ini, WriteFailuresLeaveTheFileAsItWas) {
    TempDir dir;
    // Missing folders are not created for the profile.
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", dir.file("no/such/dir/x.ini").c_str()));
    // Without a section there is nowhere to put the key.
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", dir.file("x.ini").c_str()));
    EXPECT_FALSE(platform::ini::write("", "A", nullptr, nullptr));
    // A profile beyond the read bound is never rewritten: that would lose its tail.
    std::string big = dir.file("big.ini");
    // A single comment line of 17 MiB separates the two sections, so x lies before the bound and
    // [Z] behind it.
    std::string content = "[A]\nx=1\n" + std::string(17u << 20, ';') + "\n[Z]\nlast=1\n";
    writeRaw(big, content);
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "2", big.c_str()));
    // Both sections still count in the size, so a file cut at the bound would show here.
    EXPECT_EQ(std::filesystem::file_size(big), content.size());
    EXPECT_EQ(profileString(big, "A", "x", ""), "1") << "the readable part still reads";
}

TEST(Ini, WriteKeepsTheFileMode) {
    TempDir dir;
    std::string f = dir.file("m.ini");
    writeRaw(f, "[A]\n");
    // Set explicitly so that the umask has no say in the mode the test starts from.
    chmod(f.c_str(), 0640);
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "v", f.c_str()));
    struct stat st;
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    // The mask drops the file-type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(PProfile, GetStringTruncatesToLengthMinusOne) {
    TempDir dir;
    PProfile p(dir.file("p.ini"));
    // The folder is new, so this write also creates the profile.
    ASSERT_EQ(p.setString("S", "k", "abcdef"), 1);
    struct Case {
        const char* key;
        int length;
        const char* expected;
    } cases[] = {
        {"k", 100, "abcdef"},
        {"k", 7, "abcdef"},
        {"k", 6, "abcde"},
        {"k", 4, "abc"},
        {"k", 1, ""},
        {"k", 0, ""},
        {"missing", 4, "dfl"},  // the default is cut the same way
        {"missing", 256, "dflt-value"},
    };
    // Length 4 gives "abc" for the stored value and "dfl" for the default; lengths 1 and 0 both
    // give an empty string.
    for (auto& c : cases) EXPECT_EQ(p.getString("S", c.key, "dflt-value", c.length).str(), c.expected) << c.length;
}

TEST(PProfile, NumbersAndSections) {
    TempDir dir;
    std::string path = dir.file("p.ini");
    // [units] repeats [Units] in another case, so E must stay hidden from reads until the deletion
    // below, which has to remove both sections.
    writeRaw(path, "[Units]\nA=12abc\nB=abc\nC= -3\nD=2.5mm\n[Other]\nx=1\n[units]\nE=5\n");
    PProfile p(path);
    struct IntCase {
        const char* key;
        int expected;
    } ints[] = {{"A", 12}, {"B", 2147483647}, {"C", -3}, {"D", 2}, {"E", 2147483647}, {"Missing", 2147483647}};
    // The default is the largest int, which no value in the file parses to, so a fallback cannot
    // be mistaken for a number read. D stops at the point and gives 2.
    for (auto& c : ints) EXPECT_EQ(p.getIntVal("units", c.key, 2147483647), c.expected) << c.key;
    EXPECT_EQ(p.getDoubleVal("Units", "D", 0), 2.5);
    EXPECT_EQ(p.getDoubleVal("Units", "B", -1), -1);
    // Compared with exact equality: text rounded to fewer digits than 1.0 / 3.0 needs would fail
    // here.
    for (double v : {0.1, 1.0 / 3.0, 12345.678901234567, -1e-9}) {
        p.setDoubleVal("Num", "v", v);
        EXPECT_EQ(p.getDoubleVal("Num", "v", 0), v) << "a double reads back exactly";
    }
    auto names = p.getSectionNames();
    // Num was added by the loop above, and the second [units] is not listed again.
    ASSERT_EQ(names.length(), 3);
    EXPECT_EQ(names[0].str(), "Units");
    EXPECT_EQ(names[1].str(), "Other");
    EXPECT_EQ(names[2].str(), "Num");
    EXPECT_EQ(p.hasKey("OTHER", "X"), 1);
    EXPECT_EQ(p.deleteKey("Other", "x"), 1);
    EXPECT_EQ(p.hasKey("Other", "x"), 0);
    EXPECT_EQ(p.deleteSection("UNITS"), 1);
    // Had only the first section gone, the later one would now be found and E would read 5.
    EXPECT_EQ(p.getIntVal("Units", "E", -1), -1) << "the later [units] went too";
    // Other and Num remain; Other still counts although its only key was deleted.
    EXPECT_EQ(p.getSectionNames().length(), 2);
    PProfile none(dir.file("absent.ini"));
    EXPECT_EQ(none.getIntVal("S", "k", 4), 4);
    EXPECT_EQ(none.getSectionNames().length(), 0);
}

}  // namespace
