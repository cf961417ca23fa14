// The style library in its folder: one file per style, read back exactly;
// names that are no file name of their own are refused; a file that is not
// a whole style is left out like a style that fails to load; a failed save
// or delete leaves the stored style as it was.
#include "tamsic/PFStyle.h"
#include "testing/platform/TempDir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The members are built before the constructor body runs, so dir is ready when setFolder uses it.
// The folder set there is shared by the whole style library, so each test points it at a Styles
// folder of its own.
class StyleFilesTest : public ::testing::Test {
protected:
    StyleFilesTest() { PFStyle::setFolder(dir.file("Styles")); }
    // Binary mode keeps each line break as the single byte given, so the loader sees exactly the
    // text of the test. The unnamed stream closes at the end of its statement, which puts the file
    // on disk before a load follows.
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(dir.file("Styles"));
        std::ofstream(dir.file("Styles/" + name), std::ios::binary) << text;
    }
    static std::vector<std::string> ids() {
        PFStyle::List list;
        PFStyle::getStyles(list);
        std::vector<std::string> r;
        for (const PString& id : list.getIds()) r.push_back(id.str());
        return r;
    }
    TempDir dir;
};

TEST_F(StyleFilesTest, AStyleComesBackAsItWasSaved) {
    // Name and identifier differ on purpose: the file is called after the identifier, while the
    // name has to come back from the text. The percent sign, tab and line break are characters
    // that a line-based format with percent escapes must encode.
    PFStyle s("Satin 100% wide", "wide");
    s.setDescription("two\twords\nand a line");
    s.setReadOnly(1);
    s.add(new PSetting(&gStitchLength, 2.5));
    s.add(new PSetting(&gRunStyle, 1));
    ASSERT_EQ(PFStyle::saveStyle(s), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("Styles/wide.style")));
    PFStyle back;
    ASSERT_EQ(PFStyle::loadStyle("wide", back), 0);
    EXPECT_EQ(back.getName().str(), "Satin 100% wide");
    EXPECT_EQ(back.getId().str(), "wide");
    EXPECT_EQ(back.getDescription().str(), "two\twords\nand a line");
    EXPECT_EQ(back.getReadOnly(), 1);
    ASSERT_EQ(back.length(), 2);
    EXPECT_TRUE(back.get(0)->isEqual(*s.get(0)));
    EXPECT_TRUE(back.get(1)->isEqual(*s.get(1)));
    PFStyle byName;
    EXPECT_EQ(PFStyle::loadStyle("SATIN 100% WIDE", byName), 0) << "a name finds it too, whatever its case";
    EXPECT_EQ(PFStyle::deleteStyle("wide"), 0);
    EXPECT_EQ(PFStyle::loadStyle("wide", back), -1);
    EXPECT_EQ(PFStyle::deleteStyle("wide"), -1) << "nothing left to delete";
}

TEST_F(StyleFilesTest, NamesThatAreNoFileNameOfTheirOwnAreRefused) {
    for (const char* name : {"", "a/b", "a\\b", "..", "up..", "../Styles2"}) {
        // A style built from a name alone is stored under that name, as "Good" and "Kept" are
        // below, so here the name itself has to pass as a file name.
        EXPECT_EQ(PFStyle::saveStyle(PFStyle(name)), -1) << name;
        PFStyle s;
        EXPECT_EQ(PFStyle::loadStyle(name, s), -1) << name;
        EXPECT_EQ(PFStyle::deleteStyle(name), -1) << name;
    }
    EXPECT_EQ(PFStyle::saveStyle(PFStyle("Fine", "../escape")), -1) << "an identifier is checked too";
    EXPECT_TRUE(ids().empty());
    // From inside Styles, "../escape" would end up one level higher, so that is where a stray file
    // is looked for.
    EXPECT_FALSE(std::filesystem::exists(dir.file("escape.style")));
}

TEST_F(StyleFilesTest, ATruncatedOrGarbledFileIsLeftOut) {
    PFStyle good("Good");
    good.add(new PSetting(&gStitchLength, 2.0));
    ASSERT_EQ(PFStyle::saveStyle(good), 0);
    const std::string whole = PFStyle::toText(good);
    // Four characters are the length of "end" and its line break, the closing line seen in the
    // handwritten files.
    write("Cut.style", whole.substr(0, whole.size() - 4));
    write("NoHeader.style", "name X\nend\n");
    // 1e999 lies beyond the largest double, about 1.8e308, so the number is well formed but cannot
    // be held.
    write("BadValue.style", "BRINDSTYLE 1\nname X\nsetting 30 d 1e999\nend\n");
    write("BadEscape.style", "BRINDSTYLE 1\nname X%4\nend\n");
    write("Extra.style", whole + "name Y\n");
    write("Unnamed.style", "BRINDSTYLE 1\nend\n");
    write("Unknown.style", "BRINDSTYLE 1\nname X\ncolour red\nend\n");
    PFStyle s;
    for (const char* id : {"Cut", "NoHeader", "BadValue", "BadEscape", "Extra", "Unnamed", "Unknown"})
        EXPECT_EQ(PFStyle::loadStyle(id, s), -1) << id;
    EXPECT_EQ(PFStyle::loadStyle("Good", s), 0);
    // A label this program does not know is passed over; a repeated one keeps its last value.
    write("Later.style", "BRINDSTYLE 1\nname Later\nsetting 32000 i 4\nsetting 30 d 1\nsetting 30 d 3\nend\n");
    ASSERT_EQ(PFStyle::loadStyle("Later", s), 0);
    // Three setting lines come to one setting: 32000 is dropped, and the two lines for 30 share
    // one entry.
    ASSERT_EQ(s.length(), 1);
    EXPECT_EQ(s.get(0)->getString().str(), "3");
}

TEST_F(StyleFilesTest, AFailedSaveOrDeleteKeepsTheStoredStyle) {
    PFStyle s("Kept");
    s.setDescription("first");
    ASSERT_EQ(PFStyle::saveStyle(s), 0);
    s.setDescription("second");
    // The failure is armed only after "first" was stored, so a good copy exists that the failing
    // save could damage.
    PFStyle::failNextSave();
    EXPECT_EQ(PFStyle::saveStyle(s), -1);
    PFStyle::failNextDelete();
    EXPECT_EQ(PFStyle::deleteStyle("Kept"), -1);
    PFStyle back;
    ASSERT_EQ(PFStyle::loadStyle("Kept", back), 0);
    EXPECT_EQ(back.getDescription().str(), "first");
    // One identifier in the list also shows that the failed save left no second file that counts
    // as a style.
    EXPECT_EQ(ids(), (std::vector<std::string>{"Kept"}));
}

}  // namespace
