// The device back end of the running program. Devices live in the user's
// device file (broskel/DeviceStore.h). An output runs on a worker thread of
// its own and posts its progress to the progress window: to a folder device
// the file is copied safely (a temporary file beside the target, renamed
// over it when whole); to a serial device its bytes go out over termios at
// the device's baud rate; to a machine behind a serial server they go over
// TCP. A device that takes no byte for the time-out fails the output with a
// message; a cancel stops it within a fraction of a second. Nothing waits
// without a bound.
#pragma once
#include "broskel/DeviceKinds.h"
#include <chrono>
#include <cstddef>

class MachineBackEnd : public IDeviceBackEnd {
public:
    // Keeps the record in the device file: 0; 80 for a name taken, 87 for a
    // record that names no device (or a folder that is none), else a failure.
    int createDeviceEntry(const DeviceRecord& record) override;
    // The device file's names: 0; -1 when the file cannot be read whole.
    int enumerateDeviceNames(CStringList& names) override;
    // A parallel port is not driven here: its kinds are not offered.
    int isParallelPortSupported() override { return 0; }
    int isKindClass2Supported() override { return 1; }
    int isKindClass5Supported() override { return 0; }
    // Starts the output on a worker thread: 0; 170 while the device is busy
    // with another output. Every failure after the start (no such device, a
    // port that does not open or answer, a full folder) comes as a progress
    // message of type 6 with the system's error number.
    int startDeviceOutput(const CString& device, const CString& path, HWND window, const CString& machineFile) override;
    // Asks the device's running output to stop: 0; 1168 when none runs.
    int cancelDeviceOutput(const CString& device) override;
};

namespace machineoutput {
// The largest file sent (a stitch file is far smaller).
constexpr size_t kMaxSendBytes = 64u << 20;
// How long a device may take no byte before its output fails (30 seconds
// unless set). Reset with the test.
void setTimeout(std::chrono::milliseconds timeout);
// The outputs whose worker still runs.
int running();
// The termios speed of a baud rate; 0 for one the serial ports do not run at.
unsigned speedOf(uint32_t baud);
}  // namespace machineoutput
