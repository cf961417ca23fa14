// Communications ports opened by their device names ("\\.\COM1", or "COM1"),
// to see whether they exist and what speed they reach. The ports are a
// table: tests script it (present, held by another program, maximum speed,
// the device it reaches); unscripted, the port numbers name the serial
// devices of the machine in three ranges: COM1 to COM64 are /dev/ttyS0 to
// /dev/ttyS63, COM65 to COM128 the USB adapters /dev/ttyUSB0 to
// /dev/ttyUSB63, COM129 to COM192 the modem-class devices /dev/ttyACM0 to
// /dev/ttyACM63.
#pragma once
#include "win32/process.h"
#include "win32/wintypes.h"
#include <map>
#include <optional>
#include <string>
#include <utility>

enum : DWORD { GENERIC_READ = 0x80000000u, GENERIC_WRITE = 0x40000000u };
enum : DWORD { CREATE_NEW = 1, CREATE_ALWAYS = 2, OPEN_EXISTING = 3 };
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

// The speed flags a port reports as its maximum.
enum : DWORD {
    BAUD_075 = 0x1,
    BAUD_110 = 0x2,
    BAUD_134_5 = 0x4,
    BAUD_150 = 0x8,
    BAUD_300 = 0x10,
    BAUD_600 = 0x20,
    BAUD_1200 = 0x40,
    BAUD_1800 = 0x80,
    BAUD_2400 = 0x100,
    BAUD_4800 = 0x200,
    BAUD_7200 = 0x400,
    BAUD_9600 = 0x800,
    BAUD_14400 = 0x1000,
    BAUD_19200 = 0x2000,
    BAUD_38400 = 0x4000,
    BAUD_56K = 0x8000,
    BAUD_128K = 0x10000,
    BAUD_115200 = 0x20000,
    BAUD_57600 = 0x40000,
    BAUD_USER = 0x10000000
};

// What a port says of itself (the fields callers read).
struct COMMPROP {
    WORD wPacketLength;
    WORD wPacketVersion;
    DWORD dwServiceMask;
    DWORD dwReserved1;
    DWORD dwMaxTxQueue;
    DWORD dwMaxRxQueue;
    DWORD dwMaxBaud;
    DWORD dwProvSubType;
    DWORD dwProvCapabilities;
    DWORD dwSettableParams;
    DWORD dwSettableBaud;
};

// Opens a communications port by its device name. Any other name, a port
// that does not exist (2) or one another program holds (5) answers
// INVALID_HANDLE_VALUE with the last error set. CloseHandle closes it.
HANDLE CreateFile(LPCSTR name, DWORD access, DWORD share, void* security, DWORD disposition, DWORD flags,
                  HANDLE templateFile);
// The open port's properties; FALSE for a handle that is no open port.
BOOL GetCommProperties(HANDLE port, COMMPROP* properties);

namespace platform::ports {
struct Port {
    Port(bool held = false, DWORD max = BAUD_115200, std::string reaches = {})
        : heldElsewhere(held), maxBaud(max), device(std::move(reaches)) {}
    bool heldElsewhere;
    DWORD maxBaud;
    std::string device;  // the device it reaches; empty: the one its number names
};
// The scripted ports by number (a port not in the table does not exist);
// nullopt: the real serial devices. Reset with the test.
std::optional<std::map<int, Port>>& script();
// The device port n reaches ("/dev/ttyUSB0" for COM65): the scripted one, or
// the one its number names; empty for a number outside the three ranges.
std::string devicePath(int n);
}  // namespace platform::ports

namespace win32impl {
// CloseHandle's part for ports: FALSE for a handle that is no open port.
BOOL closePortHandle(HANDLE h);
}  // namespace win32impl
