// Arbitrary tablet packets, announced with serial numbers and contexts that
// may be anyone's, read as the design window reads them. A packet that is
// read is the one queued under that serial for that context, and its button
// change is consistent; anything else reads as nothing.
#include "corrith/corrith.h"
#include "designwin/PTablet.h"
#include "hestor/PProfile.h"
#include "kestrow/PEvent.h"
#include "kestrow/PWindowObject.h"
#include "win32/windows.h"
#include "wintab/wintab.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {
// The application as the tablet code asks it for the configuration.
class TabletFuzzApp : public PAppInterface, public IConsoleApp {
public:
    HINSTANCE getInstance() override { return nullptr; }
    PString getApplicationName() override { return "Tablet"; }
    PProfile* getConfigProfile() override { return &config; }
    PProfile config;
};

struct Setup {
    TabletFuzzApp app;
    HWND window = nullptr;
    HCTX context = nullptr;
    Setup() {
        char folder[] = "/tmp/tablet-fuzz-XXXXXX";
        if (!mkdtemp(folder)) abort();
        app.config.setPath((std::string(folder) + "/qrdcfg.ini").c_str());
        app.config.setIntVal("Workstation Context", "digitizerInstalled", 1);
        setApplication(&app);
        platform::wintab::install();
        window = CreateWindowEx(0, WC_STATIC, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        HMODULE lib = LoadLibrary("wintab32");
        auto info = reinterpret_cast<WTINFOA>(GetProcAddress(lib, "WTInfoA"));
        auto open = reinterpret_cast<WTOPENA>(GetProcAddress(lib, "WTOpenA"));
        LOGCONTEXTA c{};
        if (!info || !open || info(WTI_DEFCONTEXT, 0, &c) != sizeof c) abort();
        context = open(window, &c, TRUE);
        if (!context) abort();
    }
};

uint32_t word(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    resetTabletButtons();
    // Records of 14 bytes: how the packet is announced, buttons, X, Y and a
    // stray word for the serial or the context.
    constexpr size_t kRecord = 14;
    UINT lastSerial = 0;
    for (size_t at = 0; at + kRecord <= size; at += kRecord) {
        const uint8_t* r = data + at;
        const uint8_t how = r[0];
        const DWORD buttons = word(r + 1);
        const LONG x = static_cast<LONG>(word(r + 5)), y = static_cast<LONG>(word(r + 9));
        const UINT serial = platform::wintab::queuePacket(buttons, x, y);
        if (serial == 0) abort();
        lastSerial = serial;
        const bool realSerial = how & 1, realContext = how & 2;
        const WPARAM wp = realSerial ? serial : static_cast<WPARAM>(r[13]) * 7919u + (how >> 2);
        const LPARAM lp = realContext ? reinterpret_cast<LPARAM>(setup.context) : static_cast<LPARAM>(r[13]) << 4;
        PEvent e(nullptr, WT_PACKET, wp, lp);
        PHandle<PTabletEventInfo> p = readTabletPacket(e);
        if (p.isNull()) continue;
        if (!realContext) abort();
        const int change = p->getButtonChange(), button = p->getChangedButton();
        if (change < 0 || change > 2 || button < -1 || button > 31 || (change == 0) != (button == -1)) abort();
        if (wp == serial && (p->getX() != x || p->getY() != y)) abort();
    }
    // Nothing is left for the next input: the queue and the announcements.
    if (lastSerial) {
        HMODULE lib = LoadLibrary("wintab32");
        auto packet = reinterpret_cast<WTPACKET>(GetProcAddress(lib, "WTPacket"));
        packet(setup.context, lastSerial, nullptr);
        FreeLibrary(lib);
    }
    MSG m;
    while (PeekMessage(&m, setup.window, WT_PACKET, WT_PACKET, PM_REMOVE)) {
    }
    return 0;
}
