// The launcher as the running program has it: real programs start without a
// shell from an argument vector split as Windows splits a command line, their
// output comes through real pipes, waits and exit codes are theirs; a
// document opens through the desktop's xdg-open. Tests get the scripted
// launcher unless they turn it off, as these do.
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include "win32/launch.h"
#include "win32/process.h"
#include "win32/sync.h"
#include "win32/windows.h"
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

class RealLauncher : public ::testing::Test {
protected:
    void SetUp() override { platform::launcher::setScripted(false); }

    // A program of the test's own: a script that writes its arguments, one
    // a line, to a log beside it.
    fs::path recorder(const std::string& name) {
        fs::path p = temp.path / name;
        std::ofstream(p) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << log.string()
                         << ".part\" && mv \"" << log.string() << ".part\" \"" << log.string() << "\"\n";
        fs::permissions(p, fs::perms::owner_all);
        return p;
    }
    // What the recorder wrote, once it has written (bounded).
    std::string logged(int timeoutMs = 5000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // The recorder renames its whole log into place, so it is complete once it is there.
        while (!fs::exists(log) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return readFile(log);
    }
    TempDir temp;
    fs::path log = temp.path / "log.txt";
};

TEST(LauncherCommandLine, IsSplitAsWindowsSplitsIt) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {"  a  b\tc ", {"a", "b", "c"}},
        {"\"C:\\Program Files\\x.exe\" -f", {"C:\\Program Files\\x.exe", "-f"}},
        {"a\\\\b \\\"q\\\"", {"a\\\\b", "\"q\""}},
        {"\"a\\\\\" b", {"a\\", "b"}},
        {"say \"two words\"and more", {"say", "two wordsand", "more"}},
        {"; rm -rf / $(x) `y` | z", {";", "rm", "-rf", "/", "$(x)", "`y`", "|", "z"}},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::launcher::splitCommandLine(c.line), c.words) << c.line;
}

TEST_F(RealLauncher, AProgramStartsWithItsArgumentsAndItsExitCodeIsRead) {
    struct Case {
        std::string line;
        DWORD exitCode;
    } cases[] = {{"/bin/true", 0}, {"/bin/false", 1}, {"/bin/sh -c \"exit 7\"", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string line = c.line;
        STARTUPINFO startup;
        PROCESS_INFORMATION info{};
        ASSERT_TRUE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
        EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
        DWORD code = 12345;
        ASSERT_TRUE(GetExitCodeProcess(info.hProcess, &code));
        EXPECT_EQ(code, c.exitCode);
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
    // Its arguments arrive as they were split, with nothing a shell would do.
    std::string line = recorder("rec").string() + " \"two words\" $(HOME) ;";
    STARTUPINFO startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    EXPECT_EQ(readFile(log), "two words\n$(HOME)\n;\n");
}

TEST_F(RealLauncher, ARunningProgramIsStillActiveUntilItEnds) {
    std::string line = "/bin/sleep 0.2";
    STARTUPINFO startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 0u);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
}

TEST_F(RealLauncher, AProgramsOutputComesThroughARealPipe) {
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
    STARTUPINFO startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    std::string line = "sh -c \"echo out; echo err >&2\"";
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcess("/bin/sh", line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                              &startup, &info));
    CloseHandle(writeEnd);
    std::string got;
    char buffer[3];
    DWORD n = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0) got.append(buffer, n);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BROKEN_PIPE));
    EXPECT_EQ(got, "out\nerr\n");
    CloseHandle(readEnd);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
}

TEST_F(RealLauncher, OnlyAnAbsolutePathOrTheProgramsOwnFolderIsLookedIn) {
    // "true" lies on PATH, not in the test program's folder: no search.
    for (std::string line : {std::string("true"), std::string("no-such-program --x"), std::string("/no/such/file")}) {
        SCOPED_TRACE(line);
        STARTUPINFO startup;
        PROCESS_INFORMATION info{};
        EXPECT_FALSE(
            CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
        EXPECT_LE(WinExec(line.c_str(), SW_SHOW), 31u);
    }
    // A file that is no program is refused as one.
    fs::path text = temp.path / "notes.txt";
    std::ofstream(text) << "text";
    EXPECT_EQ(WinExec(text.c_str(), SW_SHOW), 5u);  // not runnable: access denied
    // WinExec starts and does not wait.
    EXPECT_GT(WinExec((recorder("rec").string() + " started").c_str(), SW_SHOW), 31u);
    EXPECT_EQ(logged(), "started\n");
}

TEST_F(RealLauncher, ADocumentOpensThroughXdgOpenAndAProgramStartsItself) {
    // The desktop's xdg-open is the test's recorder, first on PATH.
    recorder("xdg-open");
    const char* oldPath = std::getenv("PATH");
    ScopedEnv path("PATH", temp.str() + ":" + (oldPath ? oldPath : ""));
    fs::path text = temp.path / "Read Me.txt";
    std::ofstream(text) << "text";
    // A relative name lies in the folder given.
    EXPECT_GT(reinterpret_cast<intptr_t>(
                  ShellExecute(nullptr, nullptr, "Read Me.txt", nullptr, temp.str().c_str(), SW_SHOWNORMAL)),
              32);
    EXPECT_EQ(logged(), text.string() + "\n");
    fs::remove(log);
    EXPECT_GT(reinterpret_cast<intptr_t>(
                  ShellExecute(nullptr, "open", "https://example.org/a?b=1&c", nullptr, nullptr, SW_SHOWNORMAL)),
              32);
    EXPECT_EQ(logged(), "https://example.org/a?b=1&c\n");
    fs::remove(log);
    // A program given to ShellExecute runs with the parameters.
    fs::path program = recorder("tool");
    EXPECT_GT(reinterpret_cast<intptr_t>(ShellExecute(nullptr, nullptr, program.c_str(), "-a \"b c\"", nullptr, 1)),
              32);
    EXPECT_EQ(logged(), "-a\nb c\n");
    // A missing file is said as one; nothing starts.
    fs::remove(log);
    EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecute(nullptr, nullptr, "missing.txt", nullptr, temp.str().c_str(), 1)),
              2);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(log));
}

TEST(ScriptedLauncher, IsWhatATestResetLeavesAndStartsNothing) {
    EXPECT_TRUE(platform::launcher::scripted());
    std::string line = "/bin/true";
    STARTUPINFO startup;
    PROCESS_INFORMATION info{};
    EXPECT_FALSE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    ASSERT_EQ(platform::launcher::launches().size(), 1u);
    EXPECT_FALSE(platform::launcher::launches()[0].started);
    EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecute(nullptr, nullptr, "/etc/hostname", nullptr, nullptr, 1)), 42);
}

}  // namespace
