// Paths of the suite on this system: either separator, a component found
// ignoring case, wildcard searches, and copies that appear only complete.
#include "testing/platform/TempDir.h"
#include "win32/files.h"
#include "win32/process.h"
#include <fcntl.h>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// The disk holds "Data" and "stack.log", and the test asks for them in other cases. A component
// that exists takes the disk's spelling, while one that does not, like new.txt, keeps the
// caller's.
TEST(Win32Files, ComponentsAreFoundIgnoringCaseWithEitherSeparator) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "Data");
    std::ofstream(dir.file("Data/stack.log")) << "x";
    EXPECT_EQ(platform::files::hostPath(dir.str() + "\\DATA\\Stack.log"), dir.str() + "/Data/stack.log");
    EXPECT_EQ(platform::files::hostPath(dir.str() + "/data/new.txt"), dir.str() + "/Data/new.txt");
    EXPECT_NE(GetFileAttributes((dir.str() + "\\data\\STACK.LOG").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributes((dir.str() + "/data").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));

    WIN32_FIND_DATA fd;
    // A name without wildcards matches the one file. The answer carries the disk's spelling and
    // the size of the single "x", and a second search step finds nothing more.
    HANDLE h = FindFirstFile((dir.str() + "/data/Stack.log").c_str(), &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(fd.cFileName, "stack.log");
    EXPECT_EQ(fd.nFileSizeLow, 1u);
    EXPECT_FALSE(FindNextFile(h, &fd));
    FindClose(h);
    EXPECT_EQ(FindFirstFile((dir.str() + "/data/*.ini").c_str(), &fd), INVALID_HANDLE_VALUE);

    // The pattern must cover the whole name, so "*.ini" misses "a.ini.bak". A "?" needs one
    // character to stand for, while "*" is content with none.
    struct {
        const char *name, *pattern;
        bool match;
    } cases[] = {{"qrdcfg.ini", "*.INI", true},
                 {"a.ini.bak", "*.ini", false},
                 {"ab", "a?", true},
                 {"a", "a?", false},
                 {"x", "*", true},
                 {"", "*", true}};
    for (const auto& c : cases) EXPECT_EQ(platform::files::matchesNoCase(c.name, c.pattern), c.match) << c.name;
}

TEST(Win32Files, CopiesReplaceOrRefuseAndDeleteAndFoldersAnswer) {
    TempDir dir;
    std::ofstream(dir.file("a")) << "new";
    std::ofstream(dir.file("b")) << "old";
    EXPECT_FALSE(CopyFile(dir.file("a").c_str(), dir.file("b").c_str(), TRUE));
    EXPECT_TRUE(CopyFile(dir.file("a").c_str(), dir.file("b").c_str(), FALSE));
    std::ifstream in(dir.file("b"));
    std::string text;
    in >> text;
    EXPECT_EQ(text, "new");
    EXPECT_FALSE(CopyFile(dir.file("missing").c_str(), dir.file("c").c_str(), FALSE));
    EXPECT_FALSE(CopyFile(dir.file("a").c_str(), (dir.str() + "/no/c").c_str(), FALSE));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 2);  // no leftovers
    // A pipe is refused at once, not waited on for a writer.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    // Opening a pipe for reading can block until a writer comes, so the copy runs on its own
    // thread and the test can time it.
    auto copied = std::async(std::launch::async,
                             [&] { return CopyFile(dir.file("pipe").c_str(), dir.file("p").c_str(), FALSE); });
    // A copy stuck on the pipe would hang get() below. Opening the write end releases it, closing
    // that end gives it end of file, and O_NONBLOCK keeps this open from blocking in its turn.
    if (copied.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
        ADD_FAILURE() << "the copy waits on the pipe";
        ::close(::open(dir.file("pipe").c_str(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_FALSE(copied.get());
    EXPECT_FALSE(std::filesystem::exists(dir.file("p")));
    std::filesystem::remove(dir.file("pipe"));
    EXPECT_TRUE(CreateDirectory(dir.file("sub").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectory(dir.file("sub").c_str(), nullptr));
    // "A" is not on disk, so this delete must find "a" by ignoring case. The next one then has
    // nothing left to remove.
    EXPECT_TRUE(DeleteFile(dir.file("A").c_str()));
    EXPECT_FALSE(DeleteFile(dir.file("a").c_str()));
}
