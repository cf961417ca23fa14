// The workspace bar's file "QRDOutBar.CFG": the archive's bytes as the
// program has always written them, files of other writers (16-bit names),
// and what bad files get: nothing of them is kept.
#include "core/SafeFile.h"
#include "mainwin/OutBarData.h"
#include "testing/platform/TempDir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// Takes ints so that values above 0x7F can be written plainly. Bytes are appended one by one, so
// zeros stay in the string instead of ending it.
std::string outbarFileBytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}
// Lowest byte first. The cast to unsigned makes the shifts well defined for negative values: -1
// becomes four 0xFF bytes.
std::string le32(int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}
std::string outbarFileLe16(int v) { return outbarFileBytes({v & 0xFF, (v >> 8) & 0xFF}); }
// What the archive writes the first time a class appears: the mark 0xFFFF, a 16-bit 1, then the
// name's length and letters without a closing zero. Later records of that class carry only a
// 16-bit tag, 0x8000 plus the class's number.
std::string classHeader(const std::string& name) {
    return outbarFileLe16(0xFFFF) + outbarFileLe16(1) + outbarFileLe16(static_cast<int>(name.size())) + name;
}
// The short form of a string, with its length in one byte. It fits names of up to 254 characters;
// 0xFF in that byte announces a longer length field.
std::string str8(const std::string& s) { return outbarFileBytes({static_cast<int>(s.size())}) + s; }

// A bar of two folders (the first with two buttons) and one removed record.
void outbarFileFill(OutBarContent& c) {
    auto* a = new CBarFolder("File", 0);
    a->AddEntry(-1, "New", 0, 102);
    a->AddEntry(-1, "Open", 1, 104);
    c.folders.Add(a);
    c.folders.Add(new CBarFolder("Mine", 1));
    auto* r = new CRemovedFolder("File", 0, 0);
    // Here 4 is the button's former position, not the place to insert at; it has to come back as
    // formerIndex after a round trip.
    r->AddEntry(4, "Save", 2, 109);
    c.removedFolders.Add(r);
    c.currentFolder = 1;
    // In the expected bytes these two flags are stored as 5, followed by the open folder's index,
    // 1.
    c.displayFlags = OutBarContent::kSmallIcons | OutBarContent::kToolTips;
}

// The sum is 2 + 4 + 4 + 2 + 2: version 8, display flags, open folder (-1 for none), number of
// folders, number of removed records.
TEST(OutBarFile, AnEmptyBarIsFourteenBytes) {
    OutBarContent empty;
    EXPECT_EQ(barBytes(empty), outbarFileLe16(8) + le32(4) + le32(-1) + outbarFileLe16(0) + outbarFileLe16(0));
}

// Classes and objects draw their numbers from one count, so each new object also shifts the number
// of the next new class. The first folder is object 2, which makes CBarItem class 3 and the second
// button's tag 0x8003.
TEST(OutBarFile, RecordsCarryTheirClassOnceInTheArchiveFormat) {
    OutBarContent c;
    outbarFileFill(c);
    // The field order differs from AddEntry's arguments: a button is stored as image, command,
    // name, and a folder as name, data, button count.
    const std::string expected =
        outbarFileLe16(8) + le32(5) + le32(1) + outbarFileLe16(2) +
        // folder 1: class 1 "CBarFolder", object 2; its buttons class 3
        // "CBarItem", objects 4 and 5
        classHeader("CBarFolder") + str8("File") + le32(0) + outbarFileLe16(2) + classHeader("CBarItem") + le32(0) +
        le32(102) + str8("New") + outbarFileLe16(0x8003) + le32(1) + le32(104) + str8("Open") +
        // folder 2 names class 1
        outbarFileLe16(0x8001) + str8("Mine") + le32(1) + outbarFileLe16(0) +
        // the removed store
        outbarFileLe16(1) + classHeader("CRemovedFolder") + str8("File") + le32(0) + outbarFileLe16(1) +
        classHeader("CRemovedItem") + le32(2) + le32(109) + str8("Save") + le32(4) + le32(0);
    EXPECT_EQ(barBytes(c), expected);

    OutBarContent back;
    ASSERT_EQ(readBarBytes(back, expected), 1);
    EXPECT_EQ(barBytes(back), expected);
    EXPECT_EQ(back.currentFolder, 1);
    EXPECT_EQ(back.removedAt(0)->removedAt(0)->formerIndex, 4);
}

// 254 is the longest length that fits the single byte. 255 would equal the 0xFF mark, so it is
// written as that mark and a 16-bit length: FF FF 00.
TEST(OutBarFile, NamesOf255CharactersTakeALongLength) {
    for (int length : {254, 255}) {
        OutBarContent c;
        auto* f = new CBarFolder("F", 0);
        f->AddEntry(0, CString(std::string(static_cast<size_t>(length), 'n')), 0, 102);
        c.folders.Add(f);
        const std::string out = barBytes(c);
        // The long run of "n" occurs only in the button's name, so the bytes just before it are
        // its length prefix.
        const size_t at = out.find(std::string(static_cast<size_t>(length), 'n'));
        ASSERT_NE(at, std::string::npos);
        const std::string prefix = length == 254 ? outbarFileBytes({0xFE}) : outbarFileBytes({0xFF, 0xFF, 0x00});
        EXPECT_EQ(out.substr(at - prefix.size(), prefix.size()), prefix) << length;
        OutBarContent back;
        ASSERT_EQ(readBarBytes(back, out), 1);
        EXPECT_EQ(back.folderAt(0)->itemAt(0)->name.GetLength(), length);
    }
}

TEST(OutBarFile, SixteenBitNamesAreRead) {
    // The mark FF FE FF announces 16-bit characters. The 2 after it counts characters, not bytes,
    // so four bytes follow, low byte first. In memory the name is UTF-8, where the second
    // character takes the two bytes C3 BC.
    const std::string wideName = outbarFileBytes({0xFF, 0xFE, 0xFF, 2, 'O', 0, 0xFC, 0});  // "Oü"
    const std::string file = outbarFileLe16(8) + le32(4) + le32(0) + outbarFileLe16(1) + classHeader("CBarFolder") +
                             wideName + le32(0) + outbarFileLe16(1) + classHeader("CBarItem") + le32(3) + le32(104) +
                             wideName + outbarFileLe16(0);
    OutBarContent c;
    ASSERT_EQ(readBarBytes(c, file), 1);
    EXPECT_EQ(std::string(c.folderAt(0)->name.GetString()), "O\xC3\xBC");
    EXPECT_EQ(std::string(c.folderAt(0)->itemAt(0)->name.GetString()), "O\xC3\xBC");
    EXPECT_EQ(c.folderAt(0)->itemAt(0)->data, 104);
}

TEST(OutBarFile, BadFilesAreRefusedAndNothingOfThemIsKept) {
    OutBarContent good;
    outbarFileFill(good);
    const std::string whole = barBytes(good);
    struct Case {
        const char* what;
        std::string data;
    };
    // A count of 0xFFFF means that a 32-bit count follows. The button count case cuts right before
    // the first folder's count: 4 letters of "File" plus 4 bytes of data make the 8. In "a folder
    // shown twice", the tag 2 without the high bit refers back to object 2, the first folder; a
    // tag of 0 is a null object.
    std::vector<Case> cases = {
        {"another version", outbarFileLe16(7) + whole.substr(2)},
        {"a huge folder count", outbarFileLe16(8) + le32(4) + le32(0) + outbarFileLe16(0xFFFF) + le32(0x7FFFFFFF)},
        {"a huge button count", whole.substr(0, whole.find("File") + 8) + outbarFileLe16(0xFFFF) + le32(100000)},
        {"a button where a folder belongs", outbarFileLe16(8) + le32(4) + le32(0) + outbarFileLe16(1) +
                                                classHeader("CBarItem") + le32(0) + le32(0) + str8("x") +
                                                outbarFileLe16(0)},
        {"a folder shown twice", outbarFileLe16(8) + le32(4) + le32(0) + outbarFileLe16(2) + classHeader("CBarFolder") +
                                     str8("A") + le32(0) + outbarFileLe16(0) + outbarFileLe16(2) + outbarFileLe16(0)},
        {"a null folder",
         outbarFileLe16(8) + le32(4) + le32(0) + outbarFileLe16(1) + outbarFileLe16(0) + outbarFileLe16(0)},
    };
    // Cut anywhere, the file is refused.
    for (size_t n = 0; n < whole.size(); ++n) cases.push_back({"truncated", whole.substr(0, n)});
    for (const Case& c : cases) {
        OutBarContent loaded;
        EXPECT_EQ(readBarBytes(loaded, c.data), 0) << c.what << " " << c.data.size();
        if (c.data.size() >= 2 && c.data.substr(0, 2) == outbarFileLe16(8)) {
            // A version-8 file that failed leaves nothing behind.
            EXPECT_EQ(loaded.folderCount(), 0) << c.what << " " << c.data.size();
            EXPECT_EQ(loaded.removedCount(), 0) << c.what;
        }
    }
    // Another version leaves the content as it was.
    OutBarContent kept;
    outbarFileFill(kept);
    // cases[0] has to stay the version 7 entry, since this check relies on its position.
    EXPECT_EQ(readBarBytes(kept, cases[0].data), 0);
    EXPECT_EQ(kept.folderCount(), 2);
}

// A stored index outside the folders does not make the file bad: reading succeeds and the index
// becomes 0, or -1 when there are no folders. So 5 of 2 gives 0, while 1 of 2 is kept.
TEST(OutBarFile, TheOpenFolderIsOneThatExists) {
    struct Case {
        int stored, folders, expected;
    } cases[] = {{5, 2, 0}, {-3, 2, 0}, {1, 2, 1}, {0, 0, -1}, {3, 0, -1}};
    for (const Case& c : cases) {
        std::string file = outbarFileLe16(8) + le32(4) + le32(c.stored) + outbarFileLe16(c.folders);
        for (int i = 0; i < c.folders; ++i)
            file +=
                (i == 0 ? classHeader("CBarFolder") : outbarFileLe16(0x8001)) + str8("F") + le32(0) + outbarFileLe16(0);
        file += outbarFileLe16(0);
        OutBarContent loaded;
        ASSERT_EQ(readBarBytes(loaded, file), 1);
        EXPECT_EQ(loaded.currentFolder, c.expected) << c.stored << " of " << c.folders;
    }
}

// AddEntry returns the index where the button landed. A negative position or one past the end
// appends: with a and b present, -5 gives 2, then 1000 gives 3. Position 0 inserts in front.
TEST(OutBarFile, AddEntryPlacesButtons) {
    CBarFolder f("F", 0);
    f.AddEntry(-1, "a", 0, 1);
    f.AddEntry(-1, "b", 0, 2);
    EXPECT_EQ(f.AddEntry(-5, "c", 0, 3), 2);
    EXPECT_EQ(f.AddEntry(1000, "d", 0, 4), 3);
    EXPECT_EQ(f.AddEntry(0, "e", 0, 5), 0);
    EXPECT_EQ(f.itemAt(0)->data, 5);
    // In a removed folder the first argument does not place the entry: entries are appended in
    // call order, and the number, even a negative one, is kept unchanged as formerIndex.
    CRemovedFolder r("F", 0, 0);
    EXPECT_EQ(r.AddEntry(7, "x", 0, 1), 0);
    EXPECT_EQ(r.AddEntry(-2, "y", 0, 2), 1);
    EXPECT_EQ(r.removedAt(0)->formerIndex, 7);
    EXPECT_EQ(r.removedAt(1)->formerIndex, -2);
}

TEST(OutBarFile, AFailedWriteKeepsTheOldFile) {
    TempDir dir;
    const std::string path = (dir.path / "QRDOutBar.CFG").string();
    OutBarContent c;
    outbarFileFill(c);
    ASSERT_EQ(writeBarFile(c, path), 1);
    std::ifstream in(path, std::ios::binary);
    std::stringstream was;
    was << in.rdbuf();
    EXPECT_EQ(was.str(), barBytes(c));
    for (auto step : {platform::files::WriteStep::Write, platform::files::WriteStep::Rename}) {
        // An empty bar, so its 14 bytes would differ from the saved ones if any part of the failed
        // write reached the file.
        OutBarContent other;
        // Applies to the next write only, so it is set again for each step: once while writing the
        // data, once while renaming.
        platform::files::failNextWriteAt(step);
        EXPECT_EQ(writeBarFile(other, path), 0);
        std::ifstream again(path, std::ios::binary);
        std::stringstream now;
        now << again.rdbuf();
        EXPECT_EQ(now.str(), was.str());
    }
    OutBarContent back;
    EXPECT_EQ(readBarFile(back, path), 1);
    EXPECT_EQ(back.folderCount(), 2);
    EXPECT_EQ(readBarFile(back, (dir.path / "none").string()), 0);
}

}  // namespace
