/*
 * Answers serial port opens from a table of handles instead of keeping devices open. CreateFile
 * turns a name into a port number, looks that up in the test script or probes the machine's
 * device, and on success enters a made-up handle with the port's top speed. GetCommProperties and
 * closePortHandle then work on that entry alone. The table and the script are process state shared
 * behind one mutex.
 */
#include "win32/comm.h"
#include "core/platform.h"
#include "win32/windows.h"
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace {

struct OpenPorts {
    std::mutex m;
    std::map<uintptr_t, DWORD> open;  // handle -> maximum speed
    // Not put back by resetState, so a handle left over from before a reset never matches a port
    // opened after it.
    uintptr_t next = 0x7F000000;
    std::optional<std::map<int, platform::ports::Port>> script;
    void resetState() {
        std::lock_guard<std::mutex> g(m);
        open.clear();
        script.reset();
    }
};
OpenPorts& openPorts() { return platform::processState<OpenPorts>(); }

// The port number of "\\.\COMn" or "COMn" (1 to 255); 0 for any other name.
int portNumber(const std::string& name) {
    // rfind with position 0 tests only the start of the name, so this is a prefix check; the
    // prefix is four characters once unescaped.
    std::string n = name.rfind("\\\\.\\", 0) == 0 ? name.substr(4) : name;
    if (n.size() < 4 || strncasecmp(n.c_str(), "COM", 3) != 0) return 0;
    for (size_t i = 3; i < n.size(); ++i)
        if (n[i] < '0' || n[i] > '9') return 0;
    int v = std::atoi(n.c_str() + 3);
    return v >= 1 && v <= 255 ? v : 0;
}

// The device port n names by its range.
std::string namedDevice(int n) {
    // Each range spans 64 ports: port 70 falls in the one starting at 65 and gives /dev/ttyUSB5.
    // Ports 193 to 255 pass portNumber but match no range, so they get an empty name.
    static constexpr struct {
        int first;
        const char* stem;
    } kRanges[] = {{1, "/dev/ttyS"}, {65, "/dev/ttyUSB"}, {129, "/dev/ttyACM"}};
    for (const auto& r : kRanges)
        if (n >= r.first && n < r.first + 64) return r.stem + std::to_string(n - r.first);
    return std::string();
}

// The real device of port n: whether it exists and whether it is free.
std::optional<platform::ports::Port> realPort(int n) {
    std::string dev = namedDevice(n);
    if (dev.empty()) return std::nullopt;
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the port from
    // becoming the process's controlling terminal.
    int fd = ::open(dev.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_EXCL);
    if (fd < 0) {
        // A device this user may not open counts as held too, so CreateFile reports access denied
        // and not a missing port.
        if (errno == EBUSY || errno == EACCES) return platform::ports::Port{true, BAUD_115200};
        return std::nullopt;
    }
    ::close(fd);
    return platform::ports::Port{false, BAUD_115200};
}

}  // namespace

HANDLE CreateFile(LPCSTR name, DWORD, DWORD, void*, DWORD, DWORD, HANDLE) {
    int n = name ? portNumber(name) : 0;
    if (n == 0) {
        SetLastError(2);
        return INVALID_HANDLE_VALUE;
    }
    auto& p = openPorts();
    std::optional<platform::ports::Port> port;
    {
        std::lock_guard<std::mutex> g(p.m);
        if (p.script) {
            auto it = p.script->find(n);
            if (it != p.script->end()) port = it->second;
        }
    }
    if (!p.script) port = realPort(n);
    // Recorded before the outcome is checked, so refused opens are logged as well, but names that
    // are no port are not.
    platform::record("win32", "CreateFile", [&] { return std::string(name); });
    if (!port) {
        SetLastError(2);
        return INVALID_HANDLE_VALUE;
    }
    if (port->heldElsewhere) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    std::lock_guard<std::mutex> g(p.m);
    uintptr_t h = p.next;
    p.next += 4;
    p.open[h] = port->maxBaud;
    return reinterpret_cast<HANDLE>(h);
}

BOOL GetCommProperties(HANDLE port, COMMPROP* properties) {
    auto& p = openPorts();
    std::lock_guard<std::mutex> g(p.m);
    auto it = p.open.find(reinterpret_cast<uintptr_t>(port));
    if (it == p.open.end() || !properties) return FALSE;
    *properties = COMMPROP{};
    properties->wPacketLength = sizeof(COMMPROP);
    properties->dwMaxBaud = it->second;
    properties->dwSettableBaud = it->second;
    return TRUE;
}

namespace platform::ports {
std::optional<std::map<int, Port>>& script() { return openPorts().script; }

std::string devicePath(int n) {
    auto& p = openPorts();
    {
        std::lock_guard<std::mutex> g(p.m);
        if (p.script) {
            auto it = p.script->find(n);
            // A scripted port without a device of its own falls back to the one its number names;
            // a port absent from the script gives an empty path.
            return it == p.script->end()       ? std::string()
                   : it->second.device.empty() ? namedDevice(n)
                                               : it->second.device;
        }
    }
    return namedDevice(n);
}
}  // namespace platform::ports

namespace win32impl {
BOOL closePortHandle(HANDLE h) {
    auto& p = openPorts();
    std::lock_guard<std::mutex> g(p.m);
    // erase returns the number of entries removed, so closing the same handle twice gives FALSE
    // the second time.
    return p.open.erase(reinterpret_cast<uintptr_t>(h)) ? TRUE : FALSE;
}
}  // namespace win32impl
