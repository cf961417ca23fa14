/*
 * Keeps a list of machine devices as binary records, stored one per text line in hexadecimal.
 * Reading turns a line back into a record and checks it by decoding it into an entry; one bad line
 * makes the whole list unreadable. Adding reads the list, refuses a name already in it and
 * rewrites the file in full. Finding reads the file again on each call, so no list is cached here.
 * The file's place is held in process state and shared by these calls.
 */
#include "broskel/DeviceStore.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <sys/stat.h>

namespace {

// The file: a first line naming it, then one line per device, "Device="
// and the record in hexadecimal.
constexpr const char* kDeviceStoreHeader = "# Brindlemar machine devices: one device record per line, in hexadecimal.";
constexpr const char* kKey = "Device=";
// read refuses a file with more records than this and add stops at the same number, so add does
// not write a list too long for read.
constexpr size_t kMaxDevices = 1024;
constexpr size_t kMaxFileBytes = 4u << 20;

struct StorePath {
    std::string file;  // empty: the user's own
};

// Two bytes, low byte first: 0x80 then 0x25 gives 0x2580, which is 9600. The result lies within
// 0..65535.
uint32_t word(const DeviceRecord& r, size_t at) { return static_cast<uint32_t>(r[at] | r[at + 1] << 8); }

// The NUL-terminated text of a field; false when it has no end inside.
bool deviceStoreText(const DeviceRecord& r, size_t at, size_t size, std::string& out) {
    const auto* begin = reinterpret_cast<const char*>(&r[at]);
    const void* end = std::memchr(begin, 0, size);
    if (!end) return false;
    out.assign(begin, static_cast<const char*>(end));
    return true;
}

std::string hexOf(const DeviceRecord& r) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(r.size() * 2);
    for (uint8_t b : r) {
        s += kDigits[b >> 4];
        s += kDigits[b & 15];
    }
    return s;
}

// Takes exactly two digits per byte, in either letter case: "4a" gives 4 << 4 | 10 = 0x4A. After a
// bad digit r is left partly filled, so the caller must drop it.
bool recordOf(const std::string& hex, DeviceRecord& r) {
    if (hex.size() != r.size() * 2) return false;
    auto nibble = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                      : -1;
    };
    for (size_t i = 0; i < r.size(); ++i) {
        int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        r[i] = static_cast<uint8_t>(hi << 4 | lo);
    }
    return true;
}

// Makes the folders of the file's path that are missing, private to the user.
void makeFolders(const std::string& file) {
    // The search starts at 1 to pass over a leading slash: "/a/b/Devices" makes "/a", then "/a/b".
    // Results are ignored because a folder may exist already; a real failure shows when the file
    // is written.
    for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1))
        ::mkdir(file.substr(0, slash).c_str(), 0700);
}

}  // namespace

// Decodes into a local entry and moves it to e at the end, so a refused record leaves e as it was.
bool readDeviceRecord(const DeviceRecord& r, DeviceEntry& e) {
    DeviceEntry out;
    out.kindClass = r[43];
    if (!deviceStoreText(r, 46, 256, out.name) || out.name.empty()) return false;
    if (!deviceStoreText(r, 302, 256, out.portName)) return false;
    if (!deviceStoreText(r, 826, 16, out.address)) return false;
    uint32_t port = word(r, 18);
    // Outside class 0 and the folder class the port is stored counting from zero: a stored 0
    // becomes port 1.
    out.port = out.kindClass == 0 || out.kindClass == kFolderKindClass ? port : port + 1;
    out.baud = word(r, 22);
    out.network = r[823] != 0;
    out.tcpPort = word(r, 824);
    // A byte above the last handshake value keeps the entry's initial one.
    if (r[31] <= static_cast<uint8_t>(Handshake::Both)) out.handshake = static_cast<Handshake>(r[31]);
    if (out.kindClass == kFolderKindClass && out.portName.empty()) return false;
    e = std::move(out);
    return true;
}

std::string devicestore::path() {
    const std::string& set = platform::processState<StorePath>().file;
    if (!set.empty()) return set;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/') return std::string(config) + "/brindlemar/Devices";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.config/brindlemar/Devices";
}

void devicestore::setPath(const std::string& file) { platform::processState<StorePath>().file = file; }

devicestore::Status devicestore::read(std::vector<DeviceRecord>& records) {
    records.clear();
    std::string bytes;
    switch (platform::files::readRegularFile(path(), kMaxFileBytes, bytes)) {
    case platform::files::ReadStatus::Ok: break;
    // A file not written yet counts as an empty list, so a first add can go ahead.
    case platform::files::ReadStatus::Missing: return Status::Ok;
    default: return Status::Unreadable;
    }
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        DeviceRecord r{};
        DeviceEntry e;
        if (line.rfind(kKey, 0) != 0 || !recordOf(line.substr(std::strlen(kKey)), r) || !readDeviceRecord(r, e) ||
            records.size() == kMaxDevices) {
            // Emptied so that a caller cannot take the part read so far for the whole list.
            records.clear();
            return Status::Unreadable;
        }
        records.push_back(r);
    }
    return Status::Ok;
}

int devicestore::add(const DeviceRecord& record) {
    DeviceEntry added;
    if (!readDeviceRecord(record, added)) return 87;
    std::vector<DeviceRecord> records;
    // The rewrite below would lose the lines that read could not take, so add stops before it.
    if (read(records) != Status::Ok) {
        platform::files::reportKeptFile(path(), "it cannot be read whole");
        return 13;
    }
    for (const DeviceRecord& r : records) {
        DeviceEntry e;
        if (readDeviceRecord(r, e) && e.name == added.name) return 80;
    }
    if (records.size() >= kMaxDevices) return 8;
    records.push_back(record);
    std::string content = std::string(kDeviceStoreHeader) + "\n";
    for (const DeviceRecord& r : records) content += kKey + hexOf(r) + "\n";
    std::string file = path();
    makeFolders(file);
    // makeFolders may leave errno set by a folder that exists; clearing it keeps that out of the
    // code chosen below.
    errno = 0;
    if (platform::files::writeFileSafely(file, content)) return 0;
    return errno == ENOSPC ? 112 : errno == EACCES || errno == EPERM || errno == EROFS ? 5 : 29;
}

// False both for an unreadable list and for an unknown name; entry is written only on a match.
bool devicestore::find(const std::string& name, DeviceEntry& entry) {
    std::vector<DeviceRecord> records;
    if (read(records) != Status::Ok) return false;
    for (const DeviceRecord& r : records) {
        DeviceEntry e;
        if (readDeviceRecord(r, e) && e.name == name) {
            entry = e;
            return true;
        }
    }
    return false;
}
