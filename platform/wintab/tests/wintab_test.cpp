// The tablet library as a program finds it: "wintab32" loads by name once
// installed; a context opened on a window gets the packets queued for the
// tablet while it is on top and enabled, each announced to its window.
#include "win32/module.h"
#include "win32/windows.h"
#include "wintab/wintab.h"
#include <cstring>
#include <gtest/gtest.h>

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
