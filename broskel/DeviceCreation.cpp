/*
 * Keeps the map of device types up to date and turns the wizard's answers into a device record.
 * CreateDevice starts from the table row of the chosen kind, writes fields at fixed byte offsets,
 * then adds connection, name and optional extras from the answer dictionary. The answers are
 * checked before the record goes to the back end in the last step, so a rejected answer creates no
 * entry. Values wider than a byte are stored low byte first, and texts are cut to their field.
 */
#include "broskel/ComponentManager.h"
#include "broskel/DeviceStore.h"
#include "broskel/ObjectDictionary.h"
#include "broskel/Resources.h"
#include "win32/sysinfo.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

void put16(DeviceRecord& r, size_t at, uint32_t v) {
    // Low byte first: 9600 is 0x2580 and is stored as 0x80, 0x25. Bits above 16 are dropped.
    r[at] = static_cast<uint8_t>(v & 0xFF);
    r[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// Copies at most max bytes of the text into the record; the rest of the
// field stays zero, so the text ends there.
void putText(DeviceRecord& r, size_t at, const char* text, size_t max) {
    std::memcpy(&r[at], text, std::min(std::strlen(text), max));
}

// An empty answer counts the same as a missing one.
bool readText(const CObjectDictionary& d, const char* key, CString& out) {
    return d.GetString(key, out) == 0 && !out.IsEmpty();
}

bool contains(const CStringList& names, const CString& name) { return names.Find(name) != nullptr; }

// The machine name for data-collection reports made from the device name:
// leading blanks dropped, cut before the first of " :;,.-", trailing blanks
// dropped, at most 9 characters.
std::string machineNameOf(const std::string& device) {
    // Leading blanks must go before the cut, because a blank also ends the name. For a text of
    // blanks alone the search finds nothing, and min turns that into the length, giving an empty
    // name. "  Embroidery-2" becomes "Embroidery" at the dash and then "Embroider" at 9
    // characters.
    std::string s = device.substr(std::min(device.find_first_not_of(' '), device.size()));
    s = s.substr(0, s.find_first_of(" :;,.-"));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s.substr(0, 9);
}

bool parallelKindsAllowed() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    // Parallel kinds need a Windows of the non-NT line and a back end that supports the port.
    return GetVersionEx(&info) && info.dwPlatformId != VER_PLATFORM_WIN32_NT &&
           deviceBackEnd().isParallelPortSupported();
}

bool offered(const DeviceKindRow& row, bool parallel) {
    switch (row.kindClass) {
    case 0: return parallel;
    case 2: return deviceBackEnd().isKindClass2Supported() != 0;
    case 5: return deviceBackEnd().isKindClass5Supported() != 0;
    default: return true;
    }
}

}  // namespace

int IIOComponentManager::UpdateDeviceTypes(CDeviceTypeMap& types) {
    if (!manager_) return 6;
    bool parallel = parallelKindsAllowed();
    for (const DeviceKindRow& row : kDeviceKinds) {
        if (!offered(row, parallel)) continue;
        auto it = types.find(row.kind);
        if (it != types.end()) {
            auto* stored = dynamic_cast<CIODeviceType*>(it->second);
            if (stored && stored->GetVersion() >= std::array<uint16_t, 4>{1, 0, 0, 0}) continue;
            // The map owns its objects. An outdated one, or one of another class, is deleted
            // before its slot gets the new object.
            delete it->second;
        }
        types[row.kind] = new CIODeviceType(row, broskelString(row.nameId).c_str(), broskelString(row.groupId).c_str());
    }
    return 0;
}

int IIOComponentManager::GetDeviceTypeInfo(const GUID& kind, CString& name, CString& maker) {
    if (!manager_) return 6;
    // Cleared before the lookup, so an unknown kind leaves both texts empty instead of with old
    // values.
    name.Empty();
    maker.Empty();
    const DeviceKindRow* row = findDeviceKind(kind);
    if (!row) return 1;
    name = getDeviceKindDisplayName(kind, CString());
    maker = broskelString(row->makerId).c_str();
    return 0;
}

int IIOComponentManager::CreateDevice(CObjectDictionary* answers) {
    if (!manager_) return 6;
    if (!answers) return 4;
    const CObjectDictionary& d = *answers;
    GUID kind{};
    if (d.GetGUID("DEVICETYPE", kind) != 0) return 4;
    const DeviceKindRow* row = findDeviceKind(kind);
    if (!row) return 1;

    // Starts zeroed, so fields left unset read as 0 and texts shorter than their field end in a
    // zero byte.
    DeviceRecord r{};
    put16(r, 0, 1);
    for (int i = 0; i < 8; ++i) put16(r, 2 + 2 * static_cast<size_t>(i), row->w[i]);
    put16(r, 20, 140);
    put16(r, 24, 1);
    std::memcpy(&r[28], row->p, 14);
    r[42] = row->p15;
    r[43] = static_cast<uint8_t>(row->kindClass & 0xFF);
    r[44] = row->kindClass == 0 ? 2 : 0;
    r[45] = 4;

    CString portName;
    if (row->kindClass == kFolderKindClass) {
        // A folder device keeps its folder where a port keeps its name; the
        // folder's own name tells the device from others of its kind.
        CString folder;
        // A folder that is too long is refused, not cut, since a shortened path would name a
        // different folder.
        if (!readText(d, "FOLDER", folder) || static_cast<size_t>(folder.GetLength()) > kMaxFolderBytes) return 4;
        putText(r, 302, folder.GetString(), kMaxFolderBytes);
        std::string f = folder.GetString();
        while (f.size() > 1 && f.back() == '/') f.pop_back();
        // "/shop/out/" loses its last slash above and gives "out". Without a slash the search
        // result plus 1 wraps to 0, so the whole text is taken. For "/" alone the result is empty
        // and the device name gets no suffix.
        portName = CString(f.substr(f.find_last_of('/') + 1));
    } else {
        uint32_t port = 0;
        if (d.GetDWORD("PORT", port) != 0 || port == 0) return 4;
        // Class 0 stores the port number as given, the others count from 0: port 3 is stored as 3
        // or as 2. Port 0 was refused above, so the subtraction can't wrap.
        put16(r, 18, row->kindClass == 0 ? port : port - 1);
        if (readText(d, "PORTNAME", portName)) putText(r, 302, portName.GetString(), 20);
    }
    uint32_t speed = 0;
    // SPEED is a flag, not a rate; baudRateOfSpeed translates it, or the default of the row.
    if (d.GetDWORD("SPEED", speed) != 0) speed = row->defaultSpeed;
    put16(r, 22, baudRateOfSpeed(speed));
    uint32_t network = 0;
    if (d.GetDWORD("TCPMACHINE", network) == 0 && network != 0) {
        r[823] = 1;
        CString address;
        // 15 bytes hold the longest dotted IPv4 address, such as 255.255.255.255.
        if (readText(d, "IPADDRESS", address)) putText(r, 826, address.GetString(), 15);
        uint32_t tcpPort = 0;
        if (d.GetDWORD("ATOPPORT", tcpPort) != 0) tcpPort = 4660;
        put16(r, 824, tcpPort);
    }

    CString name, base;
    if (readText(d, "DEVICENAME", name)) {
        base = name;
    } else {
        name = getDeviceKindDisplayName(kind, portName);
        if (name.IsEmpty()) name = broskelString(row->nameId).c_str();
        if (name.IsEmpty()) name = broskelString(IDS_NEW_DEVICE).c_str();
        // base stays empty only for the general default name, which has a numbered text of its
        // own. Other names get the number appended.
        if (name != broskelString(IDS_NEW_DEVICE).c_str()) base = name;
    }
    CStringList existing;
    if (deviceBackEnd().enumerateDeviceNames(existing) != 0) return 4;
    if (contains(existing, name)) {
        // The name is data ("Shop %d" stays as it is): only the number is
        // formatted, and appended to it. The numbered default name is a text
        // of the language resources, whose conversions were checked on load.
        for (int n = 1;; ++n) {
            if (base.IsEmpty()) {
                char text[512];
                std::snprintf(text, sizeof text, broskelString(IDS_NEW_DEVICE_NUMBERED).c_str(), n);
                name = text;
            } else {
                name = CString(std::string(base.GetString()) + " " + std::to_string(n));
            }
            // Tries 1, 2, 3 and so on until a name is free: with "Shop" and "Shop 1" taken, the
            // device becomes "Shop 2".
            if (!contains(existing, name)) break;
        }
    }
    // At most 255 bytes from offset 46 reach up to 300, so byte 301 stays zero and ends the name
    // before the field at 302.
    putText(r, 46, name.GetString(), 255);

    // The presence of the key is enough; its value isn't read.
    if (d.HasKey("LINDRADATACOLLECTION")) {
        r[26] = 1;
        CString machine;
        std::string text =
            readText(d, "LINDRAMACHINENAME", machine) ? machine.GetString() : machineNameOf(name.GetString());
        putText(r, 558, text.c_str(), 9);
    }
    // Without the key the count stays at the 1 written earlier. A key that can't be read, or a
    // count outside 1 to 10000, fails the whole call.
    if (d.HasKey("MACHINEHEADS")) {
        uint32_t heads = 0;
        if (d.GetDWORD("MACHINEHEADS", heads) != 0 || heads < 1 || heads > 10000) return 4;
        put16(r, 24, heads);
    }
    return deviceBackEnd().createDeviceEntry(r) == 0 ? 0 : 4;
}
