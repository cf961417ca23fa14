#include "wintab/wintab.h"
#include "core/platform.h"
#include "win32/module.h"
#include "win32/windows.h"
#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

struct TabletContext {
    HWND window = nullptr;
    LOGCONTEXTA context{};
    bool enabled = false;
    // Packets not yet taken, oldest first, with their serial numbers.
    std::deque<std::pair<UINT, TabletPacket>> queue;
};

namespace {
struct TabletState {
    platform::wintab::Tablet tablet;
    // The overlap order: the context on top first. Contexts are looked up by
    // their address only, so a handle the library never gave out matches
    // nothing.
    std::vector<std::unique_ptr<TabletContext>> contexts;
    UINT nextSerial = 1;
};
TabletState& tabletState() { return platform::processState<TabletState>(); }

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
    if (!context || !IsWindow(window) || tabletState().tablet.refuseOpen) return nullptr;
    auto c = std::make_unique<TabletContext>();
    c->window = window;
    c->context = *context;
    c->enabled = enable != 0;
    HCTX handle = c.get();
    auto& all = tabletState().contexts;
    all.insert(all.begin(), std::move(c));
    platform::record("wintab", "WTOpenA", [&] { return std::string(context->lcName, strnlen(context->lcName, 40)); });
    return handle;
}

BOOL enableContext(HCTX handle, BOOL enable) {
    TabletContext* c = findContext(handle);
    if (!c) return FALSE;
    c->enabled = enable != 0;
    return TRUE;
}

BOOL overlap(HCTX handle, BOOL toTop) {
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
    auto& all = tabletState().contexts;
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.get() == handle; });
    if (it == all.end()) return FALSE;
    all.erase(it);
    return TRUE;
}

// Takes the packet of that serial number, and every older one with it.
BOOL packet(HCTX handle, UINT serial, LPVOID out) {
    TabletContext* c = findContext(handle);
    if (!c) return FALSE;
    auto it = std::find_if(c->queue.begin(), c->queue.end(), [&](const auto& p) { return p.first == serial; });
    if (it == c->queue.end()) return FALSE;
    if (out) std::memcpy(out, &it->second, sizeof it->second);
    c->queue.erase(c->queue.begin(), it + 1);
    return TRUE;
}
}  // namespace

namespace platform::wintab {
void install(const Tablet& tablet) {
    tabletState().tablet = tablet;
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
    std::vector<OpenContext> out;
    for (const auto& c : tabletState().contexts) out.push_back({c.get(), c->window, c->context, c->enabled});
    return out;
}

UINT queuePacket(DWORD buttons, LONG x, LONG y) {
    for (const auto& c : tabletState().contexts) {
        if (!c->enabled) continue;
        UINT serial = tabletState().nextSerial++;
        c->queue.push_back({serial, TabletPacket{buttons, x, y}});
        PostMessage(c->window, WT_PACKET, serial, reinterpret_cast<LPARAM>(c.get()));
        return serial;
    }
    return 0;
}
}  // namespace platform::wintab
