// One instance under any race, a server no client can stall or crash, and
// names another user cannot take: real processes start at the same moment,
// hostile clients talk to the running instance, and another user squats the
// names it uses.
#include "mainwin/MainWindow.h"
#include "real_program.h"
#include "testing/platform/BadFiles.h"
#include "win32/remotewire.h"
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <poll.h>
#include <set>
#include <sstream>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

using namespace realprogram;
using platform::remote::WireReply;
using platform::remote::WireRequest;

// A raw client of this process's published socket.
int connectToUs() {
    std::string path = std::string(platform::remote::runtimeFolder()) + "/proc-" + std::to_string(getpid()) + ".sock";
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends the bytes and waits, at most timeoutMs, for the reply.
bool exchange(const void* bytes, size_t size, WireReply& reply, int timeoutMs = 4000) {
    int fd = connectToUs();
    if (fd < 0) return false;
    bool ok = ::send(fd, bytes, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
    size_t got = 0;
    auto* out = reinterpret_cast<char*>(&reply);
    while (ok && got < sizeof reply) {
        pollfd pf{fd, POLLIN, 0};
        if (::poll(&pf, 1, timeoutMs) <= 0) break;
        ssize_t n = ::recv(fd, out + got, sizeof reply - got, 0);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    return ok && got == sizeof reply;
}

WireRequest findRequest(const char* cls) {
    WireRequest rq{};
    rq.op = platform::remote::kFindRequest;
    std::strncpy(rq.cls, cls, sizeof rq.cls - 1);
    rq.hasCls = 1;
    return rq;
}

WireRequest sendRequest(uint64_t handle, UINT msg, uint64_t wp, int64_t lp) {
    WireRequest rq{};
    rq.op = platform::remote::kSendRequest;
    rq.handle = handle;
    rq.msg = msg;
    rq.wp = wp;
    rq.lp = lp;
    return rq;
}

// The handed-over files each process of the log opened, by process.
std::map<pid_t, std::set<std::string>> openedFiles(const fs::path& log) {
    std::map<pid_t, std::set<std::string>> r;
    std::istringstream in(readText(log));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string pid, library, op, args;
        std::getline(fields, pid, '\t');
        std::getline(fields, library, '\t');
        std::getline(fields, op, '\t');
        std::getline(fields, args);
        if (library == "mainwin" && op == "openFile") r[std::stoi(pid)].insert(args);
    }
    return r;
}

TEST(InstanceRace, TenSimultaneousStartsLeaveOneInstance) {
    Session session;
    ProgramCopy program;
    const fs::path calls = session.dir / "calls.log";
    std::vector<pid_t> pids;
    for (int i = 0; i < 10; ++i) {
        Start s;
        s.args = {"race-" + std::to_string(i) + ".tvx"};
        s.env = {"PLATFORM_CALL_LOG=" + calls.string(), "DISPLAY="};
        pids.push_back(spawn(program.exe(), s));
        ASSERT_GT(pids.back(), 0);
    }
    // Nine hand over and end; the tenth runs on. Two instances side by side
    // would leave only eight ends: the wait is bounded, never hoped for.
    std::map<pid_t, int> ended;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (ended.size() < 9 && std::chrono::steady_clock::now() < until) {
        for (pid_t pid : pids) {
            int status = 0;
            if (!ended.count(pid) && waitpid(pid, &status, WNOHANG) == pid)
                ended[pid] = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_t winner = -1;
    std::set<std::string> handedOver;
    for (size_t i = 0; i < pids.size(); ++i) {
        if (!ended.count(pids[i])) {
            EXPECT_EQ(winner, -1) << "a second instance runs";
            winner = pids[i];
        } else {
            EXPECT_EQ(ended[pids[i]], MainApp::kExitAnotherInstance) << "start " << i;
            handedOver.insert("race-" + std::to_string(i) + ".tvx");
        }
    }
    EXPECT_EQ(ended.size(), 9u);
    ASSERT_NE(winner, -1) << "no instance runs";
    EXPECT_EQ(waitpid(winner, nullptr, WNOHANG), 0) << "the instance still runs";
    // Every command line of the nine arrived at the one instance, which
    // opened its own too.
    auto opened = openedFiles(calls);
    std::set<std::string> expected = handedOver;
    for (size_t i = 0; i < pids.size(); ++i)
        if (pids[i] == winner) expected.insert("race-" + std::to_string(i) + ".tvx");
    EXPECT_EQ(opened[winner], expected);
    EXPECT_EQ(opened.size(), 1u) << "no start but the instance opened anything";
    kill(winner, SIGTERM);
    EXPECT_EQ(realprogram::wait(winner, std::chrono::seconds(30)), 128 + SIGTERM);
}

TEST(InstanceServer, NoClientStallsOrCrashesTheInstance) {
    Running running;
    ASSERT_TRUE(platform::remote::publishWindows(QLNApp::handOverAccess()));
    MainWindow* main = running.app.getMainFrame();
    ASSERT_NE(main, nullptr);
    char title[256] = {}, now[256] = {};
    GetWindowText(main->getHWND(), title, sizeof title);
    const auto handle = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(main->getHWND()));

    // One client connects and says nothing; another trickles a byte at a time.
    int silent = connectToUs();
    ASSERT_GE(silent, 0);
    std::atomic<bool> trickling{true};
    std::thread trickle([&] {
        int fd = connectToUs();
        WireRequest rq = findRequest(kMainWindowClass);
        const char* bytes = reinterpret_cast<const char*>(&rq);
        for (size_t i = 0; i < sizeof rq && trickling; ++i) {
            if (::send(fd, bytes + i, 1, MSG_NOSIGNAL) != 1) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::close(fd);
    });

    // Meanwhile the instance answers at once.
    WireReply reply{};
    WireRequest find = findRequest(kMainWindowClass);
    ASSERT_TRUE(exchange(&find, sizeof find, reply));
    EXPECT_EQ(reply.status, platform::remote::kAnswered);
    EXPECT_EQ(static_cast<uint64_t>(reply.result), handle);

    // Junk, a pointer in a message, parameters on the hand-over message, a
    // window that is not the main window, another class: each refused.
    std::string junk(sizeof(WireRequest), '\xA5');
    const WireRequest refused[] = {
        sendRequest(handle, WM_SETTEXT, 0, 0x1000),
        sendRequest(handle, WM_SETTEXT, 0, 0),
        sendRequest(handle, WM_CLOSE, 0, 0),
        sendRequest(handle, kMsgHandOver, 0, 0x1000),
        sendRequest(handle, kMsgHandOver, 1, 0),
        sendRequest(handle + 1, kMsgHandOver, 0, 0),
        findRequest("Edit"),
    };
    ASSERT_TRUE(exchange(junk.data(), junk.size(), reply));
    EXPECT_EQ(reply.status, platform::remote::kRefused);
    for (const WireRequest& rq : refused) {
        reply = WireReply{7, 7};
        ASSERT_TRUE(exchange(&rq, sizeof rq, reply)) << rq.msg;
        EXPECT_EQ(reply.status, platform::remote::kRefused) << rq.msg;
        EXPECT_EQ(reply.result, 0) << rq.msg;
    }
    platform::automation::pumpMessages();
    EXPECT_TRUE(IsWindow(main->getHWND())) << "the instance lives";
    GetWindowText(main->getHWND(), now, sizeof now);
    EXPECT_STREQ(now, title);

    // And the next start hands over as ever.
    ProgramCopy program;
    realprogram::Start second;
    second.args = {"after.tvx"};
    EXPECT_EQ(realprogram::wait(realprogram::spawn(program.exe(), second)), MainApp::kExitAnotherInstance);
    ASSERT_EQ(main->getFilesToOpen().length(), 1);
    EXPECT_EQ(main->getFilesToOpen()[0].str(), "after.tvx");
    trickling = false;
    trickle.join();
    ::close(silent);
}

TEST(InstanceNames, AnotherUsersSharedBlockNeverDropsTheCommandLine) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a shared block of another user";
    Running running;
    ASSERT_TRUE(platform::remote::publishWindows(QLNApp::handOverAccess()));
    const PList<PString> filesBefore = running.app.getMainFrame()->getFilesToOpen();
    // Another user took the block's name first (knowing the session's secret).
    const std::string name = platform::remote::sharedObjectName(QLNApp::kMappingName);
    int fd = shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fchown(fd, badfiles::kTestUser, badfiles::kTestUser), 0);
    ::close(fd);
    ProgramCopy program;
    Start s;
    s.args = {"mine.tvx"};
    s.env = {"PLATFORM_SNAPSHOT=" + (program.dir.path / "own.png").string(), "DISPLAY="};
    s.errFile = (program.dir.path / "err.txt").string();
    // The start says so and opens its own window (which the snapshot ends).
    EXPECT_EQ(realprogram::wait(spawn(program.exe(), s)), MainApp::kExitOk);
    EXPECT_TRUE(fs::exists(program.dir.path / "own.png"));
    EXPECT_NE(readText(s.errFile).find("could not be handed"), std::string::npos) << readText(s.errFile);
    EXPECT_TRUE(running.app.getMainFrame()->getFilesToOpen() == filesBefore) << "nothing was handed over";
    shm_unlink(name.c_str());
}

TEST(InstanceNames, ASquattedRuntimeFolderGivesWayToAPrivateOne) {
    TempDir base;
    const fs::path tmp = base.path / "tmp", home = base.path / "home";
    fs::create_directories(tmp);
    fs::create_directories(home);
    const std::string name = "brindlemar-" + std::to_string(geteuid());
    // Someone else's folder under the shared name; without root, a link in
    // its place (never trusted either).
    if (geteuid() == 0) {
        fs::create_directories(tmp / name);
        ASSERT_EQ(chown((tmp / name).c_str(), badfiles::kTestUser, badfiles::kTestUser), 0);
    } else {
        fs::create_directories(base.path / "decoy");
        fs::create_symlink(base.path / "decoy", tmp / name);
    }
    auto before = badfiles::digest(base.path);
    ScopedEnv noXdg("XDG_RUNTIME_DIR", nullptr), tmpdir("TMPDIR", tmp.c_str()), homeDir("HOME", home.c_str()),
        noCache("XDG_CACHE_HOME", nullptr);
    EXPECT_EQ(std::string(platform::remote::runtimeFolder()), (home / ".cache" / name).string());
    {
        Running running(false);
        ASSERT_TRUE(platform::remote::publishWindows(QLNApp::handOverAccess()));
        ProgramCopy program;
        Start s;
        s.args = {"through-the-cache.tvx"};
        EXPECT_EQ(realprogram::wait(spawn(program.exe(), s)), MainApp::kExitAnotherInstance);
        ASSERT_EQ(running.app.getMainFrame()->getFilesToOpen().length(), 1);
        EXPECT_EQ(running.app.getMainFrame()->getFilesToOpen()[0].str(), "through-the-cache.tvx");
    }
    auto after = badfiles::digest(base.path);
    EXPECT_EQ(after.at("tmp/" + name), before.at("tmp/" + name)) << "the squatted folder is left alone";
    struct stat st;
    ASSERT_EQ(lstat((home / ".cache" / name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace
