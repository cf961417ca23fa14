// Sending a stitch file to a machine: the texts the progress window shows,
// and the hand-over of a sent file to the optional machine-management client
// (Drosmere) beside the program.
#pragma once
#include "besko/PString.h"
#include "broskel/BroskelApi.h"
#include "mfc/CString.h"
#include "mfc/CStringList.h"
#include <cstdint>

// The record a progress message may carry (in a global memory block the
// poster allocates and the progress window frees).
struct ProgressRecord {
    uint32_t sent;
    uint32_t total;
    uint32_t error;  // a system error number, for a failed transfer
};
// The registered progress message: wParam the type (0 to 7), lParam null or
// the record's block.
UINT progressMessageId();

// The percentage sent (0 when total is 0), computed in 64 bits.
int progressPercent(uint32_t sent, uint32_t total);
// The size text from the size format: whole kilobytes, or megabytes with one
// decimal when the total is above 1024 KB.
PString progressSizeText(uint32_t sent, uint32_t total);
// The seconds still to go at the rate so far (0 when nothing was sent yet).
uint32_t remainingSeconds(uint32_t sent, uint32_t total, uint32_t elapsed);
// A time span as "01 hours 01 minutes", "01 min 15 sec" or "05 sec".
PString remainingTimeText(uint32_t seconds);

// Hands the sent copy to "Sway" of Drosmere.DLL, loaded by its absolute path
// from the program folder: its answer; 0 when the library or the function is
// missing; 87 for a text over 259 characters or a format without a machine
// extension.
int handOverToMachineManager(const CString& device, const CString& copyPath, const CString& displayName, int format);

// Progress threads listed as running.
int runningProgressThreads();
// How long ShutdownBroskelDll waits for the progress threads: 5000 ms
// unless set (tests shorten it).
unsigned getShutdownWaitMs();
void setShutdownWaitMs(unsigned ms);

extern "C" {
// Sends the file to the device while a progress window of its own thread
// shows how it goes: 1 when that thread runs; 0 when the device name or
// the path is empty, the path names no regular file of at most 64 MiB (a
// FIFO or a device is refused at once), the copy to send cannot be made,
// the display name is empty (null shows the copy's path), or no thread can
// be started.
BROSKEL_API int OutputFileWithProgressDlg(CString device, CString path, const char* displayName, int format);
// Asks every progress thread to end and waits for them, about five seconds
// at most (getShutdownWaitMs).
BROSKEL_API void ShutdownBroskelDll();
// The configured machines' names (those of the user's device file).
BROSKEL_API void GetMachines(CStringList& machines);
}
