#include "wintab/wintab.h"
#include "core/platform.h"
#include "win32/module.h"
#include "win32/windows.h"
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

struct TabletContext {
    HWND window = nullptr;
    LOGCONTEXTA context{};
    bool enabled = false;
    // Packets not yet taken, oldest first, with their serial numbers.
    std::deque<std::pair<UINT, TabletPacket>> queue;
};

namespace {
struct TabletFields {
    platform::wintab::Tablet tablet;
    // The overlap order: the context on top first. Contexts are looked up by
    // their address only, so a handle the library never gave out matches
    // nothing.
    std::vector<std::unique_ptr<TabletContext>> contexts;
    UINT nextSerial = 1;
};
// The program's thread calls the library while a source's reader queues
// packets: both under the lock. `changed` tells the reader that a context
// may have been enabled.
struct TabletState : platform::Guarded<TabletFields> {
    std::condition_variable changed;
};
TabletState& tabletState() { return platform::processState<TabletState>(); }
using Lock = std::unique_lock<std::mutex>;
Lock locked() { return Lock(tabletState().m); }

TabletContext* findContext(HCTX handle) {
    for (auto& c : tabletState().contexts)
        if (c.get() == handle) return c.get();
    return nullptr;
}

LOGCONTEXTA defaultContext() {
    const platform::wintab::Tablet& t = tabletState().tablet;
    LOGCONTEXTA c{};
    std::strncpy(c.lcName, "Default Digitizing", sizeof c.lcName - 1);
    c.lcOptions = CXO_SYSTEM;
    c.lcMsgBase = WT_DEFBASE;
    c.lcPktRate = 100;
    c.lcPktData = PK_BUTTONS | PK_X | PK_Y;
    c.lcMoveMask = PK_BUTTONS | PK_X | PK_Y;
    c.lcBtnDnMask = t.buttonsDown;
    c.lcBtnUpMask = t.buttonsDown;
    c.lcInExtX = c.lcOutExtX = t.extentX;
    c.lcInExtY = c.lcOutExtY = t.extentY;
    c.lcSysMode = FALSE;
    return c;
}

UINT infoA(UINT category, UINT index, LPVOID out) {
    if (category != WTI_DEFCONTEXT || index != 0) return 0;
    Lock lock = locked();
    const UINT size = tabletState().tablet.defaultContextSize;
    if (out) {
        // The record as far as the library's size reaches; a longer one has
        // zeros after the fields above.
        LOGCONTEXTA c = defaultContext();
        std::memset(out, 0, size);
        std::memcpy(out, &c, std::min<size_t>(size, sizeof c));
    }
    return size;
}

HCTX openA(HWND window, LOGCONTEXTA* context, BOOL enable) {
    if (!context || !IsWindow(window)) return nullptr;
    Lock lock = locked();
    if (tabletState().tablet.refuseOpen) return nullptr;
    auto c = std::make_unique<TabletContext>();
    c->window = window;
    c->context = *context;
    c->enabled = enable != 0;
    HCTX handle = c.get();
    auto& all = tabletState().contexts;
    all.insert(all.begin(), std::move(c));
    platform::record("wintab", "WTOpenA", [&] { return std::string(context->lcName, strnlen(context->lcName, 40)); });
    tabletState().changed.notify_all();
    return handle;
}

BOOL enableContext(HCTX handle, BOOL enable) {
    Lock lock = locked();
    TabletContext* c = findContext(handle);
    if (!c) return FALSE;
    c->enabled = enable != 0;
    tabletState().changed.notify_all();
    return TRUE;
}

BOOL overlap(HCTX handle, BOOL toTop) {
    Lock lock = locked();
    auto& all = tabletState().contexts;
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.get() == handle; });
    if (it == all.end()) return FALSE;
    std::unique_ptr<TabletContext> c = std::move(*it);
    all.erase(it);
    if (toTop)
        all.insert(all.begin(), std::move(c));
    else
        all.push_back(std::move(c));
    return TRUE;
}

BOOL closeContext(HCTX handle) {
    Lock lock = locked();
    auto& all = tabletState().contexts;
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.get() == handle; });
    if (it == all.end()) return FALSE;
    all.erase(it);
    return TRUE;
}

// Takes the packet of that serial number, and every older one with it.
BOOL packet(HCTX handle, UINT serial, LPVOID out) {
    Lock lock = locked();
    TabletContext* c = findContext(handle);
    if (!c) return FALSE;
    auto it = std::find_if(c->queue.begin(), c->queue.end(), [&](const auto& p) { return p.first == serial; });
    if (it == c->queue.end()) return FALSE;
    if (out) std::memcpy(out, &it->second, sizeof it->second);
    c->queue.erase(c->queue.begin(), it + 1);
    return TRUE;
}

TabletContext* enabledOnTop() {
    for (const auto& c : tabletState().contexts)
        if (c->enabled) return c.get();
    return nullptr;
}

UINT queueLocked(const TabletPacket& p) {
    TabletContext* c = enabledOnTop();
    if (!c) return 0;
    UINT serial = tabletState().nextSerial++;
    c->queue.push_back({serial, p});
    PostMessage(c->window, WT_PACKET, serial, reinterpret_cast<LPARAM>(c));
    return serial;
}

// The source of packets and the thread reading it. A byte on the wake pipe
// (or `stopping`, while it waits for a context) ends the thread.
struct PacketSource {
    std::thread reader;
    std::atomic<bool> stopping{false};
    int fd = -1;
    int wake[2] = {-1, -1};

    void stop() {
        if (reader.joinable()) {
            stopping = true;
            {
                Lock lock = locked();
                tabletState().changed.notify_all();
            }
            const char byte = 0;
            (void)!::write(wake[1], &byte, 1);
            reader.join();
        }
        for (int* f : {&fd, &wake[0], &wake[1]})
            if (*f >= 0) {
                ::close(*f);
                *f = -1;
            }
        stopping = false;
    }
    void resetState() { stop(); }
};
PacketSource& packetSource() { return platform::processState<PacketSource>(); }

int32_t littleEndian(const unsigned char* b) {
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

void readPackets(PacketSource* source) {
    unsigned char record[sizeof(TabletPacket)];
    size_t have = 0;
    for (;;) {
        pollfd waits[2] = {{source->fd, POLLIN, 0}, {source->wake[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (waits[1].revents || source->stopping) return;
        const ssize_t n = ::read(source->fd, record + have, sizeof record - have);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return;
        }
        // A file's end. A pipe never ends: the source holds it open for
        // writing too, so one writer after another may feed it.
        if (n == 0) return;
        have += static_cast<size_t>(n);
        if (have < sizeof record) continue;
        have = 0;
        const TabletPacket p{static_cast<DWORD>(littleEndian(record)), littleEndian(record + 4),
                             littleEndian(record + 8)};
        // Nobody is listening yet (the program is still starting, or every
        // window put its tablet off): the packet waits, as the pen's next
        // ones wait behind it.
        Lock lock = locked();
        tabletState().changed.wait(lock, [&] { return source->stopping || enabledOnTop() != nullptr; });
        if (source->stopping) return;
        queueLocked(p);
    }
}
}  // namespace

namespace platform::wintab {
void install(const Tablet& tablet) {
    {
        Lock lock = locked();
        tabletState().tablet = tablet;
    }
    std::map<std::string, FARPROC> exports{
        {"WTInfoA", reinterpret_cast<FARPROC>(static_cast<WTINFOA>(&infoA))},
        {"WTOpenA", reinterpret_cast<FARPROC>(static_cast<WTOPENA>(&openA))},
        {"WTEnable", reinterpret_cast<FARPROC>(static_cast<WTENABLE>(&enableContext))},
        {"WTOverlap", reinterpret_cast<FARPROC>(static_cast<WTOVERLAP>(&overlap))},
        {"WTClose", reinterpret_cast<FARPROC>(static_cast<WTCLOSE>(&closeContext))},
        {"WTPacket", reinterpret_cast<FARPROC>(static_cast<WTPACKET>(&packet))},
    };
    for (const char* name : tablet.missing) exports.erase(name);
    platform::modules::registerModule("wintab32", std::move(exports));
}

std::vector<OpenContext> openContexts() {
    Lock lock = locked();
    std::vector<OpenContext> out;
    for (const auto& c : tabletState().contexts) out.push_back({c.get(), c->window, c->context, c->enabled});
    return out;
}

UINT queuePacket(DWORD buttons, LONG x, LONG y) {
    Lock lock = locked();
    return queueLocked(TabletPacket{buttons, x, y});
}

bool installPacketSource(const std::string& path, const Tablet& tablet) {
    PacketSource& source = packetSource();
    source.stop();
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    // A pipe is opened for writing too: without a writer of its own it
    // would end each time the program feeding it ends.
    const int mode = S_ISFIFO(st.st_mode) ? O_RDWR : O_RDONLY;
    source.fd = ::open(path.c_str(), mode | O_NONBLOCK | O_CLOEXEC);
    if (source.fd < 0 || ::pipe2(source.wake, O_CLOEXEC) != 0) {
        source.stop();
        return false;
    }
    install(tablet);
    source.reader = std::thread(readPackets, &source);
    return true;
}

void installFromEnvironment() {
    const char* path = std::getenv("PLATFORM_TABLET");
    if (!path || !*path) return;
    if (!installPacketSource(path))
        std::fprintf(stderr, "The tablet's packets cannot be read from %s: %s\n", path, std::strerror(errno));
}
}  // namespace platform::wintab
