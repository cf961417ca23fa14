// The exception handler in a child process that fails: the stack log is
// written (replacing an older one) and the failure agent is started with its
// own path as its only argument.
#include "sarvel/ExceptionHandler.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include <chrono>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ExceptionHandler, AFailureWritesTheStackLogAndStartsTheAgent) {
    TempDir temp;
    const fs::path& dir = temp.path;
    fs::path log = dir / "stack.log";
    fs::path agent = dir / "agent.sh";
    fs::path marker = dir / "agent-ran";
    std::ofstream(log) << "an older log\n";
    {
        std::ofstream a(agent);
        a << "#!/bin/sh\necho \"$0 $#\" > '" << marker.string() << "'\n";
    }
    fs::permissions(agent, fs::perms::owner_all);

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ExceptionHandler handler;
        handler.setStackLogPath(log.c_str());
        handler.setAgentPath(agent.c_str());
        handler.install();
        std::raise(SIGSEGV);
        _exit(0);  // not reached
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGSEGV);

    std::string text = readAll(log);
    EXPECT_EQ(text.find("an older log"), std::string::npos);
    EXPECT_NE(text.find("Product 2, version 4155"), std::string::npos);
    EXPECT_NE(text.find("Signal " + std::to_string(SIGSEGV)), std::string::npos);
    // The agent runs on its own; wait for it a little. Its marker exists
    // before its line is written.
    std::string ran;
    for (int i = 0; i < 200 && (ran = readAll(marker)).find('\n') == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ran, agent.string() + " 0\n");
}

// Every program has a handler from its start; one made later (the main
// program's, with its stack log) answers while it lives, and when it goes
// the first answers again: without a stack log, on standard error.
TEST(ExceptionHandler, ALaterHandlerAnswersWhileItLivesThenTheFirstOnStandardError) {
    TempDir temp;
    const fs::path log = temp.path / "stack.log", err = temp.path / "stderr.txt";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ExceptionHandler first;
        first.install();
        {
            ExceptionHandler later;
            later.setStackLogPath(log.c_str());
            later.install();
        }
        std::raise(SIGSEGV);
        _exit(0);  // not reached
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGSEGV);
    EXPECT_FALSE(fs::exists(log));
    EXPECT_NE(readAll(err).find("Signal " + std::to_string(SIGSEGV) + "\nStack:\n"), std::string::npos) << readAll(err);
}
// A failure while another thread is loading a library (and so holds the
// loader's lock) still writes the stack log, naming the program's own file
// for its frames, and ends the process: the handler takes no lock the
// failing process may hold.
TEST(ExceptionHandler, AFailureWhileAnotherThreadLoadsALibraryStillEndsTheProcess) {
    TempDir temp;
    const fs::path log = temp.path / "stack.log";
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ExceptionHandler handler;
        handler.setStackLogPath(log.c_str());
        handler.install();
        ::setenv("SARVEL_CTOR_FD", std::to_string(started[1]).c_str(), 1);
        std::thread([] { ::dlopen(SARVEL_BLOCKING_CTOR, RTLD_NOW); }).detach();
        char byte = 0;
        if (::read(started[0], &byte, 1) != 1) _exit(1);
        std::raise(SIGSEGV);
        _exit(0);  // not reached
    }
    ::close(started[1]);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 1000 && (ended = waitpid(pid, &status, WNOHANG)) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the failing process hung in its handler";
    }
    ::close(started[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGSEGV);
    const std::string text = readAll(log);
    EXPECT_NE(text.find("Signal " + std::to_string(SIGSEGV) + "\nStack:\n"), std::string::npos) << text;
    // Each frame names its file and its offset there, as a symbolizer wants.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    EXPECT_NE(text.find(self + "(+0x"), std::string::npos) << text;
}
}  // namespace
