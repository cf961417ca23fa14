/*
 * Holds the fixed table of device kinds and the helpers that work from it. A kind is identified by
 * its GUID; findDeviceKind returns its row, from which the display name and the CIODeviceType
 * objects are made. The current device back end is also chosen here, for the whole process, and
 * speed flags are translated into baud rates.
 */
#include "broskel/DeviceKinds.h"
#include "broskel/MachineOutput.h"
#include "broskel/Resources.h"
#include "core/platform.h"
#include <cstring>

// clang-format off
const DeviceKindRow kDeviceKinds[kDeviceKindCount] = {
    {{0x470E4570, 0x45C4, 0x4490, {0x98, 0x32, 0xF7, 0x1E, 0x85, 0x8B, 0xA0, 0x4B}}, 14117, 14109, 14205, 0, 0, 0,
     {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 64, 64, 0, 1}, {1, 3, 3, 1, 1, 1, 1000, 3}, 4},
    {{0x9C43F15B, 0x0749, 0x4364, {0xAA, 0xC8, 0x11, 0x47, 0x3B, 0xBE, 0x9B, 0x1B}}, 14118, 14109, 14205, 1, 2048, 0,
     {3, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 4},
    {{0x15A72D8B, 0x05BC, 0x4498, {0x91, 0xB2, 0x3B, 0xBD, 0x1F, 0x55, 0xC9, 0x64}}, 14119, 14109, 14208, 2, 2048, 0,
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 3},
    {{0xE8426597, 0xCFC8, 0x46D8, {0x95, 0x48, 0x22, 0x79, 0x6E, 0x27, 0x33, 0xEE}}, 14120, 14109, 14207, 1, 2048, 0,
     {3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 2},
    {{0x2EDD3AFE, 0x1B3B, 0x4C9B, {0xA4, 0x53, 0x7D, 0x32, 0x6E, 0x3A, 0x1B, 0xE5}}, 14121, 14109, 14209, 1, 32, 0,
     {3, 0, 0, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 5},
    {{0xDB5274D5, 0x135D, 0x4F80, {0x83, 0xB4, 0xFA, 0xBE, 0xB0, 0x30, 0xEE, 0x4C}}, 14122, 14109, 14210, 0, 0, 0,
     {0, 0, 0, 0, 1, 0, 8, 10, 8, 8, 64, 64, 9, 8}, {2, 1, 2, 1000, 220, 110, 1000, 3}, 3},
    {{0x1FA578C1, 0x10DC, 0x42AF, {0x9A, 0xF3, 0xD2, 0x21, 0x47, 0xD4, 0xDF, 0x92}}, 14123, 14109, 14211, 5, 2048, 0,
     {3, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 3},
    {{0x1258DE84, 0x62BA, 0x4CBA, {0x8A, 0x1D, 0x2E, 0xE6, 0xE7, 0x71, 0xC9, 0xB0}}, 14124, 14109, 14212, 1, 2048, 0,
     {3, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 7},
    {{0xEBCEFA2C, 0xD2FE, 0x473C, {0xBC, 0x20, 0xBC, 0x4A, 0xFA, 0x95, 0x47, 0xBE}}, 14125, 14109, 14206, 1, 2048, 0,
     {3, 0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 3},
    {{0x8BEA91D3, 0x6F90, 0x4765, {0xA3, 0x75, 0xBD, 0x4E, 0x1F, 0x15, 0x24, 0xDD}}, 14126, 14109, 14206, 0, 0, 0,
     {0, 0, 0, 0, 1, 0, 8, 10, 8, 8, 0, 64, 9, 8}, {64436, 64436, 64436, 1000, 220, 110, 1000, 3}, 3},
    {{0x168F7061, 0xDBC1, 0x4354, {0x9B, 0x39, 0x6B, 0xE1, 0xF8, 0xF1, 0xD8, 0xD0}}, 14127, 14109, 14213, 3, 2048, 0,
     {3, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 3},
    {{0x812DE640, 0xF96A, 0x43CD, {0xB8, 0x5C, 0x61, 0x08, 0x04, 0x27, 0xD8, 0x47}}, 14225, 14224, 14206, 6, 2048, 1,
     {3, 0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 3},
    {{0x073ADF72, 0x2B8C, 0x4C0D, {0x88, 0x33, 0xE6, 0x23, 0xE7, 0xB2, 0x66, 0x98}}, 14229, 14109, 14206, 7, 16384, 0,
     {3, 0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 3},
    {{0x4321714F, 0xC40B, 0x4B12, {0x95, 0xD7, 0x6E, 0xB2, 0xFB, 0xA1, 0xE9, 0xB6}}, 14230, 14224, 14206, 7, 16384, 1,
     {3, 0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 3},
    {{0x5B0E6C2A, 0x8F3D, 0x4E71, {0x9A, 0x54, 0x2C, 0x7D, 0x1E, 0x9F, 0x6B, 0x30}}, 14231, 14109, 14232, 8, 0, 0,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
};
// clang-format on

const GUID kDeviceComponent = {0xC6809A75, 0x16FB, 0x47D8, {0x9D, 0x62, 0x19, 0x4D, 0x0D, 0xF6, 0x59, 0x47}};

// MFC stores the schema number 1 with archived objects and refuses to read an object saved under a
// different one. Changing it therefore cuts off data that was saved before.
IMPLEMENT_SERIAL(CIODeviceType, CObject, 1)

const DeviceKindRow* findDeviceKind(const GUID& kind) {
    // A plain search is enough for a table this short. The returned pointer refers to the constant
    // table, so it stays valid and must not be deleted.
    for (const DeviceKindRow& r : kDeviceKinds)
        if (IsEqualIID(r.kind, kind)) return &r;
    return nullptr;
}

// Compares the raw bytes, which gives a consistent order for use as a key. It isn't the order of
// the printed GUIDs, because on Windows the first three fields are stored low byte first:
// 0x00000100 sorts before 0x00000001.
bool GuidLess::operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }

// The version given here is the one UpdateDeviceTypes accepts as current. Raising the requirement
// there without raising it here would make each update replace the objects again.
CIODeviceType::CIODeviceType(const DeviceKindRow& row, const CString& name, const CString& group)
    : kind_(row.kind), version_{1, 0, 0, 0}, name_(name), group_(group), component_(kDeviceComponent) {}

namespace {

struct BackEnds {
    MachineBackEnd own;
    IDeviceBackEnd* set = nullptr;  // not owned
};

}  // namespace

IDeviceBackEnd& deviceBackEnd() {
    BackEnds& b = platform::processState<BackEnds>();
    // The built-in back end serves until another is set, so callers get a usable reference in
    // either case.
    return b.set ? *b.set : b.own;
}

// The object isn't owned, so the caller must keep it alive until it sets another. Null brings the
// built-in back end back.
void setDeviceBackEnd(IDeviceBackEnd* backEnd) { platform::processState<BackEnds>().set = backEnd; }

CString getDeviceKindDisplayName(const GUID& kind, const CString& suffix) {
    const DeviceKindRow* row = findDeviceKind(kind);
    // An unknown kind gets the general name for a new device instead of an error.
    PString name = broskelString(row ? row->nameId : IDS_NEW_DEVICE);
    // Returns empty even when there is a suffix, so a caller such as CreateDevice can detect the
    // missing name and use its own fallback. Otherwise a suffix follows after one blank: a kind
    // called "Machine" with the suffix "COM3" gives "Machine COM3".
    if (name.isEmpty()) return CString();
    std::string text = name.str();
    if (!suffix.IsEmpty()) text += std::string(" ") + suffix.GetString();
    return CString(text);
}

// Translates one speed flag into a rate that fits the 16-bit field of the device record. The
// highest value 16 bits can hold is 65535, and the table stops at 57600, which its last three
// flags share. The flag must match exactly: 2048 gives 9600 and 8192 gives 19200.
uint16_t baudRateOfSpeed(uint32_t speedFlag) {
    static constexpr struct {
        uint32_t flag;
        uint16_t baud;
    } kRates[] = {{1, 75},        {2, 110},       {4, 134},        {8, 150},       {16, 300},
                  {32, 600},      {64, 1200},     {128, 1800},     {256, 2400},    {512, 4800},
                  {1024, 7200},   {2048, 9600},   {4096, 14400},   {8192, 19200},  {16384, 38400},
                  {32768, 56000}, {65536, 57600}, {131072, 57600}, {262144, 57600}};
    for (const auto& r : kRates)
        if (r.flag == speedFlag) return r.baud;
    // Zero, an unknown flag or several flags combined match no entry and end here. For example
    // 8192 + 16384 = 24576 gives 9600, not one of its two rates.
    return 9600;
}
