// The 14 kinds of machine connection the add-device wizard offers, the
// device types it lists, the device record the manager builds from the
// wizard's answers, and the device back end that takes it.
#pragma once
#include "mfc/CStringList.h"
#include "mfc/mfc.h"
#include "ole/ole.h"
#include <array>
#include <cstdint>
#include <map>

// One kind: its names (string numbers) and the parameters of its records.
struct DeviceKindRow {
    GUID kind;
    int nameId, groupId, makerId;
    uint32_t kindClass;     // 0 parallel, 1 serial, 2, 3, 5, 6 wireless, 7 bi-directional
    uint32_t defaultSpeed;  // a communications speed flag
    uint8_t wireless;
    uint8_t p[14];
    uint16_t w[8];
    uint8_t p15;
};
// The 14 kinds of machine connection, then a folder (a USB stick or a
// shared folder the machine reads).
constexpr int kDeviceKindCount = 15;
constexpr int kFolderKindRow = 14;
extern const DeviceKindRow kDeviceKinds[kDeviceKindCount];
// The component every kind belongs to.
extern const GUID kDeviceComponent;
// The row of a kind; null when it is none of the 14.
const DeviceKindRow* findDeviceKind(const GUID& kind);

struct GuidLess {
    bool operator()(const GUID& a, const GUID& b) const;
};

// A device type as the wizard lists it.
class CIODeviceType : public CObject {
    DECLARE_SERIAL(CIODeviceType)
public:
    CIODeviceType() = default;
    CIODeviceType(const DeviceKindRow& row, const CString& name, const CString& group);
    CIODeviceType(const CIODeviceType&) = default;

    const GUID& GetKind() const { return kind_; }
    // Most significant first: 1.0.0.0 for every kind of this library.
    const std::array<uint16_t, 4>& GetVersion() const { return version_; }
    CString GetName() const { return name_; }
    CString GetGroup() const { return group_; }
    const GUID& GetComponent() const { return component_; }

private:
    GUID kind_{};
    std::array<uint16_t, 4> version_{};
    CString name_, group_;
    GUID component_{};
};
using CDeviceTypeMap = std::map<GUID, CObject*, GuidLess>;

// The device record the back end takes: 842 bytes, little-endian.
constexpr size_t kDeviceRecordSize = 842;
using DeviceRecord = std::array<uint8_t, kDeviceRecordSize>;

// The functions behind device creation and output. The library's own keeps
// the devices in the user's device file and sends for real
// (broskel/MachineOutput.h); tests put a recording one in its place.
class IDeviceBackEnd {
public:
    virtual ~IDeviceBackEnd() = default;
    // Creates the device: 0, else a failure.
    virtual int createDeviceEntry(const DeviceRecord& record) = 0;
    // The existing devices' names: 0, else a failure (the list emptied).
    virtual int enumerateDeviceNames(CStringList& names) = 0;
    virtual int isParallelPortSupported() = 0;
    virtual int isKindClass2Supported() = 0;
    virtual int isKindClass5Supported() = 0;
    // Starts sending the file to the device, where it is named machineFile
    // (a name without folder); the back end posts its progress messages to
    // the window. 0 when the output started.
    virtual int startDeviceOutput(const CString& device, const CString& path, HWND window,
                                  const CString& machineFile) = 0;
    // Stops the device's running output; the answer is not used.
    virtual int cancelDeviceOutput(const CString& device) = 0;
};
// The back end in use: the one set (not owned), else the library's own.
IDeviceBackEnd& deviceBackEnd();
void setDeviceBackEnd(IDeviceBackEnd* backEnd);

// The kind's name, with a blank and the suffix when one is given; "New
// Embroidery Device" for an unknown kind; empty when the text is missing.
CString getDeviceKindDisplayName(const GUID& kind, const CString& suffix);
// The baud rate of a speed flag (9600 for an unknown one).
uint16_t baudRateOfSpeed(uint32_t speedFlag);
