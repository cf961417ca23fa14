// Sending a stitch file to a machine: the texts the progress window shows,
// and the hand-over of a sent file to the optional machine-management client
// (Drosmere) beside the program.
#pragma once
#include "besko/PString.h"
#include "broskel/BroskelApi.h"
#include "mfc/CString.h"
#include "mfc/CStringList.h"
#include <cstdint>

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

extern "C" {
// The configured machines' names (empty with the library's own back end).
BROSKEL_API void GetMachines(CStringList& machines);
}
