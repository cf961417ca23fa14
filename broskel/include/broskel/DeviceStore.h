// The machines the user has set up: one device record each (the 842-byte
// record the component manager builds), kept in the user's own device file
// so that every program of the user finds them. The file is read bounded
// and only when it is a regular file; it is replaced safely (a temporary
// file beside it, renamed over it), and a file that cannot be read whole is
// never written over.
#pragma once
#include "broskel/DeviceKinds.h"
#include <cstdint>
#include <string>
#include <vector>

// The kind class of a folder device (a USB stick or a shared folder): the
// file is copied there; its folder is kept in the record's port-name field.
constexpr uint32_t kFolderKindClass = 8;
// The longest folder a record holds (its port-name field, less the NUL).
constexpr size_t kMaxFolderBytes = 255;

// How a serial device paces the bytes it is sent, from its kind's
// parameters (the fourth parameter byte, record offset 31): a machine that
// stops the sender with XOFF and starts it with XON, one that drops its
// clear-to-send line while it is busy, or both.
enum class Handshake : uint8_t { None = 0, XonXoff = 1, RtsCts = 2, Both = 3 };

// What a device record says, read back.
struct DeviceEntry {
    std::string name;
    uint32_t kindClass = 0;
    uint32_t port = 0;     // the port number (COM number)
    std::string portName;  // "COM3"; the folder of a folder device
    uint32_t baud = 0;
    bool network = false;                   // reached through a serial server on the network
    std::string address;                    // the serial server's address
    uint32_t tcpPort = 0;                   // the serial server's TCP port
    Handshake handshake = Handshake::None;  // an unknown value: none
};
// The entry a record holds; false when the record is not one the store
// keeps (no name, a text without its end, a folder device without a folder).
bool readDeviceRecord(const DeviceRecord& record, DeviceEntry& entry);

namespace devicestore {
// What reading the device file found.
enum class Status {
    Ok,          // read whole (a missing file is an empty list)
    Unreadable,  // not a regular file, too large, unreadable or damaged: kept as it is
};
// The device file: the one set, else "Devices" in the user's configuration
// folder ($XDG_CONFIG_HOME/brindlemar, else ~/.config/brindlemar).
std::string path();
// Puts the device file elsewhere (empty: the user's own again). Reset with
// the test.
void setPath(const std::string& file);
// Every record of the file, in the order they were added.
Status read(std::vector<DeviceRecord>& records);
// Adds the record: 0; 80 when a device of that name exists, 87 for a record
// the store does not keep, 13 when the file cannot be read whole, or the
// system's error number when it cannot be written (the old file stays).
int add(const DeviceRecord& record);
// The device of that name: true when found.
bool find(const std::string& name, DeviceEntry& entry);
}  // namespace devicestore
