// The tablet library as a program finds it: "wintab32" loads by name once
// installed; a context opened on a window gets the packets queued for the
// tablet while it is on top and enabled, each announced to its window.
#include "testing/platform/StandardError.h"
#include "testing/platform/TempDir.h"
#include "win32/module.h"
#include "win32/windows.h"
#include "wintab/wintab.h"
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
template <class F>
F entry(HMODULE lib, const char* name) {
    return reinterpret_cast<F>(GetProcAddress(lib, name));
}

struct Tablet : ::testing::Test {
    void load(const platform::wintab::Tablet& t = platform::wintab::Tablet()) {
        platform::wintab::install(t);
        lib = LoadLibrary("wintab32");
        ASSERT_NE(lib, nullptr);
        info = entry<WTINFOA>(lib, "WTInfoA");
        open = entry<WTOPENA>(lib, "WTOpenA");
        enable = entry<WTENABLE>(lib, "WTEnable");
        overlap = entry<WTOVERLAP>(lib, "WTOverlap");
        close = entry<WTCLOSE>(lib, "WTClose");
        packet = entry<WTPACKET>(lib, "WTPacket");
    }
    ~Tablet() override {
        if (lib) FreeLibrary(lib);
        for (HWND w : windows) DestroyWindow(w);
    }
    HWND window() {
        HWND w = CreateWindowEx(0, WC_STATIC, "", WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        windows.push_back(w);
        return w;
    }
    LOGCONTEXTA defaults() {
        LOGCONTEXTA c{};
        EXPECT_EQ(info(WTI_DEFCONTEXT, 0, &c), sizeof c);
        return c;
    }
    // The next WT_PACKET waiting for the window.
    bool next(HWND w, MSG& m) { return PeekMessage(&m, w, WT_PACKET, WT_PACKET, PM_REMOVE); }

    HMODULE lib = nullptr;
    WTINFOA info = nullptr;
    WTOPENA open = nullptr;
    WTENABLE enable = nullptr;
    WTOVERLAP overlap = nullptr;
    WTCLOSE close = nullptr;
    WTPACKET packet = nullptr;
    std::vector<HWND> windows;
};
}  // namespace

TEST_F(Tablet, MissingUntilInstalled) { EXPECT_EQ(LoadLibrary("wintab32"), nullptr); }

TEST_F(Tablet, DefaultContextDescribesTheTablet) {
    platform::wintab::Tablet t;
    t.extentX = 24000;
    t.extentY = 18000;
    load(t);
    ASSERT_TRUE(info && open && enable && overlap && close && packet);
    EXPECT_EQ(info(WTI_DEFCONTEXT, 0, nullptr), 172u);
    EXPECT_EQ(info(1, 0, nullptr), 0u);
    LOGCONTEXTA c = defaults();
    EXPECT_EQ(c.lcInExtX, 24000);
    EXPECT_EQ(c.lcInExtY, 18000);
    EXPECT_EQ(c.lcMsgBase, static_cast<UINT>(WT_DEFBASE));
}

TEST_F(Tablet, ReportsTheContextSizeItWasGiven) {
    for (UINT size : {100u, 200u}) {
        platform::wintab::Tablet t;
        t.defaultContextSize = size;
        load(t);
        EXPECT_EQ(info(WTI_DEFCONTEXT, 0, nullptr), size);
        std::vector<char> buffer(size, 'x');
        EXPECT_EQ(info(WTI_DEFCONTEXT, 0, buffer.data()), size);
        if (size > sizeof(LOGCONTEXTA)) {
            EXPECT_EQ(buffer.back(), 0);
        }
        FreeLibrary(lib);
        lib = nullptr;
    }
}

TEST_F(Tablet, QueuedPacketsReachTheContextOnTopInOrder) {
    load();
    HWND a = window(), b = window();
    LOGCONTEXTA c = defaults();
    std::strcpy(c.lcName, "first");
    EXPECT_EQ(open(reinterpret_cast<HWND>(0x4321), &c, TRUE), nullptr);
    HCTX ca = open(a, &c, TRUE);
    ASSERT_NE(ca, nullptr);
    EXPECT_EQ(platform::wintab::openContexts().front().window, a);
    HCTX cb = open(b, &c, TRUE);
    ASSERT_NE(cb, nullptr);

    // The later context is on top: it gets the packet.
    UINT s1 = platform::wintab::queuePacket(1, 100, 200);
    UINT s2 = platform::wintab::queuePacket(0, 300, 400);
    MSG m;
    EXPECT_FALSE(next(a, m));
    ASSERT_TRUE(next(b, m));
    EXPECT_EQ(m.wParam, s1);
    EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(cb));
    ASSERT_TRUE(next(b, m));
    EXPECT_EQ(m.wParam, s2);

    // Taking the second packet flushes the first.
    TabletPacket p{};
    EXPECT_TRUE(packet(cb, s2, &p));
    EXPECT_EQ(p.pkButtons, 0u);
    EXPECT_EQ(p.pkX, 300);
    EXPECT_EQ(p.pkY, 400);
    EXPECT_FALSE(packet(cb, s1, &p));
    EXPECT_FALSE(packet(cb, s2, &p));

    // Disabled, the context on top passes the packets to the next one; put
    // down, it gets them no more either.
    EXPECT_TRUE(enable(cb, FALSE));
    UINT s3 = platform::wintab::queuePacket(2, 5, 6);
    EXPECT_FALSE(next(b, m));
    ASSERT_TRUE(next(a, m));
    EXPECT_EQ(m.wParam, s3);
    EXPECT_TRUE(packet(ca, s3, &p));
    EXPECT_EQ(p.pkButtons, 2u);
    EXPECT_TRUE(enable(cb, TRUE));
    EXPECT_TRUE(overlap(cb, FALSE));
    platform::wintab::queuePacket(0, 0, 0);
    EXPECT_TRUE(next(a, m));

    // Closed contexts and handles never given out answer FALSE.
    EXPECT_TRUE(close(ca));
    EXPECT_FALSE(close(ca));
    EXPECT_FALSE(packet(ca, s3, &p));
    EXPECT_FALSE(enable(reinterpret_cast<HCTX>(0x1234), TRUE));
    EXPECT_TRUE(close(cb));
    EXPECT_EQ(platform::wintab::queuePacket(0, 0, 0), 0u);
}

TEST_F(Tablet, MissingEntryPointsAndRefusedOpens) {
    platform::wintab::Tablet t;
    t.missing = {"WTPacket"};
    t.refuseOpen = true;
    load(t);
    EXPECT_EQ(packet, nullptr);
    LOGCONTEXTA c = defaults();
    EXPECT_EQ(open(window(), &c, TRUE), nullptr);
}

// ---- a source of packets another program feeds ----

namespace {
// A packet as the source holds it: 12 bytes, little-endian.
std::string packetBytes(DWORD buttons, LONG x, LONG y) {
    std::string out;
    for (uint32_t v : {static_cast<uint32_t>(buttons), static_cast<uint32_t>(x), static_cast<uint32_t>(y)})
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    return out;
}

void writeAll(int fd, const std::string& bytes) {
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

struct Source : Tablet {
    // The packets announced to the window, taken from the context as the
    // program takes them, until `count` came or the reader has had ample
    // time (it answers within milliseconds).
    std::vector<TabletPacket> take(HWND w, size_t count) {
        std::vector<TabletPacket> got;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (got.size() < count && std::chrono::steady_clock::now() < until) {
            MSG m;
            if (!next(w, m)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            TabletPacket p{};
            EXPECT_TRUE(packet(reinterpret_cast<HCTX>(m.lParam), static_cast<UINT>(m.wParam), &p));
            got.push_back(p);
        }
        return got;
    }
    // No further packet is announced once the reader had time to pass one.
    bool quiet(HWND w) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        MSG m;
        return !next(w, m);
    }
    void openOn(HWND w) {
        lib = LoadLibrary("wintab32");
        ASSERT_NE(lib, nullptr);
        info = entry<WTINFOA>(lib, "WTInfoA");
        open = entry<WTOPENA>(lib, "WTOpenA");
        enable = entry<WTENABLE>(lib, "WTEnable");
        close = entry<WTCLOSE>(lib, "WTClose");
        packet = entry<WTPACKET>(lib, "WTPacket");
        LOGCONTEXTA c = defaults();
        ctx = open(w, &c, TRUE);
        ASSERT_NE(ctx, nullptr);
    }
    TempDir dir;
    HCTX ctx = nullptr;
};

bool same(const TabletPacket& p, DWORD buttons, LONG x, LONG y) {
    return p.pkButtons == buttons && p.pkX == x && p.pkY == y;
}
}  // namespace

TEST_F(Source, APipeFeedsTheContextOnTopWhoeverWritesAndWhenever) {
    const std::string pipe = dir.file("pen");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_TRUE(platform::wintab::installPacketSource(pipe));
    // Written before any context is open, the packet waits for one.
    int writer = ::open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    writeAll(writer, packetBytes(0, 1200, 900));
    HWND w = window();
    openOn(w);
    // A packet written in two pieces is one packet; coordinates below the
    // tablet's corner stay negative.
    const std::string press = packetBytes(1, -5, 70000);
    writeAll(writer, press.substr(0, 7));
    writeAll(writer, press.substr(7));
    std::vector<TabletPacket> got = take(w, 2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(same(got[0], 0, 1200, 900));
    EXPECT_TRUE(same(got[1], 1, -5, 70000));
    // The first program feeding it ends; the next one is read too.
    ::close(writer);
    EXPECT_TRUE(quiet(w));
    writer = ::open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    writeAll(writer, packetBytes(0x80000001u, 3, 4));
    got = take(w, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(same(got[0], 0x80000001u, 3, 4));
    ::close(writer);
    // Put off, the context gets nothing: the packet waits until it is on.
    EXPECT_TRUE(enable(ctx, FALSE));
    writer = ::open(pipe.c_str(), O_WRONLY);
    writeAll(writer, packetBytes(2, 10, 20));
    EXPECT_TRUE(quiet(w));
    EXPECT_TRUE(enable(ctx, TRUE));
    got = take(w, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(same(got[0], 2, 10, 20));
    ::close(writer);
}

TEST_F(Source, AFileIsReadToItsEndAndAPartPacketAtTheEndIsDropped) {
    const std::string file = dir.file("pen.bin");
    {
        std::ofstream out(file, std::ios::binary);
        out << packetBytes(1, 100, 200) << packetBytes(0, 300, 400) << packetBytes(1, 5, 6).substr(0, 5);
    }
    ASSERT_TRUE(platform::wintab::installPacketSource(file));
    HWND w = window();
    openOn(w);
    const std::vector<TabletPacket> got = take(w, 2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(same(got[0], 1, 100, 200));
    EXPECT_TRUE(same(got[1], 0, 300, 400));
    EXPECT_TRUE(quiet(w));
}

TEST_F(Source, ASourceThatCannotBeOpenedInstallsNoTablet) {
    for (const std::string& path : {dir.file("none"), dir.path.string(), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(platform::wintab::installPacketSource(path));
        EXPECT_EQ(LoadLibrary("wintab32"), nullptr);
    }
}

TEST_F(Source, TheProgramsTabletIsTheSourceTheEnvironmentNames) {
    const std::string file = dir.file("pen.bin");
    std::ofstream(file, std::ios::binary) << packetBytes(4, 7, 8);
    ASSERT_EQ(::unsetenv("PLATFORM_TABLET"), 0);
    platform::wintab::installFromEnvironment();
    EXPECT_EQ(LoadLibrary("wintab32"), nullptr);
    // A source that is not there is said, and there is no tablet.
    {
        StandardError err;
        ASSERT_EQ(::setenv("PLATFORM_TABLET", dir.file("gone").c_str(), 1), 0);
        platform::wintab::installFromEnvironment();
        EXPECT_NE(err.text().find(dir.file("gone")), std::string::npos) << err.text();
        EXPECT_EQ(LoadLibrary("wintab32"), nullptr);
    }
    ASSERT_EQ(::setenv("PLATFORM_TABLET", file.c_str(), 1), 0);
    platform::wintab::installFromEnvironment();
    ::unsetenv("PLATFORM_TABLET");
    HWND w = window();
    openOn(w);
    const std::vector<TabletPacket> got = take(w, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(same(got[0], 4, 7, 8));
}
