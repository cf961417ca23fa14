// Profiles are read once and written only where a value changed; a profile
// that could not be read whole is never written over.
#include "core/SafeFile.h"
#include "core/platform.h"
#include "hestor/PProfile.h"
#include "testing/platform/BadFiles.h"
#include "testing/platform/TempDir.h"
#include "win32/ini.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {

namespace fs = std::filesystem;

int reads(const std::string& path) { return platform::countCalls("ini", "read", path); }
int writes(const std::string& path) { return platform::countCalls("ini", "write", path); }

TEST(IniCache, AProfileIsReadOnceUntilItChangesOnDisk) {
    TempDir dir;
    const std::string path = dir.file("qrdcfg.ini");
    std::string text = "[Values]\r\n";
    for (int i = 0; i < 1000; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    badfiles::writeBytes(path, text);
    PProfile p(path);
    long sum = 0;
    for (int i = 0; i < 1000; ++i) sum += p.getIntVal("values", "K" + PString::fromInt(i), -1000000);
    EXPECT_EQ(sum, 999L * 1000 / 2);
    EXPECT_EQ(reads(path), 1) << "1,000 values, one read";
    // Another program changes the file: the next value comes from the new one.
    badfiles::writeBytes(path, "[Values]\r\nk1=one hundred\r\n");
    EXPECT_EQ(p.getString("Values", "k1", "").str(), "one hundred");
    EXPECT_EQ(p.getIntVal("Values", "k2", -1), -1);
    EXPECT_EQ(reads(path), 2);
    // A missing profile is looked for, not read again and again.
    PProfile none(dir.file("absent.ini"));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(none.getIntVal("S", "k", 4), 4);
    EXPECT_EQ(reads(dir.file("absent.ini")), 1);
}

TEST(IniCache, OnlyAChangedValueIsWrittenAndABatchWritesOnce) {
    TempDir dir;
    const std::string path = dir.file("p.ini");
    badfiles::writeBytes(path, "[A]\nx=1\ny = \"two\"\n");
    PProfile p(path);
    EXPECT_EQ(p.setString("A", "x", "1"), 1);
    EXPECT_EQ(p.setString("a", "Y", "two"), 1);
    EXPECT_EQ(p.deleteKey("A", "missing"), 1);
    EXPECT_EQ(writes(path), 0) << "the file says so already";
    EXPECT_EQ(p.setIntVal("A", "x", 2), 1);
    EXPECT_EQ(writes(path), 1);
    {
        platform::ini::WriteBatch batch;
        for (int i = 0; i < 50; ++i) p.setIntVal("B", "k" + PString::fromInt(i), i);
        EXPECT_EQ(p.getIntVal("B", "k49", -1), 49) << "the batch's values read back at once";
        EXPECT_EQ(writes(path), 1) << "nothing written yet";
        // Another program adds a key meanwhile: it survives the batch.
        badfiles::writeBytes(path, "[A]\nx=2\ny = \"two\"\n[Other]\nkept=yes\n");
    }
    EXPECT_EQ(writes(path), 2) << "fifty values, one write";
    PProfile back(path);
    EXPECT_EQ(back.getString("Other", "kept", "").str(), "yes");
    EXPECT_EQ(back.getIntVal("B", "k0", -1), 0);
    EXPECT_EQ(back.getIntVal("B", "k49", -1), 49);
}

TEST(IniCache, AProfileThatCannotBeReadWholeIsNeverWrittenOver) {
    auto files = badfiles::specialFiles("[A]\r\nx=1\r\n");
    files.push_back({"a line over the bound", badfiles::Kind::Content,
                     "[A]\r\nx=1\r\nlong=" + std::string(platform::ini::kMaxLine, 'z') + "\r\ny=2\r\n"});
    files.push_back({"a 10 MiB line", badfiles::Kind::Content, "[A]\nx=1\n" + std::string(10u << 20, ';') + "\n"});
    files.push_back({"over the size bound", badfiles::Kind::Content,
                     "[A]\nx=1\n" + std::string(platform::ini::kMaxFile, '\n') + "[Z]\nlast=1\n"});
    for (const auto& f : files) {
        TempDir dir;
        const std::string path = dir.file("qrdcfg.ini");
        std::string skip = badfiles::lay(f, path);
        if (!skip.empty()) {
            std::printf("[ SKIPPED  ] %s: %s\n", f.what.c_str(), skip.c_str());
            continue;
        }
        auto before = badfiles::digest(dir.path);
        PProfile p(path);
        // What could be read reads; the rest gives the defaults.
        const bool readable = f.kind == badfiles::Kind::Content || f.kind == badfiles::Kind::ForeignOwned;
        EXPECT_EQ(p.getIntVal("A", "x", -1), readable ? 1 : -1) << f.what;
        EXPECT_EQ(p.getIntVal("Z", "last", -1), -1) << f.what << ": nothing beyond the bound";
        EXPECT_EQ(p.setIntVal("A", "x", 5), 0) << f.what;
        EXPECT_EQ(p.setString("New", "k", "v"), 0) << f.what;
        EXPECT_EQ(p.deleteSection("A"), 0) << f.what;
        EXPECT_FALSE(WritePrivateProfileString("A", "x", "6", path.c_str())) << f.what;
        EXPECT_EQ(badfiles::digest(dir.path), before) << f.what << ": left as it was";
        EXPECT_EQ(platform::countCalls("files", "kept"), 1) << f.what << ": said once";
        platform::resetForTests();
    }
}

// Keys added to a section in the middle of the file move every line after it:
// reads in between must still find each key on its own line, and the file
// read again from disk must say the same.
TEST(IniCache, KeysAddedBetweenSectionsReadBackAtOnceAndFromDisk) {
    TempDir dir;
    const std::string path = dir.file("p.ini");
    badfiles::writeBytes(path, "; head\r\n[A]\r\na0=x\r\n[B]\r\n[C]\r\nc0=y\r\n\r\n[a]\r\na0=dup\r\n");
    std::map<std::string, std::map<std::string, std::string>> want{
        {"A", {{"a0", "x"}}}, {"B", {}}, {"C", {{"c0", "y"}}}};
    std::mt19937 random(7);
    PProfile p(path);
    auto check = [&](const char* when) {
        for (auto& [section, keys] : want)
            for (auto& [key, value] : keys)
                ASSERT_EQ(p.getString(PString(section), PString(key), "?").str(), value)
                    << when << " " << section << "." << key;
        EXPECT_EQ(p.getString("a", "a0", "?").str(), want["A"]["a0"]) << when << ": the first section of a name wins";
    };
    {
        platform::ini::WriteBatch batch;
        // A key after A's last one lands on B's header line, while B is still
        // empty: B's next key must still go under B's header.
        for (const char* section : {"A", "B", "C", "B", "A"}) {
            ASSERT_EQ(p.setString(section, "first", section), 1);
            want[section]["first"] = section;
        }
        check("the first keys");
        for (int i = 0; i < 300; ++i) {
            const char* sections[] = {"A", "B", "C", "D"};
            std::string section = sections[random() % 4];
            std::string key = "k" + std::to_string(random() % 40);
            std::string value = std::to_string(i);
            ASSERT_EQ(p.setString(PString(section), PString(key), PString(value)), 1);
            want[section][key] = value;
            if (i % 7 == 0) check("in the batch");
        }
        check("at the batch's end");
    }
    check("after the write");
    std::ifstream in(path, std::ios::binary);
    badfiles::writeBytes(dir.file("copy.ini"), std::string(std::istreambuf_iterator<char>(in), {}));
    PProfile copy(dir.file("copy.ini"));
    for (auto& [section, keys] : want)
        for (auto& [key, value] : keys)
            EXPECT_EQ(copy.getString(PString(section), PString(key), "?").str(), value)
                << "from disk: " << section << "." << key;
}

// A read scope gives every value from one version of the file: the version on
// disk when the scope first reads it, however old the copy read before.
TEST(IniCache, AReadScopeReadsOneVersionOfTheFile) {
    TempDir dir;
    const std::string path = dir.file("p.ini");
    badfiles::writeBytes(path, "[A]\nx=1\ny=1\n");
    PProfile p(path);
    EXPECT_EQ(p.getIntVal("A", "x", -1), 1);
    badfiles::writeBytes(path, "[A]\nx=2\ny=2\nz=2\n");
    {
        platform::ini::ReadScope scope;
        EXPECT_EQ(p.getIntVal("A", "x", -1), 2) << "the copy from before the scope is looked at again";
        badfiles::writeBytes(path, "[A]\nx=3\ny=3\n");
        EXPECT_EQ(p.getIntVal("A", "y", -1), 2) << "one version in the scope";
        EXPECT_EQ(p.getIntVal("A", "z", -1), 2);
    }
    EXPECT_EQ(p.getIntVal("A", "y", -1), 3) << "after the scope, the file as it is";
}

}  // namespace
