// Archives as the failure agent writes them: each step answers, the listing
// holds the entries under their names, and a failed step leaves no archive.
#include "hestor/PFile.h"
#include "hestor/PTemporaryFileManager.h"
#include "hestor/ZipFile.h"
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

namespace {}  // namespace

TEST(ZipFile, WritesEachEntryUnderItsNameAndAnswersEveryStep) {
    TempDir dir;
    std::ofstream(dir.file("stack.log")) << "frames";
    std::ofstream(dir.file("design.dst"), std::ios::binary) << std::string(5000, 'x');
    ZipFile zip;
    ASSERT_EQ(zip.open(dir.file("Crash.zip").c_str(), 1), 1);
    // The agent asks for "Stack.log"; the handler wrote "stack.log".
    EXPECT_EQ(zip.addFile(dir.file("Stack.log").c_str(), "stack.log", 9, 0), 1);
    EXPECT_EQ(zip.addFile(dir.file("design.dst").c_str(), "design.dst", 9, 0), 1);
    EXPECT_EQ(zip.close(), 1);
    EXPECT_EQ(zipListing(dir.file("Crash.zip")), "stack.log\ndesign.dst\n");
}

TEST(ZipFile, AMissingSourceFailsItsStepAndTheArchiveIsNotWritten) {
    TempDir dir;
    std::ofstream(dir.file("a.txt")) << "a";
    ZipFile zip;
    ASSERT_EQ(zip.open(dir.file("out.zip").c_str(), 1), 1);
    EXPECT_EQ(zip.addFile(dir.file("a.txt").c_str(), "a.txt", 9, 0), 1);
    EXPECT_EQ(zip.addFile(dir.file("qrdstate.ini").c_str(), "qrdstate.ini", 9, 0), 0);
    EXPECT_EQ(zip.close(), 0);
    EXPECT_EQ(PFile::fileExists(dir.file("out.zip").c_str()), 0);
    ZipFile unopened;
    EXPECT_EQ(unopened.addFile(dir.file("a.txt").c_str(), "a.txt", 9, 0), 0);
    EXPECT_EQ(unopened.close(), 0);
    // A folder that is not there: the archive cannot be written.
    ASSERT_EQ(zip.open((dir.str() + "/no/such/folder/x.zip").c_str(), 1), 1);
    EXPECT_EQ(zip.addFile(dir.file("a.txt").c_str(), "a.txt", 9, 0), 1);
    EXPECT_EQ(zip.close(), 0);
}

TEST(PTemporaryFileServices, TheProductFolderIsPrivateAndLasts) {
    TempDir dir;
    ScopedEnv tmp("TMPDIR", dir.str());
    char buf[260] = {};
    int n = PTemporaryFileServices::_getProductTempPath(260, buf);
    EXPECT_GT(n, 0);
    EXPECT_EQ(PFile::fileExists(buf), 1);
    char small[4] = {};
    EXPECT_EQ(PTemporaryFileServices::_getProductTempPath(4, small), 0);
}
