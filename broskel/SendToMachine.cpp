/*
 * Supplies the numbers and texts for a progress display, and hands a finished copy to an external
 * library for sending. The progress functions work purely from byte counts and seconds.
 * handOverToMachineManager loads the library, calls its Sway entry with three fixed buffers and
 * unloads it again.
 */
#include "broskel/SendToMachine.h"
#include "broskel/DeviceKinds.h"
#include "broskel/Resources.h"
#include "firrow/MachineFormats.h"
#include "firrow/PDiskFileFormat.h"
#include "win32/module.h"
#include <cstdio>
#include <cstring>
#include <string>

UINT progressMessageId() { return RegisterWindowMessage("{39A7F500-98E9-40d5-A44B-FCD91F95DE4F}"); }

int progressPercent(uint32_t sent, uint32_t total) {
    // Multiplied in 64 bits: 50,000,000 bytes times 100 would already overflow 32 bits.
    return total == 0 ? 0 : static_cast<int>(uint64_t{sent} * 100 / total);
}

PString progressSizeText(uint32_t sent, uint32_t total) {
    double s = sent / 1024, t = total / 1024;
    const char* unit = "KB";
    // The total picks the unit for both figures. 524,288 of 1,572,864 bytes is 512 of 1536 KB,
    // shown as 0.5 and 1.5 MB; a total of exactly 1024 KB stays in KB.
    if (total / 1024 > 1024) {
        s /= 1024;
        t /= 1024;
        unit = "MB";
    }
    char text[256];
    std::snprintf(text, sizeof text, broskelString(IDS_SIZE_FORMAT).c_str(), s, unit, t, unit);
    return PString(text);
}

uint32_t remainingSeconds(uint32_t sent, uint32_t total, uint32_t elapsed) {
    if (sent == 0 || sent >= total) return 0;
    // Assumes the average rate so far: 250 of 1000 bytes in 10 seconds leaves 750 * 10 / 250 = 30
    // seconds. The check above rules out division by zero and a negative remainder.
    return static_cast<uint32_t>(uint64_t{total - sent} * elapsed / sent);
}

PString remainingTimeText(uint32_t seconds) {
    uint32_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    std::string pattern = broskelString(h >= 1 ? IDS_HOURS_MINUTES : m >= 1 ? IDS_MINUTES_SECONDS : IDS_SECONDS).str();
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = i + 1 < pattern.size() && pattern[i] == '%' ? pattern[i + 1] : 0;
        // UINT32_MAX marks "no placeholder", a value that hours, minutes and seconds cannot reach.
        // For 3725 seconds, %H, %M and %S give 01, 02 and 05.
        uint32_t v = c == 'H' ? h : c == 'M' ? m : c == 'S' ? s : UINT32_MAX;
        if (v == UINT32_MAX) {
            out += pattern[i];
            continue;
        }
        char two[16];
        std::snprintf(two, sizeof two, "%02u", v);
        out += two;
        ++i;
    }
    return PString(out);
}

// Answers 0 when the program folder, the library or its entry is not there, 87 for an overlong
// argument or a format without an extension, and otherwise what the library returns.
int handOverToMachineManager(const CString& device, const CString& copyPath, const CString& displayName, int format) {
    PString folder = getProgramFolder();
    if (folder.isEmpty()) return 0;
    HMODULE lib = LoadLibrary((folder.str() + "/Drosmere.DLL").c_str());
    if (!lib) return 0;
    int answer = 87;
    const char* ext = machineFileExtension(format);
    std::string display = displayName.GetString();
    display = display.substr(display.find_last_of("\\/") == std::string::npos ? 0 : display.find_last_of("\\/") + 1);
    // Swaps the extension for the format's own: with ".dst", "work/rose.pes" becomes "rose.dst". A
    // name without a dot is kept whole.
    display = display.substr(0, display.find_last_of('.'));
    std::string machineFile = ext ? display + ext : std::string();
    using Sway = int (*)(const char*, const char*, const char*);
    auto sway = reinterpret_cast<Sway>(GetProcAddress(lib, "Sway"));
    if (device.GetLength() > 259 || copyPath.GetLength() > 259)
        answer = 87;
    else if (!sway)
        answer = 0;
    else if (!ext || machineFile.size() > 259)
        answer = 87;
    else {
        // Zero-filled, and the lengths are capped at 259, so a terminating zero always remains.
        char a[260] = {}, b[260] = {}, c[260] = {};
        std::memcpy(a, device.GetString(), static_cast<size_t>(device.GetLength()));
        std::memcpy(b, copyPath.GetString(), static_cast<size_t>(copyPath.GetLength()));
        std::memcpy(c, machineFile.c_str(), machineFile.size());
        answer = sway(a, b, c);
    }
    FreeLibrary(lib);
    return answer;
}

extern "C" void GetMachines(CStringList& machines) {
    machines.RemoveAll();
    // There is no return value, so a failed read shows up as an empty list.
    if (deviceBackEnd().enumerateDeviceNames(machines) != 0) machines.RemoveAll();
}
